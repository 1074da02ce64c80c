// The distance members on world objects and on filtered ownerless items.
#include "ai/conditionals/world_conditionals.h"

#include <span>

#include "ai/conditionals/distance_conditionals.h"
#include "ai/conditionals/nearest.h"
#include "ai/world_query.h"
#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "combat/items/item.h"
#include "data/item_initial.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "foundation/enum_traits.h"

namespace hw {
namespace {

// The role caches with a time stamp, and the task caches.
constexpr float kRoleCacheAge = 0.5f;
// Seconds of game time that a task keeps its found prop before it searches again.
constexpr float kPropCacheAge = 0.5f;
// Chairs and house entrances share this longer age, so a newly nearest one can go unnoticed for up
// to three seconds.
constexpr float kChairCacheAge = 3.f;

constexpr EPropType kTrees[] = {EPropType::Tree0, EPropType::Tree1, EPropType::Tree2,
                                                     EPropType::Tree3, EPropType::Tree4};
constexpr EPropType kQuarries[] = {
    EPropType::BronzeQuarry, EPropType::IronQuarry,    EPropType::TitaniumQuarry, EPropType::SilverQuarry,
    EPropType::GoldQuarry,   EPropType::ThoriumQuarry, EPropType::KryptonQuarry};

// Quarries are the kinds 1 to 7, trees 8 to 12.
bool IsQuarryOrTree(EPropType kind) {
  // The test reads the numeric values of EPropType, so renumbering the enumeration changes the
  // answer without a compile error. The two lists above go by name and would not follow such a
  // change.
  const int k = static_cast<int>(kind);
  return k >= 1 && k <= 12;
}

// Hands back WorldQuery's list by reference. The lambdas passed in spell out `-> auto&` for the
// same reason: without it a lambda returns by value and would copy the list.
template <class Question>
const WorldQuery::UnitList& Ask(Question&& ask) {
  return WorldQuery::Ask(ask);
}

float SqrRadiusOf(const Unit& unit) {
  const WorldQuery* world = WorldQuery::Instance();
  // Without a world the radius counts as zero, so D1 then has nothing to subtract from D0.
  return world ? world->SqrRadius(unit) : 0.f;
}

// An empty name and an unknown one both give None. For a prop search None stands for every prop,
// so such a name widens the search instead of stopping it.
EPropType ParsePropType(const std::string& text) {
  if (text.empty()) return EPropType::None;
  const auto kind = EnumFromName<EPropType>(text);
  return kind ? *kind : EPropType::None;
}

// The band test of the role's D0 to a target read by `placement`; failure without either.
template <class Self>
TaskStatus TestD0(const Self& self, Role* role, Unit* target, Placement placement) {
  // Callers pass the result of their search straight in, so finding nothing needs no check of its
  // own there.
  if (!role || !target) return TaskStatus::Failure;
  // The placement should be the one the search used; otherwise the target is chosen by one
  // position and measured by another.
  return PassOrFail(self.InBand(MeasureD0(role->LocalPosCache(), PositionOf(*target, placement))));
}

// Both arguments must exist, so callers test the target first. With a D0 of 30 and a squared
// radius of 4 the result is 26, which is what the band sees for props, chairs and entrances.
float D1(Role& role, Unit& target) {
  return MeasureD1(MeasureD0(role.LocalPosCache(), target.m_vLocalPosCache), SqrRadiusOf(target));
}

// The nearest of a list that stands still.
Unit* NearestStanding(Role& role, const WorldQuery::UnitList& list) {
  return NearestOf(list, role.LocalPosCache(), Placement::Standing);
}

// A timed task cache over standing objects (props, chairs, entrances).
template <class Search>
Unit* CachedStanding(QuietUnitCache& cache, float maxAge, Search&& search) {
  // The search runs only when the cached object can no longer be used. The handle it fills is also
  // what the tasks return from ResultUnit, so later tasks see the same object that was measured.
  return TimedCache(cache.m_pCached, cache.m_fNearestPropCacheTime, maxAge, search);
}

// The nearest prop of the kind, through the task cache.
Unit* CachedProp(QuietUnitCache& cache, Role& role, EPropType kind) {
  // The cache does not record which kind it was filled for. Each task must therefore keep asking
  // for one kind, which holds because the kind is set in OnAwake and only read afterwards.
  return CachedStanding(cache, kPropCacheAge,
                        [&] { return NearestStanding(role, Ask([&](WorldQuery& w) -> auto& { return w.Props(kind); })); });
}

// The nearest prop of several kinds, gathered into `gathered` when the task cache has run out.
Unit* CachedPropOfKinds(QuietUnitCache& cache, Role& role, std::span<const EPropType> kinds,
                        std::vector<eng::Handle<Unit>>& gathered) {
  return CachedStanding(cache, kPropCacheAge, [&] {
    // The vector belongs to the task, so clearing it keeps its storage for the next search.
    gathered.clear();
    for (EPropType kind : kinds) {
      const auto& list = Ask([&](WorldQuery& w) -> auto& { return w.Props(kind); });
      // The handles of all kinds go into one list because the nearest must be picked across kinds,
      // not once for each kind.
      gathered.insert(gathered.end(), list.begin(), list.end());
    }
    return NearestStanding(role, gathered);
  });
}

// Null when the role has no active item or the item has no record; callers test the record alone
// and so cover both cases.
const ItemInitial* ActiveItemRecord(Role& role) {
  const IRoleItem* item = role.ActiveRoleItem();
  return item ? item->RoleItemInitial() : nullptr;
}

}  // namespace

// ---- Towns, flags, magic units ----

TaskStatus IsDistanceFromTown::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // Slot and stamp must be picked by the same flag, or the age of one side's town would decide
  // over the other's. Both live on the role, so its town tasks for the same side share one search.
  eng::Handle<Unit>& cache = m_bMate ? r->m_pNearestMateTown : r->m_pNearestRivalTown;
  float& stamp = m_bMate ? r->m_fNearestMateTownCacheTime : r->m_fNearestRivalTownCacheTime;
  Unit* town = TimedCache(cache, stamp, kRoleCacheAge, [&] {
    return NearestStanding(*r, Ask([&](WorldQuery& w) -> auto& { return w.Towns(r->m_eTeam, m_bMate); }));
  });
  // Stored for ResultUnit before the band is tested, so later tasks can use the town even when the
  // distance fails. Finding no town overwrites the earlier one.
  m_pTown = town;
  return TestD0(*this, r, town, Placement::Standing);
}

