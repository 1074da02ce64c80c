// The behaviour manager: it joins the match beside it, ticks the trees it is asked for, and a
// match without one ticks nothing.
#include "match/behavior_manager.h"

#include <gtest/gtest.h>

#include "engine/bt/behavior_tree.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "log_capture.h"
#include "match/match.h"
#include "platform/sandbox_fixture.h"

namespace {

class BehaviorManagerTest : public sandbox_testing::SandboxFixture {
 protected:
  hw::Match& match() { return sandbox->match(); }
};

TEST_F(BehaviorManagerTest, TheManagerBesideTheMatchTicksEachTreeAskedForAndGoesWithItsObject) {
  hw::BehaviorManager* manager = match().m_pBehaviorManager.Get();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(&manager->gameObject(), &match().gameObject());
  auto* tree = sandbox->engine().CreateObject("Thinker")->AddComponent<eng::BehaviorTree>();
  const std::uint64_t before = manager->tickCount();
  match().TickBehaviorTree(*tree);
  match().TickBehaviorTree(*tree);
  EXPECT_EQ(manager->tickCount(), before + 2);

  // A second manager does not take the first one's place.
  auto* second = sandbox->engine().CreateObject("Another")->AddComponent<hw::BehaviorManager>();
  EXPECT_EQ(match().m_pBehaviorManager.Get(), manager);

  sandbox->engine().DestroyImmediate(manager);
  EXPECT_EQ(match().m_pBehaviorManager.Get(), nullptr);
  testing_support::LogCapture log;
  match().TickBehaviorTree(*tree);
  match().TickBehaviorTree(*tree);
  EXPECT_EQ(second->tickCount(), 0u);
  int said = 0;
  for (const auto& line : log.lines) said += line.second.find("no behaviour manager") != std::string::npos;
  EXPECT_EQ(said, 1) << "said once";
}

}  // namespace
