// The stack grids, driven by taps in the lobby's depository and backpack: selection with the
// detail box, swaps in one list and across the two, the bag refusal with its warning cells,
// "Auto Sort" in both, and the depository's equipped flags.
#include "ui/stack_container.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "foundation/text/text_table.h"
#include "item_panels_fixture.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "foundation/game_manager.h"
#include "platform/sandbox_fixture.h"
#include "ui/backpack_panel.h"

namespace {

using namespace hw;
using eng::ui::DriveResult;
using item_panels_testing::ItemPanelsTest;
using item_panels_testing::Slots;

// The tests lay out both slot lists, open the panels on them, tap cells and read the lists back.
// The selected slot is one static shared by both containers, which is how a tap in one panel and a
// tap in the other make a swap across lists.
class StackContainerTest : public ItemPanelsTest {
 protected:
  static bool DetailShown(const StackItemContainer& c) { return c.m_pItemDetailSubPanel->activeSelf(); }
  static bool Marked(UIBase& panel, int index) {
    auto* cell = Slot(panel, index)->GetComponent<StackItemCell>();
    return cell->m_pSelectedImageGo->activeSelf();
  }
  // The sort key expected of a slot. Empty slots get the largest value so that they compare as
  // last, and their initial record is never read.
  static std::int64_t TrunkKey(const StackItem& s) {
    return s.m_eItemType == EItemType::None ? INT64_MAX : s.m_pItemInitial->m_iTrunkItemType;
  }
};

TEST_F(StackContainerTest, ATapSelectsWithTheDetailBoxASecondTapClearsAndEmptySlotsSelectNothing) {
  Open(Slots({{EItemType::Sword, 1}, {EItemType::None, 0}, {EItemType::AmmoArrow, 3}}), item_panels_testing::EmptySlots(8));
  ASSERT_EQ(Tap(*depot, 0), DriveResult::Ok);
  // The selection is the address of the slot inside the list and not a copy, so the list must not
  // reallocate while something is selected.
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, &Depository()[0]);
  EXPECT_TRUE(DetailShown(*depot));
  EXPECT_EQ(depot->m_pDetailStackItem, &Depository()[0]);
  EXPECT_TRUE(Marked(*depot, 0));
  ASSERT_EQ(Tap(*depot, 0), DriveResult::Ok);
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr);
  EXPECT_FALSE(DetailShown(*depot));
  EXPECT_FALSE(Marked(*depot, 0));
  EXPECT_EQ(Depository()[0].m_eItemType, EItemType::Sword) << "a slot swapped with itself keeps its content";
  // An empty slot can be the target of a swap but cannot start one.
  ASSERT_EQ(Tap(*depot, 1), DriveResult::Ok);
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr);
  EXPECT_FALSE(DetailShown(*depot));
}

TEST_F(StackContainerTest, ASecondTapSwapsInOneListAndAcrossWithUnequipAndAutoEquip) {
  std::vector<StackItem> backpack = item_panels_testing::EmptySlots(8);
  backpack[1].SetItemType(EItemType::MilitaryHelmet_Gray);
  backpack[1].m_iCount = 1;
  backpack[1].m_bEquip = true;
  Open(Slots({{EItemType::MilitaryHelmet_Green, 1}, {EItemType::Sword, 1}, {EItemType::None, 0}}), std::move(backpack));

  // The sword moves from position 1 to the empty position 2, and the empty content comes back to
  // 1.
  ASSERT_EQ(Tap(*depot, 1), DriveResult::Ok);
  ASSERT_EQ(Tap(*depot, 2), DriveResult::Ok);
  EXPECT_EQ(Depository()[1].m_eItemType, EItemType::None);
  EXPECT_EQ(Depository()[2].m_eItemType, EItemType::Sword);
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr) << "a swap leaves nothing selected";

  // The worn gray helmet goes to the depository, the green one arrives and is worn.
  ASSERT_EQ(Tap(*pack, 1), DriveResult::Ok);
  ASSERT_EQ(Tap(*depot, 0), DriveResult::Ok);
  EXPECT_EQ(Backpack()[1].m_eItemType, EItemType::MilitaryHelmet_Green);
  // The worn state is worked out anew on arrival and not carried along: the helmet entering the
  // backpack was not worn, and the one leaving it loses the flag.
  EXPECT_TRUE(Backpack()[1].m_bEquip);
  EXPECT_EQ(Depository()[0].m_eItemType, EItemType::MilitaryHelmet_Gray);
  EXPECT_FALSE(Depository()[0].m_bEquip);
  EXPECT_TRUE(Depository()[0].m_bOwnerIsBackPack == false && Backpack()[1].m_bOwnerIsBackPack)
      << "owner flags stay with the slots";
  EXPECT_FALSE(DetailShown(*pack));
  EXPECT_FALSE(DetailShown(*depot));
}

