#include "ai/find_nearest_targets.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "foundation/game_clock_fixture.h"

namespace {

using hw::FindNearestTargets;

class NearestTargets : public testing_support::GameClockTest {
 protected:
  eng::GameObject* At(const char* name, eng::Vector3 p) {
    eng::GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(p);
    return o;
  }
};

TEST_F(NearestTargets, EachTroopGetsItsNearestTargetAndTheSearchRepeatsOnItsTimer) {
  auto* search = engine.CreateObject("Squad")->AddComponent<FindNearestTargets>();
  search->m_fSearchInterval = 1.f;
  eng::GameObject* a = At("A", {0, 0, 0});
  eng::GameObject* b = At("B", {10, 0, 0});
  eng::GameObject* near = At("Near", {1, 0, 0});
  eng::GameObject* far = At("Far", {9, 0, 0});
  search->AddTroop(a);
  search->AddTroop(b);
  search->AddTarget(near);
  search->AddTarget(far);
  EXPECT_EQ(search->NearestTargetOf(a), nullptr);  // nothing searched yet
  engine.Step();
  EXPECT_EQ(search->NearestTargetOf(a), near);
  EXPECT_EQ(search->NearestTargetOf(b), far);
  EXPECT_EQ(search->NearestTargetOf(near), nullptr);  // no troop

  b->transform().SetPosition({0, 0, 1});
  engine.StepFrames(5);
  EXPECT_EQ(search->NearestTargetOf(b), far);  // the timer has not run again
  engine.StepFrames(6);
  EXPECT_EQ(search->NearestTargetOf(b), near);
}

TEST_F(NearestTargets, MembersJoinAndLeaveAtTheNextSearchAndGoneOnesDropOut) {
  auto* search = engine.CreateObject("Squad")->AddComponent<FindNearestTargets>();
  eng::GameObject* troop = At("Troop", {0, 0, 0});
  eng::GameObject* t1 = At("T1", {1, 0, 0});
  eng::GameObject* t2 = At("T2", {2, 0, 0});
  search->AddTroop(troop);
  search->AddTarget(t1);
  search->AddTarget(t2);
  search->AddTarget(t2);  // twice: one member
  search->Search();
  EXPECT_EQ(search->targetCount(), 2u);
  EXPECT_EQ(search->NearestTargetOf(troop), t1);
  search->RemoveTarget(t1);
  EXPECT_EQ(search->NearestTargetOf(troop), t1);  // until the next search
  search->Search();
  EXPECT_EQ(search->NearestTargetOf(troop), t2);
  engine.DestroyImmediate(t2);
  EXPECT_EQ(search->NearestTargetOf(troop), nullptr);
  search->Search();
  EXPECT_EQ(search->targetCount(), 0u);
  EXPECT_EQ(search->NearestTargetOf(troop), nullptr);
  search->AddTroop(t1);
  search->RemoveTroop(t1);  // the removal wins
  search->Search();
  EXPECT_EQ(search->troopCount(), 1u);
}

TEST_F(NearestTargets, SwitchedOffItForgetsItsResults) {
  eng::GameObject* squad = engine.CreateObject("Squad");
  auto* search = squad->AddComponent<FindNearestTargets>();
  eng::GameObject* troop = At("Troop", {0, 0, 0});
  search->AddTroop(troop);
  search->AddTarget(At("Target", {3, 0, 0}));
  engine.Step();
  ASSERT_TRUE(search->NearestTargetOf(troop));
  squad->SetActive(false);
  EXPECT_EQ(search->NearestTargetOf(troop), nullptr);
  squad->SetActive(true);
  engine.Step();
  EXPECT_TRUE(search->NearestTargetOf(troop));
}

}  // namespace
