// The large-map tasks on a real role: the pause after a call, each clock and army test, the town
// search with and without towns, and bodies whose clocks never run.
#include "ai/tasks/large_map_tasks.h"

#include <memory>
#include <string>

#include "ai/world_query.h"
#include "characters/role.h"
#include "foundation/clock.h"
#include "foundation/persist/persist_records.h"
#include "item_tasks_fixture.h"

namespace item_tasks_testing {
namespace {

using S = TaskStatus;

// Towns of each side, and the siege clock of each town.
struct TownWorld : hw::WorldQuery {
  // The lists are named from TeamA's side. TeamA asking for its own towns gets mine and for the
  // others theirs; for TeamB, own = true compares unequal to false and gives theirs, its own
  // towns.
  const UnitList& Towns(hw::ETeam team, bool own) override { return own == (team == hw::ETeam::TeamA) ? mine : theirs; }
  // Towns are told apart by address, and at most one has a siege clock at a time. The rest return
  // null, which the siege task has to take as no siege running.
  const hw::Clock* TownSiegeClock(const hw::Unit& town) const override {
    return &town == clocked ? &siege : nullptr;
  }
  UnitList mine, theirs;
  const hw::Unit* clocked = nullptr;
  hw::Clock siege{0.f};
};

// Puts a hand-filled world in place of the global WorldQuery for the length of a test. The old
// instance is remembered before the swap and restored in the destructor body, which runs before
// the member world is destroyed, so the global pointer never refers to a dead world.
class LargeMapTest : public ItemTaskTest {
 protected:
  using UnitList = hw::WorldQuery::UnitList;

  LargeMapTest() : saved(hw::WorldQuery::Instance()) { hw::WorldQuery::SetInstance(&world); }
  ~LargeMapTest() override { hw::WorldQuery::SetInstance(saved); }

