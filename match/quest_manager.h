#pragma once
// The owner of every quest and of the player's quest log, alive for the whole run (it stands
// beside the other managers of the start scene). It adds quests to the log under its size limit
// and their start conditions, ticks the listed quests every frame (timed actions, state checks,
// completion and failure), records running and completed quests in the save record, places the
// HUD's quest mark over the current quest's target, switches the scene objects bound to a quest
// type on and off, and counts the presses of buttons a quest asks the player to try.
//
// It answers the AI's questions about quest targets (QuestQuery) while it lives.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ai/conditionals/match_conditionals.h"
#include "data/enums/quests.h"
#include "engine/core/math.h"
#include "foundation/singleton.h"

namespace eng {
class GameObject;
class NavPath;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
template <class... Args>
class Event;
}  // namespace eng::ui

namespace hw {

class Quest;

class QuestManager : public SingletonComponent<QuestManager>, public QuestQuery {
 public:
  QuestManager();
  ~QuestManager() override;
  // The scene singleton's instance (the AI's query has one of its own name).
  using SingletonComponent<QuestManager>::Instance;

  static constexpr float kMarkHeight = 1.7f;
  static constexpr std::int32_t kRouteFrames = 16;     // the mark's route is asked anew every 16th frame
  static constexpr std::int32_t kDistanceFrames = 22;  // its distance text every 22nd
  static constexpr std::size_t kStartCorners = 30;

  std::map<EQuestType, Quest*> m_pAllQuestDict;  // filled by the quests themselves
  std::vector<Quest*> m_pPlayerQuestList;       // display order; the first is the current quest
  Quest* m_pLastQuest = nullptr;
  std::unique_ptr<eng::NavPath> m_pQuestMarkPath;  // made on first use
  std::vector<eng::Vector3> m_pQuestMarkCorners;
  std::int32_t m_iQuestMarkCornerCount = 0;

  // Whether the quest panel is open (then every quest counts as current); unbound: closed.
  static inline std::function<bool()> s_questPanelShowing;

  void OnCreate() override;
  void OnUpdate() override { TickQuest(); }
  void OnDestroy() override;

  // A quest built while the manager lives files itself here; a type already filed keeps its
  // first quest (false, logged).
  bool Register(Quest& quest);
  void Unregister(Quest& quest);
  // The quest of a type, or none.
  Quest* QuestOf(EQuestType type) const;

  void AddQuest(EQuestType questType) { AddQuest(questType, false); }
  // `forced` restores a saved running quest: no log limit, no pop message.
  void AddQuest(EQuestType questType, bool forced);
  // Every type from `fromType` to `toType` (by number) leaves the saved lists, the player's log
  // and the progress records. Nothing is refreshed or saved.
  void RemoveQuest(EQuestType fromType, EQuestType toType);
  Quest* GetCurrentQuest() const;
  bool IsCurrentQuest(const Quest* quest) const;
  bool IsCurrentQuest(EQuestType questType) const;
  // The pop message of an added quest (its name when current, else the added-to-log text), then
  // its name as its shown text.
  void ShowQuestUI(Quest& quest);
  static void AddArmyExp(std::int32_t amount);
  void ActiveQuestObjects(EQuestType questType);
  void DisableQuestObjects(EQuestType questType);
  // Places the HUD's quest mark over the target (or the next corner of the route to it).
  void QuestMarkHandle(const eng::Transform& target);
  // Where the mark heads for a viewport point: the point kept inside the screen's margins, or,
  // behind the camera, the corner its coordinates' signs choose.
  static eng::Vector2 MarkAnchorFor(const eng::Vector3& viewport);

  // Registers the object's plain button, else its HUD button; nothing when it has neither.
  static void AddUIClickQuestListener(EQuestType questType, eng::GameObject* buttonObject, std::int32_t requiredCount);
  // A plain button counts its clicks; the HUD's buttons their presses (the event the HUD's
  // lookup below gives for the object).
  static void AddUIClickQuestListener(EQuestType questType, eng::ui::Button& button, std::int32_t requiredCount);
  static void AddUIClickQuestListener(EQuestType questType, eng::GameObject& buttonObject,
                                      eng::ui::Event<>& pressEvent, std::int32_t requiredCount);
  // The press event of the HUD button on an object, or none; the HUD binds it.
  static inline std::function<eng::ui::Event<>*(eng::GameObject&)> s_hudButtonDown;
  // False without a match; true while the type has no record or not every registered button
  // has been pressed.
  static bool UIClickQuestListenerNotReady(EQuestType questType);

  void TickQuest();

  // ---- QuestQuery ----
  Unit* LastQuestTarget() override;
  Unit* NewestPlayerQuestTarget() override;

 private:
  bool Listed(const Quest& quest) const;
  void SortPlayerQuests();
  void CompleteQuest(Quest& quest);
  // The route's corners into the buffer, growing it while it fills.
  void FetchCorners();
  float RouteLength() const;
};

}  // namespace hw
