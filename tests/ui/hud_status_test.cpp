// The HUD's status display and the screen lenses, frame-stepped with a fixed delta on the real
// HUD: the round timer, hunger and thirst, the cool-down overlays, the change-only setters, the
// health bar, the silence sprites, and the three lenses.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "characters/character.h"
#include "characters/character_combat.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "combat/magic/buff_presentation.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "data/magic/magic.h"
#include "data/scene_data.h"
#include "data/static_info.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/settings/game_settings.h"
#include "foundation/ui/ui_manager.h"
#include "platform/sandbox_fixture.h"
#include "ui/in_game_panel.h"
#include "ui/hud_slots.h"
#include "ui/hud_widgets.h"
#include "ui/lenses.h"
#include "ui/smart_button.h"

namespace {

using hw::InGamePanel;

// Tests set the match's or the player's data, step frames and read the widgets back. A test that
// calls a setter directly can do without StartWithPlayer(); one that watches the per-frame display
// needs it, because the HUD initialises itself in the first frame with a player.
class HudStatusTest : public sandbox_testing::SandboxFixture {
 protected:
  HudStatusTest() {
    // The flag is static, so a value left by a layout test would otherwise carry over into these.
    hw::GameSettings::IsEditingControlLayout = false;
    hud = sandbox->engine().CreateObject("InGamePanel")->AddComponent<InGamePanel>();
  }
  ~HudStatusTest() override { hw::BuffPresentation::Reset(); }

  // The match started with a player: the first frame only initialises the HUD.
  void StartWithPlayer() {
    player = sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true);
    ASSERT_NE(player, nullptr);
    sandbox->match().m_pPlayer = player;
    // The player and the started match have to be in place before the step, since that frame is
    // the one that sets m_bInit.
    sandbox->match().m_eMatchState = hw::EMatchState::Start;
    sandbox->Step();
    ASSERT_TRUE(hud->m_bInit);
  }
  // The player's own initial record with the needs given, so the test knows the full values.
  void GiveNeeds(float fullHunger, float fullThirst) {
    // The record is copied before it is changed, so the full values apply to this player and not
    // to others sharing the record.
    auto initial = std::make_shared<hw::CharacterInitial>(*player->m_pInitialData);
    initial->m_fHunger = fullHunger;
    initial->m_fThirst = fullThirst;
    player->m_pInitialData = initial;
  }
  eng::ui::Image& AddImage(const char* name) { return eng::ui::CreateImage(hud->gameObject(), name); }
  std::string TimerText() const { return hud->m_pRoundTimeText->text(); }
  void SetRoundTime(float seconds) { sandbox->match().m_fRoundEndTime = seconds; }

  InGamePanel* hud = nullptr;
  hw::Character* player = nullptr;
};

TEST_F(HudStatusTest, TheTimerShowsMinutesAndSecondsAndWarnsOnceUnderTenSeconds) {
  StartWithPlayer();
  // The text rounds down, so 59.5 reads 0:59, and the seconds are padded, so 65.5 reads 1:05. The
  // halves leave room for the time one frame takes off. At 10.5 the whole second is still 10 and
  // there is no warning; at 9.5 there is.
  const struct {
    float seconds;
    const char* text;
    bool warned;
  } cases[] = {
      {75.5f, "1:15", false}, {65.5f, "1:05", false}, {60.5f, "1:00", false}, {59.5f, "0:59", false},
      {10.5f, "0:10", false}, {9.5f, "0:09", true},   {3.5f, "0:03", true},
  };
  for (const auto& c : cases) {
    SetRoundTime(c.seconds);
    sandbox->Step();
    EXPECT_EQ(TimerText(), c.text) << c.seconds;
    EXPECT_EQ(hud->roundTimeWarned(), c.warned) << c.seconds;
  }
  EXPECT_EQ(hud->m_pRoundTimeText->color(), eng::ui::colors::red);
  // The warning is never given again, even when the time goes back up and falls again.
  hud->m_pRoundTimeText->SetColor(eng::ui::colors::white);
  SetRoundTime(30.5f);
  sandbox->Step();
  SetRoundTime(5.5f);
  sandbox->Step();
  EXPECT_EQ(hud->m_pRoundTimeText->color(), eng::ui::colors::white);

  // The text is rebuilt only when the whole second changes.
  SetRoundTime(40.9f);
  // Starting at 40.9 leaves most of a second, so the frames below all fall within second 40. An
  // unchanged revision then shows that the text was not even rewritten with equal content.
  sandbox->Step();
  const auto revision = hud->m_pRoundTimeText->revision();
  for (int i = 0; i < 10; ++i) sandbox->Step();
  EXPECT_EQ(hud->m_pRoundTimeText->revision(), revision);
  EXPECT_EQ(TimerText(), "0:40");

  sandbox->match().m_eMatchState = hw::EMatchState::RoundEnd;
  // Painting the text red first makes the return to white visible, whatever colour the steps above
  // left.
  hud->m_pRoundTimeText->SetColor(eng::ui::colors::red);
  sandbox->Step();
  EXPECT_EQ(hud->m_pRoundTimeText->color(), eng::ui::colors::white);
  sandbox->match().m_eMatchState = hw::EMatchState::End;
  sandbox->Step();
  EXPECT_EQ(TimerText(), "Game Over");
}

