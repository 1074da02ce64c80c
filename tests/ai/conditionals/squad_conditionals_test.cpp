// Team, leader, command, count and area conditionals as one-task trees on sandbox roles.
#include "ai/conditionals/squad_conditionals.h"

#include <string>
#include <vector>

#include "../frame/frame_fixture.h"
#include "ai/world_query.h"
#include "characters/character_services.h"
#include "characters/character_types.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "platform/sandbox.h"

namespace frame_testing {
namespace {

using S = TaskStatus;

// Flags of one team; a team's own flags are the "mate" ones.
struct FlagWorld : hw::WorldQuery {
  // A flag is listed when "its owner is this team" agrees with the mate argument: a TeamA flag is
  // returned to TeamA with mate true and to TeamB with mate false. The returned reference is to a
  // member that the next call refills, so a caller cannot keep two lists at once.
  const UnitList& Flags(hw::ETeam team, bool mate) override {
    result.clear();
    for (const auto& [flag, owner] : flags)
      if ((owner == team) == mate) result.emplace_back(flag);
    return result;
  }
  // Plain pointers: the flag units belong to the engine's objects and must outlive their use here.
  std::vector<std::pair<hw::Unit*, hw::ETeam>> flags;
  UnitList result;
};

class SquadConditionalTest : public FrameTest {
 protected:
  // The query that was installed is saved before the fake replaces it, so the order of initialiser
  // and body matters.
  SquadConditionalTest() : saved(hw::WorldQuery::Instance()) {
    hw::WorldQuery::SetInstance(&world);
    sandbox->Step();
  }
  // The fake is a member and dies with the fixture, so the saved query goes back before that
  // happens.
  ~SquadConditionalTest() override { hw::WorldQuery::SetInstance(saved); }

  std::unique_ptr<eng::bt::TreeInstance> Load(const std::string& task, const std::string& params = "{}") {
    auto tree = Tree(R"({"task": ")" + task + R"(", "id": 1, "params": )" + params + "}");
    if (tree) tree->Awake();
    return tree;
  }
  // One evaluation of a fresh, awakened tree without a tick. Inactive stands for a tree that could
  // not be built and matches neither of the answers the tests expect.
  S Answer(const std::string& task, const std::string& params = "{}") {
    auto tree = Load(task, params);
    return tree ? tree->FindTask(1)->OnUpdate() : S::Inactive;
  }
  // A character `offset` from the role.
  hw::Character* Other(hw::ETeam team, const eng::Vector3& offset) {
    // Placed from the role's cached position, so offsets in the tests are distances from wherever
    // the role stands.
    hw::Character* c = sandbox->Spawn(hw::ECharacterType::Soldier, team, role->LocalPosCache() + offset);
    EXPECT_TRUE(c);
    return c;
  }

