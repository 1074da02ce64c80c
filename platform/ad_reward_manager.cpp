/*
 * Decides when adverts may show and pays out what a watched one earned. Interstitial requests pass
 * through one set of gates that share a counter, the no-advert window and the time of the last one
 * let through. For a rewarded advert the kind is stored first, the wrapper shows the advert, and
 * GrantReward later reads the stored kind, so only one reward can be pending at a time. The button
 * at the end starts the no-advert reward and shows the time left in its window.
 */
#include "platform/ad_reward_manager.h"

#include <cmath>

#include "characters/character.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/match.h"
#include "platform/advert_manager.h"
#include "platform/lobby.h"
#include "platform/server_configuration.h"
#include "ui/hero_panel.h"
#include "ui/in_game_panel.h"
#include "ui/level_select_panel.h"
#include "ui/match_settle_panel.h"
#include "ui/roguelike_choose_panel.h"
#include "ui/weapon_depot_panel.h"

namespace hw {
namespace {

constexpr float kNewItemDelaySeconds = 0.1f;
constexpr float kApologySeconds = 1.8f;
constexpr float kApologyToAdvertSeconds = 2.f;
constexpr float kFirstBannerSeconds = 20.f;
constexpr float kNoAdBannerSeconds = 560.f;
constexpr float kRepeatSeconds = 480.f;
constexpr float kLobbySettleSeconds = 0.2f;

void Pop(std::string_view text) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text);
}

// Null outside a match or when the match has no player, so callers must test the result.
Character* MatchPlayer() {
  Match* match = Match::Instance();
  return match ? match->m_pPlayer.Get() : nullptr;
}

void RefreshHudHealth() {
  if (InGamePanel* hud = InGamePanel::Instance()) hud->RefreshInfoHealth();
}

template <class T>
T* OpenPanel(EUIType type) {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->GetActiveUIBase<T>(type) : nullptr;
}

}  // namespace

// ---- Start-up -----------------------------------------------------------------------------------

eng::Routine AdRewardManager::Init() {
  while (!ServerConfiguration::CurrentConfig()) co_await eng::NextFrame{};
  while (!Lobby::Instance()) co_await eng::NextFrame{};
  co_await eng::WaitSeconds{kLobbySettleSeconds};
  AdvertManager::Instance().Init();
  // Both routines are started on their own, so Init ends while they keep running. With 0 as the
  // repeat's everyN, the count never holds its interstitial back.
  StartRoutine(ShowBannerAfter(kFirstBannerSeconds));
  StartRoutine(RepeatInterstitial(EAdTriggerPoint::None, kRepeatSeconds, 0));
}

// ---- Rewarded adverts ---------------------------------------------------------------------------

void AdRewardManager::ShowRewardedAdvert(RewardType kind, bool always) {
  // Stored before the advert is shown because the grant reads it afterwards. A kind still waiting
  // for its panel is overwritten here.
  m_eRewardType = kind;
  m_bAwaysGetReward = always;
  // No advert was ready: the wrapper only asked for one, and nothing is to be granted.
  if (!AdvertManager::Instance().ShowRewarded()) m_eRewardType = RewardType::None;
}

eng::Routine AdRewardManager::RequestRewardedAdvert(float, RewardType kind, bool always) {
  co_await eng::NextFrame{};
  ShowRewardedAdvert(kind, always);
}

void AdRewardManager::RewardBehindKey(const char* key, RewardType kind) {
  // The key is only tested here. GrantReward sets it, so an advert that ends without its reward
  // starts no cool-down.
  if (GameUtil::IsTimeKeyDue(key)) {
    StartRoutine(RequestRewardedAdvert(0.f, kind, false));
    return;
  }
  // The message names the full cool-down of 6 seconds, not the part that is left.
  Pop(FormatText(TextTable::Text_WatchAgainFormat(), static_cast<int>(kCoolDownSeconds)));
}

void AdRewardManager::ADHealth() { RewardBehindKey(kADHealthTimeKey, RewardType::ADHealth); }
void AdRewardManager::RequestCoinReward() { RewardBehindKey(kCoinTimeKey, RewardType::Coin); }

void AdRewardManager::OnRewardedAdvertEnded(bool earned) {
  // An earned reward leaves the kind alone: GrantReward clears it itself, or keeps it while the
  // needed panel is closed.
  if (!earned) m_eRewardType = RewardType::None;
}

