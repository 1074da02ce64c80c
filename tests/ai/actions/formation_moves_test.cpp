// The formation moves: the offsets of each shape, the player rule, the kept or following
// orientation, the leader's own run and the leader's death, on the match's records of takers.
#include "ai/actions/formation_moves.h"

#include <string>
#include <vector>

#include "action_fixture.h"
#include "characters/character_services.h"
#include "data/character_initial.h"
#include "match/match.h"
#include "ui/squad_commands.h"

namespace action_testing {
namespace {

using hw::ECommandType;
using List = std::vector<eng::Handle<hw::Character>>;

// Compares each axis by itself, so a failure shows which component is off, with the label telling
// the case.
void ExpectNear(const eng::Vector3& got, const eng::Vector3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// The role is squad[0] and the mates follow at x = 1 to 11. That leaves enough mates for a list of
// ten without the role, as the shape test needs.
class FormationTest : public ActionTest {
 protected:
  FormationTest() {
    hw::SquadCommands::BindAIHooks();
    match = hw::Match::Instance();
    squad = {role};
    for (int i = 1; i <= 11; ++i) squad.push_back(Mate({static_cast<float>(i), 0.f, 0.f}));
    sandbox->Step();
  }
  // A task of the class, awake but not started.
  hw::FormationMove* Task(const std::string& cls, const std::string& params = "{}") {
    // The tree is stored in the fixture because the returned task belongs to it and must stay
    // valid for the rest of the test. Only Awake runs here, so a test can set the record first and
    // then call OnStart itself.
    trees.push_back(Tree(R"({"task": ")" + cls + R"(", "id": 1, "params": )" + params + "}"));
    trees.back()->Awake();
    return TaskOf<hw::FormationMove>(*trees.back(), 1);
  }
  static List ListOf(const std::vector<hw::Character*>& cs) { return List(cs.begin(), cs.end()); }
  // The record of the command for team A, leader first, every taker pending.
  void Record(ECommandType command, const std::vector<hw::Character*>& takers) {
    match->m_pCommandTakerDict[hw::ETeam::TeamA][static_cast<int>(command)] = ListOf(takers);
    auto& ids = match->m_pCommandTakerIdDict[hw::ETeam::TeamA];
    // The pending ids are kept per team, not per command, so each record replaces those of the one
    // before. A start takes the role's id out; recording again makes the role pending once more.
    ids.clear();
    for (hw::Character* c : takers) ids.push_back(c->m_iId);
  }

  hw::Match* match = nullptr;
  std::vector<hw::Character*> squad;
};

TEST_F(FormationTest, EachShapeGivesItsOffsetsForSeveralListSizes) {
  // With the player in the other team, the offsets are those of the shape alone.
  match->m_ePlayerTeam = hw::ETeam::TeamB;  // no player rule here
  const struct {
    const char* cls;
    int count, index;
    // Single file puts each index 0.5 further back, so index 4 stands at -2. The line is centred:
    // (index - (count - 1) / 2) * 0.5 gives -0.75 for index 0 of 4 and 0.25 for index 2. An index
    // of -1 is not clamped but follows the same sum: (-1 - 1) * 0.5 = -1 for a list of 3.
    eng::Vector3 offset;
  } cases[] = {
      {"MoveToLeaderOne", 5, 0, {0.f, 0.f, 0.f}},      {"MoveToLeaderOne", 5, 4, {0.f, 0.f, -2.f}},
      {"MoveToLeaderOne", 2, 1, {0.f, 0.f, -0.5f}},    {"MoveToLeaderLine", 5, 0, {-1.f, 0.f, 0.f}},
      {"MoveToLeaderLine", 5, 2, {0.f, 0.f, 0.f}},     {"MoveToLeaderLine", 5, 4, {1.f, 0.f, 0.f}},
      {"MoveToLeaderLine", 4, 0, {-0.75f, 0.f, 0.f}},  {"MoveToLeaderLine", 4, 2, {0.25f, 0.f, 0.f}},
      {"MoveToLeaderSquare", 5, 4, {0.f, 0.f, 0.f}},   {"MoveToLeaderSquare", 5, 3, {0.f, 0.f, -0.8f}},
      {"MoveToLeaderSquare", 10, 9, {0.4f, 0.f, -0.4f}}, {"MoveToLeaderSquare", 1, 0, {0.f, 0.f, 0.f}},
      {"MoveToLeaderVFormation", 3, 2, {1.f, 0.f, 0.f}}, {"MoveToLeaderLine", 3, -1, {-1.f, 0.f, 0.f}},
  };
  for (const auto& c : cases) {
    hw::FormationMove* task = Task(c.cls);
    ASSERT_TRUE(task) << c.cls;
    const List list = ListOf({squad.begin() + 1, squad.begin() + 1 + c.count});
    // Set by hand, since OnStart, which would choose the leader, is not called here.
    task->m_pLeader = list.front();
    ExpectNear(task->CalculateLocalPosition(list, c.index), c.offset,
               std::string(c.cls) + " of " + std::to_string(c.count) + " at " + std::to_string(c.index));
  }
}

TEST_F(FormationTest, InThePlayersTeamTheLeadersOwnSpotGoesToThePlayersSlot) {
  match->m_ePlayerTeam = hw::ETeam::TeamA;
  hw::Character* player = squad[1];
  // The match is shared through Instance, so the player is put back at the end of the test.
  const eng::Handle<hw::Character> saved = match->m_pPlayer;
  match->m_pPlayer = player;
  hw::FormationMove* line = Task("MoveToLeaderLine");
  // The player is at index 0, whose slot is x = -1. Index 2 would get (2 - 2) * 0.5 = 0, the
  // leader's own spot, and is sent to the player's slot instead.
  const List five = ListOf({player, squad[2], squad[3], squad[4], squad[5]});
  line->m_pLeader = five.front();
  ExpectNear(line->CalculateLocalPosition(five, 2), {-1.f, 0.f, 0.f}, "the middle takes the player's x");
  // An even count has no zero offset: index 1 keeps (1 - 1.5) * 0.5 = -0.25, although the player
  // is in the list.
  const List four = ListOf({squad[2], squad[3], player, squad[4]});
  ExpectNear(line->CalculateLocalPosition(four, 1), {-0.25f, 0.f, 0.f}, "no zero offset: no rule");
  match->m_pPlayer = saved;
}

TEST_F(FormationTest, TheVFormationSwingsBothWingsForwardFromTheLeader) {
  match->m_ePlayerTeam = hw::ETeam::TeamB;
  hw::Character* leader = squad[1];
  Record(ECommandType::VFormation, {leader, squad[2], role});  // role at b = 1
  hw::FormationMove* task = Task("MoveToLeaderVFormation");
  task->OnStart();
  EXPECT_EQ(task->m_eResult, TaskStatus::Success);
  // The role is at index 2, whose plain offset is 1 to the right. Swung forward by 45 degrees it
  // keeps its length: 0.7071 to the right and 0.7071 ahead.
  ExpectNear(Destination() - leader->LocalPosCache(), {0.7071f, 0.f, 0.7071f}, "right and ahead");
}

TEST_F(FormationTest, SingleFileTurnsWithTheLeaderAndTheOtherShapesKeepTheFacingOfTheCommand) {
  match->m_ePlayerTeam = hw::ETeam::TeamB;
  hw::Character* leader = squad[1];
  Record(ECommandType::Line, {leader, squad[2], role});
  hw::FormationMove* file = Task("MoveToLeaderOne");
  file->OnStart();
  // The first start used up the role's pending id, so the record is written anew before the second
  // task starts.
  Record(ECommandType::Line, {leader, squad[2], role});
  hw::FormationMove* line = Task("MoveToLeaderLine");
  line->OnStart();
  ExpectNear(file->m_vPos, {0.f, 0.f, -1.f}, "two places behind");
  ExpectNear(line->m_vPos, {0.5f, 0.f, 0.f}, "right of the leader");

  // A quarter turn takes +z to +x, so one unit behind the leader becomes x = -1. Had the line
  // turned too, its 0.5 to the right would now lie at z = -0.5; it stays at x = 0.5.
  leader->SetLocalQuaternionCache(eng::AngleAxis(90.f, {0.f, 1.f, 0.f}));  // now facing +x
  file->SetDestination();
  ExpectNear(role->m_vAIDestination - leader->LocalPosCache(), {-1.f, 0.f, 0.f}, "behind the new facing");
  line->SetDestination();
  ExpectNear(role->m_vAIDestination - leader->LocalPosCache(), {0.5f, 0.f, 0.f}, "the facing of the command");
  // A further start must not take over the leader's new facing, or the line would swing round in
  // the middle of a command.
  line->OnStart();
  line->SetDestination();
  ExpectNear(role->m_vAIDestination - leader->LocalPosCache(), {0.5f, 0.f, 0.f}, "kept over later starts");
}

TEST_F(FormationTest, TheLeaderFailsItsOwnMoveAndMayNotRunForAWhile) {
  Record(ECommandType::Square, {role});
  hw::FormationMove* task = Task("MoveToLeaderSquare");
  // Expired first, so that finding the clock not up after the start proves the start set it.
  role->m_pRunForbidClock.ExpireNow();
  const eng::Vector3 before = role->m_vAIDestination;
  task->OnStart();
  EXPECT_EQ(task->m_eResult, TaskStatus::Failure);
  EXPECT_FALSE(role->m_pRunForbidClock.IsUp());
  EXPECT_EQ(task->OnUpdate(), TaskStatus::Failure) << "the run ends at its next tick";
  task->SetDestination();
  ExpectNear(role->m_vAIDestination, before, "the failed calculator writes nothing");
}

TEST_F(FormationTest, WhenTheLeaderDiesTheFirstStartDropsItAndTheNextFollowsTheNewFirst) {
  match->m_ePlayerTeam = hw::ETeam::TeamB;
  hw::Character* leader = squad[1];
  hw::Character* next = squad[2];
  Record(ECommandType::Line, {leader, next, squad[3], role});
  hw::FormationMove* task = Task("MoveToLeaderLine");
  task->OnStart();
  // The role is at index 3 of 4: (3 - 1.5) * 0.5 = 0.75.
  ExpectNear(task->m_vPos, {0.75f, 0.f, 0.f}, "fourth of four");
  EXPECT_TRUE(match->m_pCommandTakerIdDict[hw::ETeam::TeamA].size() == 3u) << "the role took its slot";

  leader->m_pCurrentData->SetHealth(0.f);
  task->OnStart();
  EXPECT_EQ(task->m_eResult, TaskStatus::Failure) << "this start only drops the dead leader";
  // A reference into the match's own record, because the dead leader must be gone from the shared
  // list and not just from this task.
  const auto& list = match->m_pCommandTakerDict[hw::ETeam::TeamA][static_cast<int>(ECommandType::Line)];
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.front().Get(), next);

  // No new record is written: the role's id is no longer pending, yet its place in the shortened
  // list still gives it a slot, now index 2 of 3, or (2 - 1) * 0.5 = 0.5.
  task->OnStart();
  EXPECT_EQ(task->m_eResult, TaskStatus::Success);
  EXPECT_EQ(task->m_pLeader.Get(), next);
  ExpectNear(task->m_vPos, {0.5f, 0.f, 0.f}, "third of three");
  // The local offset is turned by the new leader's rotation and added to its position, so the
  // destination moves over to the new leader as well.
  ExpectNear(Destination(), next->LocalPosCache() + next->LocalQuaternionCache() * eng::Vector3(0.5f, 0.f, 0.f),
             "following the new leader");
}

TEST_F(FormationTest, WithoutAnyRecordedCommandThereIsNoLeaderAndTheMoveFails) {
  // Both the takers and their pending ids are removed, so the start has no list to take a leader
  // from.
  match->m_pCommandTakerDict.clear();
  match->m_pCommandTakerIdDict.clear();
  hw::FormationMove* task = Task("MoveToLeaderOne");
  task->OnStart();
  EXPECT_EQ(task->m_eResult, TaskStatus::Failure);
}

}  // namespace
}  // namespace action_testing
