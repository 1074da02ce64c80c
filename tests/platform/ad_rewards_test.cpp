// The rewards of watched adverts in the booted lobby, over the advertising stand-in: each kind's
// effect and cool-down key, the kinds that wait for their panel, no reward without a watched
// advert, the cool-down messages, the long repeat with its apology, and the no-advert window
// with its button counting down in real time under a stopped game.
#include "platform/ad_reward_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "advert_fixture.h"
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/persist/level_unlocks.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "language_scope.h"
#include "platform/lobby.h"
#include "ui/level_select_panel.h"

namespace {

using advert_testing::AdvertTest;
using hw::AdRewardManager;
using hw::RewardType;

// The host is built with a fixed step of 0.1 s, so ten frames make one second throughout these
// tests.
class AdRewardsTest : public AdvertTest {
 protected:
  // A rewarded advert of the kind, watched to its end and granted.
  void Watch(AdRewardManager& ads, RewardType kind) {
    // This call only stores the kind and shows the advert. The effect comes in a later frame, so
    // nothing may be checked before the steps below.
    ads.ShowRewardedAdvert(kind, false);
    host->engine().StepFrames(2);  // the grant, then the reload
  }
  // Reads the label's last text whether or not the message is still up.
  std::string Pop() const { return hw::UIManager::Instance()->m_pPopMessageText->text(); }
};

TEST_F(AdRewardsTest, EachKindHasItsEffectAndStartsItsCoolDown) {
  // The messages are compared with English literals below, so the language is fixed for the test.
  testing_support::LanguageScope english;
  AdRewardManager& ads = BootWithAdverts();
  hw::PlayerProgress& progress = hw::PlayerProgress::Instance();
  const int coins = progress.GetCoin();
  Watch(ads, RewardType::Coin);
  EXPECT_EQ(progress.GetCoin(), coins + 500);
  // The new total reaches the preference store with the grant, without a separate save.
  EXPECT_EQ(prefs->GetInt("Coin", 0), coins + 500);
  EXPECT_EQ(Pop(), "Get 500 coins.");
  EXPECT_FALSE(hw::GameUtil::IsTimeKeyDue(AdRewardManager::kCoinTimeKey));

  Watch(ads, RewardType::ADHealth);
  EXPECT_FALSE(hw::GameUtil::IsTimeKeyDue(AdRewardManager::kADHealthTimeKey));

  hw::Lobby& lobby = *hw::Lobby::Instance();
  ASSERT_TRUE(lobby.m_pLobbyADButtonGo);
  Watch(ads, RewardType::TrialCharacter);
  EXPECT_FALSE(hw::GameUtil::IsTimeKeyDue(AdRewardManager::kTrialCharacterTimeKey));
  EXPECT_FALSE(lobby.m_pLobbyADButtonGo->activeSelf()) << "the lobby's trial callback";
  // The trial reward has just hidden the button. It is shown again so that the new-item check
  // below sees a change of its own.
  lobby.m_pLobbyADButtonGo->SetActive(true);

  Watch(ads, RewardType::NewItem);
  EXPECT_FALSE(hw::GameUtil::IsTimeKeyDue(AdRewardManager::kNewItemTimeKey));
  host->engine().StepFrames(2);
  EXPECT_EQ(ads.m_eRewardType, RewardType::None);
  EXPECT_FALSE(lobby.m_pLobbyADButtonGo->activeSelf()) << "the lobby's new-item callback";

  hw::PersistManager& persist = *hw::PersistManager::Instance();
  const std::size_t heroes = persist.m_pHeroPersistList.size();
  // The hero has to be chosen before the advert is watched: the grant adds it to the saved heroes
  // and then sets the choice back to its default.
  ads.m_eRewardHero = hw::ECharacterType::Soldier;
  Watch(ads, RewardType::GetHero);
  ASSERT_EQ(persist.m_pHeroPersistList.size(), heroes + 1);
  EXPECT_EQ(persist.m_pHeroPersistList.back(), hw::ECharacterType::Soldier);
  EXPECT_EQ(ads.m_eRewardHero, hw::ECharacterType{});

  Watch(ads, RewardType::DoubleDailySign);
  EXPECT_EQ(ads.m_iDoubleDailySign, 2);
}

TEST_F(AdRewardsTest, KindsThatNeedAPanelStayStoredWhileItIsClosedAndTheUnlockCountsOnceItIsOpen) {
  AdRewardManager& ads = BootWithAdverts();
  // No panel is open in the freshly booted lobby, so each of these kinds is still stored after its
  // advert, where the kinds that need no panel would have been cleared.
  for (RewardType kind : {RewardType::UnLockLevel, RewardType::ADRoguelikeChoose, RewardType::ADMatchSettleGoldMultiplier}) {
    Watch(ads, kind);
    EXPECT_EQ(ads.m_eRewardType, kind) << static_cast<int>(kind);
  }
  // Nothing has taken the loop's last kind, so it is cleared by hand before a panel is opened.
  ads.m_eRewardType = RewardType::None;

  hw::PlayerProgress& progress = hw::PlayerProgress::Instance();
  hw::GameManager& gm = *hw::GameManager::Instance();
  hw::ADUnLock* road = progress.m_pLevelUnlockDict.Find("Road_16");
  ASSERT_NE(road, nullptr) << "a record the progress makes for a new save";
  // The record is overwritten for the test and put back from this copy at the end.
  const hw::ADUnLock before = *road;
  *road = hw::ADUnLock{2, 0};
  hw::UIManager::Instance()->ShowSurface(hw::EUIType::LevelSelectPanel);
  host->engine().Step();
  // The unlock is counted on the record of this map name, so it has to be set before the advert is
  // granted.
  gm.m_sSceneNameForShow = "Road_16";  // the map the carousel shows
  Watch(ads, RewardType::UnLockLevel);
  EXPECT_EQ(ads.m_eRewardType, RewardType::None);
  EXPECT_EQ(progress.m_pLevelUnlockDict.Find("Road_16")->m_iADCurrentCount, 1);
  EXPECT_TRUE(prefs->HasKey("UnLockLevel"));

  gm.m_sSceneNameForShow = "NoSuchMap";
  // The stored text is compared as a whole, so a change to any map's record would show, not just
  // one to Road_16.
  const std::string stored = prefs->GetString("UnLockLevel", "");
  Watch(ads, RewardType::UnLockLevel);
  EXPECT_EQ(prefs->GetString("UnLockLevel", ""), stored) << "a map without a record changes nothing";
  EXPECT_EQ(progress.m_pLevelUnlockDict.Find("Road_16")->m_iADCurrentCount, 1);
  *progress.m_pLevelUnlockDict.Find("Road_16") = before;
}

TEST_F(AdRewardsTest, NoRewardIsHadWithoutAWatchedAdvert) {
  using O = eng::FakeAdSdk::ShowOutcome;
  AdRewardManager& ads = BootWithAdverts();
  hw::PlayerProgress& progress = hw::PlayerProgress::Instance();
  const int coins = progress.GetCoin();
  // Whether the advert is closed early or fails to show, the kind is stored at once and dropped
  // within two frames. The coins are compared at the end of the test.
  for (O outcome : {O::Close, O::Fail}) {
    sdk->show = outcome;
    ads.ShowRewardedAdvert(RewardType::Coin, false);
    EXPECT_EQ(ads.m_eRewardType, RewardType::Coin);
    host->engine().StepFrames(2);
    EXPECT_EQ(ads.m_eRewardType, RewardType::None);
  }
  // The advert loaded at start-up is still ready when loading is switched off, so one more show
  // succeeds and only the one after it finds nothing.
  sdk->loadsSucceed = false;
  sdk->show = O::EarnThenClose;
  Watch(ads, RewardType::NewItem);  // takes the loaded one; the reload fails
  host->engine().StepFrames(5);
  const int shown = Calls("ShowRewarded");
  // No frame is stepped before the checks, so with no advert ready the kind has to be cleared
  // within this very call.
  ads.ShowRewardedAdvert(RewardType::NewItem, false);
  EXPECT_EQ(Calls("ShowRewarded"), shown) << "no advert was ready";
  EXPECT_EQ(ads.m_eRewardType, RewardType::None) << "the trial loadout is not had";
  EXPECT_EQ(progress.GetCoin(), coins);
}

TEST_F(AdRewardsTest, AdvertsBehindACoolDownOnlyAskForPatience) {
  AdRewardManager& ads = BootWithAdverts();
  // The cool-downs are kept against the application's date and time, so the test sets that clock
  // itself.
  host->engine().application().SetNow(eng::DateTime{2026, 3, 1, 12, 0, 0});
  const std::string patience = hw::FormatText(hw::TextTable::Text_WatchAgainFormat(), 6);
  // Each time key is paired with the request that tests it, so both go through the same checks.
  const std::pair<const char*, void (AdRewardManager::*)()> asks[] = {
      {AdRewardManager::kADHealthTimeKey, &AdRewardManager::ADHealth},
      {AdRewardManager::kCoinTimeKey, &AdRewardManager::RequestCoinReward}};
  for (const auto& [key, ask] : asks) {
    // The 6 s set here are the 6 in the expected message, which gives the time left.
    hw::GameUtil::SetTimeKey(key, 6);
    (ads.*ask)();
    host->engine().StepFrames(2);
    EXPECT_EQ(Calls("ShowRewarded"), 0) << key;
    EXPECT_EQ(Pop(), patience) << key;
    host->engine().StepFrames(30);
  }
  // The health key was set first, at 12:00:00 for 6 s, so it has run out by 12:00:07.
  host->engine().application().SetNow(eng::DateTime{2026, 3, 1, 12, 0, 7});
  ads.ADHealth();
  host->engine().Step();
  EXPECT_EQ(Calls("ShowRewarded"), 1) << "due again after 6 s";
}

TEST_F(AdRewardsTest, TheRepeatApologisesThenAsksEveryPeriodOutsideTheWindow) {
  AdRewardManager& ads = BootWithAdverts();
  // A mark this old rules out the 60 s gap, which leaves the first advert to the routine's own
  // timing.
  ads.m_fShowFullScreenTimeMark = -1000.f;
  const hw::UIManager& ui = *hw::UIManager::Instance();
  const std::string apology(hw::TextTable::Text_AdvertApology());
  ads.StartRoutine(ads.RepeatInterstitial(hw::EAdTriggerPoint::None, 5.f, 0));
  eng::Engine& engine = host->engine();
  engine.StepFrames(48);  // 4.8 s
  // Another message may be up at this point, so only the apology itself counts as too early.
  EXPECT_FALSE(ui.m_bPopMessageShowing && ui.m_pPopMessageText->text() == apology);
  engine.StepFrames(4);  // 5.2 s
  EXPECT_TRUE(ui.m_bPopMessageShowing);
  EXPECT_EQ(ui.m_pPopMessageText->text(), apology);
  EXPECT_EQ(Calls("ShowInterstitial"), 0);
  // The advert follows the apology after a pause. It had not been shown at 5.2 s and has been by
  // 7.2 s.
  engine.StepFrames(20);  // 7.2 s
  EXPECT_EQ(Calls("ShowInterstitial"), 1);
  EXPECT_FALSE(ui.m_bPopMessageShowing) << "up for 1.8 s";
  // The next period: the apology again, the advert dropped by the 60 s gap.
  ads.m_fRewardedNoAdTime = -1.f;
  // A message lasting 1.8 s that is still up at 12.2 s began after 10.4 s. The second wait of 5 s
  // therefore does not run from the first apology at 5 s, but from later.
  engine.StepFrames(50);  // 12.2 s
  EXPECT_TRUE(ui.m_bPopMessageShowing);
  EXPECT_EQ(ui.m_pPopMessageText->text(), apology);
  engine.StepFrames(20);
  // With the window cleared above, only the gap can have dropped this one: it falls due less than
  // 10 s after the first.
  EXPECT_EQ(Calls("ShowInterstitial"), 1);
  EXPECT_EQ(ads.interstitials().size(), 1u);
}

TEST_F(AdRewardsTest, TheNoAdvertWindowRunsInRealTimeAndItsButtonCountsDown) {
  testing_support::LanguageScope english;
  AdRewardManager& ads = BootWithAdverts();
  eng::Engine& engine = host->engine();
  eng::GameObject& button = *engine.CreateObject("NoAd");
  eng::ui::Text& a = eng::ui::CreateText(button, "A", "");
  eng::ui::Text& b = eng::ui::CreateText(button, "B", "");
  button.SetActive(false);  // its texts are bound before it is created, as a template binds them
  auto* noAd = button.AddComponent<hw::RewardedNoAdButton>();
  noAd->m_pTextA = &a;
  noAd->m_pTextB = &b;
  button.SetActive(true);
  engine.Step();
  EXPECT_FALSE(a.enabled());
  EXPECT_TRUE(b.enabled());

  noAd->OnClick();
  engine.Step();  // granted
  // The field holds the moment the window ends in real time, not its length. The tolerance allows
  // for two frames.
  EXPECT_NEAR(ads.m_fRewardedNoAdTime - hw::GameManager::m_fRealtimeSinceStartup, 500.f, 0.2f);
  engine.time().timeScale = 0.f;
  const float gameTime = hw::GameManager::m_fTime;
  engine.StepFrames(31);  // 3.1 s of real time, none of game time
  EXPECT_FLOAT_EQ(hw::GameManager::m_fTime, gameTime);
  EXPECT_TRUE(a.enabled());
  EXPECT_FALSE(b.enabled());
  // 500 - 3.1 leaves 496.9 s, which is 8:16 once the fraction is dropped. A label last refreshed
  // slightly earlier, at 497 s, reads 8:17.
  EXPECT_TRUE(a.text() == "Time left 8:16" || a.text() == "Time left 8:17") << a.text();
  // The old mark and the 0 below take away the gap and the every-n test, so only the window can
  // refuse this request.
  ads.m_fShowFullScreenTimeMark = -1000.f;
  ads.TryShowInterstitial(hw::EAdTriggerPoint::None, 0);
  EXPECT_TRUE(ads.interstitials().empty()) << "inside the window";
  engine.time().timeScale = 1.f;

  EXPECT_EQ(hw::RewardedNoAdButton::CountdownText(500.f), "Time left 8:20");
  // The seconds are padded to two digits and the minutes are not.
  EXPECT_EQ(hw::RewardedNoAdButton::CountdownText(9.f), "Time left 0:09");
  // 69.5 s is one minute and 9.5 s; the half second is dropped, not rounded up.
  EXPECT_EQ(hw::RewardedNoAdButton::CountdownText(69.5f), "Time left 1:09");
}

}  // namespace
