// The distance members on world objects, against a small world that answers from lists the
// test fills: every member finds its kind, D1 for props, chairs and entrances, the role and task
// caches, and the tree files that name no enumeration value.
#include "ai/conditionals/world_conditionals.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "../frame/frame_fixture.h"
#include "ai/world_query.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "combat/items/item_templates.h"
#include "data/item_initial.h"
#include "foundation/game_util_ids.h"
#include "foundation/pool/pooled.h"
#include "platform/sandbox.h"

namespace frame_testing {
namespace {

using UnitList = hw::WorldQuery::UnitList;

// Every kind in a list of its own; props, chairs and entrances with their facts.
struct FakeWorld : hw::WorldQuery {
  // The defaults describe a unit that is no prop, has no radius and cannot be worked, so a case
  // needs to name only the facts it depends on.
  struct Facts {
    hw::EPropType kind = hw::EPropType::None;
    float sqrRadius = 0.f;
    float interactTime = kCannotWork;
    hw::ETeam team = hw::ETeam::None;
    hw::ECharacterType owner{};
    bool prop = false;
  };

  // None works as a wildcard and keeps props of every kind; any other value keeps exact matches
  // only.
  const UnitList& Props(hw::EPropType kind) override {
    return Filter(props, [&](const Facts& f) { return kind == hw::EPropType::None || f.kind == kind; });
  }
  // Comparing the two booleans covers both sides in one test. For TeamA with mate false, a TeamB
  // flag gives false == false and is kept, a TeamA flag gives true == false and is dropped.
  const UnitList& Flags(hw::ETeam team, bool mate) override {
    return Filter(flags, [&](const Facts& f) { return (f.team == team) == mate; });
  }
  const UnitList& Towns(hw::ETeam team, bool own) override {
    return Filter(towns, [&](const Facts& f) { return (f.team == team) == own; });
  }
  // The magic type is ignored here, so these tests can tell whether a search was made but not
  // which type it asked for.
  const UnitList& MagicUnits(hw::ETeam team, hw::EMagicType, bool own) override {
    return Filter(magics, [&](const Facts& f) { return (f.team == team) == own; });
  }
  // The owner is a character type, not a team: with own false, the entrances of all other types
  // are returned.
  const UnitList& HouseEntrances(hw::ECharacterType type, bool own) override {
    return Filter(entrances, [&](const Facts& f) { return (f.owner == type) == own; });
  }
  const UnitList& DamageUnits() override { return damage; }
  const UnitList& Noises() override { return noises; }
  const UnitList& CoverPoints() override { return cover; }
  const UnitList& AdvantagePoints() override { return advantage; }
  const UnitList& DefendUnits() override { return defend; }
  const UnitList& Chairs() override { return chairs; }
  const UnitList& EmptyVehicles(const hw::Unit* exclude) override {
    result.clear();
    for (const auto& h : vehicles)
      if (h.Get() != exclude) result.push_back(h);
    return result;
  }
  const UnitList& EmptyMounts() override { return mounts; }
  const UnitList& EmptyMountedWeapons() override { return mountedWeapons; }
  bool IsProp(const hw::Unit& u) const override { return FactsOf(u).prop; }
  hw::EPropType PropKind(const hw::Unit& u) const override { return FactsOf(u).kind; }
  float SqrRadius(const hw::Unit& u) const override { return FactsOf(u).sqrRadius; }
  float PropInteractTime(const hw::Unit& u) const override { return FactsOf(u).interactTime; }

  // The answer is built in the shared `result` list and returned by reference, so it holds only
  // until the next filtered query. Handles whose unit is gone are passed over here; lists returned
  // directly, such as the chairs, can still contain them.
  template <class Keep>
  const UnitList& Filter(const UnitList& list, Keep keep) {
    result.clear();
    for (const auto& h : list)
      if (h.Get() && keep(FactsOf(*h.Get()))) result.push_back(h);
    return result;
  }
  // A unit without an entry gets the default facts rather than an error, so queries about units
  // the test never filed are allowed.
  Facts FactsOf(const hw::Unit& u) const {
    const auto it = facts.find(&u);
    return it == facts.end() ? Facts{} : it->second;
  }

