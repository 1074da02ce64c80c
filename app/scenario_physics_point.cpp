// `harlowin scenario physics-point`: a free spot on the sandbox's ground that the AI may walk
// to. The player walks into it and out again on the HUD's stick; then two computer characters
// walk into it, stand in it together and leave it in one step. While anyone stands in it the
// point is absent from the match's free list; empty, it is listed exactly once.

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scenario_script.h"
#include "characters/character.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"
#include "world/markers.h"

namespace app {
namespace {

constexpr float kPointZ = 12.f;
constexpr float kPhaseSeconds = 10.f;  // the longest any walk may take
constexpr float kRadius = 1.2f;        // of the point's trigger sphere
constexpr float kInsideSqr = kRadius * kRadius;  // a body whose feet stand this near is in it

struct Stage {
  hw::Sandbox& sandbox;
  ScenarioRun& run;
  hw::PhysicsPoint* point = nullptr;

  int Listed() const {
    const auto& list = sandbox.match().m_pAllPhysicsPointList;
    return static_cast<int>(std::count(list.begin(), list.end(), eng::Handle<hw::Unit>(point)));
  }
  // Frames until `done` holds; false (the run failed naming `what`) after kPhaseSeconds.
  bool Until(const std::function<bool()>& done, const std::string& what) {
    return StepUntil(sandbox, run, done, kPhaseSeconds, what);
  }
  // Notes the point's state and fails unless it is listed as many times as expected.
  bool Expect(const char* event, int listed) {
    ScenarioEvent& e = run.Note(event);
    e.fields["inside"] = point->Occupants();
    e.fields["listed"] = Listed();
    if (Listed() == listed) return true;
    run.Fail(std::string(event) + ": the point is listed " + std::to_string(Listed()) + " times, not " +
             std::to_string(listed));
    return false;
  }
};

void Stick(float x, float y) {
  if (hw::GameManager* gm = hw::GameManager::Instance()) {
    gm->m_fLeftStickHorizontal = x;
    gm->m_fLeftStickVertical = y;
  }
}

}  // namespace

void PhysicsPointScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  // The desktop HUD reads the game manager's left stick.
  hw::GameManager::m_eRuntimePlatform = eng::RuntimePlatform::LinuxPlayer;
  if (!hw::GameManager::Instance()) return run.Fail("no game manager holds the stick");
  const nlohmann::json desc = {
      {"name", "PhysicsPoint"},
      {"position", {0, 0, kPointZ}},
      {"components",
       {{{"type", "PhysicsPoint"}},
        {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", kRadius}, {"center", {0, 1, 0}}}}}};
  eng::ContentError error;
  const auto tmpl = eng::ObjectTemplate::FromJson("Scenario/PhysicsPoint", desc, "scenario", error);
  eng::GameObject* object = tmpl ? tmpl->Instantiate() : nullptr;
  Stage s{sandbox, run, object ? object->GetComponent<hw::PhysicsPoint>() : nullptr};
  if (!s.point) return run.Fail("the physics point could not be made: " + error.Text());
  StepScenario(sandbox, run);
  if (!s.Expect("point-free", 1)) return;

  hw::Character* player = sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, kPointZ - 6.f}, true);
  if (!player) return run.Fail("no player");
  run.Note("player-walks").fields["stick"] = "forward";
  Stick(0.f, 1.f);
  if (!s.Until([&] { return s.point->Occupants() > 0; }, "the player never reached the point")) return Stick(0.f, 0.f);
  if (!s.Expect("player-in", 0)) return Stick(0.f, 0.f);
  if (!s.Until([&] { return s.point->Occupants() == 0; }, "the player never left the point")) return Stick(0.f, 0.f);
  Stick(0.f, 0.f);
  if (!s.Expect("player-out", 1)) return;
  run.state["player_z"] = player->LocalPosCache().z;

  // Two walk in from either side and stand in it together.
  hw::Character* left = sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {-6.f, 0.f, kPointZ});
  hw::Character* right = sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {6.f, 0.f, kPointZ});
  if (!left || !right) return run.Fail("no walkers");
  StepScenario(sandbox, run);  // the bodies start where they were put
  for (hw::Character* c : {left, right}) c->m_vAIDestination = c->m_vAIFocusPos = eng::Vector3(0.f, 0.f, kPointZ);
  run.Note("two-walk").fields["to"] = "the point";
  const eng::Vector3 centre(0.f, 0.f, kPointZ);
  const auto inside = [&](hw::Character& c) {
    const eng::Vector3 p = c.LocalPosCache();
    return (p.x - centre.x) * (p.x - centre.x) + (p.z - centre.z) * (p.z - centre.z) < kInsideSqr;
  };
  if (!s.Until([&] { return inside(*left) && inside(*right); }, "the two never stood in the point together")) {
    run.state["left"] = {left->LocalPosCache().x, left->LocalPosCache().z};
    run.state["right"] = {right->LocalPosCache().x, right->LocalPosCache().z};
    return;
  }
  for (int i = 0; i < 5; ++i) StepScenario(sandbox, run);
  if (!s.Expect("two-in", 0)) return;

  // Both step out in the same frame.
  const eng::Vector3 outLeft(-6.f, 0.f, kPointZ), outRight(6.f, 0.f, kPointZ);
  left->DrivableOrSelfSetPos(outLeft);
  right->DrivableOrSelfSetPos(outRight);
  left->m_vAIDestination = left->m_vAIFocusPos = outLeft;
  right->m_vAIDestination = right->m_vAIFocusPos = outRight;
  StepScenario(sandbox, run);
  StepScenario(sandbox, run);
  if (!s.Expect("two-out", 1)) return;
  run.state["listed"] = s.Listed();
  run.state["inside"] = s.point->Occupants();
}

}  // namespace app
