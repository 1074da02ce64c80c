/*
 * Tests the clock types by writing the game manager's static time fields directly, so a moment can
 * be set exactly and no frames have to run. A clock is polled: IsUp reads its state, while
 * ConsumeUp reports the expiry once per start. The fixture resets only scaled time before a test,
 * so a test that uses unscaled time has to set that itself.
 */
#include "foundation/clock.h"

#include <gtest/gtest.h>

#include "foundation/game_manager.h"

namespace {

using hw::Clock;
using hw::GameManager;

class Clocks : public ::testing::Test {
 protected:
  void SetUp() override { At(0.f); }
  static void At(float t) { GameManager::m_fTime = t; }
  static void AtUnscaled(float t) { GameManager::m_fUnscaledTime = t; }
};

TEST_F(Clocks, AStartedClockIsUpAtItsEndTimeAndFiresOnce) {
  At(10.f);
  Clock c(1.f);
  c.StartFor(2.f);
  At(11.99f);
  EXPECT_FALSE(c.IsUp());
  EXPECT_FALSE(c.ConsumeUp());
  At(12.f);
  EXPECT_TRUE(c.IsUp());
  EXPECT_TRUE(c.ConsumeUp());
  At(12.5f);
  EXPECT_TRUE(c.IsUp());
  EXPECT_FALSE(c.ConsumeUp());
  // Restarting re-arms the single firing that ConsumeUp spent at 12. From 12.5, the two seconds
  // given to StartFor end at 14.5.
  c.Restart();
  At(14.5f);
  EXPECT_TRUE(c.ConsumeUp());
}

TEST_F(Clocks, ANewOrStoppedClockIsUpButNeverFires) {
  At(7.f);
  Clock c(5.f);
  EXPECT_TRUE(c.IsUp());
  EXPECT_FALSE(c.ConsumeUp());
  // Remaining goes below zero instead of stopping there: an unstarted clock counts as ending at
  // time 0, so at 7 it reads 0 - 7.
  EXPECT_FLOAT_EQ(c.Remaining(), -7.f);
  c.StartFor(1.f);
  c.Stop();
  At(9.f);
  EXPECT_TRUE(c.IsUp());
  EXPECT_FALSE(c.ConsumeUp());
}

TEST_F(Clocks, ExpireNowMakesARunningClockUpAtOnce) {
  Clock c(5.f);
  c.Restart();
  c.ExpireNow();
  EXPECT_TRUE(c.IsUp());
  EXPECT_TRUE(c.ConsumeUp());
}

TEST_F(Clocks, ProgressRunsFromZeroToOneAndIsOneForAnEmptyInterval) {
  At(0.f);
  Clock c(4.f);
  c.Restart();
  EXPECT_FLOAT_EQ(c.Progress01(), 0.f);
  At(2.f);
  EXPECT_FLOAT_EQ(c.Progress01(), 0.5f);
  At(9.f);
  EXPECT_FLOAT_EQ(c.Progress01(), 1.f);
  for (float interval : {0.f, -1.f}) {
    // No time span exists to divide by here, so progress has to answer 1, as for a finished clock.
    Clock empty(interval);
    empty.Restart();
    EXPECT_FLOAT_EQ(empty.Progress01(), 1.f) << interval;
  }
}

TEST_F(Clocks, ATemporaryValueAppliesOnlyWhileItsClockRuns) {
  At(20.f);
  hw::TemporaryValueClock v(0.f, 1.f);
  EXPECT_FLOAT_EQ(v.Value(), 1.f);
  v.SetTemporary(3.f, 0.5f);
  At(22.99f);
  EXPECT_FLOAT_EQ(v.Value(), 0.5f);
  At(23.f);
  EXPECT_FLOAT_EQ(v.Value(), 1.f);
}

TEST_F(Clocks, AnUnscaledClockRunsWhileGameTimeStands) {
  At(5.f);
  AtUnscaled(5.f);
  Clock game(1.f);
  hw::UnscaledClock panel(1.f);
  game.Restart();
  panel.Restart();
  AtUnscaled(6.f);  // game time stopped at 5
  EXPECT_FALSE(game.IsUp());
  EXPECT_TRUE(panel.IsUp());
  EXPECT_TRUE(panel.ConsumeUp());
  EXPECT_FALSE(panel.ConsumeUp());
}

}  // namespace
