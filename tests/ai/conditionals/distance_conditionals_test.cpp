// The distance family as trees on sandbox roles run it: producers and consumers, the role's
// caches and their clearing, the shared ownerless-item slot, the attack range and the members
// without a test.
#include "ai/conditionals/distance_conditionals.h"

#include <cmath>
#include <string>

#include "../frame/frame_fixture.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "combat/items/item_templates.h"
#include "foundation/game_util_ids.h"
#include "foundation/pool/pooled.h"
#include "platform/sandbox.h"

namespace frame_testing {
namespace {

// Tests build a tree from JSON with Tree, tick it against the sandbox role and read the status,
// the result stored on a task, or the role's caches. The helpers place the targets. A cached
// search outlives the tree that made it, so a test that needs a fresh search calls
// ClearFrameCaches first or steps six frames.
class DistanceTest : public FrameTest {
 protected:
  hw::Character* Rival(float z) { return sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamB, {0.f, 0.f, z}); }
  // The position is written straight into m_vLocalPosCache, which the item search measures
  // against. A failed take is recorded with EXPECT and returned as null, because googletest's
  // fatal ASSERT macros cannot be used in a function that returns a value. Callers therefore have
  // to check the pointer.
  hw::Item* Loose(hw::EItemType type, const eng::Vector3& at) {
    hw::Item* item = hw::TakeItemFromPool(type);
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    item->Init(hw::GameUtil::NextUniqueId(), type, nullptr, nullptr);
    item->m_vLocalPosCache = at;
    return item;
  }
  // MeasureD0 gives the squared distance. The root brings it to the unit of DistanceGreater and
  // DistanceLess.
  float DistanceTo(hw::Unit& unit) { return std::sqrt(hw::MeasureD0(role->LocalPosCache(), unit.LocalPosCache())); }
};

// Both rivals matter to the failing case. If near is 9 away, the bands are 0..9.5 and 9.5..100,
// and the far rival at 20 lies inside the second. The expected Failure shows that the nearest is
// chosen first and then tested, not that the band filters the candidates.
TEST_F(DistanceTest, TheNearestCharacterIsStoredAsResultAndTestedByItsBand) {
  hw::Character* near = Rival(9.f);
  hw::Character* far = Rival(20.f);
  ASSERT_TRUE(near && far);
  sandbox->Step();
  const float d = DistanceTo(*near);
  const struct {
    float greater, less;
    TaskStatus status;
  } cases[] = {{0.f, d + 0.5f, TaskStatus::Success}, {d + 0.5f, 100.f, TaskStatus::Failure}};
  for (const auto& c : cases) {
    // Without this the second case would be answered from the cache the first one filled, and its
    // search would not be exercised.
    role->ClearFrameCaches();
    auto tree = Tree(R"({"task": "IsDistanceFromNearestCharacter", "id": 1, "params": {"DistanceGreater": )" +
                     std::to_string(c.greater) + R"(, "DistanceLess": )" + std::to_string(c.less) + "}}");
    ASSERT_TRUE(tree);
    tree->Tick();
    EXPECT_EQ(tree->lastStatus(), c.status) << c.greater << ".." << c.less;
    auto* task = TaskOf<hw::IsDistanceFromNearestCharacter>(*tree, 1);
    EXPECT_EQ(task->GetResult<hw::Character>(), near) << "stored also when the band fails";
    EXPECT_EQ(task->GetResult<hw::Unit>(), near);
    // The expected value is itself a dynamic_cast, so the check holds whether or not the spawned
    // character is a Role: asking for a type the result does not have must give null.
    EXPECT_EQ(task->GetResult<hw::Role>(), dynamic_cast<hw::Role*>(near));
  }
}

// The rival at 9 lies well inside 0..100, so a Success here would mean that Mate was ignored. The
// null result also rules out the role being returned as its own nearest mate.
TEST_F(DistanceTest, TheMateSwitchChoosesTheSideAndTheRoleNeverFindsItself) {
  ASSERT_TRUE(Rival(9.f));
  sandbox->Step();
  auto tree = Tree(R"({"task": "IsDistanceFromNearestCharacter", "id": 1,
                       "params": {"DistanceGreater": 0.0, "DistanceLess": 100.0, "Mate": true}})");
  ASSERT_TRUE(tree);
  tree->Tick();
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Failure) << "no mate but the role itself";
  EXPECT_EQ(TaskOf<hw::IsDistanceFromNearestCharacter>(*tree, 1)->GetResult<hw::Character>(), nullptr);
}

