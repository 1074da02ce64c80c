// The move members' destinations: turned about the role, drawn in square and circle areas,
// along the role's path, to its attacker and to a character drawn in range; and the road a
// fighting tree takes, from its focus and move tasks to the role closing on its rival, and to
// the flags the running match holds.
#include "ai/actions/move_actions.h"

#include <cmath>

#include "action_fixture.h"
#include "ai/actions/focus_actions.h"
#include "engine/core/transform.h"
#include "match/flag.h"

namespace action_testing {
namespace {

constexpr float kDegrees = 57.29578f;

float HorizontalAngle(const eng::Vector3& a, const eng::Vector3& b) {
  const float cross = a.z * b.x - a.x * b.z, dot = a.x * b.x + a.z * b.z;
  return std::atan2(cross, dot) * kDegrees;
}

class MoveTest : public ActionTest {};

TEST_F(MoveTest, AnAngleTurnsTheTargetAboutTheRoleAtItsDistanceAndTheShakeDrawsWithinItsRange) {
  hw::Character* rival = Rival({4.f, 0.f, 17.f});
  ASSERT_TRUE(rival);
  sandbox->Step();
  const eng::Vector3 at = role->LocalPosCache();
  const eng::Vector3 toRival = rival->LocalPosCache() - at;
  const struct {
    float angle, shake;
  } cases[] = {{0.f, 0.f}, {90.f, 0.f}, {90.f, 30.f}, {-60.f, 10.f}};
  for (const auto& c : cases) {
    float low = 1e9f, high = -1e9f;
    for (int run = 0; run < 40; ++run) {
      auto* task = Start<hw::MoveToNearestCharacter>(
          "MoveToNearestCharacter",
          R"({"Angle": )" + std::to_string(c.angle) + R"(, "ShakeAngle": )" + std::to_string(c.shake) + "}");
      ASSERT_TRUE(task);
      EXPECT_EQ(task->m_bFixAngle, c.angle == 0.f && c.shake == 0.f);
      const float drawn = task->m_bFixAngle ? 0.f : task->m_fFinalAngleY;
      low = std::min(low, drawn), high = std::max(high, drawn);
      const eng::Vector3 turned = Destination() - at;
      EXPECT_NEAR(glm::length(turned), glm::length(toRival), 1e-3f);
      EXPECT_NEAR(HorizontalAngle(toRival, turned), drawn, 1e-2f) << c.angle << "±" << c.shake;
    }
    EXPECT_GE(low, c.angle - c.shake);
    EXPECT_LE(high, c.angle + c.shake);
    if (c.shake > 0.f) {
      EXPECT_GT(high - low, c.shake);
    }
  }
}

TEST_F(MoveTest, AreasDrawANewPointAtEveryStart) {
  std::vector<eng::Vector3> square, circle;
  for (int run = 0; run < 30; ++run) {
    ASSERT_TRUE(Start<hw::MoveToSquareArea>("MoveToSquareArea", R"({"m_vArea": [0, 10, 0, 10], "m_fY": 2})"));
    square.push_back(Destination());
    ASSERT_TRUE(Start<hw::MoveToCircleArea>("MoveToCircleArea",
                                            R"({"m_vCircleCenter": [20, 3, -4], "m_fCircleRadius": 5})"));
    circle.push_back(Destination());
  }
  for (const eng::Vector3& p : square) {
    EXPECT_TRUE(p.x >= 0.f && p.x <= 10.f && p.z >= 0.f && p.z <= 10.f) << p.x << "," << p.z;
    EXPECT_EQ(p.y, 2.f);
  }
  for (const eng::Vector3& p : circle) {
    EXPECT_LE(std::hypot(p.x - 20.f, p.z + 4.f), 5.f + 1e-4f);
    EXPECT_EQ(p.y, 3.f);
  }
  EXPECT_NE(square.front(), square.back());
  EXPECT_NE(circle.front(), circle.back());
}

TEST_F(MoveTest, ThePathGoesOnToTheNextPointOnlyWhenTheRoleIsNearerItThanTheRadiusAllows) {
  // The path runs along +z from just ahead of the role: a is the nearest point, 8 m before b.
  const eng::Vector3 at = role->LocalPosCache();
  auto* a = Place<TestPathPoint>(at + eng::Vector3(0.f, 0.f, 1.f));
  auto* b = Place<TestPathPoint>(at + eng::Vector3(0.f, 0.f, 9.f));
  auto* c = Place<TestPathPoint>(at + eng::Vector3(0.f, 0.f, 25.f));
  role->m_pPathPointList = {a, b, c};
  // The role is 81 squared from b, a only 64 squared: a's radius decides.
  const struct {
    float radius;
    hw::Unit* expected;
  } cases[] = {{0.f, a}, {17.f, a}, {17.5f, b}, {30.f, b}};
  for (const auto& k : cases) {
    a->radius = k.radius;
    role->ClearFrameCaches();
    auto* task = Start<hw::MoveToPathPoint>("MoveToPathPoint");
    ASSERT_TRUE(task);
    EXPECT_EQ(task->m_pDestinationUnit.Get(), k.expected) << "radius " << k.radius;
  }
  // On the last point it stays there.
  role->m_pNearestPathPoint = c;
  auto* task = Start<hw::MoveToPathPoint>("MoveToPathPoint");
  ASSERT_TRUE(task);
  EXPECT_EQ(task->m_pDestinationUnit.Get(), c);
  // The quiet calculator reads the stored place, not where the point has gone since.
  c->gameObject().transform().SetLocalPosition({9.f, 0.f, 9.f});
  EXPECT_EQ(Destination(), at + eng::Vector3(0.f, 0.f, 25.f));
}

TEST_F(MoveTest, TheAttackerIsFollowedAlsoInARunThatFailed) {
  hw::Character* rival = Rival({6.f, 0.f, 5.f});
  ASSERT_TRUE(rival);
  sandbox->Step();
  auto* task = Start<hw::MoveToHostility>("MoveToHostility", R"({"m_eRelationType": "Rival"})");
  ASSERT_TRUE(task);
  EXPECT_EQ(task->m_fDurationTime, 0.f) << "never hit: the run ends at once";
  EXPECT_EQ(task->OnUpdate(), TaskStatus::Failure);
  const eng::Vector3 before = role->m_vAIDestination;
  EXPECT_EQ(Destination(), before) << "no attacker, no destination";

  role->m_pRivalHostility = rival;
  task->OnStart();
  EXPECT_EQ(task->m_eResult, TaskStatus::Success);
  EXPECT_EQ(Destination(), rival->LocalPosCache());
  // The attacker dies: the selection fails, yet the kept attacker is still the destination.
  rival->m_pCurrentData->SetHealth(0.f);
  task->OnStart();
  EXPECT_EQ(task->m_eResult, TaskStatus::Failure);
  EXPECT_EQ(Destination(), rival->LocalPosCache());
  // Unlike the focus member, the role's own blow counts as an attacker.
  role->m_pRivalHostility = role;
  task->OnStart();
  EXPECT_EQ(task->m_eResult, TaskStatus::Success);
  EXPECT_EQ(task->m_pDestinationUnit.Get(), role);
  // The plain base stops writing once its run failed.
  auto* player = Start<hw::MoveToPlayer>("MoveToPlayer");
  ASSERT_TRUE(player);
  player->m_pDestinationUnit = rival;
  player->m_eResult = TaskStatus::Failure;
  role->m_vAIDestination = before;
  EXPECT_EQ(Destination(), before);
}

TEST_F(MoveTest, TheRangeCharacterIsDrawnInRangeAndAnswersTheNearestSearchesOfItsSide) {
  hw::Character* near = Rival({0.f, 0.f, 9.f});
  hw::Character* far = Rival({0.f, 0.f, 60.f});
  hw::Character* mate = Mate({0.f, 0.f, 40.f});
  ASSERT_TRUE(near && far && mate);
  sandbox->Step();
  const struct {
    float distance;
    bool mate;
    std::vector<hw::Unit*> allowed;
  } cases[] = {{10.f, false, {near}}, {1.f, false, {near, far}}, {100.f, true, {mate}}};
  for (const auto& c : cases) {
    for (int run = 0; run < 10; ++run) {
      role->ClearFrameCaches();
      auto* task = Start<hw::MoveToRangeCharacter>(
          "MoveToRangeCharacter",
          R"({"m_fDistance": )" + std::to_string(c.distance) + R"(, "Mate": )" + (c.mate ? "true" : "false") + "}");
      ASSERT_TRUE(task);
      hw::Unit* pick = task->m_pDestinationUnit.Get();
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), pick), c.allowed.end()) << c.distance;
      hw::Unit* cached = c.mate ? role->m_pNearestMateCharacter.Get() : role->m_pNearestRivalCharacter.Get();
      EXPECT_EQ(cached, pick) << "stored in the cache of its own side";
      if (c.mate) {
        EXPECT_EQ(role->m_pNearestRivalCharacter.Get(), nullptr);
      }
    }
  }
  // Out of range the pick may be the far one, and then it is what the nearest search answers.
  role->ClearFrameCaches();
  role->m_pNearestRivalCharacter = far;
  auto* nearest = Start<hw::MoveToNearestCharacter>("MoveToNearestCharacter");
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->m_pDestinationUnit.Get(), far);
}

