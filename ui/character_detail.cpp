/*
 * Drives the box that shows one tapped character and carries out the action its owner list allows.
 * A list calls its own SetInfo overload, which stores the owner, shows or toggles the box, takes
 * the record and ends in RefreshUI. RefreshUI works out m_iTotalPrice and picks the buttons from
 * the owner handles. A button tap then reads that same state, so RefreshUI must have run for the
 * current record before an action does. Hiring, selling and disbanding change the persist list
 * first, then the party's rows, then repaint the open panels and save.
 */
#include "ui/character_detail.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/items/slot_lists.h"
#include "data/character_initial.h"
#include "data/enums/squad_commands.h"
#include "data/stack_item.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/team.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "ui/character_lists.h"
#include "ui/grade_rows.h"
#include "ui/hero_panel.h"

namespace hw {
namespace {

// A handle that yields no object is skipped, so RefreshUI can switch widgets that a given box does
// not have.
void SetShown(const eng::Handle<eng::GameObject>& handle, bool shown) {
  if (eng::GameObject* o = handle.Get()) o->SetActive(shown);
}

void Pop(std::string_view text) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text);
}

void SaveAll() {
  if (PersistManager* persist = PersistManager::Instance()) persist->SaveAll(true);
}

void RefreshLobby() {
  if (UIManager* ui = UIManager::Instance()) ui->LobbyRefreshUI();
}

// Null without a UI manager or when it gives no panel of that type; callers test the result and
// update the second list only if it is there.
template <class T>
T* OpenPanel(EUIType type) {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->GetActiveUIBase<T>(type) : nullptr;
}

void RefreshBox(const eng::Handle<CharacterDetailSubPanel>& box) {
  if (CharacterDetailSubPanel* b = box.Get()) b->RefreshUI();
}

// Makes a button of one fixed size with a blank caption. The caption text is looked up only when a
// handle is passed, so that OnCreate or RefreshUI can write it later.
eng::GameObject& ActionButton(eng::GameObject& box, const char* name, eng::Vector2 position, std::function<void()> action,
                              const eng::Component& owner, eng::Handle<eng::ui::Text>* caption = nullptr) {
  eng::ui::Button& button = eng::ui::CreateButton(box, name, position, {220.f, 70.f}, " ");
  BindClick(&button, owner, std::move(action));
  if (caption) *caption = button.gameObject().GetComponentInChildren<eng::ui::Text>(true);
  return button.gameObject();
}

}  // namespace

