// The selections the focus and move members share.
#include "ai/actions/target_selection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ai/conditionals/angle_conditionals.h"
#include "ai/conditionals/base_conditional.h"
#include "ai/conditionals/distance_conditionals.h"
#include "ai/conditionals/nearest.h"
#include "ai/side_characters.h"
#include "ai/world_query.h"
#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "combat/items/item.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "foundation/enum_traits.h"
#include "foundation/pool/pooled.h"

namespace hw {
namespace {

TaskStatus Result(bool found) { return found ? TaskStatus::Success : TaskStatus::Failure; }

eng::Random& Rng() { return eng::Engine::Current().random(); }

using UnitList = WorldQuery::UnitList;

// The nearest (or farthest) unit of a world list by the per-frame position or (quiet) the stored
// one; the first of equals; `skip` is never taken.
Unit* BestOfList(const eng::Vector3& from, const UnitList& list, bool farthest, bool quiet,
                 const Unit* skip = nullptr) {
  return BestOf(list, from, quiet ? Placement::Standing : Placement::Moving, farthest,
                [skip](const Unit& u) { return &u != skip; });
}

// The plain world lists, as questions.
constexpr auto kDamageUnits = [](WorldQuery& w) -> auto& { return w.DamageUnits(); };
constexpr auto kNoises = [](WorldQuery& w) -> auto& { return w.Noises(); };
constexpr auto kDefendUnits = [](WorldQuery& w) -> auto& { return w.DefendUnits(); };
constexpr auto kDropThings = [](WorldQuery& w) -> auto& { return w.DropThings(); };
constexpr auto kPhysicsPoints = [](WorldQuery& w) -> auto& { return w.PhysicsPoints(); };
constexpr auto kCoverPoints = [](WorldQuery& w) -> auto& { return w.CoverPoints(); };
constexpr auto kAdvantagePoints = [](WorldQuery& w) -> auto& { return w.AdvantagePoints(); };
constexpr auto kChairs = [](WorldQuery& w) -> auto& { return w.Chairs(); };
constexpr auto kEmptyMounts = [](WorldQuery& w) -> auto& { return w.EmptyMounts(); };
constexpr auto kEmptyMountedWeapons = [](WorldQuery& w) -> auto& { return w.EmptyMountedWeapons(); };

template <class Question>
Unit* BestAsked(Role& role, Question&& ask, bool farthest, bool quiet, const Unit* skip) {
  // The search starts from the role's per-frame position in both modes; `quiet` changes only which
  // position of the listed units is compared.
  return BestOfList(role.LocalPosCache(), WorldQuery::Ask(ask), farthest, quiet, skip);
}

// Of the plain lists the role itself is never taken when positions are live.
template <class Question>
Unit* BestOfKind(Role& role, Question&& ask, bool farthest, bool quiet) {
  return BestAsked(role, ask, farthest, quiet, quiet ? nullptr : &role);
}

// The nearest of the side's characters that `keep` accepts, by their per-frame positions.
template <class Keep>
Character* NearestOfSide(Role& role, bool mate, Keep&& keep) {
  const eng::Vector3 at = role.LocalPosCache();
  Character* best = nullptr;
  float bestSqr = 0.f;
  ForEachSideCharacter(role, mate, [&](Character& c) {
    if (!keep(c)) return;
    const float d = eng::SqrDistance(c.LocalPosCache(), at);
    // `bestSqr` is not compared until `best` is set, so the first accepted character is taken at
    // whatever distance. The strict `<` then keeps the first of equals. Squared distances give the
    // same order without a root: 3 and 4 compare as 9 and 16.
    if (!best || d < bestSqr) best = &c, bestSqr = d;
  });
  return best;
}

// The cache while its unit lives; else the search, stored only when it found one.
template <class T, class Search>
T* Untimed(eng::Handle<T>& cache, Search&& search) {
  // There is no time limit: a living unit is returned even when a nearer one has appeared since. A
  // search that finds nothing is not stored, so the next call searches again.
  if (T* kept = cache.Get()) return kept;
  T* found = search();
  if (found) cache = found;
  return found;
}

// The role's drivable as a unit, which searches over drivables leave out.
const Unit* OwnDrivable(const Role& role) { return dynamic_cast<const Unit*>(role.m_pDrivable.Get()); }

// A uniform draw from a list; none when it is empty.
template <class T>
T* Draw(const std::vector<eng::Handle<T>>& list) {
  if (list.empty()) return nullptr;
  // The upper bound is exclusive, so a list of three draws index 0, 1 or 2. The result can still
  // be null when the drawn handle's unit is gone.
  return list[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(list.size())))].Get();
}


