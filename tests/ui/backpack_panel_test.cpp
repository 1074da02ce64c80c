// The backpack, partner backpack and depository panels: the status area in a match and in the
// lobby, owner flags, the talent refusal, the depository's titles and the bought room.
#include "ui/backpack_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/role.h"
#include "combat/items/shop.h"
#include "data/character_initial.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_driver.h"
#include "ui/item_detail_panel.h"
#include "foundation/game_manager.h"
#include "match/dialogue_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/dialog.h"
#include "item_panels_fixture.h"
#include "language_scope.h"
#include "platform/sandbox_fixture.h"

namespace {

using namespace hw;
using eng::ui::DriveResult;
using item_panels_testing::ItemPanelsTest;

// Runs the panels outside a match, with the shared item-panel fixture supplying the opened UI, the
// player's lists and the tap helpers. What is added here reads the status area, answers the
// capacity dialog and looks into the saved text.
class BackPackPanelTest : public ItemPanelsTest {
 protected:
  // The flag is read on the text's parent, because the panel switches the whole status area on and
  // off there; the text object's own flag would not tell.
  static bool StatusShown(BackPackPanel& panel) {
    return panel.m_pStatusText->transform().parent()->gameObject().activeSelf();
  }
  // Answers the capacity dialog and lets a frame pass.
  void Answer(const char* button) {
    Dialog* dialog = ui().m_pDialog.Get();
    // A fatal assertion in a helper ends just the helper, not the test that called it, so callers
    // still check the outcome themselves after an answer.
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(eng::ui::UIDriver(dialog->gameObject()).Click(button), DriveResult::Ok);
    // The frames let the button's handler and the dialog's closing finish, so callers can check
    // the dialog's state straight away.
    engine().StepFrames(5);
  }
  // Parses the text in the preferences and ignores the list in memory, so a matching count proves
  // the slots were really written. With no save the default "{}" parses to an empty object, and a
  // save without the key likewise gives 0.
  static std::size_t SavedDepositorySlots() {
    const auto save = nlohmann::json::parse(eng::Prefs::Current().GetString(PersistManager::kSaveKey, "{}"));
    return save.contains("m_pDepositoryPersistList") ? save["m_pDepositoryPersistList"].size() : 0;
  }
  // The tests compare whole English strings. As a member it spans a single test, since the
  // framework builds a new fixture object for each one.
  testing_support::LanguageScope english;
};

// Without a role the backpack has no stats to show and no points to give out, so the status area
// and the talent button are both off. The second half opens a partner's backpack beside it and
// shows that closing the player's panel takes the partner's with it.
TEST_F(BackPackPanelTest, InTheLobbyTheBackpackHasNoRoleNoStatusAndRefusesTheTalentPanel) {
  BackPackPanel::ShowBackPackPanel(false);
  auto* pack = Shown<BackPackPanel>(EUIType::BackPackPanel);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->m_pRole.Get(), nullptr);
  EXPECT_FALSE(StatusShown(*pack));
  EXPECT_EQ(pack->m_pTitleNameText->text(), "Backpack");
  EXPECT_FALSE(pack->m_pShowTalentPanelButtonGo->activeSelf());
  // Opening the panel marks the slots themselves with their owner. Exactly one of the two flags
  // may be set; the partner's slots below carry the opposite pair.
  for (const StackItem& s : Backpack()) EXPECT_TRUE(s.m_bOwnerIsBackPack && !s.m_bOwnerIsPartnerBackPack);
  // Called directly although its button is hidden: the method itself has to refuse, with a
  // message, and must not open the panel.
  pack->ShowTalentPanel();
  EXPECT_EQ(LastPop(), "Talent points can only be allocated after entering the game.");
  EXPECT_FALSE(ui().UIBaseIsActive(EUIType::TalentPanel));

