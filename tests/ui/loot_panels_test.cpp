// The loot grids and the treasure-box panel: coin, item and character cells, the loot message's
// place and life, the search pace, and taps on box cells.
#include "ui/loot_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/role.h"
#include "characters/role_interaction.h"
#include "combat/items/treasure_box.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/static_info.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_manager.h"
#include "engine/ui/ui_build.h"
#include "item_panels_fixture.h"
#include "language_scope.h"
#include "platform/sandbox_fixture.h"

namespace {

using namespace hw;
using eng::ui::DriveResult;
using item_panels_testing::ItemPanelsTest;

// Shows loot grids, loot messages and the treasure-box search with hand-made contents and checks
// texts, scales, positions and timing. The first tests run in the booted lobby and hand their
// entries to the UI manager by address. The search times are checked on a static function without
// a game, and the box panel runs in a sandbox with a box and later a player. There the panel works
// on the box's own list, so a tapped cell gives the player a pointer into that list.
class LootPanelsTest : public ItemPanelsTest {
 protected:
  // The titles expected below are English literals. As a member it is built after the base class
  // has booted the game and is destroyed before the base is torn down.
  testing_support::LanguageScope english;
};

TEST_F(LootPanelsTest, CellsShowCoinsItemsAndCharactersAndKeepAScaleUntilAnotherIsGiven) {
  std::vector<RewardEntry> entries(4);
  entries[0].m_eKind = RewardEntryKind::Coin;
  entries[0].m_iCount = 50;
  entries[1] = RewardEntry(EItemType::Sword, 2);
  entries[1].m_eKind = RewardEntryKind::Item;
  entries[1].m_fIconScale = 1.5f;
  entries[2].m_eKind = RewardEntryKind::Character;
  entries[2].SetCharacterType(ECharacterType::KnightTeamA);
  entries[2].m_iCount = 1;
  // A count of 0 is the edge case: the cell keeps its background but hides its content.
  entries[3] = RewardEntry(EItemType::AmmoArrow, 0);
  // Set before the panel is shown, since the coin cell takes its icon from the UI manager.
  ui().m_pCoinSprite = eng::ui::Sprite::Create("CoinIcon");
  ui().ShowSurface(EUIType::LootPanel, {&entries});
  auto* panel = Shown<LootPanel>(EUIType::LootPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_pTitleNameText->text(), "Combat results");
  // One row holds seven cells for the four entries, so cells 0 to 3 have an entry and cell 4 is
  // the first one past the end.
  auto* row = dynamic_cast<LootRow*>(panel->m_pListView->GetActiveCell(0));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->m_pLootCellArray.size(), 7u);
  LootCell& coin = *row->m_pLootCellArray[0];
  EXPECT_EQ(coin.m_pNameText->text(), "50 Coin");
  EXPECT_EQ(coin.m_eGrade, EGrade::None);
  EXPECT_EQ(coin.m_pIconImage->spriteName(), "CoinIcon");
  EXPECT_EQ(coin.m_pCountText->text(), "50");
  LootCell& item = *row->m_pLootCellArray[1];
  EXPECT_EQ(item.m_pNameText->text(), FindItemInitial(EItemType::Sword)->m_sName);
  EXPECT_EQ(item.m_eGrade, FindItemInitial(EItemType::Sword)->m_eGrade);
  EXPECT_EQ(item.m_pIconTransform->localScale().x, 1.5f);
  LootCell& character = *row->m_pLootCellArray[2];
  ASSERT_NE(entries[2].CharacterRecord(), nullptr);
  EXPECT_EQ(character.m_pNameText->text(), entries[2].CharacterRecord()->m_sName);
  EXPECT_EQ(character.m_eGrade, entries[2].CharacterRecord()->m_eGrade);
  EXPECT_FALSE(row->m_pLootCellArray[3]->m_pContainer->activeSelf()) << "a count of 0 shows no content";
  EXPECT_TRUE(row->m_pLootCellArray[3]->m_pBackGroundGo->activeSelf());
  EXPECT_FALSE(row->m_pLootCellArray[4]->m_pBackGroundGo->activeSelf()) << "past the end: an empty cell";