// Accepts each candidate, because the callers have filtered the list by type beforehand.
Item* NearestQuietItem(Role& role, const std::vector<eng::Handle<Item>>& candidates, bool farthest) {
  return BestOf(candidates, role.LocalPosCache(), Placement::Standing, farthest, [](const Item&) { return true; });
}

// The ownerless items of a type, or (None) the match's own set.
const std::vector<eng::Handle<Item>>* ItemCandidates(EItemType type, std::vector<eng::Handle<Item>>& own) {
  // Null means that there is no match, which callers treat as nothing found. Otherwise the result
  // points to the caller's own `own`, emptied and refilled on each call. With None the live items
  // of the match are copied into it too; handles whose item is gone are left out.
  IMatch* match = IMatch::Instance();
  if (!match) return nullptr;
  own.clear();
  for (const eng::Handle<Item>& h : match->m_pAllNoOwnerItemHashSet) {
    const Item* item = h.Get();
    if (item && (type == EItemType::None || item->m_eItemType == type)) own.push_back(h);
  }
  return &own;
}

// An empty text leaves the field None; a name of no value is logged and leaves it too.
void ParseName(const std::string& text, auto& field) {
  using E = std::remove_reference_t<decltype(field)>;
  // The field's type chooses the enum whose names are looked up. As a failed lookup does not touch
  // the field, a value set earlier survives it.
  if (text.empty()) return;
  if (auto value = EnumFromName<E>(text))
    field = *value;
  else
    eng::Log::Error("behaviour tree: no value named \"", text, "\"");
}

}  // namespace

// Gives a selection that logs its line and finds nothing. The result is Success with a null unit,
// so a caller has to check the unit separately from the status.
Unit* LogErrorLine(const char* line, TaskStatus& result) {
  eng::Log::Error(line);
  result = TaskStatus::Success;
  return nullptr;
}

// ---- Characters ----

Unit* NearestCharacterSelector::Select(Role& role, bool mate, TaskStatus& result) {
  result = TaskStatus::Success;
  return NearestSideCharacter(role, mate);
}

Unit* FarthestCharacterSelector::Select(Role& role, bool mate, TaskStatus& result) {
  result = TaskStatus::Success;
  return FarthestSideCharacter(role, mate);
}

Unit* OtherLookAtCharacterSelector::Select(Role& role, bool mate, TaskStatus& result) {
  result = TaskStatus::Success;
  return OtherLookAtSideCharacter(role, mate);
}

// Takes the highest might; a tie keeps the earlier character. One without initial data counts as 0
// but can still win when nobody has more: for no data, 5 and 5 the second is chosen.
Unit* MightSelector::Select(Role& role, bool mate, TaskStatus& result) {
  result = TaskStatus::Success;
  Character* best = nullptr;
  float bestMight = 0.f;
  ForEachSideCharacter(role, mate, [&](Character& c) {
    const float might = c.m_pInitialData ? c.m_pInitialData->m_fMight : 0.f;
    if (!best || might > bestMight) best = &c, bestMight = might;
  });
  return best;
}

// Nothing is cached: each call goes through the whole side again. An empty side gives null
// together with Success.
Unit* DestPosSelector::Select(Role& role, bool mate, TaskStatus& result) {
  result = TaskStatus::Success;
  eng::Log::Error("FocusToDestPos");
  return NearestOfSide(role, mate, [](const Character&) { return true; });
}

Unit* CharacterTypeSelector::Select(Role&, bool, TaskStatus& result) {
  // The name is resolved once: after a valid one the enum is set and later changes of the shared
  // text are not read. An unknown name leaves None, so it is tried and logged again on the next
  // call.
  if (m_eCharacterType == ECharacterType::None) ParseName(CharacterType.Value(), m_eCharacterType);
  result = TaskStatus::Success;
  return FindCharacterOfType(m_eCharacterType);
}

// A role without a leader gets null, and the status is still Success.
Unit* LeaderSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  return role.m_pLeaderCharacter.Get();
}

