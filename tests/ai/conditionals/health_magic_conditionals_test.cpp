// Health, mana, magic and attacker conditionals as one-task trees on sandbox roles.
#include "ai/conditionals/health_magic_conditionals.h"

#include <map>
#include <memory>
#include <string>

#include "../frame/frame_fixture.h"
#include "ai/world_query.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "data/magic/magic.h"
#include "foundation/persist/persist_records.h"
#include "platform/sandbox.h"

namespace frame_testing {
namespace {

using S = TaskStatus;

// Put in the role's hand through inHand. The m_fMana of its record is the cost of one use, which
// the mana test compares with the role's mana.
struct Staff : characters_testing::FakeItem {
  bool IsStaff() const override { return true; }
};

// Most tests call OnUpdate on the task itself and compare what it returns. Answer makes a new tree
// for each question, so nothing carries over inside a task. Tests that need a task's stored result
// across two updates keep the tree from Load, and those with a producer and a consumer tick a
// whole Sequence.
class HealthMagicTest : public FrameTest {
 protected:
  // Awake is called here because the callers go straight to OnUpdate and bypass Tick. An empty
  // params object leaves the task with its default values, which several tests rely on.
  std::unique_ptr<eng::bt::TreeInstance> Load(const std::string& task, const std::string& params = "{}") {
    auto tree = Tree(R"({"task": ")" + task + R"(", "id": 1, "params": )" + params + "}");
    if (tree) tree->Awake();
    return tree;
  }
  // A tree that does not load gives Inactive. No test expects that value, so a mistyped task name
  // cannot pass for an expected Failure.
  S Answer(const std::string& task, const std::string& params = "{}") {
    auto tree = Load(task, params);
    return tree ? tree->FindTask(1)->OnUpdate() : S::Inactive;
  }
  hw::Character* Other(hw::ETeam team, float z) {
    return sandbox->Spawn(hw::ECharacterType::Soldier, team, {0.f, 0.f, z});
  }
  // Only the health changes. Handles that name this character as an attacker stay set, which lets
  // tests tell a dead attacker from a missing one.
  static void Kill(hw::Character& c) { c.m_pCurrentData->SetHealth(0.f); }
  // m_fCD holds the time at which the magic is ready again, not a duration: an end before Now() is
  // ready and a later one is still cooling. Tests that ask only whether a magic is held pass 0.
  static std::shared_ptr<hw::Magic> Cooling(float end) {
    auto magic = std::make_shared<hw::Magic>();
    magic->m_fCD = end;
    return magic;
  }
};

// With a maximum of 100, health of exactly 50 fails and 49.99 succeeds, so the default rate is one
// half and the comparison is strict. The same 49.99 is not below a rate of 0.25. Mana behaves
// alike at 0.3: 30 fails and 29.99 succeeds. The maxima are checked first because a maximum of
// zero would make each share zero and the cases meaningless.
TEST_F(HealthMagicTest, RatesCompareStrictlyAgainstTheirShareOfTheMaximum) {
  ASSERT_TRUE(role->m_pCurrentData);
  const float maxHealth = role->MaxHealth(), maxMana = role->MaxMana();
  ASSERT_GT(maxHealth, 0.f);
  ASSERT_GT(maxMana, 0.f);
  role->m_pCurrentData->SetHealth(0.5f * maxHealth);
  EXPECT_EQ(Answer("IsHealthRateLess"), S::Failure) << "exactly half";
  role->m_pCurrentData->SetHealth(0.5f * maxHealth - 0.01f);
  EXPECT_EQ(Answer("IsHealthRateLess"), S::Success) << "just below";
  EXPECT_EQ(Answer("IsHealthRateLess", R"({"m_fHealthRate": 0.25})"), S::Failure);

  role->m_pCurrentData->m_fMana = 0.3f * maxMana;
  EXPECT_EQ(Answer("IsManaRateLess", R"({"m_fManaRate": 0.3})"), S::Failure);
  role->m_pCurrentData->m_fMana = 0.3f * maxMana - 0.01f;
  EXPECT_EQ(Answer("IsManaRateLess", R"({"m_fManaRate": 0.3})"), S::Success);
}

// The limit is 10 with an empty hand or with an item that is not a staff, and the staff's own cost
// of 25 when one is held. Both are strict: 10 and 25 are still enough, 9.9 and 24.9 are not.
TEST_F(HealthMagicTest, ManaIsUsedUpBelowOneUseOfTheStaffOrBelowTenWithoutOne) {
  Staff staff;
  staff.record.m_fMana = 25.f;
  const struct {
    hw::IRoleItem* hand;
    float mana;
    S result;
  } cases[] = {{nullptr, 9.9f, S::Success}, {nullptr, 10.f, S::Failure}, {&item, 9.9f, S::Success},
               {&staff, 24.9f, S::Success}, {&staff, 25.f, S::Failure}, {&staff, 9.f, S::Success}};
  for (const auto& c : cases) {
    inHand = c.hand;
    role->m_pCurrentData->m_fMana = c.mana;
    EXPECT_EQ(Answer("IsManaUseUp"), c.result) << "mana " << c.mana << (c.hand == &staff ? " with the staff" : "");
  }
}

TEST_F(HealthMagicTest, TheHitWindowAndTheAttackerChosenByRelation) {
  // Lets the clock run far enough for hit times of up to 2.1 seconds before Now(). The default
  // window is 2 seconds, so 1.9 is inside and 2.1 outside, while a window of 3 takes the same 2.1
  // in.
  sandbox->StepSeconds(5.f);
  role->m_fBeAttackedTime = Now() - 1.9f;
  EXPECT_EQ(Answer("IsBeAttacked"), S::Success);
  role->m_fBeAttackedTime = Now() - 2.1f;
  EXPECT_EQ(Answer("IsBeAttacked"), S::Failure);
  EXPECT_EQ(Answer("IsBeAttacked", R"({"BeAttackedTime": 3.0})"), S::Success);

  hw::Character* mate = Other(hw::ETeam::TeamA, 3.f);
  hw::Character* rival = Other(hw::ETeam::TeamB, 9.f);
  ASSERT_TRUE(mate && rival);
  auto hostility = [&](const char* relation) {
    return Answer("IsHaveHostility", std::string(R"({"m_eRelationType": ")") + relation + R"("})");
  };
  EXPECT_EQ(hostility("All"), S::Failure) << "no attacker yet";
  role->m_pRivalHostility = rival;
  role->m_pMateHostility = mate;
  for (const char* relation : {"None", "All", "Mate", "Rival"}) EXPECT_EQ(hostility(relation), S::Success) << relation;
  // With the mate attacker dead but still set, All fails although the rival attacker is alive. All
  // falls back to the rival only when no mate attacker is set, not when that one has died.
  Kill(*mate);
  EXPECT_EQ(hostility("Mate"), S::Failure) << "a dead attacker";
  EXPECT_EQ(hostility("All"), S::Failure) << "All means the mate attacker while there is one";
  EXPECT_EQ(hostility("Rival"), S::Success);
  Kill(*rival);
  EXPECT_EQ(hostility("Rival"), S::Failure);

  // The nearest mate's attacker.
  hw::Character* friendNear = Other(hw::ETeam::TeamA, 6.f);
  hw::Character* attacker = Other(hw::ETeam::TeamB, 12.f);
  sandbox->Step();
  // The mate at 3 was killed above, so the nearest living mate is the one at 6, and the question
  // is about that mate's attackers. The clear makes the search start afresh and not return a mate
  // cached earlier.
  role->ClearFrameCaches();
  EXPECT_EQ(Answer("IsMateHaveHostility", R"({"m_eRelationType": "Rival"})"), S::Failure);
  friendNear->m_pRivalHostility = attacker;
  role->ClearFrameCaches();
  EXPECT_EQ(Answer("IsMateHaveHostility", R"({"m_eRelationType": "Rival"})"), S::Success);
}

// The question is put to the role's task, but the answer comes from the magics of the match's
// player. If now is 2, Meditate ended at 1 and is ready, HealSelf ends at 7 and is cooling:
// Success, because a ready Meditate is disregarded. Moving HealSelf to 1.9 makes it ready and the
// answer Failure.
TEST_F(HealthMagicTest, AllMagicIsCoolingDownWhenOnlyMeditateOfThePlayersMagicsIsReady) {
  sandbox->StepSeconds(2.f);
  auto* match = hw::IMatch::Instance();
  ASSERT_TRUE(match);
  // The match is reached through a shared instance, so its player is remembered here and put back
  // at the end.
  const eng::Handle<hw::Character> savedPlayer = match->m_pPlayer;
  hw::Role* player = SpawnRole({4.f, 0.f, 0.f}, false);
  match->m_pPlayer = player;
  player->m_bHaveMagic = true;
  player->m_pCurrentMagicDict.clear();
  const float now = Now();
  player->m_pCurrentMagicDict[hw::EMagicType::Meditate] = Cooling(now - 1.f);
  player->m_pCurrentMagicDict[hw::EMagicType::HealSelf] = Cooling(now + 5.f);
  EXPECT_EQ(Answer("IsAllMagicCD"), S::Success) << "only Meditate ready";
  player->m_pCurrentMagicDict[hw::EMagicType::HealSelf] = Cooling(now - 0.1f);
  EXPECT_EQ(Answer("IsAllMagicCD"), S::Failure) << "one magic ready";
  player->m_bHaveMagic = false;
  EXPECT_EQ(Answer("IsAllMagicCD"), S::Failure) << "a player without magic";
  match->m_pPlayer = nullptr;
  EXPECT_EQ(Answer("IsAllMagicCD"), S::Failure) << "no player";
  match->m_pPlayer = savedPlayer;
}

// Mate picks the side to search: true takes the role's own side, with the role included, and
// leaving it out takes the other side. Holding the magic is what counts, whatever its cooldown.
TEST_F(HealthMagicTest, MagicHeldByTheRoleOrBySomeoneOfTheSide) {
  role->m_pCurrentMagicDict.clear();
  EXPECT_EQ(Answer("HaveMagicType", R"({"m_sSkillGroup": "HealSelf"})"), S::Failure);
  role->m_pCurrentMagicDict[hw::EMagicType::HealSelf] = Cooling(0.f);
  EXPECT_EQ(Answer("HaveMagicType", R"({"m_sSkillGroup": "HealSelf"})"), S::Success);
  EXPECT_EQ(Answer("IsTeamHaveMagicType", R"({"m_sSkillGroup": "HealSelf", "Mate": true})"), S::Success)
      << "the role itself is of its side";
  EXPECT_EQ(Answer("IsTeamHaveMagicType", R"({"m_sSkillGroup": "HealSelf"})"), S::Failure);
  hw::Character* rival = Other(hw::ETeam::TeamB, 30.f);
  ASSERT_TRUE(rival);
  rival->m_pCurrentMagicDict[hw::EMagicType::HealSelf] = Cooling(0.f);
  // Registers the rival with the match as invisible before the question, so the search has to
  // cover the invisible members of the other side as well.
  hw::IMatch::Instance()->InvisibleAddToOtherTeam(*rival);
  EXPECT_EQ(Answer("IsTeamHaveMagicType", R"({"m_sSkillGroup": "HealSelf"})"), S::Success) << "invisible ones count";
  EXPECT_FALSE(LoadsAlone("HaveMagic", R"({"m_sSkillGroup": "NoSuchMagic"})")) << "an unknown magic refuses the file";
}

// Three characters are below the rate: the role at 10%, busy at 10% and hurt at 20%. The role is
// left out as the one asking, and busy because its medicine clock is running, so hurt is chosen
// although its health is the highest of the three.
TEST_F(HealthMagicTest, TheFirstOfTheSideBelowTheRateIsStoredAndAFailureKeepsIt) {
  hw::Character* busy = Other(hw::ETeam::TeamA, 3.f);
  hw::Character* hurt = Other(hw::ETeam::TeamA, 6.f);
  ASSERT_TRUE(busy && hurt);
  sandbox->Step();
  busy->m_pCurrentData->SetHealth(0.1f * busy->MaxHealth());
  busy->m_pInUseSlotUClock.Restart();
  hurt->m_pCurrentData->SetHealth(0.2f * hurt->MaxHealth());
  role->m_pCurrentData->SetHealth(0.1f * role->MaxHealth());
  auto tree = Load("IsHaveHealthRateLess", R"({"m_bMate": true})");
  auto* task = TaskOf<hw::IsHaveHealthRateLess>(*tree, 1);
  // Emptied beforehand, so the character read after the update must come from that update.
  role->m_pHealthRateCharacter = nullptr;
  EXPECT_EQ(task->OnUpdate(), S::Success);
  EXPECT_EQ(task->GetResult<hw::Character>(), hurt) << "not the role, not the mate under medicine";
  hurt->m_pCurrentData->SetHealth(hurt->MaxHealth());
  // A Failure leaves the earlier character in the result. A user of this task has to go by its
  // status, since a result that is not null does not prove a current find.
  EXPECT_EQ(task->OnUpdate(), S::Failure);
  EXPECT_EQ(task->GetResult<hw::Character>(), hurt) << "kept after a failure";
}

// One rival is set up so that each consumer has a passing and a failing case. Its might of 60 is
// below 100 but not below 0.5 * 100 = 50. Its health of 20% is below the default rate but not
// below 10%. Its hit 1 second ago is within the default window but not within 0.5. As a number,
// m_eTeam 2 matches TeamB.
TEST_F(HealthMagicTest, ConsumersTestTheCharacterTheirProducerStored) {
  hw::Character* rival = Other(hw::ETeam::TeamB, 9.f);
  ASSERT_TRUE(rival);
  sandbox->StepSeconds(3.f);
  role->ClearFrameCaches();
  role->m_pCurrentData->m_fMight = 100.f;
  rival->m_pCurrentData->m_fMight = 60.f;
  rival->m_pCurrentData->SetHealth(0.2f * rival->MaxHealth());
  rival->m_fBeAttackedTime = Now() - 1.f;
  const struct {
    const char* consumer;
    // Spliced in after m_pBaseConditional, so a text that is not empty must begin with a comma to
    // keep the JSON valid.
    const char* params;
    S result;
  } cases[] = {{"IsRefMightLessSelf", "", S::Success},
               {"IsRefMightLessSelf", R"(, "m_fSelfMultiple": 0.5)", S::Failure},
               {"IsRefHealthRateLess", "", S::Success},
               {"IsRefHealthRateLess", R"(, "m_fHealthRate": 0.1)", S::Failure},
               {"IsRefBeAttacked", "", S::Success},
               {"IsRefBeAttacked", R"(, "BeAttackedTime": 0.5)", S::Failure},
               {"IsRefTeam", R"(, "m_eTeam": 2)", S::Success},
               {"IsRefTeam", R"(, "m_eTeam": 1)", S::Failure}};
  for (const auto& c : cases) {
    // The producer's band of 0..1000 takes in the rival at 9, so it succeeds and the status of the
    // Sequence is that of the consumer.
    auto tree = Tree(std::string(R"({"task": "Sequence", "id": 1, "children": [
        {"task": "IsDistanceFromNearestCharacter", "id": 2, "params": {"DistanceGreater": 0.0, "DistanceLess": 1000.0}},
        {"task": ")") + c.consumer + R"(", "id": 3, "params": {"m_pBaseConditional": {"ref": 2})" + c.params + "}}]}");
    ASSERT_TRUE(tree) << c.consumer;
    tree->Tick();
    EXPECT_EQ(tree->lastStatus(), c.result) << c.consumer << c.params;
  }
  // A producer that found nobody: every consumer fails.
  rival->m_pCurrentData->SetHealth(0.f);
  role->ClearFrameCaches();
  auto lone = Load("IsRefMightLessSelf");
  EXPECT_EQ(lone->FindTask(1)->OnUpdate(), S::Failure) << "no producer";
}

// Towns of team A, with saved records for some.
struct TownWorld : hw::WorldQuery {
  // The list is returned for team A's own towns and for the towns not owned by another team. The
  // two other combinations get the empty list. Both are members because the caller receives a
  // reference.
  const UnitList& Towns(hw::ETeam team, bool own) override { return (team == hw::ETeam::TeamA) == own ? towns : none; }
  // Null means that the town has no saved record, which the might test must turn into a Failure.
  // The pointer goes into a std::map, whose entries stay in place when others are added.
  const hw::TownPersist* TownRecord(const hw::Unit& town) override {
    const auto it = records.find(&town);
    return it == records.end() ? nullptr : &it->second;
  }
  UnitList towns, none;
  std::map<const hw::Unit*, hw::TownPersist> records;
};

// The producer stores a unit that is not a character, so the consumer takes its might from
// WorldQuery::TownRecord. Against the role's 100, no record fails, 60 succeeds and an equal 100
// fails.
TEST_F(HealthMagicTest, WithoutACharacterTheMightIsTheReferencedTownsSavedRecord) {
  TownWorld world;
  hw::WorldQuery* saved = hw::WorldQuery::Instance();
  hw::WorldQuery::SetInstance(&world);
  hw::Unit* town = sandbox->engine().CreateObject("Town")->AddComponent<hw::Unit>();
  town->m_vLocalPosCache = role->LocalPosCache() + eng::Vector3(0.f, 0.f, 10.f);
  world.towns.emplace_back(town);
  role->m_pCurrentData->m_fMight = 100.f;
  // Each call clears the role's caches and builds a new tree, so the town is searched for again
  // and the record is read as it stands after the latest change.
  auto answer = [&] {
    role->ClearFrameCaches();
    auto tree = Tree(R"({"task": "Sequence", "id": 1, "children": [
        {"task": "IsDistanceFromTown", "id": 2,
         "params": {"DistanceGreater": 0.0, "DistanceLess": 1000.0, "Mate": true}},
        {"task": "IsRefMightLessSelf", "id": 3, "params": {"m_pBaseConditional": {"ref": 2}}}]})");
    tree->Tick();
    return tree->lastStatus();
  };
  EXPECT_EQ(answer(), S::Failure) << "a town without a saved record";
  world.records[town].m_fMight = 60.f;
  EXPECT_EQ(answer(), S::Success);
  world.records[town].m_fMight = 100.f;
  EXPECT_EQ(answer(), S::Failure) << "strictly less";
  // The world is a local object, so the former instance has to be back in place before this
  // function returns. Otherwise the global pointer would outlive what it points to.
  hw::WorldQuery::SetInstance(saved);
}

}  // namespace
}  // namespace frame_testing