TEST_F(StackContainerTest, MovingAWornBagWhoseRoomHoldsItemsIsRefusedWithTheWarningFlash) {
  const ItemInitial* bag = FindItemInitial(EItemType::HeavyBag);
  // The room must not be empty: with no space the arrows below would land in the four basic slots
  // and nothing would block the move.
  ASSERT_TRUE(bag && bag->m_iSpace > 0 && bag->m_iSpace <= 12);
  const int space = bag->m_iSpace;
  // Four basic slots come first, then the bag's room. With a space of 6 the list has 10 slots, the
  // room covers 4 to 9 and the arrows lie in 9.
  std::vector<StackItem> backpack = item_panels_testing::EmptySlots(4 + space);
  backpack[0].SetItemType(EItemType::HeavyBag);
  backpack[0].m_iCount = 1;
  backpack[0].m_bEquip = true;
  backpack.back().SetItemType(EItemType::AmmoArrow);
  backpack.back().m_iCount = 2;
  Open(item_panels_testing::EmptySlots(4), std::move(backpack));

  ASSERT_EQ(Tap(*pack, 0), DriveResult::Ok);
  ASSERT_EQ(Tap(*depot, 0), DriveResult::Ok);
  EXPECT_EQ(LastPop(), TextTable::Text_SuppliesInBackpackGrid());
  EXPECT_EQ(Backpack()[0].m_eItemType, EItemType::HeavyBag) << "nothing moves";
  EXPECT_TRUE(Backpack()[0].m_bEquip);
  EXPECT_EQ(Depository()[0].m_eItemType, EItemType::None);
  // The whole room flashes, not just the occupied cell, and it begins right after the four basic
  // slots.
  ASSERT_EQ(pack->m_pWarnningCellList.size(), static_cast<std::size_t>(space));
  EXPECT_EQ(pack->m_iWarnningFromIndex, 4);
  for (const auto& h : pack->m_pWarnningCellList) {
    EXPECT_GE(h->m_iIndex, 4);
    EXPECT_TRUE(h->m_pWarnningImageGo->activeSelf());
  }
  const float start = pack->m_fWarnningStartAlpha;
  engine().StepFrames(9);  // 0.9 s: inside the last 0.2 s
  // Only bounds are checked: the fade has begun but has not ended, so no exact alpha is required
  // at this frame.
  const float faded = pack->m_pWarnningCellList.front()->m_pWarnningImage->color().a;
  EXPECT_LT(faded, start);
  EXPECT_GT(faded, 0.f);
  // Game time stopped: the flash still ends on unscaled time.
  engine().time().timeScale = 0.f;
  engine().StepFrames(3);
  for (const auto& h : pack->m_pWarnningCellList) EXPECT_FALSE(h->m_pWarnningImageGo->activeSelf());
}