TEST_F(HudStatusTest, ATimeBelowZeroShowsZero) {
  StartWithPlayer();
  // The match's own count stops at 0; a match that reports less still shows no negative time.
  struct Overdue final : hw::IMatch {
    hw::CharacterPool* CharacterPoolOf(hw::ECharacterType) override { return nullptr; }
    hw::UnitPool<hw::PoolUnitBase>* PoolOf(std::string_view) override { return nullptr; }
    hw::Character* CreateCharacter(const hw::CharacterSpawn&) override { return nullptr; }
    hw::Character* Revive(std::int32_t, hw::ECharacterType, hw::ETeam, const eng::Vector3&, const eng::Quaternion&,
                          const std::vector<hw::StackItem>*) override {
      return nullptr;
    }
    void SetSelectedRole(hw::Character&) override {}
    void RemoveSelectedRole() override {}
    void RoundEnd(hw::ETeam) override {}
    // Without a limit, -3.2 seconds would give negative minutes or seconds in the text.
    float RoundTimeLeft() const override { return -3.2f; }
  } overdue;
  overdue.m_eMatchState = hw::EMatchState::Start;
  hw::IMatch::SetInstance(&overdue);
  // The HUD's step is called by itself instead of running a frame, so the replaced match is in
  // place for this one call. It is put back right after, because overdue is a local object.
  hud->StatusStep();
  hw::IMatch::SetInstance(&sandbox->match());
  EXPECT_EQ(TimerText(), "0:00");
}

TEST_F(HudStatusTest, KillAllAndBuildingLeaveTheTimerAlone) {
  StartWithPlayer();
  hw::SceneData* scene = hw::SceneData::Instance();
  if (!scene) scene = sandbox->engine().CreateObject("SceneData")->AddComponent<hw::SceneData>();
  ASSERT_NE(scene, nullptr);
  hw::GameManager* gm = hw::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // The marker text shows whether the timer wrote anything at all, which a real time could hide.
  hud->m_pRoundTimeText->SetText("untouched");
  scene->m_eMatchConditionFinish = hw::EMatchConditionFinish::KillAll;
  // The time is under ten seconds on purpose: a timer that ignored the condition would both change
  // the text and give the warning.
  SetRoundTime(5.5f);
  sandbox->Step();
  EXPECT_EQ(TimerText(), "untouched");
  // One condition is lifted before the other is set, so each is shown to hold the timer back by
  // itself.
  scene->m_eMatchConditionFinish = hw::EMatchConditionFinish::None;
  gm->m_eBuildLevel = hw::EBuildLevel::Build;
  sandbox->Step();
  EXPECT_EQ(TimerText(), "untouched");
  EXPECT_FALSE(hud->roundTimeWarned());
  gm->m_eBuildLevel = hw::EBuildLevel::None;
  sandbox->Step();
  // The same 5.5 seconds now show, less the frames passed, and the warning comes at once. It was
  // held back above, not used up.
  EXPECT_EQ(TimerText(), "0:05");
  EXPECT_TRUE(hud->roundTimeWarned());
}

TEST_F(HudStatusTest, HungerAndThirstFallOutsideTheShelterAndRefillInIt) {
  StartWithPlayer();
  GiveNeeds(100.f, 80.f);
  hud->m_pHungerImage = &AddImage("HungerImage");
  hud->m_pThirstImage = &AddImage("ThirstImage");
  hw::GameManager* gm = hw::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  const float dt = 1.f / 30.f;
  struct Case {
    int scene;
    float hunger, thirst;  // before
    float hungerAfter, thirstAfter;  // after 30 frames
  };
  // Thirty frames of 1/30 s make one second. Scene 1 takes 0.3 from both needs; scene 4 is the
  // shelter and gives 0.5. In the last case 99.9 + 0.5 would be 100.4, and it stops at the full
  // 100.
  const Case cases[] = {
      {1, 50.f, 40.f, 50.f - 0.3f, 40.f - 0.3f},
      {4, 50.f, 40.f, 50.f + 0.5f, 40.f + 0.5f},
      {4, 99.9f, 79.9f, 100.f, 80.f},  // capped at the full values
  };
  for (const Case& c : cases) {
    gm->m_iSceneNumberName = c.scene;
    player->m_pCurrentData->m_fHunger = c.hunger;
    player->m_pCurrentData->m_fThirst = c.thirst;
    for (int i = 0; i < 30; ++i) sandbox->Step(dt);
    EXPECT_NEAR(player->m_pCurrentData->m_fHunger, c.hungerAfter, 1e-3f) << c.scene << " " << c.hunger;
    EXPECT_NEAR(player->m_pCurrentData->m_fThirst, c.thirstAfter, 1e-3f) << c.scene << " " << c.thirst;
  }
  // The last case ended with hunger at its full 100 of 100, so the image is filled completely.
  EXPECT_NEAR(hud->m_pHungerImage->fillAmount(), 1.f, 1e-3f);
  gm->m_iSceneNumberName = 0;
}

TEST_F(HudStatusTest, StarvationCostsHealthPlaysTheBloodLensAndThirstSlows) {
  StartWithPlayer();
  GiveNeeds(100.f, 100.f);
  hw::GameManager::Instance()->m_iSceneNumberName = 0;
  hud->m_pHungerImage = &AddImage("HungerImage");
  hud->m_pThirstImage = &AddImage("ThirstImage");
  hw::LensEffect* lens = hw::LensEffect::Instance();
  ASSERT_NE(lens, nullptr);
  player->m_pCurrentData->SetHealth(player->MaxHealth());
  player->m_pCurrentData->m_fHunger = 0.f;
  player->m_pCurrentData->m_fThirst = 0.f;
  const float before = player->m_pCurrentData->Health();
  // Sixty frames make two seconds. At 3.5 health a second, the empty needs should cost 7 health in
  // all, not 7 for each need.
  for (int i = 0; i < 60; ++i) sandbox->Step(1.f / 30.f);
  EXPECT_NEAR(player->m_pCurrentData->Health(), before - 3.5f * 2.f, 0.05f);
  EXPECT_EQ(player->m_pCurrentData->m_fHunger, 0.f) << "clamped at 0";
  EXPECT_TRUE(lens->m_pLensBlood->activeImageGO());
  // The bar follows the loss by itself; the test never asks for a refresh.
  EXPECT_NEAR(hud->m_pHealthBarImage->fillAmount(), player->m_pCurrentData->Health() / player->MaxHealth(), 1e-4f);
  EXPECT_FALSE(player->m_pTemporarySpeedClock.IsUp());
  const float slowing = player->m_fTemporarySpeed;
  // The slowing is kept aside and set to zero first, so MaxSpeed() is read without it. For a top
  // speed of 6 it should be -3, where adding it up over sixty frames would give far more.
  player->m_fTemporarySpeed = 0.f;
  EXPECT_NEAR(slowing, -0.5f * player->MaxSpeed(), 1e-4f) << "halved, however many frames";
}

