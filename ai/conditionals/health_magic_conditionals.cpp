// The health, mana, might, magic and attacker conditionals and their registration.
#include "ai/conditionals/health_magic_conditionals.h"

#include "ai/side_characters.h"
#include "ai/world_query.h"
#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/magic/magic.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_records.h"

namespace hw {
namespace {

// Answers behaviour-tree questions about health, mana, might, magics and recent hits. An OnUpdate
// finds its subject (the role, the nearest or a referenced character, a side, or the match's
// player), fails when it is absent, and turns a comparison into success or failure. The small
// helpers read the subject's current data and give 0 when there is none, so callers for whom 0
// would pass check the data first. Describe binds the parameters by name; where a parameter is a
// shared value, OnAwake must copy it into the plain field that OnUpdate reads.
float HealthOf(const Character& c) { return c.m_pCurrentData ? c.m_pCurrentData->Health() : 0.f; }
float ManaOf(const Character& c) { return c.m_pCurrentData ? c.m_pCurrentData->m_fMana : 0.f; }
float MightOf(const Character& c) { return c.m_pCurrentData ? c.m_pCurrentData->m_fMight : 0.f; }

// A character without current data is never below the rate, although HealthOf would give 0 for it.
// With a maximum of 200 and a rate of 0.5, health 99 passes and 100 does not.
bool HealthBelow(Character& c, float rate) { return c.m_pCurrentData && HealthOf(c) < rate * c.MaxHealth(); }

// A maximum of zero or less gives rate 0 instead of a division by zero.
float HealthRate(Character& c) {
  const float max = c.MaxHealth();
  return max > 0.f ? HealthOf(c) / max : 0.f;
}

Character* RefCharacter(const BaseConditional* ref) { return ref ? ref->GetResult<Character>() : nullptr; }

// Hit at time 10 with a window of 2 seconds, the answer is true at 11.9 and false from 12 on.
bool HitWithin(const Character& c, float seconds) { return GameManager::m_fTime - c.m_fBeAttackedTime < seconds; }

// Only the presence of the key counts, so a magic that is cooling down is still held.
bool HoldsMagic(const Character& c, EMagicType magic) { return c.m_pCurrentMagicDict.count(magic) != 0; }

}  // namespace

void IsHealthRateLess::Describe(eng::bt::ParamTable& t) { t.Add("m_fHealthRate", &IsHealthRateLess::m_fHealthRate); }
TaskStatus IsHealthRateLess::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && HealthBelow(*r, m_fHealthRate));
}

void IsManaRateLess::Describe(eng::bt::ParamTable& t) { t.Add("m_fManaRate", &IsManaRateLess::m_fManaRate); }
TaskStatus IsManaRateLess::OnUpdate() {
  Role* r = role();
  // The data check matters because ManaOf gives 0 without data, which would pass for any positive
  // rate.
  return PassOrFail(r && r->m_pCurrentData && ManaOf(*r) < m_fManaRate * r->MaxMana());
}

TaskStatus IsManaUseUp::OnUpdate() {
  Role* r = role();
  if (!r || !r->m_pCurrentData) return TaskStatus::Failure;
  const IRoleItem* item = r->ActiveRoleItem();
  const ItemInitial* record = item && item->IsStaff() ? item->RoleItemInitial() : nullptr;
  // A staff without a record also falls back to the limit of 10.
  return PassOrFail(ManaOf(*r) < (record ? record->m_fMana : 10.f));
}

void IsNearestHealthRateLess::Describe(eng::bt::ParamTable& t) {
  // Describe is static, so this version hides the base's; the explicit call keeps the base's
  // parameters in the table.
  MateBaseConditional::Describe(t);
  t.Add("m_fHealthRate", &IsNearestHealthRateLess::m_fHealthRate);
}
TaskStatus IsNearestHealthRateLess::OnUpdate() {
  Role* r = role();
  Character* nearest = r ? NearestSideCharacter(*r, m_bMate) : nullptr;
  return PassOrFail(nearest && HealthBelow(*nearest, m_fHealthRate));
}

