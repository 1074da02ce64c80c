#pragma once
// The world registry of the running map: every live character, mount, mounted weapon, vehicle,
// town, magic effect, prop, building, house entrance, interactable and ownerless item, filed by
// team or kind, and the spatial questions the AI, weapons and panels ask many times a frame
// (nearest, farthest, in range, looked at). The match controller derives from it.
//
// Querying allocates nothing: the containers are made once, shared result lists are cleared and
// refilled in place (a caller reads one at once and never keeps it), and per-role and per-caller
// caches keep repeated questions cheap. Every registered object, cache and stored result is a
// handle, so an object the engine destroyed is skipped by every query and never returned from a
// cache. Sets and maps walk in insertion order (the team and kind tables in key order), so ties
// keep the earliest candidate the same way in every run. Distances are squared and
// three-dimensional; only the angle queries take a root.

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "characters/character.h"
#include "characters/character_services.h"
#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "data/enums/magics.h"
#include "data/enums/props.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_geometry.h"
#include "foundation/ordered_dict.h"
#include "foundation/pool/pooled.h"
#include "foundation/team.h"
#include "foundation/handle_set.h"

namespace eng {
class GameObject;
class Material;
class Mesh;
}  // namespace eng

namespace hw {

class AnimalDrivable;
class Flag;
class HouseEntrance;
class Interact;
class MountedWeapon;
class Prop;
class Town;
class Vehicle;

class Build;
using RegistryBuild = Build;

template <class T>
using HandleList = std::vector<eng::Handle<T>>;
// Keys 0, 1, 2 (none, team A, team B) while the match runs; none after it.
template <class T>
using TeamDict = std::map<ETeam, HandleList<T>>;
// Scene objects grouped by a shared material, in the order the materials first appeared.
using MaterialGroups = std::vector<std::pair<eng::Handle<eng::Material>, HandleList<eng::GameObject>>>;

// The unit kind a list or set of handles holds.
template <class C>
using ElementOf = std::remove_pointer_t<decltype(std::declval<const C&>().begin()->Get())>;

class MatchBase : public eng::Component, public IMatch {
 public:
  static constexpr float kMax = std::numeric_limits<float>::max();

  // ---- Containers (the character lists and the invisible sets are the match interface's) ----
  TeamDict<AnimalDrivable> m_pAllAnimalDrivableDict;  // free under none, ridden horses by rider
  TeamDict<MountedWeapon> m_pAllMountedWeaponDict;    // by user's team, free under none
  TeamDict<Vehicle> m_pAllVehicleDict;                // by driver's team, free under none
  TeamDict<Town> m_pAllTownDict;                      // by owner
  // Live magic effects by caster's team and magic (the magics 33 to 550).
  std::map<ETeam, std::map<EMagicType, HandleList<Unit>>> m_pAllMagicDict;
  HandleList<HouseEntrance> m_pAllHouseEntranceList;
  OrderedDict<ECharacterType, HandleList<HouseEntrance>> m_pAllHouseEntranceDict;  // by owner's type
  HandleList<Prop> m_pAllPropList;
  std::map<EPropType, HandleList<Prop>> m_pAllPropDict;  // kinds 1 to 89
  HandleSet<Prop> m_pPushablePropHashSet, m_pRigidbodyPropHashSet;
  MaterialGroups m_pPropMaterialGoCacheDict;
  HandleList<eng::GameObject> m_pQuarryObjectList;
  std::map<EItemType, HandleList<RegistryBuild>> m_pAllBuildDict;
  HandleList<RegistryBuild> m_pAllBuildList;
  MaterialGroups m_pBuildMaterialGoCacheDict;
  HandleList<Interact> m_pAllInteractList;
  // The capture flags; they join when they wake.
  HandleList<Flag> m_pAllFlagList;

