/*
 * Shows the player's quest log as a scrolling list with a detail box, and carries the player's
 * choices back into the log. Opening the panel refreshes the quest states, copies the visible
 * quests into the panel's own list and reloads the rows; a tap on a row hands its quest to the
 * detail box. The same quest can stand in three lists: the quest manager's log, the saved running
 * list (by quest type) and the panel's rows. Moving or dropping a quest must therefore change all
 * three before the rows are reloaded and the HUD line is set from the log's first quest.
 */
#include "ui/quest_panel.h"

#include <algorithm>
#include <string>

#include "data/enums/scenes.h"
#include "data/scene_data_manager.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/enum_traits.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/quest.h"
#include "match/quest_hud.h"
#include "match/quest_manager.h"

namespace hw {
namespace {

constexpr eng::Vector2 kPanelSize{1100.f, 800.f};
constexpr eng::Vector2 kRowSize{640.f, 80.f};

// Rotating only the part up to the found element keeps the others in order: {A, B, C} with C
// becomes {C, A, B}. A value that is not in the list changes nothing.
template <class T>
void MoveToFront(std::vector<T>& list, const T& value) {
  const auto at = std::find(list.begin(), list.end(), value);
  if (at != list.end()) std::rotate(list.begin(), at, at + 1);
}

// The value must not refer to an element of the same list, because std::remove shifts elements
// while it still compares against it. The callers pass a local pointer or a field of the quest.
template <class T>
void Erase(std::vector<T>& list, const T& value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Points at the manager's own list, so edits through it change the log itself; null while there is
// no quest manager.
std::vector<Quest*>* PlayerQuests() {
  QuestManager* quests = QuestManager::Instance();
  return quests ? &quests->m_pPlayerQuestList : nullptr;
}

}  // namespace

// ---- Row ----

void QuestRow::SetInfo(std::int32_t index, Quest* quest, QuestPanel* panel) {
  m_iIndex = index;
  m_pQuest = quest;
  m_pQuestPanel = panel;
  // Without a quest the row keeps its old texts, but a tap already carries the new index and the
  // null quest.
  if (!quest) return;
  std::string content = quest->TrackText();
  if (quest->m_eState == EQuestState::None) content += TextTable::Text_ConditionNotMet();
  WriteText(m_pContentText, content);
  // The scene name is looked up only when the scene differs from the one the row last showed. A
  // scene without a known name writes an empty caption, so a refilled row does not keep the
  // previous quest's.
  if (quest->m_eSceneName != m_eSceneName) {
    m_eSceneName = quest->m_eSceneName;
    std::string name;
    if (m_eSceneName != ESceneName::None)
      if (const SceneDataManager* scenes = SceneDataManager::Instance())
        if (const std::string* shown = scenes->FindSceneName(std::string(EnumName(m_eSceneName)))) name = *shown;
    WriteText(m_pSceneNameText, name);
  }
  // Set both ways, since the same row may have shown a main quest before.
  if (eng::GameObject* mark = m_pMainTextGo.Get()) mark->SetActive(quest->m_bMain);
}

void QuestRow::OnClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  QuestPanel* panel = m_pQuestPanel.Get();
  if (QuestDetailSubPanel* detail = panel ? panel->m_pQuestDetailSubPanel.Get() : nullptr)
    detail->SetInfo(m_iIndex, m_pQuest, panel);
}

void QuestRow::Reflect(eng::FieldTable& t) {
  IndexActiveRowView::Reflect(t);
  t.Add("m_pContentText", &QuestRow::m_pContentText);
  t.Add("m_pSceneNameText", &QuestRow::m_pSceneNameText);
  t.Add("m_pQuestPanel", &QuestRow::m_pQuestPanel);
  t.Add("m_pMainTextGo", &QuestRow::m_pMainTextGo);
  t.Add("m_pMainText", &QuestRow::m_pMainText);
}

// ---- Detail ----

void QuestDetailSubPanel::OnCreate() {
  // -1 matches no row, so the next tap counts as a new row and opens the box.
  m_iIndex = -1;
  WriteText(m_pAbandonText, TextTable::Text_Abandon());
  WriteText(m_pTopText, TextTable::Text_Top());
}

void QuestDetailSubPanel::ShowQuest(eng::Component& box, const Quest* quest, std::int32_t index,
                                    std::int32_t& shownIndex, const eng::Handle<eng::ui::Text>& name,
                                    const eng::Handle<eng::ui::Text>& description) {
  if (quest) {
    WriteText(name, quest->TrackText());
    WriteText(description, quest->m_sDescription);
  }
  eng::GameObject& object = box.gameObject();
  // The first showing wakes the box, which forgets the index: read it before.
  const bool toggle = index == shownIndex;
  // From index -1, a tap on row 2 opens the box, a second tap on row 2 closes it and a third opens
  // it again. A tap on row 3 while row 2 is shown leaves the box open with the new texts.
  object.SetActive(toggle ? !object.activeSelf() : true);
  // Stored after SetActive, because the OnCreate run by the first showing would set it back to -1.
  shownIndex = index;
}

void QuestDetailSubPanel::SetInfo(std::int32_t index, Quest* quest, QuestPanel* panel) {
  m_pQuestPanel = panel;
  m_pQuest = quest;
  ShowQuest(*this, quest, index, m_iIndex, m_pNameText, m_pDescriptionText);
}

void QuestDetailSubPanel::OnTop() {
  Quest* quest = m_pQuest;
  if (!quest) return;
  quest->ClearTarget();
  if (std::vector<Quest*>* log = PlayerQuests()) MoveToFront(*log, quest);
  if (PersistManager* persist = PersistManager::Instance())
    MoveToFront(persist->m_pRunningQuestPersistList, quest->m_eQuestType);
  // The panel's rows are a separate list without the hidden quests, so the move is repeated there
  // before the reload.
  if (QuestPanel* panel = m_pQuestPanel.Get()) {
    MoveToFront(panel->m_pQuestList, quest);
    panel->RefreshUI();
  }
  // The front is read again after the move: with the log {A, B, C} and C chosen, C is now first
  // and its name becomes its track text.
  if (std::vector<Quest*>* log = PlayerQuests(); log && !log->empty()) log->front()->SetTrackText(log->front()->m_sName);
  gameObject().SetActive(false);
}

void QuestDetailSubPanel::OnAbandon() {
  Quest* quest = m_pQuest;
  if (!quest) return;
  // Tested before anything is changed, so a refused main quest stays in every list and the box
  // stays open.
  if (quest->m_bMain) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(TextTable::Text_TheMainQuestCannotBeAbandoned());
    return;
  }
  quest->ClearTarget();
  std::vector<Quest*>* log = PlayerQuests();
  if (log) Erase(*log, quest);
  if (PersistManager* persist = PersistManager::Instance()) {
    Erase(persist->m_pRunningQuestPersistList, quest->m_eQuestType);
    persist->m_pQuestPersistDict.Remove(quest->m_eQuestType);
  }
  if (QuestPanel* panel = m_pQuestPanel.Get()) {
    Erase(panel->m_pQuestList, quest);
    panel->RefreshUI();
  }
  // With the quest forgotten, a further press on either button returns at once.
  m_pQuest = nullptr;
  m_iIndex = -1;
  // The quest that is now first takes over the track text; with an empty log, or no quest manager,
  // the HUD's quest line is switched off instead.
  if (log && !log->empty()) log->front()->SetTrackText(log->front()->m_sName);
  else if (QuestHud* hud = QuestHud::Current()) hud->ActiveQuestTextGo(false);
  gameObject().SetActive(false);
}

