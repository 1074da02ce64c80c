/*
 * Builds and runs the item grids: the container feeds its scroll list with rows, a row binds its
 * cells to consecutive slots of one list, and a tap on a cell selects, swaps or moves slots. Cells
 * and the detail box keep plain pointers into the slot vector, so whatever changes the list has to
 * refresh the grid afterwards, as sorting and tapping do. The selected slot is static and shared,
 * which lets a tap in one container act on a slot of another. Cells also cache the state of their
 * widgets, so InitCell must run after the widgets are wired.
 */
#include "ui/stack_container.h"

#include <algorithm>
#include <limits>
#include <string>

#include "combat/items/item.h"
#include "combat/items/slot_lists.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/persist/player_progress.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "ui/choose_partner_panel.h"
#include "ui/item_detail_panel.h"

namespace hw {
namespace {

// The cells are 200 by 150, so a spacing of 210 and a row height of 160 leave 10 units between
// neighbours in both directions.
constexpr float kRowHeight = 160.f;
constexpr float kCellSpacing = 210.f;
constexpr eng::Vector2 kCellSize{200.f, 150.f};

// Counts the partner's backpack too, unlike the tests on m_bOwnerIsBackPack alone in OnClick.
bool InBackPack(const StackItem& s) { return s.m_bOwnerIsBackPack || s.m_bOwnerIsPartnerBackPack; }

// True only when the check hook answers -1. Without a list or a bound hook nothing is held back; a
// true result therefore also tells the caller that the list is not null.
bool StrandsItems(std::vector<StackItem>* slots, StackItem& slot) {
  return slots && BagRules::decreaseSpaceCheck && BagRules::decreaseSpaceCheck(*slots, slot) == -1;
}

void DecreaseSpace(std::vector<StackItem>* slots, StackItem& slot) {
  if (slots && BagRules::decreaseSpace) BagRules::decreaseSpace(*slots, slot);
}

void CollectLiveItem(StackItem& slot) {
  if (Item* item = slot.m_pItem.Get()) item->CollectInBackPack();
}

// The cache decides whether the object is touched, so it has to start out equal to the object's
// real state; otherwise a needed change is skipped. InitCell sets that start.
void SetActive(const eng::Handle<eng::GameObject>& handle, bool& cache, bool value) {
  if (cache == value) return;
  cache = value;
  if (eng::GameObject* o = handle.Get()) o->SetActive(value);
}

// Reads the object's own flag, not that of its parents, because SetActive changes only its own. A
// missing object counts as inactive.
bool CachedActive(const eng::Handle<eng::GameObject>& handle) {
  const eng::GameObject* o = handle.Get();
  return o && o->activeSelf();
}

// The masks an empty slot sorts by: after every filled one.
std::int64_t SortKey(const StackItem& s, std::int32_t ItemInitial::*mask) {
  // The 64-bit maximum lies above every 32-bit mask, so no real mask can tie with it. A filled
  // slot without a record gets this key too; TypeKey then still puts it before the empty ones.
  if (s.m_eItemType == EItemType::None || !s.m_pItemInitial) return std::numeric_limits<std::int64_t>::max();
  return s.m_pItemInitial->*mask;
}

std::int64_t TypeKey(const StackItem& s) {
  if (s.m_eItemType == EItemType::None) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(s.m_eItemType);
}

}  // namespace

// ---- Container ----

void StackItemContainer::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  // The selection is shared, so opening one container also drops a selection made in another that
  // is still open.
  m_pSelectedStackItem = nullptr;
  if (eng::ui::Text* text = m_pArrangementText.Get()) text->SetText(std::string(TextTable::Text_AutoSort()));
  HideItemDetail();
  m_pStackItemList = UIArg<std::vector<StackItem>*>(args, 0);
  // The list must be bound before RefreshUI below reloads the grid from it.
  SetData(m_pStackItemList, kCellsPerRow);
  if (UIManager* ui = UIManager::Instance()) ui->ActiveAllBGPanel(false);
  RefreshUI();
}