TEST_F(MoveTest, SelectionsOfTheWorldFindNothingWithoutTheirUnits) {
  auto* ore = Start<hw::MoveToRandomMineOre>("MoveToRandomMineOre");
  ASSERT_TRUE(ore);
  EXPECT_EQ(ore->m_eResult, TaskStatus::Failure) << "no quarries";
  EXPECT_EQ(ore->m_pDestinationUnit.Get(), nullptr);
  auto* back = Start<hw::MoveToMateBackPos>("MoveToMateBackPos");
  ASSERT_TRUE(back);
  const eng::Vector3 before = role->m_vAIDestination;
  EXPECT_EQ(Destination(), before) << "no mate ever found";

  // Advantage points: the one in range is kept for good.
  auto* inRange = Place({3.f, 0.f, 5.f});
  auto* outOfRange = Place({40.f, 0.f, 5.f});
  world.advantagePoints = {outOfRange, inRange};
  auto* point = Start<hw::MoveToRangeAdvantagePoint>("MoveToRangeAdvantagePoint", R"({"m_fDistance": 5})");
  ASSERT_TRUE(point);
  EXPECT_EQ(point->m_pDestinationUnit.Get(), inRange);
  EXPECT_EQ(Destination(), inRange->m_vLocalPosCache);
  world.advantagePoints = {outOfRange};
  role->ClearFrameCaches();
  point->OnStart();
  EXPECT_EQ(point->m_pDestinationUnit.Get(), inRange) << "kept until the role returns to its pool";
  role->m_pRangeAdvantagePoint.Reset();
  point->OnStart();
  EXPECT_EQ(point->m_pDestinationUnit.Get(), outOfRange) << "none in range: the nearest";
}