  // The panel receives this vector's address, not a copy, so the vector must outlive the panel's
  // use of it. The test closes the panel before the vector goes out of scope.
  std::vector<StackItem> partner = item_panels_testing::EmptySlots(6);
  PartnerBackPackPanel::ShowPartnerBackPackPanel(nullptr, &partner, true);
  auto* other = Shown<PartnerBackPackPanel>(EUIType::PartnerBackPackPanel);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->m_pTitleNameText->text(), "Partner\nBackpack");
  for (const StackItem& s : partner) EXPECT_TRUE(!s.m_bOwnerIsBackPack && s.m_bOwnerIsPartnerBackPack);
  // A value other than 0 is needed beforehand, or the later check for 0 would pass even if closing
  // reset nothing.
  ChoosePartnerPanel::m_iSelectedId = 5;
  pack->OnClose();
  // Closing is given some frames to complete before the partner panel's state is read.
  engine().StepFrames(10);
  EXPECT_EQ(ChoosePartnerPanel::m_iSelectedId, 0) << "closing the backpack acts for the player again";
  EXPECT_FALSE(ui().UIBaseIsActive(EUIType::PartnerBackPackPanel));
}

// One panel serves three uses. The saved depository gives "Depot", another list gives "Chest", and
// the same other list with a second argument of true gives "Material Placement Area".
TEST_F(BackPackPanelTest, TheDepositoryIsTitledByItsListAndOnlyTheDepotSellsRoom) {
  std::vector<StackItem> chest = item_panels_testing::EmptySlots(4);
  // The arguments hold pointers to the lists, so the chest has to stay alive through the loop. The
  // title doubles as the failure label for the capacity check.
  const struct {
    UIArgs args;
    const char* title;
    bool capacity;
  } cases[] = {
      {{&Depository()}, "Depot", true},
      {{&chest}, "Chest", false},
      {{&chest, true}, "Material Placement Area", false},
  };
  for (const auto& c : cases) {
    ui().ShowSurface(EUIType::DepositoryPanel, c.args);
    auto* depot = Shown<DepositoryPanel>(EUIType::DepositoryPanel);
    ASSERT_NE(depot, nullptr);
    EXPECT_EQ(depot->m_pTitleNameText->text(), c.title);
    EXPECT_EQ(depot->m_pDepositoryCapacityGo->activeSelf(), c.capacity) << c.title;
    // The label is set in each case, including the two where the object offering more room is
    // switched off.
    EXPECT_EQ(depot->m_pDepositoryCapacityText->text(), "Add Capacity");
    // Hidden between cases so that the next one opens the panel anew with its own arguments.
    ui().HideSurface(EUIType::DepositoryPanel);
  }
}