// ---- Interstitials ------------------------------------------------------------------------------

bool AdRewardManager::InNoAdWindow() const { return m_fRewardedNoAdTime > GameManager::m_fRealtimeSinceStartup; }

void AdRewardManager::GatedInterstitial(EAdTriggerPoint point, std::int32_t everyN, bool countTest, float delay) {
  // Counted before the other gates, so requests refused by the window or the gap also move the
  // count on.
  if (countTest) ++m_iFullScreenPostpone;
  if (InNoAdWindow()) return;
  // With everyN 3, counts 1 and 2 stop here and count 3 goes on to the gap test. The test for 0
  // comes first, as a remainder by zero is undefined.
  if (countTest && everyN != 0 && m_iFullScreenPostpone % everyN != 0) return;
  // The mark starts at -30, so at game time 20 the gap is 50 and the request is refused; from time
  // 30 the first one can pass.
  if (GameManager::m_fTime - m_fShowFullScreenTimeMark < kInterstitialGapSeconds) return;
  // The mark moves as soon as the gates are passed, whether or not the wrapper has an advert
  // ready.
  m_fShowFullScreenTimeMark = GameManager::m_fTime;
  m_pInterstitials.push_back({point, GameManager::m_fTime, delay, countTest});
  AdvertManager::Instance().ShowInterstitial();
}

void AdRewardManager::TryShowInterstitial(EAdTriggerPoint point, std::int32_t everyN) {
  GatedInterstitial(point, everyN, true, 0.f);
}

void AdRewardManager::TryShowInterstitialNow(EAdTriggerPoint point) { GatedInterstitial(point, 0, false, 0.f); }

eng::Routine AdRewardManager::ShowInterstitialAfter(EAdTriggerPoint point, float seconds, std::int32_t everyN) {
  co_await eng::WaitSeconds{seconds};
  // The gates are tested after the wait, against the state at that moment; the seconds are passed
  // on only for the record.
  GatedInterstitial(point, everyN, true, seconds);
}

eng::Routine AdRewardManager::RepeatInterstitial(EAdTriggerPoint point, float period, std::int32_t everyN) {
  for (;;) {
    co_await eng::WaitSeconds{period};
    // The window silences only the apology. The request below is still made and counted, and its
    // own gate refuses it; one round waits 480 + 2 = 482 seconds with the period set in Init.
    if (!InNoAdWindow())
      if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(TextTable::Text_AdvertApology(), kApologySeconds, true);
    co_await eng::WaitSeconds{kApologyToAdvertSeconds};
    TryShowInterstitial(point, everyN);
  }
}

eng::Routine AdRewardManager::ShowBannerAfter(float seconds) {
  co_await eng::WaitSeconds{seconds};
  // Tested after the wait, so a window bought in the meantime keeps the banner away.
  if (!InNoAdWindow()) AdvertManager::Instance().ShowBanner();
}

// ---- The grant ----------------------------------------------------------------------------------

bool AdRewardManager::PanelClosedFor(RewardType kind) const {
  // GrantReward uses these three panels without a null test and relies on this check, so a new
  // kind that needs an open panel must be added here too.
  switch (kind) {
    case RewardType::UnLockLevel: return !OpenPanel<LevelSelectPanel>(EUIType::LevelSelectPanel);
    case RewardType::ADRoguelikeChoose: return !OpenPanel<RoguelikeChoosePanel>(EUIType::RoguelikeChoosePanel);
    case RewardType::ADMatchSettleGoldMultiplier: return !OpenPanel<MatchSettlePanel>(EUIType::MatchSettlePanel);
    default: return false;
  }
}

eng::Routine AdRewardManager::NewItemRoutine() {
  co_await eng::WaitSeconds{kNewItemDelaySeconds};
  // While the kind reads NewItem the player's default loading takes the trial items.
  m_eRewardType = RewardType::NewItem;
  if (Match::Instance()) {
    if (auto* role = dynamic_cast<Role*>(MatchPlayer())) {
      // The old items are unloaded and the backpack slots emptied before anything is loaded, so
      // the trial items do not mix with what the player carried. A player that is not a Role is
      // left as it is.
      role->UnLoadAllItem();
      for (StackItem& slot : role->m_pBackPackDataList) slot.SetItemType(EItemType::None);
      role->LoadAllDefaultItem();
      role->LoadAllBackPackItem();
      if (InGamePanel* hud = InGamePanel::Instance()) hud->RefreshInfo();
    }
  } else if (Lobby* lobby = Lobby::Instance()) {
    lobby->OnADNewItemCallback();
  }
  // Cleared once loading is done, or later default loads would take the trial items as well.
  m_eRewardType = RewardType::None;
}

