#pragma once
// A computer role, rivals beside it and a small world of plain units, for focus and move tasks
// started one by one; the test calls the installed calculator itself.

#include <string>
#include <vector>

#include "../frame/frame_fixture.h"
#include "ai/world_query.h"
#include "characters/role.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "foundation/unit.h"
#include "platform/sandbox.h"

namespace action_testing {

using eng::bt::TaskStatus;

// A path point with its arrival radius.
class TestPathPoint : public hw::Unit {
 public:
  float radius = 0.f;
};

// The world's lists, filled by the test; a path point tells its radius.
struct TestWorld : hw::WorldQuery {
  const UnitList& AdvantagePoints() override { return advantagePoints; }
  float PathPointRadius(const hw::Unit& point) const override {
    const auto* path = dynamic_cast<const TestPathPoint*>(&point);
    return path ? path->radius : 0.f;
  }
  UnitList advantagePoints;
};

class ActionTest : public frame_testing::FrameTest {
 protected:
  ActionTest() : saved(hw::WorldQuery::Instance()) { hw::WorldQuery::SetInstance(&world); }
  ~ActionTest() override { hw::WorldQuery::SetInstance(saved); }

  // Soldiers that stand where they were put: the test sandbox gives them no tree.
  hw::Character* Rival(const eng::Vector3& at) {
    return sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamB, at);
  }
  hw::Character* Mate(const eng::Vector3& at) {
    return sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, at);
  }
  // A plain unit placed at a point, its stored position read once.
  template <class T = hw::Unit>
  T* Place(const eng::Vector3& at) {
    eng::GameObject* go = sandbox->engine().CreateObject("Unit");
    go->transform().SetLocalPosition(at);
    T* unit = go->AddComponent<T>();
    unit->LocalPosCache();
    return unit;
  }
  // A one-task tree of that task with those parameters, started by one tick.
  template <class T>
  T* Start(const std::string& task, const std::string& params = "{}") {
    trees.push_back(Tree(R"({"task": ")" + task + R"(", "id": 1, "params": )" + params + "}"));
    if (!trees.back()) return nullptr;
    trees.back()->Tick();
    return TaskOf<T>(*trees.back(), 1);
  }
  eng::Vector3 Focus() {
    role->m_pCalculateFocusPos();
    return role->m_vAIFocusPos;
  }
  eng::Vector3 Destination() {
    role->m_pCalculateMovePos();
    return role->m_vAIDestination;
  }

  hw::WorldQuery* saved;
  TestWorld world;
  std::vector<std::unique_ptr<eng::bt::TreeInstance>> trees;
};

}  // namespace action_testing
