// The distance family's searches and tests, and the registration of every conditional.
#include "ai/conditionals/distance_conditionals.h"

#include <limits>

#include "ai/conditionals/nearest.h"
#include "ai/conditionals/world_conditionals.h"
#include "ai/side_characters.h"
#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "combat/items/item.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"
#include "foundation/enum_traits.h"

namespace hw {
namespace {

// Nearest (or farthest) of the side; the strictly better one replaces the best.
Character* BestSideCharacter(Role& role, bool mate, bool farthest) {
  // Read once, so that all candidates are measured from the same point.
  const eng::Vector3 at = role.LocalPosCache();
  Character* best = nullptr;
  float bestSqr = 0.f;
  ForEachSideCharacter(role, mate, [&](Character& c) {
    const float d = MeasureD0(at, c.LocalPosCache());
    // The null test takes the first candidate at any distance, so the starting 0 in bestSqr is
    // never compared. On a tie the earlier one stays: for the nearest, squared distances 9, 4, 4
    // pick the second.
    if (!best || (farthest ? d > bestSqr : d < bestSqr)) best = &c, bestSqr = d;
  });
  return best;
}

// A cached character is kept until it dies or its handle yields nothing, without measuring again,
// so the answer is the best one at the time of the search. The caller must pass the handle that
// belongs to the same side and the same end of the range, since the cache itself records neither.
Character* CachedSide(Role& role, eng::Handle<Character>& cache, bool mate, bool farthest) {
  if (Character* kept = cache.Get(); kept && !kept->IsDie()) return kept;
  Character* found = BestSideCharacter(role, mate, farthest);
  // A search that finds nobody leaves the old handle in place. That does no harm, because a dead
  // character is refused at the top and the next call searches again.
  if (found) cache = found;
  return found;
}

}  // namespace

// The cache lives on the role passed in, so conditionals that ask about the same role share one
// answer, and asking about a leader fills the leader's cache.
Character* NearestSideCharacter(Role& role, bool mate) {
  return CachedSide(role, mate ? role.m_pNearestMateCharacter : role.m_pNearestRivalCharacter, mate, false);
}

Character* FarthestSideCharacter(Role& role, bool mate) {
  return CachedSide(role, mate ? role.m_pFarthestMateCharacter : role.m_pFarthestRivalCharacter, mate, true);
}

Character* FindCharacterOfType(ECharacterType type) {
  IMatch* match = IMatch::Instance();
  if (!match) return nullptr;
  // Takes the first match in list order; distance, side and death play no part. Handles that yield
  // nothing are skipped.
  for (const auto& list : match->m_pAllCharacterDict)
    for (const eng::Handle<Character>& h : list)
      if (Character* c = h.Get(); c && c->m_eCharacterType == type) return c;
  return nullptr;
}

Character* HostilityOf(const Character& character, ERelationType relation) {
  Character* attacker = nullptr;
  switch (relation) {
    case ERelationType::Mate: attacker = character.m_pMateHostility.Get(); break;
    case ERelationType::Rival: attacker = character.m_pRivalHostility.Get(); break;
    default:
      // Any other relation prefers the mate handle and turns to the rival one only when the first
      // yields nobody. Death is checked after this choice, so a dead mate attacker gives none and
      // does not lead on to the rival.
      attacker = character.m_pMateHostility.Get();
      if (!attacker) attacker = character.m_pRivalHostility.Get();
  }
  return attacker && !attacker->IsDie() ? attacker : nullptr;
}

// ---- Characters ----

void IsDistanceFromCharacter::Describe(eng::bt::ParamTable& t) {
  GreaterLessRadiusSqrFloatConditional::Describe(t);
  t.AddEnumName<ECharacterType>("CharacterType", &IsDistanceFromCharacter::CharacterType);
  t.Add("m_eCharacterType", &IsDistanceFromCharacter::m_eCharacterType);
}

void IsDistanceFromCharacter::OnStart() {
  // A type set directly wins over the name. Once a name has been resolved this line also stops
  // later starts from reading it again. A name that matches no enumerator leaves None, and the
  // search then looks for a character of that type.
  if (m_eCharacterType != ECharacterType::None) return;
  if (auto type = EnumFromName<ECharacterType>(CharacterType.Value())) m_eCharacterType = *type;
}

TaskStatus IsDistanceFromCharacter::OnUpdate() {
  Role* r = role();
  Character* target = FindCharacterOfType(m_eCharacterType);
  if (!r || !target) return TaskStatus::Failure;
  const float d0 = MeasureD0(r->LocalPosCache(), target->LocalPosCache());
  // The radii come off the squared distance as plain numbers. With squared distance 25.5 and radii
  // of 0.5 each the measure is 24.5, which passes an upper bound of 5 (25 when squared); with the
  // radii ignored, 25.5 fails it.
  return PassOrFail(InBand(MeasureD2(d0, BodyRadius(*target), BodyRadius(*r), m_bIgnoreRadius)));
}

TaskStatus IsDistanceFromMight::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  Character* best = nullptr;
  float bestMight = 0.f;
  ForEachSideCharacter(*r, m_bMate, [&](Character& c) {
    // A character without initial data counts as 0 but can still be chosen, since the first
    // candidate is taken at any value. Equal values keep the earlier one.
    const float might = c.m_pInitialData ? c.m_pInitialData->m_fMight : 0.f;
    if (!best || might > bestMight) best = &c, bestMight = might;
  });
  if (!best) return TaskStatus::Failure;
  const float d0 = MeasureD0(r->LocalPosCache(), best->LocalPosCache());
  return PassOrFail(InBand(MeasureD2(d0, BodyRadius(*best), BodyRadius(*r), m_bIgnoreRadius)));
}