void QuestDetailSubPanel::Reflect(eng::FieldTable& t) {
  t.Add("m_pNameText", &QuestDetailSubPanel::m_pNameText);
  t.Add("m_pDescriptionText", &QuestDetailSubPanel::m_pDescriptionText);
  t.Add("m_iIndex", &QuestDetailSubPanel::m_iIndex);
  t.Add("m_pQuestPanel", &QuestDetailSubPanel::m_pQuestPanel);
  t.Add("m_pAbandonText", &QuestDetailSubPanel::m_pAbandonText);
  t.Add("m_pTopText", &QuestDetailSubPanel::m_pTopText);
}

// ---- Panel ----

void QuestPanel::RefreshQuestStates(const std::vector<Quest*>& quests) {
  for (auto it = quests.rbegin(); it != quests.rend(); ++it) {
    Quest* quest = *it;
    if (!quest) continue;
    for (const auto& check : quest->m_pStateCheckList) {
      // An empty check counts as Running and is passed over. The first other answer ends the loop,
      // so the checks after it are not evaluated.
      const EQuestState state = check ? check->Evaluate() : EQuestState::Running;
      if (state == EQuestState::Running) continue;
      quest->m_eState = state;
      break;
    }
  }
}

void QuestPanel::InitArgs(const UIArgs& args) {
  m_bIsShowing = true;
  // Static, so the reference below stays valid when there is no manager and the log reads as
  // empty.
  static const std::vector<Quest*> kNoQuests;
  const std::vector<Quest*>& log = PlayerQuests() ? *PlayerQuests() : kNoQuests;
  // Must come before the rows are filled, since QuestRow::SetInfo reads the state to add the note
  // on unmet conditions.
  RefreshQuestStates(log);
  ScrollViewUIBase::InitArgs(args);
  // Row indices count in this filtered list, not in the log: with A, a hidden B and C in the log,
  // row 1 is C.
  m_pQuestList.clear();
  for (Quest* quest : log)
    if (quest && !quest->m_bHidden) m_pQuestList.push_back(quest);
  SetData(&m_pQuestList, 1);
  if (UIManager* ui = UIManager::Instance()) ui->ActiveAllBGPanel(false);
  RefreshUI();
}

