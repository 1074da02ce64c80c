/*
 * Turns a match's towns, chairs, entrances, doors and teleports, and the trigger components found
 * in the scene, into JSON for the map dump. DescribePlaces drives it and adds its keys to an
 * object the caller has already begun. Data comes by two routes: Places walks containers the match
 * holds, while AllOf searches the engine's objects for one component type. Both hand each live
 * component to Place, which writes the common fields and then those of its class.
 */
#include "app/dump_places.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/occlusion_portal.h"
#include "foundation/enum_traits.h"
#include "match/match.h"
#include "world/chair.h"
#include "world/door.h"
#include "world/house_entrance.h"
#include "world/town.h"
#include "world/triggers.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

Json Vec(const eng::Vector3& v) { return Json::array({v.x, v.y, v.z}); }

// "class" is the label the caller passes, not the runtime type, so a derived component prints
// under the kind it was looked up by. The position is read live from the transform.
Json Place(eng::Component& c, const char* kind) {
  Json m;
  m["name"] = c.gameObject().name();
  m["class"] = kind;
  m["position"] = Vec(c.transform().position());
  // The first matching cast picks the extra fields. Kinds with no branch, such as KillTrigger,
  // print only name, class and position.
  if (auto* chair = dynamic_cast<hw::Chair*>(&c)) {
    m["m_sName"] = chair->m_sName;
    m["m_bLie"] = chair->m_bLie;
    m["seats"] = chair->m_pSitPosList.size();
    m["m_bInteractable"] = chair->m_bInteractable;
  } else if (auto* entrance = dynamic_cast<hw::HouseEntrance*>(&c)) {
    m["m_sName"] = entrance->m_sName;
    m["door"] = Vec(entrance->m_vDoorPos);
    // An entrance whose tag is gone still prints "owners", as an empty array, so that case looks
    // the same as a tag with no owners.
    Json owners = Json::array();
    if (const hw::HouseTag* tag = entrance->m_pPropTag.Get())
      for (hw::ECharacterType type : tag->m_pHouseOwnerHashSet) owners.push_back(std::string(hw::EnumName(type)));
    m["owners"] = std::move(owners);
  } else if (auto* door = dynamic_cast<hw::DoorTag*>(&c)) {
    m["m_fActiveDistance"] = door->m_fActiveDistance;
    m["m_bHasOcclusionPortal"] = door->m_bHasOcclusionPortal;
    m["static"] = door->ActiveGOState();
    // The door unit may be absent; "physical" is then false and not null.
    const hw::DoorUnit* unit = door->m_pDoorUnit.Get();
    m["physical"] = unit && unit->ActiveDoorUnitState();
  } else if (auto* teleport = dynamic_cast<hw::TransmitTrigger*>(&c)) {
    m["m_eTown"] = static_cast<int>(teleport->m_eTown);
    m["m_sSceneName"] = teleport->m_sSceneName;
    m["m_fSqrDistance"] = teleport->m_fSqrDistance;
  } else if (auto* town = dynamic_cast<hw::Town*>(&c)) {
    m["m_eTown"] = static_cast<int>(town->m_eTown);
    m["m_sName"] = town->m_sName;
  } else if (auto* ladder = dynamic_cast<hw::LadderPortal*>(&c)) {
    // The other end is given by name only, or null without one. Describing it in full would
    // recurse, since two ladders can point at each other.
    const hw::LadderPortal* other = ladder->m_pOtherLadderPortal.Get();
    m["other"] = other ? Json(other->gameObject().name()) : Json(nullptr);
    m["m_iFrameSlot"] = ladder->m_iFrameSlot;
  } else if (auto* wall = dynamic_cast<hw::ForbiddenWall*>(&c)) {
    m["m_iAxis"] = wall->m_iAxis;
    m["m_fLimit"] = wall->m_fLimit;
    m["m_bLess"] = wall->m_bLess;
  }
  return m;
}

template <class List>
Json Places(const List& list, const char* kind) {
  Json a = Json::array();
  for (const auto& h : list)
    if (auto* c = h.Get()) a.push_back(Place(*c, kind));
  return a;
}

// Every live component of the kind in the scene.
template <class T>
Json AllOf(const char* kind) {
  // Asks each object for one component of the type, so an object adds at most one entry per kind.
  // The cost is a pass over all engine objects for each call.
  Json a = Json::array();
  for (const auto& o : eng::GetEngine().objects())
    if (T* c = o->template GetComponent<T>()) a.push_back(Place(*c, kind));
  return a;
}

}  // namespace

void DescribePlaces(hw::Match& m, Json& out) {
  Json towns = Json::object();
  // All three team keys are written, with an empty array for a team that has no towns in the
  // dictionary.
  for (const hw::ETeam team : {hw::ETeam::None, hw::ETeam::TeamA, hw::ETeam::TeamB}) {
    const auto it = m.m_pAllTownDict.find(team);
    towns[team == hw::ETeam::TeamA ? "TeamA" : team == hw::ETeam::TeamB ? "TeamB" : "None"] =
        it == m.m_pAllTownDict.end() ? Json::array() : Places(it->second, "Town");
  }
  out["m_pAllTownDict"] = std::move(towns);
  out["m_pAllChairList"] = Places(m.m_pAllChairList, "Chair");
  out["m_pAllHouseEntranceList"] = Places(m.m_pAllHouseEntranceList, "HouseEntrance");
  Json owners = Json::array();
  for (hw::ECharacterType type : m.m_pAllHouseOwnerHashSet) owners.push_back(std::string(hw::EnumName(type)));
  out["m_pAllHouseOwnerHashSet"] = std::move(owners);
  out["m_pAllDoorTagList"] = Places(m.m_pAllDoorTagList, "DoorTag");
  out["m_pAllTransmitTriggerList"] = Places(m.m_pAllTransmitTriggerList, "TransmitTrigger");
  // These kinds are found by searching the scene, so they show up whether or not the match lists
  // them. A kind with no components prints as an empty array.
  Json triggers = Json::object();
  triggers["LadderPortal"] = AllOf<hw::LadderPortal>("LadderPortal");
  triggers["KillTrigger"] = AllOf<hw::KillTrigger>("KillTrigger");
  triggers["JumpTrigger"] = AllOf<hw::JumpTrigger>("JumpTrigger");
  triggers["WaitTrigger"] = AllOf<hw::WaitTrigger>("WaitTrigger");
  triggers["ActiveGOTrigger"] = AllOf<hw::ActiveGOTrigger>("ActiveGOTrigger");
  triggers["ForbiddenWall"] = AllOf<hw::ForbiddenWall>("ForbiddenWall");
  triggers["ElectricWall"] = AllOf<hw::ElectricWall>("ElectricWall");
  triggers["BoxNavMeshObstacle"] = AllOf<hw::BoxNavMeshObstacle>("BoxNavMeshObstacle");
  triggers["DoorsPortal"] = AllOf<hw::DoorsPortal>("DoorsPortal");
  out["triggers"] = std::move(triggers);
}

}  // namespace app