TEST_F(MoveTest, AComputerRoleWithNearestFocusAndMoveTasksTurnsToAndClosesOnItsRival) {
  hw::Character* rival = Rival({12.f, 0.f, 20.f});
  ASSERT_TRUE(rival);
  sandbox->Step();
  auto tree = Tree(R"({"task": "Repeater", "id": 1, "params": {"repeatForever": true}, "children": [{"task": "Sequence", "id": 2, "children": [
      {"task": "FocusToNearestCharacter", "id": 3},
      {"task": "MoveToNearestCharacter", "id": 4}]}]})");
  ASSERT_TRUE(tree);
  const float start = eng::Distance(role->LocalPosCache(), rival->LocalPosCache());
  for (int frame = 0; frame < 150; ++frame) StepAndTick(*tree);
  EXPECT_EQ(role->m_vAIDestination, rival->LocalPosCache());
  const eng::Vector3 toRival = rival->LocalPosCache() - role->LocalPosCache();
  EXPECT_LT(glm::length(toRival), start - 3.f) << "it walked towards the rival";
  EXPECT_GT(glm::dot(glm::normalize(eng::Vector3(toRival.x, 0.f, toRival.z)), role->ForwardCache()), 0.9f)
      << "and faces it";
}

// No fake world here: the sandbox's running match answers what the tasks ask of the world.
class MatchFlagTest : public frame_testing::FrameTest {
 protected:
  hw::Flag* MakeFlag(hw::ETeam team, const eng::Vector3& at) {
    eng::GameObject* go = sandbox->engine().CreateObject("Flag");
    go->transform().SetPosition(at);
    auto* flag = go->AddComponent<hw::Flag>();
    flag->m_eTeam = team;
    return flag;
  }
  // The flag a one-task MoveToFlagPos tree of the fixture's role heads for.
  hw::Unit* FlagHeadedFor(bool mate) {
    trees.push_back(Tree(std::string(R"({"task": "MoveToFlagPos", "id": 1, "params": {"Mate": )") +
                         (mate ? "true" : "false") + "}}"));
    if (!trees.back()) return nullptr;
    trees.back()->Tick();
    auto* task = TaskOf<hw::MoveToFlagPos>(*trees.back(), 1);
    return task ? task->m_pDestinationUnit.Get() : nullptr;
  }
  std::vector<std::unique_ptr<eng::bt::TreeInstance>> trees;
};

