/*
 * Drives the box that shows one chosen item and offers what can be done with it, from buying and
 * selling to equipping, levelling up and making. A panel binds the box through one of four entry
 * points, which store the panel and pass the item record to RefreshDetail; the panels open at that
 * moment then decide the visible buttons. The count slider feeds OnCountChanged, which leaves the
 * price in m_iTotalPrice, and the coin actions use that stored value, so a binding must have
 * refreshed it first. Actions edit slots in place in the container's list and refresh the affected
 * panels afterwards.
 */
#include "ui/item_detail_panel.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "combat/items/production.h"
#include "combat/items/shop.h"
#include "combat/items/slot_lists.h"
#include "data/character_initial.h"
#include "data/game_util_builders.h"
#include "data/game_util_grades.h"
#include "data/game_util_slots.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "foundation/enum_traits.h"
#include "engine/core/game_object.h"
#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_base.h"
#include "foundation/ui/ui_manager.h"
#include "ui/backpack_panel.h"
#include "ui/choose_partner_panel.h"
#include "ui/grade_rows.h"
#include "ui/stack_container.h"
#include "ui/work_table_panel.h"

namespace hw {
namespace {

// A handle that resolves to nothing is skipped, so callers may pass buttons and groups that were
// not built.
void SetShown(const eng::Handle<eng::GameObject>& handle, bool value) {
  if (eng::GameObject* o = handle.Get()) o->SetActive(value);
}

bool Shown(EUIType type) {
  const UIManager* ui = UIManager::Instance();
  return ui && ui->UIBaseIsActive(type);
}

// Gives null both when there is no UI manager and when no active panel of that type is found, so
// callers test a single pointer.
template <class T>
T* ShownPanel(EUIType type) {
  const UIManager* ui = UIManager::Instance();
  return ui ? ui->GetActiveUIBase<T>(type) : nullptr;
}

void Pop(std::string_view text) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text);
}

void Save() {
  if (PersistManager* persist = PersistManager::Instance()) persist->SaveAll(true);
}

// The lobby refresh is an optional hook; with none installed the call does nothing.
void RefreshLobby() {
  if (ItemDetailSubPanel::s_refreshLobby) ItemDetailSubPanel::s_refreshLobby();
}

void RefreshPanel(EUIType type) {
  if (auto* panel = ShownPanel<StackItemContainer>(type)) panel->RefreshUI();
}

// True only if the whole text is one int. from_chars stops at the first character it can't use, so
// "12" ends at the end of the text and passes, while "12a" stops early and fails, as do an empty
// text and a number too large for int.
bool AsInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// A bag's added slots sit at the end of its list, behind the bag's own slot, so removing them
// leaves the slot where it was.
void Empty(StackItem& stack) {
  stack.SetItemType(EItemType::None);
  stack.m_iCount = 0;
  stack.m_bEquip = false;
}

// Whether `count` units of the type fit the slots: topping up its stacks, or any empty slot
// (which takes the whole rest).
bool HasRoomFor(const std::vector<StackItem>& slots, EItemType type, std::int32_t count) {
  if (StackItem::HasEmptySlot(slots)) return true;
  // Summed in 64 bits so that many large stack limits can't overflow. With a limit of 30, stacks
  // of 28 and 25 give 2 + 5 = 7 units of room; a stack already above its limit counts as 0 instead
  // of reducing the room of the others.
  std::int64_t room = 0;
  for (const StackItem& s : slots)
    if (s.m_eItemType == type) room += std::max(0, StackItem::StackLimitOf(s.m_pItemInitial) - s.m_iCount);
  return room >= count;
}

eng::ui::Text* Caption(eng::ui::Button& button) { return button.gameObject().GetComponentInChildren<eng::ui::Text>(true); }

}  // namespace

// ---- Creation ----