void AdRewardManager::GrantReward() {
  const RewardType kind = m_eRewardType;
  if (PanelClosedFor(kind)) return;
  // Cleared before the reward is paid, so a callback below that asks for another advert does not
  // have its new kind wiped. The switch works on the copy.
  m_eRewardType = RewardType::None;
  switch (kind) {
    case RewardType::TrialCharacter:
      GameUtil::SetTimeKey(kTrialCharacterTimeKey, kCoolDownSeconds);
      if (Lobby* lobby = Lobby::Instance()) lobby->OnADCharaceterCallback();
      // The depot asks for this kind too: the advert watched there credits its shown weapon.
      if (WeaponDepotPanel* depot = WeaponDepotPanel::Instance(); depot && depot->ActiveGO()) depot->CallBackRewardAD();
      break;
    case RewardType::NewItem:
      GameUtil::SetTimeKey(kNewItemTimeKey, kCoolDownSeconds);
      StartRoutine(NewItemRoutine());
      break;
    case RewardType::UnLockLevel: {
      LevelSelectPanel* panel = OpenPanel<LevelSelectPanel>(EUIType::LevelSelectPanel);
      // The panel needs no null test, as PanelClosedFor has just found it open.
      if (eng::GameObject* unlock = panel->m_pAdUnLockLevelGo.Get()) unlock->SetActive(false);
      if (const GameManager* gm = GameManager::Instance())
        PlayerProgress::Instance().AddLevelUnlockAdvert(gm->m_sSceneNameForShow);
      break;
    }
    case RewardType::Coin: {
      GameUtil::SetTimeKey(kCoinTimeKey, kCoolDownSeconds);
      PlayerProgress& progress = PlayerProgress::Instance();
      progress.SetCoin(progress.GetCoin() + kCoinReward);
      Pop(TextTable::Text_Get500Coins());
      if (UIManager* ui = UIManager::Instance()) ui->LobbyRefreshUI();
      break;
    }
    case RewardType::GetHero:
      // The default value stands for no hero. It is put back after the grant, so a repeated grant
      // adds nothing.
      if (m_eRewardHero != ECharacterType{}) {
        if (PersistManager* persist = PersistManager::Instance()) {
          persist->m_pHeroPersistList.push_back(m_eRewardHero);
          // Granted after the shop saved: stored now, or a restart would lose the hero.
          persist->WriteToPlayerPrefs();
        }
        if (HeroPanel* panel = OpenPanel<HeroPanel>(EUIType::HeroPanel)) panel->BuyHeroCallBack();
        m_eRewardHero = ECharacterType{};
      }
      break;
    case RewardType::DoubleDailySign:
      // Set before the panel closes, so whatever runs on closing already reads 2.
      m_iDoubleDailySign = 2;
      if (UIManager* ui = UIManager::Instance()) ui->CloseActiveUIBase(EUIType::DailySignPanel);
      break;
    case RewardType::ADHealth:
      GameUtil::SetTimeKey(kADHealthTimeKey, kCoolDownSeconds);
      // Only a player with current data is healed, but the cool-down and the message apply either
      // way.
      if (Character* player = MatchPlayer(); player && player->m_pCurrentData) {
        player->m_pCurrentData->SetHealth(player->MaxHealth());
        RefreshHudHealth();
      }
      Pop(TextTable::Text_RestoreFullHealth());
      break;
    case RewardType::HealthLifeTime:
      if (Character* player = MatchPlayer(); player && player->m_pCurrentData && player->m_pCurrentData->Health() > 0.f) {
        // Despite its name this is the health value to set, not a time. Zero or less leaves the
        // health as it is, and a dead player is skipped above.
        if (m_fHealthLifeTime > 0.f) player->m_pCurrentData->SetHealth(m_fHealthLifeTime);
        RefreshHudHealth();
      }
      break;
    case RewardType::RewardedNoAd:
      // The window runs from now and is not added to one still open: earned at 1000 it ends at
      // 1500, earned again at 1200 it ends at 1700.
      m_fRewardedNoAdTime = GameManager::m_fRealtimeSinceStartup + kNoAdSeconds;
      AdvertManager::Instance().DestroyBanner();
      // The wait of 560 seconds is longer than the 500 second window. If the window was renewed
      // meanwhile, this attempt shows nothing and the newer routine tries later.
      StartRoutine(ShowBannerAfter(kNoAdBannerSeconds));
      break;
    case RewardType::ADRoguelikeChoose:
      OpenPanel<RoguelikeChoosePanel>(EUIType::RoguelikeChoosePanel)->OnADRewarded();
      break;
    case RewardType::ADMatchSettleGoldMultiplier: {
      const GameManager* gm = GameManager::Instance();
      // Must be set before CoinSettlement is called below. A match finished by its quest gives 10;
      // any other finish, or no game manager, gives 5.
      m_iMultiplierCoin = gm && gm->m_eMatchConditionFinish == EMatchConditionFinish::Quest ? 10 : 5;
      OpenPanel<MatchSettlePanel>(EUIType::MatchSettlePanel)->CoinSettlement();
      break;
    }
    case RewardType::ReviveAll:
      if (Match* match = Match::Instance()) match->ReviveAll();
      if (eng::Engine::HasCurrent()) eng::Engine::Current().time().timeScale = 1.f;
      if (UIManager* ui = UIManager::Instance()) ui->HideDialog();
      break;
    // These kinds grant nothing and are simply cleared. They are listed instead of using a
    // default, so a compiler can warn when a new kind is left out.
    case RewardType::None:
    case RewardType::ProtectItem:
    case RewardType::InfiniteAmmo:
    case RewardType::Revive:
      break;
  }
}

