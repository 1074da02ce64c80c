// `harlowin scenario tank` and `helicopter`: the player in the sandbox takes a rifle into a tank
// and fires its cannon, then flies a helicopter up, around, still and down. Each step notes what
// the driver holds and, in flight, the lift force and the heading.

#include <cmath>
#include <string>
#include <vector>

#include "app/scenario_script.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/enums/item_types.h"
#include "data/enums/vehicle_types.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "engine/assets/object_template.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/pool/resource_cache.h"
#include "platform/sandbox.h"
#include "world/mounted_weapon.h"
#include "world/vehicle_types.h"

namespace app {
namespace {

template <class T>
T* Place(hw::EVehicleType type, const eng::Vector3& at, ScenarioRun& run) {
  const std::optional<std::string> path = hw::AssetPathTool::GetVehicleTypePath(type);
  const auto tmpl = path ? hw::ResourceCache::Load<eng::ObjectTemplate>(*path) : nullptr;
  eng::GameObject* object = tmpl ? tmpl->Instantiate() : nullptr;
  T* vehicle = object ? object->GetComponent<T>() : nullptr;
  if (!vehicle) {
    run.Fail("no " + std::string(hw::EnumName(type)) + " template with its own class at " + path.value_or("?"));
    return nullptr;
  }
  object->transform().SetPosition(at);
  vehicle->Init(hw::GameUtil::NextUniqueId(), type);
  return vehicle;
}

// The player with a rifle drawn from slot 0.
hw::Role* ArmedPlayer(hw::Sandbox& sandbox, ScenarioRun& run) {
  std::vector<hw::StackItem> slots;
  for (int i = 0; i < 10; ++i) slots.emplace_back(i);
  auto* player = dynamic_cast<hw::Role*>(sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true, &slots));
  if (!player) {
    run.Fail("no player role");
    return nullptr;
  }
  hw::Sandbox::Scripted(*player);
  for (int i = 0; i < 5; ++i) StepScenario(sandbox, run);
  hw::StackItem& slot = player->m_pBackPackDataList[0];
  slot.SetItemType(hw::EItemType::AK47);
  slot.m_iCount = 1;
  slot.m_iEndure = slot.MaxEndure();
  player->MakeLiveItem(slot);
  player->m_iDesireSlotIndex = 0;
  player->SwitchItem();
  for (int i = 0; i < 90 && !player->m_pAcitveItem; ++i) StepScenario(sandbox, run);
  if (!player->m_pAcitveItem) run.Fail("the player never took the rifle");
  return player->m_pAcitveItem ? player : nullptr;
}

std::string InHand(const hw::Role& role) {
  const hw::Item* item = role.m_pAcitveItem.Get();
  return item ? std::string(hw::EnumName(item->m_eItemType)) : "nothing";
}

float Heading(const eng::Transform& t) {
  const eng::Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * 57.29578f;
}

}  // namespace

// ---- tank -----------------------------------------------------------------------------------------

void TankScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  // Armed first: a vehicle in reach of the player's scan would take it in with empty hands.
  hw::Role* player = ArmedPlayer(sandbox, run);
  if (!player) return;
  hw::Tank* tank = Place<hw::Tank>(hw::EVehicleType::Tank, {0.f, 0.f, 5.f}, run);
  if (!tank) return;
  hw::Item* rifle = player->m_pAcitveItem.Get();
  hw::Turret* cannon = tank->m_pTurret.Get();
  if (!cannon) return run.Fail("the tank has no cannon");
  StepScenario(sandbox, run);
  const eng::Rigidbody* body = tank->m_pRigidbody.Get();
  run.Note("placed").fields["centerOfMassY"] = body ? body->centerOfMass().y : 0.f;
  if (!body || body->centerOfMass().y > -1.9f) return run.Fail("the tank's centre of mass was not lowered");

  if (player->m_pDrivable.Get() != tank) player->TryEnterDrivable(*tank);
  if (player->m_pDrivable.Get() != tank) return run.Fail("the player did not enter the tank");
  ScenarioEvent& enter = run.Note("DriverEnter");
  enter.fields["inHand"] = InHand(*player);
  enter.fields["m_iSlotIndexCache"] = tank->m_iSlotIndexCache;
  if (player->m_pAcitveItem.Get() != cannon) return run.Fail("the cannon is not the driver's weapon");

  player->m_vLookAtPos = cannon->transform().position() + eng::Vector3(0.f, 0.f, 30.f);
  const int before = cannon->m_pCurrentData->m_iMagAmmo;
  player->OnTouchDownA();
  player->OnTouchUpA();
  for (int i = 0; i < 15 && cannon->m_pCurrentData->m_iMagAmmo >= before; ++i) StepScenario(sandbox, run);
  ScenarioEvent& fire = run.Note("FireOnce");
  fire.fields["magazine"] = cannon->m_pCurrentData->m_iMagAmmo;
  if (cannon->m_pCurrentData->m_iMagAmmo >= before) return run.Fail("the cannon did not fire");

  player->OnTouchDownJ();
  if (player->m_pDrivable) return run.Fail("the exit button did not leave the tank");
  for (int i = 0; i < 3; ++i) StepScenario(sandbox, run);
  run.Note("DriverExit").fields["inHand"] = InHand(*player);
  if (player->m_pAcitveItem.Get() != rifle) return run.Fail("the rifle did not come back");
  if (!cannon->gameObject().activeSelf()) run.Fail("the cannon left its tank");
}

