/*
 * Draws random numbers against a chance and turns the outcome into a task result. Each member
 * prepares its inputs on awake, then compares a fresh draw with its chance through one shared
 * helper. The untimed members draw on every tick that reaches the helper, while the timed ones
 * share a base class that keeps a result until its hold time ends and asks the derived class for
 * the chance only when it draws anew.
 */
#include "ai/conditionals/probability_conditionals.h"

#include "ai/selectors/ai_draws.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

bool ChanceDraw(float chance) { return Draws().Unit() < chance; }

float AILevelOf(const Role* role) { return role ? role->m_fAILevel : 0.f; }

}  // namespace

void IsRandomProbability::Describe(eng::bt::ParamTable& t) {
  t.Add("SuccessProbability", &IsRandomProbability::SuccessProbability);
  t.Add("Seed", &IsRandomProbability::Seed);
  t.Add("UseSeed", &IsRandomProbability::UseSeed);
}

void IsRandomProbability::OnAwake() {
  // The chance is copied once, so a later change of the shared variable has no effect on this
  // task.
  m_fSuccessProbability = SuccessProbability.Value();
  if (UseSeed.Value()) ReseedEngineRandom(Seed.Value());
}

TaskStatus IsRandomProbability::OnUpdate() { return PassOrFail(ChanceDraw(m_fSuccessProbability)); }

void AILevelRandomProbability::Describe(eng::bt::ParamTable& t) {
  t.Add("m_fSuccessProbabilityMultipy", &AILevelRandomProbability::m_fSuccessProbabilityMultipy);
  t.Add("seed", &AILevelRandomProbability::seed);
  t.Add("useSeed", &AILevelRandomProbability::useSeed);
}

void AILevelRandomProbability::OnAwake() {
  BaseConditional::OnAwake();
  if (useSeed.Value()) ReseedEngineRandom(seed.Value());
}

TaskStatus AILevelRandomProbability::OnUpdate() {
  const Role* r = role();
  // The level is read on each tick, so a change counts at once: level 0.5 with multiplier 1.5
  // gives 0.75. Without a role the member fails before any number is drawn.
  return PassOrFail(r && ChanceDraw(r->m_fAILevel * m_fSuccessProbabilityMultipy));
}

void IntellectRandomProbability::OnAwake() {
  AILevelRandomProbability::OnAwake();
  const Role* r = role();
  int intellect = r && r->m_pCurrentData ? r->m_pCurrentData->m_iIntellect : 0;
  // A missing role or missing data also ends up as 1 here, so the member keeps a small chance
  // instead of failing. With multiplier 1, intellect 5 gives 0.4 and intellect 0 gives 0.08.
  if (intellect == 0) intellect = 1;
  m_fSuccessProbability = m_fSuccessProbabilityMultipy * (static_cast<float>(intellect) / 12.5f);
}

// Replaces the inherited tick, so the AI level plays no part and later changes of intellect are
// not seen.
TaskStatus IntellectRandomProbability::OnUpdate() { return PassOrFail(ChanceDraw(m_fSuccessProbability)); }

void HeldRandomProbability::Describe(eng::bt::ParamTable& t) {
  t.Add("MinRandomDurationTime", &HeldRandomProbability::MinRandomDurationTime);
  t.Add("MaxRandomDurationTime", &HeldRandomProbability::MaxRandomDurationTime);
}

// Derived classes call this on awake; without it the hold times would stay at their defaults
// whatever the parameters say.
void HeldRandomProbability::CopyDurations() {
  m_fMinRandomDurationTime = MinRandomDurationTime.Value();
  m_fMaxRandomDurationTime = MaxRandomDurationTime.Value();
}

TaskStatus HeldRandomProbability::OnUpdate() {
  // At the exact end time a new draw is due. If the clock is 20 and the drawn hold is 7, the
  // result stands until just before 27.
  if (m_fDurationTime > GameManager::m_fTime) return m_eResult;
  // The hold time is drawn before the chance. Swapping the two would change the results that a
  // given sequence of random numbers produces.
  m_fRandomDurationTime = Draws().FloatRange(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  m_eResult = PassOrFail(ChanceDraw(Chance()));
  return m_eResult;
}

void IsTimeRandomProbability::Describe(eng::bt::ParamTable& t) {
  HeldRandomProbability::Describe(t);
  t.Add("SuccessProbability", &IsTimeRandomProbability::SuccessProbability);
}

void IsTimeRandomProbability::OnAwake() {
  CopyDurations();
  m_fSuccessProbability = SuccessProbability.Value();
}

void IsTimeAILevelRandomProbability::Describe(eng::bt::ParamTable& t) {
  HeldRandomProbability::Describe(t);
  t.Add("m_fSuccessProbabilityMultipy", &IsTimeAILevelRandomProbability::m_fSuccessProbabilityMultipy);
}

void IsTimeAILevelRandomProbability::OnAwake() {
  BaseConditional::OnAwake();
  CopyDurations();
}

// Evaluated only for a fresh draw, so a changed AI level takes effect when the current hold ends.
// Without a role the chance is 0.
float IsTimeAILevelRandomProbability::Chance() const { return AILevelOf(role()) * m_fSuccessProbabilityMultipy; }

void RegisterProbabilityConditionals() {
  auto& r = eng::bt::TaskRegistry::Instance();
  r.Register<IsRandomProbability>("IsRandomProbability");
  r.Register<AILevelRandomProbability>("AILevelRandomProbability");
  r.Register<IntellectRandomProbability>("IntellectRandomProbability");
  r.Register<IsTimeRandomProbability>("IsTimeRandomProbability");
  r.Register<IsTimeAILevelRandomProbability>("IsTimeAILevelRandomProbability");
}

}  // namespace hw
