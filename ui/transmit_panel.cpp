/*
 * Shows the saved list of transfer towns as tappable rows, and has a separate framed town panel.
 * InitArgs borrows the list from the persist manager, cleans it and hands it to the scroll view
 * base; CreateCellView makes a row object and GetCellView fills one by index. A tap goes through
 * TransmitRow::OnClick, which checks the town's record first and then counts, marks and loads.
 * Both panels hide parts of the HUD in InitArgs and switch panels back on in DisablePanel, so the
 * two calls must stay paired.
 */
#include "ui/transmit_panel.h"

#include <string>

#include "data/enums/armies_towns.h"
#include "data/enums/scenes.h"
#include "data/static_info.h"
#include "data/town_initial.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "ui/in_game_panel.h"
#include "ui/quest_panel.h"

namespace hw {
namespace {

constexpr eng::Vector2 kPanelSize{900.f, 800.f};
constexpr eng::Vector2 kRowSize{640.f, 80.f};

// Null both when the table has no entry for the town and when the entry holds no record, so
// callers test one pointer.
const TownInitial* TownRecord(std::int32_t town) {
  const auto* record = StaticInfo::Instance().m_pTownInitialData.Find(static_cast<ETown>(town));
  return record ? record->get() : nullptr;
}

// A centred panel of that size with its title and close button.
eng::ui::Text& BuildFrame(UIBase& panel, eng::Vector2 size, const char* closeName) {
  using namespace eng::ui;
  eng::GameObject& self = panel.gameObject();
  RectTransform& rect = RectTransform::Of(self);
  rect.SetAnchors(eng::Vector2(0.5f), eng::Vector2(0.5f));
  rect.SetSizeDelta(size);
  if (!self.GetComponent<Image>()) self.AddComponent<Image>();
  // Half the height, so parts are placed from the edges: a panel 800 high has its top at 400, the
  // title at 360 and the close button at -350.
  const float top = size.y * 0.5f;
  Button& close = CreateButton(self, closeName, {0.f, -top + 50.f}, {200.f, 60.f}, "X");
  BindClick(&close, panel, [p = &panel] { p->OnClose(); });
  return CreateText(self, "Title", {}, {0.f, top - 40.f}, {size.x - 40.f, 50.f});
}

}  // namespace

// ---- Row ----

void TransmitRow::SetInfo(std::int32_t index, std::int32_t town, TransmitPanel* panel) {
  // Index and panel are stored before the early return, because a reused row may show the same
  // town at another place in the list.
  m_iIndex = index;
  m_pTransmitPanel = panel;
  // The field starts at 0 and InitArgs drops zero entries, so a fresh row's first town differs
  // from it and gets its name written.
  if (town == m_iTownOrSceneName) return;
  m_iTownOrSceneName = town;
  const TownInitial* record = TownRecord(town);
  WriteText(m_pSceneNameText, record ? record->m_sName : std::string());
}

void TransmitRow::OnClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  // A town the table does not know has no scene to go to: refused before the count and the
  // save, so a stale saved entry changes nothing.
  const TownInitial* record = TownRecord(m_iTownOrSceneName);
  if (!record || record->m_eSceneName == ESceneName::None) {
    eng::Log::Warning("TransmitRow: town ", m_iTownOrSceneName, " has no record with a scene; no transfer");
    return;
  }
  PlayerProgress::Instance().AddMatchCount();
  if (GameManager* gm = GameManager::Instance()) {
    // Set before the load below, so the mark and the emptied scene name are in place when the
    // scene change starts.
    gm->m_bFromTransmitTower = true;
    gm->m_sSceneNameForShow.clear();
  }
  InGamePanel::LoadSceneAndSave(std::string(EnumName(record->m_eSceneName)), static_cast<ETown>(m_iTownOrSceneName));
}

void TransmitRow::Reflect(eng::FieldTable& t) {
  IndexActiveRowView::Reflect(t);
  t.Add("m_pSceneNameText", &TransmitRow::m_pSceneNameText);
  t.Add("m_pTransmitPanel", &TransmitRow::m_pTransmitPanel);
  t.Add("m_iTownOrSceneName", &TransmitRow::m_iTownOrSceneName);
}

// ---- Detail ----

void TransmitDetailSubPanel::OnCreate() { m_iIndex = -1; }

void TransmitDetailSubPanel::SetInfo(std::int32_t index, Quest* quest, TransmitPanel* panel) {
  m_pTransmitPanel = panel;
  m_pQuest = quest;
  QuestDetailSubPanel::ShowQuest(*this, quest, index, m_iIndex, m_pNameText, m_pDescriptionText);
}

void TransmitDetailSubPanel::OnTop() { gameObject().SetActive(false); }

void TransmitDetailSubPanel::OnAbandon() { gameObject().SetActive(false); }

void TransmitDetailSubPanel::Reflect(eng::FieldTable& t) {
  t.Add("m_pNameText", &TransmitDetailSubPanel::m_pNameText);
  t.Add("m_pDescriptionText", &TransmitDetailSubPanel::m_pDescriptionText);
  t.Add("m_iIndex", &TransmitDetailSubPanel::m_iIndex);
  t.Add("m_pTransmitPanel", &TransmitDetailSubPanel::m_pTransmitPanel);
}

// ---- Teleport panel ----

void TransmitPanel::OnStart() { WriteText(m_pTitleNameText, TextTable::Text_WhereToTransmit()); }

void TransmitPanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  PersistManager* persist = PersistManager::Instance();
  m_pTownOrSceneNameList = persist ? &persist->m_pTransmitScenePersistList : nullptr;
  // Runs from the back, so an erase shifts only entries already looked at: {0, 5, 0} loses place
  // 2, keeps 5, then loses place 0.
  if (std::vector<std::int32_t>* towns = m_pTownOrSceneNameList)
    for (std::size_t i = towns->size(); i-- > 0;)
      if ((*towns)[i] == 0) towns->erase(towns->begin() + static_cast<std::ptrdiff_t>(i));
  // Bound after the cleaning, so no row is made for a zero entry.
  SetData(m_pTownOrSceneNameList, 1);
  if (UIManager* ui = UIManager::Instance()) {
    ui->ActiveLobbyPanel(false);
    ui->ActiveInGamePanel(false);
  }
  RefreshUI();
}

void TransmitPanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  if (UIManager* ui = UIManager::Instance()) ui->ActiveAllBGPanel(true);
}

// Reloads at the present scroll position, so a refresh does not throw the player back to the top.
void TransmitPanel::RefreshUI() {
  if (eng::ui::ScrollList* list = m_pListView.Get()) list->ReloadData(list->normalizedScrollPosition());
}

// Fills a reused or new row for one list place. No prototype or no list gives null, and a place
// outside the list returns the row without writing to it.
eng::ui::ScrollCell* TransmitPanel::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  const std::vector<std::int32_t>* towns = m_pTownOrSceneNameList;
  if (!prototype || !towns) return nullptr;
  auto* row = dynamic_cast<TransmitRow*>(list.GetCellView(*prototype));
  const auto index = static_cast<std::size_t>(dataIndex);
  if (row && dataIndex >= 0 && index < towns->size()) row->SetInfo(dataIndex, (*towns)[index], this);
  return row;
}

eng::ui::ScrollCell* TransmitPanel::CreateCellView(eng::Transform& parent) {
  using namespace eng::ui;
  Button& button = CreateButton(parent.gameObject(), "TransmitRow", eng::Vector2(0.f), kRowSize);
  eng::GameObject& o = button.gameObject();
  o.AddComponent<LayoutElement>()->SetMinHeight(kRowSize.y);
  auto* row = o.AddComponent<TransmitRow>();
  Text& name = CreateText(o, "SceneName", {}, {}, {600.f, 50.f});
  // The text lies over the button; with its raycast off the tap reaches the button.
  name.SetRaycastTarget(false);
  row->m_pSceneNameText = &name;
  BindClick(&button, *row, [row] { row->OnClick(); });
  return row;
}

void TransmitPanel::Build() {
  using namespace eng::ui;
  m_pTitleNameText = &BuildFrame(*this, kPanelSize, kCloseButtonName);
  m_pListView = &CreateScrollList(gameObject(), "List", {0.f, -20.f}, {kRowSize.x + 20.f, kPanelSize.y - 200.f});
  eng::GameObject& box = CreateUIObject(gameObject(), "TransmitDetailSubPanel", {}, {400.f, 500.f});
  // Starts hidden; OnTop and OnAbandon do no more than hide it again.
  box.SetActive(false);
  box.AddComponent<Image>();
  auto* detail = box.AddComponent<TransmitDetailSubPanel>();
  detail->m_pNameText = &CreateText(box, "Name", {}, {0.f, 200.f}, {380.f, 50.f});
  detail->m_pDescriptionText = &CreateText(box, "Description", {}, {0.f, 20.f}, {380.f, 280.f});
  detail->m_pTransmitPanel = this;
  Button& topButton = CreateButton(box, "OnTop", {-100.f, -200.f}, {160.f, 60.f});
  Button& abandon = CreateButton(box, "OnAbandon", {100.f, -200.f}, {160.f, 60.f});
  BindClick(&topButton, *detail, [detail] { detail->OnTop(); });
  BindClick(&abandon, *detail, [detail] { detail->OnAbandon(); });
  m_pTransmitDetailSubPanel = detail;
}

void TransmitPanel::OnCreate() {
  // The list handle tells whether the parts exist. Building comes before the base OnCreate, so the
  // base runs with the list in place.
  if (!m_pListView) Build();
  ScrollViewUIBase::OnCreate();
}

void TransmitPanel::Reflect(eng::FieldTable& t) {
  ScrollViewUIBase::Reflect(t);
  t.Add("m_pTransmitDetailSubPanel", &TransmitPanel::m_pTransmitDetailSubPanel);
  t.Add("m_pTitleNameText", &TransmitPanel::m_pTitleNameText);
}

// ---- Town information ----

void TownInfoPanel::OnStart() { WriteText(m_pTitleNameText, TextTable::Text_CityInfo()); }

void TownInfoPanel::InitArgs(const UIArgs& args) {
  UIBase::InitArgs(args);
  if (UIManager* ui = UIManager::Instance()) ui->ActiveInGamePanelAndMinimap(false);
  // Called for its effect on the saved records; nothing it may return is used here.
  if (PersistManager* persist = PersistManager::Instance()) persist->FindCurrentTownPersist();
}

void TownInfoPanel::DisablePanel() {
  UIBase::DisablePanel();
  if (UIManager* ui = UIManager::Instance()) ui->ActiveInGamePanelAndMinimap(true);
}

void TownInfoPanel::OnCreate() {
  // The title doubles as the mark that the frame was built, so a title filled in beforehand keeps
  // the frame from being made again.
  if (!m_pTitleNameText) m_pTitleNameText = &BuildFrame(*this, {700.f, 500.f}, kCloseButtonName);
  UIBase::OnCreate();
}

void TownInfoPanel::Reflect(eng::FieldTable& t) {
  UIBase::Reflect(t);
  t.Add("m_pTownInfoText", &TownInfoPanel::m_pTownInfoText);
  t.Add("m_pTitleNameText", &TownInfoPanel::m_pTitleNameText);
}

}  // namespace hw
