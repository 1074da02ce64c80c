// The angle rule and the angle members: straight ahead, behind, degenerate, the OtherEye members,
// references, the leader and the rival that faces the role.
#include "ai/conditionals/angle_conditionals.h"

#include <utility>

#include "sense_fixture.h"

namespace frame_testing {
namespace {

using S = TaskStatus;

TEST(AngleBetween, IsUnsignedDegreesAndZeroForADegenerateVector) {
  // Length plays no part: (0, 0, 1) and (0, 0, 7) are 0 degrees apart. Left and right both give
  // 90, as the sign is dropped. The two vectors of 1e-9 stand at right angles but are too short to
  // give a direction, so the result is 0, not 90.
  const struct {
    eng::Vector3 a, b;
    float degrees;
  } cases[] = {
      {{0.f, 0.f, 1.f}, {0.f, 0.f, 7.f}, 0.f},     {{0.f, 0.f, 1.f}, {0.f, 0.f, -3.f}, 180.f},
      {{0.f, 0.f, 1.f}, {2.f, 0.f, 0.f}, 90.f},    {{0.f, 0.f, 1.f}, {-2.f, 0.f, 0.f}, 90.f},
      {{1.f, 0.f, 1.f}, {0.f, 0.f, 1.f}, 45.f},    {{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 0.f},
      {{1e-9f, 0.f, 0.f}, {0.f, 1e-9f, 0.f}, 0.f},
  };
  for (const auto& c : cases) EXPECT_NEAR(hw::AngleBetween(c.a, c.b), c.degrees, 1e-3f) << c.degrees;
}

class AngleTest : public SenseTest {};

TEST_F(AngleTest, TheRoleLooksAtARivalAheadAtZeroAndAtOneBehindAt180) {
  ASSERT_TRUE(Rival({0.f, 0.f, 12.f}));
  const eng::Vector3 ahead{0.f, 0.f, 15.f}, behind{0.f, 0.f, -5.f};
  // Each look point is tried with a band that holds its angle and one that does not. Ahead
  // measures 0, so 0 to 1 passes and 1 to 180 fails; behind measures 180, so 179 to 180 passes and
  // 0 to 170 fails.
  const struct {
    const eng::Vector3* look;
    float greater, less;
    S expected;
  } cases[] = {
      {&ahead, 0.f, 1.f, S::Success},   {&ahead, 1.f, 180.f, S::Failure},
      {&behind, 179.f, 180.f, S::Success}, {&behind, 0.f, 170.f, S::Failure},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Run(Band("IsAngleFromLookAtCharacter", c.greater, c.less), c.look), c.expected)
        << "look z " << c.look->z << " band " << c.greater << ".." << c.less;
  // A look-at point on the role's own position measures 0 degrees.
  for (const auto& [greater, expected] : {std::pair{0.f, S::Success}, std::pair{1.f, S::Failure}}) {
    sandbox->Step();
    // The look point is set after the step, so nothing that runs in the frame can move it before
    // the tick.
    role->m_vLookAtPos = role->LocalPosCache();
    role->ClearFrameCaches();
    tree = Tree(Band("IsAngleFromLookAtCharacter", greater, 180.f));
    ASSERT_TRUE(tree);
    tree->Tick();
    EXPECT_EQ(tree->lastStatus(), expected) << "degenerate, band from " << greater;
  }
}

TEST_F(AngleTest, NoCharacterOfTheSideFails) {
  ASSERT_TRUE(Rival({0.f, 0.f, 12.f}));
  const eng::Vector3 ahead{0.f, 0.f, 15.f};
  // The band takes in every angle from 0 to 180, so the failure can come only from the missing
  // mate, not from the measure.
  EXPECT_EQ(Run(Band("IsAngleFromLookAtCharacter", 0.f, 180.f, R"(, "Mate": true)"), &ahead), S::Failure);
  EXPECT_EQ(Run(Band("IsAngleFromLookAtLeader", 0.f, 180.f), &ahead), S::Failure) << "no leader";
}

TEST_F(AngleTest, TheOtherEyeMembersMeasureAtTheOtherAndStoreIt) {
  hw::Role* rival = Rival({0.f, 0.f, 12.f});
  ASSERT_TRUE(rival);
  for (const char* task : {"IsAngleFromOtherLookAtCharacterOtherEye", "IsAngleFromLookAtCharacterOtherEye"}) {
    const eng::Vector3 ahead{0.f, 0.f, 15.f};
    sandbox->Step();
    rival->m_vLookAtPos = role->LocalPosCache();
    tree = Tree(Band(task, 0.f, 20.f));
    ASSERT_TRUE(tree);
    // The role looks toward the rival in both halves. When the second half fails, the cause is the
    // rival's look and not the role's.
    role->m_vLookAtPos = ahead;
    role->ClearFrameCaches();
    tree->Tick();
    EXPECT_EQ(tree->lastStatus(), S::Success) << task << ": the rival looks at the role";
    EXPECT_EQ(TaskOf<hw::BaseConditional>(*tree, 1)->GetResult<hw::Character>(), rival) << task;

    // This point lies beyond the rival as seen from the role, so the rival now looks the other
    // way.
    rival->m_vLookAtPos = {0.f, 0.f, 40.f};
    role->ClearFrameCaches();
    tree->Tick();
    EXPECT_EQ(tree->lastStatus(), S::Failure) << task << ": the rival looks away";
    // The character is stored before the band is judged, so a failed tick still leaves one. A
    // stored result does not mean that the task succeeded.
    EXPECT_EQ(TaskOf<hw::BaseConditional>(*tree, 1)->GetResult<hw::Character>(), rival) << task << ": kept each tick";
  }
}

TEST_F(AngleTest, TheReferenceMembersTakeTheProducersCharacterAndFailWithoutOne) {
  hw::Role* rival = Rival({0.f, 0.f, 12.f});
  ASSERT_TRUE(rival);
  // The producer with id 1 has to run first, as the consumer reads the character that it stored
  // through the reference to that id. The sequence reaches the consumer only when the producer
  // succeeds, so its band is wide.
  const auto tree2 = [&](const std::string& consumer, bool mateProducer) {
    return R"({"task": "Sequence", "id": 0, "children": [
      {"task": "IsDistanceFromNearestCharacter", "id": 1,
       "params": {"DistanceGreater": 0.0, "DistanceLess": 100.0, "Mate": )" +
           std::string(mateProducer ? "true" : "false") + R"(}},
      {"task": ")" + consumer + R"(", "id": 2, "params": {"DistanceGreater": 0.0, "DistanceLess": 10.0,
       "m_pBaseConditional": {"ref": 1}}}]})";
  };
  const eng::Vector3 ahead{0.f, 0.f, 15.f};
  EXPECT_EQ(Run(tree2("IsAngleFromRef", false), &ahead), S::Success);
  rival->m_vLookAtPos = {0.f, 0.f, 40.f};
  EXPECT_EQ(Run(tree2("IsAngleFromRefOtherEye", false), &ahead), S::Failure) << "the rival looks away";
  rival->m_vLookAtPos = {0.f, 0.f, 5.f};
  // The same tree is ticked again with the rival's look moved from z 40, beyond it, to z 5, on the
  // role's side.
  tree->Tick();
  EXPECT_EQ(tree->lastStatus(), S::Success) << "the rival looks at the role";
  // With no mate the producer stores none and the sequence stops; the consumer alone sees none.
  auto alone = Tree(R"({"task": "Sequence", "id": 0, "children": [
      {"task": "Inverter", "id": 3, "children": [{"task": "IsDistanceFromNearestCharacter", "id": 1,
       "params": {"DistanceGreater": 0.0, "DistanceLess": 100.0, "Mate": true}}]},
      {"task": "IsAngleFromRef", "id": 2, "params": {"DistanceGreater": 0.0, "DistanceLess": 180.0,
       "m_pBaseConditional": {"ref": 1}}}]})");
  ASSERT_TRUE(alone);
  // The inverter turns the producer's failure into success, so the sequence goes on to the
  // consumer. The failure is then the consumer's own, although its band holds every angle.
  alone->Tick();
  EXPECT_EQ(alone->lastStatus(), S::Failure);
}