  // The cell that showed 1.5 now shows an entry of natural size: the scale stays.
  item.SetInfo(1, &entries[0]);
  EXPECT_EQ(item.m_pIconTransform->localScale().x, 1.5f);

  // The callback writes to this local by reference, so the frames that finish the close have to
  // run inside the test.
  bool called = false;
  panel->m_pCallBackAction = [&called] { called = true; };
  ASSERT_EQ(Tap(*panel, LootPanel::kCloseButtonName), DriveResult::Ok);
  engine().StepFrames(10);
  EXPECT_TRUE(called);
}

TEST_F(LootPanelsTest, TheLootMessageStandsLowOrHighAndGoesAfterThreeSecondsOfGameTime) {
  std::vector<RewardEntry> entries{RewardEntry(EItemType::Sword, 1)};
  ui().ShowSurface(EUIType::LootMessage, {&entries, ELootMessagePosition::Bottom});
  auto* message = Shown<LootMessage>(EUIType::LootMessage);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->m_pTitleNameText->text(), "Obtain");
  EXPECT_EQ(message->m_pScrollViewRectTransform->anchoredPosition().y, -280.f);
  // The second show is checked through the same pointer, so this relies on the hidden message
  // being kept and used again. Without a position argument it stands at -80 instead of -280.
  ui().HideSurface(EUIType::LootMessage);
  ui().ShowSurface(EUIType::LootMessage, {&entries});
  EXPECT_EQ(message->m_pScrollViewRectTransform->anchoredPosition().y, -80.f);
  EXPECT_EQ(message->transform().GetSiblingIndex(), message->transform().parent()->childCount() - 1)
      << "in front of its siblings";
  // Half speed: 5 s of frames are 2.5 s of game time.
  engine().time().timeScale = 0.5f;
  // 50 frames of 0.1 s at half speed are 2.5 s, still under the three. The 12 frames that follow
  // bring it to 3.1 s, and the message is gone.
  engine().StepFrames(50);
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::LootMessage));
  engine().StepFrames(12);
  EXPECT_FALSE(ui().UIBaseIsActive(EUIType::LootMessage));
}

TEST(TreasureBoxSearch, EachSlotTakesItsGradeAndPriceTime) {
  // The highest price is a static shared with the other tests, so it is saved here and put back at
  // the end.
  const std::int32_t maxBefore = StaticInfo::MaxItemPrice;
  ItemInitial blue, gray;
  blue.m_eGrade = EGrade::Blue;
  blue.m_iPrice = 500;
  gray.m_eGrade = EGrade::Gray;
  gray.m_iPrice = 0;
  std::vector<StackItem> slots(3);
  // The fields are set directly so that the slots use the two records above instead of the game's
  // item data. Slot 1 stays empty.
  slots[0].m_eItemType = EItemType::Sword, slots[0].m_pItemInitial = &blue;
  slots[2].m_eItemType = EItemType::Sword, slots[2].m_pItemInitial = &gray;
  // The rows with no highest price show the grade part alone: 1.4 s for blue and 0.65 s for gray.
  // With 1000, the blue price of 500 equals half the highest and adds 2.5 s, giving 3.9, while the
  // gray price of 0 adds 0.5 s, giving 1.15. An empty slot takes 0.1 s, and so does each slot when
  // the lost-item flag is set.
  const struct {
    std::int32_t maxPrice;
    bool lostItem;
    float seconds[3];
  } cases[] = {
      {1000, false, {3.9f, 0.1f, 1.15f}},
      // A price at twice the half of the highest still counts as 1.
      {500, false, {3.9f, 0.1f, 1.15f}},
      // Without a highest price there is no price part.
      {0, false, {1.4f, 0.1f, 0.65f}},
      {-5, false, {1.4f, 0.1f, 0.65f}},
      {1000, true, {0.1f, 0.1f, 0.1f}},
  };
  for (const auto& c : cases) {
    StaticInfo::MaxItemPrice = c.maxPrice;
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(TreasureBoxPanel::SearchSeconds(slots, i, c.lostItem), c.seconds[i], 1e-5f)
          << "highest price " << c.maxPrice << ", slot " << i;
  }
  StaticInfo::MaxItemPrice = maxBefore;
}

