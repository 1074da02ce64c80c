/*
 * Checks the operations on lists of item slots: searching, room checks, copying, consuming, shield
 * rules and the build mode backpack. A slot carries its own index, type, count and durability,
 * while limits and families come from the item's registered record. The fixture therefore
 * registers records before slots are built from them. Several helpers change the caller's list in
 * place, so the tests read the list again after each call.
 */
#include "data/game_util_slots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_initial.h"
#include "data/static_info_fixture.h"
#include "foundation/text/text_table.h"

namespace {

namespace GameUtil = hw::GameUtil;
using hw::EItemType;
using hw::StackItem;

// Families are bit positions, so a record's mask is the union of these single bits.
int Bit(hw::ETrunkItemType family) { return 1 << static_cast<int>(family); }

// Gives each test two known records, arrows that stack to 20 and a sword that does not stack. Bow
// is left without a record on purpose, for the room check that depends on it.
class Slots : public testing_support::StaticInfoTest {
 protected:
  void SetUp() override {
    StaticInfoTest::SetUp();
    Register(EItemType::AmmoArrow).m_iStackLimit = 20;
    Register(EItemType::Sword).m_iStackLimit = 1;
  }
  static std::vector<StackItem> List(std::initializer_list<std::pair<EItemType, int>> contents) {
    std::vector<StackItem> slots;
    // The index is the list's size before the append, so slots are numbered 0, 1, 2 in the order
    // given. The last argument is the durability.
    for (const auto& [type, count] : contents) slots.emplace_back(static_cast<int>(slots.size()), type, count, 0);
    return slots;
  }
};

TEST_F(Slots, FindStackOfTypeAnswersTheFirstMatchingSlot) {
  auto slots = List({{EItemType::Sword, 1}, {EItemType::AmmoArrow, 5}, {EItemType::AmmoArrow, 9}});
  StackItem* found = nullptr;
  ASSERT_TRUE(GameUtil::FindStackOfType(slots, EItemType::AmmoArrow, found));
  // The result points into the list itself, so it stays valid only until the list is resized or
  // reallocated.
  EXPECT_EQ(found, &slots[1]);
  StackItem* untouched = &slots[0];
  EXPECT_FALSE(GameUtil::FindStackOfType(slots, EItemType::Bow, untouched));
  // On a miss the out pointer keeps its earlier value, so callers must go by the return value and
  // not test the pointer.
  EXPECT_EQ(untouched, &slots[0]);
}

TEST_F(Slots, AllStacksEmptyWhenNoSlotHoldsAType) {
  EXPECT_TRUE(GameUtil::AllStacksEmpty({}));
  EXPECT_TRUE(GameUtil::AllStacksEmpty(List({{EItemType::None, 0}, {EItemType::None, 0}})));
  EXPECT_FALSE(GameUtil::AllStacksEmpty(List({{EItemType::None, 0}, {EItemType::Sword, 1}})));
}

TEST_F(Slots, HasRoomForFindsAnEmptySlotOrAStackBelowItsLimit) {
  // One empty slot is enough, even though the arrow stack is at its limit of 20.
  EXPECT_TRUE(GameUtil::HasRoomFor(List({{EItemType::None, 0}, {EItemType::AmmoArrow, 20}}), EItemType::AmmoArrow));
  EXPECT_FALSE(GameUtil::HasRoomFor(List({{EItemType::Sword, 1}, {EItemType::AmmoArrow, 20}}), EItemType::Bow));
  // No slot is empty here, but 19 is below the limit of 20, so one more arrow fits.
  EXPECT_TRUE(GameUtil::HasRoomFor(List({{EItemType::Sword, 1}, {EItemType::AmmoArrow, 19}}), EItemType::AmmoArrow));
  EXPECT_FALSE(GameUtil::HasRoomFor(List({{EItemType::AmmoArrow, 20}}), EItemType::AmmoArrow));
  // A slot of a type without record has no room (and is not read through a null record).
  EXPECT_FALSE(GameUtil::HasRoomFor(List({{EItemType::Bow, 1}}), EItemType::Bow));
}

TEST_F(Slots, CopyStackListRenumbersTheCopiesAndKeepsTheirContents) {
  std::vector<StackItem> source;
  source.emplace_back(4, EItemType::AmmoArrow, 7, 3);
  source.emplace_back(9, EItemType::Sword, 1, 0);
  source.back().m_iEndure = 0;  // a worn-out wear is copied as it is
  // The target starts longer than the source, so a leftover third slot would show that old
  // contents were kept.
  std::vector<StackItem> target = List({{EItemType::Sword, 1}, {EItemType::Sword, 1}, {EItemType::Sword, 1}});
  GameUtil::CopyStackList(&source, target);
  ASSERT_EQ(target.size(), 2u);
  // The source slots carried indices 4 and 9; the copies are numbered by their new positions.
  EXPECT_EQ(target[0].m_iIndex, 0);
  EXPECT_EQ(target[1].m_iIndex, 1);
  EXPECT_EQ(target[0].m_eItemType, EItemType::AmmoArrow);
  EXPECT_EQ(target[0].m_iCount, 7);
  EXPECT_EQ(target[0].m_iEndure, 3);
  EXPECT_NE(target[0].m_pItemInitial, nullptr);
  EXPECT_EQ(target[1].m_iEndure, 0);
  // A null source counts as an empty list, so the two slots copied before are cleared.
  GameUtil::CopyStackList(nullptr, target);
  EXPECT_TRUE(target.empty());
}

TEST_F(Slots, ConsumingTheLastItemOfASlotTakesTheSlotOut) {
  auto slots = List({{EItemType::AmmoArrow, 3}, {EItemType::Sword, 1}});
  GameUtil::ConsumeOneFromStack(slots, slots[0]);
  EXPECT_EQ(slots[0].m_iCount, 2);
  ASSERT_EQ(slots.size(), 2u);
  // The slot is passed by reference from the same list and is erased by the call, so that
  // reference must not be used afterwards.
  GameUtil::ConsumeOneFromStack(slots, slots[1]);
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0].m_eItemType, EItemType::AmmoArrow);
}