// Builds the widgets as children of one object and keeps them in the box's handles. The buttons
// that depend on the owner are switched off at the end and RefreshUI turns on those that apply;
// the buy or sale button is the one left on.
CharacterDetailSubPanel& CharacterDetailSubPanel::Create(eng::GameObject& parent, const char* name,
                                                         eng::Vector2 position) {
  using namespace eng::ui;
  eng::GameObject& o = CreateUIObject(parent, name, position, {800.f, 420.f});
  o.SetActive(false);
  auto* box = o.AddComponent<CharacterDetailSubPanel>();
  box->m_pGradeImage = &CreateImage(o, "Grade", {-330.f, 120.f}, {120.f, 120.f});
  // The icon shares the centre of the grade image and is 20 smaller each way, which leaves a
  // border of 10 around it.
  box->m_pIconImage = &CreateImage(o, "Icon", {-330.f, 120.f}, {100.f, 100.f});
  box->m_pNameText = &CreateText(o, "Name", {}, {0.f, 170.f}, {500.f, 40.f});
  box->m_pDescriptionText = &CreateText(o, "Description", {}, {60.f, 80.f}, {600.f, 140.f});
  box->m_pTotalPriceText = &CreateText(o, "TotalPrice", {}, {0.f, -30.f}, {500.f, 40.f});
  Image& coinType = CreateImage(o, "CoinType", {-280.f, -30.f}, {40.f, 40.f});
  box->m_pCoinTypeImage = coinType.gameObject().AddComponent<CoinTypeImage>();
  // Both shortcut marks sit in the same place. Each price branch of RefreshUI shows one and hides
  // the other, so they must be switched as a pair.
  box->m_pBuyCommonShortcutGo = &CreateUIObject(o, "BuyCommonShortcut", {300.f, -30.f}, {40.f, 40.f});
  box->m_pSaleCommonShortcutGo = &CreateUIObject(o, "SaleCommonShortcut", {300.f, -30.f}, {40.f, 40.f});
  // No caption handle is passed, so this button keeps its blank caption; the price line beside it
  // tells whether a tap buys or sells.
  box->m_pBuyOrSaleButtonGo = &ActionButton(o, kBuyOrSaleButtonName, {-250.f, -150.f}, [box] { box->OnBuyOrSale(); }, *box);
  box->m_pDisbandButtonGo =
      &ActionButton(o, kDisbandButtonName, {0.f, -150.f}, [box] { box->OnDisband(); }, *box, &box->m_pDisbandText);
  box->m_pSelectHeroButtonGo = &ActionButton(o, kSelectHeroButtonName, {250.f, -150.f}, [box] { box->OnSelectHero(); },
                                             *box, &box->m_pSelectHeroText);
  // Buttons that only carry their captions: nothing of the game is bound to them.
  const auto captionOnly = [&](const char* buttonName, eng::Handle<eng::GameObject>& go, eng::Handle<Text>& caption) {
    // These buttons and the equip text share one spot, which works because each of them is made
    // inactive.
    go = &ActionButton(o, buttonName, {0.f, -220.f}, [] {}, *box, &caption);
    go->SetActive(false);
  };
  captionOnly("UpGrade", box->m_pUpGradeButtonGo, box->m_pUpGradeText);
  captionOnly("ChangeTo", box->m_pChangeToButtonGo, box->m_pChangeToText);
  captionOnly("SameTypeUpGrade", box->m_pSameTypeUpGradeButtonGo, box->m_pSameTypeUpGradeText);
  captionOnly("SameTypeChangeTo", box->m_pSameTypeChangeToButtonGo, box->m_pSameTypeChangeToText);
  box->m_pEquipText = &CreateText(o, "EquipText", {}, {0.f, -220.f}, {200.f, 40.f});
  box->m_pEquipText->gameObject().SetActive(false);
  box->m_pDisbandButtonGo->SetActive(false);
  box->m_pSelectHeroButtonGo->SetActive(false);
  // The labels and images take no ray casts, so they do not catch taps meant for what lies behind
  // them.
  for (Graphic* g : {static_cast<Graphic*>(box->m_pGradeImage.Get()), static_cast<Graphic*>(box->m_pIconImage.Get()),
                     static_cast<Graphic*>(box->m_pNameText.Get()), static_cast<Graphic*>(box->m_pDescriptionText.Get()),
                     static_cast<Graphic*>(box->m_pTotalPriceText.Get())})
    g->SetRaycastTarget(false);
  box->OnCreate();
  return *box;
}

// The select button's caption is not written here because it depends on which hero is selected;
// RefreshUI writes it.
void CharacterDetailSubPanel::OnCreate() {
  // A box made by Create runs this twice: once when its component came (widgets not yet made)
  // and once after; the captions need the widgets.
  WriteText(m_pDisbandText, TextTable::Text_Disband());
  WriteText(m_pEquipText, TextTable::Text_Equip());
  WriteText(m_pUpGradeText, TextTable::Text_UpGrade());
  WriteText(m_pChangeToText, TextTable::Text_ChangeJob());
  WriteText(m_pSameTypeUpGradeText, TextTable::Text_AllUpGrade());
  WriteText(m_pSameTypeChangeToText, TextTable::Text_AllChangeJob());
  // List rows count from 0, so no row matches -1 and the first tap opens the box instead of
  // toggling it.
  m_iIndex = kNoIndex;
}

bool CharacterDetailSubPanel::IsShown() const { return gameObject().activeSelf(); }

void CharacterDetailSubPanel::Hide() { gameObject().SetActive(false); }

// Compares with the index of the previous binding, so it has to run before SetCharacter, which
// overwrites m_iIndex. With row 2 shown, a tap on 2 closes the box, another tap on 2 opens it
// again, and a tap on 3 leaves it open for row 3.
void CharacterDetailSubPanel::ShowOrToggle(std::int32_t index) {
  gameObject().SetActive(index == m_iIndex ? !gameObject().activeSelf() : true);
}