ItemDetailSubPanel& ItemDetailSubPanel::Create(eng::GameObject& parent, const char* name, eng::Vector2 position) {
  using namespace eng::ui;
  // Builds the widget tree in code and stores a handle to each part the methods later write to.
  // OnCreate comes last because it writes captions through handles that the button loop fills.
  eng::GameObject& o = CreateUIObject(parent, name, position, {800.f, 420.f});
  // The box starts hidden and appears when it is bound to an item.
  o.SetActive(false);
  auto* box = o.AddComponent<ItemDetailSubPanel>();
  box->m_pGradeImage = &CreateImage(o, "Grade", {-330.f, 120.f}, {120.f, 120.f});
  box->m_pIconImage = &CreateImage(o, "Icon", {-330.f, 120.f}, {100.f, 100.f});
  box->m_pNameText = &CreateText(o, "Name", {}, {0.f, 170.f}, {500.f, 40.f});
  box->m_pDescriptionText = &CreateText(o, "Description", {}, {60.f, 80.f}, {600.f, 140.f});
  eng::GameObject& count = CreateUIObject(o, "BuyOrSaleCount", {0.f, -20.f}, {700.f, 50.f});
  box->m_pBuyOrSaleCountGo = &count;
  Slider& slider = CreateSlider(count, "BuyCountSlider", {0.f, 0.f}, {400.f, 30.f}, 1.f, 1.f, true);
  box->m_pBuyCountSlider = &slider;
  box->m_pBuyOrSaleCountText = &CreateText(count, "BuyOrSaleCount", {}, {280.f, 0.f}, {120.f, 40.f});
  Button& subtract = CreateButton(count, kSubtractButtonName, {-250.f, 0.f}, {60.f, 50.f}, "-");
  BindClick(&subtract, *box, [box] { box->OnSubtract(); });
  Button& add = CreateButton(count, kAddButtonName, {250.f, 0.f}, {60.f, 50.f}, "+");
  BindClick(&add, *box, [box] { box->OnAdd(); });
  box->m_pTotalPriceText = &CreateText(o, "TotalPrice", {}, {0.f, -75.f}, {400.f, 40.f});
  box->m_pBuyCommonShortcutGo = &CreateImage(o, "BuyCommonShortcut", {-230.f, -75.f}, {40.f, 40.f}).gameObject();
  box->m_pSaleCommonShortcutGo = &CreateImage(o, "SaleCommonShortcut", {-230.f, -75.f}, {40.f, 40.f}).gameObject();
  box->m_pWorkTableCellGroupGo = &CreateUIObject(o, "WorkTableCellGroup", {0.f, -40.f}, {700.f, 100.f});
  box->m_pWorkTableCellGroupGo->SetActive(false);

  // One row per action button: its object name, the members that receive the button and its
  // caption, and the method a click runs. The pointers to members let one loop fill different
  // fields. A null caption means that no text handle is kept, as for the buy or sale button.
  struct ActionButton {
    const char* name;
    eng::Handle<eng::GameObject> ItemDetailSubPanel::*go;
    eng::Handle<Text> ItemDetailSubPanel::*caption;
    void (ItemDetailSubPanel::*action)();
  };
  const ActionButton buttons[] = {
      {kBuyOrSaleButtonName, &ItemDetailSubPanel::m_pBuyOrSaleButtonGo, nullptr, &ItemDetailSubPanel::OnBuyOrSale},
      {kSellButtonName, &ItemDetailSubPanel::m_pSellButtonGo, &ItemDetailSubPanel::m_pSellText,
       &ItemDetailSubPanel::OnSell},
      {kThrowButtonName, &ItemDetailSubPanel::m_pThrowButtonGo, &ItemDetailSubPanel::m_pThrowText,
       &ItemDetailSubPanel::OnThrow},
      {kTakeButtonName, &ItemDetailSubPanel::m_pTakeButtonGo, &ItemDetailSubPanel::m_pTakeText,
       &ItemDetailSubPanel::OnTake},
      {kDepositButtonName, &ItemDetailSubPanel::m_pDepositButtonGo, &ItemDetailSubPanel::m_pDepositText,
       &ItemDetailSubPanel::OnDeposit},
      {kEquipButtonName, &ItemDetailSubPanel::m_pEquipButtonGo, &ItemDetailSubPanel::m_pEquipText,
       &ItemDetailSubPanel::OnEquip},
      {kSwitchButtonName, &ItemDetailSubPanel::m_pSwitchButtonGo, &ItemDetailSubPanel::m_pSwitchText,
       &ItemDetailSubPanel::OnSwitch},
      {kMakeButtonName, &ItemDetailSubPanel::m_pMakeButtonGo, &ItemDetailSubPanel::m_pMakeText,
       &ItemDetailSubPanel::OnMake},
  };
  // Row order is the order on screen, from left to right. Eight buttons at a step of 90 run from
  // -315 to 315, which centres the row; a further row in the table needs a new start value to stay
  // centred.
  float x = -315.f;
  for (const ActionButton& s : buttons) {
    Button& button = CreateButton(o, s.name, {x, -160.f}, {85.f, 60.f}, " ");
    x += 90.f;
    box->*s.go = &button.gameObject();
    if (s.caption) box->*s.caption = Caption(button);
    // The action is copied into the lambda because s refers to a local array that is gone by the
    // time of a click.
    if (s.action) BindClick(&button, *box, [box, action = s.action] { (box->*action)(); });
  }
  box->OnCreate();
  return *box;
}

void ItemDetailSubPanel::OnCreate() {
  // -1 matches no real slot, so the first ShowOrToggle with a valid index shows the box instead of
  // toggling it.
  m_iIndex = -1;
  WriteText(m_pMakeText, TextTable::Text_Make());
  WriteText(m_pThrowText, TextTable::Text_Destroy());
  WriteText(m_pDepositText, TextTable::Text_Deposit());
  WriteText(m_pSellText, TextTable::Text_Sell());
  WriteText(m_pTakeText, TextTable::Text_Take());
  WriteText(m_pSwitchText, TextTable::Text_Use());
}

void ItemDetailSubPanel::OnEnable() {
  // The red marks depend on a character's current points, which can change while the box is
  // hidden, so the description is built again on showing.
  BuildRequirementText();
  if (UIManager* ui = UIManager::Instance()) UIManager::AddSubPanel(ui->m_pItemDetailSubPanelList, *this);
}

void ItemDetailSubPanel::OnDisable() {
  if (UIManager* ui = UIManager::Instance()) UIManager::RemoveSubPanel(ui->m_pItemDetailSubPanelList, *this);
}

bool ItemDetailSubPanel::IsShown() const { return gameObject().activeSelf(); }

// A bound container closes its own detail box; without one the box just deactivates itself.
void ItemDetailSubPanel::Hide() {
  if (StackItemContainer* container = m_pStackItemContainer.Get()) container->HideItemDetail();
  else gameObject().SetActive(false);
}

// ---- Bindings ----

void ItemDetailSubPanel::ShowOrToggle(std::int32_t index) {
  // Choosing the item already on display toggles the box, and another index shows it. With index 2
  // on display, 2 again hides it and 5 keeps it visible with new content. This must run before
  // RefreshDetail, which overwrites m_iIndex and would make the two indices equal.
  gameObject().SetActive(index == m_iIndex ? !gameObject().activeSelf() : true);
}

// Binds a shop entry. The shared pointer keeps the entry alive while the box refers to it, even
// after the shop's list drops it.
void ItemDetailSubPanel::SetInfo(std::int32_t index, ShopPanel* shop, const ItemInitial* record,
                                 std::shared_ptr<ShopItemData> entry) {
  m_pShopPanel = shop;
  m_pShopItemData = std::move(entry);
  ShowOrToggle(index);
  RefreshDetail(index, record);
  if (!record) return;
  if (eng::ui::Slider* slider = m_pBuyCountSlider.Get()) {
    // Set after RefreshDetail, which attaches the listener, so a change of value reaches
    // OnCountChanged and updates the price. The maximum goes first so that the value is set
    // against this item's range and not the previous one's.
    slider->SetMaxValue(static_cast<float>(StackItem::StackLimitOf(record)));
    slider->SetValue(static_cast<float>(record->m_ustPickUpCount));
  }
  // An item that doesn't stack has no count to choose.
  SetShown(m_pBuyOrSaleCountGo, record->m_iStackLimit > 1);
}