TaskStatus IsDistanceFromFlag::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // This slot has no time stamp, so age alone does not bring on a new search, even when the role
  // has moved nearer to another flag.
  Unit* flag = UntimedCache(m_bMate ? r->m_pNearestMateFlag : r->m_pNearestRivalFlag, [&] {
    return NearestStanding(*r, Ask([&](WorldQuery& w) -> auto& { return w.Flags(r->m_eTeam, m_bMate); }));
  });
  return TestD0(*this, r, flag, Placement::Standing);
}

void IsDistanceFromNearestMagic::Describe(eng::bt::ParamTable& t) {
  GreaterLessSqrAllConditional::Describe(t);
  t.AddEnumName<EMagicType>("m_sSkillGroup", &IsDistanceFromNearestMagic::m_sSkillGroup);
}

void IsDistanceFromNearestMagic::OnAwake() {
  GreaterLessSqrAllConditional::OnAwake();
  // An unknown name leaves the member as it was, which is None unless something else set it, and
  // OnUpdate then fails.
  if (auto type = EnumFromName<EMagicType>(m_sSkillGroup)) m_eSkillGroup = *type;
}

TaskStatus IsDistanceFromNearestMagic::OnUpdate() {
  Role* r = role();
  // None is a failure here, unlike in the prop searches, where it stands for every kind.
  if (!r || m_eSkillGroup == EMagicType::None) return TaskStatus::Failure;
  // No cache is used: the magic units are searched again on each tick, and measured as moving
  // targets.
  Unit* unit = NearestOf(Ask([&](WorldQuery& w) -> auto& { return w.MagicUnits(r->m_eTeam, m_eSkillGroup, m_bMate); }),
                         r->LocalPosCache(), Placement::Moving);
  m_pUnit = unit;
  return TestD0(*this, r, unit, Placement::Moving);
}