void IsRefHealthRateLess::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pBaseConditional", &IsRefHealthRateLess::m_pBaseConditional);
  t.Add("m_fHealthRate", &IsRefHealthRateLess::m_fHealthRate);
}
TaskStatus IsRefHealthRateLess::OnUpdate() {
  Character* c = RefCharacter(m_pBaseConditional);
  return PassOrFail(c && HealthBelow(*c, m_fHealthRate));
}

void IsHaveHealthRateLess::Describe(eng::bt::ParamTable& t) {
  t.Add("m_bMate", &IsHaveHealthRateLess::m_bMate);
  t.Add("m_fHealthRate", &IsHaveHealthRateLess::m_fHealthRate);
}
TaskStatus IsHaveHealthRateLess::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // A character already stored on the role is taken as it is: neither the side nor the rate is
  // tested against it.
  Character* found = r->m_pHealthRateCharacter.Get();
  if (!found) {
    ForEachSideCharacter(*r, m_bMate, [&](Character& c) {
      // Returning from the lambda ends only this call, not the walk, so testing found keeps the
      // first match from being overwritten by later ones.
      if (found || (m_bMate && !c.m_pInUseSlotUClock.IsUp())) return;
      if (HealthBelow(c, m_fHealthRate)) found = &c;
    });
  }
  if (!found) return TaskStatus::Failure;
  m_pOtherCharacter = found;
  return TaskStatus::Success;
}
Unit* IsHaveHealthRateLess::ResultUnit() const { return m_pOtherCharacter.Get(); }

TaskStatus IsHealthGreaterDestCharacter::OnUpdate() {
  Role* r = role();
  // The cast also gives null for a destination that is not a Role, and the test then fails.
  Role* dest = r ? dynamic_cast<Role*>(r->m_pAiDestUnit.Get()) : nullptr;
  // Rates are compared, not points: a role at 50 of 100 (0.5) passes against a destination at 80
  // of 200 (0.4).
  return PassOrFail(dest && HealthRate(*dest) < HealthRate(*r));
}

void IsRefMightLessSelf::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pBaseConditional", &IsRefMightLessSelf::m_pBaseConditional);
  t.Add("m_fSelfMultiple", &IsRefMightLessSelf::m_fSelfMultiple);
}
TaskStatus IsRefMightLessSelf::OnUpdate() {
  Role* r = role();
  if (!r || !m_pBaseConditional) return TaskStatus::Failure;
  const float limit = MightOf(*r) * m_fSelfMultiple;
  // A character result decides alone, even when it fails the test; the town is looked up only when
  // there is no character.
  if (Character* c = RefCharacter(m_pBaseConditional)) return PassOrFail(MightOf(*c) < limit);
  Unit* town = m_pBaseConditional->ResultUnit();
  WorldQuery* world = WorldQuery::Instance();
  const TownPersist* record = town && world ? world->TownRecord(*town) : nullptr;
  // A unit without a town record fails instead of counting as might 0.
  return PassOrFail(record && record->m_fMight < limit);
}

TaskStatus HaveAnyMagic::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && r->m_bHaveMagic);
}

void HaveMagicType::Describe(eng::bt::ParamTable& t) { t.Add("m_sSkillGroup", &HaveMagicType::m_eSkillGroup); }
TaskStatus HaveMagicType::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && HoldsMagic(*r, m_eSkillGroup));
}

TaskStatus HaveMagic::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && r->MagicCheck(m_eSkillGroup, false));
}

void IsTeamHaveMagicType::Describe(eng::bt::ParamTable& t) {
  HaveMagicType::Describe(t);
  t.Add("Mate", &IsTeamHaveMagicType::Mate);
}
void IsTeamHaveMagicType::OnAwake() {
  HaveMagicType::OnAwake();
  // Copied once, so a later change of the shared value does not reach OnUpdate.
  m_bMate = Mate.Value();
}
TaskStatus IsTeamHaveMagicType::OnUpdate() {
  Role* r = role();
  IMatch* match = IMatch::Instance();
  if (!r || !match) return TaskStatus::Failure;
  for (std::size_t t = 0; t < match->m_pAllCharacterDict.size(); ++t) {
    // The list index is the team value. For a role of team 1 among three lists, m_bMate visits
    // list 1 only, and without it lists 0 and 2 are visited.
    if ((t == static_cast<std::size_t>(r->m_eTeam)) != m_bMate) continue;
    for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[t]) {
      const Character* c = h.Get();
      if (c && !c->IsDie() && c->gameObject().activeInHierarchy() && HoldsMagic(*c, m_eSkillGroup))
        return TaskStatus::Success;
    }
  }
  return TaskStatus::Failure;
}