// Unlike the leader selection, this one fails when there is no unit, whether the match or its
// player is missing.
Unit* PlayerSelector::Select(Role&, bool, TaskStatus& result) {
  IMatch* match = IMatch::Instance();
  Character* player = match ? match->m_pPlayer.Get() : nullptr;
  result = Result(player != nullptr);
  return player;
}

Unit* HostilitySelector::Select(Role& role, bool, TaskStatus& result) {
  Character* attacker = HostilityOf(role, m_eRelationType);
  // With `m_bRefuseSelf` set, a role that is its own attacker counts as having none, and the
  // result becomes Failure.
  if (m_bRefuseSelf && attacker == &role) attacker = nullptr;
  result = Result(attacker != nullptr);
  return attacker;
}

// Works in two steps: the nearest mate first, then that mate's attacker. It fails when either is
// missing, even if a mate farther away has an attacker. No test is made for the attacker being the
// role itself.
Unit* MateHostilitySelector::Select(Role& role, bool, TaskStatus& result) {
  Character* mate = NearestSideCharacter(role, true);
  Character* attacker = mate ? HostilityOf(*mate, m_eRelationType) : nullptr;
  result = Result(attacker != nullptr);
  return attacker;
}

Unit* HealthRateLessSelector::Select(Role& role, bool mate, TaskStatus& result) {
  result = TaskStatus::Success;
  // A kept character is returned while it lives; its health is not tested again.
  if (Character* kept = role.m_pHealthRateCharacter.Get()) return kept;
  Character* character = NearestOfSide(role, mate, [&](Character& c) {
    // Characters without current data are passed over. The comparison is strict: at a rate of 0.5
    // and a maximum of 80, health 39 passes and 40 does not.
    if (!c.m_pCurrentData || !(c.m_pCurrentData->Health() < m_fHealthRate * c.MaxHealth())) return false;
    // A mate must also have its in-use clock up; for rivals the health test is enough.
    return !mate || c.m_pInUseSlotUClock.IsUp();
  });
  role.m_pHealthRateCharacter = character;
  return character;
}

// ---- Units of the registry ----

Unit* GrenadeSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  // Positions are live here, so `BestOfKind` leaves the role itself out. A found unit stays in the
  // role's cache until it is gone.
  return Untimed(role.m_pNearestDamageUnit, [&] { return BestOfKind(role, kDamageUnits, false, false); });
}

// The status is not written here, so the caller's value stands. The list holds units while the
// cache holds pooled ones, hence the cast; a unit that is not pooled gives null and is not stored.
Unit* NoiseSelector::Select(Role& role, bool, TaskStatus&) {
  if (PoolUnitBase* kept = role.NearestNoise()) return kept;
  auto* found = dynamic_cast<PoolUnitBase*>(BestOfKind(role, kNoises, false, false));
  if (found) role.m_pNearestNoise = found;
  return found;
}

// Searches anew on each call, as neither the role nor the task keeps the found unit.
Unit* DefendUnitSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  return BestOfKind(role, kDefendUnits, false, false);
}

Unit* VehicleSelector::Select(Role& role, bool mate, TaskStatus& result) {
  result = TaskStatus::Success;
  // The role's own drivable is handed to the query and also skipped in the search, so it cannot be
  // the answer. When the role drives nothing this is null and excludes nothing.
  const Unit* own = OwnDrivable(role);
  const auto ask = [&](WorldQuery& w) -> auto& { return w.Vehicles(role.m_eTeam, mate, own); };
  return BestAsked(role, ask, false, false, own);
}

Unit* EmptyVehicleSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  // The own drivable is looked up inside the search, so only when the cache is empty. A living
  // cached vehicle is returned without asking the world.
  return Untimed(role.m_pNearestVehicle, [&] {
    const Unit* own = OwnDrivable(role);
    return BestAsked(role, [&](WorldQuery& w) -> auto& { return w.EmptyVehicles(own); }, false, false, own);
  });
}

Unit* EmptyAnimalDrivableSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  return Untimed(role.m_pNearestAnimalDrivable, [&] {
    // The search gives a unit but the role's cache holds a character, hence the cast; a mount that
    // is not a character counts as not found. The role itself is skipped.
    return dynamic_cast<Character*>(BestAsked(role, kEmptyMounts, false, false, &role));
  });
}

Unit* EmptyMountedWeaponSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  // Uncached and by standing positions, with nothing excluded from the list.
  return BestAsked(role, kEmptyMountedWeapons, false, true, nullptr);
}