  // ---- Shared result lists: cleared and refilled by each query that uses them ----
  HandleList<Character> m_pResultCharacterList;
  HandleList<Unit> m_pResultUnitList;
  HandleList<Prop> m_pResultPropList;
  HandleList<RegistryBuild> m_pResultBuildList;
  HandleList<AnimalDrivable> m_pResultAnimalDrivableList;
  HandleList<MountedWeapon> m_pResultMountedWeaponList;
  HandleList<Vehicle> m_pResultVehicleList;
  HandleList<HouseEntrance> m_pResultHouseEntranceList;
  HandleList<Town> m_pResultTownList;
  HandleList<Unit> m_pCacheList;
  HandleList<Character> m_pCacheCharacterList;

  // The per-team and per-kind entries: teams 0 to 2, the magics 33 to 550, prop kinds 1 to 89.
  void InitData();
  // Every container and result list emptied, the keys included.
  void ClearRegistry();
  // The number of team keys the keyed team tables hold (0 before InitData and after the end).
  std::size_t TeamKeyCount() const;

  // ---- Safe entries for the objects that file themselves: none (logged) outside the keys ----
  static bool IsRegistryTeam(ETeam team);
  template <class T>
  static HandleList<T>* TeamListOf(TeamDict<T>& dict, ETeam team) {
    if (!IsRegistryTeam(team)) return nullptr;
    const auto it = dict.find(team);
    return it == dict.end() ? nullptr : &it->second;
  }
  HandleList<Character>* CharacterListOf(ETeam team);
  HandleList<Prop>* PropListOf(EPropType kind);
  HandleList<Unit>* MagicListOf(ETeam team, EMagicType magic);

  // ---- Team-filtered lists (shared results) ----
  // Same team: the team's characters; otherwise every other team's, in key order. Then, unless
  // keepInvisible, those invisible to the team leave the list.
  const HandleList<Character>& RefreshUsableCharacterList(ETeam team, bool sameTeam, bool keepInvisible);
  const HandleList<Character>& RefreshUsableCharacterListSkipCloneSummon(ETeam team, bool sameTeam,
                                                                          bool keepInvisible);
  const HandleList<Unit>& RefreshMagicList(ETeam team, EMagicType magic, bool ownTeam);
  const HandleList<AnimalDrivable>& RefreshUsableAnimalDrivableList(ETeam team, bool sameTeam);
  const HandleList<MountedWeapon>& RefreshUsableMountedWeaponList(ETeam team, bool sameTeam);
  // For no team the free vehicles, twice over with sameTeam; `exclude` (the asker's drivable)
  // leaves the list once when it is a vehicle.
  const HandleList<Vehicle>& RefreshUsableVehicleList(ETeam team, bool sameTeam, const eng::Component* exclude);
  const HandleList<HouseEntrance>& RefreshUsableHouseEntranceList(ECharacterType type, bool onlyOwnType);
  // Own towns, or those of every team key the team's country is at war with.
  const HandleList<Town>& RefreshUsableTownList(ETeam team, bool ownOnly);
  const HandleList<Town>& GetAllTownList();
  // The registry's own list (all props for None): read it, never change it.
  const HandleList<Prop>& RefreshPropList(EPropType kind);

  // ---- Look-ups: the first in team order and list order ----
  Character* FindCharacter(std::int32_t id);
  Character* FindCharacter(ECharacterType type);
  Character* FindSpecialCharacter(ESpecialCharacter kind);
  Character* FindCharacterByAssetType(ECharacterType assetType);

  // ---- Choices over a caller's list ----
  static Character* GetMightCharacter(const HandleList<Character>& list, const Character* exclude);
  static Character* GetHealthRateMinCharacter(const Character* self, const HandleList<Character>& list);

