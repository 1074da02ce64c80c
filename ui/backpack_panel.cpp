/*
 * Runs the item panels: the backpack of a chosen character with its status text, a partner's
 * backpack on the left, and the depository, which also serves chests and a building's materials.
 * The static Show functions settle the choice kept in ChoosePartnerPanel and hand a slot list to
 * UIManager as arguments; InitArgs then sets the role, titles and buttons from them. The panels
 * work on that list through m_pStackItemList, a pointer to slots that belong to a role, a building
 * or the save data. Adding a slot can move the others, so the items' links to their slots must
 * then be renewed.
 */
#include "ui/backpack_panel.h"

#include <algorithm>
#include <array>
#include <string>

#include "characters/character_services.h"
#include "characters/role.h"
#include "combat/items/build.h"
#include "combat/items/item.h"
#include "combat/items/shop.h"
#include "data/character_initial.h"
#include "data/stack_item.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_manager.h"
#include "ui/choose_partner_panel.h"
#include "ui/grade_rows.h"
#include "ui/item_detail_panel.h"

namespace hw {
namespace {

// Both panels fit side by side: at 900 wide, the one centred at -470 spans -920 to -20 and the one
// at 470 spans 20 to 920, a gap of 40. A wider panel needs centres further apart.
constexpr eng::Vector2 kPanelSize{900.f, 1000.f};
constexpr eng::Vector2 kLeftCentre{-470.f, 0.f};
constexpr eng::Vector2 kRightCentre{470.f, 0.f};

// The lobby is simply the state in which no match instance exists.
bool InMatch() { return IMatch::Instance() != nullptr; }

std::string OneDecimal(float v) { return FormatText("{0:F1}", v); }

// Truncated toward zero, as the status shows whole numbers.
std::int32_t Whole(float v) { return static_cast<std::int32_t>(v); }

}  // namespace

// ---- Backpack ----

void BackPackPanel::ShowBackPackPanel(bool keepChoice) {
  // The reset has to come before the slot list is looked up, since the lookup goes by the chosen
  // character.
  if (!keepChoice) ChoosePartnerPanel::ResetData();
  if (UIManager* ui = UIManager::Instance())
    ui->ShowSurface(EUIType::BackPackPanel, {SlotLists::GetSelectedCharacterBackPack()});
}

// The flash goes to the panel that owns the slot; when none is found, nothing happens.
void BackPackPanel::ShowWarnningCells(std::vector<StackItem>& slots, StackItem& slot) {
  if (BackPackPanelView* panel = SlotLists::GetOwnerBackPackPanel(slot)) panel->ShowWarnningCell(slots, slot);
}

// The text is kept even when there is no detail box to show it.
void BackPackPanel::SetEquipText(std::string_view text) {
  m_sEquipText = text;
  if (ItemDetailSubPanel* box = DetailBox())
    if (eng::ui::Text* caption = box->m_pEquipText.Get()) caption->SetText(m_sEquipText);
}

void BackPackPanel::ShowWarnningCell(std::vector<StackItem>& slots, StackItem& slot) {
  m_pWarnningCellList.clear();
  m_pWarnningClock.Restart();
  const std::int32_t space = slot.m_pItemInitial ? slot.m_pItemInitial->m_iSpace : 0;
  // The bag's slots are taken to be the last ones of the list: with 30 slots and a bag of 4,
  // marking starts at index 26 and covers 26 to 29. A slot without item data counts as space 0, so
  // the start equals the size and nothing in the list is marked.
  m_iWarnningFromIndex = static_cast<std::int32_t>(slots.size()) - space;
  // The upper bound comes from the list this panel shows, so spare cells of the last row, past the
  // final slot, stay unmarked.
  const std::int32_t end = m_pStackItemList ? static_cast<std::int32_t>(m_pStackItemList->size()) : 0;
  eng::ui::ScrollList* list = m_pListView.Get();
  const int rows = list ? GetNumberOfCells(*list) : 0;
  std::int32_t index = 0;
  for (int r = 0; r < rows; ++r) {
    auto* row = dynamic_cast<StackItemRow*>(list->GetActiveCell(r));
    if (!row) {
      // A row without an active cell still stands for its slots, so the index skips a full row.
      // Without this, later cells would be matched with the wrong slots: at 5 cells per row, row 1
      // must begin at 5 even if row 0 is absent.
      index += m_iNumberOfCellsPerRow;
      continue;
    }
    for (const eng::Handle<StackItemCell>& h : row->m_pStackItemCellArray) {
      if (StackItemCell* cell = h.Get(); cell && index >= m_iWarnningFromIndex && index < end)
        m_pWarnningCellList.push_back(h);
      ++index;
    }
  }
  // The previous fade lowered the alpha of the shared colour, so a new flash has to restore it.
  m_vWarnningColor.a = m_fWarnningStartAlpha;
  for (const eng::Handle<StackItemCell>& h : m_pWarnningCellList) {
    StackItemCell* cell = h.Get();
    if (!cell) continue;
    if (eng::ui::Image* image = cell->m_pWarnningImage.Get()) image->SetColor(m_vWarnningColor);
    if (eng::GameObject* go = cell->m_pWarnningImageGo.Get()) go->SetActive(true);
  }
}

void BackPackPanel::OnUpdate() {
  StackItemContainer::OnUpdate();
  // The cells keep their full tint for the first 0.8 of the 1 second and fade only during the last
  // 0.2.
  if (!m_pWarnningClock.IsUp() && m_pWarnningClock.Remaining() < kWarnningFadeSeconds) {
    for (const eng::Handle<StackItemCell>& h : m_pWarnningCellList) {
      StackItemCell* cell = h.Get();
      if (!cell) continue;
      // The one colour is shared, so it loses alpha once for each live cell: five cells take off
      // 0.5 per second together, and in a frame the later cells get a slightly fainter tint than
      // the earlier ones.
      m_vWarnningColor.a -= kWarnningFadeRate * GameManager::m_fDeltaTime;
      if (eng::ui::Image* image = cell->m_pWarnningImage.Get()) image->SetColor(m_vWarnningColor);
    }
  }
  // The fade need not reach zero; whatever tint is left disappears here as the image objects are
  // switched off.
  if (m_pWarnningClock.ConsumeUp())
    for (const eng::Handle<StackItemCell>& h : m_pWarnningCellList)
      if (StackItemCell* cell = h.Get())
        if (eng::GameObject* go = cell->m_pWarnningImageGo.Get()) go->SetActive(false);
}

void BackPackPanel::InitArgs(const UIArgs& args) {
  // Two arguments mean that the opener named the role, as the partner form does. With the slots
  // alone, the role is looked up by the chosen id, and only in a match; the result is null if the
  // id belongs to no Role.
  if (args.size() >= 2) {
    m_pRole = UIArg<Role*>(args, 1);
  } else if (InMatch()) {
    const PersistManager* persist = PersistManager::Instance();
    m_pRole = persist ? dynamic_cast<Role*>(persist->FindRole(ChoosePartnerPanel::m_iSelectedId)) : nullptr;
  } else {
    m_pRole = nullptr;
  }
  StackItemContainer::InitArgs(args);
  // A panel closed in the middle of a flash could otherwise reopen with its cells still red.
  for (const eng::Handle<StackItemCell>& h : m_pWarnningCellList)
    if (StackItemCell* cell = h.Get())
      if (eng::GameObject* go = cell->m_pWarnningImageGo.Get()) go->SetActive(false);
  if (eng::GameObject* talent = m_pShowTalentPanelButtonGo.Get()) talent->SetActive(false);
  ShowTalentButton();
  WriteText(m_pTitleNameText, TextTable::Text_Backpack());
}

void BackPackPanel::ShowTalentButton() {
  // Talents are spent only on a live role, so the button shows exactly with one.
  if (eng::GameObject* talent = m_pShowTalentPanelButtonGo.Get()) talent->SetActive(m_pRole.Get() && InMatch());
}

// The text has two parts. The first works without a saved record and then shows 0 for Lv and Ex; a
// missing active item or missing current data also reads as 0. The second part lists the
// attributes and needs both the record and the initial data.
std::string BackPackPanel::StatusText(Role& role) {
  const Item* active = role.m_pAcitveItem.Get();
  const float attack = active ? active->Attack() : 0.f;
  const float health = role.m_pCurrentData ? role.m_pCurrentData->Health() : 0.f;
  // One factor scales all three armour shares: a share of 0.5 reads 50 while the clock's value is
  // 1, and 25 when it is 0.5.
  const float armor = role.m_pTemporaryArmorClock.Value() * 100.f;
  const CharacterPersist* p = role.m_pCharacterPersist.get();
  std::string text = FormatText(TextTable::Text_BackpackStatsFormat(), OneDecimal(role.MaxHealth()),
                                OneDecimal(health), OneDecimal(attack), OneDecimal(role.MaxSpeed()),
                                Whole(role.m_fHeadArmor * armor), Whole(role.m_fBodyArmor * armor),
                                Whole(role.m_fLimbArmor * armor), p ? p->Lv : 0, p ? p->Ex : 0);
  const CharacterInitial* d = role.m_pInitialData.get();
  if (!p || !d) return text;
  // Base stats are turned into points, cut to whole numbers, and only then joined by the record's
  // points. Health 100 gives 20, and with an HlSP of 3 the text shows 23; mana 100 gives 6, not
  // 6.7.
  text += FormatText(TextTable::Text_LabelValuePairsFormat(), TextTable::Text_Health(),
                     Whole(d->m_fHealth / 5.f) + p->HlSP, TextTable::Text_Strength(), Whole(d->m_fAttack) + p->SgSP,
                     TextTable::Text_Agility(), Whole((d->m_fAgility - 1.f) / 0.035f) + p->AgSP,
                     TextTable::Text_Stamina(), Whole(d->m_fStamina) + p->SmSP, TextTable::Text_Mana(),
                     Whole(d->m_fMana / 15.f) + p->MaSP, TextTable::Text_Intellect(), d->m_iIntellect + p->ItSP,
                     TextTable::Text_Glamour(), d->m_iGlamour + p->GgSP, TextTable::Text_Fortune(),
                     d->m_iFortune + p->FtSP);
  return text;
}

void BackPackPanel::RefreshUI() {
  StackItemContainer::RefreshUI();
  Role* role = m_pRole.Get();
  if (eng::ui::Text* status = m_pStatusText.Get()) {
    if (role) status->SetText(StatusText(*role));
    // The whole area is switched through the parent. In the layout built here the status title
    // sits under the same parent, so it disappears together with the text.
    if (eng::Transform* parent = status->transform().parent()) parent->gameObject().SetActive(role != nullptr);
  }
  ShowTalentButton();
  // This call is virtual, so the partner form sets its own marks from the same refresh.
  VMRefreshUI();
}

// Both flags are written, not just the true one, because a slot may still carry the mark of the
// other form.
void BackPackPanel::VMRefreshUI() {
  if (!m_pStackItemList) return;
  for (StackItem& s : *m_pStackItemList) {
    s.m_bOwnerIsBackPack = true;
    s.m_bOwnerIsPartnerBackPack = false;
  }
}

void BackPackPanel::VMOnClose() {
  if (UIManager* ui = UIManager::Instance(); ui && ui->UIBaseIsActive(EUIType::PartnerBackPackPanel))
    ui->CloseActiveUIBase(EUIType::PartnerBackPackPanel);
}

// The partner form inherits this close, so closing it also shuts the three panels below and clears
// the choice. Its VMOnClose is empty, which keeps it from asking for its own close again.
void BackPackPanel::OnClose() {
  StackItemContainer::OnClose();
  if (UIManager* ui = UIManager::Instance())
    for (EUIType type : {EUIType::ShopPanel, EUIType::DepositoryPanel, EUIType::WorkTablePanel})
      if (ui->UIBaseIsActive(type)) ui->CloseActiveUIBase(type);
  VMOnClose();
  ChoosePartnerPanel::m_iSelectedId = 0;
}

void BackPackPanel::DisablePanel() { StackItemContainer::DisablePanel(); }

void BackPackPanel::ShowTalentPanel() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (!InMatch()) {
    ui->ShowPopMessage(TextTable::Text_TalentPointsOnlyInGame());
    return;
  }
  static constexpr std::array<EUIType, 5> kEntries{EUIType::PartnerBackPackPanel, EUIType::DepositoryPanel,
                                                   EUIType::BlackSmithPanel, EUIType::WorkTablePanel,
                                                   EUIType::ShopPanel};
  ui->ShowSurface(EUIType::TalentPanel, {m_pRole.Get(), ui->GetEnterUIType(kEntries)});
}

