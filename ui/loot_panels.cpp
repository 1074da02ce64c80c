/*
 * Shows loot in rows of cells that a scroll list asks for as it needs them: rewards in a passing
 * message or a results panel, and the slots of a treasure box or prop that the player searches and
 * picks from. The reward panels keep a pointer to the caller's list, and each row works out from
 * its data index which entries its cells show. The treasure box panel points at its owner's slots
 * and advances a search index stored in that owner. Since lists are pointed at, not copied, they
 * must outlive their display. The hooks bound at the end let role interaction open, query and hide
 * the treasure box.
 */
#include "ui/loot_panels.h"

#include <algorithm>
#include <string>

#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_interaction.h"
#include "combat/items/slot_lists.h"
#include "combat/items/treasure_box.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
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
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "world/lost_item.h"
#include "world/prop.h"

namespace hw {
namespace {

constexpr float kLootRowHeight = 150.f;
constexpr float kLootCellSpacing = 150.f;
// Ten units smaller than the spacing, which leaves a gap of 10 between neighbours.
constexpr eng::Vector2 kLootCellSize{140.f, 140.f};
// Lower-left corners for the treasure box's scroll view: with the pick-all button active the view
// starts 45 units higher.
constexpr eng::Vector2 kPickAllOffset{20.f, 65.f};
constexpr eng::Vector2 kNoPickAllOffset{20.f, 20.f};

// Acts only on a change, judged by `cache` and not by the object. The two must therefore start out
// equal, which LootCell::InitCell sees to, and the object should not be switched by other means.
// The cache changes even when the handle is empty.
void SetActive(const eng::Handle<eng::GameObject>& handle, bool& cache, bool value) {
  if (cache == value) return;
  cache = value;
  if (eng::GameObject* o = handle.Get()) o->SetActive(value);
}

bool ActiveSelf(const eng::Handle<eng::GameObject>& handle) {
  const eng::GameObject* o = handle.Get();
  return o && o->activeSelf();
}

// Moves the rectangle's lower-left corner to `offset` from its lower-left anchor, keeping the
// upper-right corner.
void SetOffsetMin(eng::ui::RectTransform& rect, eng::Vector2 offset) {
  // Worked example: a 100 x 100 rectangle with pivot 0.5 at (50, 50) has its corner at (0, 0). An
  // offset of (20, 65) makes the size 80 x 35 and the position (60, 82.5), so the upper-right
  // corner is still at (100, 100). The position moves by the share of delta that lies on the far
  // side of the pivot.
  const eng::Vector2 size = rect.sizeDelta(), pivot = rect.pivot(), position = rect.anchoredPosition();
  const eng::Vector2 current{position.x - size.x * pivot.x, position.y - size.y * pivot.y};
  const eng::Vector2 delta{offset.x - current.x, offset.y - current.y};
  rect.SetSizeDelta({size.x - delta.x, size.y - delta.y});
  rect.SetAnchoredPosition({position.x + delta.x * (1.f - pivot.x), position.y + delta.y * (1.f - pivot.y)});
}

// Null when there is no match, when it has no player yet, or when the player is not a Role;
// callers test for it.
Role* PlayerRole() {
  const IMatch* match = IMatch::Instance();
  return match ? dynamic_cast<Role*>(match->m_pPlayer.Get()) : nullptr;
}

}  // namespace

// ---- The reward grid ----

void LootGridBase::BindEntries(const UIArgs& args, std::string_view title) {
  // The argument may be a pointer to a const or to a non-const list, and these are different types
  // to UIArg, hence the second lookup. With neither, the pointer stays null and rows show blank
  // cells. This sets the data only; each InitArgs then reloads the list at the scroll position it
  // wants.
  m_pStackUnitBaseList = UIArg<const std::vector<RewardEntry>*>(args, 0);
  if (!m_pStackUnitBaseList)
    if (auto* list = UIArg<std::vector<RewardEntry>*>(args, 0)) m_pStackUnitBaseList = list;
  if (eng::ui::Text* text = m_pTitleNameText.Get()) text->SetText(std::string(title));
  SetData(m_pStackUnitBaseList, kCellsPerRow);
}

eng::ui::ScrollCell* LootGridBase::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  if (!prototype) return nullptr;
  auto* row = dynamic_cast<LootRow*>(list.GetCellView(*prototype));
  // `dataIndex` counts rows, not entries: with 5 cells a row, row 2 starts at entry 10. The row is
  // filled anew on each request, so it does not depend on what it showed before.
  if (row) row->SetInfo(dataIndex * m_iNumberOfCellsPerRow, m_pStackUnitBaseList);
  return row;
}

