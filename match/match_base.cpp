// The world registry: its tables, the team-filtered lists, look-ups and character queries.
#include "match/match_base.h"

#include <algorithm>
#include <cmath>

#include "characters/animal_drivable.h"
#include "data/character_initial.h"
#include "engine/core/log.h"
#include "foundation/persist/persist_manager.h"
#include "match/flag.h"
#include "world/house_entrance.h"
#include "world/mounted_weapon.h"
#include "world/prop.h"
#include "world/town.h"
#include "world/vehicle.h"

namespace hw {
namespace {

// The order matters: it is the order in which InitData fills and FillUsableCharacters walks the
// teams, so it decides which candidate comes first when a search ends in a tie.
constexpr ETeam kTeams[] = {ETeam::None, ETeam::TeamA, ETeam::TeamB};
constexpr std::int32_t kFirstMagic = 33, kLastMagic = 550;  // the magics after the skill slots
constexpr std::int32_t kFirstProp = 1, kLastProp = 89;      // every kind but None and End

// Turns a team into an index for the fixed character and invisible arrays. There is no range check
// here, so a team that comes from a caller has to pass IsRegistryTeam first.
std::size_t TeamSlot(ETeam team) { return static_cast<std::size_t>(team); }

}  // namespace

bool MatchBase::IsRegistryTeam(ETeam team) {
  if (team == ETeam::None || team == ETeam::TeamA || team == ETeam::TeamB) return true;
  eng::Log::Warning("registry: team ", static_cast<int>(team), " is no team key; ignored");
  return false;
}

// Run this before objects file themselves. TeamListOf, PropListOf and MagicListOf look keys up
// without adding them, so an entry not made here yields null and the object cannot be filed.
void MatchBase::InitData() {
  for (ETeam team : kTeams) {
    m_pAllCharacterDict[TeamSlot(team)].clear();
    m_pInvisibleCharacterDict[TeamSlot(team)].clear();
    // Indexing alone creates the empty list when the key is absent and leaves a list that already
    // exists untouched, unlike the two clears above.
    m_pAllAnimalDrivableDict[team];
    m_pAllMountedWeaponDict[team];
    m_pAllVehicleDict[team];
    m_pAllTownDict[team];
    auto& magics = m_pAllMagicDict[team];
    // Both ends are included, so each team gets 550 - 33 + 1 = 518 lists. A new magic outside the
    // range would be refused by MagicListOf until the bounds are widened.
    for (std::int32_t m = kFirstMagic; m <= kLastMagic; ++m) magics[static_cast<EMagicType>(m)];
  }
  for (std::int32_t k = kFirstProp; k <= kLastProp; ++k) m_pAllPropDict[static_cast<EPropType>(k)];
  // Vehicles, mounts and mounted weapons file themselves as they start or are set down, and as
  // they are entered and left.
  Vehicle::s_teamList = [this](ETeam team) { return TeamListOf(m_pAllVehicleDict, team); };
  // These hooks capture this registry by pointer, so they must not outlive it; ClearRegistry is
  // what unhooks them.
  AnimalDrivable::s_teamList = [this](ETeam team) { return TeamListOf(m_pAllAnimalDrivableDict, team); };
  MountedWeapon::s_teamList = [this](ETeam team) { return TeamListOf(m_pAllMountedWeaponDict, team); };
}

void MatchBase::ClearRegistry() {
  // The hooks go first, so that no object can ask for a team list while the tables below are being
  // emptied.
  Vehicle::s_teamList = nullptr;
  AnimalDrivable::s_teamList = nullptr;
  MountedWeapon::s_teamList = nullptr;
  m_pCacheCharacterList.clear();
  m_pCacheList.clear();
  m_pResultBuildList.clear();
  m_pResultCharacterList.clear();
  m_pResultPropList.clear();
  m_pResultUnitList.clear();
  for (auto& set : m_pInvisibleCharacterDict) set.clear();
  m_pAllHouseEntranceDict.clear();
  m_pAllHouseEntranceList.clear();
  m_pAllVehicleDict.clear();
  m_pAllTownDict.clear();
  m_pAllMagicDict.clear();
  m_pAllPropList.clear();
  m_pAllPropDict.clear();
  m_pPushablePropHashSet.clear();
  m_pRigidbodyPropHashSet.clear();
  m_pAllBuildDict.clear();
  m_pAllBuildList.clear();
  m_pAllInteractList.clear();
  m_pPropMaterialGoCacheDict.clear();
  m_pBuildMaterialGoCacheDict.clear();
  m_pQuarryObjectList.clear();
  // The array itself has a fixed size, so only its lists are emptied. CharacterListOf therefore
  // still hands out a list afterwards, while PropListOf finds none until InitData has run again.
  for (auto& team : m_pAllCharacterDict) team.clear();
  m_pAllAnimalDrivableDict.clear();
  m_pAllNoOwnerItemHashSet.clear();
  // The mounted weapons' table stays, as the game has always left it.
}

std::size_t MatchBase::TeamKeyCount() const {
  // Counts team keys, not objects: a fresh registry gives 3 keys in each of 5 tables, 15 in all,
  // after InitData. The magic table adds its teams, not the magics below them.
  return m_pAllAnimalDrivableDict.size() + m_pAllMountedWeaponDict.size() + m_pAllVehicleDict.size() +
         m_pAllTownDict.size() + m_pAllMagicDict.size();
}

HandleList<Character>* MatchBase::CharacterListOf(ETeam team) {
  return IsRegistryTeam(team) ? &m_pAllCharacterDict[TeamSlot(team)] : nullptr;
}

HandleList<Prop>* MatchBase::PropListOf(EPropType kind) {
  // Uses find rather than indexing, so an unknown kind cannot grow the table. The returned pointer
  // stays good while other kinds are added, but not past ClearRegistry.
  const auto it = m_pAllPropDict.find(kind);
  if (it != m_pAllPropDict.end()) return &it->second;
  eng::Log::Warning("registry: prop kind ", static_cast<int>(kind), " has no list; ignored");
  return nullptr;
}

// Null has three causes: a bad team (logged by IsRegistryTeam), a table without that team, as
// after ClearRegistry (silent), and a magic outside the prepared range (logged here).
HandleList<Unit>* MatchBase::MagicListOf(ETeam team, EMagicType magic) {
  if (!IsRegistryTeam(team)) return nullptr;
  const auto t = m_pAllMagicDict.find(team);
  if (t == m_pAllMagicDict.end()) return nullptr;
  const auto m = t->second.find(magic);
  if (m != t->second.end()) return &m->second;
  eng::Log::Warning("registry: magic ", static_cast<int>(magic), " has no list; ignored");
  return nullptr;
}

// ---- Team-filtered lists ------------------------------------------------------------------------

void MatchBase::FillUsableCharacters(ETeam team, bool sameTeam, bool keepInvisible, bool skipCloneSummon) {
  // Clearing comes before the team check, so a bad team yields an empty list and not the answer to
  // the previous question.
  m_pResultCharacterList.clear();
  if (!IsRegistryTeam(team)) return;
  const auto add = [&](const HandleList<Character>& list) {
    for (const eng::Handle<Character>& h : list) {
      const Character* c = h.Get();
      // Handles of destroyed objects are dropped here, so the result holds only characters that
      // exist at this moment. Death is not tested: a dead character that still exists stays in.
      if (!c || (skipCloneSummon && (c->m_bIsClone || c->m_bIsSummon))) continue;
      m_pResultCharacterList.push_back(h);
    }
  };
  if (sameTeam) {
    add(m_pAllCharacterDict[TeamSlot(team)]);
  } else {
    // For team A this appends none's characters, then team B's. For no team it appends A's, then
    // B's, which differs from UsableTeamList, where no team selects its own key whatever the flag
    // says.
    for (ETeam other : kTeams)
      if (other != team) add(m_pAllCharacterDict[TeamSlot(other)]);
  }
  if (keepInvisible) return;
  // The set belongs to the asking team, whichever side is being listed, so it also filters the
  // team's own characters when sameTeam is set.
  const auto& invisible = m_pInvisibleCharacterDict[TeamSlot(team)];
  if (invisible.empty()) return;
  // erase_if keeps the order of those that remain, which the first-wins rule of the searches
  // depends on.
  std::erase_if(m_pResultCharacterList, [&](const eng::Handle<Character>& h) {
    return std::find(invisible.begin(), invisible.end(), h) != invisible.end();
  });
}

const HandleList<Character>& MatchBase::RefreshUsableCharacterList(ETeam team, bool sameTeam, bool keepInvisible) {
  FillUsableCharacters(team, sameTeam, keepInvisible, false);
  return m_pResultCharacterList;
}

const HandleList<Character>& MatchBase::RefreshUsableCharacterListSkipCloneSummon(ETeam team, bool sameTeam,
                                                                                   bool keepInvisible) {
  FillUsableCharacters(team, sameTeam, keepInvisible, true);
  return m_pResultCharacterList;
}

const HandleList<Unit>& MatchBase::RefreshMagicList(ETeam team, EMagicType magic, bool ownTeam) {
  m_pResultUnitList.clear();
  if (!IsRegistryTeam(team)) return m_pResultUnitList;
  for (const auto& [key, magics] : m_pAllMagicDict) {
    // The condition groups as (ownTeam or no team) ? own key : other keys. Team A without ownTeam
    // gets the effects of none and B; no team gets only its own in either case.
    const bool take = ownTeam || team == ETeam::None ? key == team : key != team;
    if (!take) continue;
    const auto it = magics.find(magic);
    // Handles are copied without a liveness test, so the reader has to check each one with Get.
    if (it != magics.end()) m_pResultUnitList.insert(m_pResultUnitList.end(), it->second.begin(), it->second.end());
  }
  return m_pResultUnitList;
}

// Shared by mounts, mounted weapons and vehicles with a team. Each caller passes its own result
// list, so refreshing one kind does not disturb another. Handles are copied untested.
template <class T>
void MatchBase::UsableTeamList(const TeamDict<T>& dict, ETeam team, bool sameTeam, HandleList<T>& out) {
  out.clear();
  if (!IsRegistryTeam(team)) return;
  for (const auto& [key, list] : dict) {
    const bool take = team == ETeam::None || sameTeam ? key == team : key != team;
    if (take) out.insert(out.end(), list.begin(), list.end());
  }
}

const HandleList<AnimalDrivable>& MatchBase::RefreshUsableAnimalDrivableList(ETeam team, bool sameTeam) {
  UsableTeamList(m_pAllAnimalDrivableDict, team, sameTeam, m_pResultAnimalDrivableList);
  return m_pResultAnimalDrivableList;
}

const HandleList<MountedWeapon>& MatchBase::RefreshUsableMountedWeaponList(ETeam team, bool sameTeam) {
  UsableTeamList(m_pAllMountedWeaponDict, team, sameTeam, m_pResultMountedWeaponList);
  return m_pResultMountedWeaponList;
}

const HandleList<Vehicle>& MatchBase::RefreshUsableVehicleList(ETeam team, bool sameTeam,
                                                               const eng::Component* exclude) {
  m_pResultVehicleList.clear();
  if (!IsRegistryTeam(team)) return m_pResultVehicleList;
  if (team != ETeam::None) {
    UsableTeamList(m_pAllVehicleDict, team, sameTeam, m_pResultVehicleList);
  } else if (const auto it = m_pAllVehicleDict.find(ETeam::None); it != m_pAllVehicleDict.end()) {
    // The free vehicles, and with sameTeam once more: each free one is then listed twice.
    m_pResultVehicleList.insert(m_pResultVehicleList.end(), it->second.begin(), it->second.end());
    if (sameTeam) m_pResultVehicleList.insert(m_pResultVehicleList.end(), it->second.begin(), it->second.end());
  }
  // A null exclude, or a drivable that is no vehicle, makes the cast give null and the list stays
  // whole.
  if (const auto* vehicle = dynamic_cast<const Vehicle*>(exclude)) {
    const auto it = std::find(m_pResultVehicleList.begin(), m_pResultVehicleList.end(), eng::Handle<Vehicle>(vehicle));
    if (it != m_pResultVehicleList.end()) m_pResultVehicleList.erase(it);
  }
  return m_pResultVehicleList;
}

// With onlyOwnType false the result is the entrances of all other types, not of all types: an
// entry is taken when "key is the type" and the flag agree.
const HandleList<HouseEntrance>& MatchBase::RefreshUsableHouseEntranceList(ECharacterType type, bool onlyOwnType) {
  m_pResultHouseEntranceList.clear();
  for (const auto& [key, list] : m_pAllHouseEntranceDict)
    if ((key == type) == onlyOwnType)
      m_pResultHouseEntranceList.insert(m_pResultHouseEntranceList.end(), list.begin(), list.end());
  return m_pResultHouseEntranceList;
}

const HandleList<Town>& MatchBase::RefreshUsableTownList(ETeam team, bool ownOnly) {
  m_pResultTownList.clear();
  if (!IsRegistryTeam(team)) return m_pResultTownList;
  if (ownOnly) {
    // Copies the list, so later changes to the town table do not show in the result.
    if (const auto it = m_pAllTownDict.find(team); it != m_pAllTownDict.end()) m_pResultTownList = it->second;
    return m_pResultTownList;
  }
  const PersistManager* persist = PersistManager::Instance();
  const CountryPersist* country = persist ? persist->m_pCountryPersistDict.Find(team) : nullptr;
  if (!country) return m_pResultTownList;  // a team without a country record is at war with nobody
  for (const auto& [key, list] : m_pAllTownDict)
    if (country->IsAtWarWith(key)) m_pResultTownList.insert(m_pResultTownList.end(), list.begin(), list.end());
  return m_pResultTownList;
}

// Fills the same result list as RefreshUsableTownList, so calling either one replaces what the
// other returned.
const HandleList<Town>& MatchBase::GetAllTownList() {
  m_pResultTownList.clear();
  for (const auto& [key, list] : m_pAllTownDict) m_pResultTownList.insert(m_pResultTownList.end(), list.begin(), list.end());
  return m_pResultTownList;
}

// No copy is made, so adding or removing props while walking the result can invalidate the walk.
// The static empty list gives unknown kinds something that outlives the call; unlike PropListOf,
// nothing is logged.
const HandleList<Prop>& MatchBase::RefreshPropList(EPropType kind) {
  if (kind == EPropType::None) return m_pAllPropList;
  static const HandleList<Prop> kNone;
  const auto it = m_pAllPropDict.find(kind);
  return it == m_pAllPropDict.end() ? kNone : it->second;
}

// ---- Look-ups -------------------------------------------------------------------------------------

namespace {

template <class Test>
Character* FirstCharacter(const std::array<HandleList<Character>, 3>& dict, Test test) {
  for (const auto& team : dict)
    for (const eng::Handle<Character>& h : team)
      if (Character* c = h.Get(); c && test(*c)) return c;
  return nullptr;
}

}  // namespace

Character* MatchBase::FindCharacter(std::int32_t id) {
  return FirstCharacter(m_pAllCharacterDict, [id](const Character& c) { return c.m_iId == id; });
}

Character* MatchBase::FindCharacter(ECharacterType type) {
  return FirstCharacter(m_pAllCharacterDict, [type](const Character& c) { return c.m_eCharacterType == type; });
}

// The initial data is tested before it is read, so characters without it are passed over.
Character* MatchBase::FindSpecialCharacter(ESpecialCharacter kind) {
  return FirstCharacter(m_pAllCharacterDict, [kind](const Character& c) {
    return c.m_pInitialData && c.m_pInitialData->m_eSpecialCharacter == kind;
  });
}

// Compares the type in the initial data, whereas FindCharacter by type compares the one held by
// the character itself.
Character* MatchBase::FindCharacterByAssetType(ECharacterType assetType) {
  return FirstCharacter(m_pAllCharacterDict, [assetType](const Character& c) {
    return c.m_pInitialData && c.m_pInitialData->m_eAssetCharacterType == assetType;
  });
}

// ---- Choices over a caller's list ---------------------------------------------------------------

Character* MatchBase::GetMightCharacter(const HandleList<Character>& list, const Character* exclude) {
  Character* best = nullptr;
  // Starting at the lowest float lets even a negative might win. The strict comparison keeps the
  // first of equals: mights 5, 8, 8 give the second character.
  float bestMight = -kMax;
  for (const eng::Handle<Character>& h : list) {
    Character* c = h.Get();
    if (!c || c == exclude || !c->m_pInitialData) continue;
    if (c->m_pInitialData->m_fMight > bestMight) {
      bestMight = c->m_pInitialData->m_fMight;
      best = c;
    }
  }
  return best;
}

Character* MatchBase::GetHealthRateMinCharacter(const Character* self, const HandleList<Character>& list) {
  Character* best = nullptr;
  // Starting at 1 means that only a character below full health can be chosen; null tells the
  // caller that nobody is hurt. Healths 50 of 100 and 30 of 40 give 0.5 and 0.75, so the first
  // wins.
  float bestRate = 1.f;
  for (const eng::Handle<Character>& h : list) {
    Character* c = h.Get();
    if (!c || c == self || !c->m_pCurrentData) continue;
    const float max = c->MaxHealth();
    // Guards the division below.
    if (max <= 0.f) continue;
    const float rate = c->m_pCurrentData->m_fHealth / max;
    if (rate < bestRate) {
      bestRate = rate;
      best = c;
    }
  }
  return best;
}

// ---- Character queries ----------------------------------------------------------------------------

Character* MatchBase::Cached(Character& role, bool mate, eng::Handle<Character>& cache, Choice choice) {
  // Only life is checked, not whether the answer still holds: a cached nearest character is kept
  // even after another has come closer. The caller must reset the cache to force a new search.
  if (Character* cached = cache.Get(); cached && !cached->IsDie()) return cached;
  Character* found = ChooseCharacter(role, mate, choice);
  if (found) cache = found;
  return found;
}

Character* MatchBase::ChooseCharacter(Character& role, bool mate, Choice choice) {
  // This refills the shared character result list, so a caller must not be walking that list when
  // a query with an empty or dead cache is made. Invisible characters are left out; clones and
  // summons are not.
  const HandleList<Character>& list = RefreshUsableCharacterList(role.m_eTeam, mate, false);
  const eng::Vector3 position = role.LocalPosCache();
  const eng::Vector3 eye = EyeOf(role);
  const eng::Vector3 look = role.m_vLookAtPos - eye;
  Character* best = nullptr;
  float bestValue = choice == Choice::Farthest ? -kMax : kMax;
  for (const eng::Handle<Character>& h : list) {
    Character* c = h.Get();
    // The role is recognised by id, not by address.
    if (!c || c->m_iId == role.m_iId) continue;
    float value = 0.f;
    switch (choice) {
      case Choice::Nearest:
      case Choice::Farthest:
        value = GameUtil::SqrDistance(c->LocalPosCache(), position);
        break;
      case Choice::LookAt:
        value = LookAngle(look, EyeOf(*c) - eye);
        break;
      case Choice::OtherLookAt: {
        if (IsNearlyZero(c->m_vLookAtPos)) continue;
        const eng::Vector3 otherEye = EyeOf(*c);
        // Measured at the other's eye, between the line to the role and the line to what the other
        // looks at; 0 degrees means it looks straight at the role.
        value = LookAngle(eye - otherEye, c->m_vLookAtPos - otherEye);
        break;
      }
    }
    // Farthest wants the largest value, the other choices the smallest. Both comparisons are
    // strict, so the earliest of equals stays.
    if (choice == Choice::Farthest ? value > bestValue : value < bestValue) {
      bestValue = value;
      best = c;
    }
  }
  return best;
}

Character* MatchBase::GetLookAtCharacter(Character& role, const HandleList<Character>& candidates) {
  Character* best = nullptr;
  float bestAngle = kMax;
  const eng::Vector3 eye = EyeOf(role);
  const eng::Vector3 look = role.m_vLookAtPos - eye;
  for (const eng::Handle<Character>& h : candidates) {
    Character* c = h.Get();
    // Works on the list as given: team, visibility and death are not tested, so the caller filters
    // beforehand.
    if (!c || c->m_iId == role.m_iId || IsNearlyZero(c->m_vLookAtPos)) continue;
    const float angle = LookAngle(look, EyeOf(*c) - eye);
    if (angle < bestAngle) {
      bestAngle = angle;
      best = c;
    }
  }
  return best;
}

Flag* MatchBase::NearestFlag(Character& role, bool mate) {
  const eng::Vector3 position = role.LocalPosCache();
  Flag* best = nullptr;
  float bestDistance = kMax;
  for (const eng::Handle<Flag>& h : m_pAllFlagList) {
    Flag* f = h.Get();
    // Skips a flag when "same team" and mate disagree. With mate false, flags of no team count as
    // rivals for a role that has a team.
    if (!f || (f->m_eTeam == role.m_eTeam) != mate) continue;
    const float d = GameUtil::SqrDistance(f->m_vLocalPosCache, position);
    if (d < bestDistance) {
      bestDistance = d;
      best = f;
    }
  }
  return best;
}

// Defined here because the cast needs the full Flag type, which the header only declares. A null
// unit gives null, so an empty cache slot leads to a new search.
Flag* MatchBase::AsFlag(Unit* unit) { return dynamic_cast<Flag*>(unit); }

// ---- Geometry -------------------------------------------------------------------------------------

float MatchBase::LookAngle(const eng::Vector3& u, const eng::Vector3& v) {
  // One root of the product replaces two separate lengths. For u = (0, 0, 10) and v = (5, 0, 5)
  // the dot product is 50 and the root about 70.71, giving 0.7071 and so 45 degrees.
  const float root = std::sqrt(glm::dot(u, u) * glm::dot(v, v));
  // Avoids dividing by zero. The 0 returned is also the smallest angle, so in a search such a
  // candidate ranks as looked at exactly.
  if (root < 1e-15f) return 0.f;
  // Rounding can push the quotient just past 1, where acos yields NaN; the clamp prevents that.
  // The factor turns radians into degrees.
  return std::acos(std::clamp(glm::dot(u, v) / root, -1.f, 1.f)) * 57.29578f;
}

// Comparing squared lengths saves a root; the limit corresponds to a length of about 0.00001.
bool MatchBase::IsNearlyZero(const eng::Vector3& v) { return glm::dot(v, v) < 9.9999994e-11f; }

bool MatchBase::InsideBox(const eng::Vector3& point, const eng::Vector3& center, const eng::Vector3& extents,
                          const eng::Quaternion& rotation) {
  // The inverse rotation turns world directions into the box's own axes, where the extents apply.
  return GameUtil::IsPointInBox(point, center, extents, glm::inverse(rotation));
}

}  // namespace hw