// ---- helicopter -----------------------------------------------------------------------------------

void HelicopterScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  hw::Role* player = ArmedPlayer(sandbox, run);
  if (!player) return;
  hw::Helicopter* heli = Place<hw::Helicopter>(hw::EVehicleType::Helicopter, {0.f, 0.f, 6.f}, run);
  if (!heli) return;
  hw::Item* rifle = player->m_pAcitveItem.Get();
  for (int i = 0; i < 10; ++i) StepScenario(sandbox, run);
  const float ground = heli->transform().position().y;
  if (player->m_pDrivable.Get() != heli) player->TryEnterDrivable(*heli);
  if (player->m_pDrivable.Get() != heli) return run.Fail("the player did not enter the helicopter");
  run.Note("DriverEnter").fields["inHand"] = InHand(*player);
  const auto lift = [&](const char* phase) {
    ScenarioEvent& e = run.Note("lift");
    const eng::Vector3 f = heli->LiftForce();
    e.fields["phase"] = phase;
    e.fields["force"] = {f.x, f.y, f.z};
    e.fields["height"] = heli->transform().position().y - ground;
  };
  // The stick as the HUD reads it each frame (the desktop's left stick): a stick pushed here
  // and not there would be released again by the HUD's own frame. The heading is followed frame
  // by frame, so that a turn past a half circle still counts its way.
  hw::GameManager::m_eRuntimePlatform = eng::RuntimePlatform::LinuxPlayer;
  hw::GameManager* gm = hw::GameManager::Instance();
  if (!gm) return run.Fail("no game manager holds the stick");
  float turned = 0.f;
  const auto fly = [&](float seconds, float x, float y) {
    gm->m_fLeftStickHorizontal = x;
    gm->m_fLeftStickVertical = y;
    const float end = hw::GameManager::m_fTime + seconds;
    while (hw::GameManager::m_fTime < end) {
      const float before = Heading(heli->transform());
      StepScenario(sandbox, run);
      turned += std::remainder(Heading(heli->transform()) - before, 360.f);
    }
    gm->m_fLeftStickHorizontal = gm->m_fLeftStickVertical = 0.f;
  };

  // Up with D while the rotor spins up.
  player->OnPressedD();
  fly(6.f, 0.f, 0.f);
  lift("takeOff");
  if (heli->transform().position().y - ground < 0.5f) return run.Fail("the helicopter did not take off");

  // Toward a target to the right: the heading grows (clockwise seen from above).
  turned = 0.f;
  fly(0.5f, 1.f, 0.f);
  ScenarioEvent& yaw = run.Note("yaw");
  yaw.fields["degrees"] = turned;
  lift("turn");
  if (turned < 1.f) return run.Fail("the helicopter did not turn toward the target on its right");

  // The stick released: no thrust, only the lift.
  fly(1.f, 0.f, 0.f);
  lift("hover");
  if (heli->LiftForce().x != 0.f || heli->LiftForce().z != 0.f) return run.Fail("a released stick still drives");

  // Down with E, then let it settle on its wheels.
  player->OnTouchUpD();
  player->OnPressedE();
  fly(0.2f, 0.f, 0.f);
  lift("descend");
  if (heli->LiftForce().y >= -10.f) return run.Fail("E does not push down harder while held");
  player->OnTouchUpE();
  fly(4.f, 0.f, 0.f);
  lift("landed");
  if (heli->transform().position().y - ground > 0.5f) return run.Fail("the helicopter did not land");

  player->OnTouchDownJ();
  if (player->m_pDrivable) return run.Fail("the exit button did not leave the helicopter");
  for (int i = 0; i < 3; ++i) StepScenario(sandbox, run);
  run.Note("DriverExit").fields["inHand"] = InHand(*player);
  if (player->m_pAcitveItem.Get() != rifle) run.Fail("the rifle did not come back");
}

}  // namespace app
