// The advert wrapper over the stand-in: the start-up's loads, show and reload, a failed load
// left until the next show, the reward of another thread granted on the main thread, the
// settings file, and the Java bridge's manager.
#include "platform/advert_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "advert_fixture.h"
#include "engine/core/engine.h"
#include "engine/platform/java_bridge.h"
#include "foundation/persist/player_progress.h"
#include "platform/sdk_manager.h"
#include "temp_dir.h"

namespace {

using advert_testing::AdvertTest;
using hw::AdvertManager;
using hw::RewardType;

TEST_F(AdvertTest, TheStartUpWaitsForTheRecordAndTheLobbyThenLoadsBothKindsWithTheSettingsIds) {
  BootWithAdverts();
  ASSERT_NE(hw::ServerConfiguration::CurrentConfig(), nullptr) << "the lobby's configuration parsed its text";
  EXPECT_TRUE(hw::ServerConfiguration::CurrentConfig()->m_bShowAD);
  // The checks below index the first four calls, so a shorter list has to end the test here.
  ASSERT_GE(sdk->calls().size(), 4u);
  EXPECT_EQ(sdk->calls()[0].what, "PauseOnBackground");
  EXPECT_EQ(sdk->calls()[1].what, "Initialize");
  // The order is part of the check: the SDK is initialised first, then the rewarded advert is
  // asked for before the interstitial.
  EXPECT_EQ(sdk->calls()[2].what, "LoadRewarded");
  EXPECT_EQ(sdk->calls()[3].what, "LoadInterstitial");
  EXPECT_GT(sdk->calls()[2].frame, sdk->calls()[1].frame) << "the completion acts in the next frame";
  const AdvertManager& ads = AdvertManager::Instance();
  // The expected ids are the ones the manager holds, so the test does not depend on what the
  // settings say.
  EXPECT_EQ(sdk->calls()[2].unitId, ads.m_pSettings.m_sRewardedUnitId);
  EXPECT_EQ(sdk->calls()[3].unitId, ads.m_pSettings.m_sInterstitialUnitId);
  EXPECT_TRUE(ads.rewardedReady());
  EXPECT_TRUE(ads.interstitialReady());
}

TEST_F(AdvertTest, AShownAdvertIsDestroyedAndReloadedAfterItClosesOrFails) {
  using O = eng::FakeAdSdk::ShowOutcome;
  BootWithAdverts();
  for (O outcome : {O::EarnThenClose, O::Close, O::Fail}) {
    sdk->show = outcome;
    const int loads = Calls("LoadRewarded");
    // True means that a loaded advert was handed over to be shown, not that it was watched: it is
    // returned for the failing outcome too.
    EXPECT_TRUE(AdvertManager::Instance().ShowRewarded());
    EXPECT_FALSE(AdvertManager::Instance().rewardedReady()) << "shown once";
    host->engine().Step();  // the closed or failed event: destroy and load
    host->engine().Step();  // the load's completion
    EXPECT_EQ(Calls("LoadRewarded"), loads + 1);
    EXPECT_TRUE(AdvertManager::Instance().rewardedReady());
  }
  // One for each pass of the loop, the failed show included.
  EXPECT_EQ(Calls("DestroyRewarded"), 3);
  EXPECT_TRUE(AdvertManager::Instance().ShowInterstitial());
  host->engine().StepFrames(2);
  // The first of the two loads was the start-up's; the second follows this show.
  EXPECT_EQ(Calls("LoadInterstitial"), 2);
}

TEST_F(AdvertTest, AFailedLoadIsTriedAgainOnlyAtTheNextShowWhichShowsNothing) {
  BootWithAdverts([](eng::FakeAdSdk& s) { s.loadsSucceed = false; });
  EXPECT_EQ(Calls("LoadRewarded"), 1);
  host->engine().StepFrames(50);
  EXPECT_EQ(Calls("LoadRewarded"), 1) << "no retry of its own";
  sdk->loadsSucceed = true;
  // With nothing loaded, the show returns false and asks for a load within the same call, which is
  // why the count is already 2 before any frame is stepped.
  EXPECT_FALSE(AdvertManager::Instance().ShowRewarded());
  EXPECT_EQ(Calls("LoadRewarded"), 2);
  EXPECT_EQ(Calls("ShowRewarded"), 0);
  // The load's completion acts in the next frame; only then can a show succeed.
  host->engine().Step();
  EXPECT_TRUE(AdvertManager::Instance().ShowRewarded());
  EXPECT_EQ(Calls("ShowRewarded"), 1);
}

TEST_F(AdvertTest, ARewardEarnedOnTheSdksThreadIsGrantedOnceOnTheMainThreadInTheNextFrame) {
  hw::AdRewardManager& ads = BootWithAdverts([](eng::FakeAdSdk& s) { s.threaded = true; });
  hw::PlayerProgress& progress = hw::PlayerProgress::Instance();
  const int coins = progress.GetCoin();
  ads.ShowRewardedAdvert(RewardType::Coin, false);
  sdk->Join();  // the stand-in's thread has earned and closed
  // The SDK's thread has finished, yet the coins are unchanged: the reward waits for the main
  // thread.
  EXPECT_EQ(progress.GetCoin(), coins);
  // Both the earned and the closed events are waiting by now. The reward has to be handled first,
  // because a close without one drops the stored kind.
  host->engine().Step();
  EXPECT_EQ(progress.GetCoin(), coins + hw::AdRewardManager::kCoinReward);
  EXPECT_EQ(ads.m_eRewardType, RewardType::None);
  host->engine().StepFrames(5);
  EXPECT_EQ(progress.GetCoin(), coins + hw::AdRewardManager::kCoinReward) << "granted once";
}

TEST(AdvertSettingsTest, AMissingFileGivesEmptyIdsAndABadOneIsAnErrorThatKeepsThemEmpty) {
  testing_support::TempDir dir;
  // The same object is used for every read, so ids left over from an earlier file would show up in
  // the later checks.
  hw::AdvertSettings s;
  std::string error;
  // Having no file is a valid set-up, not an error.
  EXPECT_TRUE(hw::AdvertSettings::Read(dir.path(), s, error));
  EXPECT_TRUE(s.m_sRewardedUnitId.empty());
  dir.Write(hw::AdvertSettings::kFile, R"({"rewardedUnitId": "r", "interstitialUnitId": "i"})");
  ASSERT_TRUE(hw::AdvertSettings::Read(dir.path(), s, error)) << error;
  EXPECT_EQ(s.m_sRewardedUnitId, "r");
  EXPECT_EQ(s.m_sInterstitialUnitId, "i");
  // A field of the wrong type, a root that is not an object, and text that is not JSON.
  for (const char* bad : {R"({"rewardedUnitId": 5})", "[1]", "{oops"}) {
    dir.Write(hw::AdvertSettings::kFile, bad);
    error.clear();
    EXPECT_FALSE(hw::AdvertSettings::Read(dir.path(), s, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    // The good file above left an id here, so the first bad one has to clear it, not just fail.
    EXPECT_TRUE(s.m_sRewardedUnitId.empty()) << bad;
  }
}

TEST(ConfigTest, AnEmptyOrBadTextGivesNoRecordAndAGoodOneItsFields) {
  EXPECT_EQ(hw::Config::Parse(""), nullptr);
  EXPECT_EQ(hw::Config::Parse("{oops"), nullptr);
  // A field of the wrong type rejects the whole record; it does not fall back to a default.
  EXPECT_EQ(hw::Config::Parse(R"({"m_bShowAD": "no"})"), nullptr);
  const auto c = hw::Config::Parse(R"({"m_bShowAD": false, "m_iVersion": 1000})");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->m_bShowAD);
  EXPECT_EQ(c->m_iVersion, 1000);
  // A field missing from the text is no error and stays empty.
  EXPECT_TRUE(c->m_sDownloadURL.empty());
}

TEST_F(AdvertTest, TheSdkManagerCallsTheActivityAndTakesTheLoadCompleteMessage) {
  // Boots without BootWithAdverts, so sdk stays null and Calls() must not be used in this test.
  Start();
  eng::Engine& engine = host->engine();
  // The object's name matters: the message below is addressed to it by that name.
  hw::SDKManager* sdkManager = engine.CreateObject("SDKManager")->AddComponent<hw::SDKManager>();
  engine.Step();
  // Drops whatever was called during the boot, because the list is compared as a whole below.
  eng::JavaBridge::ClearActivityCalls();
  sdkManager->LoadFullScreenVideoAd();
  sdkManager->ShowFullScreenVideoAd();
  EXPECT_EQ(eng::JavaBridge::ActivityCalls(),
            (std::vector<std::string>{"LoadFullScreenVideoAd", "ShowFullScreenVideoAd"}));
  EXPECT_FALSE(sdkManager->m_bLoadComplete);
  EXPECT_TRUE(eng::JavaBridge::SendMessage(engine, "SDKManager", "OnLoadComplete"));
  EXPECT_TRUE(sdkManager->m_bLoadComplete);
  // The list is static and outlives this engine, so it is emptied for the tests that follow.
  eng::JavaBridge::ClearActivityCalls();
}

}  // namespace
