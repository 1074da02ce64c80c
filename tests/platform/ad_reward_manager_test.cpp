/*
 * Exercises the interstitial requests of a bare AdRewardManager component in a sandbox engine. One
 * test starts the delayed request as a routine and steps the engine to either side of its due
 * time. The other writes the game and real clocks by hand and takes a single manager through a
 * table of requests. Both judge the outcome by interstitials(), which grows when a request gets
 * through. In the table the call counter and the last-shown mark carry over from row to row, so
 * the order of the rows matters.
 */
#include "platform/ad_reward_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "platform/sandbox_fixture.h"
#include "platform/sandbox.h"

namespace {

class AdRewardManagerTest : public sandbox_testing::SandboxFixture {};

TEST_F(AdRewardManagerTest, AnInterstitialAskedForAfterADelayIsRecordedWhenItIsDue) {
  ASSERT_TRUE(sandbox->ok()) << sandbox->error();
  hw::AdRewardManager* ads = sandbox->engine().CreateObject("Ads")->AddComponent<hw::AdRewardManager>();
  // The starting mark would hold back adverts for the first 30 s, and this one is due at 0.5 s.
  ads->m_fShowFullScreenTimeMark = -100.f;
  ads->StartRoutine(ads->ShowInterstitialAfter(hw::EAdTriggerPoint::PlayerDie, 0.5f));
  sandbox->StepSeconds(0.4f);
  EXPECT_TRUE(ads->interstitials().empty());
  sandbox->StepSeconds(0.2f);
  ASSERT_EQ(ads->interstitials().size(), 1u);
  EXPECT_EQ(ads->interstitials()[0].point, hw::EAdTriggerPoint::PlayerDie);
}

}  // namespace

// ---- The gates ------------------------------------------------------------------------------------

namespace {

TEST_F(AdRewardManagerTest, TheInterstitialGatesCountEveryCallKeepTheGapAndTheWindow) {
  ASSERT_TRUE(sandbox->ok()) << sandbox->error();
  hw::AdRewardManager* ads = sandbox->engine().CreateObject("Ads")->AddComponent<hw::AdRewardManager>();
  struct Call {
    float time, real;
    std::int32_t everyN;
    float windowEnd;
    bool passes;
    const char* why;
  };
  // The call count runs from 1 to 8 down the rows. With everyN at 3 the 3rd and 6th calls pass; an
  // everyN of 0 leaves that test out.
  const Call calls[] = {
      {10.f, 10.f, 0, -1.f, false, "the initial mark holds the first 30 s"},
      {30.f, 30.f, 3, -1.f, false, "the 2nd request is not a 3rd"},
      {30.f, 30.f, 3, -1.f, true, "the 3rd request, 60 s after the mark"},
      {89.f, 89.f, 0, -1.f, false, "59 s after the last one"},
      {90.f, 90.f, 3, -1.f, false, "the 5th request"},
      {90.f, 90.f, 3, -1.f, true, "the 6th request, 60 s after the last one"},
      {200.f, 200.f, 0, 201.f, false, "inside the no-advert window"},
      {200.f, 201.f, 0, 201.f, true, "the window ended"},
  };
  std::size_t passed = 0;
  for (const Call& c : calls) {
    hw::GameManager::m_fTime = c.time;
    // The gap is measured in game time and the window in real time: the last two rows differ only
    // in real time.
    hw::GameManager::m_fRealtimeSinceStartup = c.real;
    ads->m_fRewardedNoAdTime = c.windowEnd;
    ads->TryShowInterstitial(hw::EAdTriggerPoint::EnterCity, c.everyN);
    if (c.passes) ++passed;
    EXPECT_EQ(ads->interstitials().size(), passed) << c.why;
  }
  EXPECT_EQ(ads->m_iFullScreenPostpone, 8) << "every call counts";
  EXPECT_FLOAT_EQ(ads->m_fShowFullScreenTimeMark, 200.f);

  // The request without the counter: it neither counts nor tests every-n, but keeps the gap.
  hw::GameManager::m_fTime = 260.f;
  // 260 - 200 is exactly 60 s, which is enough.
  ads->TryShowInterstitialNow(hw::EAdTriggerPoint::ReturnLobby);
  ASSERT_EQ(ads->interstitials().size(), passed + 1);
  EXPECT_FALSE(ads->interstitials().back().postponeCounted);
  EXPECT_EQ(ads->m_iFullScreenPostpone, 8);
  hw::GameManager::m_fTime = 300.f;
  ads->TryShowInterstitialNow(hw::EAdTriggerPoint::ReturnLobby);
  EXPECT_EQ(ads->interstitials().size(), passed + 1) << "40 s after the last one";
}

}  // namespace