Role* BackPackPanel::PanelRole() const { return m_pRole.Get(); }

void BackPackPanel::BuildBackPack(eng::Vector2 centre) {
  using namespace eng::ui;
  BuildContainer(centre, kPanelSize);
  eng::GameObject& self = gameObject();
  // Positions count from the panel's centre, so top is 500: the title sits at 460, and the status
  // area, 160 high around 350, fills 270 to 430.
  const float top = kPanelSize.y * 0.5f;
  m_pTitleNameText = &CreateText(self, "Title", {}, {-250.f, top - 40.f}, {300.f, 50.f});
  eng::GameObject& status = CreateUIObject(self, "Status", {0.f, top - 150.f}, {kPanelSize.x - 40.f, 160.f});
  m_pStatusTitleText = &CreateText(status, "StatusTitle", {}, {-300.f, 60.f}, {240.f, 30.f});
  m_pStatusText = &CreateText(status, "StatusText", {}, {0.f, -10.f}, {kPanelSize.x - 60.f, 130.f});
  m_pTalentPoint = &CreateText(self, "TalentPoint", {}, {250.f, -top + 50.f}, {200.f, 40.f});
  Button& talent = CreateButton(self, kTalentButtonName, {250.f, -top + 50.f}, {200.f, 70.f});
  BindClick(&talent, *this, [this] { ShowTalentPanel(); });
  m_pShowTalentPanelButtonGo = &talent.gameObject();
  // The button stays hidden until ShowTalentButton finds a role in a match.
  talent.gameObject().SetActive(false);
}

