/*
 * Lists the roster so the player can pick whose backpack opens beside a depository, a shop or a
 * work table. InitArgs tells the source by the type of its first argument and keeps it in one of
 * three pointers. A row's tap stores the picked id, picks the source by testing those pointers,
 * stores an action that can reopen it, then shows source and backpack and hides the chooser.
 * RunBackAction later invokes the stored action. The pointers and actions outlast a tap, so
 * ResetData has to clear them before another kind of source is used.
 */
#include "ui/choose_partner_panel.h"

#include <string>

#include "combat/items/shop.h"
#include "combat/items/slot_lists.h"
#include "data/character_initial.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "ui/backpack_panel.h"

namespace hw {
namespace {

constexpr eng::Vector2 kPanelSize{700.f, 900.f};
// The height is also the row's minimum layout height; the width of 640 fits the 660 wide list
// built in OnCreate.
constexpr eng::Vector2 kRowSize{640.f, 120.f};

}  // namespace

// ---- Row ----

void ChoosePartnerRow::SetInfo(std::int32_t index, CharacterPersist* persist, ChoosePartnerPanel* panel) {
  m_pChoosePartnerPanel = panel;
  m_iIndex = index;
  SetActiveGO(true);
  m_pCharacterPersist = persist;
  // The runner taps a character by its roster place.
  gameObject().SetName("Partner" + std::to_string(index));
  const ECharacterType type = persist ? persist->m_eCharacterType : ECharacterType::None;
  const auto* record = StaticInfo::Instance().m_pCharacterInitialData.Find(type);
  m_pCharacterInitial = record ? record->get() : nullptr;
  // An empty row or a type without a record ends here, as everything below reads the record.
  if (!m_pCharacterInitial) return;
  SetGrade(m_pCharacterInitial->m_eGrade);
  WriteNameOnChange(m_pNameText.Get(), m_eNameCharacterType, type, m_pCharacterInitial->m_sName);
  SetIconImageInfo();
}

void ChoosePartnerRow::OnClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  ChoosePartnerPanel* panel = m_pChoosePartnerPanel.Get();
  UIManager* ui = UIManager::Instance();
  if (!panel || !ui || !m_pCharacterPersist) return;
  // Stored before the backpack lookup, because the hook set in BindHooks hands this id to the slot
  // lists.
  ChoosePartnerPanel::m_iSelectedId = m_pCharacterPersist->m_iId;
  std::vector<StackItem>* backpack = SlotLists::GetSelectedCharacterBackPack();
  // The chooser stays open and no back action is stored, but the tapped id remains the selected
  // one.
  if (!backpack) {
    ui->ShowPopMessage(TextTable::Text_CharacterIsDead());
    return;
  }
  // A shop wins over a work table, and the depository is the fallback. The action takes its
  // arguments now, yet the lists are passed as pointers, so their owners must keep them alive
  // until the action has run or been cleared.
  if (const ShopEntries* entries = panel->m_pShopItemDataList) {
    panel->m_pBackToShopPanelActionParam.SetAction(
        [](const ShopEntries* e, std::int32_t id, bool keep) { ShopPanel::ShowShopPanel(e, id, keep); }, entries,
        panel->m_iId, true);
    ui->ShowSurface(EUIType::ShopPanel, {entries, panel->m_iId});
  } else if (std::vector<EItemType>* types = panel->m_pWorkTableItemTypeList) {
    eng::Component* build = panel->m_pBuild.Get();
    panel->m_pBackToWorkTablePanelActionParam.SetAction(
        [](std::vector<EItemType>* t, eng::Component* b, bool contain, bool compositor, bool keep) {
          // The work table is reached through a settable function; while that is unset, going back
          // does nothing, though RunBackAction still returns true.
          if (ChoosePartnerPanel::s_showWorkTablePanel)
            ChoosePartnerPanel::s_showWorkTablePanel(t, b, contain, compositor, keep);
        },
        types, build, panel->m_bContainPersist, panel->m_bForCompositor, true);
    ui->ShowSurface(EUIType::WorkTablePanel, {types, build, panel->m_bContainPersist, panel->m_bForCompositor});
  } else {
    std::vector<StackItem>* slots = panel->m_pDepositoryPersistList;
    panel->m_pBackToDepositoryPanelActionParam.SetAction(
        [](std::vector<StackItem>* s, bool keep) { DepositoryPanel::ShowDepositoryPanel(s, keep); }, slots, true);
    ui->ShowSurface(EUIType::DepositoryPanel, {slots});
  }
  ui->ShowSurface(EUIType::BackPackPanel, {backpack});
  ui->HideSurface(EUIType::ChoosePartnerPanel);
}

