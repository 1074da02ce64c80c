#pragma once
// The sandbox's test ground (a 4 m wall across z 20, the platform at z -30) with the role at
// (0, 0, 5) facing +z, mates and rivals placed by the test, and trees ticked once after a frame so
// that positions and colliders are where the test put them.

#include <string>

#include "../frame/frame_fixture.h"
#include "characters/role.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "platform/sandbox.h"

namespace frame_testing {

class SenseTest : public FrameTest {
 protected:
  hw::Role* Place(hw::ETeam team, const eng::Vector3& at) {
    auto* c = dynamic_cast<hw::Role*>(sandbox->Spawn(hw::ECharacterType::Soldier, team, at));
    EXPECT_NE(c, nullptr);
    return c;
  }
  hw::Role* Rival(const eng::Vector3& at) { return Place(hw::ETeam::TeamB, at); }
  hw::Role* Mate(const eng::Vector3& at) { return Place(hw::ETeam::TeamA, at); }
  static void Face(hw::Character& c, float yawDegrees) { c.transform().SetRotation(eng::Euler(0.f, yawDegrees, 0.f)); }

  // One frame (the looks are set after it, so that no upkeep overwrites them), then one tick of
  // a fresh tree from the root node's text; the role's caches start empty.
  TaskStatus Run(const std::string& root, const eng::Vector3* roleLooksAt = nullptr) {
    sandbox->Step();
    eng::Physics::SyncTransforms();
    if (roleLooksAt) role->m_vLookAtPos = *roleLooksAt;
    role->ClearFrameCaches();
    tree = Tree(root);
    EXPECT_TRUE(tree);
    if (!tree) return TaskStatus::Inactive;
    tree->Tick();
    return tree->lastStatus();
  }
  // A band member's node.
  static std::string Band(const std::string& task, float greater, float less, const std::string& more = "") {
    return R"({"task": ")" + task + R"(", "id": 1, "params": {"DistanceGreater": )" + std::to_string(greater) +
           R"(, "DistanceLess": )" + std::to_string(less) + more + "}}";
  }

  std::unique_ptr<eng::bt::TreeInstance> tree;
};

}  // namespace frame_testing