eng::ui::ScrollCell* LootGridBase::CreateCellView(eng::Transform& parent) {
  eng::GameObject& o = BuildRowObject(parent);
  auto* row = o.AddComponent<LootRow>();
  for (int i = 0; i < kCellsPerRow; ++i) {
    eng::GameObject& c = BuildCellObject(o, i);
    auto* cell = c.AddComponent<LootCell>();
    BuildCellWidgets(*cell, true);
    // Has to follow BuildCellWidgets: it caches the active states of the objects just made, and
    // with empty handles it would cache them all as off.
    cell->InitCell();
    row->m_pLootCellArray.emplace_back(cell);
  }
  return row;
}

eng::GameObject& LootGridBase::BuildRowObject(eng::Transform& parent) {
  using namespace eng::ui;
  eng::GameObject& o = CreateUIObject(parent.gameObject(), "Row", eng::Vector2(0.f),
                                      {kLootCellSpacing * kCellsPerRow, kLootRowHeight});
  o.AddComponent<LayoutElement>()->SetMinHeight(kLootRowHeight);
  return o;
}

eng::GameObject& LootGridBase::BuildCellObject(eng::GameObject& row, int i) {
  // Centres the row on its parent. With 5 cells the middle index is 2, so cell 0 lands at -300,
  // cell 2 at 0 and cell 4 at 300.
  const float x = (static_cast<float>(i) - (kCellsPerRow - 1) * 0.5f) * kLootCellSpacing;
  return eng::ui::CreateUIObject(row, "Cell" + std::to_string(i), {x, 0.f}, kLootCellSize);
}

// Builds the background and the selection mark beside the content object, not inside it, so hiding
// the content leaves the background in place. Without `withCount` the count handle stays empty,
// which LootCell::SetInfo allows for. The content object is returned so that a caller can add more
// to it.
eng::GameObject& LootGridBase::BuildCellWidgets(LootCell& cell, bool withCount) {
  using namespace eng::ui;
  eng::GameObject& c = cell.gameObject();
  Image& background = CreateImage(c, "BackGround", eng::Vector2(0.f), kLootCellSize);
  cell.m_pBackGroundImage = &background;
  cell.m_pBackGroundGo = &background.gameObject();
  eng::GameObject& content = CreateUIObject(c, "Content", eng::Vector2(0.f), kLootCellSize);
  cell.m_pContainer = &content;
  cell.m_pGradeImage = &CreateImage(content, "Grade", eng::Vector2(0.f), kLootCellSize);
  Image& icon = CreateImage(content, "Icon", {0.f, 10.f}, {90.f, 90.f});
  cell.m_pIconImage = &icon;
  cell.m_pIconTransform = &icon.rectTransform();
  cell.m_pNameText = &CreateText(content, "Name", {}, {0.f, -50.f}, {140.f, 30.f});
  if (withCount) cell.m_pCountText = &CreateText(content, "Count", {}, {45.f, 50.f}, {50.f, 30.f});
  Image& selected = CreateImage(c, "Selected", eng::Vector2(0.f), kLootCellSize);
  selected.gameObject().SetActive(false);
  cell.m_pSelectedImageGo = &selected.gameObject();
  return content;
}