// ---- Damage units, noises, units to defend ----

TaskStatus IsDistanceFromGrenade::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // The found unit stays in the role's slot without a stamp; its position is still read anew on
  // each tick by the test below.
  Unit* grenade = UntimedCache(r->m_pNearestDamageUnit, [&] {
    return NearestOf(Ask([](WorldQuery& w) -> auto& { return w.DamageUnits(); }), r->LocalPosCache(),
                     Placement::Moving);
  });
  return TestD0(*this, r, grenade, Placement::Moving);
}

TaskStatus IsDistanceFromNoise::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  PoolUnitBase* noise = r->NearestNoise();  // none once its unit is back in its pool
  if (!noise) {
    Unit* found = NearestOf(Ask([](WorldQuery& w) -> auto& { return w.Noises(); }), r->LocalPosCache(),
                            Placement::Moving, [](Unit& u) {
                              // The list holds plain units, while the active flag belongs to the
                              // pooled type. A unit that is not pooled, or is not active, is
                              // passed over in favour of the next nearest.
                              auto* pooled = dynamic_cast<PoolUnitBase*>(&u);
                              return pooled && pooled->m_bActiveGo;
                            });
    // A cast of null gives null, so finding nothing needs no separate branch.
    noise = dynamic_cast<PoolUnitBase*>(found);
    // The slot is written only when a noise was found, so an empty search leaves it alone.
    if (noise) r->m_pNearestNoise = noise;
  }
  return TestD0(*this, r, noise, Placement::Moving);
}

TaskStatus IsDistanceFromNearestDefendUnit::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // The role may itself be among the units to defend. Without the filter it would find itself at
  // distance zero, ahead of everyone else.
  Unit* unit = NearestOf(Ask([](WorldQuery& w) -> auto& { return w.DefendUnits(); }), r->LocalPosCache(),
                         Placement::Moving, [r](Unit& u) { return &u != r; });
  return TestD0(*this, r, unit, Placement::Moving);
}

// ---- Cover and advantage points ----

TaskStatus IsDistanceFromCoverPoint::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  Unit* point = UntimedCache(r->m_pNearestCoverPoint, [&] {
    return NearestStanding(*r, Ask([](WorldQuery& w) -> auto& { return w.CoverPoints(); }));
  });
  // The point is kept in two places: the role's slot, which spares the next search, and this
  // handle, which ResultUnit returns.
  m_pCoverPoint = point;
  return TestD0(*this, r, point, Placement::Standing);
}

TaskStatus IsDistanceFromAdvantagePoint::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  Unit* point = UntimedCache(r->m_pNearestAdvantagePoint, [&] {
    return NearestStanding(*r, Ask([](WorldQuery& w) -> auto& { return w.AdvantagePoints(); }));
  });
  m_pAdvantagePoint = point;
  return TestD0(*this, r, point, Placement::Standing);
}

TaskStatus IsDistanceFromRangeAdvantagePoint::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // The list is the same as for the nearest advantage point, but the slot is another one. The
  // search only fills it when it holds no point, so a point already chosen there is not replaced.
  Unit* point = UntimedCache(r->m_pRangeAdvantagePoint, [&] {
    return NearestStanding(*r, Ask([](WorldQuery& w) -> auto& { return w.AdvantagePoints(); }));
  });
  return TestD0(*this, r, point, Placement::Standing);
}

// ---- Filtered ownerless items ----