  UnitList props, flags, towns, magics, entrances, damage, noises, cover, advantage, defend, chairs, vehicles, mounts,
      mountedWeapons, result;
  std::map<const hw::Unit*, Facts> facts;
};

class WorldConditionalTest : public FrameTest {
 protected:
  // The fake is registered before the step, so whatever the step asks of the world already reaches
  // it. The role's position is read after the step, because the targets are placed relative to it.
  WorldConditionalTest() : saved(hw::WorldQuery::Instance()) {
    hw::WorldQuery::SetInstance(&world);
    sandbox->Step();
    at = role->LocalPosCache();
  }
  // The previous instance is put back before the members are destroyed, so the base fixture's
  // teardown never meets a pointer to a dead world.
  ~WorldConditionalTest() override { hw::WorldQuery::SetInstance(saved); }

  // A unit `metres` ahead of the role (along x), filed in `list`; standing units take the
  // stored position, moving ones their node's.
  template <class T = hw::Unit>
  T* Place(UnitList& list, float metres, FakeWorld::Facts facts = {}) {
    T* unit = sandbox->engine().CreateObject("Target")->AddComponent<T>();
    const eng::Vector3 p = at + eng::Vector3(metres, 0.f, 0.f);
    // The position goes both into the stored field and onto the node, so a unit stands in the same
    // place whichever of the two it is read from.
    unit->m_vLocalPosCache = p;
    unit->transform().SetPosition(p);
    unit->m_iLocalPosFrameCount = hw::Unit::kStaleFrame;
    list.emplace_back(unit);
    world.facts[unit] = facts;
    return unit;
  }
  // Builds a tree of a single task with id 1, the id the tests pass to FindTask. `extra` lands
  // inside the params after DistanceLess, so it has to begin with a comma. std::to_string writes
  // six decimals, fine enough for the band ends that differ by 0.001.
  std::unique_ptr<eng::bt::TreeInstance> Member(const std::string& task, float greater, float less,
                                                const std::string& extra = "") {
    return Tree(R"({"task": ")" + task + R"(", "id": 1, "params": {"DistanceGreater": )" + std::to_string(greater) +
                R"(, "DistanceLess": )" + std::to_string(less) + extra + "}}");
  }
  hw::Item* Loose(hw::EItemType type, float metres) {
    hw::Item* item = hw::TakeItemFromPool(type);
    // An ASSERT cannot be used in a function that returns a value, so a failed take is recorded
    // here and null is returned for the caller's own ASSERT_TRUE to stop on.
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    item->Init(hw::GameUtil::NextUniqueId(), type, nullptr, nullptr);
    item->m_vLocalPosCache = at + eng::Vector3(metres, 0.f, 0.f);
    return item;
  }
  // Ticking the same tree again keeps what its tasks have cached, which the cache tests rely on; a
  // test that wants empty task caches builds a new tree.
  TaskStatus TickOnce(eng::bt::TreeInstance& tree) {
    tree.Tick();
    return tree.lastStatus();
  }