// ---- Bindings ----

void CharacterDetailSubPanel::SetInfo(std::int32_t index, PartnerPanel* party, const PartnerData* partner,
                                      const CharacterInitial* record) {
  // Owner and partner are stored before the refresh: RefreshUI picks its button branch from
  // m_pPartnerPanel, while Sell and OnDisband take the id from m_pPartnerData.
  m_pPartnerPanel = party;
  m_pPartnerData = partner;
  ShowOrToggle(index);
  SetCharacter(index, record);
  RefreshUI();
}

void CharacterDetailSubPanel::SetInfo(std::int32_t index, DeployArmyPanel* deploy, const CharacterInitial* record) {
  m_pDeployArmyPanel = deploy;
  ShowOrToggle(index);
  SetCharacter(index, record);
  RefreshUI();
}

void CharacterDetailSubPanel::SetInfo(std::int32_t index, TavernPanel* tavern, const CharacterInitial* record) {
  // With this owner set, RefreshUI takes the hire price and OnBuyOrSale goes to Hire. Neither
  // button branch is for a tavern box, so its buttons stay as Create left them.
  m_pTavernPanel = tavern;
  ShowOrToggle(index);
  SetCharacter(index, record);
  RefreshUI();
}

void CharacterDetailSubPanel::SetInfo(std::int32_t index, HeroPanel* hero, const CharacterInitial* record, HeroRow* row) {
  m_pHeroPanel = hero;
  // The row is kept as well as the panel because the price and the kind of payment come from its
  // HeroData, not from the character record.
  m_pHeroRow = row;
  ShowOrToggle(index);
  SetCharacter(index, record);
  RefreshUI();
}

// Grade and icon are set on every binding with a record, but name and description only when the
// type differs from the one last written. Clearing the record on null makes Hire and OnSelectHero
// return early.
void CharacterDetailSubPanel::SetCharacter(std::int32_t index, const CharacterInitial* record) {
  m_iIndex = index;
  if (!record) {
    Hide();
    m_pCharacterInitial = nullptr;
    return;
  }
  m_pCharacterInitial = record;
  SetGrade(record->m_eGrade);
  if (m_eNameCharacterType != record->m_eCharacterType) {
    m_eNameCharacterType = record->m_eCharacterType;
    WriteText(m_pNameText, record->m_sName);
    WriteText(m_pDescriptionText, record->m_sDescription);
  }
  SetIconImageInfo();
}

// ---- Refresh ----

bool CharacterDetailSubPanel::IsPlayerRow() const { return m_iIndex == 0; }