// A magic slot of the player's table with the template's cool-down.
std::shared_ptr<hw::Magic> CoolingSlot(hw::Character& player, std::int32_t index, float& coolDown) {
  for (const auto& [type, tmpl] : hw::StaticInfo::Instance().m_pMagicInitialData) {
    // Skipped are missing templates, cool-downs of a second or less, which a frame could visibly
    // shorten, and types the player already has, so that two calls in a row give two different
    // magics.
    if (!tmpl || tmpl->m_fCD <= 1.f || player.m_pCurrentMagicDict.count(type)) continue;
    auto slot = std::make_shared<hw::Magic>(type, index);
    slot->m_eMagic = type;
    // The index decides which button, and so which overlay, belongs to the magic.
    slot->m_iIndex = index;
    // The caller gets the full cool-down, which it needs to place the end time at a chosen
    // fraction.
    coolDown = tmpl->m_fCD;
    player.m_pCurrentMagicDict[type] = slot;
    return slot;
  }
  return nullptr;
}

TEST_F(HudStatusTest, AnOverlayShowsExactlyWhileItsMagicCoolsAndNoneExistsPastIndexSeven) {
  StartWithPlayer();
  // The player's own magics are removed so that no other overlay can light up.
  player->m_pCurrentMagicDict.clear();
  float cd0 = 0.f, cd9 = 0.f;
  auto first = CoolingSlot(*player, 0, cd0);
  auto beyond = CoolingSlot(*player, 9, cd9);
  ASSERT_TRUE(first && beyond) << "the magic table has templates with a cool-down";
  // A slot whose type has no template divides by no cool-down: hidden, never NaN.
  auto none = std::make_shared<hw::Magic>(hw::EMagicType::None, 3);
  none->m_iIndex = 3;
  // The end time lies 100 seconds ahead, so by time alone this magic would be cooling; it stays
  // hidden because there is no full cool-down to divide by.
  none->m_fCD = hw::GameManager::m_fTime + 100.f;
  player->m_pCurrentMagicDict[hw::EMagicType::None] = none;

  // m_fCD holds the game time at which the cool-down ends. Putting it half the full length ahead
  // gives a fill of 0.5, and the tolerance covers the frame that passes before the check.
  first->m_fCD = hw::GameManager::m_fTime + cd0 * 0.5f;
  beyond->m_fCD = hw::GameManager::m_fTime + cd9;
  sandbox->Step();
  EXPECT_TRUE(hud->activeMagicCD(0));
  EXPECT_NEAR(hud->fillMagicCD(0), 0.5f, 0.05f);
  EXPECT_TRUE(hud->m_pMagicCDImage[0]->gameObject().activeSelf());
  EXPECT_FALSE(hud->activeMagicCD(3));
  EXPECT_FALSE(std::isnan(hud->fillMagicCD(3)));
  // The magic at index 9 is cooling too, but has no overlay; the loop shows that it does not light
  // one of the existing ones by mistake.
  for (std::size_t i = 1; i < InGamePanel::kMagicButtonCount; ++i) EXPECT_FALSE(hud->activeMagicCD(i)) << i;

  first->m_fCD = hw::GameManager::m_fTime - 1.f;
  sandbox->Step();
  EXPECT_FALSE(hud->activeMagicCD(0));
  EXPECT_FALSE(hud->m_pMagicCDImage[0]->gameObject().activeSelf());
  // Many equal frames write nothing.
  const auto revision = hud->m_pMagicCDImage[0]->revision();
  for (int i = 0; i < 20; ++i) sandbox->Step();
  EXPECT_EQ(hud->m_pMagicCDImage[0]->revision(), revision);
}

TEST_F(HudStatusTest, SettersWriteOnlyOnAChangeAndHideAtZero) {
  eng::ui::Image& ring = *hud->m_pReloadTickerImage;
  const auto ringRevision = ring.revision();
  // The cache starts at a fill of 1 and hidden, so these two calls bring no change and must not
  // touch the image.
  hud->FillAmountReloadTickerImage(1.f);  // the cache's start value
  hud->ActiveReloadTickerImage(false);
  EXPECT_EQ(ring.revision(), ringRevision);
  EXPECT_FALSE(ring.gameObject().activeSelf());

  eng::ui::Image& bar = *hud->m_pOverHealthBarImage1;
  EXPECT_FALSE(bar.gameObject().activeSelf());
  hud->FillAmountOverHealthBarImage1(0.4f);
  EXPECT_TRUE(bar.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.4f);
  const auto barRevision = bar.revision();
  for (int i = 0; i < 5; ++i) hud->FillAmountOverHealthBarImage1(0.4f);
  EXPECT_EQ(bar.revision(), barRevision);
  hud->FillAmountOverHealthBarImage1(0.f);
  EXPECT_FALSE(bar.gameObject().activeSelf());
  // NaN is unequal to everything, itself included, so a test for a change alone would let it
  // through to the image.
  hud->FillAmountOverHealthBarImage1(std::nanf(""));
  EXPECT_FALSE(std::isnan(bar.fillAmount()));

  // The very first 0 has to be written: a cache that started at 0 would take it for no change and
  // never set the text.
  hud->CoinText(0);
  EXPECT_EQ(hud->m_pCoinText->text(), "0");
  const auto coinRevision = hud->m_pCoinText->revision();
  hud->CoinText(0);
  EXPECT_EQ(hud->m_pCoinText->revision(), coinRevision);
  hud->CoinText(250);
  EXPECT_EQ(hud->m_pCoinText->text(), "250");

  // This setter shares its overlay with index 7, so the state can be read back through
  // activeMagicCD(7).
  hud->FillAmountMagicAHCDImage(0.3f);
  EXPECT_TRUE(hud->activeMagicCD(7));
  hud->FillAmountMagicCDImage(8, 0.3f);  // no such overlay: ignored
}

