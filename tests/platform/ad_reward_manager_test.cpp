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
  ads->StartRoutine(ads->ShowInterstitialAfter(hw::EAdTriggerPoint::PlayerDie, 0.5f));
  sandbox->StepSeconds(0.4f);
  EXPECT_TRUE(ads->interstitials().empty());
  sandbox->StepSeconds(0.2f);
  ASSERT_EQ(ads->interstitials().size(), 1u);
  EXPECT_EQ(ads->interstitials()[0].point, hw::EAdTriggerPoint::PlayerDie);
}

}  // namespace
