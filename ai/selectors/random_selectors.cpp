/*
 * Picks a composite's child by weighted chance and decides what a finished child means for the
 * run. Awake fixes the full weights, OnStart restores the working copy, and Draw picks from that
 * copy, whose total is kept in m_iProbabilitySumTemp. The two selectors strike a failed child from
 * the copy and go on until one succeeds or the total reaches 0. The timed classes put a keep time
 * in front of Draw, so the same child can be answered over several runs.
 */
#include "ai/selectors/random_selectors.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ai/conditionals/probability_conditionals.h"
#include "ai/selectors/ai_draws.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

int SaturatingAdd(int a, int b) {
  // The sum is formed in 64 bits because two large int weights could overflow before the cap is
  // applied.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

}  // namespace

void RandomPriorityComposite::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pProbabilityList", &RandomPriorityComposite::m_pProbabilityList);
}

void RandomPriorityComposite::OnAwake() {
  const std::size_t children = static_cast<std::size_t>(childCount());
  m_pProbabilityListGCAvoid.assign(children, 0);
  m_pProbabilityTempList.assign(children, 0);
  m_iProbabilitySum = 0;
  for (std::size_t i = 0; i < children && i < m_pProbabilityList.size(); ++i) {
    const int weight = std::max(0, m_pProbabilityList[i]);
    m_pProbabilityListGCAvoid[i] = weight;
    m_iProbabilitySum = SaturatingAdd(m_iProbabilitySum, weight);
  }
  // The parameter is used up here, so awake must run once per instance: a second pass would find
  // an empty list and set every weight to 0.
  m_pProbabilityList.clear();
  m_pProbabilityList.shrink_to_fit();
}

void RandomPriorityComposite::OnStart() {
  // Striking off a drawn child always lowers the working total, because its weight is above 0.
  // Equal totals therefore mean that the copy is still whole. On the first run the working total
  // is 0, which forces the copy unless all weights are 0, and then the copy already matches.
  if (m_iProbabilitySum == m_iProbabilitySumTemp) return;
  std::copy(m_pProbabilityListGCAvoid.begin(), m_pProbabilityListGCAvoid.end(), m_pProbabilityTempList.begin());
  m_iProbabilitySumTemp = m_iProbabilitySum;
}

int RandomPriorityComposite::RecursionChild() { return Draw(); }

int RandomPriorityComposite::Draw() {
  // With weights 2, 0, 3 the total is 5 and r runs from 0 to 4: 0 and 1 pick child 0, 2 to 4 pick
  // child 2. With a total of 0 nothing exceeds r, and kNoChild is returned.
  const int r = Draws().IntRange(0, m_iProbabilitySumTemp);
  std::int64_t running = 0;
  for (std::size_t i = 0; i < m_pProbabilityTempList.size(); ++i) {
    const int weight = m_pProbabilityTempList[i];
    running += weight;
    if (running > r && weight != 0) {
      m_iCurrentChildIndex = static_cast<int>(i);
      return m_iCurrentChildIndex;
    }
  }
  return kNoChild;
}

void RandomPriorityComposite::StrikeOff(int childIndex) {
  if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= m_pProbabilityTempList.size()) return;
  int& weight = m_pProbabilityTempList[static_cast<std::size_t>(childIndex)];
  // The total must fall together with the weight, since Draw takes its range from it and
  // CanExecute reads 0 as nothing left to try.
  m_iProbabilitySumTemp -= weight;
  weight = 0;
}

bool RandomPrioritySelector::CanExecute() {
  return m_iProbabilitySumTemp != 0 && executionStatus != TaskStatus::Success;
}

void RandomPrioritySelector::OnChildExecuted(int childIndex, TaskStatus childStatus) {
  if (childStatus == TaskStatus::Success || childStatus == TaskStatus::Running) {
    executionStatus = childStatus;
    return;
  }
  StrikeOff(childIndex);
  // The answer is dropped and CurrentChildIndex draws again when it is asked, so a scripted source
  // has to supply a number for this draw too.
  RecursionChild();
}

void TimedRandomPriorityComposite::Describe(eng::bt::ParamTable& t) {
  RandomPriorityComposite::Describe(t);
  t.Add("m_fMinRandomDurationTime", &TimedRandomPriorityComposite::m_fMinRandomDurationTime);
  t.Add("m_fMaxRandomDurationTime", &TimedRandomPriorityComposite::m_fMaxRandomDurationTime);
}

int TimedRandomPriorityComposite::RecursionChild() {
  // A child drawn at time 30 with a keep time of 7 is answered without a new draw until 37.
  if (m_fDurationTime > GameManager::m_fTime) return m_iCurrentChildIndex;
  m_fRandomDurationTime = Draws().FloatRange(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  return Draw();
}

bool TimeRandomPrioritySelector::CanExecute() {
  return m_iProbabilitySumTemp != 0 && executionStatus != TaskStatus::Success;
}

void TimeRandomPrioritySelector::OnChildExecuted(int childIndex, TaskStatus childStatus) {
  if (childStatus == TaskStatus::Success || childStatus == TaskStatus::Running) {
    executionStatus = childStatus;
    return;
  }
  StrikeOff(childIndex);
  m_fDurationTime = 0.f;  // a failure ends the keep time: the draw below picks among the rest
  // This draw also starts a new keep time, so the next CurrentChildIndex answers the child picked
  // here while that time lasts.
  RecursionChild();
}

bool TimeRandomPriorityComplete::CanExecute() {
  return executionStatus != TaskStatus::Failure && executionStatus != TaskStatus::Success;
}

void TimeRandomPriorityComplete::OnChildExecuted(int, TaskStatus childStatus) {
  // A failed child is not struck off and the keep time goes on, so a later run within it gets the
  // same child again.
  if (childStatus == TaskStatus::Failure || childStatus == TaskStatus::Success) executionStatus = childStatus;
}

void RegisterRandomSelectorTasks() {
  auto& r = eng::bt::TaskRegistry::Instance();
  r.Register<RandomPrioritySelector>("RandomPrioritySelector");
  r.Register<TimeRandomPrioritySelector>("TimeRandomPrioritySelector");
  r.Register<TimeRandomPriorityComplete>("TimeRandomPriorityComplete");
  RegisterProbabilityConditionals();
}

}  // namespace hw