TEST_F(MatchFlagTest, TheMatchAnswersTheOwnFlagForMatesAndTheNearestOtherForRivalsAndForgetsADestroyedOne) {
  // The role of team A stands at (0, 0, 5).
  hw::Flag* own = MakeFlag(hw::ETeam::TeamA, {0.f, 0.f, 60.f});
  hw::Flag* rival = MakeFlag(hw::ETeam::TeamB, {10.f, 0.f, 30.f});
  hw::Flag* neutral = MakeFlag(hw::ETeam::None, {-20.f, 0.f, 40.f});
  sandbox->Step();
  EXPECT_EQ(FlagHeadedFor(true), own);
  EXPECT_EQ(FlagHeadedFor(false), rival) << "nearer than the neutral one";
  sandbox->engine().DestroyImmediate(&rival->gameObject());
  EXPECT_EQ(FlagHeadedFor(false), neutral) << "the kept flag is gone: a neutral one is a rival's too";
}

TEST_F(MatchFlagTest, ASoldierThinkingWithItsOwnTreeInTheMatchWalksToTheNearestRivalFlag) {
  // Its own team's flag lies nearest and a neutral one a little farther than the rival's.
  MakeFlag(hw::ETeam::TeamA, {0.f, 0.f, 42.f});
  hw::Flag* rival = MakeFlag(hw::ETeam::TeamB, {15.f, 0.f, 75.f});
  MakeFlag(hw::ETeam::None, {-25.f, 0.f, 80.f});
  sandbox->SetTypeTrees(true);
  auto* soldier =
      dynamic_cast<hw::Role*>(sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 40.f}));
  ASSERT_TRUE(soldier);
  const float start = eng::Distance(soldier->LocalPosCache(), rival->m_vLocalPosCache);
  sandbox->StepSeconds(6.f);
  EXPECT_LT(eng::Distance(soldier->m_vAIDestination, rival->m_vLocalPosCache), 0.01f) << "it heads for the rival's";
  EXPECT_LT(eng::Distance(soldier->LocalPosCache(), rival->m_vLocalPosCache), start - 5.f)
      << "it walked there";
}

}  // namespace
}  // namespace action_testing