// Binds a slot of a container. Unlike the other three bindings it doesn't toggle visibility,
// though a null stack, or one without a record, makes RefreshDetail hide the box.
void ItemDetailSubPanel::SetInfo(std::int32_t index, StackItemContainer* container, StackItem* stack) {
  m_pStackItemContainer = container;
  m_pStackItem = stack;
  RefreshDetail(index, stack ? stack->m_pItemInitial : nullptr);
  if (!stack || !m_pItemInitial) return;
  if (eng::ui::Slider* slider = m_pBuyCountSlider.Get()) {
    // The slider starts at the full stack, so a stack of 12 reads 12/12 and a sale takes all of it
    // unless the player lowers the count.
    slider->SetMaxValue(static_cast<float>(stack->m_iCount));
    slider->SetValue(static_cast<float>(stack->m_iCount));
  }
  // The count can be chosen only while the shop is open. Elsewhere the row is hidden and the
  // slider stays at the full stack, which OnThrow then removes whole.
  SetShown(m_pBuyOrSaleCountGo, Shown(EUIType::ShopPanel) && stack->m_iCount > 1 && m_pItemInitial->m_iStackLimit > 1);
}

void ItemDetailSubPanel::SetRecipeInfo(std::int32_t index, UIBase* workTable, const ItemInitial* record) {
  // Stored before the refresh because RefreshDetail, RefreshEquipAndUse and OnCountChanged all
  // test this handle to pick the recipe view.
  m_pWorkTablePanel = workTable;
  ShowOrToggle(index);
  RefreshDetail(index, record);
  if (!record) return;
  if (eng::ui::Slider* slider = m_pBuyCountSlider.Get()) {
    slider->SetMaxValue(static_cast<float>(StackItem::StackLimitOf(record)));
    slider->SetValue(1.f);
  }
  SetShown(m_pBuyOrSaleCountGo, false);
  SetShown(m_pWorkTableCellGroupGo, true);
  m_pIngredientList = record->m_pFormulaItemTypeList ? IngredientEntries(*record->m_pFormulaItemTypeList)
                                                     : std::vector<StackItem>{};
  // RefreshDetail already wrote a description, but before m_pIngredientList held this recipe, so
  // it is written again with the right materials.
  BuildRequirementText();
}

// Binds a level-up offer. The slider is set silently before RefreshDetail, which then computes the
// price from the value 1 in its closing call to OnCountChanged.
void ItemDetailSubPanel::SetBlackSmithInfo(std::int32_t index, UIBase* blackSmith, const ItemInitial* record) {
  m_pBlackSmithPanel = blackSmith;
  ShowOrToggle(index);
  // A level-up costs the record's price once, whatever the slider last held.
  if (eng::ui::Slider* slider = m_pBuyCountSlider.Get()) slider->SetValueWithoutNotify(1.f);
  RefreshDetail(index, record);
  SetShown(m_pBuyOrSaleCountGo, false);
}

// Splits a small recipe into one entry per unit and keeps a larger one as lines with counts. Two
// of one material and one of another make three entries of count 1, provided that 3 doesn't exceed
// kUnitCellsUpTo; above that limit the two original lines come back unchanged.
std::vector<StackItem> ItemDetailSubPanel::IngredientEntries(const std::vector<StackItem>& recipe) {
  std::int32_t units = 0;
  for (const StackItem& line : recipe) units += line.m_iCount;
  if (units > kUnitCellsUpTo) return recipe;
  std::vector<StackItem> entries;
  for (const StackItem& line : recipe)
    for (std::int32_t i = 0; i < line.m_iCount; ++i) entries.emplace_back(line.m_eItemType, 1);
  return entries;
}

std::vector<StackItem>* ItemDetailSubPanel::GetStackItemList() const {
  const StackItemContainer* container = m_pStackItemContainer.Get();
  return container ? container->m_pStackItemList : nullptr;
}

// ---- Refresh ----

bool ItemDetailSubPanel::IsBoxOf(int uiType) const {
  // Tells which panel the box belongs to by comparing the registered panel with the bound
  // container. Shown can't answer this, since the backpack and a second container may be open
  // together, each with a detail box.
  const StackItemContainer* container = m_pStackItemContainer.Get();
  const UIManager* ui = UIManager::Instance();
  return container && ui && ui->GetUIBase<StackItemContainer>(static_cast<EUIType>(uiType)) == container;
}

// Sets six of the eight buttons at once, so nothing stays visible from the previous item. The
// equip and switch buttons are handled by RefreshEquipAndUse.
void ItemDetailSubPanel::SetButtons(bool make, bool buyOrSale, bool sell, bool destroy, bool take, bool deposit) {
  SetShown(m_pMakeButtonGo, make);
  SetShown(m_pBuyOrSaleButtonGo, buyOrSale);
  SetShown(m_pSellButtonGo, sell);
  SetShown(m_pThrowButtonGo, destroy);
  SetShown(m_pTakeButtonGo, take);
  SetShown(m_pDepositButtonGo, deposit);
}