void StackItemContainer::RefreshUI() {
  if (eng::ui::Text* coin = m_pCoinText.Get()) coin->SetText(std::to_string(PlayerProgress::Instance().GetCoin()));
  // Passing the current position back keeps the grid where the player scrolled it; a refresh
  // follows every select or swap.
  if (eng::ui::ScrollList* list = m_pListView.Get()) list->ReloadData(list->normalizedScrollPosition());
}

eng::ui::ScrollCell* StackItemContainer::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  if (!prototype) return nullptr;
  auto* row = dynamic_cast<StackItemRow*>(list.GetCellView(*prototype));
  // The data index counts rows, not slots: with four cells per row, row 2 starts at slot 8.
  if (row) row->SetInfo(dataIndex * m_iNumberOfCellsPerRow, m_pStackItemList, this);
  return row;
}

StackItemCell* StackItemContainer::AddCellComponent(eng::GameObject& cellObject) {
  return cellObject.AddComponent<StackItemCell>();
}

// Makes one row of four cells entirely in code and fills the handles that the cell methods later
// write through.
eng::ui::ScrollCell* StackItemContainer::CreateCellView(eng::Transform& parent) {
  using namespace eng::ui;
  eng::GameObject& o = CreateUIObject(parent.gameObject(), "Row", eng::Vector2(0.f),
                                      {kCellSpacing * kCellsPerRow, kRowHeight});
  o.AddComponent<LayoutElement>()->SetMinHeight(kRowHeight);
  auto* row = o.AddComponent<StackItemRow>();
  for (int i = 0; i < kCellsPerRow; ++i) {
    // Centres the cells on the row: for i from 0 to 3, x is -315, -105, 105 and 315.
    const float x = (static_cast<float>(i) - (kCellsPerRow - 1) * 0.5f) * kCellSpacing;
    Button& button = CreateButton(o, "Cell" + std::to_string(i), {x, 0.f}, kCellSize);
    eng::GameObject& c = button.gameObject();
    StackItemCell* cell = AddCellComponent(c);
    Image& background = CreateImage(c, "BackGround", eng::Vector2(0.f), kCellSize);
    // The images and texts laid over the cell take no raycasts, which leaves the button itself as
    // the tap target.
    background.SetRaycastTarget(false);
    cell->m_pBackGroundImage = &background;
    cell->m_pBackGroundGo = &background.gameObject();
    eng::GameObject& content = CreateUIObject(c, "Content", eng::Vector2(0.f), kCellSize);
    cell->m_pContainer = &content;
    Image& grade = CreateImage(content, "Grade", eng::Vector2(0.f), kCellSize);
    Image& icon = CreateImage(content, "Icon", {0.f, 10.f}, {100.f, 100.f});
    Text& name = CreateText(content, "Name", {}, {0.f, -55.f}, {190.f, 30.f});
    Text& count = CreateText(content, "Count", {}, {70.f, 55.f}, {60.f, 30.f});
    Text& equip = CreateText(content, "EquipType", {}, {-60.f, 55.f}, {80.f, 30.f});
    for (Graphic* g : {static_cast<Graphic*>(&grade), static_cast<Graphic*>(&icon), static_cast<Graphic*>(&name),
                       static_cast<Graphic*>(&count), static_cast<Graphic*>(&equip)})
      g->SetRaycastTarget(false);
    cell->m_pGradeImage = &grade;
    cell->m_pIconImage = &icon;
    cell->m_pNameText = &name;
    cell->m_pCountText = &count;
    cell->m_pEquipTypeText = &equip;
    // Switched off before InitCell, so the cached state starts as inactive; the selection and
    // warning marks below follow the same order.
    equip.gameObject().SetActive(false);
    Image& selected = CreateImage(c, "Selected", eng::Vector2(0.f), kCellSize);
    selected.SetRaycastTarget(false);
    selected.gameObject().SetActive(false);
    cell->m_pSelectedImageGo = &selected.gameObject();
    Image& warning = CreateImage(c, "Warnning", eng::Vector2(0.f), kCellSize);
    warning.SetRaycastTarget(false);
    warning.gameObject().SetActive(false);
    cell->m_pWarnningImage = &warning;
    // Has to come after the handles are set and the marks are hidden, since it reads their active
    // states into the caches. Run earlier, it would cache the states of empty handles.
    cell->InitCell();
    BindClick(&button, *cell, [cell] { cell->OnClick(); });
    row->m_pStackItemCellArray.emplace_back(cell);
  }
  return row;
}