// ---- The no-advert button -----------------------------------------------------------------------

std::string RewardedNoAdButton::CountdownText(float secondsLeft) {
  // Fractions are cut off and negatives become 0: 125.9 gives 125, so 2 minutes, a "0" and 5
  // seconds.
  const int whole = std::max(0, static_cast<int>(secondsLeft));
  const int minutes = whole / 60;
  const int seconds = whole % 60;
  return FormatText(TextTable::Text_TimeLeftFormat(), minutes, seconds < 10 ? "0" : "", seconds);
}

void RewardedNoAdButton::OnCreate() {
  if (!gameObject().GetComponent<ADSwitch>()) gameObject().AddComponent<ADSwitch>();
  // The flags must start from the real state of the texts. If B were on while its flag read false,
  // SetTextBEnabled(false) would return early and leave it showing.
  if (const eng::ui::Text* a = m_pTextA.Get()) m_bTextAEnabled = a->enabled();
  if (const eng::ui::Text* b = m_pTextB.Get()) m_bTextBEnabled = b->enabled();
}

void RewardedNoAdButton::SetTextAEnabled(bool on) {
  // OnUpdate calls this every frame; the text is touched only when the state changes.
  if (on == m_bTextAEnabled) return;
  m_bTextAEnabled = on;
  if (eng::ui::Text* a = m_pTextA.Get()) a->SetEnabled(on);
}

void RewardedNoAdButton::SetTextBEnabled(bool on) {
  if (on == m_bTextBEnabled) return;
  m_bTextBEnabled = on;
  if (eng::ui::Text* b = m_pTextB.Get()) b->SetEnabled(on);
}

void RewardedNoAdButton::OnUpdate() {
  const AdRewardManager* ads = AdRewardManager::Instance();
  if (ads && ads->InNoAdWindow()) {
    if (eng::ui::Text* a = m_pTextA.Get())
      a->SetText(CountdownText(ads->m_fRewardedNoAdTime - GameManager::m_fRealtimeSinceStartup));
    SetTextAEnabled(true);
    SetTextBEnabled(false);
  } else {
    SetTextAEnabled(false);
    SetTextBEnabled(true);
  }
}

void RewardedNoAdButton::OnClick() {
  if (AdRewardManager* ads = AdRewardManager::Instance()) ads->ShowRewardedAdvert(RewardType::RewardedNoAd, false);
}

void RewardedNoAdButton::Reflect(eng::FieldTable& t) {
  t.Add("m_pTextA", &RewardedNoAdButton::m_pTextA);
  t.Add("m_pTextB", &RewardedNoAdButton::m_pTextB);
}

}  // namespace hw