// The common step of all four bindings. It relies on the caller having stored its panel already,
// since the buttons, the description and the price depend on it.
void ItemDetailSubPanel::RefreshDetail(std::int32_t index, const ItemInitial* record) {
  eng::ui::Slider* slider = m_pBuyCountSlider.Get();
  if (slider) {
    // The box is bound again for each item, so the old listener is removed first; otherwise one
    // slider move would run OnCountChanged several times. This also drops listeners added to the
    // slider elsewhere.
    slider->onValueChanged.RemoveAllListeners();
    slider->onValueChanged.AddListener(this, [this](float v) { OnCountChanged(v); });
  }
  // No record means nothing to show: the box hides and forgets the item, but still remembers the
  // index.
  if (!record) {
    gameObject().SetActive(false);
    m_pItemInitial = nullptr;
    m_iIndex = index;
    return;
  }
  m_pItemInitial = record;
  m_iIndex = index;
  SetGrade(record->m_eGrade);
  WriteNameOnChange(m_pNameText.Get(), m_eNameItemType, record->m_eItemType, std::string_view(record->m_sName));
  BuildRequirementText();
  SetIconImageInfo();

  const bool partnerBox = IsBoxOf(static_cast<int>(EUIType::PartnerBackPackPanel));
  const bool depositoryBox = IsBoxOf(static_cast<int>(EUIType::DepositoryPanel));
  // The first open panel in this order wins. With the depository open, a box on the depository
  // side offers sell and take, while one on the other side offers deposit; the partner backpack
  // works alike, without sell. At the blacksmith a Yellow record gets no button. At a work table a
  // recipe offers make, and a plain slot offers sell outside a match. With none of these panels
  // open, only throw remains.
  if (Shown(EUIType::ShopPanel)) SetButtons(false, true, false, false, false, false);
  else if (Shown(EUIType::DepositoryPanel)) SetButtons(false, false, depositoryBox, false, depositoryBox, !depositoryBox);
  else if (Shown(EUIType::PartnerBackPackPanel)) SetButtons(false, false, false, false, partnerBox, !partnerBox);
  else if (Shown(EUIType::BlackSmithPanel)) SetButtons(false, record->m_eGrade != EGrade::Yellow, false, false, false, false);
  else if (!Shown(EUIType::WorkTablePanel)) SetButtons(false, false, false, true, false, false);
  else if (m_pWorkTablePanel) SetButtons(true, false, false, false, false, false);
  else SetButtons(false, false, !IMatch::Instance(), false, false, false);

  RefreshEquipAndUse();
  // Called directly so that the price and count are written even when the slider's value doesn't
  // change and sends no event.
  OnCountChanged(slider ? slider->value() : 0.f);
}

// Picks between equip and use for a bound slot. The shop, the depository, the blacksmith and
// recipes show neither, except that a partner's box keeps them with the shop open.
void ItemDetailSubPanel::RefreshEquipAndUse() {
  const bool shop = Shown(EUIType::ShopPanel);
  const bool partnerBox = IsBoxOf(static_cast<int>(EUIType::PartnerBackPackPanel));
  const bool hidden = Shown(EUIType::BlackSmithPanel) || m_pWorkTablePanel || (shop && !partnerBox) || IsBoxOf(static_cast<int>(EUIType::DepositoryPanel)) ||
                      !m_pStackItemContainer || !m_pStackItem;
  if (hidden) {
    SetShown(m_pEquipButtonGo, false);
    SetShown(m_pSwitchButtonGo, false);
    return;
  }
  // The two buttons exclude each other: an item with an equip type gets equip or unequip,
  // according to the slot's flag, and any other item gets use.
  const bool equips = m_pItemInitial && m_pItemInitial->m_eEquipType != EEquipType::None;
  SetShown(m_pEquipButtonGo, equips);
  SetShown(m_pSwitchButtonGo, !equips);
  if (equips) WriteText(m_pEquipText, m_pStackItem->m_bEquip ? TextTable::Text_Unequip() : TextTable::Text_Equip());
}

// Turns the slider value into the price that the buy, sell and level-up actions use later. The
// bound container is tested first, so with one set the price is a sale price. A recipe has no
// price and leaves m_iTotalPrice as it was.
void ItemDetailSubPanel::OnCountChanged(float value) {
  const ItemInitial* record = m_pItemInitial;
  if (!record || m_pWorkTablePanel) return;
  const auto count = static_cast<std::int32_t>(value);
  std::int32_t of = 0;
  std::string_view format;
  bool buy = true;
  if (m_pStackItemContainer) {
    // The product is computed as a double because of the rate, and the cast drops the fraction: if
    // the rate were 0.5, 3 units at 5 coins would give 7.5 and pay 7.
    m_iTotalPrice = static_cast<std::int32_t>(static_cast<double>(count) * record->m_iPrice * kSaleRate);
    of = m_pStackItem ? m_pStackItem->m_iCount : 0;
    format = TextTable::Text_CoinsForSaleFormat();
    buy = false;
  } else if (m_pShopPanel || m_pBlackSmithPanel) {
    m_iTotalPrice = record->m_iPrice * count;
    of = StackItem::StackLimitOf(record);
    format = m_pShopPanel ? TextTable::Text_CoinsPurchaseFormat() : TextTable::Text_LevelUpFormat();
  } else {
    return;
  }
  WriteText(m_pBuyOrSaleCountText, FormatText("{0}/{1}", count, of));
  WriteText(m_pTotalPriceText, FormatText(format, m_iTotalPrice));
  SetShown(m_pBuyCommonShortcutGo, buy);
  SetShown(m_pSaleCommonShortcutGo, !buy);
}

// Goes through the slider instead of keeping a separate count, so the listener updates the price.
// No bound is checked here; the slider's range has to hold the value.
void ItemDetailSubPanel::OnAdd() {
  if (eng::ui::Slider* slider = m_pBuyCountSlider.Get()) slider->SetValue(slider->value() + 1.f);
}

void ItemDetailSubPanel::OnSubtract() {
  if (eng::ui::Slider* slider = m_pBuyCountSlider.Get()) slider->SetValue(slider->value() - 1.f);
}

// ---- Description ----

std::string ItemDetailSubPanel::RequirementText(const std::string& description, const bool (&unmet)[5]) {
  // Splits on '^', so the odd pieces are the five required values. "A^5^B^3^C^0^D^2^E^1^F" gives
  // 11 pieces with the numbers at 1, 3, 5, 7 and 9, and unmet[1] colours piece 3, because 3 / 2 is
  // 1. The carets themselves are left out of the result.
  std::vector<std::string_view> parts;
  std::string_view rest = description;
  for (;;) {
    const std::size_t at = rest.find('^');
    // When no '^' is left, at is npos and substr returns the whole remainder, so the text after
    // the last caret is kept, even if empty.
    parts.push_back(rest.substr(0, at));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  // A description with too few pieces, or with a non-number in a value position, isn't in this
  // format and is returned untouched, carets included.
  if (parts.size() < 10) return description;
  for (std::size_t i = 1; i < 10; i += 2)
    if (!AsInt(parts[i])) return description;
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The i < 10 test keeps i / 2 inside the five flags when the description holds further carets.
    const bool red = i % 2 == 1 && i < 10 && unmet[i / 2];
    if (red) text += "<color=#FF0000>";
    text += parts[i];
    if (red) text += "</color>";
  }
  return text;
}