  // Registered by address for the whole test. Assigning a new FakeWorld to it empties the lists
  // and facts in place, so the registration stays valid.
  FakeWorld world;
  hw::WorldQuery* saved;
  eng::Vector3 at{0.f};
};

// Each member finds a target of its kind at 3 m (band 2 to 4 m) and fails without one.
TEST_F(WorldConditionalTest, EveryMemberFindsItsKindAndFailsWithoutOne) {
  using Facts = FakeWorld::Facts;
  const hw::ETeam rival = hw::ETeam::TeamB, own = hw::ETeam::TeamA;
  struct Case {
    const char* task;
    std::string extra;
    // A pointer to member rather than a list, because the world is emptied for each row and the
    // target is filed only after the empty search has failed.
    UnitList FakeWorld::*list;
    Facts facts;
  };
  // Towns and flags appear twice, since the side asked for decides whether the rival's or the
  // role's own one counts. The trees and the quarry are filed among the props and told apart by
  // kind alone.
  const Case cases[] = {
      {"IsDistanceFromTown", "", &FakeWorld::towns, {.team = rival}},
      {"IsDistanceFromTown", R"(, "Mate": true)", &FakeWorld::towns, {.team = own}},
      {"IsDistanceFromFlag", "", &FakeWorld::flags, {.team = rival}},
      {"IsDistanceFromFlag", R"(, "Mate": true)", &FakeWorld::flags, {.team = own}},
      {"IsDistanceFromNearestMagic", R"(, "m_sSkillGroup": "HealCircle")", &FakeWorld::magics, {.team = rival}},
      {"IsDistanceFromGrenade", "", &FakeWorld::damage, {}},
      {"IsDistanceFromNearestDefendUnit", "", &FakeWorld::defend, {}},
      {"IsDistanceFromCoverPoint", "", &FakeWorld::cover, {}},
      {"IsDistanceFromAdvantagePoint", "", &FakeWorld::advantage, {}},
      {"IsDistanceFromRangeAdvantagePoint", "", &FakeWorld::advantage, {}},
      {"IsDistanceFromProp", R"(, "m_sPropType": "woodpile")", &FakeWorld::props, {.kind = hw::EPropType::woodpile}},
      {"IsDistanceFromProp", "", &FakeWorld::props, {.kind = hw::EPropType::crate_01}},
      {"IsDistanceFromCutTree", "", &FakeWorld::props, {.kind = hw::EPropType::Tree3}},
      {"IsDistanceFromMineOre", "", &FakeWorld::props, {.kind = hw::EPropType::GoldQuarry}},
      {"IsDistanceFromNearestChair", "", &FakeWorld::chairs, {}},
      {"IsDistanceFromHouseEntrance", "", &FakeWorld::entrances, {.owner = hw::ECharacterType::KnightTeamA}},
      {"IsDistanceFromNearestEmptyVehicle", "", &FakeWorld::vehicles, {}},
      {"IsDistanceFromNearestEmptyMountedWeapon", "", &FakeWorld::mountedWeapons, {}},
  };
  for (const Case& c : cases) {
    world = FakeWorld{};
    role->ClearFrameCaches();
    // The town slots are timed and outlast ClearFrameCaches, and the range slot keeps its point
    // once it is set. Left filled, they could answer the next row's empty search with a unit from
    // the row before.
    role->m_pNearestRivalTown.Reset();
    role->m_pNearestMateTown.Reset();
    role->m_pRangeAdvantagePoint.Reset();
    auto empty = Member(c.task, 2.f, 4.f, c.extra);
    ASSERT_TRUE(empty) << c.task;
    EXPECT_EQ(TickOnce(*empty), TaskStatus::Failure) << c.task << " with nothing to find";
    // No cache is cleared between the empty search and this one, so a search that found nothing
    // must not stop a later one from looking again.
    Place(world.*c.list, 3.f, c.facts);
    auto tree = Member(c.task, 2.f, 4.f, c.extra);
    ASSERT_TRUE(tree);
    EXPECT_EQ(TickOnce(*tree), TaskStatus::Success) << c.task << c.extra;
    // The same target at 3 m lies below a band that starts at 3.5 m, so this failure comes from
    // the distance and not from a missing find.
    auto far = Member(c.task, 3.5f, 4.f, c.extra);
    EXPECT_EQ(TickOnce(*far), TaskStatus::Failure) << c.task << c.extra << " outside the band";
  }
}

TEST_F(WorldConditionalTest, TheSideAndTheKindFilterWhatIsFound) {
  using Facts = FakeWorld::Facts;
  // All three targets stand at 3 m and the band below runs from 0 to 10 m, so where one of them is
  // turned down, the side or the kind is the reason and not the distance.
  Place(world.flags, 3.f, {.team = hw::ETeam::TeamA});  // the role's own
  Place(world.props, 3.f, {.kind = hw::EPropType::crate_01});
  Place(world.entrances, 3.f, Facts{.owner = role->m_eCharacterType});
  // The flag takes its side from `Mate` and the entrance from `m_bMate`; the rows have to use the
  // name that the member reads.
  const struct {
    const char* task;
    std::string extra;
    TaskStatus status;
  } cases[] = {
      {"IsDistanceFromFlag", "", TaskStatus::Failure},
      {"IsDistanceFromFlag", R"(, "Mate": true)", TaskStatus::Success},
      {"IsDistanceFromProp", R"(, "m_sPropType": "woodpile")", TaskStatus::Failure},
      {"IsDistanceFromCutTree", "", TaskStatus::Failure},
      {"IsDistanceFromHouseEntrance", "", TaskStatus::Failure},  // never the role's own type's
      {"IsDistanceFromHouseEntrance", R"(, "m_bMate": true)", TaskStatus::Success},
      {"IsDistanceFromNearestMagic", "", TaskStatus::Failure},  // no magic named
  };
  for (const auto& c : cases) {
    // Without this, a find kept in the role's slots by one row could answer the next.
    role->ClearFrameCaches();
    auto tree = Member(c.task, 0.f, 10.f, c.extra);
    ASSERT_TRUE(tree) << c.task;
    EXPECT_EQ(TickOnce(*tree), c.status) << c.task << c.extra;
  }
}

// Props, chairs and entrances are measured less their squared radius, never below 0.
TEST_F(WorldConditionalTest, PropsChairsAndEntrancesMeasureLessTheirSquaredRadius) {
  // At 3 m with a squared radius of 4 the measure is 5. A band end of √5 + 0.001 squares to about
  // 5.0045 and takes it, √5 - 0.001 squares to about 4.9955 and does not. With 16 the difference
  // of -7 is raised to 0, and the band 0 to 0 still takes it, so both ends are inclusive.
  const struct {
    float sqrRadius, greater, less;
    TaskStatus status;
  } cases[] = {
      {4.f, 0.f, std::sqrt(5.f) + 0.001f, TaskStatus::Success},  // 9 - 4 = 5
      {4.f, 0.f, std::sqrt(5.f) - 0.001f, TaskStatus::Failure},
      {4.f, std::sqrt(5.f) - 0.001f, 10.f, TaskStatus::Success},
      {16.f, 0.f, 0.f, TaskStatus::Success},  // inside its radius: 0, which a band from 0 takes
      {0.f, 0.f, 2.9f, TaskStatus::Failure},
  };
  for (const auto& c : cases) {
    for (const char* task : {"IsDistanceFromProp", "IsDistanceFromNearestChair", "IsDistanceFromHouseEntrance"}) {
      world = FakeWorld{};
      // Each kind gets its own target with the same radius, so one row of numbers checks all three
      // members. The world is emptied for each pass, which leaves a single candidate per kind.
      Place(world.props, 3.f, {.sqrRadius = c.sqrRadius});
      Place(world.chairs, 3.f, {.sqrRadius = c.sqrRadius});
      Place(world.entrances, 3.f, {.sqrRadius = c.sqrRadius, .owner = hw::ECharacterType::KnightTeamA});
      auto tree = Member(task, c.greater, c.less);
      ASSERT_TRUE(tree);
      EXPECT_EQ(TickOnce(*tree), c.status) << task << " r² " << c.sqrRadius << " band " << c.greater << ".." << c.less;
    }
  }
}

// Cache kind 4: each task keeps its own find for 0.5 s (props) or 3 s (chairs); a destroyed one
// counts as unset.
TEST_F(WorldConditionalTest, TaskCachesKeepTheirFindForTheirAgeAndDropADestroyedOne) {
  // The age is the only thing that differs between the two members: props are renewed after 0.5 s,
  // chairs after 3 s.
  for (const auto& [task, list, age] : {std::tuple{"IsDistanceFromProp", &FakeWorld::props, 0.5f},
                                        std::tuple{"IsDistanceFromNearestChair", &FakeWorld::chairs, 3.f}}) {
    world = FakeWorld{};
    // The clock is set by hand and no frame is stepped, so the age of a find is exactly the
    // difference between the times written here.
    hw::GameManager::m_fTime = 100.f;
    hw::Unit* first = Place(world.*list, 6.f);
    auto tree = Member(task, 0.f, 10.f);
    // A second tree on the same role. It is first ticked after the nearer unit has appeared, so
    // the two would give the same answer if the cache belonged to the role.
    auto other = Member(task, 0.f, 10.f);
    ASSERT_TRUE(tree && other);
    auto* member = dynamic_cast<hw::BaseConditional*>(tree->FindTask(1));
    TickOnce(*tree);
    EXPECT_EQ(member->GetResult<hw::Unit>(), first) << task;
    hw::Unit* nearer = Place(world.*list, 2.f);
    // For props this is 100.49, just inside the age; the later 100.51 is just past it. For chairs
    // the two times are 102.99 and 103.01.
    hw::GameManager::m_fTime = 100.f + age - 0.01f;
    TickOnce(*tree);
    EXPECT_EQ(member->GetResult<hw::Unit>(), first) << task << " still young";
    TickOnce(*other);
    EXPECT_EQ(dynamic_cast<hw::BaseConditional*>(other->FindTask(1))->GetResult<hw::Unit>(), nearer)
        << task << ": another task has its own cache";
    hw::GameManager::m_fTime = 100.f + age + 0.01f;
    TickOnce(*tree);
    EXPECT_EQ(member->GetResult<hw::Unit>(), nearer) << task << " renewed";
    // The nearer unit was cached a moment ago at the same game time, so age cannot cause the new
    // search; only the lost handle can. The chairs' list still holds that handle, so the search
    // has to pass over it too.
    sandbox->engine().DestroyImmediate(&nearer->gameObject());
    TickOnce(*tree);
    EXPECT_EQ(member->GetResult<hw::Unit>(), first) << task << ": the destroyed find is searched again";
  }
}

// Cache kinds 2 and 3: role slots kept while set until the six-frame clear, and the towns' timed
// slots, rival and mate apart.
TEST_F(WorldConditionalTest, RoleCachesKeepTheirFindUntilClearedOrOld) {
  hw::Unit* cover = Place(world.cover, 6.f);
  auto coverTree = Member("IsDistanceFromCoverPoint", 0.f, 10.f);
  ASSERT_TRUE(coverTree);
  // Empties the slot first, so the find checked next is this tree's own.
  role->ClearFrameCaches();
  TickOnce(*coverTree);
  EXPECT_EQ(role->m_pNearestCoverPoint.Get(), cover);
  // Nearer than the cached 6 m, so a repeated search would return it at once; getting the old
  // point back shows that none was made.
  hw::Unit* nearerCover = Place(world.cover, 2.f);
  TickOnce(*coverTree);
  auto* member = dynamic_cast<hw::IsDistanceFromCoverPoint*>(coverTree->FindTask(1));
  EXPECT_EQ(member->GetResult<hw::Unit>(), cover) << "the role's slot answers";
  // The clear comes once within six frames. Six steps are sure to include it wherever the count
  // stands now.
  for (int frame = 0; frame < 6; ++frame) sandbox->Step();
  TickOnce(*coverTree);
  EXPECT_EQ(member->GetResult<hw::Unit>(), nearerCover) << "cleared within six frames";

  hw::GameManager::m_fTime = 50.f;
  hw::Unit* rivalTown = Place(world.towns, 6.f, {.team = hw::ETeam::TeamB});
  hw::Unit* mateTown = Place(world.towns, 5.f, {.team = hw::ETeam::TeamA});
  auto rivalTree = Member("IsDistanceFromTown", 0.f, 10.f);
  auto mateTree = Member("IsDistanceFromTown", 0.f, 10.f, R"(, "Mate": true)");
  ASSERT_TRUE(rivalTree && mateTree);
  TickOnce(*rivalTree);
  TickOnce(*mateTree);
  EXPECT_EQ(role->m_pNearestRivalTown.Get(), rivalTown);
  EXPECT_EQ(role->m_pNearestMateTown.Get(), mateTown);
  // At 1 m it would win any new search. The rival slot still answers with the town at 6 m at 50.4
  // and gives way at 50.6, so its age limit lies between 0.4 and 0.6 s.
  hw::Unit* nearerRival = Place(world.towns, 1.f, {.team = hw::ETeam::TeamB});
  role->ClearFrameCaches();
  hw::GameManager::m_fTime = 50.4f;
  TickOnce(*rivalTree);
  EXPECT_EQ(dynamic_cast<hw::IsDistanceFromTown*>(rivalTree->FindTask(1))->GetResult<hw::Unit>(), rivalTown)
      << "timed, not cleared with the frame caches";
  hw::GameManager::m_fTime = 50.6f;
  TickOnce(*rivalTree);
  EXPECT_EQ(dynamic_cast<hw::IsDistanceFromTown*>(rivalTree->FindTask(1))->GetResult<hw::Unit>(), nearerRival);
}

TEST_F(WorldConditionalTest, TheRangeAdvantagePointKeepsTheChosenPoint) {
  hw::Unit* chosen = Place(world.advantage, 8.f);
  Place(world.advantage, 3.f);
  // The slot is filled with the farther point on purpose. A search would find the one at 3 m and
  // succeed in a band up to 5 m, so the failure shows that a set slot is not searched again.
  role->m_pRangeAdvantagePoint = chosen;
  auto tree = Member("IsDistanceFromRangeAdvantagePoint", 0.f, 5.f);
  ASSERT_TRUE(tree);
  EXPECT_EQ(TickOnce(*tree), TaskStatus::Failure) << "measured to the chosen point at 8 m";
  role->m_pRangeAdvantagePoint.Reset();
  EXPECT_EQ(TickOnce(*tree), TaskStatus::Success);
  EXPECT_NE(role->m_pRangeAdvantagePoint.Get(), chosen) << "the nearest fills the slot";
}

TEST_F(WorldConditionalTest, ANoiseBackInItsPoolCountsAsNone) {
  auto* noise = Place<hw::PoolUnitBase>(world.noises, 3.f);
  noise->m_bActiveGo = true;
  auto tree = Member("IsDistanceFromNoise", 0.f, 10.f);
  ASSERT_TRUE(tree);
  EXPECT_EQ(TickOnce(*tree), TaskStatus::Success);
  EXPECT_EQ(role->m_pNearestNoise.Get(), noise);
  // The unit stays in the world's list and in the role's slot; only its flag changes. The task
  // must therefore check the flag on a cached find as well, and it empties the slot when it fails.
  noise->m_bActiveGo = false;
  EXPECT_EQ(TickOnce(*tree), TaskStatus::Failure);
  EXPECT_EQ(role->m_pNearestNoise.Get(), nullptr);
}

TEST_F(WorldConditionalTest, PropGatheringAndAttackRange) {
  // The quarry can be worked but is of a kind that is not gathered, the crate has a fitting kind
  // but keeps the default time that rules out work. Each of the two rows below therefore fails for
  // one reason only.
  Place(world.props, 2.f, {.kind = hw::EPropType::IronQuarry, .interactTime = 1.f, .prop = true});
  hw::Unit* crate = Place(world.props, 3.f, {.kind = hw::EPropType::crate_01, .sqrRadius = 1.f, .prop = true});
  const struct {
    std::string params;
    TaskStatus status;
  } gather[] = {
      {R"("m_sPropType": "IronQuarry")", TaskStatus::Failure},  // a quarry is not gathered
      {R"("m_sPropType": "crate_01")", TaskStatus::Failure},    // not workable
  };
  for (const auto& c : gather) {
    auto tree = Tree(R"({"task": "IsNearestPropGather", "id": 1, "params": {)" + c.params + "}}");
    ASSERT_TRUE(tree);
    EXPECT_EQ(TickOnce(*tree), c.status) << c.params;
  }
  // A time of 0 counts as workable. The crate now passes node 2, which hands it to node 3 through
  // the ref.
  world.facts[crate].interactTime = 0.f;
  auto chain = Tree(R"({"task": "Sequence", "id": 1, "children": [
      {"task": "IsNearestPropGather", "id": 2, "params": {"m_sPropType": "crate_01"}},
      {"task": "IsRefPropGather", "id": 3, "params": {"m_pBaseConditional": {"ref": 2}}}]})");
  ASSERT_TRUE(chain);
  EXPECT_EQ(TickOnce(*chain), TaskStatus::Success);
  // Kind and time stay as they were, so IsProp is the only answer that changes. The attack range
  // check further down still finds this crate, as it goes by kind and distance.
  world.facts[crate].prop = false;
  EXPECT_EQ(TickOnce(*chain), TaskStatus::Failure) << "the consumer takes props only";

