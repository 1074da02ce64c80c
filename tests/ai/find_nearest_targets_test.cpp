/*
 * Checks a search that keeps a set of troops and a set of targets and gives each troop the index
 * of its nearest target. The tests fill the public request lists, then either step the engine
 * until the interval has passed or call ScheduleSearch for a search at once. Requests take effect
 * only at a search, removals before additions. A removal moves the last entry into the gap, so an
 * index is good only together with the target list it was found in.
 */
#include "ai/find_nearest_targets.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "foundation/game_clock_fixture.h"
#include "foundation/game_manager.h"

namespace {

using hw::FindNearestTargets;

class NearestTargets : public testing_support::GameClockTest {
 protected:
  eng::GameObject* At(const char* name, eng::Vector3 p) {
    eng::GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(p);
    return o;
  }
  static float Now() { return hw::GameManager::m_fTime; }
  // Steps frames until the game time has reached `time`.
  void StepUntil(float time) {
    while (Now() < time) engine.Step();
  }
  FindNearestTargets* Make() { return engine.CreateObject("Squad")->AddComponent<FindNearestTargets>(); }
};

TEST_F(NearestTargets, TheFirstSearchComesAfterTheIntervalAndThenEveryIntervalFromTheStart) {
  // Taken just before the component is added, since the interval of 0.4 s counts from there.
  const float enabled = Now();
  auto* search = Make();
  eng::GameObject* a = At("A", {0, 0, 0});
  eng::GameObject* b = At("B", {10, 0, 0});
  eng::GameObject* near = At("Near", {1, 0, 0});
  eng::GameObject* far = At("Far", {9, 0, 0});
  search->troopsToAdd = {a, b};
  search->targetsToAdd = {near, far};
  StepUntil(enabled + 0.25f);
  EXPECT_EQ(search->NearestTargetOf(a), nullptr) << "nothing searched before 0.4 s";
  EXPECT_EQ(search->troopTransforms().size(), 0u) << "requests wait for the step";
  // Past the first search at 0.4 s and before the second at 0.8 s. Of the targets at x 1 and x 9,
  // the troop at 0 gets the first and the one at 10 the second.
  StepUntil(enabled + 0.5f);
  EXPECT_EQ(search->NearestTargetOf(a), near);
  EXPECT_EQ(search->NearestTargetOf(b), far);
  EXPECT_EQ(search->NearestTargetOf(near), nullptr) << "no troop";
  EXPECT_TRUE(search->troopsToAdd.empty() && search->targetsToAdd.empty()) << "applied requests are emptied";
  EXPECT_NEAR(search->nextSearchTime(), enabled + 0.8f, 1e-4f) << "the cadence counts from the start";

  // From here Near is about 1.4 away and Far about 9.1, so the answer must change, but not before
  // the search due at 0.8 s.
  b->transform().SetPosition({0, 0, 1});
  StepUntil(enabled + 0.65f);
  EXPECT_EQ(search->NearestTargetOf(b), far) << "positions are read at the steps only";
  StepUntil(enabled + 0.95f);
  EXPECT_EQ(search->NearestTargetOf(b), near);
}

TEST_F(NearestTargets, RemovalsComeBeforeAdditionsAndMoveTheLastEntryIntoTheFreedPlace) {
  auto* search = Make();
  eng::GameObject* t[4] = {At("T0", {0, 0, 0}), At("T1", {1, 0, 0}), At("T2", {2, 0, 0}), At("T3", {3, 0, 0})};
  eng::GameObject* target = At("Target", {50, 0, 0});
  search->troopsToAdd = {t[0], t[1], t[2], t[3]};
  search->targetsToAdd = {target};
  search->ScheduleSearch();
  ASSERT_EQ(search->troopTransforms().size(), 4u);

  eng::GameObject* fresh = At("Fresh", {5, 0, 0});
  // Added and removed in one round: the removal finds nothing yet, the addition stays.
  search->troopsToAdd = {fresh};
  // T1 leaves index 1 and T3 moves there, giving T0, T3, T2; only then is Fresh appended at index
  // 3. The null entry is passed over.
  search->troopsToRemove = {t[1], fresh, nullptr};
  search->ScheduleSearch();
  // A reference to the component's own list, so the checks further down see the later changes
  // without fetching it again.
  const auto& troops = search->troopTransforms();
  ASSERT_EQ(troops.size(), 4u);
  EXPECT_EQ(troops[0].Get(), t[0]);
  EXPECT_EQ(troops[1].Get(), t[3]) << "the last entry takes the removed one's place";
  EXPECT_EQ(troops[2].Get(), t[2]);
  EXPECT_EQ(troops[3].Get(), fresh);

  // A transform entered twice is removed from the back first.
  search->troopsToAdd = {t[0]};
  search->ScheduleSearch();
  search->troopsToRemove = {t[0]};
  search->ScheduleSearch();
  ASSERT_EQ(troops.size(), 4u);
  EXPECT_EQ(troops[0].Get(), t[0]) << "the earlier entry stays";
  EXPECT_EQ(search->NearestTargetOf(t[0]), target);

  search->troopsToRemove = {At("Stranger", {0, 0, 0})};
  search->ScheduleSearch();
  EXPECT_EQ(troops.size(), 4u) << "removing a non-member changes nothing";
}

TEST_F(NearestTargets, DestroyedMembersDropOutBeforeASearchAndEmptySetsKeepTheLastResults) {
  auto* search = Make();
  eng::GameObject* troop = At("Troop", {0, 0, 0});
  eng::GameObject* first = At("First", {1, 0, 0});
  eng::GameObject* second = At("Second", {2, 0, 0});
  eng::GameObject* third = At("Third", {3, 0, 0});
  search->troopsToAdd = {troop};
  search->targetsToAdd = {first, second, third};
  search->ScheduleSearch();
  ASSERT_EQ(search->NearestTargetOf(troop), first);

  // Third moves from index 2 to index 0 and Second stays at 1. Second is nearer, at 2 against 3,
  // hence the index 1 below.
  engine.DestroyImmediate(first);
  search->ScheduleSearch();
  ASSERT_EQ(search->targetTransforms().size(), 2u);
  EXPECT_EQ(search->targetTransforms()[0].Get(), third) << "the last entry fills the gone one's place";
  EXPECT_EQ(search->NearestTargetOf(troop), second);
  EXPECT_EQ(search->nearestTargetIndices()[0], 1);

  // Both remaining targets go, so no search runs and the stored index 1 no longer matches an
  // entry; check the target list before using it.
  search->targetsToRemove = {second, third};
  search->ScheduleSearch();
  EXPECT_TRUE(search->targetTransforms().empty());
  ASSERT_EQ(search->nearestTargetIndices().size(), 1u);
  EXPECT_EQ(search->nearestTargetIndices()[0], 1) << "no work without targets: the last results stay";
}

TEST_F(NearestTargets, OfTwoTargetsAtTheSameDistanceTheLowerIndexWins) {
  auto* search = Make();
  eng::GameObject* troop = At("Troop", {0, 0, 0});
  eng::GameObject* left = At("Left", {-2, 0, 0});
  eng::GameObject* right = At("Right", {2, 0, 0});
  search->troopsToAdd = {troop};
  // Both stand 2 away. Right is created last but entered first, so the order of entry decides and
  // not that of creation.
  search->targetsToAdd = {right, left};
  search->ScheduleSearch();
  EXPECT_EQ(search->NearestTargetOf(troop), right);
  EXPECT_EQ(search->nearestTargetIndices()[0], 0);
}

TEST(NearestTargetsBatch, TheBatchIsTroopsPerProcessorInQuartersAndAtLeastOne) {
  // The batch is troops / (processors * 4), rounded down and raised to at least 1: 100 on 4 gives
  // 100 / 16 = 6, 1000 on 8 gives 1000 / 32 = 31, and 3 on 4 gives 0, raised to 1. Zero processors
  // must give a batch too, not a division by zero.
  const struct {
    int troops, processors, batch;
  } cases[] = {{100, 4, 6}, {3, 4, 1}, {0, 4, 1}, {16, 4, 1}, {32, 4, 2}, {1000, 8, 31}, {100, 1, 25}, {7, 0, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(FindNearestTargets::BatchSize(c.troops, c.processors), c.batch) << c.troops << " on " << c.processors;
}

TEST_F(NearestTargets, SwitchedOffItStopsSearchingAndForgetsItsSets) {
  eng::GameObject* squad = engine.CreateObject("Squad");
  auto* search = squad->AddComponent<FindNearestTargets>();
  eng::GameObject* troop = At("Troop", {0, 0, 0});
  search->troopsToAdd = {troop};
  search->targetsToAdd = {At("Target", {3, 0, 0})};
  search->ScheduleSearch();
  ASSERT_TRUE(search->NearestTargetOf(troop));
  // Switching off empties the sets, and the requests were already used up by the search. Troops
  // and targets have to be requested again after the squad is switched back on.
  squad->SetActive(false);
  EXPECT_FALSE(search->active());
  EXPECT_EQ(search->NearestTargetOf(troop), nullptr);
  EXPECT_TRUE(search->troopTransforms().empty());
  squad->SetActive(true);
  EXPECT_TRUE(search->active());
}

}  // namespace