namespace {
// Stores the find (none included) and tests its D0.
template <class Self>
TaskStatus StoreAndTest(Self& self, Role& r, Character* found) {
  // Stored before the band test, so a later task can use the target even when the distance fails.
  // Storing null matters too: it clears the target of an earlier tick.
  self.m_pOtherCharacter = found;
  if (!found) return TaskStatus::Failure;
  return PassOrFail(self.InBand(MeasureD0(r.LocalPosCache(), found->LocalPosCache())));
}
}  // namespace

TaskStatus IsDistanceFromNearestCharacter::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  return StoreAndTest(*this, *r, NearestSideCharacter(*r, m_bMate));
}
// Reads the stored handle only, so it gives null before the first find and once the character is
// gone.
Unit* IsDistanceFromNearestCharacter::ResultUnit() const { return m_pOtherCharacter.Get(); }

TaskStatus IsDistanceFromFarthestCharacter::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  return StoreAndTest(*this, *r, FarthestSideCharacter(*r, m_bMate));
}
Unit* IsDistanceFromFarthestCharacter::ResultUnit() const { return m_pOtherCharacter.Get(); }

TaskStatus IsDistanceFromHealthRateMin::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  Character* best = nullptr;
  // Starting at 1 with a strict comparison means a character at full health is never chosen; if
  // the whole side is at full health, the test fails with no target.
  float bestRate = 1.f;
  ForEachSideCharacter(*r, m_bMate, [&](Character& c) {
    const float max = c.MaxHealth();
    // Missing data or a maximum of 0 counts as full health, which avoids the division and keeps
    // such a character from being picked. Health 30 of 100 gives 0.3 and beats 0.5.
    const float rate = max > 0.f && c.m_pCurrentData ? c.m_pCurrentData->Health() / max : 1.f;
    if (rate < bestRate) best = &c, bestRate = rate;
  });
  return StoreAndTest(*this, *r, best);
}
Unit* IsDistanceFromHealthRateMin::ResultUnit() const { return m_pOtherCharacter.Get(); }

