// `harlowin scenario drive`, `ride` and `man-gun`: the player in the sandbox drives a tank, rides
// a horse and mans a machine gun. Every entry, exit, hit, deployment and shot is noted with the
// registry team the drivable is listed under afterwards.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/scenario_script.h"
#include "characters/animal_drivable.h"
#include "characters/role.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/enums/vehicle_types.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "data/vehicle_data.h"
#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/pool/resource_cache.h"
#include "match/match.h"
#include "platform/sandbox.h"
#include "world/mounted_weapon.h"
#include "world/vehicle.h"

namespace app {
namespace {

// Any value other than TeamA and TeamB reads "None". That is a real listing under no team, and the
// checks below keep it apart from the "unlisted" that ListedTeam gives when no list holds the
// drivable.
const char* TeamKey(hw::ETeam team) {
  return team == hw::ETeam::TeamA ? "TeamA" : team == hw::ETeam::TeamB ? "TeamB" : "None";
}

// The registry team a drivable is listed under, or "none listed".
template <class T, class Dict>
std::string ListedTeam(const Dict& dict, const T* drivable) {
  // Teams are searched in the dictionary's own order and the first list holding the handle wins.
  // The const_cast only serves to build a handle comparable with the list entries; the drivable is
  // not changed.
  for (const auto& [team, list] : dict)
    if (std::find(list.begin(), list.end(), eng::Handle<T>(const_cast<T*>(drivable))) != list.end()) return TeamKey(team);
  return "unlisted";
}

void Frames(hw::Sandbox& sandbox, ScenarioRun& run, int count) {
  for (int i = 0; i < count; ++i) StepScenario(sandbox, run);
}

// The end is fixed before the first step, so the wait can overshoot by up to one frame. It relies
// on StepScenario advancing m_fTime; zero or negative seconds step nothing.
void Seconds(hw::Sandbox& sandbox, ScenarioRun& run, float seconds) {
  const float end = hw::GameManager::m_fTime + seconds;
  while (hw::GameManager::m_fTime < end) StepScenario(sandbox, run);
}

// Null comes back when the spawn yields nothing or something that is not a Role, so each caller
// checks before use. Without slots, a null pointer is passed on.
hw::Role* Player(hw::Sandbox& sandbox, const eng::Vector3& at, const std::vector<hw::StackItem>* slots = nullptr) {
  return dynamic_cast<hw::Role*>(sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, at, true, slots));
}

hw::Role* Rival(hw::Sandbox& sandbox, const eng::Vector3& at) {
  auto* rival = dynamic_cast<hw::Role*>(sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamB, at, false));
  if (rival) hw::Sandbox::Scripted(*rival);
  return rival;
}

// Who a hit landed on and what it cost.
void NoteHit(ScenarioEvent& e, const hw::Character& on, float healthBefore) {
  // healthBefore has to be read before the hit, since the cost is the difference from the health
  // now: 100 before and 60 now note a damage of 40.
  e.fields["on"] = on.m_iId;
  e.fields["damage"] = healthBefore - on.m_pCurrentData->Health();
}

// Heading in degrees from -180 to 180, with x given first so that 0 faces +z. A forward of (1, 0,
// 0) gives atan2(1, 0) = 1.5708, times 57.29578 = 90.
float Yaw(const eng::Transform& t) {
  const eng::Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * 57.29578f;
}

}  // namespace

// ---- drive ----------------------------------------------------------------------------------------

void DriveScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  hw::Match& match = sandbox.match();
  const std::optional<std::string> path = hw::AssetPathTool::GetVehicleTypePath(hw::EVehicleType::Tank);
  const auto tmpl = path ? hw::ResourceCache::Load<eng::ObjectTemplate>(*path) : nullptr;
  if (!tmpl) return run.Fail("no tank template at " + path.value_or("?"));
  eng::GameObject* object = tmpl->Instantiate();
  auto* tank = object ? object->GetComponent<hw::Vehicle>() : nullptr;
  if (!tank) return run.Fail("the tank template has no vehicle");
  object->transform().SetPosition({0.f, 0.f, 5.f});
  tank->Init(1, hw::EVehicleType::Tank);
  hw::Role* player = Player(sandbox, {0.f, 0.f, 0.f});
  if (!player) return run.Fail("no player role");
  // The handle is taken while the object lives, so that the end of the run can ask whether the
  // wreck still exists without touching the raw pointers.
  const eng::Handle<eng::GameObject> tankObject(object);
  // Team and health are read at the moment of the note, so the state to be recorded has to be in
  // place before the call. It reads through the tank pointer and needs the tank alive in memory.
  const auto note = [&](const char* what) -> ScenarioEvent& {
    ScenarioEvent& e = run.Note(what);
    e.fields["team"] = ListedTeam(match.m_pAllVehicleDict, tank);
    e.fields["m_fHealth"] = tank->m_pCurrentData->m_fHealth;
    return e;
  };
  Frames(sandbox, run, 5);
  note("placed");
  // No enter call is made here: the entry has to come out of the stepped frames. It stops at the
  // first frame that puts the player in the tank, and returns true without stepping if the player
  // is already in it.
  const auto enterByScan = [&](int frames) {
    for (int i = 0; i < frames && player->m_pDrivable.Get() != tank; ++i) StepScenario(sandbox, run);
    return player->m_pDrivable.Get() == tank;
  };
  if (!enterByScan(30)) return run.Fail("the player's scan did not enter the tank");
  note("DriverEnter").fields["driver"] = player->m_iId;
  player->OnTouchDownJ();
  if (player->m_pDrivable) return run.Fail("the exit button did not leave the tank");
  note("DriverExit");
  // Here an entry is the failure: the player still stands by the tank, and only the exit clock
  // keeps the scan from taking it again within 15 frames.
  if (enterByScan(15)) return run.Fail("entered again before the exit clock was up");
  note("blocked").fields["exitClock"] = "running";
  Seconds(sandbox, run, 2.f);
  if (!enterByScan(30)) return run.Fail("the scan did not enter again once the exit clock was up");
  note("DriverEnter").fields["driver"] = player->m_iId;

  // Forward on the stick toward a point ahead, with a rival standing in the way.
  const eng::Vector3 start = tank->transform().position();
  hw::Role* rival = Rival(sandbox, start + eng::Vector3(0.f, 0.f, 9.f));
  if (!rival) return run.Fail("no rival");
  const float rivalHealth = rival->m_pCurrentData->Health();
  // Input is given again before each step. The loop ends at the first loss of health or after 6 s,
  // so the checks below have to tell a hit from a timeout.
  for (float t = 0.f; t < 6.f && rival->m_pCurrentData->Health() >= rivalHealth; t += hw::GameManager::m_fDeltaTime) {
    player->OnLocomotion(0.f, 1.f);
    StepScenario(sandbox, run);
  }
  const float moved = eng::Distance(tank->transform().position(), start);
  note("drove").fields["metres"] = moved;
  if (moved < 1.f) return run.Fail("the tank did not move toward the point");
  if (rival->m_pCurrentData->Health() >= rivalHealth) return run.Fail("the tank did not run the rival over");
  NoteHit(note("BeHit"), *rival, rivalHealth);
  player->OnLocomotion(0.f, 0.f);
  tank->StopMove();

  // Hits until it is destroyed: the driver dies with it and it leaves every list.
  while (!tank->IsDie()) {
    tank->BeHit(300.f);
    // The damage noted is the amount handed to BeHit, not a measured loss as in NoteHit; the
    // health in the same event is already the one after the hit.
    note("BeHit").fields["damage"] = 300.f;
    StepScenario(sandbox, run);
  }
  Frames(sandbox, run, 2);
  note("destroyed").fields["driverDead"] = player->IsDie();
  if (!player->IsDie()) return run.Fail("the driver outlived the tank");
  if (ListedTeam(match.m_pAllVehicleDict, tank) != "unlisted") return run.Fail("a destroyed tank stayed listed");
  // Half a second more than the wreck's 8 s. From here on the tank may be gone, so the next event
  // uses run.Note directly instead of the lambda that reads it.
  Seconds(sandbox, run, 8.5f);
  run.Note("gone").fields["object"] = tankObject.Get() ? "kept" : "gone";
  if (tankObject.Get()) run.Fail("the wreck outlived its 8 s");
}