Unit* FlagSelector::Select(Role& role, bool mate, TaskStatus& result) {
  result = TaskStatus::Success;
  // The question and the cache below must follow the same `mate`; otherwise a flag of one side
  // would be stored as the other's.
  const auto ask = [&](WorldQuery& w) -> auto& { return w.Flags(role.m_eTeam, mate); };
  return Untimed(mate ? role.m_pNearestMateFlag : role.m_pNearestRivalFlag,
                 [&] { return BestAsked(role, ask, false, true, nullptr); });
}

Unit* TownSelector::Select(Role& role, bool mate, TaskStatus& result) {
  result = TaskStatus::Success;
  const auto ask = [&](WorldQuery& w) -> auto& { return w.Towns(role.m_eTeam, mate); };
  // The unit and its time stamp are picked by the same condition, so each side's town keeps its
  // own time. The search runs by standing positions.
  return TimedCache(mate ? role.m_pNearestMateTown : role.m_pNearestRivalTown,
                    mate ? role.m_fNearestMateTownCacheTime : role.m_fNearestRivalTownCacheTime, 0.5f,
                    [&] { return BestAsked(role, ask, false, true, nullptr); });
}

Unit* HouseEntranceSelector::Select(Role& role, bool mate, TaskStatus& result) {
  result = TaskStatus::Success;
  // The cache belongs to the task, not to the role, so two such tasks of one role keep separate
  // entrances. The role's character type goes into the question, as well as the side.
  return TimedCache(m_pHouseEntrance, m_fNearestPropCacheTime, 3.f, [&] {
    return BestAsked(
        role, [&](WorldQuery& w) -> auto& { return w.HouseEntrances(role.m_eCharacterType, mate); }, false, true,
        nullptr);
  });
}

void PropSelector::Awake(Role*) { ParseName(m_sPropType, m_ePropType); }

// Depends on `Awake` having turned the text into `m_ePropType`. Both the prop and its time stamp
// are kept in the task.
Unit* PropSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  return TimedCache(m_pProp, m_fNearestPropCacheTime, 0.5f, [&] {
    return BestAsked(role, [&](WorldQuery& w) -> auto& { return w.Props(m_ePropType); }, false, true, nullptr);
  });
}

// Does no search of its own: the unit is the referenced conditional's result. A missing
// conditional or a missing unit gives null with Success.
Unit* RefSelector::Select(Role&, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  return m_pBaseConditional ? m_pBaseConditional->GetResult<Unit>() : nullptr;
}

// ---- Ownerless items ----

void NoOwnerItemSelector::Awake(Role*) { ParseName(m_sItemType, m_eItemType); }

Unit* NoOwnerItemSelector::Select(Role& role, bool, TaskStatus& result) {
  const auto* candidates = ItemCandidates(m_eItemType, m_pResultItemHashSet);
  // The candidates are refilled on each call but searched only when `role.m_pNearestItem` holds no
  // living item. That cache is shared with the default case of `NoOwnerItemRootTypeSelector`, so
  // an item stored there is returned here as well.
  Unit* found = candidates ? Untimed(role.m_pNearestItem, [&] {
    return NearestQuietItem(role, *candidates, false);
  })
                           : nullptr;
  result = Result(found != nullptr);
  return found;
}

Unit* FarthestNoOwnerItemSelector::Select(Role& role, bool, TaskStatus& result) {
  const auto* candidates = ItemCandidates(m_eItemType, m_pResultItemHashSet);
  // The farthest item has its own cache and time stamp on the role, apart from the nearest one, so
  // the two searches do not overwrite each other.
  Unit* found = candidates ? TimedCache(role.m_pFarthestNoOwnerItem, role.m_fFarthestNoOwnerItemCacheTime, 3.f, [&] {
    return NearestQuietItem(role, *candidates, true);
  })
                           : nullptr;
  result = Result(found != nullptr);
  return found;
}