void LootGridBase::BuildGrid(eng::Vector2 centre) {
  using namespace eng::ui;
  eng::GameObject& self = gameObject();
  RectTransform& rect = RectTransform::Of(self);
  // Both anchors sit at the parent's middle, so `centre` is an offset from there and the size
  // delta is the actual size.
  rect.SetAnchors(eng::Vector2(0.5f), eng::Vector2(0.5f));
  rect.SetAnchoredPosition(centre);
  rect.SetSizeDelta({kLootCellSpacing * kCellsPerRow + 40.f, 420.f});
  m_pTitleNameText = &CreateText(self, "Title", {}, {0.f, 180.f}, {400.f, 50.f});
  m_pListView = &CreateScrollList(self, "List", eng::Vector2(0.f), {kLootCellSpacing * kCellsPerRow, 310.f});
}

void LootGridBase::Reflect(eng::FieldTable& t) {
  ScrollViewUIBase::Reflect(t);
  t.Add("m_pTitleNameText", &LootGridBase::m_pTitleNameText);
}

// ---- Loot message ----

void LootMessage::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  // The position is optional: without it, or with any value but Bottom, the message goes to the
  // top.
  const ELootMessagePosition* position = UIArg<ELootMessagePosition>(args, 1);
  if (eng::ui::RectTransform* rect = m_pScrollViewRectTransform.Get())
    rect->SetAnchoredPosition({0.f, position && *position == ELootMessagePosition::Bottom ? kBottomY : kTopY});
  BindEntries(args, TextTable::Text_Obtain());
  if (eng::ui::ScrollList* list = m_pListView.Get()) list->ReloadData(list->normalizedScrollPosition());
  // A message that arrives while one is showing gets the full time again instead of what was left.
  m_pClock.Restart();
  eng::Transform& t = transform();
  // Makes the message its parent's last child, so it is drawn over its siblings.
  if (const eng::Transform* parent = t.parent()) t.SetSiblingIndex(parent->childCount() - 1);
}

void LootMessage::OnUpdate() {
  LootGridBase::OnUpdate();
  // The clock runs from the latest InitArgs. Hiding goes through the UIManager, not straight to
  // this object; without a manager the message stays.
  if (m_pClock.ConsumeUp())
    if (UIManager* ui = UIManager::Instance()) ui->HideSurface(EUIType::LootMessage);
}

void LootMessage::OnCreate() {
  if (!m_pListView) {
    BuildGrid({0.f, kTopY});
    // The rectangle that InitArgs moves is the panel's own, so title and list travel with it.
    m_pScrollViewRectTransform = &eng::ui::RectTransform::Of(gameObject());
  }
  LootGridBase::OnCreate();
}

void LootMessage::Reflect(eng::FieldTable& t) {
  LootGridBase::Reflect(t);
  t.Add("m_pScrollViewRectTransform", &LootMessage::m_pScrollViewRectTransform);
}

// ---- Loot panel ----

void LootPanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  BindEntries(args, TextTable::Text_CombatResults());
  if (eng::ui::ScrollList* list = m_pListView.Get()) {
    // Keeps the reader's place as a fraction: position 300 of size 1200 reloads at 0.25. A size of
    // 0, as when there is nothing to scroll, would divide by zero, so it reloads at the start.
    const float position = list->scrollPosition(), size = list->scrollSize();
    list->ReloadData(position <= 0.f || size <= 0.f ? 0.f : position / size);
  }
}

void LootPanel::DisablePanel() {
  LootGridBase::DisablePanel();
  // Runs after the base has finished disabling, however the panel came to be disabled, not just
  // through its close button. It is not cleared here, so it runs again the next time unless
  // replaced.
  if (m_pCallBackAction) m_pCallBackAction();
}