TEST_F(HudStatusTest, TheHealthBarFollowsThePlayerOrTheDrivenVehicle) {
  StartWithPlayer();
  player->m_pCurrentData->SetHealth(player->MaxHealth() * 0.25f);
  // The refresh is a hook filled by the HUD, through which combat code can ask for a new bar
  // without knowing the panel.
  ASSERT_TRUE(hw::CharacterServices::s_ui.refreshInfoHealth);
  hw::CharacterServices::s_ui.refreshInfoHealth();
  EXPECT_NEAR(hud->m_pHealthBarImage->fillAmount(), 0.25f, 1e-4f);

  // Only the address of the component matters here, so an existing component type serves as the
  // vehicle.
  eng::Component* vehicle = sandbox->engine().CreateObject("Vehicle")->AddComponent<hw::SmartButton>();
  player->m_pDrivable = vehicle;
  // The hook answers true when it knows the vehicle and has written its fill, and false for
  // anything else.
  InGamePanel::s_vehicleHealthFill = [&](eng::Component& drivable, float& fill) {
    if (&drivable != vehicle) return false;
    fill = 0.8f;
    return true;
  };
  hud->RefreshInfoHealth();
  EXPECT_NEAR(hud->m_pHealthBarImage->fillAmount(), 0.8f, 1e-4f);
  // The player still has a drivable, but nothing can read its health any more, so the bar must
  // fall back to the player's quarter and not keep the 0.8.
  InGamePanel::s_vehicleHealthFill = nullptr;
  hud->RefreshInfoHealth();
  EXPECT_NEAR(hud->m_pHealthBarImage->fillAmount(), 0.25f, 1e-4f) << "no vehicle reading: the player's own";
  player->m_pDrivable = nullptr;
}

TEST_F(HudStatusTest, TheSilenceCoversTheFirstSixMagicButtonsAndTheHeadHitMarkerStaysTwoSeconds) {
  StartWithPlayer();
  ASSERT_EQ(hud->m_pMagicImageList.size(), 6u);
  auto own = eng::ui::Sprite::Create("Own");
  // The seventh button gets a sprite of its own, so any change to it by the silence would show.
  hud->MagicButton(6)->gameObject().GetComponent<eng::ui::Image>()->SetSprite(own);
  hw::BuffPresentation::ShowSilenceSprites();
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(hud->MagicButton(i)->gameObject().GetComponent<eng::ui::Image>()->spriteName(), "HUD/Silence") << i;
  EXPECT_EQ(hud->MagicButton(6)->gameObject().GetComponent<eng::ui::Image>()->sprite(), own);

  hw::CharacterCombat::s_hooks.showHeadHitMarker();
  EXPECT_TRUE(hud->m_pHeadHitGo->activeSelf());
  // The marker is checked at 1.8 and at 2.2 seconds, on either side of its two.
  sandbox->StepSeconds(1.8f);
  EXPECT_TRUE(hud->m_pHeadHitGo->activeSelf());
  sandbox->StepSeconds(0.4f);
  EXPECT_FALSE(hud->m_pHeadHitGo->activeSelf());
}

TEST_F(HudStatusTest, RefreshingTheMagicButtonsWritesNothingOnceNothingChangesAndEndsTheSilence) {
  // The UI manager supplies the magic sprites, and is made before the first refresh asks for one.
  auto* manager = sandbox->engine().CreateObject("UIManager")->AddComponent<hw::UIManager>();
  StartWithPlayer();
  player->m_pCurrentMagicDict.clear();
  float coolDown = 0.f;
  auto first = CoolingSlot(*player, 0, coolDown);
  ASSERT_TRUE(first);
  // The helper may pick any template, so the magic is marked as neither aura nor passive to be
  // sure that it gets a button.
  first->m_bAuraOrPassive = false;
  struct Switches : eng::Component {
    int count = 0;
    // Both directions are counted, so switching the button off and on within one refresh shows up
    // although its final state is the same.
    void OnEnable() override { ++count; }
    void OnDisable() override { ++count; }
  };
  hud->RefreshInfo();
  eng::GameObject& button = hud->MagicButton(0)->gameObject();
  ASSERT_TRUE(button.activeSelf());
  auto* switches = button.AddComponent<Switches>();
  // Attaching the component to an active object may already have called OnEnable, so the count is
  // taken as the starting point and not assumed to be 0.
  const int enabledOnce = switches->count;
  auto* image = button.GetComponent<eng::ui::Image>();
  const auto revision = image->revision();
  for (int i = 0; i < 10; ++i) hud->RefreshInfo();
  EXPECT_EQ(switches->count, enabledOnce) << "a shown magic button is never switched off and on";
  EXPECT_EQ(image->revision(), revision);

  // The silence's sprite goes when the buttons are refreshed, though the magic stayed the same.
  hw::BuffPresentation::ShowSilenceSprites();
  ASSERT_EQ(image->spriteName(), "HUD/Silence");
  // A refresh that compared only the magic's type with the last one would skip this button and
  // leave it silenced.
  hud->RefreshMagicSprite(*player);
  EXPECT_EQ(image->sprite(), manager->GetMagicSprite(first->m_eMagic));
  EXPECT_NE(image->spriteName(), "HUD/Silence");
  // A magic gone hides its button.
  player->m_pCurrentMagicDict.clear();
  hud->RefreshMagicSprite(*player);
  EXPECT_FALSE(button.activeSelf());
}

