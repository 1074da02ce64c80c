#pragma once
// The quest log: the player's quests that are not hidden, one row each with the quest's current
// text (a note when its conditions are not met), its scene and a main-quest mark. A row's tap
// opens the detail box, whose Top makes the quest the tracked one (first in every list, its
// text on the HUD's quest line) and whose Abandon drops it from the quest manager's log, the
// saved running list and the saved quest table. A main quest is never abandoned.

#include <cstdint>
#include <vector>

#include "data/enums/forward.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "foundation/ui/scroll_view_ui_base.h"
#include "ui/grade_rows.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

class Quest;
class QuestPanel;

class QuestRow : public IndexActiveRowView {
 public:
  eng::Handle<eng::ui::Text> m_pContentText, m_pSceneNameText;
  eng::Handle<QuestPanel> m_pQuestPanel;
  Quest* m_pQuest = nullptr;  // not owned: a quest of the quest manager's table
  ESceneName m_eSceneName{};  // the scene whose name the caption shows
  eng::Handle<eng::GameObject> m_pMainTextGo;
  eng::Handle<eng::ui::Text> m_pMainText;

  void SetInfo(std::int32_t index, Quest* quest, QuestPanel* panel);
  // The detail box of this row's quest (a second tap on the same row closes it).
  void OnClick();

  static void Reflect(eng::FieldTable& t);
};

class QuestDetailSubPanel : public eng::Component {
 public:
  eng::Handle<eng::ui::Text> m_pNameText, m_pDescriptionText;
  std::int32_t m_iIndex = -1;  // the row shown
  eng::Handle<QuestPanel> m_pQuestPanel;
  Quest* m_pQuest = nullptr;
  eng::Handle<eng::ui::Text> m_pAbandonText, m_pTopText;

  void OnCreate() override;
  // Shows the quest; the row already shown toggles the box instead.
  void SetInfo(std::int32_t index, Quest* quest, QuestPanel* panel);
  void OnTop();
  void OnAbandon();
  // The name and description of the quest into the box, then the box shown, or toggled when
  // `index` is the row it shows; the index becomes the shown one.
  static void ShowQuest(eng::Component& box, const Quest* quest, std::int32_t index, std::int32_t& shownIndex,
                        const eng::Handle<eng::ui::Text>& name, const eng::Handle<eng::ui::Text>& description);

  static void Reflect(eng::FieldTable& t);
};

class QuestPanel : public ScrollViewUIBase {
 public:
  static constexpr const char* kCloseButtonName = "OnClose";

  std::vector<Quest*> m_pQuestList;  // the rows
  eng::Handle<QuestDetailSubPanel> m_pQuestDetailSubPanel;
  static inline bool m_bIsShowing = false;  // the log is open
  eng::Handle<eng::ui::Text> m_pTitleNameText, m_pMainText;

  // Each quest with state checks, from the last to the first, takes the first answer of its
  // checks that is not Running; all Running keeps its state.
  static void RefreshQuestStates(const std::vector<Quest*>& quests);

  // The states refreshed, the rows rebuilt, the background panels hidden.
  void InitArgs(const UIArgs& args) override;
  void DisablePanel() override;
  // Reloads at the current scroll position.
  void RefreshUI() override;
  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;
  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);

 private:
  void Build();
};

}  // namespace hw