void LootPanel::OnCreate() {
  // Widgets are made only when the object brought none, and before the base's OnCreate, which then
  // finds the list view set.
  if (!m_pListView) {
    BuildGrid(eng::Vector2(0.f));
    eng::ui::Button& close = eng::ui::CreateButton(gameObject(), kCloseButtonName, {0.f, -180.f}, {200.f, 60.f}, "X");
    BindClick(&close, *this, [this] { OnClose(); });
  }
  LootGridBase::OnCreate();
}

// ---- Loot cells ----

void LootRow::SetInfo(std::int32_t first, const std::vector<RewardEntry>* list) {
  SetActiveGO(true);
  m_iIndex = first;
  const std::int32_t count = list ? static_cast<std::int32_t>(list->size()) : 0;
  for (std::size_t i = 0; i < m_pLootCellArray.size(); ++i) {
    LootCell* cell = m_pLootCellArray[i].Get();
    if (!cell) continue;
    // Cells past the end get null and go blank, which clears the tail of the last row. With 7
    // entries and 5 cells a row, the row starting at 5 shows entries 5 and 6 and gives null to
    // indexes 7 to 9.
    const std::int32_t index = first + static_cast<std::int32_t>(i);
    cell->SetInfo(index, index < count ? &(*list)[static_cast<std::size_t>(index)] : nullptr);
  }
}

void LootRow::Reflect(eng::FieldTable& t) {
  IndexActiveRowView::Reflect(t);
  t.Add("m_pLootCellArray", &LootRow::m_pLootCellArray);
}

// Reads the real active states into the three caches that the setters compare against. Run it
// again whenever the widget handles are assigned, or the setters may skip a change that is needed.
void LootCell::InitCell() {
  m_bActiveContainerGo = ActiveSelf(m_pContainer);
  m_bActiveBackGroundGo = ActiveSelf(m_pBackGroundGo);
  m_bActiveSelectedImageGo = ActiveSelf(m_pSelectedImageGo);
}

void LootCell::OnCreate() {
  IndexGradeCellView::OnCreate();
  InitCell();
}

// Keeps a pointer into the caller's list, so a list that grows or is freed leaves the cell
// pointing at old memory until the next SetInfo.
void LootCell::SetInfo(std::int32_t index, const RewardEntry* entry) {
  SetActiveBackGroundGo(entry != nullptr);
  m_iIndex = index;
  if (!entry) {
    m_pRewardEntry = nullptr;
    SetGrade(EGrade::None);
    return;
  }
  m_pRewardEntry = entry;
  // An entry with nothing left keeps its background but hides its content, so it reads as an empty
  // slot and not as a gap.
  if (entry->m_iCount <= 0) {
    SetActiveContainerGo(false);
    SetGrade(EGrade::None);
    return;
  }
  SetActiveContainerGo(true);
  if (eng::ui::Text* count = m_pCountText.Get()) count->SetText(std::to_string(entry->m_iCount));
  eng::ui::Text* name = m_pNameText.Get();
  eng::ui::Image* icon = m_pIconImage.Get();
  const UIManager* ui = UIManager::Instance();
  switch (entry->m_eKind) {
    case RewardEntryKind::Coin:
      SetGrade(EGrade::None);
      if (icon && ui) icon->SetSprite(ui->m_pCoinSprite);
      // For coins the amount goes into the name as well as into the count text.
      if (name) name->SetText(FormatText(TextTable::Text_CoinFormat(), entry->m_iCount));
      break;
    case RewardEntryKind::Item:
      if (const ItemInitial* record = entry->ItemRecord()) {
        SetGrade(record->m_eGrade);
        if (name) name->SetText(record->m_sName);
        // The picture is looked up by the record's asset type, not by its item type; characters
        // below work the same way.
        if (icon && ui) icon->SetSprite(ui->GetItemSprite(record->m_eAssetItemType));
      }
      break;
    case RewardEntryKind::Character:
      if (const CharacterInitial* record = entry->CharacterRecord()) {
        SetGrade(record->m_eGrade);
        if (name) name->SetText(record->m_sName);
        if (icon && ui) icon->SetSprite(ui->GetCharacterSprite(record->m_eAssetCharacterType));
      }
      break;
    default: break;
  }
  // A scale of 1 leaves the icon as it is, so a cell keeps the last scale it was given.
  if (entry->m_fIconScale != 1.f)
    if (eng::ui::RectTransform* t = m_pIconTransform.Get())
      t->SetLocalScale(eng::Vector3(entry->m_fIconScale, entry->m_fIconScale, entry->m_fIconScale));
}