void IsDistanceFromNearestHealthRateLessCharacter::Describe(eng::bt::ParamTable& t) {
  GreaterLessSqrAllConditional::Describe(t);
  t.Add("m_fHealthRate", &IsDistanceFromNearestHealthRateLessCharacter::m_fHealthRate);
}

TaskStatus IsDistanceFromNearestHealthRateLessCharacter::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  Character* target = r->m_pHealthRateCharacter.Get();
  // While the role's handle yields a character the search is skipped, so the health and clock
  // conditions below apply when a target is picked, not at each tick.
  if (!target) {
    const eng::Vector3 at = r->LocalPosCache();
    float bestSqr = 0.f;
    ForEachSideCharacter(*r, m_bMate, [&](Character& c) {
      // The limit is strict: with a rate of 0.5 and a maximum of 200, health 99 qualifies and 100
      // does not.
      if (!c.m_pCurrentData || !(c.m_pCurrentData->Health() < m_fHealthRate * c.MaxHealth())) return;
      // The clock matters only when looking for a mate; rivals are taken without this check.
      if (m_bMate && !c.m_pInUseSlotUClock.IsUp()) return;
      const float d = MeasureD0(at, c.LocalPosCache());
      if (!target || d < bestSqr) target = &c, bestSqr = d;
    });
    // Written even when nobody was found, which leaves the handle empty so that the next tick
    // searches again.
    r->m_pHealthRateCharacter = target;
  }
  if (!target) return TaskStatus::Failure;
  // Measured anew at each tick, since a kept target and the role may both have moved since the
  // search.
  return PassOrFail(InBand(MeasureD0(r->LocalPosCache(), target->LocalPosCache())));
}

TaskStatus IsLeaderDistanceFromNearestCharacter::OnUpdate() {
  Role* r = role();
  // The cast gives null for an empty handle as well as for a leader that is not a Role, so both
  // end in the same failure. A Role is needed because the search below uses its caches.
  Role* leader = r ? dynamic_cast<Role*>(r->m_pLeaderCharacter.Get()) : nullptr;
  if (!leader) return TaskStatus::Failure;
  // The side is judged from the leader, and so is the distance; the role running the tree only
  // supplies the link.
  Character* other = NearestSideCharacter(*leader, m_bMate);
  if (!other) return TaskStatus::Failure;
  return PassOrFail(InBand(MeasureD0(leader->LocalPosCache(), other->LocalPosCache())));
}

// ---- Consumers ----

namespace {
// The band test of D0 from the role to a target; failure without either.
template <class Self>
TaskStatus TestTarget(const Self& self, Role* r, Unit* target) {
  // Self's InBand receives a squared distance, so the conditional must hold squared bounds. Taking
  // a Unit lets characters and other units share this test.
  if (!r || !target) return TaskStatus::Failure;
  return PassOrFail(self.InBand(MeasureD0(r->LocalPosCache(), target->LocalPosCache())));
}
}  // namespace

void IsDistanceFromRefCharacter::Describe(eng::bt::ParamTable& t) {
  GreaterLessSqrFloatConditional::Describe(t);
  t.Add("m_pBaseConditional", &IsDistanceFromRefCharacter::m_pBaseConditional);
}

TaskStatus IsDistanceFromRefCharacter::OnUpdate() {
  // Nothing is searched here: the target is what the referenced conditional found at its last
  // tick. A stored unit of another kind gives null and fails, whereas IsDistanceFormRef accepts
  // any unit.
  return TestTarget(*this, role(), m_pBaseConditional ? m_pBaseConditional->GetResult<Character>() : nullptr);
}

void IsDistanceFormRef::Describe(eng::bt::ParamTable& t) {
  GreaterLessSqrFloatConditional::Describe(t);
  t.Add("m_pBaseConditional", &IsDistanceFormRef::m_pBaseConditional);
}

TaskStatus IsDistanceFormRef::OnUpdate() {
  return TestTarget(*this, role(), m_pBaseConditional ? m_pBaseConditional->GetResult<Unit>() : nullptr);
}