// Writes the description, marking in red the requirements that the relevant character misses. It
// does nothing before an item is bound, which lets OnEnable call it at any time.
void ItemDetailSubPanel::BuildRequirementText() {
  const ItemInitial* record = m_pItemInitial;
  if (!record) return;
  std::string text = record->m_sDescription;
  if (text.find('^') != std::string::npos) {
    const CharacterInitial* character = nullptr;
    const CharacterPersist* saved = nullptr;
    // A partner's box is judged by that partner's own role. Elsewhere the character selected in
    // ChoosePartnerPanel counts, with saved points from the persisted data and base values from
    // the static table.
    if (IsBoxOf(static_cast<int>(EUIType::PartnerBackPackPanel))) {
      const auto* panel = dynamic_cast<const BackPackPanel*>(m_pStackItemContainer.Get());
      if (const Role* role = panel ? panel->m_pRole.Get() : nullptr) {
        character = role->m_pInitialData.get();
        saved = role->m_pCharacterPersist.get();
      }
    } else if (const PersistManager* persist = PersistManager::Instance()) {
      saved = persist->FindCharacterPersist(ChoosePartnerPanel::m_iSelectedId);
      if (saved) {
        const auto* row = StaticInfo::Instance().m_pCharacterInitialData.Find(saved->m_eCharacterType);
        character = row && *row ? row->get() : nullptr;
      }
    }
    // If no character can be found the flags stay false: the text is still formatted, with nothing
    // in red.
    bool unmet[5] = {};
    if (character && saved) {
      // Base value plus saved points must reach the requirement, and equality is enough. Mana is
      // divided by 15 before the sum: 150 with 2 saved points gives 12, which meets 12 but not 13.
      unmet[0] = character->m_fStamina + saved->SmSP < static_cast<float>(record->m_iStaminaSP);
      unmet[1] = character->m_fMana / 15.f + saved->MaSP < static_cast<float>(record->m_iManaSP);
      unmet[2] = character->m_iIntellect + saved->ItSP < record->m_iIntellectSP;
      unmet[3] = character->m_iGlamour + saved->GgSP < record->m_iGlamourSP;
      unmet[4] = character->m_iFortune + saved->FtSP < record->m_iFortuneSP;
    }
    text = RequirementText(text, unmet);
  }
  if (m_pWorkTablePanel && record->m_pFormulaItemTypeList && !m_pIngredientList.empty()) {
    text += TextTable::Text_RawMaterialHeading();
    for (std::size_t i = 0; i < m_pIngredientList.size(); ++i) {
      const ItemInitial* ingredient = m_pIngredientList[i].m_pItemInitial;
      // An entry may carry only its type, in which case the record is looked up in the registry.
      if (!ingredient) ingredient = FindItemInitial(m_pIngredientList[i].m_eItemType);
      if (ingredient) text += ingredient->m_sName;
      text += i + 1 < m_pIngredientList.size() ? "、" : ".";
    }
  }
  WriteText(m_pDescriptionText, text);
}

// ---- Actions ----

StackItem* ItemDetailSubPanel::BoundSlot() const {
  // Finds the slot again by index at the moment of the action, so an index outside the current
  // list gives null. The negative test comes before the cast, which would turn -1 into a huge
  // size.
  std::vector<StackItem>* list = GetStackItemList();
  if (!list || m_iIndex < 0 || static_cast<std::size_t>(m_iIndex) >= list->size()) return nullptr;
  return &(*list)[static_cast<std::size_t>(m_iIndex)];
}

// Must succeed before a slot is emptied, since an equipped bag provides extra slots. A check
// result of -1 means that the bag can't be given up: the cells concerned are shown, a message
// appears and the caller must stop. An unequipped stack passes at once. The reference to the stack
// remains valid on success, because the slots removed lie behind it.
bool ItemDetailSubPanel::ReleaseBag(std::vector<StackItem>& slots, StackItem& stack) {
  if (!stack.m_bEquip) return true;
  if (BagRules::decreaseSpaceCheck && BagRules::decreaseSpaceCheck(slots, stack) == -1) {
    BackPackPanel::ShowWarnningCells(slots, stack);
    Pop(TextTable::Text_SuppliesInBackpackGrid());
    return false;
  }
  if (BagRules::decreaseSpace) BagRules::decreaseSpace(slots, stack);
  return true;
}

// The static selection is shared by the containers and could still point at the slot just changed,
// so it is cleared before the redraw.
void ItemDetailSubPanel::AfterStackRemoved() {
  StackItemContainer::m_pSelectedStackItem = nullptr;
  if (StackItemContainer* container = m_pStackItemContainer.Get()) container->RefreshUI();
}

std::int32_t ItemDetailSubPanel::SliderCount() const {
  const eng::ui::Slider* slider = m_pBuyCountSlider.Get();
  return slider ? static_cast<std::int32_t>(slider->value()) : 0;
}

// One button serves three purposes, and the bound panel decides which: shop first, then container,
// then blacksmith.
void ItemDetailSubPanel::OnBuyOrSale() {
  if (!SlotLists::CanUseItemsNow()) return;
  if (m_pShopPanel) BuyFromShop();
  else if (m_pStackItemContainer) SellSelected();
  else if (m_pBlackSmithPanel) LevelUp();
  else Save();
}