void LootCell::SetActiveContainerGo(bool value) { SetActive(m_pContainer, m_bActiveContainerGo, value); }
void LootCell::SetActiveBackGroundGo(bool value) { SetActive(m_pBackGroundGo, m_bActiveBackGroundGo, value); }
void LootCell::SetActiveSelectedImageGo(bool value) {
  SetActive(m_pSelectedImageGo, m_bActiveSelectedImageGo, value);
}

void LootCell::Reflect(eng::FieldTable& t) {
  IndexGradeCellView::Reflect(t);
  t.Add("m_pNameText", &LootCell::m_pNameText);
  t.Add("m_pCountText", &LootCell::m_pCountText);
  t.Add("m_pIconImage", &LootCell::m_pIconImage);
  t.Add("m_pIconTransform", &LootCell::m_pIconTransform);
  t.Add("m_pContainer", &LootCell::m_pContainer);
  t.Add("m_pBackGroundGo", &LootCell::m_pBackGroundGo);
  t.Add("m_pSelectedImageGo", &LootCell::m_pSelectedImageGo);
}

// ---- Treasure box ----

void TreasureBoxPanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  // Forgetting the slots matters for reopening: ReloadData returns early when given the list it
  // already holds, so the same box opened twice would otherwise not be shown the second time.
  m_pStackItemList = nullptr;
  SetData<std::vector<StackItem>>(nullptr, kCellsPerRow);
  if (eng::ui::RectTransform* rect = m_pScrollViewRectTransform.Get()) {
    const eng::GameObject* pickAll = m_pAddAllToSpaceSlotButtonGo.Get();
    SetOffsetMin(*rect, pickAll && pickAll->activeSelf() ? kPickAllOffset : kNoPickAllOffset);
  }
}

// Points at the owner's slots and starts at the top, since another owner's scroll position means
// nothing here. ReloadData sets the owner before calling this.
void TreasureBoxPanel::Show(std::vector<StackItem>& slots) {
  m_pStackItemList = &slots;
  SetData(m_pStackItemList, kCellsPerRow);
  if (eng::ui::ScrollList* list = m_pListView.Get()) list->ReloadData(0.f);
}

void TreasureBoxPanel::ReloadData(std::vector<StackItem>& slots, TreasureBox& box) {
  // The same slots again change nothing, so the scroll position is kept. To redraw after the
  // contents changed, use RefreshUI.
  if (m_pStackItemList == &slots) return;
  m_pTreasureBox = &box;
  // Only one owner may be set at a time: OnUpdate prefers the prop, so one left over from before
  // would be searched instead of this box.
  m_pProp = nullptr;
  Show(slots);
}

void TreasureBoxPanel::ReloadData(std::vector<StackItem>& slots, Prop& prop) {
  if (m_pStackItemList == &slots) return;
  m_pProp = &prop;
  m_pTreasureBox = nullptr;
  Show(slots);
}

void TreasureBoxPanel::RefreshUI() {
  if (eng::ui::ScrollList* list = m_pListView.Get()) list->ReloadData(list->normalizedScrollPosition());
}

