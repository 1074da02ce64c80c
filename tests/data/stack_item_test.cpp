/*
 * Checks an inventory slot, which holds an item type, a count, its wear and a pointer to the
 * type's record, and the rules for adding items to a list of slots. The fixture registers arrows
 * that stack to 20 and a sword that has wear and a limit of 1. Adding walks the slots in order and
 * answers with the slot that took the last items, or null, so the tests compare both that answer
 * and the counts.
 */
#include "data/stack_item.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/item_initial.h"
#include "data/static_info_fixture.h"
#include "log_capture.h"

namespace {

using hw::EItemType;
using hw::StackItem;

class StackItemTest : public testing_support::StaticInfoTest {
 protected:
  void SetUp() override {
    StaticInfoTest::SetUp();
    Register(EItemType::AmmoArrow).m_iStackLimit = 20;
    hw::ItemInitial& sword = Register(EItemType::Sword);
    sword.m_iStackLimit = 1;
    sword.m_iEndure = 300;
  }

  static std::vector<StackItem> Slots(std::initializer_list<std::pair<EItemType, int>> contents) {
    std::vector<StackItem> slots;
    // The size is read before the new slot goes in, so each slot's index equals its position. The
    // final 0 lets the record's wear apply.
    for (const auto& [type, count] : contents) slots.emplace_back(static_cast<int>(slots.size()), type, count, 0);
    return slots;
  }
  static std::vector<int> Counts(const std::vector<StackItem>& slots) {
    std::vector<int> c;
    for (const auto& s : slots) c.push_back(s.m_iCount);
    return c;
  }
};

TEST_F(StackItemTest, TheConstructorsFillTheirFields) {
  const StackItem empty(4);
  EXPECT_EQ(empty.m_iIndex, 4);
  EXPECT_EQ(empty.m_eItemType, EItemType::None);

  const StackItem worn(2, EItemType::Sword, 1, 0);
  EXPECT_EQ(worn.m_iIndex, 2);
  EXPECT_EQ(worn.m_iEndure, 300) << "a wear of 0 takes the record's";
  EXPECT_NE(worn.m_pItemInitial, nullptr);
  EXPECT_EQ(worn.MaxEndure(), 300);
  EXPECT_EQ(StackItem(2, EItemType::Sword, 1, 7).m_iEndure, 7);

  const StackItem line(EItemType::Sword, 2);
  EXPECT_EQ(line.m_iCount, 2);
  EXPECT_EQ(line.m_pItemInitial, nullptr) << "recipe lines are not looked up";
}

TEST_F(StackItemTest, SettingTheTypeLooksUpTheRecordAndNoneEmptiesTheSlot) {
  StackItem slot(0, EItemType::Sword, 1, 0);
  slot.m_bEquip = true;
  slot.SetItemType(EItemType::Sword);
  EXPECT_EQ(slot.m_iCount, 1) << "the same type changes nothing";
  slot.SetItemType(EItemType::None);
  EXPECT_EQ(slot.m_pItemInitial, nullptr);
  EXPECT_EQ(slot.m_iCount, 0);
  EXPECT_EQ(slot.m_iEndure, 0);
  EXPECT_FALSE(slot.m_bEquip);

  // A recipe line gets its record when its type is set again through None.
  StackItem line(EItemType::Sword, 1);
  // The detour through None is needed because setting Sword on a line that is already Sword
  // changes nothing and would leave the record null.
  line.SetItemType(EItemType::None);
  line.SetItemType(EItemType::Sword);
  EXPECT_EQ(line.m_pItemInitial, hw::FindItemInitial(EItemType::Sword));
}

TEST_F(StackItemTest, ATypeWithoutRecordIsKeptWithoutRecordAndLogged) {
  testing_support::LogCapture log;
  StackItem slot(0);
  slot.SetItemType(EItemType::Violet);
  EXPECT_EQ(slot.m_eItemType, EItemType::Violet);
  EXPECT_EQ(slot.m_pItemInitial, nullptr);
  // The maximum comes from the record, so without one the answer has to be 0.
  EXPECT_EQ(slot.MaxEndure(), 0);
  EXPECT_TRUE(log.Contains("no item record for Violet"));
}

TEST_F(StackItemTest, AddingTopsUpStacksInOrderAndTheFirstEmptySlotTakesTheRest) {
  struct Case {
    const char* what;
    std::vector<StackItem> slots;
    int add;
    int tookIndex;  // -1: none took the rest
    std::vector<int> counts;
  };
  std::vector<Case> cases;
  // The first stack takes 5 of the 30 and the empty slot the other 25, although the limit is 20.
  // The walk ends there, so the last stack keeps its 5 despite having room.
  cases.push_back({"capped, then the empty slot takes the rest above the limit",
                   Slots({{EItemType::AmmoArrow, 15}, {EItemType::None, 0}, {EItemType::AmmoArrow, 5}}), 30, 1, {20, 25, 5}});
  // The stacks take 5 and 2, so 23 arrows find no place. Null tells the caller so, but what was
  // already added is not taken back.
  cases.push_back({"no empty slot: null, and the stacks stay topped up",
                   Slots({{EItemType::AmmoArrow, 15}, {EItemType::AmmoArrow, 18}}), 30, -1, {20, 20}});
  cases.push_back({"fits in the first stack", Slots({{EItemType::AmmoArrow, 15}, {EItemType::None, 0}}), 5, 0, {20, 0}});
  // The room here is 20 - 25 = -5. Used as it stands, it would take arrows out of the first stack
  // and put too many into the next.
  cases.push_back({"an overfull stack keeps its count",
                   Slots({{EItemType::AmmoArrow, 25}, {EItemType::AmmoArrow, 10}}), 3, 1, {25, 13}});
  for (Case& c : cases) {
    StackItem* took = StackItem::AddToList(c.slots, EItemType::AmmoArrow, c.add, 0);
    EXPECT_EQ(took ? took->m_iIndex : -1, c.tookIndex) << c.what;
    EXPECT_EQ(Counts(c.slots), c.counts) << c.what;
  }
}

TEST_F(StackItemTest, ATypeWithoutRecordIsNeverAddedToAList) {
  auto slots = Slots({{EItemType::None, 0}, {EItemType::AmmoArrow, 3}});
  testing_support::LogCapture log;
  // An empty slot is free, yet the item is refused. SetItemType differs: it keeps a type that has
  // no record.
  EXPECT_EQ(StackItem::AddToList(slots, EItemType::BronzeBullion, 3, 0), nullptr);
  EXPECT_EQ(slots[0].m_eItemType, EItemType::None) << "the empty slot stays empty";
  EXPECT_EQ(Counts(slots), (std::vector<int>{0, 3}));
  EXPECT_TRUE(log.Contains("BronzeBullion has no item record"));
}

TEST_F(StackItemTest, AStackLimitBelowOneHoldsOneItemPerStack) {
  Register(EItemType::ZombieHand0).m_iStackLimit = 0;
  Register(EItemType::ZombieHand1).m_iStackLimit = -4;
  for (EItemType hand : {EItemType::ZombieHand0, EItemType::ZombieHand1}) {
    EXPECT_EQ(StackItem::StackLimitOf(hw::FindItemInitial(hand)), 1) << hw::EnumName(hand);
    // The first slot has a type but a count of 0, so it is a stack with room for one and not an
    // empty slot. An empty slot would have taken both items.
    auto slots = Slots({{hand, 0}, {EItemType::None, 0}});
    StackItem* took = StackItem::AddToList(slots, hand, 2, 0);
    // The result points into the list itself, so it stays valid only as long as the vector does
    // not reallocate.
    EXPECT_EQ(took, &slots[1]) << "the first stack takes one, the empty slot the rest";
    EXPECT_EQ(Counts(slots), (std::vector<int>{1, 1}));
  }
  EXPECT_EQ(StackItem::StackLimitOf(nullptr), 1);
  EXPECT_EQ(StackItem::StackLimitOf(hw::FindItemInitial(EItemType::AmmoArrow)), 20);
}

TEST_F(StackItemTest, AnEmptySlotTakesTheGivenWearOrTheRecords) {
  auto slots = Slots({{EItemType::None, 0}, {EItemType::None, 0}});
  EXPECT_EQ(StackItem::AddToList(slots, EItemType::Sword, 1, 0)->m_iEndure, 300);
  // The first sword filled slot 0 up to its limit of 1, so this one goes to slot 1 and keeps the
  // wear it was given.
  EXPECT_EQ(StackItem::AddToList(slots, EItemType::Sword, 1, 7)->m_iEndure, 7);
  EXPECT_EQ(StackItem::AddToList(slots, EItemType::None, 1, 0), nullptr);
  EXPECT_FALSE(StackItem::HasEmptySlot(slots));
  // Setting None frees the slot again, since a slot counts as empty by its type.
  slots[0].SetItemType(EItemType::None);
  EXPECT_TRUE(StackItem::HasEmptySlot(slots));
}

}  // namespace
