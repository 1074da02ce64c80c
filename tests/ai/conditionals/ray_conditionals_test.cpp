// The ray members in world and role axes, zero vectors and each trigger setting.
#include "ai/conditionals/ray_conditionals.h"

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/scene_builders.h"
#include "sense_fixture.h"

namespace frame_testing {
namespace {

using S = TaskStatus;

// Casts the conditionals' rays at the sandbox's floor and wall and at boxes the tests add, each
// time through Run, so that a frame has passed and the colliders are in place before the tick.
// Node puts the Ground layer into each mask, which is why the added boxes are created on that
// layer. One test changes the physics-wide trigger setting; the destructor puts it back to true so
// that the change does not reach other tests.
class RayTest : public SenseTest {
 protected:
  ~RayTest() override { eng::Physics::SetQueriesHitTriggers(true); }
  static std::string Node(const std::string& task, const std::string& params) {
    // The params here are bare members without braces, and the comma before them is already
    // written, so the text must not be empty.
    return R"({"task": ")" + task + R"(", "id": 1, "params": {"m_vLayerMask": ["Ground"], )" + params + "}}";
  }
};

TEST_F(RayTest, TheDirectionIsInWorldAxesAndItsLengthIsTheRaysLength) {
  // The height of the ray's start above the role's position. Half of it, straight down, must end
  // in the air, while 2 m must reach the ground.
  const float hip = role->OffsetHipPos().y - role->LocalPosCache().y;
  ASSERT_GT(hip, 0.f);
  for (float yaw : {0.f, 90.f, 200.f}) {
    Face(*role, yaw);
    EXPECT_EQ(Run(Node("IsRayCastDir", R"("m_vDir": [0, -2, 0])")), S::Success) << "2 m down, yaw " << yaw;
    EXPECT_EQ(Run(Node("IsRayCastDir", R"("m_vDir": [0, -)" + std::to_string(hip * 0.5f) + ", 0]")), S::Failure)
        << "half way down, yaw " << yaw;
  }
  EXPECT_EQ(Run(Node("IsRayCastDir", R"("m_vDir": [0, 0, 0])")), S::Failure) << "a zero vector never hits";
  // The tree member still holds the tree of the last Run, so this is the task that was given the
  // zero vector.
  auto* task = TaskOf<hw::IsRayCastDir>(*tree, 1);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->m_fDistance, 0.f);
}

TEST_F(RayTest, TheForwardRayReachesTheWallOnlyWithinItsDistance) {
  role->transform().SetPosition({0.f, 0.f, 17.f});
  // From z 17 a 3 m ray reaches the wall at z 20, while a 2 m ray ends at z 19, short of it.
  EXPECT_EQ(Run(Node("IsRayCastForward", R"("m_fDistance": 3.0)")), S::Success);
  EXPECT_EQ(Run(Node("IsRayCastForward", R"("m_fDistance": 2.0)")), S::Failure);
  Face(*role, 180.f);
  EXPECT_EQ(Run(Node("IsRayCastForward", R"("m_fDistance": 3.0)")), S::Failure) << "turned away";
}

TEST_F(RayTest, TheOffsetIsInTheRolesAxesFromAPointAhead) {
  EXPECT_EQ(Run(Node("IsRayCastForwardOffset", R"("m_vOffset": [0, -2, 0])")), S::Success) << "down";
  // A post 1 m ahead and 1 m to the right of the role as it stands, at hip height.
  const eng::Vector3 hip = role->OffsetHipPos();
  // The ray starts ahead of the role and runs 1 m sideways, to hip.x + 1. The box is centred at
  // hip.x + 1.2, so the ray just enters its near side.
  eng::CreateBox("Post", {hip.x + 1.2f, hip.y, hip.z + 1.f}, {0.5f, 0.5f, 0.5f}, eng::kIdentity,
                 eng::Layers::NameToLayer("Ground"));
  EXPECT_EQ(Run(Node("IsRayCastForwardOffset", R"("m_vOffset": [1, 0, 0])")), S::Success) << "to the right";
  EXPECT_EQ(Run(Node("IsRayCastForwardOffset", R"("m_vOffset": [-1, 0, 0])")), S::Failure) << "to the left";
  EXPECT_EQ(Run(Node("IsRayCastForwardOffset", R"("m_vOffset": [1, 0, 0], "m_fForwardDistance": 3.0)")), S::Failure)
      << "from 3 m ahead, past the post";
  Face(*role, 180.f);
  // Facing -z, a forward distance of -1 puts the start back at hip.z + 1, beside the post, and the
  // role's left is now +x.
  EXPECT_EQ(Run(Node("IsRayCastForwardOffset", R"("m_vOffset": [-1, 0, 0], "m_fForwardDistance": -1.0)")),
            S::Success)
      << "turned round, the role's left points at the post";
  EXPECT_EQ(Run(Node("IsRayCastForwardOffset", R"("m_vOffset": [0, 0, 0])")), S::Failure) << "zero vector";
}

TEST_F(RayTest, ATriggerInTheWayCountsAsTheSettingSays) {
  // The gate stands 2 m ahead of the role at z 5. A 3 m ray ends at z 8, far short of the wall, so
  // a Success can only come from the gate.
  eng::GameObject* gate = eng::CreateBox("Gate", {0.f, 1.f, 7.f}, {4.f, 4.f, 0.5f}, eng::kIdentity,
                                         eng::Layers::NameToLayer("Ground"));
  gate->GetComponent<eng::BoxCollider>()->SetTrigger(true);
  const struct {
    const char* setting;
    // The physics-wide setting, which should matter only for UseGlobal. Ignore is paired with true
    // and Collide with false, so that each has to override it.
    bool global;
    S expected;
  } cases[] = {
      {"", true, S::Failure},  // the default ignores triggers
      {R"(, "m_eQueryTriggerInteraction": "Ignore")", true, S::Failure},
      {R"(, "m_eQueryTriggerInteraction": "Collide")", false, S::Success},
      {R"(, "m_eQueryTriggerInteraction": "UseGlobal")", true, S::Success},
      {R"(, "m_eQueryTriggerInteraction": "UseGlobal")", false, S::Failure},
  };
  for (const auto& c : cases) {
    eng::Physics::SetQueriesHitTriggers(c.global);
    EXPECT_EQ(Run(Node("IsRayCastForward", std::string(R"("m_fDistance": 3.0)") + c.setting)), c.expected)
        << c.setting << " global " << c.global;
  }
}

TEST_F(RayTest, ATriggerSettingThatIsNoneOfTheNamesRefusesTheFile) {
  eng::ContentError error;
  const auto asset = eng::bt::ReadTree(
      "BehaviorTree/Test",
      nlohmann::json::parse(R"({"kind": "BehaviorTree", "format": 1, "root": )" +
                            Node("IsRayCastForward", R"("m_eQueryTriggerInteraction": "Sometimes")") + "}"),
      error);
  // An unknown setting gives no tree at all instead of falling back to the default of ignoring
  // triggers.
  EXPECT_FALSE(asset);
  EXPECT_NE(error.Text().find("Sometimes"), std::string::npos) << error.Text();
}

}  // namespace
}  // namespace frame_testing