// ---- Lenses ----

class LensTest : public HudStatusTest {
 protected:
  hw::LensEffect& Lenses() {
    sandbox->Step();  // the lenses start
    return *hw::LensEffect::Instance();
  }
};

TEST_F(LensTest, TheBloodLensPulsesWhilePlayedAndEndsAtTheNextFadeOut) {
  hw::LensEffect& lenses = Lenses();
  hw::Lens& blood = *lenses.m_pLensBlood;
  const float dt = 1.f / 30.f;
  // Played every frame for 5 s: it keeps pulsing through its fade-outs.
  int spriteChanges = 0;
  // 135 frames make 4.5 seconds. Each call renews one second of play time, so it cannot run out
  // within the loop and each fade-out leads into another pulse.
  for (int i = 0; i < 135; ++i) {
    // The index is read before the step, so a change within this frame is counted once.
    const int index = blood.m_iIndex;
    lenses.PlayBlood(1.f);
    sandbox->Step(dt);
    ASSERT_TRUE(blood.activeImageGO()) << "frame " << i;
    if (blood.m_iIndex != index) ++spriteChanges;
  }
  EXPECT_EQ(spriteChanges, 2) << "two fade-outs in 4.5 s, each to the next sprite";
  // Unplayed, mid fade-in: the play time is over after 30 frames, but the lens ends only at
  // the end of the next fade-out, some 46 frames on.
  int frames = 0;
  // The limit of 100 frames turns a lens that never ends into a failed check instead of an endless
  // loop.
  while (blood.activeImageGO() && frames < 100) {
    sandbox->Step(dt);
    ++frames;
  }
  EXPECT_FALSE(blood.activeImageGO());
  // The lower bound is above the 30 frames of play time, so a lens cut off when that runs out
  // would fail; the upper bound rules out a further pulse.
  EXPECT_GT(frames, 38);
  EXPECT_LT(frames, 55);
  EXPECT_FLOAT_EQ(blood.m_vColor.a, 0.f);
}

TEST_F(LensTest, TheDyingLensFollowsHealthAndBlindnessFadesOverItsLastTwoSeconds) {
  StartWithPlayer();
  hw::LensEffect& lenses = Lenses();
  player->m_pCurrentData->SetHealth(player->MaxHealth() * 0.5f);
  lenses.PlayDying(1.f);
  sandbox->Step();
  // At half health the alpha is 0.75 and not 0.5.
  EXPECT_NEAR(lenses.m_pLensDying->m_vColor.a, 0.75f, 1e-4f);
  // 1.1 seconds outlast the one second asked for, and nothing plays the lens again.
  sandbox->StepSeconds(1.1f);
  EXPECT_FALSE(lenses.m_pLensDying->activeImageGO());

  // The lens gets its start time and a length of 5 seconds. After 2.9 there are 2.1 left and it is
  // still opaque; after 4.0 there is 1 left of the 2 that fade, so the alpha is 0.5; after 5.1 it
  // is gone.
  hw::BuffPresentation::PlayBlindness(hw::GameManager::m_fTime, 5.f);
  hw::Lens& blind = *lenses.m_pLensBlindness;
  ASSERT_TRUE(blind.activeImageGO());
  sandbox->StepSeconds(2.9f);
  EXPECT_FLOAT_EQ(blind.m_vColor.a, 1.f);
  sandbox->StepSeconds(1.1f);  // 1 s left
  EXPECT_NEAR(blind.m_vColor.a, 0.5f, 0.05f);
  EXPECT_TRUE(blind.activeImageGO());
  sandbox->StepSeconds(1.1f);
  EXPECT_FALSE(blind.activeImageGO());
}

TEST_F(LensTest, PlayingALensTheSceneLacksDoesNothing) {
  hw::LensEffect& lenses = Lenses();
  // The lens is removed after the start, so PlayBlood() meets an empty member. The other lens must
  // stay as it was.
  lenses.m_pLensBlood.reset();
  lenses.PlayBlood(1.f);
  sandbox->Step();
  EXPECT_TRUE(lenses.m_pLensBlindness && !lenses.m_pLensBlindness->activeImageGO());
}

}  // namespace

// ---- Item slots ----

class HudSlotsTest : public HudStatusTest {
 protected:
  // Records of the test's own, so the labels do not hang on the item table's contents.
  hw::ItemInitial rifle, ammo, bow, arrow, helmet, medicine;
  HudSlotsTest() {
    rifle.m_eAssetItemType = hw::EItemType::AK47;
    rifle.m_eConsumeItemType = hw::EItemType::Ammo762;
    // The root type is a bit mask with one bit for each kind, so the enum's value is shifted into
    // place.
    rifle.m_iRootItemType = 1 << static_cast<int>(hw::ERootItemType::Primary);
    ammo.m_eAssetItemType = hw::EItemType::Ammo762;
    // The bow uses arrows but gets no root type here, which sets it apart from the rifle in the
    // label test.
    bow.m_eAssetItemType = hw::EItemType::Bow;
    bow.m_eConsumeItemType = hw::EItemType::AmmoArrow;
    arrow.m_eAssetItemType = hw::EItemType::AmmoArrow;
    helmet.m_eAssetItemType = hw::EItemType::WeldHelmet;
    helmet.m_eEquipType = hw::EEquipType::Head;
    medicine.m_eAssetItemType = hw::EItemType::Ammo45;  // any kind without ammunition or equipment
  }
  static hw::StackItem Stack(const hw::ItemInitial& record, std::int32_t count, bool equip = false) {
    hw::StackItem s(record.m_eAssetItemType, count);
    // The stack holds only a pointer to the record, so the fixture's members have to outlive the
    // stacks made from them.
    s.m_pItemInitial = &record;
    s.m_bEquip = equip;
    return s;
  }
  std::string Label(std::size_t slot) const { return hud->SlotButton(slot)->m_pText->text(); }
};