class TreasureBoxPanelTest : public sandbox_testing::SandboxFixture {
 protected:
  TreasureBoxPanelTest() {
    // Added only when there is none yet, so a manager that already exists is not doubled.
    if (!UIManager::Instance()) GameManager::Instance()->gameObject().AddComponent<UIManager>();
  }
};

TEST_F(TreasureBoxPanelTest, TheSearchAdvancesSlotBySlotAndACellTapPicksThatStack) {
  eng::GameObject* boxObject = sandbox->engine().CreateObject("Box");
  auto* box = boxObject->AddComponent<TreasureBox>();
  box->m_pStackItemList = item_panels_testing::Slots({{EItemType::None, 0}, {EItemType::Sword, 1}});
  // -1 stands before the first slot, so the first frame moves the search on to slot 0.
  box->m_iSearchIndex = -1;
  ASSERT_TRUE(RoleInteraction::s_world.openTreasureBox);
  RoleInteraction::s_world.openTreasureBox(box->m_pStackItemList, box);
  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  auto* panel = ui->GetActiveUIBase<TreasureBoxPanel>(EUIType::TreasureBoxPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(TreasureBoxPanel::m_bShow);
  // The panel points at the box's list and holds no copy, which is why the tapped stack can be
  // compared by address below.
  EXPECT_EQ(panel->m_pStackItemList, &box->m_pStackItemList);
  EXPECT_EQ(panel->m_pTreasureBox.Get(), box);

  sandbox->Step();
  EXPECT_EQ(box->m_iSearchIndex, 0) << "the first frame starts on slot 0";
  sandbox->StepSeconds(0.05f);
  EXPECT_EQ(box->m_iSearchIndex, 0) << "an empty slot takes 0.1 s";
  // 0.05 s and 0.1 s make 0.15 s, past the 0.1 s of the empty slot, so the search goes on to the
  // sword in slot 1.
  sandbox->StepSeconds(0.1f);
  EXPECT_EQ(box->m_iSearchIndex, 1);

  // The player comes now: its frame hides the panel while no box is within its reach.
  auto* player = dynamic_cast<Role*>(sandbox->Spawn(ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 0.f}, true));
  ASSERT_NE(player, nullptr);
  eng::GameObject* cell = nullptr;
  std::vector<TreasureBoxCell*> cells;
  // The search takes in inactive cells too, so the loop also asks for a cell that is active before
  // it accepts index 1.
  panel->gameObject().GetComponentsInChildren(cells, true);
  for (TreasureBoxCell* c : cells)
    if (c->m_iIndex == 1 && c->gameObject().activeInHierarchy()) cell = &c->gameObject();
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(eng::ui::UIDriver(*cell).Click(""), DriveResult::Ok);
  EXPECT_EQ(player->m_pClickCellStackItem, &box->m_pStackItemList[1]);

  auto* covered = cell->GetComponent<TreasureBoxCell>();
  // Cleared first, since the earlier tap left the stack here and the last check could not tell an
  // old pick from a new one.
  player->m_pClickCellStackItem = nullptr;
  covered->SetActiveSearchBGImageGo(true);
  // Called directly and not through the driver, so it is OnClick itself that has to refuse while
  // the cover is on.
  covered->OnClick();
  EXPECT_EQ(player->m_pClickCellStackItem, nullptr) << "the search cover blocks picking";
}

}  // namespace