  auto range = Tree(R"({"task": "IsNearestPropInAttackRange", "id": 1, "params": {"m_sPropType": "crate_01"}})");
  ASSERT_TRUE(range);
  EXPECT_EQ(TickOnce(*range), TaskStatus::Failure) << "no item in hand";
  inHand = &item;
  // D1 = 9 - 1 = 8 against range² + 2 (the offset's default), strictly.
  item.record.m_fSqrRange = 6.f;
  EXPECT_EQ(TickOnce(*range), TaskStatus::Failure);
  // With 6 the limit is 6 + 2 = 8, equal to the measure, and equality fails. With 6.01 it is 8.01,
  // and 8 lies below it.
  item.record.m_fSqrRange = 6.01f;
  EXPECT_EQ(TickOnce(*range), TaskStatus::Success);
}

TEST_F(WorldConditionalTest, APropNearerThanTheNearestOwnerlessItem) {
  // The order of the checks matters: with no ownerless item the task succeeds even though there is
  // no prop either, and only once an item exists does the missing prop make it fail.
  auto tree = Tree(R"({"task": "IsPropNearerThanFromNoOwnerItem", "id": 1})");
  ASSERT_TRUE(tree);
  EXPECT_EQ(TickOnce(*tree), TaskStatus::Success) << "no ownerless item at all";
  ASSERT_TRUE(Loose(hw::EItemType::Sword, 4.f));
  EXPECT_EQ(TickOnce(*tree), TaskStatus::Failure) << "no prop";
  // The tree at 6 m is farther than the sword at 4 m, so success depends on the nearest prop of
  // all kinds being used, not the first one filed.
  Place(world.props, 6.f, {.kind = hw::EPropType::Tree0});
  Place(world.props, 3.f, {.kind = hw::EPropType::crate_01});
  auto fresh = Tree(R"({"task": "IsPropNearerThanFromNoOwnerItem", "id": 1})");
  EXPECT_EQ(TickOnce(*fresh), TaskStatus::Success) << "the crate at 3 m, the sword at 4 m";
  ASSERT_TRUE(Loose(hw::EItemType::Sword, 1.f));
  // The role's slot may still hold the sword at 4 m. Once it is cleared, the search finds the one
  // at 1 m, which beats the crate at 3 m.
  role->ClearFrameCaches();
  EXPECT_EQ(TickOnce(*fresh), TaskStatus::Failure) << "a sword at 1 m";
}