TEST_F(HudSlotsTest, SlotLabelsFollowTheStacks) {
  StartWithPlayer();
  auto& backpack = player->m_pBackPackDataList;
  // The rifle's label counts matching ammunition over the whole backpack: 60 + 30 gives 90, with 0
  // loaded. The two helmets differ only in being worn, and the two medicines only in their count,
  // so each pair isolates one rule.
  backpack = {Stack(rifle, 1), Stack(ammo, 60), Stack(ammo, 30), Stack(bow, 1), Stack(arrow, 20),
              Stack(helmet, 1), Stack(helmet, 1, true), Stack(medicine, 1), Stack(medicine, 5)};
  hud->RefreshInfo();
  const struct {
    std::size_t slot;
    const char* label;
    bool shown;
  } cases[] = {
      {0, "0/90", true},  // no live rifle: nothing loaded; the ammunition of two stacks
      {1, "60", true},  {2, "30", true}, {3, "", true},  // a bow shows no count
      {4, "20", true},  {5, "", true},                   // an unequipped helmet
      {6, "Head", true}, {7, "", true},                   // one medicine: no count
      {8, "5", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Label(c.slot), c.label) << c.slot;
    EXPECT_EQ(hud->activeButtonText(c.slot), c.shown) << c.slot;
    EXPECT_TRUE(hud->activeSlot(c.slot)) << c.slot;
  }
  // A stack of none hides its button but keeps its frame; three stacks leave six frames hidden.
  backpack = {Stack(medicine, 3), Stack(medicine, 0), Stack(helmet, 1)};
  hud->RefreshInfo();
  EXPECT_TRUE(hud->activeButtonText(0));
  EXPECT_FALSE(hud->activeButtonText(1));
  EXPECT_TRUE(hud->activeSlot(1));
  for (std::size_t i = 3; i < InGamePanel::kSlotButtonCount; ++i) {
    EXPECT_FALSE(hud->activeSlot(i)) << i;
    // The frame is the button's parent, so hiding an unused slot takes the button along with it.
    EXPECT_FALSE(hud->SlotButton(i)->gameObject().transform().parent()->gameObject().activeSelf()) << i;
  }
  EXPECT_TRUE(hud->m_pRootContainer->activeSelf()) << "a frame is the slot's own, not the HUD's root";
  // An empty stack (item type None) shows no button.
  backpack[2] = hw::StackItem(2);
  // This refreshes a single slot, without running over the whole backpack as RefreshInfo() does.
  hud->RefreshInfoSlot(&backpack[2], 2);
  EXPECT_FALSE(hud->activeButtonText(2));
  // Nine slots are numbered 0 to 8, so 9 is the first index past the end.
  hud->RefreshInfoSlot(&backpack[0], 9);  // ignored
}

TEST_F(HudSlotsTest, UsingAnItemRefreshesThePlayersSlotsOnly) {
  StartWithPlayer();
  auto* role = dynamic_cast<hw::Role*>(player);
  ASSERT_NE(role, nullptr);
  auto& backpack = player->m_pBackPackDataList;
  backpack = {Stack(medicine, 5)};
  hud->RefreshInfo();
  ASSERT_EQ(Label(0), "5");
  // A mate's use leaves the player's HUD as it was.
  hw::Character* mate = sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {3.f, 0.f, 0.f});
  ASSERT_NE(mate, nullptr);
  // The count is changed without telling the HUD. The label stays at 5 until something refreshes
  // it, so a refresh caused by the mate would show as 4.
  backpack[0].m_iCount = 4;
  mate->ReceiverAnimEvent(15);  // the use frame of a consumable
  EXPECT_EQ(Label(0), "5");
  // The player's own use frame refreshes the slot, as a pick-up does (the use itself may take
  // one more from the stack in hand).
  role->ReceiverAnimEvent(15);
  EXPECT_LE(backpack[0].m_iCount, 4);
  // The label is compared with what the stack holds now and not with a fixed 4, because the use
  // may have lowered it further.
  EXPECT_EQ(Label(0), std::to_string(backpack[0].m_iCount));
  backpack.push_back(Stack(helmet, 1, true));
  role->RefreshHudInfo();
  EXPECT_TRUE(hud->activeSlot(1));
  EXPECT_EQ(Label(1), "Head");
}

TEST_F(HudSlotsTest, TheHighlightShowsTheChosenSlotOnly) {
  hud->m_iSlotIndex = 4;
  hud->RefreshSlotHighlight();
  for (std::size_t i = 0; i < InGamePanel::kSlotButtonCount; ++i) {
    const auto& children = hud->SlotButton(i)->gameObject().transform().children();
    ASSERT_FALSE(children.empty());
    // The first child of a slot button is its highlight, so the order of the children must be
    // kept.
    EXPECT_EQ(children.front()->gameObject().activeSelf(), i == 4) << i;
  }
  // No slot has index 9, so the refresh switches every highlight off, the one at 4 included.
  hud->m_iSlotIndex = 9;
  hud->RefreshSlotHighlight();
  EXPECT_FALSE(hud->SlotButton(4)->gameObject().transform().children().front()->gameObject().activeSelf());
}