void IsDistanceFromNoOwnerItemRootType::Describe(eng::bt::ParamTable& t) {
  GreaterLessSqrFloatConditional::Describe(t);
  t.Add("m_pRootItemType", &IsDistanceFromNoOwnerItemRootType::m_pRootItemType);
}

TaskStatus IsDistanceFromNoOwnerItemRootType::OnUpdate() {
  Role* r = role();
  IMatch* match = IMatch::Instance();
  if (!r || !match) return TaskStatus::Failure;
  // The candidates are gathered on each tick, even when a cached item then answers, so the list
  // always matches the current ownerless items.
  m_pResultItemHashSet.clear();
  for (const eng::Handle<Item>& h : match->m_pAllNoOwnerItemHashSet) {
    const Item* item = h.Get();
    // Handles whose item is gone are dropped. None as root type lets every remaining item through.
    if (item && (m_pRootItemType == ERootItemType::None || item->HasRootItemType(m_pRootItemType)))
      m_pResultItemHashSet.push_back(h);
  }
  // Captures by reference, which is fine because the lambda is used only within this call.
  const auto search = [&] { return NearestOf(m_pResultItemHashSet, r->LocalPosCache(), Placement::Standing); };
  Item* target = nullptr;
  // These three root types each have their own slot and stamp on the role, so a search for one
  // does not disturb the cached item of another.
  switch (m_pRootItemType) {
    case ERootItemType::Primary:
      target = TimedCache(r->m_pNearestPrimary, r->m_fNearestPrimaryCacheTime, kRoleCacheAge, search);
      break;
    case ERootItemType::Melee:
      target = TimedCache(r->m_pNearestMelee, r->m_fNearestMeleeCacheTime, kRoleCacheAge, search);
      break;
    case ERootItemType::Medicine:
      target = TimedCache(r->m_pNearestMedicine, r->m_fNearestMedicineCacheTime, kRoleCacheAge, search);
      break;
    default: target = SharedNearestItem(*r, m_pResultItemHashSet);
  }
  return TestD0(*this, r, target, Placement::Standing);
}

TaskStatus IsDistanceFromPrimaryAmmo::OnUpdate() {
  Role* r = role();
  IMatch* match = IMatch::Instance();
  // A null record stands for no role, no active item or an item without a record, so the one test
  // below covers all three.
  const ItemInitial* record = r ? ActiveItemRecord(*r) : nullptr;
  if (!record || !match) return TaskStatus::Failure;
  // The cache's age is tested on its own first: an empty or old one is emptied and stamped, and
  // only then are the candidates gathered again, for an item that uses ammunition.
  if (!r->m_pNearestPrimaryAmmo.Get() || r->m_fNearestPrimaryAmmoCacheTime <= GameManager::m_fTime - kRoleCacheAge) {
    // Emptied before the early return below, so switching to an item without ammunition does not
    // leave an old target in the slot.
    r->m_pNearestPrimaryAmmo.Reset();
    // Stamped even if nothing turns up, but an empty slot passes the test above by itself, so a
    // failed search is repeated on the next tick.
    r->m_fNearestPrimaryAmmoCacheTime = GameManager::m_fTime;
    if (record->m_eConsumeItemType == EItemType::None) return TaskStatus::Failure;
    m_pResultItemHashSet.clear();
    for (const eng::Handle<Item>& h : match->m_pAllNoOwnerItemHashSet) {
      const Item* item = h.Get();
      // An item matches when its own asset type is the type that the active item consumes.
      if (item && item->m_pInitialData && item->m_pInitialData->m_eAssetItemType == record->m_eConsumeItemType)
        m_pResultItemHashSet.push_back(h);
    }
    if (Item* found = NearestOf(m_pResultItemHashSet, r->LocalPosCache(), Placement::Standing))
      r->m_pNearestPrimaryAmmo = found;
  }
  // Read back from the slot, so a kept item and a newly found one take the same path; an empty
  // slot fails in TestD0.
  return TestD0(*this, r, r->m_pNearestPrimaryAmmo.Get(), Placement::Standing);
}