TEST_F(StackContainerTest, AutoSortMergesKeepsTheBackpacksFirstTenAndOrdersTheRestStably) {
  const int limit = StackItem::StackLimitOf(FindItemInitial(EItemType::AmmoArrow));
  // The counts below rely on this: the early stack must hold something at limit - 2, and the 4
  // later arrows must fit in one stack.
  ASSERT_GE(limit, 5);
  std::vector<StackItem> backpack = item_panels_testing::EmptySlots(16);
  auto put = [](std::vector<StackItem>& slots, int i, EItemType type, int count) {
    slots[static_cast<std::size_t>(i)].SetItemType(type);
    slots[static_cast<std::size_t>(i)].m_iCount = count;
  };
  put(backpack, 0, EItemType::Sword, 1);
  // With a limit of 30 this stack holds 28. It takes 2 of the 4 arrows in slot 12, and 2 remain
  // there to be sorted.
  put(backpack, 3, EItemType::AmmoArrow, limit - 2);
  put(backpack, 11, EItemType::MilitaryHelmet_Gray, 1);
  put(backpack, 12, EItemType::AmmoArrow, 4);
  put(backpack, 14, EItemType::Sword, 1);
  std::vector<StackItem> depository = item_panels_testing::EmptySlots(14);
  put(depository, 2, EItemType::MilitaryHelmet_Gray, 1);
  put(depository, 5, EItemType::AmmoArrow, 1);
  put(depository, 12, EItemType::Sword, 1);
  Open(std::move(depository), std::move(backpack));

  ASSERT_EQ(Tap(*pack, StackItemContainer::kArrangementButtonName), DriveResult::Ok);
  const std::vector<StackItem>& b = Backpack();
  EXPECT_EQ(b[0].m_eItemType, EItemType::Sword);
  EXPECT_EQ(b[3].m_eItemType, EItemType::AmmoArrow);
  EXPECT_EQ(b[3].m_iCount, limit) << "the first stack fills up from the later one";
  // The gaps among the first ten must stay: sorting neither closes them up nor pulls later items
  // into them.
  for (int i = 0; i < 10; ++i)
    if (i != 0 && i != 3) {
      EXPECT_EQ(b[static_cast<std::size_t>(i)].m_eItemType, EItemType::None) << i;
    }
  std::vector<EItemType> rest;
  for (std::size_t i = 10; i < b.size(); ++i) {
    // The index belongs to the position, so it must be right again after items have changed
    // places.
    EXPECT_EQ(b[i].m_iIndex, static_cast<int>(i));
    if (b[i].m_eItemType != EItemType::None) rest.push_back(b[i].m_eItemType);
    // Slot 10 is not compared with slot 9, because the order holds only within the sorted range.
    if (i > 10) {
      EXPECT_LE(TrunkKey(b[i - 1]), TrunkKey(b[i])) << i;
    }
  }
  EXPECT_EQ(rest.size(), 3u) << "helmet, the 2 arrows left, sword; empties last";
  for (std::size_t i = 10; i < 13; ++i) EXPECT_NE(b[i].m_eItemType, EItemType::None);
  for (std::size_t i = 10; i < b.size(); ++i)
    if (b[i].m_eItemType == EItemType::AmmoArrow) {
      EXPECT_EQ(b[i].m_iCount, 2);
    }

  ASSERT_EQ(Tap(*depot, StackItemContainer::kArrangementButtonName), DriveResult::Ok);
  // A copy, so that the result of the first sort survives the second one and can be compared with
  // it.
  const std::vector<StackItem> once = Depository();
  for (std::size_t i = 1; i < once.size(); ++i) EXPECT_LE(TrunkKey(once[i - 1]), TrunkKey(once[i])) << i;
  // Its first ten are sorted like the rest: the sword from position 12 comes forward.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(once[i].m_eItemType, EItemType::None) << i;
  // The depository holds three items that do not merge, so exactly the first three slots are
  // filled.
  EXPECT_EQ(once[3].m_eItemType, EItemType::None);
  ASSERT_EQ(Tap(*depot, StackItemContainer::kArrangementButtonName), DriveResult::Ok);
  for (std::size_t i = 0; i < once.size(); ++i) {
    EXPECT_EQ(Depository()[i].m_eItemType, once[i].m_eItemType) << "a second sort changes nothing";
    EXPECT_EQ(Depository()[i].m_iCount, once[i].m_iCount);
  }
}