void BackPackPanel::OnCreate() {
  // The layout is made in code only when the panel has no list yet; a panel that already has one
  // keeps its widgets.
  if (!m_pListView) BuildBackPack(kRightCentre);
  StackItemContainer::OnCreate();
}

void BackPackPanel::OnStart() {
  StackItemContainer::OnStart();
  WriteText(m_pTalentPoint, TextTable::Text_TalentPoint());
  WriteText(m_pStatusTitleText, TextTable::Text_CharacterAttributes());
}

// Only the widget handles are registered on top of the container's fields. The role and the
// warning cells are runtime state, set by InitArgs and ShowWarnningCell.
void BackPackPanel::Reflect(eng::FieldTable& t) {
  StackItemContainer::Reflect(t);
  t.Add("m_pTitleNameText", &BackPackPanel::m_pTitleNameText);
  t.Add("m_pShowTalentPanelButtonGo", &BackPackPanel::m_pShowTalentPanelButtonGo);
  t.Add("m_pTalentPoint", &BackPackPanel::m_pTalentPoint);
  t.Add("m_pStatusTitleText", &BackPackPanel::m_pStatusTitleText);
  t.Add("m_pStatusText", &BackPackPanel::m_pStatusText);
}

// ---- Partner backpack ----

void PartnerBackPackPanel::ShowPartnerBackPackPanel(Role* role, std::vector<StackItem>* slots, bool keepChoice) {
  if (!keepChoice) ChoosePartnerPanel::ResetData();
  // The order matters: InitArgs reads the role from position 1, after the slots.
  if (UIManager* ui = UIManager::Instance()) ui->ShowSurface(EUIType::PartnerBackPackPanel, {slots, role});
}