// Follows one purchase through refusal, cancelling and success. The price depends on the current
// number of slots, a refusal touches neither coins nor slots, and a success is written to the save
// without a further call.
TEST_F(BackPackPanelTest, RoomCostsTenCoinsMorePerSlotIsRefusedWithoutCoinsAndIsSaved) {
  ASSERT_EQ(Depository().size(), 30u) << "a new save's depository";
  // The price rises by 10 per slot: 30 slots ask 10 and 31 ask 20. Carried down to 3 slots the
  // same line would give -260, so the expected 0 shows that the price does not go negative.
  EXPECT_EQ(DepositoryPanel::CapacityPrice(30), 10);
  EXPECT_EQ(DepositoryPanel::CapacityPrice(31), 20);
  EXPECT_EQ(DepositoryPanel::CapacityPrice(3), 0);
  // Five coins are below the price of 10, so the first Yes has to be refused.
  PlayerProgress::Instance().SetCoin(5);
  OpenDepository();
  auto* depot = Shown<DepositoryPanel>(EUIType::DepositoryPanel);
  ASSERT_NE(depot, nullptr);
  ASSERT_EQ(Tap(*depot, DepositoryPanel::kCapacityButtonName), DriveResult::Ok);
  // Asserted before the dialog's text is read through its pointer on the next line.
  ASSERT_TRUE(ui().DialogIsActive());
  EXPECT_EQ(ui().m_pDialog->m_pContentText->text(), "Spend 10 coins or not?\nDepot capacity increases 1 permanently.");
  Answer(Dialog::kYesButtonPath);
  EXPECT_EQ(LastPop(), "Not enough coins.");
  EXPECT_TRUE(ui().DialogIsActive()) << "the dialog stays for another answer";
  EXPECT_EQ(Depository().size(), 30u);
  EXPECT_EQ(PlayerProgress::Instance().GetCoin(), 5);
  // After a refusal the dialog is still up, so it must be dismissed with No before the button is
  // tapped again.
  Answer(Dialog::kNoButtonPath);
  EXPECT_FALSE(ui().DialogIsActive());

  // 35 coins cover the price of 10 and leave 25, which is checked below.
  PlayerProgress::Instance().SetCoin(35);
  ASSERT_EQ(Tap(*depot, DepositoryPanel::kCapacityButtonName), DriveResult::Ok);
  Answer(Dialog::kYesButtonPath);
  // Unlike the refused answer, an accepted one closes the dialog by itself.
  EXPECT_FALSE(ui().DialogIsActive());
  ASSERT_EQ(Depository().size(), 31u);
  // The new slot goes at the end and its index equals its position: with 31 slots the last index
  // is 30. It starts out empty, as type None.
  EXPECT_EQ(Depository().back().m_iIndex, 30);
  EXPECT_EQ(Depository().back().m_eItemType, EItemType::None);
  EXPECT_EQ(PlayerProgress::Instance().GetCoin(), 25);
  EXPECT_EQ(SavedDepositorySlots(), 31u);
  // The second offer names 20 coins, so the price is worked out again from the 31 slots and not
  // kept from the first opening.
  ASSERT_EQ(Tap(*depot, DepositoryPanel::kCapacityButtonName), DriveResult::Ok);
  EXPECT_EQ(ui().m_pDialog->m_pContentText->text(), "Spend 20 coins or not?\nDepot capacity increases 1 permanently.");
}

// Covers both ways into the depository: with no partner the panel and the player's backpack open
// side by side, and with a partner the question of whose backpack comes first.
TEST_F(BackPackPanelTest, DepositoryOpenersShowTheBackpackBesideItOrTheChoiceWhenThereArePartners) {
  DialogueManager* dialogue = DialogueManager::Instance();
  ASSERT_NE(dialogue, nullptr);
  ASSERT_TRUE(dialogue->m_pPanels.depository) << "the boot binds the dialogue's depository";
  dialogue->m_pPanels.depository();
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::DepositoryPanel));
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::BackPackPanel));
  // Compares addresses: the panel must work on the player's own list, since changes made to a copy
  // would be lost.
  EXPECT_EQ(Shown<BackPackPanel>(EUIType::BackPackPanel)->m_pStackItemList, &Backpack());
  // Both are hidden before the second half, whose last check expects no depository panel and would
  // otherwise find the one opened here.
  ui().HideSurface(EUIType::DepositoryPanel);
  ui().HideSurface(EUIType::BackPackPanel);

  auto mate = std::make_shared<CharacterPersist>();
  // With this record in the roster the player has a mate. The assertion on PlayerNotHaveMate
  // confirms that before the opener is tried, so a failure there points at the setup and not at
  // the panel.
  mate->m_iId = -1;
  mate->m_eCharacterType = ECharacterType::KnightTeamA;
  persist().m_pCharacterPersistList.push_back(mate);
  ASSERT_FALSE(persist().PlayerNotHaveMate());
  DepositoryPanel::ShowDepositoryPanel(&Depository(), false);
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::ChoosePartnerPanel));
  // The choice takes the place of the depository for now; the two are not opened together.
  EXPECT_FALSE(ui().UIBaseIsActive(EUIType::DepositoryPanel));
}