  // ---- Character queries with the role's caches ----
  // `caches` holds the role's answer caches under the role's field names; the role form passes
  // the role itself. A cached character is returned while it lives and is not dead; a search that
  // finds nobody leaves the cache as it was.
  template <class Caches>
  Character* GetNearestCharacter(Character& role, bool mate, Caches& caches) {
    return Cached(role, mate, mate ? caches.m_pNearestMateCharacter : caches.m_pNearestRivalCharacter,
                  Choice::Nearest);
  }
  template <class Caches>
  Character* GetFarthestCharacter(Character& role, bool mate, Caches& caches) {
    return Cached(role, mate, mate ? caches.m_pFarthestMateCharacter : caches.m_pFarthestRivalCharacter,
                  Choice::Farthest);
  }
  template <class Caches>
  Character* GetLookAtCharacter(Character& role, bool mate, Caches& caches) {
    return Cached(role, mate, mate ? caches.m_pLookAtMateCharacter : caches.m_pLookAtRivalCharacter,
                  Choice::LookAt);
  }
  template <class Caches>
  Character* GetOtherLookAtCharacter(Character& role, bool mate, Caches& caches) {
    return Cached(role, mate, mate ? caches.m_pOtherMateLookAtCharacter : caches.m_pOtherRivalLookAtCharacter,
                  Choice::OtherLookAt);
  }
  // The nearest flag of the role's team (mate) or of any other team, by the flags' stored
  // positions; cached while the cached flag lives.
  template <class Caches>
  Flag* GetNearestFlag(Character& role, bool mate, Caches& caches) {
    auto& slot = mate ? caches.m_pNearestMateFlag : caches.m_pNearestRivalFlag;
    if (Flag* cached = AsFlag(slot.Get())) return cached;
    Flag* found = NearestFlag(role, mate);
    if (found) slot = found;
    return found;
  }
  template <class R>
  Character* GetNearestCharacter(R& role, bool mate) { return GetNearestCharacter(role, mate, role); }
  template <class R>
  Character* GetFarthestCharacter(R& role, bool mate) { return GetFarthestCharacter(role, mate, role); }
  template <class R>
  Character* GetLookAtCharacter(R& role, bool mate) { return GetLookAtCharacter(role, mate, role); }
  template <class R>
  Character* GetOtherLookAtCharacter(R& role, bool mate) { return GetOtherLookAtCharacter(role, mate, role); }
  template <class R>
  Flag* GetNearestFlag(R& role, bool mate) { return GetNearestFlag(role, mate, role); }
  // The role's AI destination when set, else its nearest rival.
  template <class Caches>
  Unit* GetDestUnit(Character& role, Caches& caches) {
    if (Unit* dest = role.m_pAiDestUnit.Get()) return dest;
    return GetNearestCharacter(role, false, caches);
  }
  template <class R>
  Unit* GetDestUnit(R& role) { return GetDestUnit(role, role); }

  // The candidate the role looks most nearly at, skipping the role's own id and candidates whose
  // own look-at point is zero; the generic form keeps those.
  Character* GetLookAtCharacter(Character& role, const HandleList<Character>& candidates);
  template <class C>
    requires requires(const C& c) { c.begin(); }
  static auto* GetLookAtCharacter(Character& role, const C& candidates) {
    ElementOf<C>* best = nullptr;
    float bestAngle = kMax;
    const eng::Vector3 eye = EyeOf(role);
    const eng::Vector3 look = role.m_vLookAtPos - eye;
    for (const auto& h : candidates) {
      ElementOf<C>* t = h.Get();
      if (!t || t->m_iId == role.m_iId) continue;
      const float angle = LookAngle(look, EyeOf(*t) - eye);
      if (angle < bestAngle) {
        bestAngle = angle;
        best = t;
      }
    }
    return best;
  }

  // ---- The generic family (lists and sets of handles) ----
  // Nearest and farthest by the per-frame position, skipping the asking unit.
  template <class C>
  static auto* GetNearestUnit(Unit& unit, const C& candidates) {
    return Best(candidates, &unit, unit.LocalPosCache(), false, LivePos);
  }
  template <class C>
  static auto* GetFarthestUnit(Unit& unit, const C& candidates) {
    return Best(candidates, &unit, unit.LocalPosCache(), true, LivePos);
  }
  // By the stored positions of units that do not move; the asking unit is not skipped.
  template <class C>
  static auto* GetNearestQuietUnit(Unit& unit, const C& candidates) {
    return Best(candidates, nullptr, unit.LocalPosCache(), false, QuietPos);
  }
  template <class C>
  static auto* GetFarthestQuietUnit(Unit& unit, const C& candidates) {
    return Best(candidates, nullptr, unit.LocalPosCache(), true, QuietPos);
  }
  // By the candidates' world positions.
  template <class C>
  static auto* GetNearestQuietTransform(Unit& unit, const C& candidates) {
    return Best(candidates, nullptr, unit.LocalPosCache(), false, WorldPos);
  }
  template <class C>
  static auto* GetNearestQuietPos(const eng::Vector3& position, const C& candidates) {
    return Best(candidates, nullptr, position, false, QuietPos);
  }
  template <class C>
  static auto* GetNearestPos(const eng::Vector3& position, const C& candidates) {
    return Best(candidates, nullptr, position, false, LivePos);
  }