Unit* NoOwnerItemRootTypeSelector::Select(Role& role, bool, TaskStatus& result) {
  IMatch* match = IMatch::Instance();
  // Failure is set first so that the return without a match reports it.
  result = TaskStatus::Failure;
  if (!match) return nullptr;
  m_pResultItemHashSet.clear();
  for (const eng::Handle<Item>& h : match->m_pAllNoOwnerItemHashSet) {
    const Item* item = h.Get();
    if (item && (m_pRootItemType == ERootItemType::None || item->HasRootItemType(m_pRootItemType)))
      m_pResultItemHashSet.push_back(h);
  }
  // The search is only defined here; it runs inside the cache helper chosen below, when that
  // helper needs a new item.
  const auto search = [&] { return NearestQuietItem(role, m_pResultItemHashSet, false); };
  Item* found = nullptr;
  // Three root types have their own cache and time stamp on the role, so a task looking for a
  // melee weapon does not displace the primary one found by another. The remaining types, None
  // included, share the untimed `m_pNearestItem`.
  switch (m_pRootItemType) {
    case ERootItemType::Primary:
      found = TimedCache(role.m_pNearestPrimary, role.m_fNearestPrimaryCacheTime, 0.5f, search);
      break;
    case ERootItemType::Melee:
      found = TimedCache(role.m_pNearestMelee, role.m_fNearestMeleeCacheTime, 0.5f, search);
      break;
    case ERootItemType::Medicine:
      found = TimedCache(role.m_pNearestMedicine, role.m_fNearestMedicineCacheTime, 0.5f, search);
      break;
    default:
      found = Untimed(role.m_pNearestItem, search);
  }
  result = Result(found != nullptr);
  return found;
}

Unit* PrimaryAmmoSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Failure;
  // The ammunition depends on the item in hand, so without an active item the selection fails and
  // leaves the cache untouched.
  const IRoleItem* active = role.ActiveRoleItem();
  if (!active) return nullptr;
  // Due: the cache is emptied and the candidates refilled for the ammunition in hand.
  if (!role.m_pNearestPrimaryAmmo.Get() || !(role.m_fNearestPrimaryAmmoCacheTime > GameManager::m_fTime - 0.5f)) {
    // A stamp of 10.0 is still fresh at 10.4, since 10.0 > 9.9, and due at 10.5, since 10.0 > 10.0
    // is false. An empty cache is due whatever the stamp says.
    role.m_fNearestPrimaryAmmoCacheTime = GameManager::m_fTime;
    // Must be emptied before `Untimed` below, which would otherwise return the old living item and
    // not search the new candidates.
    role.m_pNearestPrimaryAmmo.Reset();
    const ItemInitial* record = active->RoleItemInitial();
    const EItemType ammo = record ? record->m_eConsumeItemType : EItemType::None;
    // An item that consumes nothing fails here with the cache already empty, so the next call
    // comes through this branch again.
    if (ammo == EItemType::None || ammo == EItemType::End) return nullptr;
    m_pResultItemHashSet.clear();
    if (IMatch* match = IMatch::Instance())
      for (const eng::Handle<Item>& h : match->m_pAllNoOwnerItemHashSet) {
        const Item* item = h.Get();
        // Ammunition is matched by the asset item type in the item's record, not by the item's own
        // `m_eItemType`; items without a record are passed over.
        if (item && item->m_pInitialData && item->m_pInitialData->m_eAssetItemType == ammo)
          m_pResultItemHashSet.push_back(h);
      }
  }
  // When the branch above was skipped the cache holds a living item, so `Untimed` returns it and
  // the older candidate list is not read.
  Item* found = Untimed(role.m_pNearestPrimaryAmmo, [&] {
    return NearestQuietItem(role, m_pResultItemHashSet, false);
  });
  result = Result(found != nullptr);
  return found;
}

// ---- Move-only selections ----

Unit* DropThingSelector::Select(Role& role, bool, TaskStatus& result) {
  // Success says only that the selection ran; the unit may be null.
  result = TaskStatus::Success;
  return BestOfKind(role, kDropThings, false, false);
}

Unit* PhysicsPointSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  return BestOfKind(role, kPhysicsPoints, false, false);
}

Unit* CoverPointSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  // Standing positions are compared, so the role is not excluded from the list. The point stays
  // cached until it is gone, even after the role has moved nearer to another.
  return Untimed(role.m_pNearestCoverPoint, [&] { return BestOfKind(role, kCoverPoints, false, true); });
}

Unit* FarthestCoverPointSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  // Has a cache and time stamp of its own, since the farthest point must not replace the nearest
  // one.
  return TimedCache(role.m_pFarthestCoverPoint, role.m_fFarthestCoverPointCacheTime, 5.f,
                    [&] { return BestOfKind(role, kCoverPoints, true, true); });
}