TEST_F(DistanceTest, ARoleCacheKeepsItsCharacterUntilTheSixFrameClear) {
  hw::Character* first = Rival(20.f);
  ASSERT_TRUE(first);
  sandbox->Step();
  auto tree = Tree(R"({"task": "IsDistanceFromNearestCharacter", "id": 1,
                       "params": {"DistanceGreater": 0.0, "DistanceLess": 100.0}})");
  ASSERT_TRUE(tree);
  tree->Tick();
  EXPECT_EQ(role->m_pNearestRivalCharacter.Get(), first);
  // No frame is stepped between this spawn and the next tick, since a step could clear the cache
  // and let the nearer rival at 8 be found too early.
  hw::Character* nearer = Rival(8.f);
  ASSERT_TRUE(nearer);
  tree->Tick();
  auto* task = TaskOf<hw::IsDistanceFromNearestCharacter>(*tree, 1);
  EXPECT_EQ(task->GetResult<hw::Character>(), first) << "the cache answers, not a new search";
  // Six steps are enough wherever the role stands in its clearing cycle, so the test does not
  // depend on the frame at which it started.
  for (int frame = 0; frame < 6; ++frame) sandbox->Step();
  tree->Tick();
  EXPECT_EQ(task->GetResult<hw::Character>(), nearer) << "cleared within six frames";
}

// A Sequence runs its children in order and stops at the first failure, so in the reversed tree
// the producer is not reached. By then the first tree has already filled the role's nearest-rival
// cache. The reversed consumer still fails, which shows that it reads the result of the task with
// id 2 in its own tree and not the role's cache.
TEST_F(DistanceTest, AConsumerSeesOnlyWhatItsProducerFoundEarlierInTheTree) {
  ASSERT_TRUE(Rival(9.f));
  sandbox->Step();
  const std::string producer =
      R"({"task": "IsDistanceFromNearestCharacter", "id": 2, "params": {"DistanceGreater": 0.0, "DistanceLess": 100.0}})";
  const std::string consumer =
      R"({"task": "IsDistanceFromRefCharacter", "id": 3,
          "params": {"DistanceGreater": 0.0, "DistanceLess": 100.0, "m_pBaseConditional": {"ref": 2}}})";
  auto inOrder = Tree(R"({"task": "Sequence", "id": 1, "children": [)" + producer + "," + consumer + "]}");
  auto reversed = Tree(R"({"task": "Sequence", "id": 1, "children": [)" + consumer + "," + producer + "]}");
  ASSERT_TRUE(inOrder && reversed);
  inOrder->Tick();
  EXPECT_EQ(inOrder->lastStatus(), TaskStatus::Success);
  reversed->Tick();
  EXPECT_EQ(reversed->lastStatus(), TaskStatus::Failure) << "the consumer ran before any find";
}

// The weapon's squared range must be strictly greater than the squared distance less a bonus. With
// d0 at 64 and a grounded rival, 64 fails and 64.01 succeeds. In the air the limit drops to 63, so
// 63.01 succeeds and 62.99 fails. For a rider it is 62. The last row is both riding and off the
// ground and still fails at 61.99, so the two bonuses do not add up to 3.
TEST_F(DistanceTest, TheAttackRangeTakesTheActiveItemsSquaredRangeAndTheOffsetStrictly) {
  hw::Character* rival = Rival(8.f);
  ASSERT_TRUE(rival);
  sandbox->Step();
  auto tree = Tree(R"({"task": "IsNearestInAttackRange", "id": 1, "params": {"m_fSqrOffset": 0.0}})");
  ASSERT_TRUE(tree);
  tree->Tick();
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Failure) << "no item in hand";
  EXPECT_EQ(TaskOf<hw::IsNearestInAttackRange>(*tree, 1)->GetResult<hw::Character>(), rival)
      << "stored before the other tests";
  inHand = &item;
  rival->m_bIsGrounded = true;
  // Measured once for the whole table: no frame is stepped after this, so neither character moves
  // and the margins of 0.01 stay exact enough to test the strict comparison.
  const float d0 = hw::MeasureD0(role->LocalPosCache(), rival->LocalPosCache());
  // A rider counts 2 nearer (squared), whether or not its mount is grounded; one in the air 1.
  eng::Component* horse = sandbox->engine().CreateObject("Horse")->AddComponent<hw::PoolUnitBase>();
  const struct {
    float sqrRange;
    bool grounded, riding;
    TaskStatus status;
  } cases[] = {{d0, true, false, TaskStatus::Failure},        {d0 + 0.01f, true, false, TaskStatus::Success},
               {d0 - 0.99f, false, false, TaskStatus::Success}, {d0 - 1.01f, false, false, TaskStatus::Failure},
               {d0 - 1.99f, true, true, TaskStatus::Success},   {d0 - 2.01f, false, true, TaskStatus::Failure}};
  for (const auto& c : cases) {
    item.record.m_fSqrRange = c.sqrRange;
    rival->m_bIsGrounded = c.grounded;
    rival->m_pDrivable = c.riding ? horse : nullptr;
    tree->Tick();
    EXPECT_EQ(tree->lastStatus(), c.status)
        << "range² d0" << c.sqrRange - d0 << " grounded " << c.grounded << " riding " << c.riding;
  }
}