// ---- The role's own relations ----

TaskStatus IsDistanceFromLeader::OnUpdate() {
  Role* r = role();
  return TestTarget(*this, r, r ? r->m_pLeaderCharacter.Get() : nullptr);
}

TaskStatus IsDistanceFromPlayer::OnUpdate() {
  IMatch* match = IMatch::Instance();
  return TestTarget(*this, role(), match ? match->m_pPlayer.Get() : nullptr);
}

void IsDistanceFromHostility::Describe(eng::bt::ParamTable& t) {
  GreaterLessRadiusSqrFloatConditional::Describe(t);
  t.Add("m_eRelationType", &IsDistanceFromHostility::m_eRelationType);
}

TaskStatus IsDistanceFromHostility::OnUpdate() {
  Role* r = role();
  return TestTarget(*this, r, r ? HostilityOf(*r, m_eRelationType) : nullptr);
}

void IsDistanceFromMateHostility::Describe(eng::bt::ParamTable& t) {
  GreaterLessRadiusSqrFloatConditional::Describe(t);
  t.Add("m_eRelationType", &IsDistanceFromMateHostility::m_eRelationType);
}

TaskStatus IsDistanceFromMateHostility::OnUpdate() {
  Role* r = role();
  // This goes through the role's nearest mate cache, so the mate stays the same while it lives.
  Character* mate = r ? NearestSideCharacter(*r, true) : nullptr;
  Character* attacker = mate ? HostilityOf(*mate, m_eRelationType) : nullptr;
  if (!attacker) return TaskStatus::Failure;
  // The distance runs between the attacker and the mate, not from the role: an attacker 2 away
  // from the mate measures 4 however far off the role is. An attacker exists only if a mate was
  // found, so mate is not null here.
  return PassOrFail(InBand(MeasureD0(attacker->LocalPosCache(), mate->LocalPosCache())));
}

TaskStatus IsDistanceFromUnit::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  Unit* target = r->m_pAiDestUnit.Get();
  // The fallback to the nearest rival is used for this test only and is not written back to
  // m_pAiDestUnit.
  if (!target) target = NearestSideCharacter(*r, false);
  if (!target) return TaskStatus::Failure;
  return PassOrFail(InBand(MeasureD0(r->LocalPosCache(), target->LocalPosCache())));
}

TaskStatus IsDistanceFromGenerator::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  return PassOrFail(InBand(MeasureD0(r->LocalPosCache(), r->m_vGeneratorPos)));
}

TaskStatus IsDistanceFromPathPoint::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  const eng::Vector3 at = r->LocalPosCache();
  // A separate flag is needed because 0 is a valid squared distance, reached when the role stands
  // on a point. Without it, an empty list would pass a band that starts at 0.
  bool found = false;
  float bestSqr = 0.f;
  for (const eng::Handle<Unit>& h : r->m_pPathPointList) {
    const Unit* point = h.Get();
    if (!point) continue;
    const float d = MeasureD0(at, point->m_vLocalPosCache);
    if (!found || d < bestSqr) found = true, bestSqr = d;
  }
  return PassOrFail(found && InBand(bestSqr));
}

// ---- Ownerless items ----

Item* SharedNearestItem(Role& role, const std::vector<eng::Handle<Item>>& candidates) {
  // The candidates matter only when the role's handle is empty; a kept item is returned whether or
  // not it is in the list. The lambda may capture by reference because it runs before this call
  // returns.
  return UntimedCache(role.m_pNearestItem,
                      [&] { return NearestOf(candidates, role.LocalPosCache(), Placement::Standing); });
}

void IsDistanceFromNoOwnerItem::Describe(eng::bt::ParamTable& t) {
  GreaterLessSqrFloatConditional::Describe(t);
  t.AddEnumName<EItemType>("m_sItemType", &IsDistanceFromNoOwnerItem::m_sItemType);
}