void StackItemContainer::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  if (ChoosePartnerPanel::RunBackAction()) return;
  if (UIManager* ui = UIManager::Instance()) ui->ActiveAllBGPanel(true);
}

bool StackItemContainer::CompareForArrangement(const StackItem& a, const StackItem& b, bool backpack) {
  if (backpack) {
    // Compares the stored index rather than the place in the vector, because sorting moves the
    // elements while their indices still hold the old positions. Slot 3 goes before slot 12 even
    // when slot 3 is empty, and slots 3 and 7 keep their order.
    const bool aFront = a.m_iIndex < kKeptInFront, bFront = b.m_iIndex < kKeptInFront;
    if (aFront != bFront) return aFront;
    if (aFront) return a.m_iIndex < b.m_iIndex;
  }
  // A smaller mask goes first, and the next key is consulted only on a tie.
  if (const auto ka = SortKey(a, &ItemInitial::m_iTrunkItemType), kb = SortKey(b, &ItemInitial::m_iTrunkItemType);
      ka != kb)
    return ka < kb;
  if (const auto ka = SortKey(a, &ItemInitial::m_iRootItemType), kb = SortKey(b, &ItemInitial::m_iRootItemType);
      ka != kb)
    return ka < kb;
  // Also separates filled slots without a record from empty ones, whose mask keys are equal.
  return TypeKey(a) < TypeKey(b);
}

// Merges first and orders afterwards, so slots emptied by merging move to the back. Merging covers
// the front slots of a backpack as well; only the ordering keeps those in place.
void StackItemContainer::OnArrangement() {
  std::vector<StackItem>* list = m_pStackItemList;
  if (!list) return;
  std::vector<StackItem>& slots = *list;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    StackItem& a = slots[i];
    if (a.m_eItemType == EItemType::None) continue;
    // With a limit of 10, stacks of 7, 5 and 4 of one type become 10, 2 and 4 on the first pass;
    // the second slot then takes the 4, giving 10, 6 and an empty slot.
    const std::int32_t limit = StackItem::StackLimitOf(a.m_pItemInitial);
    for (std::size_t j = i + 1; j < slots.size() && a.m_iCount < limit; ++j) {
      StackItem& b = slots[j];
      // Passes over empty slots as well, since the slot being filled is never of type None.
      if (b.m_eItemType != a.m_eItemType) continue;
      const std::int32_t lack = limit - a.m_iCount;
      if (b.m_iCount > lack) {
        a.m_iCount = limit;
        b.m_iCount -= lack;
      } else {
        a.m_iCount += b.m_iCount;
        b.SetItemType(EItemType::None);
        b.m_iCount = 0;
      }
    }
  }
  const bool backpack = IsBackPackPanel();
  // Stable, so slots that compare equal keep their order and a sort repeats exactly.
  std::stable_sort(slots.begin(), slots.end(), [backpack](const StackItem& a, const StackItem& b) {
    return CompareForArrangement(a, b, backpack);
  });
  // Restores the rule that a slot's index equals its place in the list. This has to wait until the
  // sort is over, because the comparison reads the old indices.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    slots[i].m_iIndex = static_cast<std::int32_t>(i);
    // The slots moved: each live item points at its slot's new place.
    if (Item* item = slots[i].m_pItem.Get()) item->m_pStackItem = &slots[i];
  }
  RefreshUI();
}