  FlagWorld world;
  hw::WorldQuery* saved;
};

TEST_F(SquadConditionalTest, EachCommandMemberTestsItsOwnBitOnSingleAndCombinedMasks) {
  namespace C = hw::SquadCommand;
  const struct {
    const char* task;
    // The bits that let the conditional succeed; one shared bit is enough.
    // IsCommandCutTreeOrMineOre lists two, so it passes for either command alone.
    int bits;
  } members[] = {{"IsCommandAssault", C::Assault},       {"IsCommandFollowMe", C::FollowMe},
                 {"IsCommandStand", C::Stand},           {"IsCommandGather", C::Gather},
                 {"IsCommandStopAssault", C::StopAssault}, {"IsCommandCure", C::Cure},
                 {"IsCommandCutTree", C::CutTree},       {"IsCommandMineOre", C::MineOre},
                 {"IsCommandSquare", C::Square},         {"IsCommandLine", C::Line},
                 {"IsCommandVFormation", C::VFormation}, {"IsCommandCutTreeOrMineOre", C::CutTree | C::MineOre}};
  // The combined masks tell a bit test from an equality test: under FollowMe and StopAssault
  // together both of their members must succeed while the others fail. With 0 each member fails.
  const int masks[] = {0,        C::Assault, C::FollowMe | C::StopAssault, C::CutTree, C::MineOre, C::Line | C::Cure,
                       C::Gather | C::Stand | C::Square | C::VFormation, 8};
  for (const int mask : masks) {
    role->m_iCommand = mask;
    for (const auto& m : members)
      EXPECT_EQ(Answer(m.task), (mask & m.bits) ? S::Success : S::Failure) << m.task << " mask " << mask;
  }
  role->m_iCommand = C::Gather | C::Line;
  EXPECT_EQ(Answer("IsCommand", R"({"m_eCommand": "Gather"})"), S::Success);
  EXPECT_EQ(Answer("IsCommand", R"({"m_eCommand": "Stand"})"), S::Failure);
  // A command can be given as a number as well as by name; this one succeeds because it shares a
  // bit with the Gather and Line mask.
  EXPECT_EQ(Answer("IsCommand", R"({"m_eCommand": 1024})"), S::Success);
  EXPECT_EQ(Answer("IsMateProtected"), S::Failure);
}

TEST_F(SquadConditionalTest, TeamLeaderAndMateAI) {
  EXPECT_EQ(Answer("IsTeam", R"({"m_eTeam": 1})"), S::Success);
  EXPECT_EQ(Answer("IsTeam", R"({"m_eTeam": 2})"), S::Failure);
  // A role without a leader character counts as a leader itself, so IsLeader and IsHaveLeader give
  // opposite answers before and after one is set.
  EXPECT_EQ(Answer("IsLeader"), S::Success);
  EXPECT_EQ(Answer("IsHaveLeader"), S::Failure);
  hw::Character* leader = Other(hw::ETeam::TeamA, {2.f, 0.f, 0.f});
  role->m_pLeaderCharacter = leader;
  EXPECT_EQ(Answer("IsLeader"), S::Failure);
  EXPECT_EQ(Answer("IsHaveLeader"), S::Success);
  const int id = role->m_iId;
  // The sign of the id is what changes here: a negative id marks a mate AI and fails, while 20005
  // passes. The real id is put back before the fixture is taken down.
  role->m_iId = -3;
  EXPECT_EQ(Answer("IsNoMateAI"), S::Failure);
  role->m_iId = 20005;
  EXPECT_EQ(Answer("IsNoMateAI"), S::Success);
  role->m_iId = id;
}

TEST_F(SquadConditionalTest, CountsTakeOnlyUsableCharactersAndTheRangeIsStrict) {
  EXPECT_EQ(Answer("IsRivalClear"), S::Success);
  hw::Character* near = Other(hw::ETeam::TeamB, {3.f, 0.f, 0.f});
  hw::Character* far = Other(hw::ETeam::TeamB, {0.f, 0.f, 20.f});
  // The hidden rival and the dead one below stand nearer than the usable one at 3 m, so counting
  // either by mistake would spoil each range check that follows.
  hw::Character* hidden = Other(hw::ETeam::TeamB, {1.f, 0.f, 0.f});
  hw::Character* dead = Other(hw::ETeam::TeamB, {1.f, 0.f, 1.f});
  // A mate within range, which must not be counted among the rivals.
  Other(hw::ETeam::TeamA, {1.f, 0.f, 0.f});
  sandbox->Step();
  hw::IMatch::Instance()->InvisibleAddToOtherTeam(*hidden);
  dead->m_pCurrentData->SetHealth(0.f);
  EXPECT_EQ(Answer("IsRivalClear"), S::Failure);
  // Both bounds are inclusive, so equal bounds ask for exactly that many.
  EXPECT_EQ(Answer("IsRivalCount", R"({"m_iGreater": 2, "m_iLess": 2})"), S::Success) << "near and far only";
  EXPECT_EQ(Answer("IsRivalCount", R"({"m_iGreater": 3, "m_iLess": 9})"), S::Failure);

  // MeasureD0 gives a squared distance, hence the root. The distance is measured after the frame
  // instead of taken as 3, because the checks below work within 1 cm of it.
  const float d = std::sqrt(hw::MeasureD0(role->LocalPosCache(), near->LocalPosCache()));
  auto range = [&](float metres, int count) {
    return Answer("IsRangeCharacterCount",
                  R"({"m_iGreater": )" + std::to_string(count) + R"(, "m_iLess": )" + std::to_string(count) +
                      R"(, "m_fRange": )" + std::to_string(metres) + "}");
  };
  EXPECT_EQ(range(d + 0.01f, 1), S::Success);
  // The conditional also leaves the characters it counted on the role, for others to use.
  ASSERT_EQ(role->m_pRangeCharacterList.size(), 1u);
  EXPECT_EQ(role->m_pRangeCharacterList.front().Get(), near);
  EXPECT_EQ(range(d - 0.01f, 0), S::Success) << "outside by a hair";
  // The list is rebuilt at each evaluation: the rival found a moment ago must be gone once it lies
  // outside the range.
  EXPECT_TRUE(role->m_pRangeCharacterList.empty());
  EXPECT_EQ(range(100.f, 2), S::Success) << "both usable rivals";
  EXPECT_NE(far, nullptr);
}

TEST_F(SquadConditionalTest, TheFlagRadiusCountsTheRoleAloneOnItsOwnSide) {
  hw::Unit* flag = sandbox->engine().CreateObject("Flag")->AddComponent<hw::Unit>();
  // The position cache is written by hand, 2 m ahead of the role, and no frame is stepped before
  // the first four checks, so they see exactly this value.
  flag->m_vLocalPosCache = role->LocalPosCache() + eng::Vector3(0.f, 0.f, 2.f);
  world.flags = {{flag, hw::ETeam::TeamA}};
  // MateFlag chooses whose flag is looked at and Mate chooses whose characters are counted around
  // it; left out, each means the rival side.
  const std::string own = R"({"Radius": 3.0, "MateFlag": true, "Mate": true})";
  EXPECT_EQ(Answer("IsFlagRadiusRole", own), S::Success) << "the role alone within 3 m of its flag";
  EXPECT_EQ(Answer("IsFlagRadiusRole", R"({"Radius": 2.0, "MateFlag": true, "Mate": true})"), S::Failure)
      << "2 m away is not strictly within 2 m";
  EXPECT_EQ(Answer("IsFlagRadiusRole", R"({"Radius": 3.0, "MateFlag": true})"), S::Failure) << "no rival at all";
  EXPECT_EQ(Answer("IsFlagRadiusRole", R"({"Radius": 3.0, "Mate": true})"), S::Failure) << "no rival flag";
  // 3 m ahead of the role is 1 m from the flag, well inside the radius. The role is near the flag
  // too but does not count, since Mate is left out.
  Other(hw::ETeam::TeamB, {0.f, 0.f, 3.f});
  sandbox->Step();
  EXPECT_EQ(Answer("IsFlagRadiusRole", R"({"Radius": 3.0, "MateFlag": true})"), S::Success);
}

TEST_F(SquadConditionalTest, TheCircleIsTurnedClockwiseByItsAngleFromTheRolesFacing) {
  role->SetForwardCache({0.f, 0.f, 1.f});
  hw::Character* right = Other(hw::ETeam::TeamA, {5.f, 0.f, 0.f});
  hw::Character* left = Other(hw::ETeam::TeamA, {-5.f, 0.f, 0.f});
  sandbox->Step();
  // Set again because the frame may refresh the cached facing, and the angles below are only
  // meaningful from +z.
  role->SetForwardCache({0.f, 0.f, 1.f});
  // The centre lies at the given distance along the facing turned by the angle. From +z, 90
  // degrees and 5 m give (5, 0, 0), where the right mate stands; -90 gives the left one.
  auto circle = [&](float angle, float distance, float range) {
    auto tree = Load("IsHaveCharacterCircleArea", R"({"m_bMate": true, "m_fOffsetAngle": )" + std::to_string(angle) +
                                                      R"(, "m_fOffsetDistance": )" + std::to_string(distance) +
                                                      R"(, "m_fRange": )" + std::to_string(range) + "}");
    auto* task = TaskOf<hw::IsHaveCharacterCircleArea>(*tree, 1);
    // The result is fetched from the same task after its update and while the tree is still alive,
    // since the tree ends with this call.
    const S s = task->OnUpdate();
    return std::pair<S, hw::Character*>{s, task->GetResult<hw::Character>()};
  };
  EXPECT_EQ(circle(90.f, 5.f, 1.f), (std::pair<S, hw::Character*>{S::Success, right}));
  EXPECT_EQ(circle(-90.f, 5.f, 1.f), (std::pair<S, hw::Character*>{S::Success, left}));
  // The centre is 5 m ahead and the two mates are about 7 m from it, outside the 1 m range.
  EXPECT_EQ(circle(0.f, 5.f, 1.f).first, S::Failure) << "nobody ahead";
  EXPECT_EQ(circle(0.f, 0.f, 1.f), (std::pair<S, hw::Character*>{S::Success, static_cast<hw::Character*>(role)}))
      << "the role is of its own side";
  EXPECT_EQ(Answer("IsHaveCharacterSquareArea", R"({"m_bMate": true, "m_vArea": [50.0, 50.0, 50.0]})"), S::Failure);
}

}  // namespace
}  // namespace frame_testing
