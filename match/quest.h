#pragma once
// One task of the story: its key, texts and state, the conditions under which it may start, the
// actions it runs while under way, the checks that decide when it is complete or failed, the
// callbacks run at its end, two progress counts and the unit its mark points at.
//
// Quests are built in code once and live for the run. Building one files it in the quest
// manager's table of all quests under its type; the table only refers to it, the definition that
// built it owns it (and a quest that goes leaves the table). The quest manager lists, ticks,
// completes and saves them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/forward.h"
#include "data/enums/quests.h"
#include "engine/core/handle.h"
#include "foundation/action/action_param.h"
#include "foundation/clock.h"

namespace hw {

class Unit;

enum class EQuestState : std::int32_t {
  None = 0,           // built, or restored while its start condition no longer holds
  Running = 1,
  WaitingReport = 2,  // the task is done and the player must report back
  Complete = 3,
  Failure = 4,
};

// A function without arguments whose answer is a start condition (bool) or a state check
// (EQuestState). An empty one answers the type's default.
template <class T>
class QuestCondition {
 public:
  virtual ~QuestCondition() = default;
  T Evaluate() const { return m_pFunc ? m_pFunc() : T{}; }

  std::function<T()> m_pFunc;
};

template <class T>
class FuncQuestCondition : public QuestCondition<T> {
 public:
  explicit FuncQuestCondition(std::function<T()> func) { this->m_pFunc = std::move(func); }
};

// A one-argument function with its argument fixed when the condition is made.
template <class T, class A>
class ArgQuestCondition : public QuestCondition<T> {
 public:
  ArgQuestCondition(std::function<T(A)> func, A arg) {
    this->m_pFunc = [f = std::move(func), a = std::move(arg)] { return f ? f(a) : T{}; };
  }
};

class Quest {
 public:
  // Files the quest in the quest manager's table under its type. A type that already has a
  // quest keeps the first (logged), and a quest built without a quest manager is filed nowhere.
  explicit Quest(EQuestType questType);
  ~Quest();
  Quest(const Quest&) = delete;
  Quest& operator=(const Quest&) = delete;

  EQuestType m_eQuestType = EQuestType::None;
  std::string m_sName;
  std::string m_sTrackText;
  std::string m_sDescription;
  EQuestState m_eState = EQuestState::None;
  std::vector<std::unique_ptr<QuestCondition<bool>>> m_pConditionList;
  // Parallel lists: an action without a clock runs once when the quest is added, one with a
  // clock once each time its clock runs out.
  std::vector<std::unique_ptr<ActionParam>> m_pTimedActionList;
  std::vector<std::unique_ptr<Clock>> m_pTimedActionClockList;
  // The first decides the state; the others can only force Failure.
  std::vector<std::unique_ptr<QuestCondition<EQuestState>>> m_pStateCheckList;
  std::vector<std::unique_ptr<ActionParam>> m_pCompleteCallbackList;
  std::vector<std::unique_ptr<ActionParam>> m_pFailureCallbackList;
  eng::Handle<Unit> m_pTargetUnit;
  std::int32_t m_iCount = 0;
  std::int32_t m_iOrder = 0;  // higher sorts first in the player's log
  float m_fCount = 0.f;      // also a countdown
  ESceneName m_eSceneName{};
  bool m_bForceComplete = false;
  bool m_bNoWaitingReportSuffix = false;
  bool m_bHiddenPopMessage = false;
  bool m_bHidden = false;  // never on the HUD, outside the log's limit, sorts last
  bool m_bMain = false;    // outside the log's limit
  bool m_bCountInitialized = false;
  bool m_bPersistCount = false;  // the counts are kept in the save

  const std::string& TrackText() const { return m_sTrackText; }

  template <class A>
  void AddCondition(std::function<bool(A)> func, A arg) {
    m_pConditionList.push_back(std::make_unique<ArgQuestCondition<bool, A>>(std::move(func), std::move(arg)));
  }
  void AddStateCheck(std::function<EQuestState()> func);
  void AddCallback(std::function<void()> action);
  // A timed action with its clock (none: run once when the quest is added), kept parallel.
  void AddTimedAction(std::function<void()> action, std::unique_ptr<Clock> clock);
  void AddFailureCallback(std::function<void()> action);

  // Once per add: the saved counts when the quest keeps them and the save has them, else the
  // start value (the integer count truncated toward zero).
  void InitCount(float startValue);
  // The shown text (with the waiting-report suffix in that state); the HUD follows it only for
  // the player's first quest or an empty log, and never for a hidden quest.
  void SetTrackText(std::string_view text);
  // No target, and the HUD's quest mark hidden.
  void ClearTarget();
};

}  // namespace hw