TEST_F(Slots, ShieldsFollowTheTwoHandedAndRidingRules) {
  // These references are still used after further types are registered, so registering must not
  // move existing records.
  hw::ItemInitial& sword = Register(EItemType::Sword_Green);
  hw::ItemInitial& greatsword = Register(EItemType::Sword_Blue);
  greatsword.m_iTrunkItemType = Bit(hw::ETrunkItemType::TwoHanded);
  hw::ItemInitial& shield = Register(EItemType::CircularShield);
  shield.m_eEquipType = hw::EEquipType::Shield;
  hw::ItemInitial& large = Register(EItemType::SquareShield);
  large.m_eEquipType = hw::EEquipType::Shield;
  large.m_iTrunkItemType = Bit(hw::ETrunkItemType::LargeShield);

  // A role pairs the weapon in hand with whether the character is riding. The last one has no
  // weapon, which shows that the riding rule for large shields does not depend on it.
  const GameUtil::ShieldRole onFoot{&sword, false};
  const GameUtil::ShieldRole twoHanded{&greatsword, false};
  const GameUtil::ShieldRole riding{&sword, true};
  const GameUtil::ShieldRole emptyHanded{nullptr, true};
  struct Case {
    const char* what;
    const hw::ItemInitial* record;
    const GameUtil::ShieldRole* role;
    bool allowed;
    std::string_view message;
  };
  // Two rules refuse a shield: any shield beside a two-handed weapon, and a large shield while
  // riding. An item that is not a shield passes in any role, and without a role neither rule
  // applies.
  const Case cases[] = {
      {"a non-shield, riding", &sword, &riding, true, {}},
      {"a shield without a role", &shield, nullptr, true, {}},
      {"a shield on foot", &shield, &onFoot, true, {}},
      {"a shield riding", &shield, &riding, true, {}},
      {"a shield beside a two-handed weapon", &shield, &twoHanded, false, hw::TextTable::Text_NoTwoHandedWithShield()},
      {"a large shield on foot", &large, &onFoot, true, {}},
      {"a large shield riding", &large, &riding, false, hw::TextTable::Text_GiantShieldWhileRiding()},
      {"a large shield riding empty-handed", &large, &emptyHanded, false, hw::TextTable::Text_GiantShieldWhileRiding()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GameUtil::CanEquipShield(c.record, c.role), c.allowed);  // no message asked: nothing shown
    std::string message = "unchanged";
    EXPECT_EQ(GameUtil::CanEquipShield(c.record, c.role, &message), c.allowed);
    // The message is written only on refusal; an allowed item leaves the caller's string as it
    // was.
    EXPECT_EQ(message, c.allowed ? "unchanged" : std::string(c.message));
  }
}