// ---- Props, chairs, house entrances ----

void IsDistanceFromProp::Describe(eng::bt::ParamTable& t) {
  GreaterLessSqrFloatConditional::Describe(t);
  t.AddEnumName<EPropType>("m_sPropType", &IsDistanceFromProp::m_sPropType);
}

void IsDistanceFromProp::OnAwake() {
  GreaterLessSqrFloatConditional::OnAwake();
  // The name is resolved once; changing the text later has no effect on the search.
  m_ePropType = ParsePropType(m_sPropType);
}

TaskStatus IsDistanceFromProp::OnUpdate() {
  Role* r = role();
  Unit* prop = r ? CachedProp(*this, *r, m_ePropType) : nullptr;
  if (!prop) return TaskStatus::Failure;
  return PassOrFail(InBand(D1(*r, *prop)));
}

TaskStatus IsDistanceFromCutTree::OnUpdate() {
  Role* r = role();
  // No role gives no tree, so the single null test below covers both.
  Unit* tree = r ? CachedPropOfKinds(*this, *r, kTrees, m_pGathered) : nullptr;
  if (!tree) return TaskStatus::Failure;
  return PassOrFail(InBand(D1(*r, *tree)));
}

TaskStatus IsDistanceFromMineOre::OnUpdate() {
  Role* r = role();
  Unit* quarry = r ? CachedPropOfKinds(*this, *r, kQuarries, m_pGathered) : nullptr;
  if (!quarry) return TaskStatus::Failure;
  return PassOrFail(InBand(D1(*r, *quarry)));
}

TaskStatus IsDistanceFromNearestChair::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  Unit* chair = CachedStanding(
      *this, kChairCacheAge, [&] { return NearestStanding(*r, Ask([](WorldQuery& w) -> auto& { return w.Chairs(); })); });
  if (!chair) return TaskStatus::Failure;
  return PassOrFail(InBand(D1(*r, *chair)));
}

void IsDistanceFromHouseEntrance::Describe(eng::bt::ParamTable& t) {
  GreaterLessSqrFloatConditional::Describe(t);
  t.Add("m_bMate", &IsDistanceFromHouseEntrance::m_bMate);
}

TaskStatus IsDistanceFromHouseEntrance::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // The cache does not record the side or the character type it was filled for, so a change to
  // either shows only at the next search.
  Unit* entrance = CachedStanding(*this, kChairCacheAge, [&] {
    return NearestStanding(*r,
                           Ask([&](WorldQuery& w) -> auto& { return w.HouseEntrances(r->m_eCharacterType, m_bMate); }));
  });
  if (!entrance) return TaskStatus::Failure;
  return PassOrFail(InBand(D1(*r, *entrance)));
}

// ---- Empty vehicles, mounts and mounted weapons ----

TaskStatus IsDistanceFromNearestEmptyVehicle::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // Null when the role drives nothing, or when its drivable is not a Unit. The value matters only
  // when a search runs, not while the cached vehicle is kept.
  const Unit* own = dynamic_cast<const Unit*>(r->m_pDrivable.Get());
  Unit* vehicle = UntimedCache(r->m_pNearestVehicle, [&] {
    return NearestOf(Ask([&](WorldQuery& w) -> auto& { return w.EmptyVehicles(own); }), r->LocalPosCache(),
                     Placement::Moving);
  });
  return TestD0(*this, r, vehicle, Placement::Moving);
}

TaskStatus IsDistanceFromNearestEmptyAnimalDrivable::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  Character* mount = UntimedCache(r->m_pNearestAnimalDrivable, [&] {
    // The filter keeps non-characters out of the choice itself. With the outer cast alone, a
    // nearer unit of another type would give null although a usable mount stood farther off.
    return dynamic_cast<Character*>(NearestOf(Ask([](WorldQuery& w) -> auto& { return w.EmptyMounts(); }),
                                              r->LocalPosCache(), Placement::Moving,
                                              [](Unit& u) { return dynamic_cast<Character*>(&u) != nullptr; }));
  });
  return TestD0(*this, r, mount, Placement::Moving);
}