TaskStatus IsAllMagicCD::OnUpdate() {
  IMatch* match = IMatch::Instance();
  Role* player = match ? dynamic_cast<Role*>(match->m_pPlayer.Get()) : nullptr;
  // Replaces the node's role with the player, or with null when there is none, before any test can
  // return.
  m_pRole = player;
  if (!player || !player->m_bHaveMagic) return TaskStatus::Failure;
  // m_fCD is the time at which the cooldown ends. At time 30 a magic with 29 is ready and fails
  // the node, while 30 or 35 still counts as cooling. A player with the magic flag set but only
  // Meditate in the dictionary succeeds.
  for (const auto& [type, magic] : player->m_pCurrentMagicDict)
    if (type != EMagicType::Meditate && magic && magic->m_fCD < GameManager::m_fTime) return TaskStatus::Failure;
  return TaskStatus::Success;
}

void IsBeAttacked::Describe(eng::bt::ParamTable& t) { t.Add("BeAttackedTime", &IsBeAttacked::BeAttackedTime); }
void IsBeAttacked::OnAwake() {
  BaseConditional::OnAwake();
  // IsRefBeAttacked inherits this copy and applies the same window to the referenced character.
  m_fBeAttackedTime = BeAttackedTime.Value();
}
TaskStatus IsBeAttacked::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && HitWithin(*r, m_fBeAttackedTime));
}

void IsRefBeAttacked::Describe(eng::bt::ParamTable& t) {
  IsBeAttacked::Describe(t);
  t.Add("m_pBaseConditional", &IsRefBeAttacked::m_pBaseConditional);
}
TaskStatus IsRefBeAttacked::OnUpdate() {
  Character* c = RefCharacter(m_pBaseConditional);
  return PassOrFail(c && HitWithin(*c, m_fBeAttackedTime));
}

void IsHaveHostility::Describe(eng::bt::ParamTable& t) {
  t.Add("m_eRelationType", &IsHaveHostility::m_eRelationType);
}
TaskStatus IsHaveHostility::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && HostilityOf(*r, m_eRelationType));
}

TaskStatus IsMateHaveHostility::OnUpdate() {
  Role* r = role();
  Character* mate = r ? NearestSideCharacter(*r, true) : nullptr;
  // Only the nearest mate is asked: if it has no live attacker the test fails, even when a mate
  // farther away has one.
  return PassOrFail(mate && HostilityOf(*mate, m_eRelationType));
}

// Ties the classes to the names the registry knows them by; a new conditional needs its own line
// here.
void RegisterHealthMagicConditionals() {
  auto& r = eng::bt::TaskRegistry::Instance();
  r.Register<IsHealthRateLess>("IsHealthRateLess");
  r.Register<IsManaRateLess>("IsManaRateLess");
  r.Register<IsManaUseUp>("IsManaUseUp");
  r.Register<IsNearestHealthRateLess>("IsNearestHealthRateLess");
  r.Register<IsRefHealthRateLess>("IsRefHealthRateLess");
  r.Register<IsHaveHealthRateLess>("IsHaveHealthRateLess");
  r.Register<IsHealthGreaterDestCharacter>("IsHealthGreaterDestCharacter");
  r.Register<IsRefMightLessSelf>("IsRefMightLessSelf");
  r.Register<HaveAnyMagic>("HaveAnyMagic");
  r.Register<HaveMagicType>("HaveMagicType");
  r.Register<HaveMagic>("HaveMagic");
  r.Register<IsTeamHaveMagicType>("IsTeamHaveMagicType");
  r.Register<IsAllMagicCD>("IsAllMagicCD");
  r.Register<IsBeAttacked>("IsBeAttacked");
  r.Register<IsRefBeAttacked>("IsRefBeAttacked");
  r.Register<IsHaveHostility>("IsHaveHostility");
  r.Register<IsMateHaveHostility>("IsMateHaveHostility");
}

}  // namespace hw