void QuestPanel::DisablePanel() {
  m_bIsShowing = false;
  ScrollViewUIBase::DisablePanel();
  if (UIManager* ui = UIManager::Instance()) ui->ActiveAllBGPanel(true);
}

void QuestPanel::RefreshUI() {
  if (eng::ui::ScrollList* list = m_pListView.Get()) list->ReloadData(list->normalizedScrollPosition());
}

eng::ui::ScrollCell* QuestPanel::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  if (!prototype) return nullptr;
  auto* row = dynamic_cast<QuestRow*>(list.GetCellView(*prototype));
  const auto index = static_cast<std::size_t>(dataIndex);
  // An index outside the list leaves the row unfilled, and a cell that is no QuestRow makes the
  // result null.
  if (row && dataIndex >= 0 && index < m_pQuestList.size()) row->SetInfo(dataIndex, m_pQuestList[index], this);
  return row;
}

eng::ui::ScrollCell* QuestPanel::CreateCellView(eng::Transform& parent) {
  using namespace eng::ui;
  Button& button = CreateButton(parent.gameObject(), "QuestRow", eng::Vector2(0.f), kRowSize);
  eng::GameObject& o = button.gameObject();
  o.AddComponent<LayoutElement>()->SetMinHeight(kRowSize.y);
  auto* row = o.AddComponent<QuestRow>();
  Text& content = CreateText(o, "Content", {}, {-60.f, 12.f}, {500.f, 40.f});
  Text& scene = CreateText(o, "SceneName", {}, {-60.f, -22.f}, {500.f, 30.f});
  Text& main = CreateText(o, "Main", std::string(TextTable::Text_MainQuest()), {260.f, 0.f}, {110.f, 40.f});
  // The texts lie over the button; without raycasts they do not catch the taps meant for it.
  for (Graphic* g : {static_cast<Graphic*>(&content), static_cast<Graphic*>(&scene), static_cast<Graphic*>(&main)})
    g->SetRaycastTarget(false);
  main.gameObject().SetActive(false);
  row->m_pContentText = &content;
  row->m_pSceneNameText = &scene;
  row->m_pMainTextGo = &main.gameObject();
  row->m_pMainText = &main;
  BindClick(&button, *row, [row] { row->OnClick(); });
  return row;
}