// Moves nothing itself: it only prompts, and the swap happens in StackItemCell::OnClick when the
// next cell is tapped.
void StackItemContainer::OnSwap() {
  if (!SlotLists::CanUseItemsNow()) return;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (!m_pSelectedStackItem) {
    ui->ShowPopMessage(TextTable::Text_SelectAnySupplyFirst());
    return;
  }
  // The prompt replaces the caption of the sort button on both panels, whichever one was pressed,
  // because the second tap may land in either. InitArgs writes the normal caption back.
  for (EUIType type : {EUIType::BackPackPanel, EUIType::DepositoryPanel})
    if (auto* panel = ui->GetUIBase<StackItemContainer>(type))
      if (eng::ui::Text* text = panel->m_pArrangementText.Get()) text->SetText(std::string(TextTable::Text_ClickAnyGrid()));
}

// The bound slot and index are recorded even when there is no detail object to show.
void StackItemContainer::ShowItemDetail(std::int32_t index, StackItem& stack) {
  m_pDetailStackItem = &stack;
  m_iDetailIndex = index;
  eng::GameObject* detail = m_pItemDetailSubPanel.Get();
  if (!detail) return;
  detail->SetActive(true);
  if (ItemDetailSubPanel* box = DetailBox()) box->SetInfo(index, this, &stack);
}

ItemDetailSubPanel* StackItemContainer::DetailBox() const {
  eng::GameObject* detail = m_pItemDetailSubPanel.Get();
  return detail ? detail->GetComponent<ItemDetailSubPanel>() : nullptr;
}

void StackItemContainer::HideItemDetail() {
  m_pDetailStackItem = nullptr;
  m_iDetailIndex = -1;
  if (eng::GameObject* detail = m_pItemDetailSubPanel.Get()) detail->SetActive(false);
}

// Positions are relative to the panel's centre, with top and bottom at plus and minus half its
// height. For 900 by 1000 the list is 840 by 780 at y -10, the lower buttons sit at y -450, and
// the coin text and close button at y 460.
void StackItemContainer::BuildContainer(eng::Vector2 centre, eng::Vector2 size) {
  using namespace eng::ui;
  eng::GameObject& self = gameObject();
  RectTransform& rect = RectTransform::Of(self);
  rect.SetAnchors(eng::Vector2(0.5f), eng::Vector2(0.5f));
  rect.SetAnchoredPosition(centre);
  rect.SetSizeDelta(size);
  // An object that already has an image keeps it; the new one only fills the gap.
  if (!self.GetComponent<Image>()) self.AddComponent<Image>();
  const float top = size.y * 0.5f, bottom = -size.y * 0.5f;
  m_pCoinText = &CreateText(self, "Coin", "0", {size.x * 0.5f - 100.f, top - 40.f}, {160.f, 40.f});
  m_pListView = &CreateScrollList(self, "List", {0.f, -10.f}, {kCellSpacing * kCellsPerRow, size.y - 220.f});
  Button& arrange = CreateButton(self, kArrangementButtonName, {-260.f, bottom + 50.f}, {220.f, 70.f},
                                 std::string(TextTable::Text_AutoSort()));
  m_pArrangementText = arrange.gameObject().GetComponentInChildren<Text>(true);
  BindClick(&arrange, *this, [this] { OnArrangement(); });
  Button& swap = CreateButton(self, kSwapButtonName, {0.f, bottom + 50.f}, {220.f, 70.f});
  BindClick(&swap, *this, [this] { OnSwap(); });
  Button& close = CreateButton(self, kCloseButtonName, {size.x * 0.5f - 60.f, top - 40.f}, {90.f, 60.f}, "X");
  BindClick(&close, *this, [this] { OnClose(); });
  // Beside the grid, not over it, so that a second cell can be tapped while the box is up.
  m_pItemDetailSubPanel = &ItemDetailSubPanel::Create(self, kItemDetailName, {0.f, bottom - 230.f}).gameObject();
}

