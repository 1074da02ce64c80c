/*
 * Steps a fresh engine once and expects one counted frame.
 */
#include "engine_fixture.h"

using testing_support::EngineTest;

TEST_F(EngineTest, AFrameAdvancesTheFrameCount) {
  engine.Step();
  EXPECT_EQ(engine.time().frameCount, 1);
}