TEST_F(HudSlotsTest, SpriteReplacePrefersTheListedNameThenTheFirstListedRootType) {
  eng::GameObject& button = *sandbox->engine().CreateObject("ButtonA");
  button.AddComponent<eng::ui::Image>();
  auto* sprites = button.AddComponent<hw::ButtonSprite>();
  auto fallback = eng::ui::Sprite::Create("Fist"), gun = eng::ui::Sprite::Create("Gun"),
       ak = eng::ui::Sprite::Create("AK"), bowSprite = eng::ui::Sprite::Create("Bow");
  // The three lists run side by side by index: sprite 0 is the fallback, 1 goes with the primary
  // root type, 2 and 3 with the names AK47 and Bow. The root type list may be shorter, as it is
  // here.
  sprites->m_pSpriteList = {fallback, gun, ak, bowSprite};
  sprites->m_pRootItemTypeList = {hw::ERootItemType::None, hw::ERootItemType::Primary};
  sprites->m_pAssetItemTypeList = {"", "", "AK47", "Bow"};
  // The mask is built from the lists, so OnCreate() has to run after they are filled.
  sprites->OnCreate();  // the union mask of the lists just given
  auto* image = button.GetComponent<eng::ui::Image>();
  const struct {
    const hw::ItemInitial* item;
    // The rifle matches both Gun, by its root type, and AK, by its name, and the name wins
    // although it stands later in the list. The helmet and an empty hand match nothing and get the
    // fallback.
    std::shared_ptr<const eng::ui::Sprite> sprite;
  } cases[] = {{&rifle, ak}, {&bow, bowSprite}, {&helmet, fallback}, {nullptr, fallback}};
  for (const auto& c : cases) {
    sprites->SpriteReplace(c.item);
    EXPECT_EQ(image->sprite(), c.sprite) << (c.item ? static_cast<int>(c.item->m_eAssetItemType) : -1);
    EXPECT_TRUE(image->enabled());
  }
  // The copy keeps the rifle's primary root type but has a name that is not listed, which leaves
  // the root type to decide.
  hw::ItemInitial pistol = rifle;
  pistol.m_eAssetItemType = hw::EItemType::Ammo45;
  sprites->SpriteReplace(&pistol);
  EXPECT_EQ(image->sprite(), gun) << "not listed by name: the root type's sprite";
  sprites->m_pSpriteList.clear();
  sprites->SpriteReplace(&pistol);
  EXPECT_FALSE(image->enabled()) << "no sprite: the image is off";
}

TEST_F(HudSlotsTest, TheUseAndReloadButtonsShowTheIconOfTheItemInHand) {
  sandbox->Step();  // the buttons' sprite lists join the match
  auto* useSprites = hud->m_pButtonA->gameObject().GetComponent<hw::ButtonSprite>();
  auto* reloadSprites = hud->m_pButtonC->gameObject().GetComponent<hw::ButtonSprite>();
  ASSERT_TRUE(useSprites && reloadSprites);
  // The list may hold other buttons' entries too, so only these two are counted, and each has to
  // be there exactly once.
  std::size_t joined = 0;
  for (const auto& handle : sandbox->match().m_pButtonSpriteList)
    joined += handle.Get() == useSprites || handle.Get() == reloadSprites ? 1u : 0u;
  EXPECT_EQ(joined, 2u);
  hw::ItemInitial sword;
  sword.m_eAssetItemType = hw::EItemType::Sword;
  sword.m_iRootItemType = 1 << static_cast<int>(hw::ERootItemType::Melee);
  // With the rifle's root type the bow would also fit the shooting icon, so HUD/Bow shows that the
  // name comes first here too.
  bow.m_iRootItemType = rifle.m_iRootItemType;
  const struct {
    const hw::ItemInitial* item;
    const char *use, *reload;
  } cases[] = {{&rifle, "HUD/Shoot", "HUD/Reload"},
               {&bow, "HUD/Bow", "HUD/Reload"},  // a primary weapon, listed by name
               {&sword, "HUD/Slash", "HUD/Roll"},
               {&helmet, "HUD/Punch", "HUD/Reload"},
               {nullptr, "HUD/Punch", "HUD/Reload"}};
  const auto spriteOf = [](hw::SmartButton& b) { return b.gameObject().GetComponent<eng::ui::Image>()->spriteName(); };
  for (const auto& c : cases) {
    useSprites->SpriteReplace(c.item);
    // Both buttons are given the same item but have lists of their own: only the melee weapon
    // turns the second one into a roll.
    reloadSprites->SpriteReplace(c.item);
    EXPECT_EQ(spriteOf(*hud->m_pButtonA), c.use) << c.use;
    EXPECT_EQ(spriteOf(*hud->m_pButtonC), c.reload) << c.use;
  }
}

// ---- Widgets ----

TEST_F(HudStatusTest, TheStaminaToastFadesOverItsLastSecondAndAReplayRestoresIt) {
  sandbox->Step();  // the toast starts
  hw::StaminaToast* toast = hw::StaminaToast::Instance();
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(hw::CharacterServices::s_ui.staminaToast);
  // The arguments are the seconds to show and the fill. The fade takes the last of the 3 seconds:
  // at 1.9 the alpha is still 1, and at 2.5 it is about 0.5.
  hw::CharacterServices::s_ui.staminaToast(3.f, 0.4f);
  EXPECT_TRUE(toast->shown());
  EXPECT_FLOAT_EQ(toast->m_pStaminaImage->fillAmount(), 0.4f);
  sandbox->StepSeconds(1.9f);
  EXPECT_FLOAT_EQ(toast->alpha(), 1.f);
  sandbox->StepSeconds(0.6f);  // half a second into the fade
  EXPECT_NEAR(toast->alpha(), 0.5f, 0.1f);
  EXPECT_NEAR(toast->m_pStaminaImageBG->color().a, toast->alpha(), 1e-6f);
  // The replay comes in the middle of the fade and must set both the alpha and the time back.
  toast->Play(3.f, 0.2f);
  EXPECT_FLOAT_EQ(toast->alpha(), 1.f);
  // This is 5 seconds after the first call but only 2.5 after the replay; a further 0.6 takes it
  // past the 3.
  sandbox->StepSeconds(2.5f);
  EXPECT_TRUE(toast->shown()) << "the replay restarted the 3 s";
  sandbox->StepSeconds(0.6f);
  EXPECT_FALSE(toast->shown());
  EXPECT_FALSE(toast->m_pStaminaImageBG->gameObject().activeSelf());
}