void ChoosePartnerRow::Reflect(eng::FieldTable& t) {
  IndexGradeActiveCharacterRowView::Reflect(t);
  t.Add("m_pNameText", &ChoosePartnerRow::m_pNameText);
}

// ---- Panel ----

void ChoosePartnerPanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  // Only a pointer of the matching type is taken, and the other two members keep their values. For
  // example, a shop list left from an earlier opening would still win in OnClick after a
  // depository was passed.
  if (auto* slots = UIArg<std::vector<StackItem>*>(args, 0)) m_pDepositoryPersistList = slots;
  if (auto* entries = UIArg<const ShopEntries*>(args, 0)) m_pShopItemDataList = entries;
  if (auto* types = UIArg<std::vector<EItemType>*>(args, 0)) m_pWorkTableItemTypeList = types;
  if (args.size() > 1) {
    if (auto* build = UIArg<eng::Component*>(args, 1))
      m_pBuild = build;
    else if (const std::int32_t* id = UIArg<std::int32_t>(args, 1))
      m_iId = *id;
  }
  // One or two arguments give the defaults, true and false. From three on, a third argument that
  // yields no bool leaves the earlier value, while a fourth that yields none counts as false.
  if (args.size() < 3) {
    m_bContainPersist = true;
    m_bForCompositor = false;
  } else {
    if (const bool* contain = UIArg<bool>(args, 2)) m_bContainPersist = *contain;
    const bool* compositor = UIArg<bool>(args, 3);
    m_bForCompositor = compositor && *compositor;
  }
  PersistManager* persist = PersistManager::Instance();
  // The roster must be set before RefreshUI, since GetCellView reads its rows from it.
  SetData(persist ? &persist->m_pCharacterPersistList : static_cast<CharacterPersistPtrs*>(nullptr), 1);
  if (UIManager* ui = UIManager::Instance()) ui->ActiveAllBGPanel(false);
  RefreshUI();
}

void ChoosePartnerPanel::RefreshUI() {
  if (eng::ui::Text* coin = m_pCoinText.Get()) coin->SetText(std::to_string(PlayerProgress::Instance().GetCoin()));
  // Passing the current position keeps the list from jumping when it is refreshed.
  if (eng::ui::ScrollList* list = m_pListView.Get()) list->ReloadData(list->normalizedScrollPosition());
}

eng::ui::ScrollCell* ChoosePartnerPanel::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  CharacterPersistPtrs* roster = Collection<CharacterPersistPtrs>();
  if (!prototype || !roster) return nullptr;
  auto* row = dynamic_cast<ChoosePartnerRow*>(list.GetCellView(*prototype));
  // A negative index turns into a huge unsigned one, so it fails the bounds test like one past the
  // end; both give a row without a character, whose tap does nothing.
  const auto index = static_cast<std::size_t>(dataIndex);
  if (row) row->SetInfo(dataIndex, index < roster->size() ? (*roster)[index].get() : nullptr, this);
  return row;
}

eng::ui::ScrollCell* ChoosePartnerPanel::CreateCellView(eng::Transform& parent) {
  using namespace eng::ui;
  Button& button = CreateButton(parent.gameObject(), "Row", eng::Vector2(0.f), kRowSize);
  eng::GameObject& o = button.gameObject();
  o.AddComponent<LayoutElement>()->SetMinHeight(kRowSize.y);
  auto* row = o.AddComponent<ChoosePartnerRow>();
  Image& grade = CreateImage(o, "Grade", {-250.f, 0.f}, {110.f, 110.f});
  Image& icon = CreateImage(o, "Icon", {-250.f, 0.f}, {100.f, 100.f});
  Text& name = CreateText(o, "Name", {}, {60.f, 0.f}, {440.f, 50.f});
  // The pictures and the name lie over the button and must not catch the taps meant for it.
  for (Graphic* g : {static_cast<Graphic*>(&grade), static_cast<Graphic*>(&icon), static_cast<Graphic*>(&name)})
    g->SetRaycastTarget(false);
  row->m_pGradeImage = &grade;
  row->m_pIconImage = &icon;
  row->m_pNameText = &name;
  BindClick(&button, *row, [row] { row->OnClick(); });
  return row;
}

void ChoosePartnerPanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  // Undoes the hiding done in InitArgs.
  if (UIManager* ui = UIManager::Instance()) ui->ActiveAllBGPanel(true);
}

// Clears the three sources and their back actions; the selected id, the build, m_iId and the two
// flags stay.
void ChoosePartnerPanel::ResetData() {
  ChoosePartnerPanel* panel = Instance();
  if (!panel) return;
  panel->m_pDepositoryPersistList = nullptr;
  panel->m_pShopItemDataList = nullptr;
  panel->m_pWorkTableItemTypeList = nullptr;
  panel->m_pBackToDepositoryPanelActionParam.Clear();
  panel->m_pBackToShopPanelActionParam.Clear();
  panel->m_pBackToWorkTablePanelActionParam.Clear();
}

bool ChoosePartnerPanel::RunBackAction() {
  ChoosePartnerPanel* panel = Instance();
  if (!panel) return false;
  for (ActionParam* action : {static_cast<ActionParam*>(&panel->m_pBackToDepositoryPanelActionParam),
                              static_cast<ActionParam*>(&panel->m_pBackToShopPanelActionParam),
                              static_cast<ActionParam*>(&panel->m_pBackToWorkTablePanelActionParam)}) {
    // Should several actions be stored, only the first in this order runs. Nothing is cleared
    // here.
    if (!action->HasAction()) continue;
    action->Invoke();
    return true;
  }
  return false;
}

void ChoosePartnerPanel::BindHooks() {
  // Neither hook captures a panel, so both can be called while none exists. This one reports
  // success even before any row was tapped, giving the id's current value.
  SlotListHooks::choosePartnerSelectedId = [](std::int32_t& id) {
    id = m_iSelectedId;
    return true;
  };
  ShopPanel::s_hooks.resetPartnerChooser = [] { ResetData(); };
}

void ChoosePartnerPanel::OnCreate() {
  using namespace eng::ui;
  s_pInstance = this;
  // A list that is already set means the layout exists, so nothing is built.
  if (!m_pListView) {
    eng::GameObject& self = gameObject();
    RectTransform& rect = RectTransform::Of(self);
    rect.SetAnchors(eng::Vector2(0.5f), eng::Vector2(0.5f));
    rect.SetSizeDelta(kPanelSize);
    // With a height of 900 this is 450: the title is centred at 410 and the close button at -400.
    // The list, 700 high around -20, ends at -370, just where the 60 high button begins.
    const float top = kPanelSize.y * 0.5f;
    m_pTitleNameText = &CreateText(self, "Title", {}, {0.f, top - 40.f}, {400.f, 50.f});
    m_pCoinText = &CreateText(self, "Coin", {}, {220.f, top - 40.f}, {200.f, 50.f});
    m_pListView = &CreateScrollList(self, "List", {0.f, -20.f}, {kPanelSize.x - 40.f, kPanelSize.y - 200.f});
    Button& close = CreateButton(self, kCloseButtonName, {0.f, -top + 50.f}, {200.f, 60.f}, "X");
    BindClick(&close, *this, [this] { OnClose(); });
  }
  ScrollViewUIBase::OnCreate();
  if (Text* title = m_pTitleNameText.Get()) title->SetText(std::string(TextTable::Text_WhichOne()));
}

void ChoosePartnerPanel::OnDestroy() {
  // A newer panel may already have taken the place, and it must not be unset by the old one.
  if (s_pInstance.Get() == this) s_pInstance = nullptr;
  ScrollViewUIBase::OnDestroy();
}

void ChoosePartnerPanel::Reflect(eng::FieldTable& t) {
  ScrollViewUIBase::Reflect(t);
  t.Add("m_pCoinText", &ChoosePartnerPanel::m_pCoinText);
  t.Add("m_iId", &ChoosePartnerPanel::m_iId);
  t.Add("m_pTitleNameText", &ChoosePartnerPanel::m_pTitleNameText);
}

}  // namespace hw