  // ---- Range fills: the output is cleared, then takes every candidate strictly in range ----
  template <class C, class Out>
  static void GetRangeUnit(Unit& unit, const C& candidates, float range, Out& output) {
    Fill(candidates, &unit, unit.LocalPosCache(), range * range, output, LivePos);
  }
  template <class C, class Out>
  static void GetRangeUnit(const eng::Vector3& position, const C& candidates, float range, Out& output) {
    Fill(candidates, nullptr, position, range * range, output, LivePos);
  }
  template <class C, class Out>
  static void GetSqrRangeUnit(Unit& unit, const C& candidates, float sqrRange, Out& output) {
    Fill(candidates, &unit, unit.LocalPosCache(), sqrRange, output, LivePos);
  }
  template <class C, class Out>
  static void GetRangeQuietUnit(Unit& unit, const C& candidates, float range, Out& output) {
    Fill(candidates, nullptr, unit.LocalPosCache(), range * range, output, QuietPos);
  }

  // ---- Cached forms: the caller owns the cache (and the time for the aged forms) ----
  // Untimed: the cache while it lives; else the search, stored only when it found one.
  template <class C>
  static auto* GetNearestUnitCache(Unit& unit, const C& candidates, eng::Handle<ElementOf<C>>& cache) {
    return Untimed(cache, [&] { return GetNearestUnit(unit, candidates); });
  }
  template <class C>
  static auto* GetNearestQuietUnitCache(Unit& unit, const C& candidates, eng::Handle<ElementOf<C>>& cache) {
    return Untimed(cache, [&] { return GetNearestQuietUnit(unit, candidates); });
  }
  template <class C>
  static auto* GetFarthestUnitCache(Unit& unit, const C& candidates, eng::Handle<ElementOf<C>>& cache) {
    return Untimed(cache, [&] { return GetFarthestUnit(unit, candidates); });
  }
  template <class C>
  static auto* GetFarthestQuietUnitCache(Unit& unit, const C& candidates, eng::Handle<ElementOf<C>>& cache) {
    return Untimed(cache, [&] { return GetFarthestQuietUnit(unit, candidates); });
  }
  // Aged: the cache while it lives and `time` is later than now - maxAge; else the search, whose
  // result (none included) replaces the cache, `time` becoming now only when one was found.
  template <class C>
  static auto* GetNearestUnitCache(Unit& unit, const C& candidates, eng::Handle<ElementOf<C>>& cache, float& time,
                                   float maxAge) {
    return Aged(cache, time, maxAge, [&] { return GetNearestUnit(unit, candidates); });
  }
  template <class C>
  static auto* GetFarthestUnitCache(Unit& unit, const C& candidates, eng::Handle<ElementOf<C>>& cache, float& time,
                                    float maxAge) {
    return Aged(cache, time, maxAge, [&] { return GetFarthestUnit(unit, candidates); });
  }
  template <class C>
  static auto* GetNearestQuietUnitCache(Unit& unit, const C& candidates, eng::Handle<ElementOf<C>>& cache,
                                        float& time, float maxAge) {
    return Aged(cache, time, maxAge, [&] { return GetNearestQuietUnit(unit, candidates); });
  }
  template <class C>
  static auto* GetFarthestQuietUnitCache(Unit& unit, const C& candidates, eng::Handle<ElementOf<C>>& cache,
                                         float& time, float maxAge) {
    return Aged(cache, time, maxAge, [&] { return GetFarthestQuietUnit(unit, candidates); });
  }
  // The aged nearest-quiet form for callers whose candidates the engine may destroy under them.
  // Every cache here tests liveness, so it is that form itself.
  template <class C>
  static auto* GetNearestQuietUnitCacheCheckSafety(Unit& unit, const C& candidates,
                                                   eng::Handle<ElementOf<C>>& cache, float& time, float maxAge) {
    return GetNearestQuietUnitCache(unit, candidates, cache, time, maxAge);
  }
  // False while the cache lives and is younger than `interval`; otherwise the cache is emptied,
  // `time` becomes now and the caller searches (true).
  template <class T>
  static bool NearestQuietUnitCacheOvertime(eng::Handle<T>& cache, float& time, float interval) {
    if (cache.Get() && time > GameManager::m_fTime - interval) return false;
    time = GameManager::m_fTime;
    cache.Reset();
    return true;
  }