void ItemDetailSubPanel::BuyFromShop() {
  PlayerProgress& progress = PlayerProgress::Instance();
  ShopPanel* shop = m_pShopPanel.Get();
  ShopItemData* entry = m_pShopItemData.get();
  const ItemInitial* record = m_pItemInitial;
  if (!shop || !entry || !record) return;
  // Compares with the price from the last OnCountChanged, so the sum charged is the one the box
  // displayed.
  if (progress.GetCoin() < m_iTotalPrice) {
    Pop(TextTable::Text_NotEnoughCoins());
    Save();
    return;
  }
  // Goods go into the open backpack; with none open there is no slot list, and the purchase ends
  // with the message about space.
  auto* backpack = ShownPanel<BackPackPanel>(EUIType::BackPackPanel);
  std::vector<StackItem>* slots = backpack ? backpack->m_pStackItemList : nullptr;
  const std::int32_t n = SliderCount();
  // All n units must fit before anything is paid: a purchase is never half delivered.
  if (!slots || !HasRoomFor(*slots, record->m_eItemType, n)) {
    Pop(TextTable::Text_InsufficientSpaceForBackpack());
    return;
  }
  const bool limited = !entry->IsUnlimited();
  if (limited) entry->m_iCurrentCount -= 1;
  progress.SetCoin(progress.GetCoin() - m_iTotalPrice);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayPurchase();
  if (StackItem* slot = StackItem::AddToList(*slots, record->m_eItemType, n, 0)) {
    // A new item may be put on at once. The slot pointer isn't used after this toggle, which may
    // change the list.
    if (SlotLists::ShouldAutoEquip(*slots, *slot, true)) SlotLists::ToggleEquip(*slot, *slots, backpack->PanelRole());
    Pop(TextTable::Text_SuccessfulPurchase());
  } else {
    Pop(TextTable::Text_InsufficientSpaceForBackpack());
  }
  if (limited && entry->m_iCurrentCount <= 0) {
    auto& list = shop->m_pShopItemDataList;
    // Removes the entry by pointer identity. m_pShopItemData still shares ownership, so entry
    // remains valid afterwards.
    list.erase(std::remove(list.begin(), list.end(), m_pShopItemData), list.end());
    gameObject().SetActive(false);
    Pop(TextTable::Text_SellOut());
  }
  RefreshLobby();
  shop->RefreshUI();
  // backpack can't be null here: slots came from it, and null slots ended the purchase earlier.
  backpack->RefreshUI();
  shop->SaveData();
  Save();
}

void ItemDetailSubPanel::SellSelected() {
  std::vector<StackItem>* list = GetStackItemList();
  StackItem* stack = BoundSlot();
  // ReleaseBag is last in the condition because it needs both pointers and changes the list. A
  // refusal returns before coins or counts are touched.
  if (!list || !stack || !ReleaseBag(*list, *stack)) return;
  PlayerProgress& progress = PlayerProgress::Instance();
  progress.SetCoin(progress.GetCoin() + m_iTotalPrice);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySell();
  // A partial sale leaves the rest in the slot: 12 units with the slider at 5 leave 7. At 0 the
  // slot is emptied.
  stack->m_iCount -= SliderCount();
  if (stack->m_iCount <= 0) Empty(*stack);
  stack->m_bEquip = false;
  Pop(TextTable::Text_SuccessfulSale());
  RefreshLobby();
  AfterStackRemoved();
  if (UIBase* shop = ShownPanel<UIBase>(EUIType::ShopPanel)) shop->RefreshUI();
  Hide();
  Save();
}

// Charges the price and moves the item one quality step on in the blacksmith dictionary, whose
// values are the types currently on offer.
void ItemDetailSubPanel::LevelUp() {
  PlayerProgress& progress = PlayerProgress::Instance();
  PersistManager* persist = PersistManager::Instance();
  const ItemInitial* record = m_pItemInitial;
  if (!persist || !record) return;
  if (progress.GetCoin() < m_iTotalPrice) {
    Pop(TextTable::Text_NotEnoughCoins());
    Save();
    return;
  }
  progress.SetCoin(progress.GetCoin() - m_iTotalPrice);
  const EItemType type = record->m_eItemType;
  const EItemType next = GameUtil::NextQualityItemType(type);
  BlackSmithDict& dict = persist->m_pBlackSmithPersistDict;
  // If the type is already a value, an earlier level-up put it there, and that entry has to
  // advance. Otherwise this is the first step and a new entry with the type as key is added.
  const bool offered = std::any_of(dict.begin(), dict.end(), [type](const auto& e) { return e.second == type; });
  if (offered) {
    // The key is the name up to the first underscore. With types named Sword and Sword_Blue, the
    // first step stores Sword with Sword_Blue; the next one finds Sword_Blue as a value, cuts it
    // to Sword and replaces the value there. A name without an underscore is used whole.
    const std::string_view name = EnumName(type);
    if (const std::optional<EItemType> base = EnumFromName<EItemType>(name.substr(0, name.find('_'))))
      if (EItemType* value = dict.Find(*base)) *value = next;
  } else {
    dict.Add(type, next);
  }
  Pop(TextTable::Text_LevelUpSuccessfully());
  RefreshLobby();
  gameObject().SetActive(false);
  if (UIBase* panel = m_pBlackSmithPanel.Get()) panel->RefreshUI();
  Save();
}

// Sells the entire slot, where SellSelected follows the slider. The price agrees because the count
// row is hidden where this button appears, leaving the slider at the full stack.
void ItemDetailSubPanel::OnSell() {
  if (!SlotLists::CanUseItemsNow()) return;
  std::vector<StackItem>* list = GetStackItemList();
  StackItem* stack = BoundSlot();
  if (!list || !stack || !ReleaseBag(*list, *stack)) return;
  PlayerProgress& progress = PlayerProgress::Instance();
  progress.SetCoin(progress.GetCoin() + m_iTotalPrice);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySell();
  Empty(*stack);
  Pop(TextTable::Text_SuccessfulSale());
  Hide();
  RefreshLobby();
  // The slot sold may belong to another container, so an open backpack is redrawn as well as the
  // bound one.
  RefreshPanel(EUIType::BackPackPanel);
  AfterStackRemoved();
  Save();
}

void ItemDetailSubPanel::OnThrow() {
  if (!SlotLists::CanUseItemsNow()) return;
  std::vector<StackItem>* list = GetStackItemList();
  StackItem* stack = BoundSlot();
  if (!list || !stack || !ReleaseBag(*list, *stack)) return;
  stack->m_iCount -= SliderCount();
  if (stack->m_iCount <= 0) Empty(*stack);
  stack->m_bEquip = false;
  Hide();
  RefreshLobby();
  AfterStackRemoved();
  // Outside a match the change is written right away; during one, nothing is written here.
  if (!IMatch::Instance())
    if (PersistManager* persist = PersistManager::Instance()) persist->WriteToPlayerPrefs(false);
}