void StackItemContainer::OnCreate() {
  // A panel that already has a list, from its own object or an earlier BuildContainer call, keeps
  // that layout. Building comes before the base step so the handles are filled by then.
  if (!m_pListView) BuildContainer(eng::Vector2(0.f), {900.f, 1000.f});
  ScrollViewUIBase::OnCreate();
}

void StackItemContainer::Reflect(eng::FieldTable& t) {
  ScrollViewUIBase::Reflect(t);
  t.Add("m_pItemDetailSubPanel", &StackItemContainer::m_pItemDetailSubPanel);
  t.Add("m_pCoinText", &StackItemContainer::m_pCoinText);
  t.Add("m_pArrangementText", &StackItemContainer::m_pArrangementText);
}

// ---- Row ----

void StackItemRow::SetInfo(std::int32_t first, std::vector<StackItem>* list, StackItemContainer* container) {
  SetActiveGO(true);
  m_iIndex = first;
  // Named by position, so that a row and its cells can be found by path.
  const std::size_t cells = std::max<std::size_t>(m_pStackItemCellArray.size(), 1);
  // Dividing by the cell count turns the first slot into a row number, so first slot 8 gives Row2.
  // The lower bounds avoid a division by zero for a row without cells and a wrapped value for a
  // negative index.
  const std::string name = "Row" + std::to_string(static_cast<std::size_t>(std::max(first, 0)) / cells);
  if (gameObject().name() != name) gameObject().SetName(name);
  // A null list counts as empty, so every cell is bound to no slot. With 10 slots, the row
  // starting at 8 binds its first two cells and gives the other two null.
  const std::int32_t count = list ? static_cast<std::int32_t>(list->size()) : 0;
  for (std::size_t i = 0; i < m_pStackItemCellArray.size(); ++i) {
    StackItemCell* cell = m_pStackItemCellArray[i].Get();
    if (!cell) continue;
    const std::int32_t index = first + static_cast<std::int32_t>(i);
    cell->SetInfo(index, index < count ? &(*list)[static_cast<std::size_t>(index)] : nullptr, container);
  }
}

void StackItemRow::Reflect(eng::FieldTable& t) {
  IndexActiveRowView::Reflect(t);
  t.Add("m_pStackItemCellArray", &StackItemRow::m_pStackItemCellArray);
}

// ---- Cell ----

void StackItemCell::InitCell() {
  // Copies the widgets' real states into the caches that the setters compare against. It can run
  // more than once, since it only reads the widgets again.
  m_bActiveContainerGo = CachedActive(m_pContainer);
  m_bActiveBackGroundGo = CachedActive(m_pBackGroundGo);
  if (eng::ui::Text* count = m_pCountText.Get()) m_pCountTextGo = &count->gameObject();
  m_bActiveCountTextGo = CachedActive(m_pCountTextGo);
  m_bHasEquipTypeText = static_cast<bool>(m_pEquipTypeText);
  if (eng::ui::Text* equip = m_pEquipTypeText.Get()) m_bActiveEquipTypeTextGo = equip->gameObject().activeSelf();
  if (eng::ui::Image* warning = m_pWarnningImage.Get()) m_pWarnningImageGo = &warning->gameObject();
  if (eng::ui::Text* endure = m_pEndureText.Get()) m_bActiveEndureTextGo = endure->gameObject().activeSelf();
  m_bActiveSelectedImageGo = CachedActive(m_pSelectedImageGo);
}

void StackItemCell::OnCreate() {
  IndexGradeStackItemCellView::OnCreate();
  // Serves cells whose handles are already filled at creation. CreateCellView calls InitCell
  // itself after wiring a cell in code.
  InitCell();
}