TEST_F(Slots, ATwoHandedWeaponHandsEveryEquippedSlotToTheShieldRemoval) {
  hw::ItemInitial& pike = Register(EItemType::Spear);
  // The two weapons share the Pole family and differ only in TwoHanded, so that flag alone decides
  // whether slots are handed over.
  pike.m_iTrunkItemType = Bit(hw::ETrunkItemType::TwoHanded) | Bit(hw::ETrunkItemType::Pole);
  hw::ItemInitial& pole = Register(EItemType::Spear_Green);
  pole.m_iTrunkItemType = Bit(hw::ETrunkItemType::Pole);
  auto backpack = List({{EItemType::Sword, 1}, {EItemType::AmmoArrow, 4}, {EItemType::Sword, 1}});
  backpack[0].m_bEquip = true;
  backpack[2].m_bEquip = true;
  std::vector<int> handed;
  // The callback receives every equipped slot, here two swords and no shield, so picking out the
  // shields is left to the callback.
  auto unload = [&](StackItem& s) { handed.push_back(s.m_iIndex); };
  EXPECT_TRUE(GameUtil::UnloadShieldsForTwoHanded(&pike, &backpack, unload));
  EXPECT_THAT(handed, testing::ElementsAre(0, 2));
  handed.clear();
  EXPECT_TRUE(GameUtil::UnloadShieldsForTwoHanded(&pole, &backpack, unload));
  // A missing backpack still counts as success, with nothing handed over.
  EXPECT_TRUE(GameUtil::UnloadShieldsForTwoHanded(&pike, nullptr, unload));
  EXPECT_TRUE(handed.empty());
}

TEST_F(Slots, BuildModeFillsTheBackpackWithOneFullStackOfEveryBuildingBlock) {
  const auto first = static_cast<int>(EItemType::AdvancedWoodWall1A1);
  const auto last = static_cast<int>(EItemType::WoodWindow2A2);
  // The blocks must be contiguous in the enumeration, since both the loop below and the slot check
  // count upwards from the first one.
  ASSERT_EQ(last - first + 1, 79);
  // Limits vary from 10 to 16 so that a count taken from a neighbouring type's record would show.
  // The first block is 889, a multiple of 7, and gets 10; the next gets 11.
  for (int v = first; v <= last; ++v) Register(static_cast<EItemType>(v)).m_iStackLimit = 10 + v % 7;
  auto backpack = List({{EItemType::Sword, 1}, {EItemType::AmmoArrow, 4}});
  backpack.resize(20);
  // List numbered only the first two slots; the resized ones get their positions here.
  for (int i = 2; i < 20; ++i) backpack[static_cast<std::size_t>(i)].m_iIndex = i;
  GameUtil::FillBuildingBlocks(backpack);
  // The backpack grows from 20 slots to 120. Blocks fill slots 0 to 78, replacing the sword and
  // the arrows, and the other 41 are empty but still numbered.
  ASSERT_EQ(backpack.size(), 120u);
  for (int i = 0; i < 120; ++i) {
    SCOPED_TRACE(i);
    const StackItem& s = backpack[static_cast<std::size_t>(i)];
    EXPECT_EQ(s.m_iIndex, i);
    if (i < 79) {
      EXPECT_EQ(static_cast<int>(s.m_eItemType), first + i);
      EXPECT_EQ(s.m_iCount, 10 + (first + i) % 7);
    } else {
      EXPECT_EQ(s.m_eItemType, EItemType::None);
    }
  }
}

TEST(GameUtilSlots, TheSharedRecipeListIsOneList) {
  // Equal addresses mean that callers share one list, so whatever one of them leaves in it is seen
  // by the next.
  EXPECT_EQ(&GameUtil::SharedRecipeSlots(), &GameUtil::SharedRecipeSlots());
}

}  // namespace