// Moves the shared selected stack into the open backpack. It works on m_pSelectedStackItem, not on
// the bound slot, while the bound container supplies the source list for the bag rules.
void ItemDetailSubPanel::OnTake() {
  StackItem* s = StackItemContainer::m_pSelectedStackItem;
  const bool partnerBox = IsBoxOf(static_cast<int>(EUIType::PartnerBackPackPanel));
  auto* backpack = ShownPanel<BackPackPanel>(EUIType::BackPackPanel);
  if (s && s->m_eItemType != EItemType::None) {
    std::vector<StackItem>* from = GetStackItemList();
    // Checked before the move, so a partner's bag that can't be given up stays where it is and
    // neither list changes.
    if (partnerBox && s->m_bEquip && from && BagRules::decreaseSpaceCheck &&
        BagRules::decreaseSpaceCheck(*from, *s) == -1) {
      BackPackPanel::ShowWarnningCells(*from, *s);
      Pop(TextTable::Text_SuppliesInBackpackGrid());
      return;
    }
    std::vector<StackItem>* to = backpack ? backpack->m_pStackItemList : nullptr;
    std::int32_t placed = 0;
    StackItem* slot = to ? StackItem::AddToList(*to, s->m_eItemType, s->m_iCount, s->m_iEndure, placed) : nullptr;
    if (!slot) {
      // A null slot means that not everything fitted, and placed holds the units that did. They
      // are taken off the source so that none exist twice: with 10 units and 4 placed, 6 stay
      // behind.
      s->m_iCount -= placed;
      Pop(TextTable::Text_NotEnoughSpace());
    } else {
      // The bag's space is given up only once the item has arrived, and before Empty clears the
      // equip flag tested here.
      if (partnerBox && s->m_bEquip && from && BagRules::decreaseSpace) BagRules::decreaseSpace(*from, *s);
      if (SlotLists::ShouldAutoEquip(*to, *slot, true)) SlotLists::ToggleEquip(*slot, *to, backpack->PanelRole());
      Empty(*s);
    }
    StackItemContainer::m_pSelectedStackItem = nullptr;
    if (backpack) backpack->RefreshUI();
  }
  // Runs without a selection too, so the open source panels are redrawn and their detail boxes
  // closed in either case.
  for (EUIType type : {EUIType::DepositoryPanel, EUIType::PartnerBackPackPanel})
    if (auto* panel = ShownPanel<StackItemContainer>(type)) {
      panel->RefreshUI();
      panel->HideItemDetail();
    }
}

// The reverse of OnTake: moves the selected stack out of the bound container into the depository
// if that is open, otherwise into the partner's backpack. With neither open there is no target
// list, and the outcome is the message about space.
void ItemDetailSubPanel::OnDeposit() {
  StackItem* s = StackItemContainer::m_pSelectedStackItem;
  if (s && s->m_eItemType != EItemType::None) {
    std::vector<StackItem>* from = GetStackItemList();
    if (s->m_bEquip && from && BagRules::decreaseSpaceCheck && BagRules::decreaseSpaceCheck(*from, *s) == -1) {
      BackPackPanel::ShowWarnningCells(*from, *s);
      Pop(TextTable::Text_SuppliesInBackpackGrid());
      return;
    }
    auto* target = ShownPanel<StackItemContainer>(EUIType::DepositoryPanel);
    const bool partner = !target;
    if (!target) target = ShownPanel<StackItemContainer>(EUIType::PartnerBackPackPanel);
    std::vector<StackItem>* to = target ? target->m_pStackItemList : nullptr;
    std::int32_t placed = 0;
    StackItem* slot = to ? StackItem::AddToList(*to, s->m_eItemType, s->m_iCount, s->m_iEndure, placed) : nullptr;
    if (!slot) {
      s->m_iCount -= placed;
      Pop(TextTable::Text_NotEnoughSpace());
    } else {
      if (s->m_bEquip && from && BagRules::decreaseSpace) BagRules::decreaseSpace(*from, *s);
      Empty(*s);
      // Equipping applies to a partner only; goods put into the depository stay unequipped.
      if (partner && SlotLists::ShouldAutoEquip(*to, *slot, true)) {
        const auto* view = dynamic_cast<const BackPackPanel*>(target);
        SlotLists::ToggleEquip(*slot, *to, view ? view->PanelRole() : nullptr);
      }
    }
    StackItemContainer::m_pSelectedStackItem = nullptr;
    if (target) target->RefreshUI();
  }
  if (auto* backpack = ShownPanel<StackItemContainer>(EUIType::BackPackPanel)) {
    backpack->RefreshUI();
    backpack->HideItemDetail();
  }
}

// Finds the owning panel from the stack itself, so the same button works for the player's and a
// partner's backpack. The selection is cleared before the toggle, which may change the list.
void ItemDetailSubPanel::OnEquip() {
  StackItem* stack = m_pStackItem;
  if (!stack) return;
  BackPackPanelView* view = SlotLists::GetOwnerBackPackPanel(*stack);
  auto* panel = dynamic_cast<BackPackPanel*>(view);
  std::vector<StackItem>* slots = view ? view->PanelSlotList() : nullptr;
  if (!panel || !slots) return;
  StackItemContainer::m_pSelectedStackItem = nullptr;
  SlotLists::ToggleEquip(*stack, *slots, SlotLists::GetOwnerRole(*stack));
  panel->HideItemDetail();
}