Unit* NearestCharacterFarthestCoverPointSelector::Select(Role& role, bool mate, TaskStatus& result) {
  Character* other = NearestSideCharacter(role, mate);
  result = Result(other != nullptr);
  if (!other) return nullptr;
  // The distance is measured from the other character, not from the role: the answer is the cover
  // point farthest from that character. With no cover points it is null, though the status is
  // already Success.
  return BestOfList(other->LocalPosCache(), WorldQuery::Ask(kCoverPoints), true, true);
}

void RandomCoverPointSelector::Awake(Role*) {
  // The draw is made once, here. If the list is empty now or the point goes away later, `Select`
  // returns null with Success and draws no other.
  m_pCoverPoint = Draw(WorldQuery::Ask(kCoverPoints));
}

Unit* RandomCoverPointSelector::Select(Role&, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  return m_pCoverPoint.Get();
}

Unit* RangeAdvantagePointSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  // The first pick is kept while it lives, even when the role has moved out of range of it.
  if (Unit* kept = role.m_pRangeAdvantagePoint.Get()) return kept;
  std::vector<eng::Handle<Unit>>& list = role.m_pRangeAdvantagePointList;
  list.clear();
  const eng::Vector3 at = role.LocalPosCache();
  // Compared with squared distances, so no root is needed. With a distance of 5 the limit is 25,
  // and a point 3 and 4 away on two axes, also 25, is left out by the strict `<`.
  const float sqrRange = m_fDistance * m_fDistance;
  for (const eng::Handle<Unit>& h : WorldQuery::Ask(kAdvantagePoints))
    if (Unit* u = h.Get(); u && eng::SqrDistance(u->m_vLocalPosCache, at) < sqrRange) list.push_back(h);
  // With nothing in range the nearest point becomes the only candidate, so the draw below returns
  // it. The pick stays null only when the world has no point to offer.
  if (list.empty())
    if (Unit* nearest = BestOfKind(role, kAdvantagePoints, false, true)) list.emplace_back(nearest);
  if (Unit* pick = Draw(list)) role.m_pRangeAdvantagePoint = pick;
  return role.m_pRangeAdvantagePoint.Get();
}

Unit* RangeCharacterSelector::Select(Role& role, bool mate, TaskStatus& result) {
  result = TaskStatus::Success;
  std::vector<eng::Handle<Character>>& list = role.m_pRangeCharacterList;
  // The list lives on the role but is refilled here on each call, so nothing from an earlier call
  // carries over. The pick is drawn anew each time as well.
  list.clear();
  const eng::Vector3 at = role.LocalPosCache();
  const float sqrRange = m_fDistance * m_fDistance;
  ForEachSideCharacter(role, mate, [&](Character& c) {
    if (eng::SqrDistance(c.LocalPosCache(), at) < sqrRange) list.emplace_back(&c);
  });
  // Nobody in range: the whole side becomes the candidates, so the pick can be farther away than
  // `m_fDistance`.
  if (list.empty()) ForEachSideCharacter(role, mate, [&](Character& c) { list.emplace_back(&c); });
  Character* pick = Draw(list);
  // The pick answers the nearest-character searches of its own side.
  if (pick) (mate ? role.m_pNearestMateCharacter : role.m_pNearestRivalCharacter) = pick;
  return pick;
}

Unit* PathPointSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  const std::vector<eng::Handle<Unit>>& path = role.m_pPathPointList;
  // The cached point is the start of the choice below. When the next point is returned instead,
  // the cache still holds this one.
  Unit* p = Untimed(role.m_pNearestPathPoint, [&] { return BestOfList(role.LocalPosCache(), path, false, true); });
  if (!p) return nullptr;
  const auto it = std::find(path.begin(), path.end(), eng::Handle<Unit>(p));
  // A point that is no longer on the role's path, or is its last one, has no successor and is
  // returned itself.
  if (it == path.end() || it + 1 == path.end()) return p;
  Unit* next = (it + 1)->Get();
  if (!next) return p;
  const WorldQuery* world = WorldQuery::Instance();
  const float radius = world ? world->PathPointRadius(*p) : 0.f;
  const float toNext = eng::SqrDistance(role.LocalPosCache(), next->m_vLocalPosCache);
  // Goes on to the next point once the role is nearer to it than the current point is. With a
  // radius of 0, points 10 apart and the role 9 from the next, 81 < 100 chooses the next.
  return toNext < eng::SqrDistance(p->m_vLocalPosCache, next->m_vLocalPosCache) + radius ? next : p;
}