// The role has one m_pNearestItem slot for every item type. After a clear, the Sword task fills it
// with the sword at 3 m. The Ammo762 task then finds the slot taken and measures the sword, so 3 <
// 4 succeeds although the ammunition lies at 5 m. The order of item tasks within one clearing
// period therefore changes their answers.
TEST_F(DistanceTest, TheFirstItemSearchAfterAClearDecidesTheSharedSlotForEveryFilter) {
  hw::Item* sword = Loose(hw::EItemType::Sword, role->LocalPosCache() + eng::Vector3(0.f, 0.f, 3.f));
  hw::Item* ammo = Loose(hw::EItemType::Ammo762, role->LocalPosCache() + eng::Vector3(0.f, 0.f, 5.f));
  ASSERT_TRUE(sword && ammo);
  auto tree = Tree(R"({"task": "Sequence", "id": 1, "children": [
      {"task": "IsDistanceFromNoOwnerItem", "id": 2,
       "params": {"DistanceGreater": 0.0, "DistanceLess": 4.0, "m_sItemType": "Sword"}},
      {"task": "IsDistanceFromNoOwnerItem", "id": 3,
       "params": {"DistanceGreater": 0.0, "DistanceLess": 4.0, "m_sItemType": "Ammo762"}}]})");
  ASSERT_TRUE(tree);
  role->ClearFrameCaches();
  tree->Tick();
  EXPECT_EQ(role->m_pNearestItem.Get(), sword);
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Success) << "the ammunition search measured the sword at 3 m";
  // The slot still holds the sword here. Without this clear the ammunition task would measure 3 m
  // again and succeed.
  role->ClearFrameCaches();
  auto ammoFirst = Tree(R"({"task": "IsDistanceFromNoOwnerItem", "id": 1,
      "params": {"DistanceGreater": 0.0, "DistanceLess": 4.0, "m_sItemType": "Ammo762"}})");
  ASSERT_TRUE(ammoFirst);
  ammoFirst->Tick();
  EXPECT_EQ(role->m_pNearestItem.Get(), ammo);
  EXPECT_EQ(ammoFirst->lastStatus(), TaskStatus::Failure) << "5 m";
}

TEST_F(DistanceTest, IsAtPositionIsStrictlyWithinThreeTenthsOfAMetre) {
  const struct {
    float offset;
    TaskStatus status;
  } cases[] = {{0.29f, TaskStatus::Success}, {0.3f, TaskStatus::Failure}, {0.f, TaskStatus::Success}};
  for (const auto& c : cases) {
    sandbox->Step();
    // Taken from the role's position after the step, with no further step before the tick, so the
    // role is still at the point the offset was added to.
    const eng::Vector3 at = role->LocalPosCache() + eng::Vector3(c.offset, 0.f, 0.f);
    // The three floats in braces become a JSON array, and dump writes them with enough digits to
    // read back unchanged. The case at 0.3 sits on the boundary and needs that.
    auto tree = Tree(R"({"task": "IsAtPosition", "id": 1, "params": {"position": )" +
                     nlohmann::json{at.x, at.y, at.z}.dump() + "}}");
    ASSERT_TRUE(tree);
    tree->Tick();
    EXPECT_EQ(tree->lastStatus(), c.status) << c.offset;
  }
}

// No cache is cleared between the ticks, yet the answer follows each change at once, so the
// attacker is looked up anew on every tick. Death is judged by health: the attacker is still set
// when its health drops to 0, and the task fails all the same.
TEST_F(DistanceTest, HostilityFollowsTheRelationAndFailsOnADeadAttacker) {
  hw::Character* rival = Rival(6.f);
  ASSERT_TRUE(rival);
  sandbox->Step();
  auto tree = Tree(R"({"task": "IsDistanceFromHostility", "id": 1,
                       "params": {"DistanceGreater": 0.0, "DistanceLess": 100.0, "m_eRelationType": "Rival"}})");
  ASSERT_TRUE(tree);
  tree->Tick();
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Failure) << "nobody hit the role";
  role->m_pRivalHostility = rival;
  tree->Tick();
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Success);
  EXPECT_EQ(hw::HostilityOf(*role, hw::ERelationType::Mate), nullptr);
  EXPECT_EQ(hw::HostilityOf(*role, hw::ERelationType::All), rival) << "no mate attacker: the rival";
  rival->m_pCurrentData->SetHealth(0.f);
  tree->Tick();
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Failure);
}

// No distance can be below -1, so a member that did compare its distance would fail with this
// DistanceLess. Success shows that the parameter is accepted at load and has no effect on the
// answer.
TEST_F(DistanceTest, MembersWithoutATestSucceed) {
  for (const char* task : {"IsDistanceFromBall", "IsDistanceFromEgg", "IsDistanceFromGoal",
                           "IsDistanceFromNearestFallenCharacter", "IsDistanceFromSafeArea",
                           "IsDistanceFromNextLevelPortal", "IsDistanceFromMagnetUnit", "IsDistanceFromCarryingGolem",
                           "IsGoalDistanceFromBall", "IsDistanceFromNearestEggOwner", "IsGoalDistanceFromCharacter",
                           "IsDistanceFromFinishLine"}) {
    auto tree = Tree(std::string(R"({"task": ")") + task + R"(", "id": 1, "params": {"DistanceLess": -1.0}})");
    ASSERT_TRUE(tree) << task;
    tree->Tick();
    EXPECT_EQ(tree->lastStatus(), TaskStatus::Success) << task;
  }
}

}  // namespace
}  // namespace frame_testing