TEST_F(WorldConditionalTest, RootTypeSearchesUseTheirTimedSlotsAndAmmoFollowsTheItemInHand) {
  hw::Item* sword = Loose(hw::EItemType::Sword, 3.f);
  // The ammunition lies nearer than the sword, so a melee search that ignored the root type would
  // return the wrong item.
  hw::Item* ammo = Loose(hw::EItemType::Ammo762, 2.f);
  ASSERT_TRUE(sword && ammo);
  ASSERT_TRUE(sword->HasRootItemType(hw::ERootItemType::Melee));
  role->ClearFrameCaches();
  auto melee = Member("IsDistanceFromNoOwnerItemRootType", 0.f, 10.f, R"(, "m_pRootItemType": "Melee")");
  ASSERT_TRUE(melee);
  EXPECT_EQ(TickOnce(*melee), TaskStatus::Success);
  EXPECT_EQ(role->m_pNearestMelee.Get(), sword);
  EXPECT_EQ(role->m_pNearestItem.Get(), nullptr) << "the shared slot is not the melee one";
  auto any = Member("IsDistanceFromNoOwnerItemRootType", 0.f, 10.f);
  ASSERT_TRUE(any);
  TickOnce(*any);
  EXPECT_EQ(role->m_pNearestItem.Get(), ammo) << "no root type: any item, in the shared slot";

  auto ammoTree = Member("IsDistanceFromPrimaryAmmo", 0.f, 10.f);
  ASSERT_TRUE(ammoTree);
  EXPECT_EQ(TickOnce(*ammoTree), TaskStatus::Failure) << "no item in hand";
  inHand = &item;
  EXPECT_EQ(TickOnce(*ammoTree), TaskStatus::Failure) << "an item that uses no ammunition";
  ASSERT_TRUE(ammo->m_pInitialData);
  // The type is copied from the loose ammunition's own data, so the item in hand asks for exactly
  // what lies there, whatever the item tables assign to it.
  item.record.m_eConsumeItemType = ammo->m_pInitialData->m_eAssetItemType;
  EXPECT_EQ(TickOnce(*ammoTree), TaskStatus::Success);
  EXPECT_EQ(role->m_pNearestPrimaryAmmo.Get(), ammo);
}

