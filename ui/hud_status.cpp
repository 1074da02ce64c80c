// The HUD's status display: health, mana and the extra bars, the reload ring, the round timer,
// hunger and thirst with starvation, the magic cool-down overlays and the head-hit marker.
//
// Whatever runs every frame goes through the change-only setters, so a steady frame touches no
// widget: the timer text is rebuilt only when its whole second changes.
#include <cmath>
#include <string>

#include "characters/character.h"
#include "characters/character_combat.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "combat/magic/buff_presentation.h"
#include "combat/weapons/gun_weapon.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/magic/magic.h"
#include "data/scene_data.h"
#include "data/static_info.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "foundation/action/action_clock.h"
#include "foundation/game_manager.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "ui/in_game_panel.h"
#include "ui/lenses.h"
#include "ui/smart_button.h"

namespace hw {
namespace {

// Needs compares this with the scene number in GameManager to choose between refilling and
// falling; without a GameManager the needs fall.
constexpr std::int32_t kShelterScene = 4;
constexpr float kNeedRefillPerSecond = 0.5f;  // in the shelter
// Both rates are scaled by the frame's time: in ten seconds a need gains 5 in the shelter and
// loses 3 elsewhere.
constexpr float kNeedFallPerSecond = -0.3f;   // everywhere else
// Counted in frames, not seconds, so the time between two messages follows the frame rate: 5 s at
// 60 frames a second.
constexpr std::int32_t kNeedMessageFrames = 300;
constexpr float kStarvationPerSecond = 3.5f;
constexpr float kRoundWarningSeconds = 10.f;
constexpr float kHeadHitSeconds = 2.f;
// AwakeStatus records the images of magic buttons 0 to 5 for the silence sprite; 6 and 7 stay out.
constexpr std::size_t kSilencedButtons = 6;

// A divisor of 0 or less (or a value that is not a number) gives an empty fill, never NaN.
float Ratio(float value, float divisor) {
  // Written as a negation so that a NaN divisor is caught as well: NaN compares false with
  // everything, so a test for divisor <= 0 would let it through.
  if (!(divisor > 0.f)) return 0.f;
  const float r = value / divisor;
  // A finite value over a tiny divisor can still overflow to infinity, which becomes an empty fill
  // too. The result is not clamped: 150 over 100 gives 1.5, and a negative value gives a negative
  // fill.
  return std::isfinite(r) ? r : 0.f;
}

void SetImageShown(eng::ui::Image* image, bool shown) {
  if (image) image->gameObject().SetActive(shown);
}

// The filled bar or overlay of a change-only setter: shown above 0, with the new fill.
void WriteFill(eng::ui::Image* image, float& cache, bool& shown, float fill) {
  // NaN differs from every value, itself included, so it must not reach the comparison with the
  // cache.
  if (std::isnan(fill)) fill = 0.f;
  if (!eng::ui::ChangeField(cache, fill)) return;
  // ChangeField stores the new flag before SetImageShown reads it, so the object is switched only
  // when the fill crosses 0. Going from 0.4 to 0.2 writes just the amount; going from 0.2 to 0
  // hides the object too.
  if (eng::ui::ChangeField(shown, fill > 0.f)) SetImageShown(image, shown);
  if (image) image->SetFillAmount(fill);
}

// Compares with the widget itself instead of a cached field, so it also notices text that another
// path, such as the countdown in RoundTimer, has written.
void WriteText(eng::ui::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

void WriteColor(eng::ui::Text* text, const eng::ui::Color& color) {
  if (text && !(text->color() == color)) text->SetColor(color);
}

// The record's root type is a mask with one bit per type, so an item may carry several. Either the
// Primary or the Secondary bit makes it a gun here; an item without a record is none.
bool HoldsGun(const IRoleItem& item) {
  const ItemInitial* record = item.RoleItemInitial();
  if (!record) return false;
  const std::int32_t guns =
      (1 << static_cast<int>(ERootItemType::Primary)) | (1 << static_cast<int>(ERootItemType::Secondary));
  return (record->m_iRootItemType & guns) != 0;
}

// Null both when there is no match and when the match has no player, so callers need a single
// test.
Character* Player() {
  IMatch* match = IMatch::Instance();
  return match ? match->m_pPlayer.Get() : nullptr;
}

// The image starts inactive to agree with the cached flags: the setters switch the object only
// when their flag changes, so a mismatch would stay on screen. It takes no touches, so an overlay
// lying on a magic button does not swallow the press.
eng::ui::Image* HiddenFill(eng::GameObject& parent, const char* name, eng::Vector2 at, eng::Vector2 size) {
  eng::ui::Image& image = eng::ui::CreateImage(parent, name, at, size);
  image.SetRaycastTarget(false);
  image.gameObject().SetActive(false);
  return &image;
}

}  // namespace

InGamePanel::InGamePanel() = default;
InGamePanel::~InGamePanel() = default;

// ---- The bars ----

void InGamePanel::RefreshInfoHealth() {
  Character* player = Player();
  eng::ui::Image* bar = m_pHealthBarImage.Get();
  if (!player || !bar || !player->m_pCurrentData) return;
  float fill = 0.f;
  eng::Component* drivable = player->m_pDrivable.Get();
  // A vehicle takes the bar over when the player has a drivable and the hook reports a fill. A
  // false return, or no hook, falls back to the character's own health over its maximum.
  if (!(drivable && s_vehicleHealthFill && s_vehicleHealthFill(*drivable, fill)))
    fill = Ratio(player->m_pCurrentData->Health(), player->MaxHealth());
  bar->SetFillAmount(fill);
}

void InGamePanel::FillAmountOverHealthBarImage1(float fill) {
  WriteFill(m_pOverHealthBarImage1.Get(), m_fOverHealthFill1, m_bActiveOverHealth1, fill);
}
void InGamePanel::FillAmountOverHealthBarImage2(float fill) {
  WriteFill(m_pOverHealthBarImage2.Get(), m_fOverHealthFill2, m_bActiveOverHealth2, fill);
}

void InGamePanel::FillAmountMagicCDImage(std::size_t index, float fill) {
  // An index without a button is dropped silently, unlike in ActiveButtonMagic, which logs a
  // warning.
  if (index >= kMagicButtonCount) return;
  WriteFill(m_pMagicCDImage[index].Get(), m_fMagicCDFill[index], m_bActiveMagicCD[index], fill);
}

void InGamePanel::FillAmountReloadTickerImage(float fill) {
  // The ring's amount and its visibility are cached apart: StatusStep writes the fill here and
  // then decides with its own threshold whether the ring shows.
  if (std::isnan(fill)) fill = 0.f;
  if (!eng::ui::ChangeField(m_fReloadTickerFill, fill)) return;
  if (eng::ui::Image* ring = m_pReloadTickerImage.Get()) ring->SetFillAmount(fill);
}
void InGamePanel::ActiveReloadTickerImage(bool active) {
  if (eng::ui::ChangeField(m_bActiveReloadTicker, active)) SetImageShown(m_pReloadTickerImage.Get(), active);
}

void InGamePanel::CoinText(std::int32_t coins) {
  // The number is compared, not the text, so no string is made while the count stays the same.
  if (!eng::ui::ChangeField(m_iCoinText, coins)) return;
  if (eng::ui::Text* text = m_pCoinText.Get()) text->SetText(std::to_string(coins));
}
void InGamePanel::RankText(std::int32_t rank) {
  if (!eng::ui::ChangeField(m_iRankText, rank)) return;
  if (eng::ui::Text* text = m_pRankText.Get()) text->SetText(std::to_string(rank));
}

// ---- Magic buttons ----

// Each button is shown or hidden once, from the whole dictionary: hiding all first and showing
// again would switch every shown button off and on at each refresh.
void InGamePanel::RefreshMagicSprite(Character& character) {
  // An index that no magic claims below stays false, and the last loop hides its button.
  std::array<bool, kMagicButtonCount> shown{};
  const UIManager* manager = UIManager::Instance();
  for (const auto& [type, magic] : character.m_pCurrentMagicDict) {
    if (!magic || magic->m_iIndex < 0 || magic->m_iIndex >= static_cast<std::int32_t>(kMagicButtonCount)) continue;
    // An aura or passive magic does not claim its button, even when its index is valid.
    if (magic->m_bAuraOrPassive) continue;
    const auto index = static_cast<std::size_t>(magic->m_iIndex);
    // Marked before the image is looked up, so a button that has no image is still shown.
    shown[index] = true;
    SmartButton* button = MagicButton(index);
    auto* image = button && manager ? button->gameObject().GetComponent<eng::ui::Image>() : nullptr;
    if (!image) continue;
    // The write is skipped only when the type, the remembered sprite and the sprite now on the
    // image all agree. The last test notices ShowSilenceSprites, which replaces the sprite without
    // touching the two caches, so the magic's own sprite comes back at the next refresh.
    if (m_eMagicSpriteType[index] == type && m_pMagicSpriteShown[index] && image->sprite().get() == m_pMagicSpriteShown[index])
      continue;
    image->SetSprite(manager->GetMagicSprite(type));
    m_eMagicSpriteType[index] = type;
    // Read back from the image as a bare pointer, which the test above compares and does not
    // dereference.
    m_pMagicSpriteShown[index] = image->sprite().get();
  }
  for (std::size_t i = 0; i < kMagicButtonCount; ++i) ActiveButtonMagic(i, shown[i]);
}

// Magic buttons AG and AH are not in the list: they keep their sprites while silenced.
void InGamePanel::ShowSilenceSprites() {
  for (const auto& handle : m_pMagicImageList)
    if (eng::ui::Image* image = handle.Get()) image->SetSprite(m_pSilenceSprite);
}

// ---- Head-hit marker ----

void InGamePanel::ShowHeadHit() {
  if (eng::GameObject* marker = m_pHeadHitGo.Get()) marker->SetActive(true);
  // The clock made in AwakeStatus calls HideHeadHit when its two seconds are over. Before
  // AwakeStatus has run there is no clock, hence the test.
  if (m_pHeadHitActionClock) m_pHeadHitActionClock->Arm(kHeadHitSeconds, 1);
}

void InGamePanel::HideHeadHit() {
  if (eng::GameObject* marker = m_pHeadHitGo.Get()) marker->SetActive(false);
}

// ---- The frame ----

void InGamePanel::RoundTimer() {
  const IMatch* match = IMatch::Instance();
  if (!match) return;
  eng::ui::Text* timer = m_pRoundTimeText.Get();
  // A state without a case of its own leaves the timer's text and colour as they are.
  switch (match->m_eMatchState) {
    case EMatchState::Start: {
      const GameManager* gm = GameManager::Instance();
      const SceneData* scene = SceneData::Instance();
      // A match that finishes by killing all, and the Build level, have no countdown here: neither
      // the text nor the warning is touched.
      if ((scene && scene->m_eMatchConditionFinish == EMatchConditionFinish::KillAll) ||
          (gm && gm->m_eBuildLevel == EBuildLevel::Build))
        return;
      // Past the end the timer stays at zero instead of counting into negative minutes.
      const float t = std::max(0.f, match->RoundTimeLeft());
      // The cast drops the fraction, which rounds down because t is not negative.
      const auto whole = static_cast<std::int32_t>(t);
      if (whole != m_iRoundTimeSecond) {
        m_iRoundTimeSecond = whole;
        const std::int32_t seconds = whole % 60;
        // The padding zero is an argument of its own: 65 s gives 1, "0" and 5, joined as 1:05,
        // while 75 s gives 1, an empty string and 15.
        if (timer) timer->SetText(FormatText("{0}:{1}{2}", whole / 60, seconds < 10 ? "0" : "", seconds));
      }
      // The flag lets the warning through once. The message carries the truncated second, so the
      // first frame below the limit, say at 9.98 s, announces 9.
      if (t < kRoundWarningSeconds && !m_bRoundTimeWarned) {
        m_bRoundTimeWarned = true;
        if (UIManager* manager = UIManager::Instance())
          manager->ShowPopMessage(FormatText(TextTable::Text_GameOverInSecondsFormat(), whole));
        WriteColor(timer, eng::ui::colors::red);
      }
      break;
    }
    // Takes back the red of the warning once the round is over.
    case EMatchState::RoundEnd: WriteColor(timer, eng::ui::colors::white); break;
    case EMatchState::End: WriteText(timer, std::string(TextTable::Text_GameOver())); break;
    default: break;
  }
}

void InGamePanel::Needs(Character& player) {
  if (!player.m_pCurrentData) return;
  const GameManager* gm = GameManager::Instance();
  const float dt = GameManager::m_fDeltaTime;
  const float rate = gm && gm->m_iSceneNumberName == kShelterScene ? kNeedRefillPerSecond : kNeedFallPerSecond;
  // True on one frame in 300 and shared by both needs, so their messages fall in the same frame
  // when both are empty.
  const bool messageFrame = GameManager::m_iTimeframeCount % kNeedMessageFrames == 0;
  UIManager* manager = UIManager::Instance();
  // One need: its fill, its change, the message, the clamp; true while it is empty.
  auto step = [&](eng::ui::Image& image, float& value, float initial, std::string_view message) {
    // The bar shows the value from before this frame's change.
    image.SetFillAmount(Ratio(value, initial));
    value += dt * rate;
    if (value <= 0.f && messageFrame && manager) manager->ShowPopMessage(message, 1.f, false);
    // A need that fell below 0 is put back to 0 and counts as empty. In the shelter the refill
    // lifts it above 0 first, so the effects of an empty need stop as soon as time passes there.
    if (value < 0.f) {
      value = 0.f;
      return true;
    }
    // The starting value is also the maximum, so the shelter cannot overfill a need. Without
    // initial data that maximum is 0, and the need ends at 0 and counts as empty.
    value = std::min(value, initial);
    return value == 0.f;
  };
  const CharacterInitial* initial = player.m_pInitialData.get();
  // BuildStatusParts makes neither this image nor the thirst one. A need whose image is missing is
  // skipped whole: it does not change and has no effect.
  if (eng::ui::Image* hunger = m_pHungerImage.Get()) {
    const float full = initial ? initial->m_fHunger : 0.f;
    if (step(*hunger, player.m_pCurrentData->m_fHunger, full, TextTable::Text_HungryHealthDecreasing())) {
      // Starvation is spread over the frames: one of 0.02 s takes 0.07 health.
      player.m_pCurrentData->SetHealth(player.m_pCurrentData->Health() - kStarvationPerSecond * dt);
      if (LensEffect* lens = LensEffect::Instance()) lens->PlayBlood(1.f);
      RefreshInfoHealth();
    }
  }
  if (eng::ui::Image* thirst = m_pThirstImage.Get()) {
    const float full = initial ? initial->m_fThirst : 0.f;
    if (step(*thirst, player.m_pCurrentData->m_fThirst, full, TextTable::Text_ThirstySpeedHalved())) {
      // Halved from the speed without this slowing: measured with it, each frame would slow the
      // character by less, settling at two thirds.
      player.m_fTemporarySpeed = 0.f;
      player.m_fTemporarySpeed = -0.5f * player.MaxSpeed();
      // Restarted on each frame that finds the thirst value empty, so the two seconds count from
      // the last such frame.
      player.m_pTemporarySpeedClock.StartFor(2.f);
    }
  }
}

void InGamePanel::MagicCoolDowns(Character& player) {
  const float now = GameManager::m_fTime;
  const auto& templates = StaticInfo::Instance().m_pMagicInitialData;
  for (const auto& [type, magic] : player.m_pCurrentMagicDict) {
    if (!magic || magic->m_iIndex < 0 || magic->m_iIndex >= static_cast<std::int32_t>(kMagicButtonCount)) continue;
    // Two different values share the name m_fCD: the template's is the length of the cool-down,
    // the character's own is the game time at which it ends.
    const auto* found = templates.Find(magic->m_eMagic);
    const float coolDown = found && *found ? (*found)->m_fCD : 0.f;
    // With an end at 30, the time at 27 and a length of 12, the overlay is a quarter full. Past
    // the end the ratio is negative and WriteFill hides the overlay; a magic without a template
    // has length 0 and so an empty fill.
    FillAmountMagicCDImage(static_cast<std::size_t>(magic->m_iIndex), Ratio(magic->m_fCD - now, coolDown));
  }
}

void InGamePanel::StatusStep() {
  Character* player = Player();
  // The cast gives null for a missing player as well as for a character that is not a role, and
  // both cases end with the ring hidden.
  auto* role = dynamic_cast<Role*>(player);
  IRoleItem* item = role ? role->ActiveRoleItem() : nullptr;
  if (item && HoldsGun(*item)) {
    // An item can only have come from the role, so the role needs no test of its own here.
    const float f = Ratio(item->CurrentReloadTime(), role->MaxReloadTime());
    FillAmountReloadTickerImage(f);
    // A remainder of a thousandth or less counts as finished, so the ring does not linger with an
    // empty fill.
    ActiveReloadTickerImage(f > 0.001f);
  } else {
    ActiveReloadTickerImage(false);
  }
  // Runs before the player test, so the round timer goes on while the match has no player.
  RoundTimer();
  if (!player) return;
  Needs(*player);
  if (!player->m_pCurrentMagicDict.empty()) MagicCoolDowns(*player);
}

// ---- Building, waking and hooks ----

// The bars at the top left, the ring at the centre, the timer at the top, each overlay over its
// magic button; everything that shows only on demand starts hidden, as the caches say.
void InGamePanel::BuildStatusParts() {
  using namespace eng::ui;
  // Without a root container the parts hang directly on the panel's own object.
  eng::GameObject* root = m_pRootContainer.Get();
  if (!root) root = &gameObject();
  Image& health = CreateImage(*root, "HealthBarImage", {-700.f, 500.f}, {360.f, 24.f});
  health.SetRaycastTarget(false);
  m_pHealthBarImage = &health;
  Image& mana = CreateImage(*root, "ManaBarImage", {-700.f, 470.f}, {360.f, 16.f});
  mana.SetRaycastTarget(false);
  m_pManaBarImage = &mana;
  // The two extra bars share the health bar's place and size and are made after it, so they lie
  // over it.
  m_pOverHealthBarImage1 = HiddenFill(*root, "OverHealthBarImage1", {-700.f, 500.f}, {360.f, 24.f});
  m_pOverHealthBarImage2 = HiddenFill(*root, "OverHealthBarImage2", {-700.f, 500.f}, {360.f, 24.f});
  m_pReloadTickerImage = HiddenFill(*root, "ReloadTickerImage", {0.f, 0.f}, eng::Vector2(80.f));
  Text& timer = CreateText(*root, "RoundTimeText", {}, {0.f, 500.f}, {200.f, 50.f});
  m_pRoundTimeText = &timer;
  m_pCoinText = &CreateText(*root, "CoinText", "0", {700.f, 500.f}, {160.f, 40.f});
  m_pRankText = &CreateText(*root, "RankText", "0", {700.f, 460.f}, {160.f, 40.f});
  m_pHeadHitGo = &HiddenFill(*root, "HeadHitGo", {0.f, 0.f}, eng::Vector2(64.f))->gameObject();
  for (std::size_t i = 0; i < kMagicButtonCount; ++i) {
    SmartButton* button = MagicButton(i);
    if (!button) continue;
    // The overlay has to be a direct child of its button: AwakeStatus finds the button's image
    // through the overlay's parent.
    Image* overlay = HiddenFill(button->gameObject(), "", {}, eng::Vector2(85.f));
    // Index 0 gives MagicAACDImage and index 7 gives MagicAHCDImage.
    overlay->gameObject().SetName("MagicA" + std::string(1, static_cast<char>('A' + i)) + "CDImage");
    overlay->rectTransform().Stretch();
    m_pMagicCDImage[i] = overlay;
  }
}

void InGamePanel::AwakeStatus() {
  // The two lists run in parallel: an entry of the first is a button's image, the same entry of
  // the second the sprite it had at this moment. A button without an image is left out of both, so
  // a position in the lists can differ from the magic index.
  m_pMagicImageList.clear();
  m_pMagicSpriteList.clear();
  // Only the first overlay is tested: without it no button is recorded, and ShowSilenceSprites
  // then has nothing to change.
  if (m_pMagicCDImage[0]) {
    for (std::size_t i = 0; i < kSilencedButtons; ++i) {
      const eng::ui::Image* overlay = m_pMagicCDImage[i].Get();
      const eng::Transform* above = overlay ? overlay->gameObject().transform().parent() : nullptr;
      eng::GameObject* parent = above ? &above->gameObject() : nullptr;
      auto* image = parent ? parent->GetComponent<eng::ui::Image>() : nullptr;
      if (!image) continue;
      m_pMagicImageList.emplace_back(image);
      m_pMagicSpriteList.push_back(image->sprite());
    }
  }
  if (!m_pSilenceSprite) m_pSilenceSprite = eng::ui::Sprite::Create("HUD/Silence");
  m_pHeadHitActionClock = std::make_unique<ActionClock>(this, &InGamePanel::HideHeadHit);
}

void InGamePanel::BindStatusHooks() {
  // These hooks are static and do not belong to one panel, so each lambda looks the HUD up at the
  // call instead of capturing it, and does nothing when there is none.
  CharacterUIHooks& ui = CharacterServices::s_ui;
  ui.refreshInfoHealth = [] { if (InGamePanel* hud = Instance()) hud->RefreshInfoHealth(); };
  ui.manaBar = [](float fill) {
    if (InGamePanel* hud = Instance())
      if (eng::ui::Image* bar = hud->m_pManaBarImage.Get()) bar->SetFillAmount(fill);
  };
  CharacterCombat::s_hooks.showHeadHitMarker = [] { if (InGamePanel* hud = Instance()) hud->ShowHeadHit(); };
  // A role made or changed refreshes the whole HUD, its slots with its health.
  Role::s_hud.refreshHealth = [] { if (InGamePanel* hud = Instance()) hud->RefreshInfo(); };
  BuffPresentation::s_hooks.showSilenceSprites = [] { if (InGamePanel* hud = Instance()) hud->ShowSilenceSprites(); };
  BuffPresentation::s_hooks.refreshMagicSprite = [] {
    InGamePanel* hud = Instance();
    Character* player = Player();
    if (hud && player) hud->RefreshMagicSprite(*player);
  };
}

void InGamePanel::UnbindStatusHooks() {
  // UnbindHooks calls this when the panel that is the current instance goes away. The last two
  // hooks cleared here are not among those BindStatusHooks sets.
  CharacterServices::s_ui.refreshInfoHealth = nullptr;
  CharacterServices::s_ui.manaBar = nullptr;
  CharacterCombat::s_hooks.showHeadHitMarker = nullptr;
  Role::s_hud.refreshHealth = nullptr;
  BuffPresentation::s_hooks.showSilenceSprites = nullptr;
  BuffPresentation::s_hooks.refreshMagicSprite = nullptr;
  UIManager::s_screenParts.inGamePanelRefresh = nullptr;
  GunWeapon::s_hooks.refreshInfoSlot = nullptr;
}

}  // namespace hw