// The command is called as the dialogue would call it, with the merchant as its argument. The shop
// must take its offers from that merchant's record and its id from that merchant's type.
TEST_F(BackPackPanelTest, TheDialoguesShopCommandOpensTheMerchantsOffers) {
  DialogueManager* dialogue = DialogueManager::Instance();
  ASSERT_NE(dialogue, nullptr);
  ASSERT_TRUE(dialogue->m_pPanels.shop) << "the boot binds the dialogue's shop";
  // A bare role on a new object is enough here: the test fills in just the record and the type
  // that the checks below depend on.
  auto* merchant = engine().CreateObject("Merchant")->AddComponent<Role>();
  auto record = std::make_shared<CharacterInitial>();
  // The record's offer list is optional, so an empty one must be created before anything can be
  // added through the arrow on the next line.
  record->m_pShopItemDataList.emplace();
  record->m_pShopItemDataList->push_back(std::make_shared<ShopItemData>(EItemType::AmmoArrow, 1.f, 5, false));
  merchant->m_pInitialData = record;
  merchant->m_eCharacterType = ECharacterType::KnightTeamA;
  dialogue->m_pPanels.shop(*merchant);
  auto* shop = Shown<ShopPanel>(EUIType::ShopPanel);
  ASSERT_NE(shop, nullptr);
  // The shop id is the number behind the merchant's character type, not the id of a single
  // character.
  EXPECT_EQ(shop->m_iShopId, static_cast<std::int32_t>(ECharacterType::KnightTeamA));
  ASSERT_EQ(shop->m_pShopItemDataList.size(), 1u);
  EXPECT_EQ(shop->m_pShopItemDataList[0]->m_eItemType, EItemType::AmmoArrow);
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::BackPackPanel));
}

// The same backpack panel inside a running sandbox match, where a real role can be passed along
// with its list.
class BackPackMatchTest : public sandbox_testing::SandboxFixture {
 protected:
  BackPackMatchTest() {
    // Added just when there is no instance yet, so a second manager is never put beside an
    // existing one. The base fixture is constructed first, which is why the game manager can be
    // used here.
    if (!UIManager::Instance()) GameManager::Instance()->gameObject().AddComponent<UIManager>();
  }
  testing_support::LanguageScope english;
};

// Passing a role is what turns the status area on. Stats come from the role's data, while level,
// experience and the raised attributes need a saved record attached to the role.
TEST_F(BackPackMatchTest, InAMatchTheStatusShowsTheRolesStatsAndWithASavedRecordItsAttributes) {
  auto* role = dynamic_cast<Role*>(sandbox->Spawn(ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 0.f}, true));
  ASSERT_NE(role, nullptr);
  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  ui->ShowSurface(EUIType::BackPackPanel, {&role->m_pBackPackDataList, role});
  auto* pack = ui->GetActiveUIBase<BackPackPanel>(EUIType::BackPackPanel);
  ASSERT_NE(pack, nullptr);
  EXPECT_TRUE(pack->m_pStatusText->transform().parent()->gameObject().activeSelf());
  const std::string head = FormatText("Health {0:F1}/{1:F1}", role->MaxHealth(), role->m_pCurrentData->Health());
  // Searching backwards from position 0 can match just at the start, so this is a test that the
  // text begins with the health line. Further lines may follow it.
  EXPECT_EQ(pack->m_pStatusText->text().rfind(head, 0), 0u) << pack->m_pStatusText->text();

  auto persist = std::make_shared<CharacterPersist>();
  persist->Lv = 3;
  persist->Ex = 42;
  persist->SgSP = 2;
  role->m_pCharacterPersist = persist;
  // The record was attached after the panel had been drawn, so its numbers appear only once the
  // panel is refreshed.
  pack->RefreshUI();
  const std::string text = pack->m_pStatusText->text();
  EXPECT_NE(text.find("LV 3"), std::string::npos) << text;
  EXPECT_NE(text.find("Exp 42"), std::string::npos) << text;
  // Strength is the whole part of the type's attack plus the 2 points in the record: an attack of
  // 10.7 would read 12.
  const int strength = static_cast<int>(role->m_pInitialData->m_fAttack) + 2;
  // The separator belongs to the search text. Without it "Strength 12" would also be found inside
  // "Strength 120".
  EXPECT_NE(text.find("Strength " + std::to_string(strength) + "、"), std::string::npos) << text;
  pack->ShowTalentPanel();
  EXPECT_TRUE(ui->UIBaseIsActive(EUIType::TalentPanel)) << "in a match the talent panel opens";
}