void IsDistanceFromNoOwnerItem::OnAwake() {
  GreaterLessSqrFloatConditional::OnAwake();
  // An empty or unknown name leaves m_eItemType unchanged. If that is None, the filter in OnUpdate
  // accepts items of any type.
  if (!m_sItemType.empty())
    if (auto type = EnumFromName<EItemType>(m_sItemType)) m_eItemType = *type;
}

TaskStatus IsDistanceFromNoOwnerItem::OnUpdate() {
  Role* r = role();
  IMatch* match = IMatch::Instance();
  if (!r || !match) return TaskStatus::Failure;
  // Rebuilt at each tick, before the nearest item is looked up, so it holds all current matches
  // and no leftovers from the tick before.
  m_pResultItemHashSet.clear();
  for (const eng::Handle<Item>& h : match->m_pAllNoOwnerItemHashSet) {
    const Item* item = h.Get();
    if (item && (m_eItemType == EItemType::None || item->m_eItemType == m_eItemType)) m_pResultItemHashSet.push_back(h);
  }
  Item* target = SharedNearestItem(*r, m_pResultItemHashSet);
  if (!target) return TaskStatus::Failure;
  return PassOrFail(InBand(MeasureD0(r->LocalPosCache(), target->m_vLocalPosCache)));
}

// ---- Other shapes ----

void IsAtPosition::Describe(eng::bt::ParamTable& t) { t.Add("position", &IsAtPosition::position); }

TaskStatus IsAtPosition::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // Strictly below the tolerance, unlike the inclusive bands. The position is read at each tick,
  // so a change of the shared variable takes effect at once.
  return PassOrFail(MeasureD0(r->LocalPosCache(), position.Value()) < StaticInfo::SqrTolerance);
}

void IsNearestInAttackRange::Describe(eng::bt::ParamTable& t) {
  MateBaseConditional::Describe(t);
  t.Add("m_fSqrOffset", &IsNearestInAttackRange::m_fSqrOffset);
}

TaskStatus IsNearestInAttackRange::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  Character* target = NearestSideCharacter(*r, m_bMate);
  // Stored before the item is checked, so the target is available to later tasks even when the
  // role has no active item and the test fails.
  m_pOtherCharacter = target;
  const IRoleItem* item = r->ActiveRoleItem();
  const ItemInitial* record = item ? item->RoleItemInitial() : nullptr;
  if (!target || !record) return TaskStatus::Failure;
  float v = MeasureD0(r->LocalPosCache(), target->LocalPosCache());
  // The allowances are in squared units and do not add up, as the vehicle is checked first. With a
  // squared range of 25, no offset and a squared distance of 26, a grounded target fails, an
  // airborne one gives 25 and still fails because the comparison is strict, and one with a
  // drivable gives 24 and passes.
  if (target->m_pDrivable.Get())
    v -= 2.f;
  else if (!target->m_bIsGrounded)
    v -= 1.f;
  return PassOrFail(v < record->m_fSqrRange + m_fSqrOffset);
}
Unit* IsNearestInAttackRange::ResultUnit() const { return m_pOtherCharacter.Get(); }

void IsGoalDistanceFromBall::Describe(eng::bt::ParamTable& t) {
  GreaterLessSqrFloatConditional::Describe(t);
  t.Add("m_bMateGoal", &IsGoalDistanceFromBall::m_bMateGoal);
  t.Add("m_bMateBall", &IsGoalDistanceFromBall::m_bMateBall);
}

void IsGoalDistanceFromCharacter::Describe(eng::bt::ParamTable& t) {
  GreaterLessMateFloatConditional::Describe(t);
  t.Add("m_bMateGoal", &IsGoalDistanceFromCharacter::m_bMateGoal);
}

