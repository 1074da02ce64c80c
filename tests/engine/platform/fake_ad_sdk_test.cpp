// The advertising stand-in, the main-thread queue and the Java bridge.

#include "engine/platform/fake_ad_sdk.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/java_bridge.h"
#include "engine/platform/main_thread_queue.h"
#include "engine_fixture.h"

namespace {

using testing_support::EngineTest;

class FakeAdSdkTest : public EngineTest {
 protected:
  // Gives back whatever advert the completion delivers, null if it delivers null. The completion's
  // error text is dropped here, so the failed-load test calls the SDK itself.
  std::shared_ptr<eng::Advert> LoadOne(bool rewarded) {
    std::shared_ptr<eng::Advert> got;
    const auto done = [&got](std::shared_ptr<eng::Advert> a, std::string) { got = std::move(a); };
    if (rewarded)
      sdk.LoadRewarded("unit-r", done);
    else
      sdk.LoadInterstitial("unit-i", done);
    return got;
  }

  // Initialised after the EngineTest base, so the engine already exists when its system is looked
  // up.
  eng::FakeAdSdk& sdk = engine.System<eng::FakeAdSdk>();
};

TEST_F(FakeAdSdkTest, InstallsItselfAndRecordsEveryCallWithItsUnitAndFrame) {
  EXPECT_EQ(eng::AdSdk::Current(), &sdk);
  engine.StepFrames(2);
  bool initialised = false;
  sdk.Initialize([&] { initialised = true; });
  EXPECT_TRUE(initialised);
  std::shared_ptr<eng::Advert> advert = LoadOne(true);
  ASSERT_NE(advert, nullptr);
  advert->Destroy();
  advert->Destroy();
  // Initialize, LoadRewarded and one DestroyRewarded make three; the second Destroy adds no
  // record, which is why index 1 is the load.
  ASSERT_EQ(sdk.calls().size(), 3u);
  EXPECT_EQ(sdk.calls()[1].what, "LoadRewarded");
  EXPECT_EQ(sdk.calls()[1].unitId, "unit-r");
  // Two frames were stepped before the load, and the record carries the frame number at the time
  // of the call.
  EXPECT_EQ(sdk.calls()[1].frame, 2);
  EXPECT_EQ(sdk.Count("DestroyRewarded"), 1);
}

TEST_F(FakeAdSdkTest, AFailedLoadGivesNoAdvertAndAnErrorText) {
  sdk.loadsSucceed = false;
  std::string error;
  std::shared_ptr<eng::Advert> got;
  // The completion runs on failure too. The non-empty text proves that it ran, since a null advert
  // alone would look the same if it had not.
  sdk.LoadInterstitial("unit-i", [&](std::shared_ptr<eng::Advert> a, std::string e) {
    got = std::move(a);
    error = std::move(e);
  });
  EXPECT_EQ(got, nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(FakeAdSdkTest, AShownAdvertAnswersAsConfiguredAndShowsOnlyOnce) {
  struct Case {
    eng::FakeAdSdk::ShowOutcome outcome;
    bool rewarded;
    const char* expected;
  };
  using O = eng::FakeAdSdk::ShowOutcome;
  // The reward callback depends on the advert's kind as well as on the outcome: EarnThenClose on
  // an interstitial gives just "closed", while on a rewarded advert it gives "earned,closed". The
  // events string also fixes the order, reward before close.
  for (const Case& c : {Case{O::EarnThenClose, true, "earned,closed"}, Case{O::EarnThenClose, false, "closed"},
                        Case{O::Close, true, "closed"}, Case{O::Fail, true, "failed"}}) {
    sdk.show = c.outcome;
    std::shared_ptr<eng::Advert> advert = LoadOne(c.rewarded);
    std::string events;
    advert->onFullScreenContentClosed = [&] { events += "closed"; };
    advert->onFullScreenContentFailed = [&](std::string) { events += "failed"; };
    ASSERT_TRUE(advert->CanShowAd());
    advert->Show([&] { events += "earned,"; });
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(advert->CanShowAd());
    // A used-up advert answers a second Show with no callback at all, so events stays as it was.
    advert->Show([&] { events += "again"; });
    EXPECT_EQ(events, c.expected);
  }
}

TEST_F(FakeAdSdkTest, ThreadedCallbacksReachTheMainThreadThroughTheQueueInTheNextFrame) {
  sdk.threaded = true;
  eng::MainThreadQueue& queue = engine.System<eng::MainThreadQueue>();
  std::shared_ptr<eng::Advert> advert = LoadOne(true);
  sdk.Join();  // the completion ran on the stand-in's thread
  ASSERT_NE(advert, nullptr);
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> order;
  bool onMain = true;
  // Both callbacks do nothing but post. The vector is then changed by queued actions alone, on the
  // thread that steps the engine, and needs no lock.
  advert->onFullScreenContentClosed = [&] { queue.Post([&] { order.push_back("closed"); }); };
  advert->Show([&] {
    queue.Post([&] {
      // The flag latches: one action run on another thread leaves it false for good.
      onMain = onMain && std::this_thread::get_id() == main;
      order.push_back("earned");
    });
  });
  engine.Step();  // joined at the frame's end; nothing ran yet
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(queue.pending(), 2u);
  // Runs both actions in the order they were posted, so the reward is seen before the close.
  engine.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"earned", "closed"}));
  EXPECT_TRUE(onMain);
  EXPECT_EQ(queue.pending(), 0u);
}

TEST_F(FakeAdSdkTest, AnActionPostedWhileTheQueueRunsWaitsForTheNextFrame) {
  eng::MainThreadQueue& queue = engine.System<eng::MainThreadQueue>();
  int runs = 0;
  // The outer action posts another while the queue is running. A queue that ran until it was empty
  // would reach 2 in the first Step; this one has to stop at 1.
  queue.Post([&] {
    ++runs;
    queue.Post([&] { ++runs; });
  });
  engine.Step();
  EXPECT_EQ(runs, 1);
  engine.Step();
  EXPECT_EQ(runs, 2);
}

class Receiver : public eng::Component, public eng::JavaMessageReceiver {
 public:
  // The return value says whether the method was accepted, and SendMessage hands it on to the
  // caller.
  bool OnJavaMessage(std::string_view method, std::string_view) override {
    if (method != "OnLoadComplete") return false;
    ++loaded;
    return true;
  }
  int loaded = 0;
};

TEST_F(FakeAdSdkTest, TheBridgeRecordsActivityCallsAndDeliversMessagesByName) {
  // The call list is static and shared by the whole process, so it is cleared before and after to
  // keep this test's call apart from others.
  eng::JavaBridge::ClearActivityCalls();
  eng::JavaBridge::CurrentActivity().Call("LoadFullScreenVideoAd");
  EXPECT_EQ(eng::JavaBridge::ActivityCalls(), std::vector<std::string>{"LoadFullScreenVideoAd"});
  eng::JavaBridge::ClearActivityCalls();

  Receiver* r = engine.CreateObject("SDK")->AddComponent<Receiver>();
  EXPECT_TRUE(eng::JavaBridge::SendMessage(engine, "SDK", "OnLoadComplete"));
  // The object exists but its receiver refuses the method; the next line names an object that does
  // not exist. Both give false, and loaded stays at 1.
  EXPECT_FALSE(eng::JavaBridge::SendMessage(engine, "SDK", "Unknown"));
  EXPECT_FALSE(eng::JavaBridge::SendMessage(engine, "Nobody", "OnLoadComplete"));
  EXPECT_EQ(r->loaded, 1);
}

}  // namespace