// Rebinds the cell to a slot on every refresh, so whatever an earlier slot left behind must be
// overwritten or hidden here. The slot pointer is kept for OnClick.
void StackItemCell::SetInfo(std::int32_t index, StackItem* stack, StackItemContainer* container) {
  SetActiveBackGroundGo(stack != nullptr);
  m_pStackItemContainer = container;
  m_iIndex = index;
  const std::string name = "Slot" + std::to_string(index);
  if (gameObject().name() != name) gameObject().SetName(name);
  m_pStackItem = stack;
  // Must follow the assignment of the slot, because the mark compares the bound slot with the
  // shared selection.
  RefreshSelectedMark();
  if (!stack) {
    SetGrade(EGrade::None);
    return;
  }
  // An empty slot keeps its background and hides its content, so it stays visible as a place to
  // move something to.
  if (stack->m_iCount <= 0) {
    SetActiveContainerGo(false);
    SetGrade(EGrade::None);
    return;
  }
  SetActiveContainerGo(true);
  SetStringCountText(stack->m_iCount);
  // A single item shows no number; the count appears from two upwards.
  SetActiveCountTextGo(stack->m_iCount > 1);
  const ItemInitial* record = stack->m_pItemInitial;
  SetGrade(record ? record->m_eGrade : EGrade::None);
  if (eng::ui::Image* grade = m_pGradeImage.Get()) {
    const std::int32_t most = StackItem::MaxEndureOf(record);
    // The grade image doubles as a wear gauge: 30 of 40 fills it to 0.75. An item with no maximum
    // is shown full, which also avoids dividing by zero.
    grade->SetFillAmount(most != 0 ? static_cast<float>(stack->m_iEndure) / static_cast<float>(most) : 1.f);
  }
  if (m_bHasEquipTypeText && container && container->IsBackPackPanel()) {
    SetActiveEquipTypeTextGo(stack->m_bEquip);
    // Resetting the cached type for an unworn slot makes the next worn one write its caption
    // again.
    if (stack->m_bEquip) SetEquipType(record ? record->m_eEquipType : EEquipType::None);
    else m_eEquipType = EEquipType::None;
  } else if (!container || !container->IsBackPackPanel()) {
    // Only a backpack wears: a slot shown anywhere else is not equipped.
    stack->m_bEquip = false;
  }
  if (record) WriteNameOnChange(m_pNameText.Get(), m_eNameItemType, stack->m_eItemType, std::string_view(record->m_sName));
  SetIconImageInfo();
}