TEST_F(AngleTest, TheLeaderIsMeasuredFromTheHeads) {
  hw::Role* leader = Mate({0.f, 0.f, 12.f});
  ASSERT_TRUE(leader);
  role->m_pLeaderCharacter = leader;
  // The look point is raised by the focus offset to keep the look level with the heads. A point on
  // the ground would tilt the line and could miss a band of 1 degree.
  const eng::Vector3 head = {0.f, role->m_fFocusOffset, 15.f};
  EXPECT_EQ(Run(Band("IsAngleFromLookAtLeader", 0.f, 1.f), &head), S::Success);
  const eng::Vector3 aside = {20.f, role->m_fFocusOffset, 5.f};
  EXPECT_EQ(Run(Band("IsAngleFromLookAtLeader", 0.f, 80.f), &aside), S::Failure);
}

TEST_F(AngleTest, TheRivalForwardSelfSucceedsWhenTheRivalFacesTheRoleWhereverTheyStand) {
  // Yaw 0 faces +z, 90 faces +x, 180 faces -z and 270 faces -x. The pairs far from the origin
  // catch a position used as a direction: the forward (0, -1) of the rival at (60, -53) is 45
  // degrees off the role's position (60, -60), outside the band of 30, though the rival faces the
  // role.
  const struct {
    eng::Vector3 roleAt, rivalAt;
    float rivalYaw;
    S expected;
  } cases[] = {
      {{0.f, 0.f, 5.f}, {0.f, 0.f, 12.f}, 180.f, S::Success},   // faces the role
      {{0.f, 0.f, 5.f}, {0.f, 0.f, 12.f}, 0.f, S::Failure},     // turns its back
      {{60.f, 0.f, -60.f}, {60.f, 0.f, -53.f}, 180.f, S::Success},
      {{60.f, 0.f, -60.f}, {67.f, 0.f, -60.f}, 270.f, S::Success},  // faces -x toward the role
      {{60.f, 0.f, -60.f}, {67.f, 0.f, -60.f}, 90.f, S::Failure},
  };
  for (const auto& c : cases) {
    role->transform().SetPosition(c.roleAt);
    hw::Role* rival = Rival(c.rivalAt);
    ASSERT_TRUE(rival);
    Face(*rival, c.rivalYaw);
    EXPECT_EQ(Run(Band("IsRivalForwardSelf", 0.f, 30.f)), c.expected) << c.rivalAt.x << "," << c.rivalAt.z;
    // The rival is switched off before the next case spawns its own, or the old one could still be
    // picked as the nearest.
    rival->gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace frame_testing
