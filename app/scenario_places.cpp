// `harlowin scenario house` and `harlowin scenario triggers`: the scenery's places and volumes
// in the sandbox. House: the player sits on a chair holding a rifle and stands up with it, a
// computer sitter steps back off the seat, an owner goes into its house, the player (no owner)
// knocks and the owner comes out facing him, and a door turns physical as the player comes, is
// pushed and turns static again once it rests. Triggers: up and down a ladder, a kill volume, an
// activate-once volume entered twice, the forbidden wall shown and a character pushed out of a
// nav-mesh box.

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenario_script.h"
#include "characters/character.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "data/stack_item.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/nav/nav_modifier_volume.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"
#include "world/chair.h"
#include "world/door.h"
#include "world/house_entrance.h"
#include "world/places.h"
#include "world/triggers.h"

namespace app {
namespace {

// The places' trace hook notes every event while the scenario runs.
struct TraceScope {
  explicit TraceScope(ScenarioRun& run) : saved(hw::Places::s_world.trace) {
    hw::Places::s_world.trace = [&run](const char* what, eng::Component* who, eng::Component& where) {
      ScenarioEvent& e = run.Note(what);
      if (who) e.fields["who"] = who->gameObject().name();
      e.fields["where"] = where.gameObject().name();
    };
  }
  ~TraceScope() { hw::Places::s_world.trace = saved; }
  std::function<void(const char*, eng::Component*, eng::Component&)> saved;
};

struct Stage {
  hw::Sandbox& sandbox;
  ScenarioRun& run;
  eng::GameObject* Object(const std::string& name, const eng::Vector3& at) {
    eng::GameObject* o = sandbox.engine().CreateObject(name);
    o->transform().SetPosition(at);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) StepScenario(sandbox, run);
  }
  bool Until(const std::function<bool()>& done, float seconds, const std::string& what) {
    return StepUntil(sandbox, run, done, seconds, what);
  }
  hw::Role* SpawnRole(hw::ECharacterType type, const eng::Vector3& at, bool player,
                      const std::vector<hw::StackItem>* slots = nullptr) {
    auto* role = dynamic_cast<hw::Role*>(sandbox.Spawn(type, hw::ETeam::TeamA, at, player, slots));
    if (role) hw::Sandbox::Scripted(*role);
    return role;
  }
  static void Place(hw::Character& c, const eng::Vector3& at) { c.DrivableOrSelfSetPos(at); }
};

float Flat(const eng::Vector3& a, const eng::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void HouseScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  TraceScope trace(run);
  Stage s{sandbox, run};
  // A chair with one seat at its centre.
  eng::GameObject* chairObject = s.Object("Chair", {4.f, 0.f, 6.f});
  eng::GameObject* seat = s.Object("Seat", {4.f, 0.f, 6.f});
  seat->transform().SetParent(&chairObject->transform(), true);
  auto* chairTag = chairObject->AddComponent<hw::ChairTag>();
  chairTag->m_pSitPosList.emplace_back(seat);
  auto* chair = chairObject->AddComponent<hw::Chair>();
  chair->m_pPropTag = chairTag;
  // A house of Naoko's, its door box 2 m high at (-6, 0, 10).
  eng::GameObject* house = s.Object("House", {-6.f, 0.f, 12.f});
  auto* houseTag = house->AddComponent<hw::HouseTag>();
  houseTag->m_pHouseOwnerList = {"Naoko"};
  houseTag->OnCreate();
  eng::GameObject* door = s.Object("Entrance", {-6.f, 1.f, 10.f});
  door->transform().SetParent(&house->transform(), true);
  door->AddComponent<eng::BoxCollider>()->SetSize({1.f, 2.f, 0.2f});
  auto* entrance = door->AddComponent<hw::HouseEntrance>();
  entrance->m_pPropTag = houseTag;
  // A hinged door at (8, 1, 14).
  eng::GameObject* wing = s.Object("Door", {8.f, 1.f, 14.f});
  wing->AddComponent<eng::BoxCollider>()->SetSize({1.f, 2.f, 0.1f});
  auto* wingBody = wing->AddComponent<eng::Rigidbody>();
  wingBody->SetUseGravity(false);
  wingBody->SetAngularDrag(2.f);
  wing->AddComponent<eng::HingeJoint>()->anchor = {-0.5f, 0.f, 0.f};
  auto* doorTag = wing->AddComponent<hw::DoorTag>();

  std::vector<hw::StackItem> slots;
  for (int i = 0; i < 12; ++i) slots.emplace_back(i);
  hw::Role* player = s.SpawnRole(hw::ECharacterType::Soldier, {4.f, 0.f, 4.f}, true, &slots);
  if (!player) return run.Fail("no player");
  s.Frames(2);
  hw::StackItem& slot = player->m_pBackPackDataList[0];
  slot.SetItemType(hw::EItemType::AK47);
  slot.m_iCount = 1;
  slot.m_iEndure = slot.MaxEndure();
  player->MakeLiveItem(slot);
  player->m_iDesireSlotIndex = 0;
  player->SwitchItem();
  if (!s.Until([&] { return player->m_pAcitveItem.Get() != nullptr; }, 3.f, "the player never took the rifle")) return;
  hw::Item* rifle = player->m_pAcitveItem.Get();

  // The player sits down with empty hands and stands up with the rifle (button J).
  chair->DoInteract(*player);
  if (player->m_pDrivable.Get() != chair) return run.Fail("the player did not sit down");
  if (player->m_pAcitveItem.Get()) return run.Fail("the player sat holding the rifle");
  if (Flat(player->transform().position(), seat->transform().position()) > 1e-3f)
    return run.Fail("the player is not on the seat");
  s.Frames(3);
  player->m_pExitDrivableClock.ExpireNow();
  player->OnTouchDownJ();
  if (player->m_pDrivable) return run.Fail("button J did not stand the player up");
  if (!s.Until([&] { return player->m_pAcitveItem.Get() == rifle; }, 3.f, "the rifle did not come back")) return;
  run.Note("rifle back").fields["slot"] = chair->m_iSlotIndexCache;

  // A computer sitter 1 m east of the seat steps back there.
  hw::Role* sitter = s.SpawnRole(hw::ECharacterType::Soldier, {5.f, 0.f, 6.f}, false);
  if (!sitter) return run.Fail("no sitter");
  s.Frames(2);
  chair->DoInteract(*sitter);
  s.Frames(3);
  chair->DriverExit(*sitter);
  const float back = Flat(sitter->transform().position(), {5.f, 0.f, 6.f});
  run.Note("stepped back").fields["off"] = back;
  if (back > 0.05f) return run.Fail("the computer sitter did not step back off the seat");

  // The owner goes in; the player, no owner, knocks; the owner comes out facing the player.
  hw::Role* owner = s.SpawnRole(hw::ECharacterType::Naoko, {-6.f, 0.f, 8.f}, false);
  if (!owner) return run.Fail("no owner");
  s.Frames(2);
  entrance->DoInteract(*owner);
  if (owner->m_pDrivable.Get() != entrance) return run.Fail("the owner did not go in");
  s.Place(*player, {-3.f, 0.f, 10.f});
  s.Frames(2);
  entrance->DoInteract(*player);
  if (player->m_pDrivable) return run.Fail("the player went into a house he does not own");
  if (!s.Until([&] { return owner->m_bHearKnockDoor; }, 3.f, "the owner never heard the knock")) return;
  owner->m_pExitDrivableClock.ExpireNow();
  entrance->DriverExit(*owner);
  const eng::Vector3 towards = player->LocalPosCache() - owner->LocalPosCache();
  const eng::Vector3 facing = owner->transform().rotation() * eng::Vector3(0.f, 0.f, 1.f);
  const float cosine = (facing.x * towards.x + facing.z * towards.z) / std::hypot(towards.x, towards.z);
  run.Note("faces").fields["cos"] = cosine;
  if (cosine < 0.99f) return run.Fail("the owner does not face the player");

  // The door: physical while the player is near, pushed, static again once it rests.
  hw::DoorUnit* physical = doorTag->m_pDoorUnit.Get();
  if (!physical) return run.Fail("the door made no physical copy");
  s.Place(*player, {8.f, 0.f, 12.f});
  if (!s.Until([&] { return physical->ActiveDoorUnitState(); }, 1.f, "the door never turned physical")) return;
  run.Note("door").fields["state"] = "physical";
  if (eng::Rigidbody* body = physical->m_pRigidbody.Get())
    body->AddForceAtPosition({0.f, 0.f, 5.f}, physical->transform().TransformPoint({0.5f, 0.f, 0.f}),
                             eng::ForceMode::Impulse);
  s.Frames(10);
  const eng::Quaternion rest = doorTag->m_vQuaternionCache;
  const float turned = std::acos(std::min(1.f, std::fabs(glm::dot(physical->transform().rotation(), rest)))) * 2.f *
                       eng::kRad2Deg;
  run.Note("door").fields["pushed"] = turned;
  if (turned < 10.f) return run.Fail("the push did not swing the door");
  s.Place(*player, {0.f, 0.f, 0.f});
  if (!s.Until([&] { return doorTag->ActiveGOState(); }, 20.f, "the door never came back to rest")) return;
  run.Note("door").fields["state"] = "static";
  run.state["m_pAllChairList"] = sandbox.match().m_pAllChairList.size();
  run.state["m_pAllHouseEntranceList"] = sandbox.match().m_pAllHouseEntranceList.size();
  run.state["m_pAllDoorTagList"] = sandbox.match().m_pAllDoorTagList.size();
}

void TriggersScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  TraceScope trace(run);
  Stage s{sandbox, run};
  // A ladder from (10, 0, 0) to the roof of a 4 m block.
  eng::GameObject* block = s.Object("Roof", {10.f, 2.f, 3.f});
  block->AddComponent<eng::BoxCollider>()->SetSize({3.f, 4.f, 3.f});
  auto* bottom = s.Object("LadderBottom", {10.f, 0.f, 0.f})->AddComponent<hw::LadderPortal>();
  auto* top = s.Object("LadderTop", {10.f, 4.f, 3.f})->AddComponent<hw::LadderPortal>();
  bottom->m_pOtherLadderPortal = top;
  top->m_pOtherLadderPortal = bottom;
  // A kill volume, an activate-once volume with its hidden bridge, a forbidden line at z = 40 and
  // a nav-mesh box the bake leaves out.
  eng::GameObject* pit = s.Object("Pit", {-10.f, 1.f, 0.f});
  auto* pitBox = pit->AddComponent<eng::BoxCollider>();
  pitBox->SetSize({3.f, 2.f, 3.f});
  pitBox->SetTrigger(true);
  pit->AddComponent<hw::KillTrigger>();
  eng::GameObject* once = s.Object("Switch", {-10.f, 1.f, 8.f});
  eng::GameObject* bridge = s.Object("Bridge", {-10.f, 0.f, 12.f});
  bridge->transform().SetParent(&once->transform(), true);
  auto* onceBox = once->AddComponent<eng::BoxCollider>();
  onceBox->SetSize({3.f, 2.f, 3.f});
  onceBox->SetTrigger(true);
  once->AddComponent<hw::ActiveGOTrigger>();
  eng::GameObject* wallObject = s.Object("ForbiddenWall", {0.f, 1.f, 40.f});
  auto* wallRenderer = wallObject->AddComponent<eng::MeshRenderer>();
  auto* wall = wallObject->AddComponent<hw::ForbiddenWall>();
  wall->m_vForbidden = {0.f, 0.f, 40.f};
  wall->m_pMeshRenderer = wallRenderer;
  eng::GameObject* boxObject = s.Object("NavBox", {0.f, 1.f, -12.f});
  auto* boxCollider = boxObject->AddComponent<eng::BoxCollider>();
  boxCollider->SetSize({6.f, 4.f, 6.f});
  boxCollider->SetTrigger(true);
  boxObject->AddComponent<eng::NavMeshModifierVolume>()->size = {6.f, 4.f, 6.f};
  if (!eng::NavMeshWorld::Current().Bake()) return run.Fail("no navigation mesh");
  boxObject->SetActive(false);
  boxObject->AddComponent<hw::BoxNavMeshObstacle>()->m_pBoxCollider = boxCollider;
  boxObject->SetActive(true);