void TreasureBoxPanel::OnPickOnOrOff() {
  // The "off" mark doubles as the state: while it is active the panel is unfolded. A click then
  // hides it along with the list, the pick-all button and the background, and shows the "on" mark;
  // the next click reverses all of that.
  const bool s = ActiveSelf(m_pPickOffGo);
  for (const eng::Handle<eng::GameObject>* h : {&m_pPickOffGo, &m_pScrollViewGo, &m_pAddAllToSpaceSlotButtonGo})
    if (eng::GameObject* o = h->Get()) o->SetActive(!s);
  if (eng::GameObject* on = m_pPickOnGo.Get()) on->SetActive(s);
  if (eng::ui::Image* image = m_pTreasureBoxPanelImage.Get()) image->SetEnabled(!s);
}

void TreasureBoxPanel::OnAddAllToSpaceSlot() {
  // The panel moves no items itself: the player's role does the picking, and only while items may
  // be used.
  if (!SlotLists::CanUseItemsNow()) return;
  if (Role* player = PlayerRole()) player->OnTouchDownPickAllOrCell();
}

// Time to search one slot: a grade part plus a price part, with an extra for the last slot. Lost
// items, empty slots and slots without a record take the flat empty-slot time, even in last place.
// An index past the end takes 0.
float TreasureBoxPanel::SearchSeconds(const std::vector<StackItem>& slots, std::size_t index, bool lostItem) {
  if (index >= slots.size()) return 0.f;
  const StackItem& slot = slots[index];
  const ItemInitial* record = slot.m_pItemInitial;
  if (lostItem || slot.m_eItemType == EItemType::None || !record) return kEmptySlotSeconds;
  float g = static_cast<float>(record->m_eGrade) * kSecondsPerGrade;
  if (index + 1 == slots.size()) g += kLastSlotSeconds;
  // Without a highest price there is no ratio to take: the price part is 0.
  float p = 0.f;
  if (StaticInfo::MaxItemPrice > 0) {
    // Measured against half the highest price and capped at 1. With a highest price of 1000, an
    // item of 250 gives 0.5 and adds half of kPriceSeconds, while 500 and 900 both add all of it.
    // A negative price adds the base alone.
    const float r = static_cast<float>(record->m_iPrice) / (static_cast<float>(StaticInfo::MaxItemPrice) * 0.5f);
    p = r < 0.f ? kPriceBaseSeconds : kPriceBaseSeconds + kPriceSeconds * std::min(r, 1.f);
  }
  return g + p;
}

void TreasureBoxPanel::OnUpdate() {
  StackItemContainer::OnUpdate();
  Prop* prop = m_pProp.Get();
  TreasureBox* box = m_pTreasureBox.Get();
  if (!prop && !box) return;
  // A reference into the owner, so progress is stored with the box or prop and is still there when
  // the panel is reopened.
  std::int32_t& index = prop ? prop->m_iSearchIndex : box->m_iSearchIndex;
  // -1 means the search has not begun, so the first slot starts without waiting for the clock.
  // After that the index moves on only when the current slot's time is up. Three slots take it
  // through -1, 0, 1, 2 and 3.
  if (index != -1 && !m_pSearchClock.ConsumeUp()) return;
  ++index;
  const std::vector<StackItem>& slots = prop ? prop->m_pStackItemList : box->m_pStackItemList;
  // An index equal to the slot count means everything has been searched; no further time is
  // started.
  if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return;
  const bool lostItem = prop && dynamic_cast<LostItem*>(prop);
  m_pSearchClock.StartFor(SearchSeconds(slots, static_cast<std::size_t>(index), lostItem));
}

// Supplies this panel's own cell type, the one with a search cover, in place of the plain stack
// cell.
StackItemCell* TreasureBoxPanel::AddCellComponent(eng::GameObject& cellObject) {
  return cellObject.AddComponent<TreasureBoxCell>();
}

