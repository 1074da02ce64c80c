// `harlowin scenario props`: props of the prop table's kinds in the sandbox. The player knocks a
// crate over (it leaves a physics copy pushed away from the player, gone after 8 s) and blows up
// an explosive barrel; every prop operation is noted as it happens.

#include <string>

#include "app/scenario_script.h"
#include "characters/character.h"
#include "characters/role.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "match/match.h"
#include "platform/sandbox.h"
#include "world/prop.h"

namespace app {
namespace {

constexpr float kCopySeconds = 9.f;  // past the copy's 8 s

// A prop named after its type with its visual object below it (tag, mesh, material).
template <class Tag>
hw::Prop* PlaceProp(eng::Engine& engine, const std::string& type, const eng::Vector3& at, eng::Material* material,
                    const std::shared_ptr<eng::Mesh>& mesh) {
  eng::GameObject* o = engine.CreateObject(type + "#1");
  // Kept inactive while it is put together, so it is switched on only when the tag, mesh and
  // material are in place and `m_pPropTag` is set.
  o->SetActive(false);
  o->transform().SetPosition(at);
  auto* prop = o->AddComponent<hw::Prop>();
  eng::GameObject* visual = engine.CreateObject("Visual");
  visual->transform().SetParent(&o->transform(), false);
  auto* tag = visual->AddComponent<Tag>();
  tag->m_sPropType = type;
  tag->m_fSqrRadius = 0.5f;
  visual->AddComponent<eng::MeshFilter>()->SetSharedMesh(mesh);
  visual->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
  prop->m_pPropTag = tag;
  o->SetActive(true);
  return prop;
}

// Finds the physics copy by what sets it apart: alive, not the prop's own object, the same name,
// and a Rigidbody. The first match wins, so this relies on no second prop of that type carrying a
// Rigidbody; null when none matches.
eng::GameObject* CopyOf(eng::Engine& engine, const hw::Prop& prop) {
  for (const auto& o : engine.objects())
    if (o->IsAlive() && o.get() != &prop.gameObject() && o->name() == prop.gameObject().name() &&
        o->GetComponent<eng::Rigidbody>())
      return o.get();
  return nullptr;
}

}  // namespace

void PropsScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  eng::Engine& engine = sandbox.engine();
  // The hook is static and refers to `run`, so it must not outlive this call. It is set before the
  // props are made, so that whatever they report while being created is noted too.
  hw::Prop::s_world.trace = [&run](hw::Prop& prop, const char* what, hw::Role*) {
    ScenarioEvent& e = run.Note(what);
    e.fields["prop"] = std::string(hw::EnumName(prop.m_ePropType));
    e.fields["m_iId"] = prop.m_iId;
    e.fields["m_fHealth"] = prop.m_fHealth;
  };
  // Clears the hook on each way out, early returns included.
  struct Untrace {
    ~Untrace() { hw::Prop::s_world.trace = {}; }
  } untrace;

  eng::RenderSystem& render = eng::RenderSystem::Of(engine);
  eng::Material* material = render.CreateMaterial("Props", render.FindShader(eng::kLitShaderName));
  auto mesh = std::make_shared<eng::Mesh>("PropBox");
  mesh->SetVertices({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, {-0.5f, 1, 0.5f}});
  mesh->SetIndices(0, {0, 1, 2, 0, 2, 3});
  hw::Prop* crate = PlaceProp<hw::PropTagAddRigidbody>(engine, "crate_01", {3.f, 0.f, 4.f}, material, mesh);
  hw::Prop* barrel = PlaceProp<hw::PropTagExplosion>(engine, "SM_Prop_Barrel_02", {-3.f, 0.f, 4.f}, material, mesh);
  hw::Character* player = sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true);
  auto* role = dynamic_cast<hw::Role*>(player);
  // The cast gives null both for a failed spawn and for a character that is no Role, so one test
  // covers both.
  if (!role) return run.Fail("no player role");
  StepScenario(sandbox, run);
  if (!crate->m_pPropInitial || !barrel->m_pPropInitial) return run.Fail("the props found no record of their type");
  run.Note("placed").fields["meshes"] = sandbox.match().m_pPropTypeMeshDict.size();

  crate->BeHit(*role, 10.f);
  // No frame runs between the hit and the search, so the copy has to exist by the time BeHit
  // returns.
  eng::GameObject* copy = CopyOf(engine, *crate);
  if (!crate->Finished() || !copy) return run.Fail("the knocked crate left no physics copy");
  for (int i = 0; i < 10; ++i) StepScenario(sandbox, run);
  const eng::Vector3 moved = copy->transform().position();
  run.Note("knocked").fields["copy_z"] = moved.z;
  // The player starts at the origin and the crate at x 3, z 4, so a push away from him raises z
  // above 4. A failure here does not return, and the barrel is still tried.
  if (moved.z <= 4.f) run.Fail("the crate's copy was not pushed away from the player");

  barrel->BeHit(*role, 40.f);
  if (!barrel->Finished()) return run.Fail("the explosive barrel did not go off");
  // The copy may be destroyed during the wait, so from here on it is reached through the handle
  // and not the raw pointer.
  const eng::Handle<eng::GameObject> copyHandle(copy);
  // The 9 s count from here, after the ten frames above, which leaves more than a second beyond
  // the copy's 8 s.
  const float end = hw::GameManager::m_fTime + kCopySeconds;
  while (hw::GameManager::m_fTime < end) StepScenario(sandbox, run);
  run.Note("settled").fields["copy"] = copyHandle.Get() ? "kept" : "gone";
  if (copyHandle.Get()) run.Fail("the crate's copy outlived its 8 s");
  run.state["m_pAllPropList"] = sandbox.match().m_pAllPropList.size();
  run.state["staticBatches"] = render.staticBatches().size();
}

}  // namespace app
