#pragma once
// What the scenery's places and fixtures (chairs, houses, doors, towns, triggers) reach of the
// running match: its lists and a few services, bound by the match when it wakes (tests bind their
// own containers). Any entry left unset is skipped.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "data/enums/forward.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/ordered_dict.h"
#include "foundation/team.h"

namespace eng {
class Component;
class Transform;
}  // namespace eng

namespace hw {

class HouseEntrance;
class Town;
class Unit;

struct PlacesWorld {
  std::vector<eng::Handle<Unit>>* chairs = nullptr;            // free chairs
  std::vector<eng::Handle<Unit>>* doorTags = nullptr;
  std::vector<eng::Handle<Unit>>* transmitTriggers = nullptr;
  std::vector<eng::Handle<HouseEntrance>>* houseEntrances = nullptr;
  OrderedDict<ECharacterType, std::vector<eng::Handle<HouseEntrance>>>* houseEntrancesByType = nullptr;
  std::set<ECharacterType>* houseOwners = nullptr;  // every type that owns a house
  std::map<ETeam, std::vector<eng::Handle<Town>>>* townsByTeam = nullptr;
  // Where physical copies of scenery go (the scene data's transform); none: the scene root.
  std::function<eng::Transform*()> physicsParent;
  // The minimap's text label following a unit; none without a minimap.
  std::function<eng::Component*(Unit& unit, std::string_view text, std::int32_t fontSize)> createTextBlip;
  // Gives a text label a team's colour.
  std::function<void(eng::Component& blip, ETeam team)> colourTextBlip;
  // Events of the places for the runner's trace: `what` names it ("DriverEnter", "knock",
  // "door", ...), `who` the character and `where` the place.
  std::function<void(const char* what, eng::Component* who, eng::Component& where)> trace;
};

struct Places {
  static inline PlacesWorld s_world;
  static void Trace(const char* what, eng::Component* who, eng::Component& where) {
    if (s_world.trace) s_world.trace(what, who, where);
  }
};

// Adds the handle when the list does not hold it / takes every copy out.
template <class T, class U>
void ListOnce(std::vector<eng::Handle<T>>* list, U* unit) {
  if (!list || !unit) return;
  for (const eng::Handle<T>& h : *list)
    if (h.Get() == unit) return;
  list->emplace_back(unit);
}
template <class T, class U>
void Unlist(std::vector<eng::Handle<T>>* list, U* unit) {
  if (!list) return;
  std::erase_if(*list, [unit](const eng::Handle<T>& h) { return h.Get() == unit; });
}

}  // namespace hw