// Handles both taps. With nothing selected the tapped slot becomes the selection; otherwise its
// contents change places with the selected slot's. A move between the player's backpack and
// another owner is checked first and then has worn items and bag space put right. At the end the
// detail box and the open grids are brought up to date.
void StackItemCell::OnClick() {
  StackItemContainer* container = m_pStackItemContainer.Get();
  if (!SlotLists::CanUseItemsNow() || (container && container->IsMakeQueue())) return;
  StackItem* c = m_pStackItem;
  if (!c) return;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  auto* backpack = ui->GetActiveUIBase<StackItemContainer>(EUIType::BackPackPanel);
  auto* other = ui->GetActiveUIBase<StackItemContainer>(EUIType::DepositoryPanel);
  // The partner's backpack is considered only when no depository is open, so at most two known
  // panels take part.
  if (!other) other = ui->GetActiveUIBase<StackItemContainer>(EUIType::PartnerBackPackPanel);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();

  StackItem* s = StackItemContainer::m_pSelectedStackItem;
  std::vector<StackItem>* cList = container ? container->m_pStackItemList : nullptr;
  // Runs before anything is changed. Both slots are tested without leaving early, so each worn
  // item that cannot go gets its own warning. A refusal returns with the selection intact, and the
  // player can pick another target.
  if (s && s->m_bOwnerIsBackPack != c->m_bOwnerIsBackPack) {
    bool refused = false;
    if (c->m_bEquip && StrandsItems(cList, *c)) {
      if (BackPackPanelView* panel = SlotLists::GetOwnerBackPackPanel(*c)) panel->ShowWarnningCell(*cList, *c);
      refused = true;
    }
    // Looked up from the slot itself, because the selected slot may belong to a different
    // container from the tapped one.
    std::vector<StackItem>* sList = SlotLists::GetOwnerSlotList(*s);
    if (s->m_bEquip && StrandsItems(sList, *s)) {
      if (BackPackPanelView* panel = SlotLists::GetOwnerBackPackPanel(*s)) panel->ShowWarnningCell(*sList, *s);
      refused = true;
    }
    if (refused) {
      ui->ShowPopMessage(TextTable::Text_SuppliesInBackpackGrid());
      return;
    }
  }

  const bool swapped = s != nullptr;
  if (swapped) {
    // Exchanges the contents while both pointers keep naming the same places. From here on, c
    // holds what was in s and the reverse.
    SlotLists::SwapSlots(s, c);
    if (s->m_bOwnerIsBackPack != c->m_bOwnerIsBackPack) {
      std::vector<StackItem>* sList = SlotLists::GetOwnerSlotList(*s);
      // The worn flag came along with the contents, so an item now in c was worn in s's list, and
      // that list gives up the space. The next line does the same the other way round.
      if (c->m_bEquip && !c->m_pItem) DecreaseSpace(sList, *c);
      if (s->m_bEquip && !s->m_pItem) DecreaseSpace(cList, *s);
      // The test looks at one slot and the item is taken from the other, because those contents
      // have just left the tested slot.
      if (InBackPack(*s)) CollectLiveItem(*c);
      if (InBackPack(*c)) CollectLiveItem(*s);
      // Cleared after the space is settled, which still needs the flags, and before the automatic
      // equipping, which must start from unworn slots.
      c->m_bEquip = false;
      s->m_bEquip = false;
      // Wearing a bag may grow its list: each slot is worn through its own list, C's first.
      if (c->m_eItemType != EItemType::None && InBackPack(*c) && cList &&
          SlotLists::ShouldAutoEquip(*cList, *c, true))
        SlotLists::ToggleEquip(*c, *cList, SlotLists::GetOwnerRole(*c));
      // Uses the list belonging to s, since the item is to be worn where it now lies.
      if (s->m_eItemType != EItemType::None && InBackPack(*s) && sList &&
          SlotLists::ShouldAutoEquip(*sList, *s, true))
        SlotLists::ToggleEquip(*s, *sList, SlotLists::GetOwnerRole(*s));
    }
    // Tapping the selected slot a second time also ends here, with nothing selected.
    StackItemContainer::m_pSelectedStackItem = nullptr;
  } else {
    // An empty slot cannot be selected, so a swap always starts from a filled one, though its
    // target may be empty.
    StackItemContainer::m_pSelectedStackItem = c->m_eItemType != EItemType::None ? c : nullptr;
  }

  if (container) {
    if (StackItemContainer::m_pSelectedStackItem && StackItemContainer::m_pSelectedStackItem == m_pStackItem) container->ShowItemDetail(m_iIndex, *m_pStackItem);
    else container->HideItemDetail();
  }
  // After a swap the detail box may be open on the panel where the first tap was made, so both are
  // hidden. Both are refreshed even after a plain selection, because the mark has to change
  // wherever it shows.
  for (StackItemContainer* panel : {backpack, other}) {
    if (!panel) continue;
    if (swapped) panel->HideItemDetail();
    panel->RefreshUI();
  }
  // Covers containers that are neither of the two panels, without refreshing one of those twice.
  if (container && container != backpack && container != other) container->RefreshUI();
}

void StackItemCell::RefreshSelectedMark() { SetActiveSelectedImageGo(m_pStackItem == StackItemContainer::m_pSelectedStackItem); }