// Works in two passes: first the price, its text and the shortcut mark, then the buttons. The
// actions use m_iTotalPrice without working it out again, so the amount charged or paid is the one
// the label showed.
void CharacterDetailSubPanel::RefreshUI() {
  const CharacterInitial* record = m_pCharacterInitial;
  const HeroRow* heroRow = m_pHeroRow.Get();
  if (m_pTavernPanel && record) {
    // The hire price is scaled by the persist manager's head count, so Hire and Sell refresh the
    // tavern's box again after changing the party.
    m_iTotalPrice = TavernPanel::HirePrice(record->m_iPrice);
    WriteText(m_pTotalPriceText, FormatText(TextTable::Text_CoinsPurchaseFormat(), m_iTotalPrice));
    SetShown(m_pBuyCommonShortcutGo, true);
    SetShown(m_pSaleCommonShortcutGo, false);
  } else if (m_pHeroPanel && heroRow && heroRow->m_pHeroData) {
    const HeroData& data = *heroRow->m_pHeroData;
    m_iTotalPrice = data.m_iPrice;
    if (CoinTypeImage* image = m_pCoinTypeImage.Get()) image->SetBaseType(data.m_eKind);
    // An advert hero shows the watch text in place of a price. m_iTotalPrice is still set, but
    // BuyHero does not charge it for this kind.
    WriteText(m_pTotalPriceText, data.m_eKind == RewardEntryKind::AD
                                   ? std::string(TextTable::Text_WatchAdToGetIt())
                                   : FormatText(TextTable::Text_CoinsPurchaseFormat(), m_iTotalPrice));
    SetShown(m_pBuyCommonShortcutGo, true);
    SetShown(m_pSaleCommonShortcutGo, false);
  } else if (record) {
    // A record priced 55 sells for 16: 55 * 0.3 is 16.5 and the cast drops the fraction.
    m_iTotalPrice = SalePrice(record->m_iPrice);
    WriteText(m_pTotalPriceText, FormatText(TextTable::Text_CoinsForSaleFormat(), m_iTotalPrice));
    SetShown(m_pBuyCommonShortcutGo, false);
    SetShown(m_pSaleCommonShortcutGo, true);
  }

  const UIManager* ui = UIManager::Instance();
  if (m_pPartnerPanel) {
    // Selling is offered only while the tavern is open too. Otherwise the sale button goes and the
    // disband button shows only for a partner whose record is marked Hero. Row 0 stands for the
    // player and is refused in both branches.
    if (ui && ui->UIBaseIsActive(EUIType::TavernPanel)) {
      SetShown(m_pBuyOrSaleButtonGo, !IsPlayerRow());
    } else {
      SetShown(m_pBuyOrSaleButtonGo, false);
      SetShown(m_pDisbandButtonGo,
               !IsPlayerRow() && record && record->m_eSpecialCharacter == ESpecialCharacter::Hero);
    }
  } else if (m_pHeroPanel && record) {
    const PersistManager* persist = PersistManager::Instance();
    const ECharacterType type = record->m_eCharacterType;
    // Without a persist manager this is false and the buy button shows. When it is true, persist
    // is known to be set, so the else branch uses it unchecked.
    const bool owned = persist && std::find(persist->m_pHeroPersistList.begin(), persist->m_pHeroPersistList.end(),
                                            type) != persist->m_pHeroPersistList.end();
    if (!owned) {
      SetShown(m_pSelectHeroButtonGo, false);
      SetShown(m_pBuyOrSaleButtonGo, true);
    } else {
      WriteText(m_pSelectHeroText,
              persist->SelectedHero() == type ? TextTable::Text_Unselect() : TextTable::Text_Select());
      SetShown(m_pSelectHeroButtonGo, true);
      SetShown(m_pBuyOrSaleButtonGo, false);
    }
  }
}

// ---- Actions ----

void CharacterDetailSubPanel::OnBuyOrSale() {
  // One button serves three owners. The first owner handle that is set decides, with the tavern
  // before the hero list as in RefreshUI's price.
  if (!SlotLists::CanUseItemsNow()) return;
  if (m_pTavernPanel) Hire();
  else if (m_pHeroPanel) BuyHero();
  else if (m_pPartnerPanel) Sell();
}

void CharacterDetailSubPanel::Hire() {
  PersistManager* persist = PersistManager::Instance();
  const CharacterInitial* record = m_pCharacterInitial;
  PlayerProgress& progress = PlayerProgress::Instance();
  if (!persist || !record) return;
  // Holding exactly the price is enough: 300 coins against a price of 300 hires and leaves 0.
  if (progress.GetCoin() < m_iTotalPrice) {
    Pop(TextTable::Text_NotEnoughCoins());
    SaveAll();
    return;
  }
  progress.SetCoin(progress.GetCoin() - m_iTotalPrice);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayPurchase();
  const std::int32_t id = persist->GeneratorMateId();
  // The new record starts with no stack items and no character types, on TeamA, with hunger and
  // thirst from the static record. The party row below gets the same id, by which Sell and
  // OnDisband later remove both.
  persist->m_pCharacterPersistList.push_back(std::make_shared<CharacterPersist>(
      id, record->m_eCharacterType, std::vector<StackItem>{}, ETeam::TeamA, std::vector<ECharacterType>{}, 1.f, 0,
      false, record->m_fHunger, record->m_fThirst));
  PartnerPanel* party = OpenPanel<PartnerPanel>(EUIType::PartnerPanel);
  if (party) {
    auto row = std::make_shared<PartnerData>();
    row->m_iId = id;
    row->m_eCharacterType = record->m_eCharacterType;
    party->m_pPartnerDataList.push_back(std::move(row));
  }
  Pop(TextTable::Text_SuccessfulPurchase());
  RefreshLobby();
  // Each box is refreshed apart from its panel, because a panel's RefreshUI only rewrites the
  // coins and reloads the list.
  if (TavernPanel* tavern = m_pTavernPanel.Get()) {
    tavern->RefreshUI();
    RefreshBox(tavern->m_pCharacterDetailSubPanel);
  }
  if (party) {
    party->RefreshUI();
    RefreshBox(party->m_pCharacterDetailSubPanel);
  }
  SaveAll();
}