  hw::Role* player = s.SpawnRole(hw::ECharacterType::Soldier, {0.f, 0.f, 20.f}, true);
  if (!player) return run.Fail("no player");
  s.Frames(2);

  // Up the ladder, held at the top by the exit clock, then down again.
  player->m_pExitDrivableClock.ExpireNow();
  s.Place(*player, {11.f, 0.f, 0.f});
  if (!s.Until([&] { return player->LocalPosCache().y > 3.f; }, 1.f, "the ladder did not take the player up")) return;
  s.Place(*player, {10.f, 4.f, 3.f});
  s.Frames(30);
  if (player->LocalPosCache().y < 3.f) return run.Fail("the top sent the player straight back down");
  if (!s.Until([&] { return player->LocalPosCache().y < 1.f; }, 3.f, "the top never sent the player down")) return;

  // The forbidden wall shows as the player nears its line (40 body radii).
  const float radius = player->m_pInitialData ? player->m_pInitialData->m_fRadius : 0.f;
  run.Note("radius").fields["m"] = radius;
  s.Place(*player, {0.f, 0.f, 40.f - 40.f * radius + 1.f});
  if (!s.Until([&] { return wallRenderer->enabled(); }, 1.f, "the forbidden wall did not show")) return;

  // Two characters enter the switch volume: the bridge comes on once.
  hw::Role* first = s.SpawnRole(hw::ECharacterType::Soldier, {-14.f, 0.f, 8.f}, false);
  hw::Role* second = s.SpawnRole(hw::ECharacterType::Soldier, {-14.f, 0.f, 9.f}, false);
  if (!first || !second) return run.Fail("no walkers");
  s.Frames(2);
  s.Place(*first, {-10.f, 0.f, 8.f});
  if (!s.Until([&] { return bridge->activeSelf(); }, 1.f, "the switch volume did not switch its object on")) return;
  bridge->SetActive(false);
  s.Place(*second, {-10.f, 0.f, 8.3f});
  s.Frames(10);
  if (bridge->activeSelf()) return run.Fail("the switch volume fired twice");
  run.Note("second entry").fields["bridge"] = "off";