// ---- ride -----------------------------------------------------------------------------------------

void RideScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  hw::Match& match = sandbox.match();
  auto* horse = dynamic_cast<hw::Horse*>(sandbox.Spawn(hw::ECharacterType::Horse, hw::ETeam::None, {0.f, 0.f, 3.f}));
  hw::Role* player = Player(sandbox, {1.f, 0.f, 3.f});
  if (!horse || !player) return run.Fail("no horse or no player");
  hw::Sandbox::Scripted(*horse);
  const auto note = [&](const char* what) -> ScenarioEvent& {
    ScenarioEvent& e = run.Note(what);
    // The lookup takes its handle type from the pointer, so the cast makes it search for an
    // AnimalDrivable handle rather than a Horse one.
    e.fields["team"] = ListedTeam(match.m_pAllAnimalDrivableDict, static_cast<hw::AnimalDrivable*>(horse));
    e.fields["speed"] = horse->m_pCurrentData->m_fSpeed;
    return e;
  };
  Frames(sandbox, run, 5);
  note("placed");
  // The mount is asked for directly, unlike the tank's entry by scan, and must take effect within
  // the call: no frame is stepped before the check.
  player->TryEnterDrivable(*horse);
  if (player->m_pDrivable.Get() != horse) return run.Fail("the player did not mount the horse");
  note("DriverEnter").fields["driver"] = player->m_iId;
  if (ListedTeam(match.m_pAllAnimalDrivableDict, static_cast<hw::AnimalDrivable*>(horse)) != "TeamA")
    return run.Fail("a ridden horse is not listed under its rider's team");

  const float topBefore = horse->m_pCurrentData->m_fSpeed;
  for (float t = 0.f; t < 2.f; t += hw::GameManager::m_fDeltaTime) {
    player->OnLocomotion(0.f, 1.f);
    StepScenario(sandbox, run);
  }
  note("accelerated");
  if (horse->m_pCurrentData->m_fSpeed <= topBefore) return run.Fail("the horse did not speed up");

  const float yaw = Yaw(horse->transform());
  for (int i = 0; i < 15; ++i) {
    player->OnLocomotion(1.f, 0.f);
    StepScenario(sandbox, run);
  }
  const float turned = Yaw(horse->transform()) - yaw;
  note("turned").fields["degrees"] = turned;
  if (std::abs(turned) < 1.f) return run.Fail("the horse did not turn");

  // A rival steps in front of the running horse.
  for (float t = 0.f; t < 1.f; t += hw::GameManager::m_fDeltaTime) {
    player->OnLocomotion(0.f, 1.f);
    StepScenario(sandbox, run);
  }
  hw::Role* rival = Rival(sandbox, horse->LocalPosCache() + horse->ForwardCache() * 1.5f);
  if (!rival) return run.Fail("no rival");
  rival->m_pInvincibleClock.Stop();
  horse->m_pNearestRivalCharacter = rival;
  const float rivalHealth = rival->m_pCurrentData->Health();
  for (int i = 0; i < 30 && rival->m_pCurrentData->Health() >= rivalHealth; ++i) {
    // The rival is put back 1.5 m ahead of the horse each frame, so the moving horse cannot leave
    // it behind or pass it before the hit registers.
    rival->transform().SetPosition(horse->LocalPosCache() + horse->ForwardCache() * 1.5f);
    // Writing the transform directly leaves the cached position behind; marking its frame stale
    // keeps later readers from using the old spot.
    rival->m_iLocalPosFrameCount = hw::Unit::kStaleFrame;
    horse->m_pNearestRivalCharacter = rival;
    player->OnLocomotion(0.f, 1.f);
    StepScenario(sandbox, run);
  }
  if (rival->m_pCurrentData->Health() >= rivalHealth) return run.Fail("the horse did not trample the rival");
  NoteHit(note("BeHit"), *rival, rivalHealth);

  player->OnLocomotion(0.f, 0.f);
  player->OnTouchDownJ();
  if (player->m_pDrivable) return run.Fail("the exit button did not dismount");
  note("DriverExit");
  if (ListedTeam(match.m_pAllAnimalDrivableDict, static_cast<hw::AnimalDrivable*>(horse)) != "None")
    run.Fail("a free horse is not listed under no team");
}