// A hero that is not advert-only and is covered is bought with coins; an uncovered Coin hero gives
// the message; the rest ask for the advert if a callback is bound. So a hero of a third kind
// priced 500 costs coins to a player with 600 and an advert to one with 400.
void CharacterDetailSubPanel::BuyHero() {
  PersistManager* persist = PersistManager::Instance();
  const HeroRow* row = m_pHeroRow.Get();
  if (!persist || !row || !row->m_pHeroData) return;
  const HeroData& data = *row->m_pHeroData;
  PlayerProgress& progress = PlayerProgress::Instance();
  const bool covered = progress.GetCoin() >= m_iTotalPrice;
  // An advert-only hero never costs coins, whatever the player holds.
  if (data.m_eKind != RewardEntryKind::AD && covered) {
    progress.SetCoin(progress.GetCoin() - m_iTotalPrice);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayPurchase();
    // The hero joins this list before the panel's callback, since RefreshUI chooses between buying
    // and selecting by looking in it.
    persist->m_pHeroPersistList.push_back(data.m_eCharacterType);
    if (HeroPanel* panel = m_pHeroPanel.Get()) panel->BuyHeroCallBack();
    SaveAll();
    return;
  }
  if (data.m_eKind == RewardEntryKind::Coin) {
    Pop(TextTable::Text_NotEnoughCoins());
  } else if (s_requestHeroAdvert) {
    s_requestHeroAdvert(data.m_eCharacterType);
  }
  SaveAll();
}

void CharacterDetailSubPanel::Sell() {
  if (IsPlayerRow() || !m_pPartnerData) return;
  PersistManager* persist = PersistManager::Instance();
  if (!persist) return;
  // The id is copied out first, because the steps below clear m_pPartnerData and remove the row
  // that owns it.
  const std::int32_t id = m_pPartnerData->m_iId;
  PlayerProgress& progress = PlayerProgress::Instance();
  progress.SetCoin(progress.GetCoin() + m_iTotalPrice);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySell();
  persist->RemoveCharacterPersist(id);
  PartnerPanel* party = m_pPartnerPanel.Get();
  m_pPartnerData = nullptr;  // the row goes with it
  if (party) party->RemoveRow(id);
  Pop(TextTable::Text_SuccessfulSale());
  RefreshLobby();
  if (party) party->RefreshUI();
  if (TavernPanel* tavern = OpenPanel<TavernPanel>(EUIType::TavernPanel)) {
    tavern->RefreshUI();
    RefreshBox(tavern->m_pCharacterDetailSubPanel);
  }
  if (party) RefreshBox(party->m_pCharacterDetailSubPanel);
  // Hide keeps m_iIndex, so a tap on whichever row moves into this place toggles the hidden box
  // open.
  Hide();
  SaveAll();
}

// Drops the saved record and the row as Sell does, but pays no coins. It gives up before any
// change when the party panel is gone, since the follower list is reached through that panel.
void CharacterDetailSubPanel::OnDisband() {
  if (!SlotLists::CanUseItemsNow() || !m_pPartnerPanel || IsPlayerRow() || !m_pPartnerData) return;
  PersistManager* persist = PersistManager::Instance();
  PartnerPanel* party = m_pPartnerPanel.Get();
  if (!persist || !party) return;
  const std::int32_t id = m_pPartnerData->m_iId;
  persist->RemoveCharacterPersist(id);
  m_pPartnerData = nullptr;
  party->RemoveRow(id);
  // The follower list counts from the first row that stands for a bare type; a position before
  // it names no follower.
  const std::int32_t position = m_iIndex - party->IndexOffset();
  if (std::vector<ECharacterType>* followers = party->SortTypes();
      followers && position >= 0 && position < static_cast<std::int32_t>(followers->size()))
    followers->erase(followers->begin() + position);
  Pop(TextTable::Text_DisbandedSuccessfully());
  RefreshLobby();
  party->RefreshUI();
  RefreshBox(party->m_pCharacterDetailSubPanel);
  Hide();
  SaveAll();
}