void TreasureBoxPanel::OnCreate() {
  using namespace eng::ui;
  if (!m_pListView) {
    eng::GameObject& self = gameObject();
    RectTransform& rect = RectTransform::Of(self);
    rect.SetAnchors(eng::Vector2(0.5f), eng::Vector2(0.5f));
    rect.SetAnchoredPosition({-470.f, 0.f});
    rect.SetSizeDelta({900.f, 800.f});
    // Uses an Image already on the object before adding one, since OnPickOnOrOff switches this
    // same image with the rest.
    Image* background = self.GetComponent<Image>();
    if (!background) background = self.AddComponent<Image>();
    m_pTreasureBoxPanelImage = background;
    ScrollList& list = CreateScrollList(self, "List", {0.f, 20.f}, {840.f, 640.f});
    m_pListView = &list;
    m_pScrollViewGo = &list.gameObject();
    m_pScrollViewRectTransform = &list.rectTransform();
    Button& pickAll = CreateButton(self, kPickAllButtonName, {0.f, -360.f}, {260.f, 60.f},
                                   std::string(TextTable::Text_PickUpAll()));
    m_pAddAllToSpaceSlotButtonGo = &pickAll.gameObject();
    m_pAddAllToSpaceSlotText = pickAll.gameObject().GetComponentInChildren<Text>(true);
    BindClick(&pickAll, *this, [this] { OnAddAllToSpaceSlot(); });
    Button& toggle = CreateButton(self, kPickOnOffButtonName, {400.f, 370.f}, {80.f, 60.f});
    BindClick(&toggle, *this, [this] { OnPickOnOrOff(); });
    m_pPickOnGo = &CreateImage(toggle.gameObject(), "PickOn", eng::Vector2(0.f), {60.f, 40.f}).gameObject();
    m_pPickOffGo = &CreateImage(toggle.gameObject(), "PickOff", eng::Vector2(0.f), {60.f, 40.f}).gameObject();
    // The panel starts unfolded. The "off" mark has to be the active one, because OnPickOnOrOff
    // reads the state from it.
    m_pPickOnGo->SetActive(false);
  }
  StackItemContainer::OnCreate();
}

void TreasureBoxPanel::OnStart() {
  StackItemContainer::OnStart();
  // Needed for a panel that came with its own widgets, where the button was not made here with
  // this text.
  if (eng::ui::Text* text = m_pAddAllToSpaceSlotText.Get()) text->SetText(std::string(TextTable::Text_PickUpAll()));
}

void TreasureBoxPanel::Reflect(eng::FieldTable& t) {
  // Registers widget handles only. The current box, the prop and the search clock are set while
  // running and are not listed here.
  StackItemContainer::Reflect(t);
  t.Add("m_pPickOnGo", &TreasureBoxPanel::m_pPickOnGo);
  t.Add("m_pPickOffGo", &TreasureBoxPanel::m_pPickOffGo);
  t.Add("m_pScrollViewGo", &TreasureBoxPanel::m_pScrollViewGo);
  t.Add("m_pAddAllToSpaceSlotButtonGo", &TreasureBoxPanel::m_pAddAllToSpaceSlotButtonGo);
  t.Add("m_pScrollViewRectTransform", &TreasureBoxPanel::m_pScrollViewRectTransform);
  t.Add("m_pTreasureBoxPanelImage", &TreasureBoxPanel::m_pTreasureBoxPanelImage);
  t.Add("m_pAddAllToSpaceSlotText", &TreasureBoxPanel::m_pAddAllToSpaceSlotText);
}

void TreasureBoxCell::InitCell() {
  StackItemCell::InitCell();
  // The cover is made once; a second InitCell finds the handle set and just resets it.
  if (!m_pSearchBGImageGo) {
    eng::ui::Image& cover = eng::ui::CreateImage(gameObject(), "SearchBG", eng::Vector2(0.f), {200.f, 150.f});
    // The cover lets pointer hits through to what lies beneath; OnClick is what refuses a covered
    // slot.
    cover.SetRaycastTarget(false);
    m_pSearchBGImageGo = &cover.gameObject();
    m_pSearchImageGo = &eng::ui::CreateImage(cover.gameObject(), "Search", eng::Vector2(0.f), {60.f, 60.f}).gameObject();
  }
  if (eng::GameObject* cover = m_pSearchBGImageGo.Get()) cover->SetActive(false);
  if (eng::GameObject* image = m_pSearchImageGo.Get()) image->SetActive(false);
  // Has to match the cover just hidden, or the next SetActiveSearchBGImageGo could take a needed
  // change for none.
  m_bActiveSearchBGImageGo = false;
}