void RegisterConditionalTasks() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  // Makes a repeated call do nothing. The check relies on the name registered just below, so that
  // registration has to stay in this function.
  if (r.Find("BaseConditional")) return;
  r.Register<BaseConditional>("BaseConditional");
  r.Register<MateBaseConditional>("MateBaseConditional");
  r.Register<GreaterLessFloatConditional>("GreaterLessFloatConditional");
  r.Register<GreaterLessMateFloatConditional>("GreaterLessMateFloatConditional");
  r.Register<GreaterLessRadiusFloatConditional>("GreaterLessRadiusFloatConditional");
  r.Register<GreaterLessSqrFloatConditional>("GreaterLessSqrFloatConditional");
  r.Register<GreaterLessRadiusSqrFloatConditional>("GreaterLessRadiusSqrFloatConditional");
  r.Register<GreaterLessSqrAllConditional>("GreaterLessSqrAllConditional");
  r.Register<GreaterLessSelfIntConditional>("GreaterLessSelfIntConditional");
  r.Register<GreaterLessMateIntConditional>("GreaterLessMateIntConditional");
  r.Register<GreaterLessIntConditional>("GreaterLessIntConditional");

  r.Register<IsDistanceFromCharacter>("IsDistanceFromCharacter");
  r.Register<IsDistanceFromMight>("IsDistanceFromMight");
  r.Register<IsDistanceFromNearestCharacter>("IsDistanceFromNearestCharacter");
  r.Register<IsDistanceFromFarthestCharacter>("IsDistanceFromFarthestCharacter");
  r.Register<IsDistanceFromHealthRateMin>("IsDistanceFromHealthRateMin");
  r.Register<IsDistanceFromNearestHealthRateLessCharacter>("IsDistanceFromNearestHealthRateLessCharacter");
  r.Register<IsLeaderDistanceFromNearestCharacter>("IsLeaderDistanceFromNearestCharacter");
  r.Register<IsDistanceFromRefCharacter>("IsDistanceFromRefCharacter");
  r.Register<IsDistanceFormRef>("IsDistanceFormRef");
  r.Register<IsDistanceFromLeader>("IsDistanceFromLeader");
  r.Register<IsDistanceFromPlayer>("IsDistanceFromPlayer");
  r.Register<IsDistanceFromHostility>("IsDistanceFromHostility");
  r.Register<IsDistanceFromMateHostility>("IsDistanceFromMateHostility");
  r.Register<IsDistanceFromUnit>("IsDistanceFromUnit");
  r.Register<IsDistanceFromGenerator>("IsDistanceFromGenerator");
  r.Register<IsDistanceFromPathPoint>("IsDistanceFromPathPoint");
  r.Register<IsDistanceFromNoOwnerItem>("IsDistanceFromNoOwnerItem");
  r.Register<IsAtPosition>("IsAtPosition");
  r.Register<IsNearestInAttackRange>("IsNearestInAttackRange");

  r.Register<IsDistanceFromBall>("IsDistanceFromBall");
  r.Register<IsDistanceFromEgg>("IsDistanceFromEgg");
  r.Register<IsDistanceFromGoal>("IsDistanceFromGoal");
  r.Register<IsDistanceFromNearestFallenCharacter>("IsDistanceFromNearestFallenCharacter");
  r.Register<IsDistanceFromSafeArea>("IsDistanceFromSafeArea");
  r.Register<IsDistanceFromNextLevelPortal>("IsDistanceFromNextLevelPortal");
  r.Register<IsDistanceFromMagnetUnit>("IsDistanceFromMagnetUnit");
  r.Register<IsDistanceFromCarryingGolem>("IsDistanceFromCarryingGolem");
  r.Register<IsGoalDistanceFromBall>("IsGoalDistanceFromBall");
  r.Register<IsDistanceFromNearestEggOwner>("IsDistanceFromNearestEggOwner");
  r.Register<IsGoalDistanceFromCharacter>("IsGoalDistanceFromCharacter");
  r.Register<IsDistanceFromFinishLine>("IsDistanceFromFinishLine");
  // Sits behind the same guard, so a repeated call does not reach it either.
  RegisterWorldConditionalTasks();
}

}  // namespace hw