void PartnerBackPackPanel::InitArgs(const UIArgs& args) {
  BackPackPanel::InitArgs(args);
  // This must follow the base entry, which writes the plain backpack title into the same text.
  WriteText(m_pTitleNameText, TextTable::Text_PartnerBackpack());
}

void PartnerBackPackPanel::VMRefreshUI() {
  if (!m_pStackItemList) return;
  for (StackItem& s : *m_pStackItemList) {
    s.m_bOwnerIsBackPack = false;
    s.m_bOwnerIsPartnerBackPack = true;
  }
}

void PartnerBackPackPanel::OnCreate() {
  // The left build has to come first: the base builds on the right only while there is no list, so
  // it then leaves this layout alone.
  if (!m_pListView) BuildBackPack(kLeftCentre);
  BackPackPanel::OnCreate();
}

void PartnerBackPackPanel::OnStart() { BackPackPanel::OnStart(); }

// ---- Depository ----

std::int32_t DepositoryPanel::CapacityPrice(std::size_t slots) {
  // Slots up to the free count cost nothing, as the clamp lifts negative results to 0. A list of
  // 30 gives 10 and one of 45 gives 160. Working in 64 bits lets a large product be clamped before
  // it is narrowed to 32.
  const std::int64_t price = kPricePerSlot * (static_cast<std::int64_t>(slots) - kFreeSlots);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(price, 0, INT32_MAX));
}