// Switches the cover one way and the grade and name the other, so an unsearched slot does not give
// away what it holds.
void TreasureBoxCell::SetActiveSearchBGImageGo(bool value) {
  if (m_bActiveSearchBGImageGo == value) return;
  m_bActiveSearchBGImageGo = value;
  if (eng::GameObject* cover = m_pSearchBGImageGo.Get()) cover->SetActive(value);
  if (eng::ui::Image* grade = m_pGradeImage.Get()) grade->gameObject().SetActive(!value);
  if (eng::ui::Text* name = m_pNameText.Get()) name->gameObject().SetActive(!value);
}

void TreasureBoxCell::SetInfo(std::int32_t index, StackItem* stack, StackItemContainer* container) {
  StackItemCell::SetInfo(index, stack, container);
  // Null when the container is some other kind of panel.
  m_pTreasureBoxPanel = dynamic_cast<TreasureBoxPanel*>(container);
}

void TreasureBoxCell::OnClick() {
  // A slot still under its cover cannot be picked. The flag is tested, not the object, so the
  // cover must be switched through SetActiveSearchBGImageGo.
  if (!SlotLists::CanUseItemsNow() || m_bActiveSearchBGImageGo) return;
  StackItem* stack = m_pStackItem;
  if (!stack || stack->m_eItemType == EItemType::None) return;
  // The role gets the slot itself by reference, not a copy, so it can act on the owner's list.
  if (Role* player = PlayerRole()) player->OnTouchDownPickCell(*stack);
}

void TreasureBoxCell::Reflect(eng::FieldTable& t) {
  StackItemCell::Reflect(t);
  t.Add("m_pSearchBGImageGo", &TreasureBoxCell::m_pSearchBGImageGo);
  t.Add("m_pSearchImageGo", &TreasureBoxCell::m_pSearchImageGo);
}

// Fills in three functions of RoleInteraction's shared world, through which interaction code
// reaches the panel. Calling it again replaces them with the same ones.
void BindTreasureBoxHooks() {
  RoleInteractionWorld& w = RoleInteraction::s_world;
  w.openTreasureBox = [](std::vector<StackItem>& slots, eng::Component* owner) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Showing comes first: the panel can be fetched only once it is active, and its InitArgs
    // clears the slot list, so slots handed over earlier would be lost.
    ui->ShowSurface(EUIType::TreasureBoxPanel);
    auto* panel = ui->GetActiveUIBase<TreasureBoxPanel>(EUIType::TreasureBoxPanel);
    if (!panel) return;
    if (auto* box = dynamic_cast<TreasureBox*>(owner)) panel->ReloadData(slots, *box);
    else if (auto* prop = dynamic_cast<Prop*>(owner)) panel->ReloadData(slots, *prop);
    // Set only after a panel was found; the early returns above leave it as it was.
    TreasureBoxPanel::m_bShow = true;
  };
  w.treasureBoxOpen = [] {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->UIBaseIsActive(EUIType::TreasureBoxPanel);
  };
  w.hideTreasureBox = [] {
    // The flag is cleared even without a manager or an open panel, so hiding twice does no harm.
    TreasureBoxPanel::m_bShow = false;
    if (UIManager* ui = UIManager::Instance(); ui && ui->UIBaseIsActive(EUIType::TreasureBoxPanel))
      ui->HideSurface(EUIType::TreasureBoxPanel);
  };
}

}  // namespace hw