TEST_F(HudStatusTest, ThePointingHandFollowsItsTargetAndHidesWhileTheTargetIsInactive) {
  auto* camera = sandbox->engine().CreateObject("MainCamera")->AddComponent<eng::Camera>();
  camera->gameObject().SetTag(eng::Camera::kMainCameraTag);
  camera->gameObject().transform().SetPosition({0.f, 0.f, -10.f});
  if (!hw::UIManager::Instance()) sandbox->engine().CreateObject("UIManager")->AddComponent<hw::UIManager>();
  sandbox->Step();  // the hand starts: under the UI root, hidden
  hw::HandClickImage* hand = hw::HandClickImage::Instance();
  ASSERT_NE(hand, nullptr);
  eng::ui::RectTransform* rect = hand->m_pHandClickRectTransform.Get();
  ASSERT_NE(rect, nullptr);
  EXPECT_FALSE(rect->gameObject().activeSelf());
  // The image is moved away from the object that carries the component, so switching the image off
  // leaves the component running and able to show it again.
  EXPECT_NE(rect->gameObject().transform().parent(), &hand->gameObject().transform());

  eng::GameObject* target = sandbox->engine().CreateObject("Target");
  // The expected place is worked out separately: from world to screen through the camera, then
  // from screen to the HUD's own coordinates. If that fails, the far-off value makes the
  // comparison fail as well.
  const auto placeOf = [&](eng::Vector3 world) {
    const eng::Vector3 screen = camera->WorldToScreenPoint(world);
    const auto local = eng::ui::RectTransform::Of(hud->gameObject()).ScreenToLocalPoint({screen.x, screen.y});
    EXPECT_TRUE(local.has_value());
    return local.value_or(eng::Vector2(-1e6f));
  };
  target->transform().SetPosition({2.f, 1.f, 0.f});
  hand->SetTarge(&target->transform());
  sandbox->Step();
  EXPECT_TRUE(hand->shown());
  EXPECT_TRUE(rect->gameObject().activeSelf());
  const auto expectAt = [&](eng::Vector3 world) {
    const eng::Vector2 at = rect->anchoredPosition(), want = placeOf(world);
    EXPECT_NEAR(at.x, want.x, 1e-3f);
    EXPECT_NEAR(at.y, want.y, 1e-3f);
  };
  expectAt({2.f, 1.f, 0.f});
  // Siblings are drawn in order, so the hand has to be the last child.
  EXPECT_EQ(&rect->gameObject().transform(), rect->gameObject().transform().parent()->children().back())
      << "drawn above its siblings";

  target->SetActive(false);
  sandbox->Step();
  EXPECT_FALSE(rect->gameObject().activeSelf());
  // The target moves while it is inactive, so the hand has to take the new place in the frame in
  // which it appears again.
  target->transform().SetPosition({-3.f, 0.5f, 0.f});
  target->SetActive(true);
  sandbox->Step();
  EXPECT_TRUE(rect->gameObject().activeSelf());
  expectAt({-3.f, 0.5f, 0.f});

  // The pulse runs on unscaled time: down from full over a second, then up, also while paused.
  eng::GetEngine().time().timeScale = 0.f;
  const auto unscaled = [&](float seconds) {
    // The small allowance keeps rounding in the summed frame times from adding one frame more.
    const float end = eng::GetEngine().time().unscaledTime + seconds - 0.001f;
    while (eng::GetEngine().time().unscaledTime < end) sandbox->Step();
  };
  // The pulse falls from 1 to 0 in a second and rises again: about 0.5 after half a second, near
  // 0.05 after 0.95, and about 0.45 on the way up after 1.45. The bounds are wide enough for a few
  // frames either way.
  unscaled(0.5f);
  const float half = hand->alpha();
  EXPECT_LT(half, 0.7f);
  EXPECT_GT(half, 0.3f);
  unscaled(0.45f);
  EXPECT_LT(hand->alpha(), 0.15f);
  unscaled(0.5f);
  EXPECT_GT(hand->alpha(), 0.3f) << "turned at zero and rising";
  EXPECT_NEAR(hand->m_pImage->color().a, hand->alpha(), 1e-6f);
  // The scale belongs to the engine's clock and is set back after the paused part.
  eng::GetEngine().time().timeScale = 1.f;

  hand->SetTarge(nullptr);
  // No frame is stepped after the target is cleared, so SetTarge() itself has to hide the hand.
  EXPECT_FALSE(rect->gameObject().activeSelf());
}

TEST_F(HudStatusTest, ShortcutHintsDestroyTheirObjectWhenTheyWake) {
  eng::GameObject* hint = sandbox->engine().CreateObject("Hint");
  // The handle reads null once its object is destroyed, where the raw pointer could no longer be
  // used. No frame passes before the check, so the object has to go while the component is being
  // added.
  const eng::Handle<eng::GameObject> handle(hint);
  hint->AddComponent<hw::CommonShortcut>();
  EXPECT_EQ(handle.Get(), nullptr);
}