void QuestPanel::Build() {
  using namespace eng::ui;
  eng::GameObject& self = gameObject();
  RectTransform& rect = RectTransform::Of(self);
  rect.SetAnchors(eng::Vector2(0.5f), eng::Vector2(0.5f));
  rect.SetSizeDelta(kPanelSize);
  if (!self.GetComponent<Image>()) self.AddComponent<Image>();
  // Positions count from the panel's centre: a height of 800 gives a top of 400, so the title sits
  // at 360 and the close button at -350.
  const float top = kPanelSize.y * 0.5f;
  m_pTitleNameText = &CreateText(self, "Title", {}, {-200.f, top - 40.f}, {400.f, 50.f});
  m_pMainText = &CreateText(self, "MainLegend", {}, {200.f, top - 40.f}, {300.f, 40.f});
  m_pListView = &CreateScrollList(self, "List", {-200.f, -20.f}, {kRowSize.x + 20.f, kPanelSize.y - 200.f});
  Button& close = CreateButton(self, kCloseButtonName, {0.f, -top + 50.f}, {200.f, 60.f}, "X");
  BindClick(&close, *this, [this] { OnClose(); });

  eng::GameObject& box = CreateUIObject(self, "QuestDetailSubPanel", {340.f, -20.f}, {400.f, kPanelSize.y - 200.f});
  box.SetActive(false);  // its creation (the captions) comes with its first showing
  box.AddComponent<Image>();
  Text& name = CreateText(box, "Name", {}, {0.f, 230.f}, {380.f, 50.f});
  Text& description = CreateText(box, "Description", {}, {0.f, 40.f}, {380.f, 300.f});
  Button& topButton = CreateButton(box, "OnTop", {-100.f, -230.f}, {160.f, 60.f});
  Button& abandon = CreateButton(box, "OnAbandon", {100.f, -230.f}, {160.f, 60.f});
  auto* detail = box.AddComponent<QuestDetailSubPanel>();
  detail->m_pNameText = &name;
  detail->m_pDescriptionText = &description;
  // The labels are linked while the box is still inactive, because its OnCreate writes the
  // captions through these handles.
  detail->m_pTopText = ButtonLabel(topButton.gameObject());
  detail->m_pAbandonText = ButtonLabel(abandon.gameObject());
  detail->m_pQuestPanel = this;
  BindClick(&topButton, *detail, [detail] { detail->OnTop(); });
  BindClick(&abandon, *detail, [detail] { detail->OnAbandon(); });
  m_pQuestDetailSubPanel = detail;
}

void QuestPanel::OnCreate() {
  // A list view already set means the template brought its widgets. Building comes before the base
  // OnCreate and the captions below, which would otherwise find no widgets.
  if (!m_pListView) Build();
  ScrollViewUIBase::OnCreate();
  WriteText(m_pTitleNameText, TextTable::Text_Quest());
  WriteText(m_pMainText, TextTable::Text_MainQuest());
}

void QuestPanel::Reflect(eng::FieldTable& t) {
  ScrollViewUIBase::Reflect(t);
  t.Add("m_pQuestDetailSubPanel", &QuestPanel::m_pQuestDetailSubPanel);
  t.Add("m_pTitleNameText", &QuestPanel::m_pTitleNameText);
  t.Add("m_pMainText", &QuestPanel::m_pMainText);
}

}  // namespace hw
