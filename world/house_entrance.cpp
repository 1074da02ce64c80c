/*
 * Lets the owners of a house go in and come out by its door, while other roles knock.
 * HouseTag::OnCreate turns owner names into types, which must be done before
 * HouseEntrance::OnStart files the entrance under each type. DoInteract sends an owner to
 * DriverEnter, which hides the role, and DriverExit shows it again and picks its place outside.
 * The role's knock flag links the two: entering clears it, and leaving reads it to choose a side.
 */
#include "world/house_entrance.h"

#include <algorithm>
#include <limits>

#include "characters/character_services.h"
#include "data/enums/character_states.h"
#include "data/enums/character_types.h"
#include "characters/role.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "foundation/enum_traits.h"
#include "foundation/text/text_table.h"
#include "world/places.h"

namespace hw {
namespace {

// The nearest character on foot of every team other than the role itself.
Character* NearestOnFoot(IMatch& match, Character& self) {
  Character* best = nullptr;
  float bestSqr = std::numeric_limits<float>::max();
  const eng::Vector3 at = self.LocalPosCache();
  for (const auto& team : match.m_pAllCharacterDict)
    for (const eng::Handle<Character>& h : team) {
      Character* c = h.Get();
      // Whoever is driving anything is passed over, and so is the role itself.
      if (!c || c == &self || c->m_pDrivable) continue;
      const float d = eng::SqrDistance(c->LocalPosCache(), at);
      if (d < bestSqr) {
        bestSqr = d;
        best = c;
      }
    }
  return best;
}

// The unit vector across the ground from `from` to `to`; false when they stand on one spot.
bool FlatDirection(const eng::Vector3& from, const eng::Vector3& to, eng::Vector3& out) {
  const eng::Vector3 d(to.x - from.x, 0.f, to.z - from.z);
  const float length = eng::Magnitude(d);
  // Written as a negated test so that a NaN length fails too. On false the output is untouched,
  // which DriverExit relies on; from the origin to (3, 5, 4) the result is (0.6, 0, 0.8).
  if (!(length > 1e-5f)) return false;
  out = d / length;
  return true;
}

}  // namespace

void HouseTag::Reflect(eng::FieldTable& t) {
  PropTag::Reflect(t);
  t.Add("m_pEntrancePosList", &HouseTag::m_pEntrancePosList);
  t.Add("m_pHouseOwnerList", &HouseTag::m_pHouseOwnerList);
}

void HouseTag::OnCreate() {
  for (const std::string& name : m_pHouseOwnerList) {
    const auto type = EnumFromName<ECharacterType>(name);
    // An unknown name costs only itself; the other owners still count.
    if (!type) {
      eng::Log::Warning("house ", gameObject().name(), ": '", name, "' is no character type");
      continue;
    }
    m_pHouseOwnerHashSet.insert(*type);
    // This set is shared by the houses, while the tag's own set decides who may enter this one.
    if (std::set<ECharacterType>* owners = Places::s_world.houseOwners) owners->insert(*type);
  }
  m_pHouseOwnerList.clear();
}

void HouseEntrance::Reflect(eng::FieldTable& t) {
  Interact::Reflect(t);
  t.Add("m_pPropTag", &HouseEntrance::m_pPropTag);
}

bool HouseEntrance::IsOwner(ECharacterType type) const {
  const HouseTag* tag = m_pPropTag.Get();
  // Without a tag nobody is an owner, so every role knocks.
  return tag && tag->m_pHouseOwnerHashSet.contains(type);
}

void HouseEntrance::OnStart() {
  const HouseTag* tag = m_pPropTag.Get();
  m_sName = TextTable::Text_KnockOnTheDoor();
  const float radius = tag ? tag->m_fSqrRadius : 0.f;
  // The tag's value is squared with a floor of 1: 2 gives 4, 0.5 gives 1.
  m_fSqrRadius = std::max(radius * radius, 1.f);
  PlacesWorld& w = Places::s_world;
  ListOnce(w.houseEntrances, this);
  if (tag && w.houseEntrancesByType)
    for (ECharacterType type : tag->m_pHouseOwnerHashSet) {
      // The list for a type is created by the first entrance that needs it.
      if (!w.houseEntrancesByType->Contains(type)) w.houseEntrancesByType->Add(type, {});
      ListOnce(w.houseEntrancesByType->Find(type), this);
    }
  eng::Transform& node = transform();
  if (node.parent()) node.SetParent(nullptr, true);
  // Stands as the door point when no box collider is found on the object or below it.
  m_vDoorPos = node.position();
  const eng::BoxCollider* box = gameObject().GetComponent<eng::BoxCollider>();
  if (!box) box = gameObject().GetComponentInChildren<eng::BoxCollider>(true);
  if (box) {
    // Centre and size are in the box's own space: a centre height of 1 and a size of 2 give a
    // bottom at 0, which the box's transform then carries into the world.
    const eng::Vector3 bottom = box->center() - eng::Vector3(0.f, 0.5f * box->size().y, 0.f);
    m_vDoorPos = box->transform().TransformPoint(bottom);
  }
}

void HouseEntrance::DoInteract(Character& role) {
  if (IsOwner(role.m_eCharacterType)) {
    DriverEnter(role, false);
    return;
  }
  Places::Trace("knock", &role, *this);
  role.SynchronizeTriggerToOthers(CharacterState::KnockDoor, 0);
}

void HouseEntrance::DriverEnter(Character& role, bool /*keepTeam*/) {
  // A role driving something else leaves that first, so it is never in two drivables at once.
  if (IDrivable* driving = role.Drivable(); driving && role.m_pDrivable.Get() != this) driving->DriverExit(role);
  if (eng::GameObject* model = role.m_pModel.Get()) model->SetActive(false);
  DriverDuties(role, *this, DriverStep::Enter, &m_iSlotIndexCache);
  role.StopForInteractive();
  role.SetEnabledNavMeshAgent(false);
  role.m_bIsVisable = false;
  // A knock heard before going in must not steer the way out.
  role.m_bHearKnockDoor = false;
  Places::Trace("DriverEnter", &role, *this);
}

void HouseEntrance::DriverExit(Character& role) {
  if (eng::GameObject* model = role.m_pModel.Get()) model->SetActive(true);
  if (!role.IsDie()) role.SetLayerWeightFullBodyAnimator(role.m_iSetLayerWeightFullBodyAnimatorInit);
  DriverDuties(role, *this, DriverStep::Exit, &m_iSlotIndexCache);
  if (!role.IsDie()) {
    eng::Transform& node = role.transform();
    // The door's ground position at the role's own height, so leaving does not lift or drop it.
    const eng::Vector3 door(m_vDoorPos.x, node.position().y, m_vDoorPos.z);
    // These defaults stay if neither direction below can be found: the role comes out at the door
    // point, facing as before.
    eng::Vector3 place = door, facing = node.rotation() * eng::Vector3(0.f, 0.f, 1.f);
    // Toward the nearest character on foot after a knock; with nobody else, or somebody at the
    // very door, out on the role's own side as without a knock.
    IMatch* match = IMatch::Instance();
    Character* knocker = role.m_bHearKnockDoor && match ? NearestOnFoot(*match, role) : nullptr;
    eng::Vector3 d;
    // The direction has length 1, so the role stands one metre out: for a door at (10, 10) on the
    // ground and a knocker at (10, 14) it comes out at (10, 11), facing the knocker. No knocker,
    // or one on the door point itself, falls through to the role's own side.
    if (knocker && FlatDirection(door, knocker->LocalPosCache(), d)) {
      place = door + d;
      facing = d;
    } else if (FlatDirection(door, node.position(), d)) {
      place = door + kNoKnockStep * d;
      facing = d;
    }
    node.SetLocalPosition(place);
    role.m_iLocalPosFrameCount = kStaleFrame;
    role.SetForwardCache(facing);
    // The agent is moved along with the transform, so that it does not go on from its old place.
    if (eng::NavMeshAgent* agent = role.m_pNavMeshAgent.Get()) agent->Warp(node.position());
    if (!role.IsLocalPlayer()) role.m_pLoseControlClock.StartFor(kLoseControlSeconds);
  }
  // Outside the test above, so a role that died inside has its flag cleared too.
  role.m_bHearKnockDoor = false;
  Places::Trace("DriverExit", &role, *this);
}

void RegisterHouseComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<HouseTag>("HouseTag");
  r.Register<HouseEntrance>("HouseEntrance");
}

}  // namespace hw
