/*
 * Decides when a leading role may act on the large map and hands the action to the role. Each
 * start step checks the role, the pause and the clocks, calls one role operation and then draws
 * the next pause. The pause belongs to the single task object, while the nearest towns are cached
 * on the role and shared by its siege tasks. A refused attempt draws no pause, so it can be tried
 * again on the next run.
 */
#include "ai/tasks/large_map_tasks.h"

#include <limits>

#include "ai/conditionals/base_conditional.h"
#include "ai/conditionals/distance_conditionals.h"
#include "ai/conditionals/nearest.h"
#include "ai/world_query.h"
#include "characters/role.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "foundation/clock.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_records.h"

namespace hw {
namespace {

constexpr float kMaxPause = 0.5f, kMinPause = 0.2f;
constexpr float kTownCacheAge = 0.5f;

bool CharacterClocksIdle(const Character& c) {
  return IsClockIdle(&c.m_pCombatActionClock) && IsClockIdle(&c.m_pSiegeActionClock);
}

Unit* NearestTown(Role& role, bool mate) {
  // Own and rival towns have separate caches and stamps, so siege tasks for different sides do not
  // overwrite each other's answer.
  eng::Handle<Unit>& cache = mate ? role.m_pNearestMateTown : role.m_pNearestRivalTown;
  float& stamp = mate ? role.m_fNearestMateTownCacheTime : role.m_fNearestRivalTownCacheTime;
  // The lambda does the search when the cached town is too old. A town found at 10.0 s may still
  // be the answer at 10.4 s, even if the role has since come nearer to another.
  return TimedCache(cache, stamp, kTownCacheAge, [&] {
    const WorldQuery::UnitList& towns =
        WorldQuery::Ask([&](WorldQuery& w) -> auto& { return w.Towns(role.m_eTeam, mate); });
    return NearestOf(towns, role.LocalPosCache(), Placement::Standing);
  });
}

}  // namespace

bool IsClockIdle(const Clock* clock) { return !clock || clock->IsUp(); }

bool HasArmy(const Character& character) {
  const CharacterPersist* record = character.m_pCharacterPersist.get();
  return !record || !record->FlLi.empty();
}

LargeMapAction::LargeMapAction() {
  // The shared variables and the plain floats get the same limits, so the two pairs agree from
  // construction on.
  MaxRandomDurationTime = eng::bt::SharedFloat{kMaxPause};
  MinRandomDurationTime = eng::bt::SharedFloat{kMinPause};
  m_fMaxRandomDurationTime = kMaxPause;
  m_fMinRandomDurationTime = kMinPause;
}

void LargeMapAction::OnAwake() {
  RandomDurationAction::OnAwake();
  // Marks that nothing has been drawn. MayAct does not read it; it compares the time with
  // m_fDurationTime.
  m_fRandomDurationTime = std::numeric_limits<float>::lowest();
}

bool LargeMapAction::MayAct(const Role& role) const {
  // With a pause of 0.3 s drawn at 12.0 s, this refuses until 12.3 s. The siege clock is not
  // looked at.
  return GameManager::m_fTime >= m_fDurationTime && IsClockIdle(&role.m_pCombatActionClock);
}

void LargeMapConscription::OnStart() {
  m_eResult = TaskStatus::Failure;
  Role* r = role();
  if (!r || !MayAct(*r)) return;
  r->OnLargeMapConscription();
  DrawDuration();
}

void LargeMapDeployArmy::OnStart() {
  m_eResult = TaskStatus::Failure;
  Role* r = role();
  if (!r || !MayAct(*r)) return;
  r->OnLargeMapDeployArmy();
  DrawDuration();
}

void LargeMapTrade::OnStart() {
  m_eResult = TaskStatus::Failure;
  Role* r = role();
  if (!r || !MayAct(*r)) return;
  r->OnLargeMapTrade();
  DrawDuration();
}

void LargeMapCombat::Describe(eng::bt::ParamTable& t) {
  t.Add("m_bMate", &LargeMapCombat::m_bMate);
  RandomDurationAction::Describe(t);
}

void LargeMapCombat::OnStart() {
  m_eResult = TaskStatus::Failure;
  Role* r = role();
  if (!r) return;
  Character* other = NearestSideCharacter(*r, m_bMate);
  if (!other || !CharacterClocksIdle(*other) || !CharacterClocksIdle(*r)) return;
  // The time is tested directly instead of through MayAct, as CharacterClocksIdle has already
  // covered the role's combat clock along with its siege clock.
  if (!HasArmy(*r) || !HasArmy(*other) || GameManager::m_fTime < m_fDurationTime) return;
  r->OnLargeMapCombat(*other);
  DrawDuration();
}

void LargeMapSiege::Describe(eng::bt::ParamTable& t) {
  t.Add("m_bMate", &LargeMapSiege::m_bMate);
  RandomDurationAction::Describe(t);
}

void LargeMapSiege::OnStart() {
  m_eResult = TaskStatus::Failure;
  Role* r = role();
  if (!r) return;
  Unit* town = NearestTown(*r, m_bMate);
  if (!town) return;
  const WorldQuery* world = WorldQuery::Instance();
  // Without a world the clock is null, which counts as idle. The siege clock that matters here is
  // the town's; the role's own is not consulted, unlike in LargeMapCombat.
  if (!IsClockIdle(world ? world->TownSiegeClock(*town) : nullptr) || !MayAct(*r) || !HasArmy(*r)) return;
  r->OnLargeMapSiege(*town);
  DrawDuration();
}

void RegisterLargeMapTasks() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  // LargeMapCombat stands for the whole set, so it must stay among the names registered below.
  if (r.Find("LargeMapCombat")) return;
  r.Register<LargeMapConscription>("LargeMapConscription");
  r.Register<LargeMapDeployArmy>("LargeMapDeployArmy");
  r.Register<LargeMapTrade>("LargeMapTrade");
  r.Register<LargeMapCombat>("LargeMapCombat");
  r.Register<LargeMapSiege>("LargeMapSiege");
}

}  // namespace hw
