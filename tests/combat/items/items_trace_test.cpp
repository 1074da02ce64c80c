// The items trace: takes from the ground and from a box, a dead role's box from its drop to its
// end, and a consumable's use.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "characters/character_trace.h"
#include "combat/items/medicine.h"
#include "combat/items/treasure_box.h"
#include "data/item_registry.h"
#include "equip_fixture.h"
#include "foundation/trace.h"
#include "match/match.h"

namespace items_testing {
namespace {

using hw::EItemType;

// Drives roles through the same anim events play uses and compares the text the items trace leaves
// with the exact lines expected. The constructor points the trace at a string stream for the whole
// test. Lines() drains that stream, so a call returns only what came since the last one, and tests
// also call it just to throw away setup output. Drop makes a box through the match's hook; the
// role's desired target is then set before ReceiverAnimEvent, which acts on it.
class ItemsTraceTest : public EquipTest {
 protected:
  ItemsTraceTest() { hw::SetTrace(static_cast<std::uint32_t>(hw::TraceKind::Items), &out); }
  // Detached in the body because the stream is destroyed before the base fixture is torn down; a
  // line traced then would go to a dead stream.
  ~ItemsTraceTest() override { hw::SetTrace(0, nullptr); }

  // The traced lines without their time stamps.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
      // Cuts after the first "s ", the end of the time stamp: "1.50s box-end box=901" becomes
      // "box-end box=901". A line without it is kept whole.
      const std::size_t event = line.find("s ");
      lines.push_back(event == std::string::npos ? line : line.substr(event + 2));
    }
    out.str("");
    return lines;
  }

  // The 8 is the box's lifetime in seconds. Returns null if the hook is unbound or no ownerless
  // box carries the id.
  hw::TreasureBox* Drop(hw::Role& owner, std::int32_t id, const std::vector<hw::StackItem>& slots) {
    EXPECT_TRUE(hw::Role::s_dropTreasureBox) << "the match binds the drop";
    if (hw::Role::s_dropTreasureBox) hw::Role::s_dropTreasureBox(owner, id, slots, {1.f, 0.f, 1.f}, 8.f);
    for (const auto& h : sandbox->match().m_pAllNoOwnerItemHashSet)
      if (auto* box = dynamic_cast<hw::TreasureBox*>(h.Get()); box && box->m_iId == id) return box;
    return nullptr;
  }

  std::ostringstream out;
};

TEST_F(ItemsTraceTest, ADeadRolesBoxIsTracedFromItsDropToItsEndEmptiedOrAtItsLifetime) {
  hw::Role* dead = LivingRole();
  hw::Role* taker = LivingRole();
  std::vector<hw::StackItem> slots;
  for (int i = 0; i < 18; ++i) slots.emplace_back(i);
  slots[0] = hw::StackItem(0, EItemType::Sword, 1, 10);
  slots[4] = hw::StackItem(4, EItemType::Ammo556, 30, 0);

  hw::TreasureBox* box = Drop(*dead, 901, slots);
  ASSERT_NE(box, nullptr);
  // The count takes in empty cells: 18 slots, though only two hold anything.
  EXPECT_EQ(Lines(), std::vector<std::string>{"box-drop box=901 owner=" + hw::TraceWho(*dead) + " slots=18"});

  // With no cell clicked, the one event takes the whole box, in slot order, and the emptied box
  // ends at once.
  taker->m_pDesireInteractiveItem = box;
  taker->ReceiverAnimEvent(11);
  const std::string by = hw::TraceWho(*taker);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"pickup by=" + by + " item=Sword count=1 from=box",
                                               "pickup by=" + by + " item=Ammo556 count=30 from=box",
                                               "box-end box=901 why=empty"}));

  ASSERT_NE(Drop(*dead, 902, slots), nullptr);
  // Discards the drop line, so only the ending is compared below.
  Lines();
  sandbox->StepSeconds(8.5f);
  EXPECT_EQ(Lines(), std::vector<std::string>{"box-end box=902 why=lifetime"});
}

TEST_F(ItemsTraceTest, AClickedCellThatFitsOnlyInPartIsTracedWithWhatWasTaken) {
  hw::Role* dead = LivingRole();
  hw::Role* taker = LivingRole();
  std::vector<hw::StackItem> slots;
  for (int i = 0; i < 15; ++i) slots.emplace_back(i);
  slots[2] = hw::StackItem(2, EItemType::Bandage, 10, 0);
  hw::TreasureBox* box = Drop(*dead, 903, slots);
  ASSERT_NE(box, nullptr);
  // Every backpack slot holds a bandage stack with room for 3 more only.
  const std::int32_t limit = hw::StackItem::StackLimitOf(hw::FindItemInitial(EItemType::Bandage));
  // Slot 0 is set to the limit less 3 and must still hold a positive count.
  ASSERT_GT(limit, 3);
  for (hw::StackItem& slot : taker->m_pBackPackDataList) {
    slot.SetItemType(EItemType::Bandage);
    slot.m_iCount = limit;
  }
  taker->m_pBackPackDataList[0].m_iCount = limit - 3;
  Lines();
  taker->m_pDesireInteractiveItem = box;
  // A clicked cell narrows the take to that cell; the pointer goes into the box's own list.
  taker->m_pClickCellStackItem = &box->m_pStackItemList[2];
  taker->ReceiverAnimEvent(11);
  EXPECT_EQ(box->m_pStackItemList[2].m_iCount, 7);
  // Of 10 bandages 3 fit, so the trace says 3 and 7 stay behind; the box is not empty, hence no
  // box-end line.
  EXPECT_EQ(Lines(), std::vector<std::string>{"pickup by=" + hw::TraceWho(*taker) + " item=Bandage count=3 from=box"});
}

TEST_F(ItemsTraceTest, ATakeFromTheGroundIsTracedWithTheItemsWholeCount) {
  hw::Role* role = LivingRole();
  hw::Item* loose = hw::TakeItemFromPool(EItemType::Bandage);
  ASSERT_NE(loose, nullptr);
  // Without an owner or a slot the item lies loose, and its count comes from its record, as
  // expected below.
  loose->Init(hw::GameUtil::NextUniqueId(), EItemType::Bandage, nullptr, nullptr);
  ASSERT_TRUE(loose->LiesLoose());
  role->m_pDesireInteractiveItem = loose;
  role->ReceiverAnimEvent(11);
  const std::int32_t count = hw::FindItemInitial(EItemType::Bandage)->m_ustPickUpCount;
  EXPECT_EQ(Lines(), std::vector<std::string>{"pickup by=" + hw::TraceWho(*role) + " item=Bandage count=" +
                                              std::to_string(count) + " from=ground"});
}

TEST_F(ItemsTraceTest, AConsumablesUseNamesItsUserAndItsTarget) {
  hw::Role* user = LivingRole();
  hw::Role* mate = LivingRole();
  hw::Item* kit = Give(*user, 2, EItemType::Medkit, 2);
  ASSERT_NE(kit, nullptr);
  user->m_pAcitveItem = kit;
  // The mate is the target of the use, so "on=" must name him and not the user.
  user->m_pDesireInteractiveCharacter = mate;
  user->ReceiverAnimEvent(15);
  EXPECT_EQ(Lines(), std::vector<std::string>{"use item=Medkit by=" + hw::TraceWho(*user) + " on=" + hw::TraceWho(*mate)});
}

}  // namespace
}  // namespace items_testing
