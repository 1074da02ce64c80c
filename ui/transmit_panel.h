#pragma once
// The teleport panel lists the towns unlocked for transfer (the saved transfer list itself,
// cleaned of zero entries when it opens); a row's tap counts a match, marks the scene change as
// a transfer, saves and loads the world with that town. The town information panel is a titled
// panel for the current town, whose saved record it makes sure of.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "foundation/ui/scroll_view_ui_base.h"
#include "ui/grade_rows.h"

namespace eng {
class FieldTable;
}
namespace eng::ui {
class Text;
}

namespace hw {

class Quest;
class TransmitPanel;

class TransmitRow : public IndexActiveRowView {
 public:
  eng::Handle<eng::ui::Text> m_pSceneNameText;
  eng::Handle<TransmitPanel> m_pTransmitPanel;
  std::int32_t m_iTownOrSceneName = 0;  // the town shown

  // The town's name, written when the town changes.
  void SetInfo(std::int32_t index, std::int32_t town, TransmitPanel* panel);
  // The transfer; a town without a record or scene is refused (logged) before anything changes.
  void OnClick();

  static void Reflect(eng::FieldTable& t);
};

// Bound by nothing; it shows a quest as the quest log's detail does, and both buttons hide it.
class TransmitDetailSubPanel : public eng::Component {
 public:
  eng::Handle<eng::ui::Text> m_pNameText, m_pDescriptionText;
  std::int32_t m_iIndex = -1;
  eng::Handle<TransmitPanel> m_pTransmitPanel;
  Quest* m_pQuest = nullptr;

  void OnCreate() override;
  void SetInfo(std::int32_t index, Quest* quest, TransmitPanel* panel);
  void OnTop();
  void OnAbandon();

  static void Reflect(eng::FieldTable& t);
};

class TransmitPanel : public ScrollViewUIBase {
 public:
  static constexpr const char* kCloseButtonName = "OnClose";

  std::vector<std::int32_t>* m_pTownOrSceneNameList = nullptr;  // the saved list itself
  eng::Handle<TransmitDetailSubPanel> m_pTransmitDetailSubPanel;
  eng::Handle<eng::ui::Text> m_pTitleNameText;

  void OnStart() override;
  void InitArgs(const UIArgs& args) override;
  void DisablePanel() override;
  void RefreshUI() override;
  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;
  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);

 private:
  void Build();
};

class TownInfoPanel : public UIBase {
 public:
  static constexpr const char* kCloseButtonName = "OnClose";

  eng::Handle<eng::ui::Text> m_pTownInfoText, m_pTitleNameText;

  void OnStart() override;
  // The HUD and minimap hidden; the current town's saved record made when missing.
  void InitArgs(const UIArgs& args) override;
  void DisablePanel() override;
  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