void MovePointSelector::Awake(Role* role) {
  WorldQuery* world = WorldQuery::Instance();
  if (!role || !world) return;
  Unit* point = world->MovePointOf(role->m_eCharacterType);
  // A point found for the role's character type goes first; only without one is an unused point
  // drawn at random.
  if (!point) point = Draw(world->NotUsedMovePoints());
  m_pMovePoint = point;
  // The point is started with the role's speed, or with 0 when the role has no initial data. This
  // happens once, in `Awake`; `Select` only returns the point.
  if (point) world->StartMovePoint(*point, role->m_pInitialData ? role->m_pInitialData->m_fSpeed : 0.f);
}

Unit* MovePointSelector::Select(Role&, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  return m_pMovePoint.Get();
}

void RandomMineOreSelector::Awake(Role*) { RandomSelect(); }

void RandomMineOreSelector::RandomSelect() {
  static constexpr std::array kQuarries = {EPropType::BronzeQuarry,   EPropType::IronQuarry,  EPropType::TitaniumQuarry,
                                           EPropType::SilverQuarry,   EPropType::GoldQuarry,  EPropType::ThoriumQuarry,
                                           EPropType::KryptonQuarry};
  WorldQuery* world = WorldQuery::Instance();
  if (!world) return;
  m_pQuarryList.clear();
  // The quarries of the seven kinds go into one list, so the draw is even over units and not over
  // kinds: with three bronze and one gold, bronze comes up three times in four. Dead handles are
  // dropped here, so a draw from a filled list gives a unit.
  for (EPropType kind : kQuarries)
    for (const eng::Handle<Unit>& h : world->Props(kind))
      if (h.Get()) m_pQuarryList.push_back(h);
  // When no quarry is left, `m_pProp` keeps its old value instead of being cleared.
  if (Unit* pick = Draw(m_pQuarryList)) m_pProp = pick;
}

Unit* RandomMineOreSelector::Select(Role&, bool, TaskStatus& result) {
  if (Unit* kept = m_pProp.Get()) {
    result = TaskStatus::Success;
    return kept;
  }
  // A quarry that is gone is replaced at once, but this call still reports Failure without a unit;
  // the new one is returned from the next call on.
  RandomSelect();
  result = TaskStatus::Failure;
  return nullptr;
}

Unit* ChairSelector::Select(Role& role, bool, TaskStatus& result) {
  result = TaskStatus::Success;
  // Cached in the task itself, not on the role; the search compares standing positions.
  return TimedCache(m_pChair, m_fNearestPropCacheTime, 3.f,
                    [&] { return BestOfKind(role, kChairs, false, true); });
}

// The target comes from the world, not from the role, and a missing world or target is a Failure.
Unit* PlayerQuestUnitSelector::Select(Role&, bool, TaskStatus& result) {
  WorldQuery* world = WorldQuery::Instance();
  Unit* target = world ? world->LastQuestTarget() : nullptr;
  result = Result(target != nullptr);
  return target;
}

void ActiveAssetItemTypeSelector::Awake(Role*) {
  m_pItemTypeList.clear();
  for (const std::string& name : m_pItemTypesList) {
    // Starts at None for each name, so an empty or unknown one stays None and is left out. If no
    // name is valid the list is empty and `Select` finds nobody.
    EItemType type = EItemType::None;
    ParseName(name, type);
    if (type != EItemType::None) m_pItemTypeList.push_back(type);
  }
  m_pItemTypesList.clear();
}

Unit* ActiveAssetItemTypeSelector::Select(Role& role, bool mate, TaskStatus& result) {
  result = TaskStatus::Success;
  Character* found = nullptr;
  ForEachSideCharacter(role, mate, [&](Character& c) {
    // The walk over the side is not stopped after a match, so the remaining characters are skipped
    // here. The answer is thus the first match in walking order, not the nearest.
    if (found) return;
    // Only roles are asked for an active item; other characters, empty hands and items without a
    // record all end up with a null `record` and are passed over.
    auto* other = dynamic_cast<Role*>(&c);
    const IRoleItem* item = other ? other->ActiveRoleItem() : nullptr;
    const ItemInitial* record = item ? item->RoleItemInitial() : nullptr;
    if (record && std::find(m_pItemTypeList.begin(), m_pItemTypeList.end(), record->m_eAssetItemType) !=
                      m_pItemTypeList.end())
      found = &c;
  });
  return found;
}

}  // namespace hw