  hw::Character* Rival(float metres) {
    return sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamB, role->LocalPosCache() + eng::Vector3(0.f, 0.f, metres));
  }
  // A town here is a bare unit whose cached position is written by hand, offset along x from the
  // role, so its distance is exactly the metres given.
  hw::Unit* Town(UnitList& list, float metres) {
    hw::Unit* town = sandbox->engine().CreateObject("Town")->AddComponent<hw::Unit>();
    town->m_vLocalPosCache = role->LocalPosCache() + eng::Vector3(metres, 0.f, 0.f);
    list.emplace_back(town);
    return town;
  }
  // Without followers the record exists but its list is empty. The tests keep that apart from
  // having no record at all, which counts as having an army.
  static std::shared_ptr<hw::CharacterPersist> Record(bool followers) {
    auto record = std::make_shared<hw::CharacterPersist>();
    if (followers) record->FlLi = {hw::ECharacterType::Soldier};
    return record;
  }
  TownWorld world;
  hw::WorldQuery* saved;
};

// After a call the task fails on every start until its pause is over, and the pause is drawn
// inside the tree's bounds.
TEST_F(LargeMapTest, ATaskThatActedWaitsOutItsPause) {
  // A rival and a foreign town are both in place so that the combat and siege tasks find a target,
  // and one loop can serve the five tasks.
  Rival(5.f);
  Town(world.theirs, 6.f);
  for (const char* task : {"LargeMapConscription", "LargeMapDeployArmy", "LargeMapTrade", "LargeMapCombat",
                           "LargeMapSiege"}) {
    auto* t = Make<hw::LargeMapAction>(task);
    ASSERT_TRUE(t) << task;
    EXPECT_EQ(t->m_fMinRandomDurationTime, 0.2f) << task;
    EXPECT_EQ(t->m_fMaxRandomDurationTime, 0.5f) << task;
    ASSERT_EQ(Run(), S::Success) << task;
    EXPECT_GE(t->m_fRandomDurationTime, 0.2f) << task;
    EXPECT_LE(t->m_fRandomDurationTime, 0.5f) << task;
    // No frame runs between the call and this check, so Now() is still the time of the call. A
    // draw of 0.3 at time 1.0 must give an end of 1.3.
    EXPECT_FLOAT_EQ(t->m_fDurationTime, Now() + t->m_fRandomDurationTime) << task;
    // The end is read once, before the failing runs. If a refused run drew a new pause, the run
    // after the loop would still fail.
    const float until = t->m_fDurationTime;
    while (Now() < until) {
      EXPECT_EQ(Run(), S::Failure) << task << " at " << Now();
      sandbox->Step();
    }
    EXPECT_EQ(Run(), S::Success) << task << " once the pause is over";
  }
}

TEST_F(LargeMapTest, TheTreeSetsThePauseBounds) {
  // Equal bounds fix the draw at 2, a value outside the default range of 0.2 to 0.5, so it must
  // have come from the tree.
  auto* t = Make<hw::LargeMapTrade>("LargeMapTrade", R"({"MinRandomDurationTime": 2, "MaxRandomDurationTime": 2})");
  ASSERT_TRUE(t);
  ASSERT_EQ(Run(), S::Success);
  EXPECT_FLOAT_EQ(t->m_fRandomDurationTime, 2.f);
}

TEST_F(LargeMapTest, TheRolesCombatClockHoldsEveryTask) {
  Rival(5.f);
  Town(world.theirs, 6.f);
  // Targets are present and the trees are new, so no pause is running either. The role's own clock
  // is what makes the tasks fail.
  role->m_pCombatActionClock.StartFor(10.f);
  for (const char* task : {"LargeMapConscription", "LargeMapDeployArmy", "LargeMapTrade", "LargeMapCombat",
                           "LargeMapSiege"}) {
    ASSERT_TRUE(Make<hw::LargeMapAction>(task)) << task;
    EXPECT_EQ(Run(), S::Failure) << task;
  }
}

TEST_F(LargeMapTest, CombatNeedsAnOtherOfTheSideBothIdleAndBothWithAnArmy) {
  ASSERT_TRUE(Make<hw::LargeMapCombat>("LargeMapCombat"));
  EXPECT_EQ(Run(), S::Failure) << "nobody of the other side";
  hw::Character* rival = Rival(5.f);
  ASSERT_NE(rival, nullptr);

  struct Case {
    const char* what;
    bool rivalCombat, rivalSiege, roleSiege, rivalArmy, roleArmy;
    S want;
  };
  // The first row meets the conditions, and each later row breaks just one of them, so a wrong
  // result points to a single test in the task.
  const Case cases[] = {
      {"all idle, no records", false, false, false, true, true, S::Success},
      {"the rival's combat clock", true, false, false, true, true, S::Failure},
      {"the rival's siege clock", false, true, false, true, true, S::Failure},
      {"the role's siege clock", false, false, true, true, true, S::Failure},
      {"the rival's record lists no followers", false, false, false, false, true, S::Failure},
      {"the role's record lists no followers", false, false, false, true, false, S::Failure},
  };
  for (const Case& c : cases) {
    // The clocks are stopped before each row, since one started for 10 seconds would otherwise run
    // on into the rows after it.
    rival->m_pCombatActionClock.Stop();
    rival->m_pSiegeActionClock.Stop();
    role->m_pSiegeActionClock.Stop();
    if (c.rivalCombat) rival->m_pCombatActionClock.StartFor(10.f);
    if (c.rivalSiege) rival->m_pSiegeActionClock.StartFor(10.f);
    if (c.roleSiege) role->m_pSiegeActionClock.StartFor(10.f);
    rival->m_pCharacterPersist = c.rivalArmy ? Record(true) : Record(false);
    role->m_pCharacterPersist = c.roleArmy ? nullptr : Record(false);
    // A new tree for each row: the success of the first row starts a pause, and with the same task
    // the later rows would fail for that reason instead of their own.
    ASSERT_TRUE(Make<hw::LargeMapCombat>("LargeMapCombat"));
    EXPECT_EQ(Run(), c.want) << c.what;
  }
  rival->m_pCharacterPersist = nullptr;
  ASSERT_TRUE(Make<hw::LargeMapCombat>("LargeMapCombat", R"({"m_bMate": true})"));
  EXPECT_EQ(Run(), S::Failure) << "no mate near";
}

TEST_F(LargeMapTest, SiegeTakesTheNearestTownOfTheSideAndItsClock) {
  ASSERT_TRUE(Make<hw::LargeMapSiege>("LargeMapSiege"));
  EXPECT_EQ(Run(), S::Failure) << "no usable town";
  hw::Unit* mine = Town(world.mine, 3.f);
  // The town at 3 m is nearer than those added next, so a search that mixed up the sides would
  // show here and in the nearest town below.
  EXPECT_EQ(Run(), S::Failure) << "only a town of the own side";
  hw::Unit* far = Town(world.theirs, 9.f);
  // Added after the one at 9 m, so taking the first town of the list would give the wrong answer.
  hw::Unit* near = Town(world.theirs, 4.f);
  ASSERT_TRUE(Make<hw::LargeMapSiege>("LargeMapSiege"));
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(role->m_pNearestRivalTown.Get(), near);

  // The free town at 9 m is still there, yet the task fails: it looks at the clock of the nearest
  // town and does not turn to the next one.
  world.clocked = near;
  world.siege.StartFor(10.f);
  role->m_pNearestRivalTown.Reset();
  ASSERT_TRUE(Make<hw::LargeMapSiege>("LargeMapSiege"));
  EXPECT_EQ(Run(), S::Failure) << "the nearest town is under a running siege clock";
  world.clocked = far;
  // The same task runs again at the same time and succeeds, which also shows that a refused run
  // starts no pause.
  EXPECT_EQ(Run(), S::Success) << "another town's clock does not matter";

  role->m_pCharacterPersist = Record(false);
  ASSERT_TRUE(Make<hw::LargeMapSiege>("LargeMapSiege"));
  EXPECT_EQ(Run(), S::Failure) << "no army";
  role->m_pCharacterPersist = nullptr;

  // With m_bMate the search goes to the role's own side and stores its result in
  // m_pNearestMateTown, not in the rival pointer.
  ASSERT_TRUE(Make<hw::LargeMapSiege>("LargeMapSiege", R"({"m_bMate": true})"));
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(role->m_pNearestMateTown.Get(), mine);
}

}  // namespace
}  // namespace item_tasks_testing