// Uses an item during a match. The item already in hand is triggered at once; another one is first
// switched to, which is done through the role's state machine.
void ItemDetailSubPanel::OnSwitch() {
  const IMatch* match = IMatch::Instance();
  if (!match) {
    Pop(TextTable::Text_UseItAfterStartingTheGame());
    return;
  }
  StackItem* stack = m_pStackItem;
  if (!stack) return;
  Role* role = nullptr;
  // A partner's box acts on that partner, and other boxes on the match's player.
  if (IsBoxOf(static_cast<int>(EUIType::PartnerBackPackPanel))) {
    const auto* panel = dynamic_cast<const BackPackPanel*>(m_pStackItemContainer.Get());
    role = panel ? panel->m_pRole.Get() : nullptr;
  } else {
    role = dynamic_cast<Role*>(match->m_pPlayer.Get());
  }
  constexpr int kLayer = 2;
  if (!role) return;
  const eng::Animator* animator = role->m_pAnimator.Get();
  // The request is dropped without a message while the role is mid-transition, can't act, is
  // already switching or has no transition into the switch state.
  if ((animator && animator->IsInTransition(kLayer)) || role->LoseControl() || role->LoseSwitch(stack->m_iIndex) ||
      role->CurrentState(kLayer) == CharacterState::Switch ||
      role->GetDesireStateTransition(CharacterState::Switch, kLayer) == 0)
    return;
  if (stack->m_pItem && stack->m_pItem.Get() == role->m_pAcitveItem.Get()) {
    // Read before the press, which may use up a unit and change the stack. A count of 1 or less
    // means that the last unit was used, so the selection is cleared and the box closes.
    const std::int32_t count = stack->m_iCount;
    role->OnTouchDownA();
    role->OnTouchUpA();
    if (count <= 1) {
      StackItemContainer::m_pSelectedStackItem = nullptr;
      Hide();
      RefreshPanel(EUIType::BackPackPanel);
    }
    return;
  }
  role->SynchronizeTriggerToOthers(CharacterState::Switch, kLayer, stack->m_iIndex, CharacterState::None);
}

// Acts on the recipe shown, in one of two ways: a compositor is given its product type, while an
// ordinary work table makes the item now.
void ItemDetailSubPanel::OnMake() {
  if (!SlotLists::CanUseItemsNow()) return;
  auto* table = dynamic_cast<WorkTablePanel*>(m_pWorkTablePanel.Get());
  const ItemInitial* record = m_pItemInitial;
  if (!table || !record) return;
  if (table->m_bForCompositor) {
    // A compositor only takes its product type here; it makes on its own from its slots.
    if (auto* compositor = dynamic_cast<Compositor*>(table->m_pBuild.Get())) {
      compositor->SetProductType(record->m_eItemType);
      // The queue is emptied whenever a product type is chosen, so entries queued earlier don't
      // remain beside the new choice.
      for (StackItem& slot : compositor->m_pQueueItemList) Empty(slot);
      if (GameUtil::AllStacksEmpty(compositor->m_pStackItemList)) Pop(TextTable::Text_RawMaterialsNotInserted());
    }
    // Choosing a product ends the visit: the table closes and the in-game panel returns, even
    // after the message about missing materials.
    table->OnClose();
    if (UIManager* ui = UIManager::Instance()) ui->ActiveInGamePanel(true);
    return;
  }
  bool canMake = false;
  // OnMake runs twice. The call with true leaves its answer in canMake, which decides whether a
  // sound plays; the call with false follows in both cases and receives that answer.
  table->OnMake(true, record, canMake);
  if (canMake)
    if (SoundManager* sound = SoundManager::Instance()) {
      // Cargo recipes play the cooking sound and the others the blacksmith's.
      if (GameUtil::HasRootItemType(record->m_iRootItemType, ERootItemType::Cargo))
        sound->PlayCook();
      else
        sound->PlayBlacksmith();
    }
  table->OnMake(false, record, canMake);
}

// Registers the widget handles by name, after those of the base class. Bindings made at run time,
// such as m_pStackItem, m_pShopPanel and m_iIndex, are not listed here. A new widget handle needs
// its own line to appear in the table.
void ItemDetailSubPanel::Reflect(eng::FieldTable& t) {
  IndexGradeItemCellView::Reflect(t);
  t.Add("m_pNameText", &ItemDetailSubPanel::m_pNameText);
  t.Add("m_pDescriptionText", &ItemDetailSubPanel::m_pDescriptionText);
  t.Add("m_pBuyCountSlider", &ItemDetailSubPanel::m_pBuyCountSlider);
  t.Add("m_pTotalPriceText", &ItemDetailSubPanel::m_pTotalPriceText);
  t.Add("m_pBuyOrSaleCountText", &ItemDetailSubPanel::m_pBuyOrSaleCountText);
  t.Add("m_pBuyCommonShortcutGo", &ItemDetailSubPanel::m_pBuyCommonShortcutGo);
  t.Add("m_pSaleCommonShortcutGo", &ItemDetailSubPanel::m_pSaleCommonShortcutGo);
  t.Add("m_pBuyOrSaleCountGo", &ItemDetailSubPanel::m_pBuyOrSaleCountGo);
  t.Add("m_pBuyOrSaleButtonGo", &ItemDetailSubPanel::m_pBuyOrSaleButtonGo);
  t.Add("m_pThrowButtonGo", &ItemDetailSubPanel::m_pThrowButtonGo);
  t.Add("m_pEquipButtonGo", &ItemDetailSubPanel::m_pEquipButtonGo);
  t.Add("m_pDepositButtonGo", &ItemDetailSubPanel::m_pDepositButtonGo);
  t.Add("m_pTakeButtonGo", &ItemDetailSubPanel::m_pTakeButtonGo);
  t.Add("m_pSwitchButtonGo", &ItemDetailSubPanel::m_pSwitchButtonGo);
  t.Add("m_pSellButtonGo", &ItemDetailSubPanel::m_pSellButtonGo);
  t.Add("m_pMakeButtonGo", &ItemDetailSubPanel::m_pMakeButtonGo);
  t.Add("m_pWorkTableCellGroupGo", &ItemDetailSubPanel::m_pWorkTableCellGroupGo);
  t.Add("m_pEquipText", &ItemDetailSubPanel::m_pEquipText);
  t.Add("m_pMakeText", &ItemDetailSubPanel::m_pMakeText);
  t.Add("m_pThrowText", &ItemDetailSubPanel::m_pThrowText);
  t.Add("m_pDepositText", &ItemDetailSubPanel::m_pDepositText);
  t.Add("m_pSellText", &ItemDetailSubPanel::m_pSellText);
  t.Add("m_pTakeText", &ItemDetailSubPanel::m_pTakeText);
  t.Add("m_pSwitchText", &ItemDetailSubPanel::m_pSwitchText);
}

}  // namespace hw
