// The base action, the fixed-result actions, the AI-level tasks and the every-frame runner;
// and the registration of the task frame's classes.

#include "ai/frame/base_action.h"

#include <algorithm>

#include "ai/frame/time_interrupt.h"
#include "characters/role.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "foundation/game_manager.h"

namespace hw {

void BaseAction::OnAwake() {
  eng::GameObject* owner = this->owner();
  // A tree on an object without a role still awakes; the handle then stays empty, so code that
  // uses role() has to test it for null first.
  m_pRole = owner ? owner->GetComponent<Role>() : nullptr;
}

Role* BaseAction::role() const { return m_pRole.Get(); }

void WaitByAILevel::Describe(eng::bt::ParamTable& t) { t.Add("m_fWaitTime", &WaitByAILevel::m_fWaitTime); }

// Here m_fDurationTime holds the start of the wait, whereas in RandomDurationAction the field of
// the same name holds the end.
void WaitByAILevel::OnStart() { m_fDurationTime = GameManager::m_fTime; }

TaskStatus WaitByAILevel::OnUpdate() {
  const Role* r = role();
  // The level is read on every tick, so a change during the wait moves its end. Without a role the
  // level counts as 0, which gives the full wait. With m_fWaitTime 0.1, a level of 0.25 waits
  // 0.075 s, and a level of 1 ends the wait on the first tick.
  const float level = std::clamp(r ? r->m_fAILevel : 0.f, 0.f, 1.f);
  const float wait = m_fWaitTime * (1.f - level);
  if (GameManager::m_fTime - m_fDurationTime < wait) return TaskStatus::Running;
  return m_eResult;
}

void AILevelConvertToValue::Describe(eng::bt::ParamTable& t) {
  t.Add("ConvertRate", &AILevelConvertToValue::ConvertRate);
  t.Add("ConvertBase", &AILevelConvertToValue::ConvertBase);
  t.Add("AILevel", &AILevelConvertToValue::AILevel);
}

void AILevelConvertToValue::OnStart() {
  const Role* r = role();
  // The level is not clamped here, unlike in WaitByAILevel. Level 0.5 with rate 2 and base 1
  // writes 2; without a role the base alone is written.
  AILevel.SetValue((r ? r->m_fAILevel : 0.f) * ConvertRate.Value() + ConvertBase.Value());
  // The inherited OnUpdate only hands back m_eResult, so the success has to be stored at the
  // start.
  m_eResult = TaskStatus::Success;
}

void RandomDurationAction::Describe(eng::bt::ParamTable& t) {
  t.Add("MaxRandomDurationTime", &RandomDurationAction::MaxRandomDurationTime);
  t.Add("MinRandomDurationTime", &RandomDurationAction::MinRandomDurationTime);
}

void RandomDurationAction::OnAwake() {
  // The base call finds the role; without it role() would stay null for the derived actions.
  BaseAction::OnAwake();
  // The draws use these copies, so a shared variable changed after awake no longer affects them.
  m_fMaxRandomDurationTime = MaxRandomDurationTime.Value();
  m_fMinRandomDurationTime = MinRandomDurationTime.Value();
}

void RandomDurationAction::DrawDuration() {
  m_fRandomDurationTime = eng::Engine::Current().random().Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  // At game time 10 a draw of 0.3 puts the end at 10.3; UntilTheEnd answers Running before that
  // and the stored success from 10.3 on.
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  m_eResult = TaskStatus::Success;
}

TaskStatus RandomDurationAction::UntilTheEnd() const {
  return m_fDurationTime > GameManager::m_fTime ? TaskStatus::Running : m_eResult;
}

TaskStatus BehaviorRunning::OnUpdate() {
  if (Role* r = role()) r->m_bIsBehaviorRunning = true;
  return UntilTheEnd();
}

void BehaviorRunning::OnEnd() {
  // The flag is a plain bool, not a count: whichever task ends clears it, and another one still
  // running sets it again on its next tick.
  if (Role* r = role()) r->m_bIsBehaviorRunning = false;
}

void RegisterFrameTasks() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  // BaseAction is registered first and stands for the whole block, so a repeated call returns here
  // without registering anything twice.
  if (r.Find("BaseAction")) return;
  r.Register<BaseAction>("BaseAction");
  r.Register<Idle>("Idle");
  r.Register<Running>("Running");
  r.Register<Success>("Success");
  r.Register<Failure>("Failure");
  r.Register<WaitByAILevel>("WaitByAILevel");
  r.Register<AILevelConvertToValue>("AILevelConvertToValue");
  r.Register<BehaviorRunning>("BehaviorRunning");
  r.Register<IsTimeInterrupt>("IsTimeInterrupt");
  r.Register<IsTimeInterruptSuccessToFailure>("IsTimeInterruptSuccessToFailure");
  r.Register<IsTimeInterruptFailureToSuccess>("IsTimeInterruptFailureToSuccess");
  r.Register<IsInterruptFailureToSuccess>("IsInterruptFailureToSuccess");
  r.Register<TimeInterrupt>("TimeInterrupt");
}

}  // namespace hw