  // A character walks into the kill volume.
  s.Place(*first, {-10.f, 0.f, 0.f});
  if (!s.Until([&] { return first->IsDie(); }, 2.f, "the kill volume did not kill")) return;

  // A character inside the nav-mesh box is put back on the mesh at the box's next check.
  // Its agent off, nothing but the box puts it back on the mesh.
  second->SetEnabledNavMeshAgent(false);
  second->transform().SetPosition({0.5f, 0.f, -12.f});
  second->m_iLocalPosFrameCount = hw::Unit::kStaleFrame;
  s.Frames(1);
  if (std::fabs(second->LocalPosCache().x - 0.5f) > 0.1f) return run.Fail("the character did not stand in the box");
  bool pushed = false;
  for (const ScenarioEvent& e : run.events) pushed = pushed || e.event == "pushed out";
  if (!s.Until([&] { return std::fabs(second->LocalPosCache().x) > 2.9f || std::fabs(second->LocalPosCache().z + 12.f) > 2.9f; },
               6.f, "the nav-mesh box kept its character"))
    return;
  for (const ScenarioEvent& e : run.events) pushed = pushed || e.event == "pushed out";
  if (!pushed) return run.Fail("something other than the nav-mesh box moved the character");
  run.state["pushedTo"] = {second->LocalPosCache().x, second->LocalPosCache().z};
  run.state["m_pAllTransmitTriggerList"] = sandbox.match().m_pAllTransmitTriggerList.size();
}

}  // namespace app
