#pragma once
// The conditionals that read the running game rather than the role: the match kind, the loaded
// map, hyper and round time, units to defend, the game-name switches and the player's quests.
// The quest and dialogue managers are reached through QuestQuery and DialogueQuery, which they
// set when they exist; without one every member that needs it fails.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ai/conditionals/base_conditional.h"
#include "data/enums/match_kinds.h"

namespace hw {

// What the AI reads of the quest manager.
class QuestQuery {
 public:
  virtual ~QuestQuery() = default;
  static QuestQuery* Instance() { return s_pInstance; }
  static void SetInstance(QuestQuery* query) { s_pInstance = query; }
  // The target unit of the quest shown last; none without one.
  virtual Unit* LastQuestTarget() = 0;
  // The target unit of the player's newest quest; none without a quest or a target.
  virtual Unit* NewestPlayerQuestTarget() = 0;

 private:
  static inline QuestQuery* s_pInstance = nullptr;
};

// What the AI reads of the dialogue manager.
class DialogueQuery {
 public:
  virtual ~DialogueQuery() = default;
  static DialogueQuery* Instance() { return s_pInstance; }
  static void SetInstance(DialogueQuery* query) { s_pInstance = query; }
  // The role the player talks to; none.
  virtual Character* TalkRole() = 0;

 private:
  static inline DialogueQuery* s_pInstance = nullptr;
};

// The game manager's match kind equals the task's.
class IsMatchConditionFinish : public eng::bt::Conditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  std::string m_sMatchConditionFinish;
  EMatchConditionFinish m_eMatchConditionFinish = EMatchConditionFinish::None;
};

// The number of the loaded map is one of the list's.
class IsSceneNumberName : public eng::bt::Conditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  std::vector<std::int32_t> m_pSceneNumberNameList;
  std::set<std::int32_t> m_pSceneNumberNameHashSet;
};

class IsHyperTime : public eng::bt::Conditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsHyperOrHyperTime : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

// The seconds played in the round lie in the band.
class IsRoundEndTime : public GreaterLessFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsHaveDefendUnit : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

// Decides once, on awake, by the game's name: a switch that does not hold disables its root
// task for good and fails on every tick.
class GameNameSwitch : public eng::bt::Conditional {
 public:
  static constexpr const char* kGameName = "Harlowin";
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override { return m_eResult; }
  std::string m_sGameName;
  eng::bt::Task* m_pRootTask = nullptr;
  TaskStatus m_eResult = TaskStatus::Failure;

 protected:
  void Decide(bool holds);
};

class IsGameName : public GameNameSwitch {
 public:
  void OnAwake() override;
};

class IsGameNameNo : public GameNameSwitch {
 public:
  void OnAwake() override;
};

class IsHavePlayerQuestUnit : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

// The player is strictly nearer to its newest quest's target than the role.
class IsPlayerNearerThanFromQuestPos : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

// Of the player's team the player stands nearest to its newest quest's target.
class IsPlayerNearestFromQuestPos : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsNight : public BaseConditional {
 public:
  TaskStatus OnUpdate() override { return TaskStatus::Failure; }
};

class IsCoinEnough : public BaseConditional {
 public:
  TaskStatus OnUpdate() override { return TaskStatus::Failure; }
};

void RegisterMatchConditionals();

}  // namespace hw