void DepositoryPanel::ShowDepositoryPanel(std::vector<StackItem>* slots, bool keepChoice) {
  if (!keepChoice) ChoosePartnerPanel::ResetData();
  UIManager* ui = UIManager::Instance();
  const PersistManager* persist = PersistManager::Instance();
  if (!ui) return;
  // A missing save manager is treated like having no partner: the slots open on the left and the
  // backpack on the right. With a partner, only the choice panel opens here, and it receives the
  // slots.
  if (!persist || persist->PlayerNotHaveMate()) {
    ui->ShowSurface(EUIType::DepositoryPanel, {slots});
    ui->ShowSurface(EUIType::BackPackPanel, {SlotLists::GetSelectedCharacterBackPack()});
  } else {
    ui->ShowSurface(EUIType::ChoosePartnerPanel, {slots});
  }
}

void DepositoryPanel::InitArgs(const UIArgs& args) {
  StackItemContainer::InitArgs(args);
  const bool* compositor = UIArg<bool>(args, 1);
  m_bForCompositor = compositor && *compositor;
  const PersistManager* persist = PersistManager::Instance();
  // The depository is recognised by the address of its list, not by its contents, so any other
  // list is titled as a chest and gets no capacity button. The material area is tested before
  // either.
  const bool depository = persist && m_pStackItemList == &persist->m_pDepositoryPersistList;
  bool capacity = false;
  if (m_bForCompositor) {
    WriteText(m_pTitleNameText, TextTable::Text_MaterialPlacementArea());
  } else if (depository) {
    WriteText(m_pTitleNameText, TextTable::Text_Depot());
    capacity = true;
  } else {
    WriteText(m_pTitleNameText, TextTable::Text_Chest());
  }
  if (eng::GameObject* button = m_pDepositoryCapacityGo.Get()) button->SetActive(capacity);
  WriteText(m_pDepositoryCapacityText, TextTable::Text_AddCapacity());
}

void DepositoryPanel::DisablePanel() {
  StackItemContainer::DisablePanel();
  if (PersistManager* persist = PersistManager::Instance()) persist->SaveAll(true);
}