// The cached count starts at -1, so the first real count is always written; later calls touch the
// text only when the number changes.
void StackItemCell::SetStringCountText(std::int32_t count) {
  if (m_iStringCountText == count) return;
  m_iStringCountText = count;
  if (eng::ui::Text* text = m_pCountText.Get()) text->SetText("x" + std::to_string(count));
}

void StackItemCell::SetActiveCountTextGo(bool value) { SetActive(m_pCountTextGo, m_bActiveCountTextGo, value); }
void StackItemCell::SetActiveContainerGo(bool value) { SetActive(m_pContainer, m_bActiveContainerGo, value); }
void StackItemCell::SetActiveBackGroundGo(bool value) { SetActive(m_pBackGroundGo, m_bActiveBackGroundGo, value); }
void StackItemCell::SetActiveSelectedImageGo(bool value) {
  SetActive(m_pSelectedImageGo, m_bActiveSelectedImageGo, value);
}

// Goes through the text's own object, as the cell keeps no separate handle for it, but follows the
// same cached comparison.
void StackItemCell::SetActiveEquipTypeTextGo(bool value) {
  if (m_bActiveEquipTypeTextGo == value) return;
  m_bActiveEquipTypeTextGo = value;
  if (eng::ui::Text* text = m_pEquipTypeText.Get()) text->gameObject().SetActive(value);
}

// The cached type starts as None, so the first worn item with a real type writes its caption;
// repeated refreshes of the same type write nothing.
void StackItemCell::SetEquipType(EEquipType type) {
  if (m_eEquipType == type) return;
  m_eEquipType = type;
  std::string_view caption;
  switch (type) {
    case EEquipType::Head: caption = TextTable::Text_HeadSlot(); break;
    case EEquipType::Arm: caption = TextTable::Text_HandSlot(); break;
    case EEquipType::Chest: caption = TextTable::Text_ChestSlot(); break;
    case EEquipType::Foot: caption = TextTable::Text_FeetSlot(); break;
    case EEquipType::Shield: caption = TextTable::Text_ShieldSlot(); break;
    case EEquipType::Bag: caption = TextTable::Text_BackSlot(); break;
    default: return;
  }
  if (eng::ui::Text* text = m_pEquipTypeText.Get()) text->SetText(std::string(caption));
}

// Starting the cache at -1 lets a value of 0 be written the first time.
void StackItemCell::SetStringEndureText(std::int32_t endure) {
  if (m_iStringEndureText == endure) return;
  m_iStringEndureText = endure;
  if (eng::ui::Text* text = m_pEndureText.Get()) text->SetText(std::to_string(endure));
}

void StackItemCell::SetActiveEndureTextGo(bool value) {
  if (m_bActiveEndureTextGo == value) return;
  m_bActiveEndureTextGo = value;
  if (eng::ui::Text* text = m_pEndureText.Get()) text->gameObject().SetActive(value);
}

// The objects of the count text and the warning image are not listed, because InitCell derives
// both from the text and image that are.
void StackItemCell::Reflect(eng::FieldTable& t) {
  IndexGradeStackItemCellView::Reflect(t);
  t.Add("m_pNameText", &StackItemCell::m_pNameText);
  t.Add("m_pCountText", &StackItemCell::m_pCountText);
  t.Add("m_pContainer", &StackItemCell::m_pContainer);
  t.Add("m_pBackGroundGo", &StackItemCell::m_pBackGroundGo);
  t.Add("m_pSelectedImageGo", &StackItemCell::m_pSelectedImageGo);
  t.Add("m_pEquipTypeText", &StackItemCell::m_pEquipTypeText);
  t.Add("m_pEndureText", &StackItemCell::m_pEndureText);
  t.Add("m_pWarnningImage", &StackItemCell::m_pWarnningImage);
}

}  // namespace hw