// An enumeration name that names no value fails the tree's load, naming node and name.
TEST_F(WorldConditionalTest, AnUnknownEnumerationNameFailsTheLoad) {
  const struct {
    const char* task;
    const char* param;
  } cases[] = {
      {"IsDistanceFromNoOwnerItem", "m_sItemType"},
      {"IsDistanceFromProp", "m_sPropType"},
      {"IsNearestPropGather", "m_sPropType"},
      {"IsNearestPropInAttackRange", "m_sPropType"},
      {"IsDistanceFromNearestMagic", "m_sSkillGroup"},
      {"IsDistanceFromCharacter", "CharacterType"},
  };
  for (const auto& c : cases) {
    // The text is a whole tree file with its header, since ReadTree is called directly. The id 7
    // is what the error's `where` must report, and the problem text must quote the rejected name.
    const std::string text = std::string(R"({"kind": "BehaviorTree", "format": 1, "root": {"task": ")") + c.task +
                             R"(", "id": 7, "params": {")" + c.param + R"(": "Nonesuch"}}})";
    eng::ContentError error;
    EXPECT_FALSE(eng::bt::ReadTree("BehaviorTree/Bad", nlohmann::json::parse(text), error)) << c.task;
    EXPECT_EQ(error.where, "node 7") << c.task;
    EXPECT_NE(error.problem.find("'Nonesuch'"), std::string::npos) << error.problem;
    const std::string empty = std::string(R"({"kind": "BehaviorTree", "format": 1, "root": {"task": ")") + c.task +
                              R"(", "id": 7, "params": {")" + c.param + R"(": ""}}})";
    EXPECT_TRUE(eng::bt::ReadTree("BehaviorTree/Empty", nlohmann::json::parse(empty), error)) << c.task << " empty";
  }
}

}  // namespace
}  // namespace frame_testing