// Works as a toggle: choosing the hero already selected sets the selection to None. It relies on
// RefreshUI, which shows this button only for heroes in the persist list.
void CharacterDetailSubPanel::OnSelectHero() {
  PersistManager* persist = PersistManager::Instance();
  const CharacterInitial* record = m_pCharacterInitial;
  if (!persist || !record) return;
  const ECharacterType type = record->m_eCharacterType;
  if (persist->SelectedHero() == type) {
    persist->SetSelectedHero(ECharacterType::None);
    Pop(std::string(TextTable::Text_Unselect()) + " " + record->m_sName);
  } else {
    persist->SetSelectedHero(type);
    Pop(std::string(TextTable::Text_Selected()) + " " + record->m_sName);
  }
  if (HeroPanel* panel = m_pHeroPanel.Get()) panel->RefreshUI();
  Hide();
  // The choice is written out before the lobby refresh and the reload callback, so whatever they
  // read from the stored preferences is already the new one.
  persist->WriteToPlayerPrefs();
  RefreshLobby();
  if (s_reloadLobbyCharacter) s_reloadLobbyCharacter();
}

// The names are plain strings that do not follow a rename of the member. The owner handles and
// m_pPartnerData are not listed; SetInfo fills them at run time.
void CharacterDetailSubPanel::Reflect(eng::FieldTable& t) {
  IndexGradeCharacterCellView::Reflect(t);
  t.Add("m_pSelectHeroText", &CharacterDetailSubPanel::m_pSelectHeroText);
  t.Add("m_pNameText", &CharacterDetailSubPanel::m_pNameText);
  t.Add("m_pDescriptionText", &CharacterDetailSubPanel::m_pDescriptionText);
  t.Add("m_pTotalPriceText", &CharacterDetailSubPanel::m_pTotalPriceText);
  t.Add("m_iTotalPrice", &CharacterDetailSubPanel::m_iTotalPrice);
  t.Add("m_pBuyCommonShortcutGo", &CharacterDetailSubPanel::m_pBuyCommonShortcutGo);
  t.Add("m_pSaleCommonShortcutGo", &CharacterDetailSubPanel::m_pSaleCommonShortcutGo);
  t.Add("m_pBuyOrSaleButtonGo", &CharacterDetailSubPanel::m_pBuyOrSaleButtonGo);
  t.Add("m_pDisbandButtonGo", &CharacterDetailSubPanel::m_pDisbandButtonGo);
  t.Add("m_pSelectHeroButtonGo", &CharacterDetailSubPanel::m_pSelectHeroButtonGo);
  t.Add("m_pUpGradeButtonGo", &CharacterDetailSubPanel::m_pUpGradeButtonGo);
  t.Add("m_pChangeToButtonGo", &CharacterDetailSubPanel::m_pChangeToButtonGo);
  t.Add("m_pSameTypeUpGradeButtonGo", &CharacterDetailSubPanel::m_pSameTypeUpGradeButtonGo);
  t.Add("m_pSameTypeChangeToButtonGo", &CharacterDetailSubPanel::m_pSameTypeChangeToButtonGo);
  t.Add("m_pCoinTypeImage", &CharacterDetailSubPanel::m_pCoinTypeImage);
  t.Add("m_pDisbandText", &CharacterDetailSubPanel::m_pDisbandText);
  t.Add("m_pEquipText", &CharacterDetailSubPanel::m_pEquipText);
  t.Add("m_pUpGradeText", &CharacterDetailSubPanel::m_pUpGradeText);
  t.Add("m_pChangeToText", &CharacterDetailSubPanel::m_pChangeToText);
  t.Add("m_pSameTypeUpGradeText", &CharacterDetailSubPanel::m_pSameTypeUpGradeText);
  t.Add("m_pSameTypeChangeToText", &CharacterDetailSubPanel::m_pSameTypeChangeToText);
}

}  // namespace hw
