// The interrupt conditionals and the action that fires them.

#include "ai/frame/time_interrupt.h"

#include "engine/bt/param_table.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "foundation/game_manager.h"

namespace hw {

void IsTimeInterrupt::Describe(eng::bt::ParamTable& t) {
  t.Add("MinRandomDurationTime", &IsTimeInterrupt::MinRandomDurationTime);
  t.Add("MaxRandomDurationTime", &IsTimeInterrupt::MaxRandomDurationTime);
}

void IsTimeInterrupt::OnAwake() {
  m_fMinRandomDurationTime = MinRandomDurationTime.Value();
  m_fMaxRandomDurationTime = MaxRandomDurationTime.Value();
}

void IsTimeInterrupt::InterruptFor(TaskStatus interrupted) {
  // The range comes from the copies made on awake, not from the shared variables.
  m_fRandomDurationTime = eng::Engine::Current().random().Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  // An interrupt at time 20 that draws 6 holds until 26. Another at 22 that draws 3 moves the end
  // to 25, so a repeat can shorten the state as well as lengthen it.
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  m_eResult = interrupted;
}

TaskStatus IsTimeInterrupt::Answer(TaskStatus resting) {
  // Before the first interrupt the end time is 0, so the resting answer comes back from the start.
  if (m_fDurationTime > GameManager::m_fTime) return m_eResult;
  return m_eResult = resting;
}

void IsTimeInterruptSuccessToFailure::OnAwake() {
  IsTimeInterrupt::OnAwake();
  m_eResult = TaskStatus::Success;
}

void IsTimeInterruptFailureToSuccess::OnAwake() {
  IsTimeInterrupt::OnAwake();
  m_eResult = TaskStatus::Failure;
}

// The base's OnAwake is left out because this class works by frame count and never draws a
// duration.
void IsInterruptFailureToSuccess::OnAwake() { m_eResult = TaskStatus::Failure; }

TaskStatus IsInterruptFailureToSuccess::OnUpdate() {
  // The answer flips only for evaluations in the very frame of the interrupt that come after it;
  // in the next frame the counts differ and the failure is stored again.
  if (m_iTimeframeCount == GameManager::m_iTimeframeCount) return m_eResult;
  return m_eResult = TaskStatus::Failure;
}

void IsInterruptFailureToSuccess::DoInterrupt() {
  m_iTimeframeCount = GameManager::m_iTimeframeCount;
  m_eResult = TaskStatus::Success;
}

void TimeInterrupt::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pIsTimeInterrupt", &TimeInterrupt::m_pIsTimeInterrupt);
}

TaskStatus TimeInterrupt::OnUpdate() {
  // Empty references are skipped, and an empty list still ends in success.
  for (IsTimeInterrupt* member : m_pIsTimeInterrupt)
    if (member) member->DoInterrupt();
  return TaskStatus::Success;
}

}  // namespace hw