TaskStatus IsDistanceFromNearestEmptyMountedWeapon::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // Searched on each tick, with nothing cached on the role or the task.
  Unit* weapon = NearestStanding(*r, Ask([](WorldQuery& w) -> auto& { return w.EmptyMountedWeapons(); }));
  return TestD0(*this, r, weapon, Placement::Standing);
}

// ---- Props of other shapes ----

void IsNearestPropInAttackRange::Describe(eng::bt::ParamTable& t) {
  GreaterLessSqrFloatConditional::Describe(t);
  t.AddEnumName<EPropType>("m_sPropType", &IsNearestPropInAttackRange::m_sPropType);
  t.Add("m_fSqrOffset", &IsNearestPropInAttackRange::m_fSqrOffset);
}

void IsNearestPropInAttackRange::OnAwake() {
  GreaterLessSqrFloatConditional::OnAwake();
  m_ePropType = ParsePropType(m_sPropType);
}

TaskStatus IsNearestPropInAttackRange::OnUpdate() {
  Role* r = role();
  Unit* prop = r ? CachedProp(*this, *r, m_ePropType) : nullptr;
  // A prop was found only if the role exists, so the role can be dereferenced here.
  const ItemInitial* record = prop ? ActiveItemRecord(*r) : nullptr;
  if (!record) return TaskStatus::Failure;
  // The offset is added to the squared range and is not a length. With a squared range of 9 and
  // the default offset of 2, a D1 of 10.9 succeeds and 11 fails.
  return PassOrFail(D1(*r, *prop) < record->m_fSqrRange + m_fSqrOffset);
}

void IsNearestPropGather::Describe(eng::bt::ParamTable& t) {
  t.AddEnumName<EPropType>("m_sPropType", &IsNearestPropGather::m_sPropType);
}

void IsNearestPropGather::OnAwake() {
  BaseConditional::OnAwake();
  m_ePropType = ParsePropType(m_sPropType);
}

TaskStatus IsNearestPropGather::OnUpdate() {
  Role* r = role();
  Unit* prop = r ? CachedProp(*this, *r, m_ePropType) : nullptr;
  const WorldQuery* world = WorldQuery::Instance();
  if (!prop || !world) return TaskStatus::Failure;
  // The nearest prop is chosen first and only then judged. If it is a tree the task fails, even
  // when a prop that could be gathered stands just behind it. An interact time of zero counts as
  // workable, a negative one does not.
  return PassOrFail(!IsQuarryOrTree(world->PropKind(*prop)) && world->PropInteractTime(*prop) >= 0.f);
}

void IsRefPropGather::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pBaseConditional", &IsRefPropGather::m_pBaseConditional);
}

TaskStatus IsRefPropGather::OnUpdate() {
  // The result is read from the other task on each tick, so that task must have run earlier for
  // its unit to be current.
  Unit* result = m_pBaseConditional ? m_pBaseConditional->GetResult<Unit>() : nullptr;
  const WorldQuery* world = WorldQuery::Instance();
  // The other task may have found any sort of unit, so it must prove to be a prop before its
  // interact time is asked for. Quarries and trees are not excluded here.
  if (!result || !world || !world->IsProp(*result)) return TaskStatus::Failure;
  return PassOrFail(world->PropInteractTime(*result) >= 0.f);
}