  // ---- Geometry ----
  // A unit's eye: its per-frame position raised by its focus offset.
  static eng::Vector3 EyeOf(Unit& unit) { return unit.LocalPosCache() + eng::Vector3(0.f, unit.m_fFocusOffset, 0.f); }
  // Degrees between the vectors; 0 when either is (nearly) zero.
  static float LookAngle(const eng::Vector3& u, const eng::Vector3& v);
  // The squared length is below 9.9999994e-11.
  static bool IsNearlyZero(const eng::Vector3& v);
  // Whether the point lies in the box of that centre, half extents and rotation (surface in).
  static bool InsideBox(const eng::Vector3& point, const eng::Vector3& center, const eng::Vector3& extents,
                        const eng::Quaternion& rotation);

 protected:
  enum class Choice { Nearest, Farthest, LookAt, OtherLookAt };

 private:
  static const eng::Vector3& LivePos(Unit& u) { return u.LocalPosCache(); }
  static const eng::Vector3& QuietPos(Unit& u) { return u.m_vLocalPosCache; }
  static eng::Vector3 WorldPos(Unit& u) { return u.m_pTransform ? u.m_pTransform->position() : u.m_vLocalPosCache; }

  template <class C, class Pos>
  static ElementOf<C>* Best(const C& candidates, const Unit* skip, const eng::Vector3& centre, bool farthest,
                            Pos pos) {
    ElementOf<C>* best = nullptr;
    float bestDistance = farthest ? -kMax : kMax;
    for (const auto& h : candidates) {
      ElementOf<C>* t = h.Get();
      if (!t || static_cast<const Unit*>(t) == skip) continue;
      const float d = GameUtil::SqrDistance(pos(*t), centre);
      if (farthest ? d > bestDistance : d < bestDistance) {
        bestDistance = d;
        best = t;
      }
    }
    return best;
  }

  template <class C, class Out, class Pos>
  static void Fill(const C& candidates, const Unit* skip, const eng::Vector3& centre, float sqrRange, Out& output,
                   Pos pos) {
    output.clear();
    for (const auto& h : candidates) {
      ElementOf<C>* t = h.Get();
      if (!t || static_cast<const Unit*>(t) == skip) continue;
      if (GameUtil::SqrDistance(pos(*t), centre) < sqrRange) output.emplace_back(t);
    }
  }

  template <class T, class Search>
  static T* Untimed(eng::Handle<T>& cache, Search search) {
    if (T* cached = cache.Get()) return cached;
    T* found = search();
    if (found) cache = found;
    return found;
  }
  template <class T, class Search>
  static T* Aged(eng::Handle<T>& cache, float& time, float maxAge, Search search) {
    if (T* cached = cache.Get(); cached && time > GameManager::m_fTime - maxAge) return cached;
    T* found = search();
    if (found) time = GameManager::m_fTime;
    cache = found;
    return found;
  }

  Character* Cached(Character& role, bool mate, eng::Handle<Character>& cache, Choice choice);
  Character* ChooseCharacter(Character& role, bool mate, Choice choice);
  Flag* NearestFlag(Character& role, bool mate);
  static Flag* AsFlag(Unit* unit);
  template <class T>
  void UsableTeamList(const TeamDict<T>& dict, ETeam team, bool sameTeam, HandleList<T>& out);
  void FillUsableCharacters(ETeam team, bool sameTeam, bool keepInvisible, bool skipCloneSummon);
};

}  // namespace hw