TEST_F(StackContainerTest, TheDepositoryShowsNoSlotAsWornAndTheSwapButtonAsksForASelection) {
  std::vector<StackItem> depository = Slots({{EItemType::MilitaryHelmet_Gray, 1}, {EItemType::None, 0}});
  // The flag is set before opening, so the check shows that opening the depository clears it.
  depository[0].m_bEquip = true;
  Open(std::move(depository), item_panels_testing::EmptySlots(4));
  EXPECT_FALSE(Depository()[0].m_bEquip);
  ASSERT_EQ(Tap(*depot, StackItemContainer::kSwapButtonName), DriveResult::Ok);
  EXPECT_EQ(LastPop(), TextTable::Text_SelectAnySupplyFirst());
  ASSERT_EQ(Tap(*depot, 0), DriveResult::Ok);
  ASSERT_EQ(Tap(*depot, StackItemContainer::kSwapButtonName), DriveResult::Ok);
  // Both panels show the prompt, since the second tap may land in either list.
  EXPECT_EQ(depot->m_pArrangementText->text(), TextTable::Text_ClickAnyGrid());
  EXPECT_EQ(pack->m_pArrangementText->text(), TextTable::Text_ClickAnyGrid());
}

// In a match the slots hold live items: one that leaves the backpack goes back to its pool.
class StackContainerMatchTest : public sandbox_testing::SandboxFixture {
 protected:
  StackContainerMatchTest() {
    if (!UIManager::Instance()) GameManager::Instance()->gameObject().AddComponent<UIManager>();
  }
  // The selection is static and may point into a list that dies with the test, so it is cleared
  // before another test can follow it.
  ~StackContainerMatchTest() override { StackItemContainer::m_pSelectedStackItem = nullptr; }
};

TEST_F(StackContainerMatchTest, AMoveOutOfTheBackpackReturnsTheLiveItemToItsPool) {
  auto* role = dynamic_cast<Role*>(sandbox->Spawn(ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 0.f}, true));
  ASSERT_NE(role, nullptr);
  std::vector<StackItem>& backpack = role->m_pBackPackDataList;
  // The size of the list stands for "not found"; the loop ends at the first slot that has both a
  // type and a live item.
  std::size_t live = backpack.size();
  for (std::size_t i = 0; i < backpack.size() && live == backpack.size(); ++i)
    if (backpack[i].m_pItem && backpack[i].m_eItemType != EItemType::None) live = i;
  ASSERT_LT(live, 8u) << "the loadout puts live items in the first slots";
  // The type and the item are noted before the move, because the slot is empty afterwards.
  const EItemType type = backpack[live].m_eItemType;
  Item* item = backpack[live].m_pItem.Get();
  std::vector<StackItem> chest = item_panels_testing::EmptySlots(4);
  UIManager* ui = UIManager::Instance();
  // The panels get the addresses of the lists, so the swap writes straight into chest and the
  // role's backpack.
  ui->ShowSurface(EUIType::DepositoryPanel, {&chest});
  ui->ShowSurface(EUIType::BackPackPanel, {&backpack, role});
  auto* depot = ui->GetActiveUIBase<DepositoryPanel>(EUIType::DepositoryPanel);
  auto* pack = ui->GetActiveUIBase<BackPackPanel>(EUIType::BackPackPanel);
  ASSERT_TRUE(depot && pack);
  ASSERT_EQ(ItemPanelsTest::Tap(*pack, static_cast<int>(live)), DriveResult::Ok);
  ASSERT_EQ(ItemPanelsTest::Tap(*depot, 2), DriveResult::Ok);
  EXPECT_EQ(chest[2].m_eItemType, type);
  EXPECT_FALSE(chest[2].m_pItem) << "the depository holds no live item";
  // The pointer can still be read because the item is pooled and not destroyed; what changes is
  // that it has no owner.
  EXPECT_FALSE(item->m_pOwner) << "the live item left its owner for the pool";
  EXPECT_EQ(backpack[live].m_eItemType, EItemType::None);
}

}  // namespace