TaskStatus IsPropNearerThanFromNoOwnerItem::OnUpdate() {
  Role* r = role();
  IMatch* match = IMatch::Instance();
  if (!r) return TaskStatus::Failure;
  bool anyItem = false;
  if (match)
    for (const eng::Handle<Item>& h : match->m_pAllNoOwnerItemHashSet) anyItem = anyItem || h.Get();
  // With no live ownerless item there is nothing to compare with, so the answer is success even if
  // no prop exists.
  if (!anyItem) return TaskStatus::Success;
  // The handle and stamp are this task's own, and the filtered list is rebuilt only when they have
  // run out.
  Unit* prop = TimedCache(m_pProp, m_fNearestPropCacheTime, kPropCacheAge, [&] {
    m_pGathered.clear();
    const WorldQuery* world = WorldQuery::Instance();
    // None asks for props of every kind; quarries and trees are then left out before the nearest
    // is picked, so a closer tree cannot hide a usable prop.
    for (const eng::Handle<Unit>& h : Ask([](WorldQuery& w) -> auto& { return w.Props(EPropType::None); }))
      if (const Unit* u = h.Get(); u && !IsQuarryOrTree(world->PropKind(*u))) m_pGathered.push_back(h);
    return NearestStanding(*r, m_pGathered);
  });
  if (!prop) return TaskStatus::Failure;
  // The match is known to exist here, because a live item can only have been seen through it.
  Item* item = UntimedCache(r->m_pNearestItem, [&] {
    return NearestOf(match->m_pAllNoOwnerItemHashSet, r->LocalPosCache(), Placement::Standing);
  });
  if (!item) return TaskStatus::Success;
  const eng::Vector3& at = r->LocalPosCache();
  // Both sides use plain D0, with no radius taken off the prop. The comparison is strict: 16
  // against 25 succeeds, while equal distances fail.
  return PassOrFail(MeasureD0(at, prop->m_vLocalPosCache) < MeasureD0(at, item->m_vLocalPosCache));
}

// Each task is registered under the exact name of its class. A new conditional in this file needs
// its own line here to be known to the registry by name.
void RegisterWorldConditionalTasks() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  r.Register<IsDistanceFromTown>("IsDistanceFromTown");
  r.Register<IsDistanceFromFlag>("IsDistanceFromFlag");
  r.Register<IsDistanceFromNearestMagic>("IsDistanceFromNearestMagic");
  r.Register<IsDistanceFromGrenade>("IsDistanceFromGrenade");
  r.Register<IsDistanceFromNoise>("IsDistanceFromNoise");
  r.Register<IsDistanceFromNearestDefendUnit>("IsDistanceFromNearestDefendUnit");
  r.Register<IsDistanceFromCoverPoint>("IsDistanceFromCoverPoint");
  r.Register<IsDistanceFromAdvantagePoint>("IsDistanceFromAdvantagePoint");
  r.Register<IsDistanceFromRangeAdvantagePoint>("IsDistanceFromRangeAdvantagePoint");
  r.Register<IsDistanceFromNoOwnerItemRootType>("IsDistanceFromNoOwnerItemRootType");
  r.Register<IsDistanceFromPrimaryAmmo>("IsDistanceFromPrimaryAmmo");
  r.Register<IsDistanceFromProp>("IsDistanceFromProp");
  r.Register<IsDistanceFromCutTree>("IsDistanceFromCutTree");
  r.Register<IsDistanceFromMineOre>("IsDistanceFromMineOre");
  r.Register<IsDistanceFromNearestChair>("IsDistanceFromNearestChair");
  r.Register<IsDistanceFromHouseEntrance>("IsDistanceFromHouseEntrance");
  r.Register<IsDistanceFromNearestEmptyVehicle>("IsDistanceFromNearestEmptyVehicle");
  r.Register<IsDistanceFromNearestEmptyAnimalDrivable>("IsDistanceFromNearestEmptyAnimalDrivable");
  r.Register<IsDistanceFromNearestEmptyMountedWeapon>("IsDistanceFromNearestEmptyMountedWeapon");
  r.Register<IsNearestPropInAttackRange>("IsNearestPropInAttackRange");
  r.Register<IsNearestPropGather>("IsNearestPropGather");
  r.Register<IsRefPropGather>("IsRefPropGather");
  r.Register<IsPropNearerThanFromNoOwnerItem>("IsPropNearerThanFromNoOwnerItem");
}

}  // namespace hw