// ---- man-gun --------------------------------------------------------------------------------------

void ManGunScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  hw::Match& match = sandbox.match();
  std::vector<hw::StackItem> slots;
  for (int i = 0; i < 10; ++i) slots.emplace_back(i);
  // At the foot of the 20 degree ramp, facing up it.
  hw::Role* player = Player(sandbox, {20.f, 0.f, 5.f}, &slots);
  if (!player) return run.Fail("no player role");
  Frames(sandbox, run, 5);
  hw::StackItem& slot = player->m_pBackPackDataList[0];
  slot.SetItemType(hw::EItemType::M2Browning);
  slot.m_iCount = 1;
  // The slot needs its type and count before the live item is made from it, and the item must
  // exist before SwitchItem draws slot 0.
  player->MakeLiveItem(slot);
  player->m_iDesireSlotIndex = 0;
  player->SwitchItem();
  auto* gun = dynamic_cast<hw::MachineGun*>(player->m_pAcitveItem.Get());
  if (!gun) return run.Fail("the player holds no machine gun");
  const auto note = [&](const char* what) -> ScenarioEvent& {
    ScenarioEvent& e = run.Note(what);
    e.fields["team"] = ListedTeam(match.m_pAllMountedWeaponDict, static_cast<hw::MountedWeapon*>(gun));
    e.fields["magazine"] = gun->m_pCurrentData->m_iMagAmmo;
    return e;
  };
  note("carried");
  player->OnTouchDownA();
  player->OnTouchUpA();
  if (!gun->m_bIsDeployed) return run.Fail("firing the carried gun did not set it down");
  const eng::Vector3 at = gun->transform().position();
  const eng::Vector3 up = gun->transform().rotation() * eng::vec3::up;
  ScenarioEvent& deploy = note("DoDeploy");
  deploy.fields["y"] = at.y;
  // up.y is the cosine of the angle to the vertical: 0.9397 gives about 20 degrees. The clamp
  // keeps a rounding excess such as 1.0000001 from turning acos into NaN.
  deploy.fields["tilt"] = std::acos(std::clamp(up.y, -1.f, 1.f)) * 57.29578f;
  // Both signs of the ramp are required: more than 5 cm above the ground, and a tilt of at least
  // about 2.6 degrees, which is where the cosine reaches 0.999.
  if (at.y <= 0.05f || up.y > 0.999f) return run.Fail("the gun did not land on the slope, tilted to it");
  StepScenario(sandbox, run);

  player->TryEnterDrivable(*gun);
  if (player->m_pDrivable.Get() != gun) return run.Fail("the player did not man the gun");
  note("DriverEnter").fields["driver"] = player->m_iId;
  player->m_vLookAtPos = at + eng::Vector3(0.f, 1.f, 10.f);
  int fired = 0;
  for (int burst = 0; burst < 3; ++burst) {
    player->OnTouchDownA();
    for (float t = 0.f; t < 0.4f; t += hw::GameManager::m_fDeltaTime) {
      // A shot is recognised by the magazine dropping across OnPressedA alone, so the count is
      // read just before it. A drop of several rounds in one call still counts as one.
      const int before = gun->m_pCurrentData->m_iMagAmmo;
      player->OnPressedA();
      if (gun->m_pCurrentData->m_iMagAmmo < before) {
        ++fired;
        note("FireOnce");
      }
      StepScenario(sandbox, run);
    }
    player->OnTouchUpA();
    Seconds(sandbox, run, 0.3f);
  }
  if (fired < 3) return run.Fail("the bursts fired too few rounds");
  player->OnTouchDownJ();
  if (player->m_pDrivable) return run.Fail("the exit button did not leave the gun");
  note("DriverExit");
  // "None" and not "unlisted" is expected: a gun left by its gunner has to stay in the registry,
  // under no team.
  if (ListedTeam(match.m_pAllMountedWeaponDict, static_cast<hw::MountedWeapon*>(gun)) != "None")
    run.Fail("a free gun is not listed under no team");
}

}  // namespace app