// A carried item the box offers to use (equipment offers Equip instead).
bool Usable(const StackItem& s) {
  // The item and its record are tested before the record is read, so an empty slot gives false and
  // is not dereferenced.
  return s.m_pItem && s.m_pItemInitial && s.m_pItemInitial->m_eEquipType == EEquipType::None;
}

// Uses the detail box's switch twice: once in control, when the hand must change, and once
// stunned, when the same call must leave it alone.
TEST_F(BackPackMatchTest, UseSwitchesThePlayersHandToTheStacksSlot) {
  auto* role = dynamic_cast<Role*>(sandbox->Spawn(ECharacterType::Soldier, ETeam::TeamA, {0.f, 0.f, 0.f}, true));
  ASSERT_NE(role, nullptr);
  sandbox->match().m_pPlayer = role;
  // Lets the new role run for half a second before the item in its hand is read.
  sandbox->StepSeconds(0.5f);
  UIManager* ui = UIManager::Instance();
  ui->ShowSurface(EUIType::BackPackPanel, {&role->m_pBackPackDataList, role});
  auto* pack = ui->GetActiveUIBase<BackPackPanel>(EUIType::BackPackPanel);
  ASSERT_NE(pack, nullptr);
  auto* box = pack->m_pItemDetailSubPanel->GetComponent<ItemDetailSubPanel>();
  ASSERT_NE(box, nullptr);
  StackItem* other = nullptr;
  // Iterates by reference because the address of a slot is kept. It points into the role's own
  // list and holds as long as that list does not grow or shrink.
  for (StackItem& s : role->m_pBackPackDataList)
    if (Usable(s) && s.m_pItem.Get() != role->m_pAcitveItem.Get()) {
      other = &s;
      break;
    }
  ASSERT_NE(other, nullptr) << "the soldier carries a second weapon";
  box->SetInfo(other->m_iIndex, pack, other);
  // A usable item gets the switch button and not the equip button; the two exclude each other
  // here.
  EXPECT_TRUE(box->m_pSwitchButtonGo->activeSelf());
  EXPECT_FALSE(box->m_pEquipButtonGo->activeSelf());
  box->OnSwitch();
  // The change of hand is not immediate, so simulated time has to pass before the active item is
  // compared.
  sandbox->StepSeconds(1.5f);
  EXPECT_EQ(role->m_pAcitveItem.Get(), other->m_pItem.Get());
  // Out of control the hand stays where it is.
  StackItem* back = nullptr;
  for (StackItem& s : role->m_pBackPackDataList)
    if (Usable(s) && s.m_pItem.Get() != role->m_pAcitveItem.Get()) back = &s;
  // The first weapon left the hand in the switch above, so there is at least one other usable slot
  // to go back to.
  ASSERT_NE(back, nullptr);
  // Five seconds outlast the 1.5 second wait below, so control does not return in time to let a
  // late switch through.
  role->Stun(5.f);
  sandbox->Step();
  ASSERT_TRUE(role->LoseControl());
  box->SetInfo(back->m_iIndex, pack, back);
  box->OnSwitch();
  sandbox->StepSeconds(1.5f);
  EXPECT_EQ(role->m_pAcitveItem.Get(), other->m_pItem.Get());
}

}  // namespace