void DepositoryPanel::OnDepositoryCapacity() {
  UIManager* ui = UIManager::Instance();
  if (!ui || !m_pStackItemList) return;
  // The price is fixed when the question is asked, so the amount charged is the amount shown.
  const std::int32_t price = CapacityPrice(m_pStackItemList->size());
  // The dialog may outlive the panel, so the callback holds a handle and drops the purchase if the
  // panel is gone.
  const eng::Handle<DepositoryPanel> self(this);
  ui->ShowDialog(
      FormatText(TextTable::Text_DepotCapacityPriceFormat(), price),
      [self, price] {
        DepositoryPanel* panel = self.Get();
        UIManager* manager = UIManager::Instance();
        if (!panel || !manager || !panel->m_pStackItemList) return;
        PlayerProgress& progress = PlayerProgress::Instance();
        // The balance is read on confirmation, since it may have changed while the dialog was
        // open.
        if (progress.GetCoin() < price) {
          manager->ShowPopMessage(TextTable::Text_NotEnoughCoins());
          return;
        }
        progress.SetCoin(progress.GetCoin() - price);
        manager->ShowPopMessage(TextTable::Text_InventoryCapacityIncreased());
        std::vector<StackItem>& slots = *panel->m_pStackItemList;
        // The new slot's index is the old size, so a list of 30 gets slot 30 and the numbering
        // stays unbroken.
        slots.emplace_back(static_cast<std::int32_t>(slots.size()));
        // The slots may have moved: each live item points at its slot again.
        for (StackItem& s : slots)
          if (Item* item = s.m_pItem.Get()) item->m_pStackItem = &s;
        // The write comes after the coins, the list and the item links have all been updated, so
        // it does not catch a half-made purchase.
        if (PersistManager* persist = PersistManager::Instance()) persist->WriteToPlayerPrefs(false);
        panel->RefreshUI();
        manager->HideDialog();
      },
      [] {
        if (UIManager* manager = UIManager::Instance()) manager->HideDialog();
      });
}

void DepositoryPanel::OnCreate() {
  using namespace eng::ui;
  if (!m_pListView) {
    BuildContainer(kLeftCentre, kPanelSize);
    eng::GameObject& self = gameObject();
    const float top = kPanelSize.y * 0.5f;
    m_pTitleNameText = &CreateText(self, "Title", {}, {-250.f, top - 40.f}, {300.f, 50.f});
    Button& capacity = CreateButton(self, kCapacityButtonName, {260.f, -top + 50.f}, {220.f, 70.f},
                                    std::string(TextTable::Text_AddCapacity()));
    m_pDepositoryCapacityText = capacity.gameObject().GetComponentInChildren<Text>(true);
    m_pDepositoryCapacityGo = &capacity.gameObject();
    BindClick(&capacity, *this, [this] { OnDepositoryCapacity(); });
  }
  StackItemContainer::OnCreate();
}

void DepositoryPanel::Reflect(eng::FieldTable& t) {
  StackItemContainer::Reflect(t);
  t.Add("m_pTitleNameText", &DepositoryPanel::m_pTitleNameText);
  t.Add("m_pDepositoryCapacityText", &DepositoryPanel::m_pDepositoryCapacityText);
  t.Add("m_pDepositoryCapacityGo", &DepositoryPanel::m_pDepositoryCapacityGo);
  t.Add("m_bForCompositor", &DepositoryPanel::m_bForCompositor);
}

// ---- Dialogue commands ----

void BindItemPanelDialogueHooks(DialoguePanels& panels) {
  panels.depository = [] {
    PersistManager* persist = PersistManager::Instance();
    DepositoryPanel::ShowDepositoryPanel(persist ? &persist->m_pDepositoryPersistList : nullptr, false);
  };
  panels.partnerBackPack = [](Role& partner) {
    // The choice is reset once here, and both calls then keep it, so the second opening does not
    // disturb the first.
    ChoosePartnerPanel::ResetData();
    BackPackPanel::ShowBackPackPanel(true);
    PartnerBackPackPanel::ShowPartnerBackPackPanel(&partner, &partner.m_pBackPackDataList, true);
  };
  panels.shop = [](Role& merchant) { ShopPanel::ShowShopPanel(merchant, false); };
  panels.crate = [](eng::Component& building) {
    // The hook accepts any component, but only a Build has slots to show; others are ignored.
    if (auto* build = dynamic_cast<Build*>(&building)) DepositoryPanel::ShowDepositoryPanel(&build->m_pStackItemList, false);
  };
}

}  // namespace hw
