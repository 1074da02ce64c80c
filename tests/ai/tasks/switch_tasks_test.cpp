// The item switches on a real role: the slot each task asks the role to draw, lost control, the
// grade and random choices, and the pause after a switch.
#include "ai/tasks/switch_tasks.h"

#include <algorithm>

#include "characters/drivable.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "engine/core/component.h"
#include "item_tasks_fixture.h"

namespace item_tasks_testing {
namespace {

using S = TaskStatus;

// The helpers work on the fixture's one role and on the task made last, so a test calls Make and
// then Requested without passing the task along.
class SwitchTasksTest : public ItemTaskTest {
 protected:
  // The role's animator takes its first state in its first frame; only then does it take the
  // switch trigger.
  SwitchTasksTest() { sandbox->Step(); }
  // A run of the task; the slot the role was asked to draw, or none.
  std::int32_t Requested(S& status) {
    // The wanted slot is cleared before the run, so the value read afterwards comes from this run.
    // Without the reset, a task that asks for nothing would seem to repeat the previous request.
    role->m_iDesireSlotIndex = hw::Character::kNoWantedSlot;
    status = Run();
    return role->m_iDesireSlotIndex;
  }
  const hw::ItemInitial* Rifle(EGrade g) { return Record(Bit(ERootItemType::Primary), g); }
  static constexpr std::int32_t kNone = hw::Character::kNoWantedSlot;
};

TEST_F(SwitchTasksTest, UnderLostControlNoTaskSwitchesAndNoPauseStarts) {
  Fill({Rifle(EGrade::White), Rifle(EGrade::Blue)});
  // No frame passes inside the loop, so this one start of the clock covers all three tasks.
  role->m_pLoseControlClock.StartFor(5.f);
  for (const char* task : {"SwitchItem", "SwitchItemRandom", "SwitchItemGrade"}) {
    // All three tasks are held as SwitchItem, which lets one loop body read the pause field of
    // each.
    auto* t = Make<hw::SwitchItem>(task, R"({"m_eRootItemType": "Primary"})");
    ASSERT_TRUE(t) << task;
    S status;
    EXPECT_EQ(Requested(status), kNone) << task;
    EXPECT_EQ(status, S::Failure) << task;
    // The field holds the moment at which a pause ends, not its length, so a value still at 0
    // shows that the refused run started none.
    EXPECT_EQ(t->m_fDurationTime, 0.f) << task;
  }
}

TEST_F(SwitchTasksTest, SwitchItemAsksForTheFirstFittingSlotEvenWhenItIsTheOneInHand) {
  const auto* sword = Record(Bit(ERootItemType::Melee));
  // Slot 0 does not fit and slot 1 is empty, so the white rifle in slot 2 is the first match. The
  // red one in slot 3 loses by position; grade plays no part in this task.
  Fill({sword, nullptr, Rifle(EGrade::White), Rifle(EGrade::Red)});
  auto* task = Make<hw::SwitchItem>("SwitchItem", R"({"m_eRootItemType": "Primary"})");
  ASSERT_TRUE(task);
  S status;
  EXPECT_EQ(Requested(status), 2);
  EXPECT_EQ(status, S::Success);

  Fill({sword, nullptr, Rifle(EGrade::White)});
  Hold(0);
  // A newly made task carries no pause, so the success just before does not make this run fail.
  // The same holds for the later Make calls here.
  Make<hw::SwitchItem>("SwitchItem", R"({"m_eRootItemType": "Melee"})");
  EXPECT_EQ(Requested(status), 0) << "the sword in hand is asked for again";
  EXPECT_EQ(status, S::Success);

  Make<hw::SwitchItem>("SwitchItem", R"({"m_eRootItemType": "Medicine"})");
  EXPECT_EQ(Requested(status), kNone);
  EXPECT_EQ(status, S::Failure) << "nothing of the kind";

  // Slot 2 keeps its entry and only its count drops to zero, which is enough to leave no primary
  // item to ask for.
  role->m_pBackPackDataList[2].m_iCount = 0;
  Make<hw::SwitchItem>("SwitchItem", R"({"m_eRootItemType": "Primary"})");
  EXPECT_EQ(Requested(status), kNone) << "an empty stack does not fit";
}

TEST_F(SwitchTasksTest, SwitchItemGradeTakesTheLastSlotAboveTheGradeInHand) {
  // With white in hand, blue in slot 1 and green in slot 2 are above it and gray in slot 3 is not.
  // The later of the two fitting slots wins, although blue is the higher grade.
  Fill({Rifle(EGrade::White), Rifle(EGrade::Blue), Rifle(EGrade::Green), Rifle(EGrade::Gray)});
  Hold(0);
  ASSERT_TRUE(Make<hw::SwitchItemGrade>("SwitchItemGrade", R"({"m_eRootItemType": "Primary"})"));
  S status;
  EXPECT_EQ(Requested(status), 2) << "green: the last above white, not the best";

  Fill({Rifle(EGrade::Yellow), Rifle(EGrade::Red)});
  Hold(0);
  Make<hw::SwitchItemGrade>("SwitchItemGrade", R"({"m_eRootItemType": "Primary"})");
  EXPECT_EQ(Requested(status), kNone);
  EXPECT_EQ(status, S::Failure) << "nothing above the yellow rifle in hand";

  // The item in hand is cleared before the new backpack is filled, so the yellow rifle of the case
  // above cannot serve as the grade to beat.
  inHand = nullptr;
  Fill({Rifle(EGrade::Gray), nullptr});
  Make<hw::SwitchItemGrade>("SwitchItemGrade", R"({"m_eRootItemType": "Primary"})");
  EXPECT_EQ(Requested(status), 0) << "with empty hands any grade is above none";
}

TEST_F(SwitchTasksTest, SwitchItemRandomPicksAmongTheFittingSlotsBesideTheOneInHand) {
  const auto* sword = Record(Bit(ERootItemType::Melee));
  // Unlike SwitchItem, the random task leaves out the slot in hand, so a single fitting rifle that
  // is already held gives a failure and no request.
  Fill({Rifle(EGrade::White), sword});
  Hold(0);
  auto* task = Make<hw::SwitchItemRandom>("SwitchItemRandom", R"({"m_eRootItemType": "Primary"})");
  ASSERT_TRUE(task);
  S status;
  EXPECT_EQ(Requested(status), kNone);
  EXPECT_EQ(status, S::Failure) << "only the rifle in hand fits";

  Fill({Rifle(EGrade::White), sword, Rifle(EGrade::Blue), nullptr, Rifle(EGrade::Gray)});
  Hold(0);
  task = Make<hw::SwitchItemRandom>("SwitchItemRandom", R"({"m_eRootItemType": "Primary"})");
  const std::int32_t chosen = Requested(status);
  EXPECT_EQ(status, S::Success);
  // Slot 0 is in hand, slot 1 is of another kind and slot 3 is empty, which leaves 2 and 4. The
  // candidate list is compared exactly, while the pick is random and is only checked for
  // membership.
  EXPECT_EQ(task->m_pSlotIndexList, (std::vector<std::int32_t>{2, 4}));
  EXPECT_TRUE(chosen == 2 || chosen == 4) << chosen;
}

// A seat: while the role sits it may not switch.
class Seat final : public eng::Component, public hw::IDrivable {
 public:
  // The seat matters only by being set as the role's drivable, so movement, entry and exit do
  // nothing.
  void Move(const eng::Vector3&) override {}
  void StopMove() override {}
  void DriverEnter(hw::Character&, bool) override {}
  void DriverExit(hw::Character&) override {}
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() const override { return true; }
  bool OwnerIsHidden() const override { return false; }
  hw::DrivableKind Kind() const override { return hw::DrivableKind::Chair; }
};

TEST_F(SwitchTasksTest, ATwoHandedChoiceTakesTheShieldOffEvenWhenTheSwitchIsRefused) {
  auto* pike = const_cast<hw::ItemInitial*>(Record(Bit(ERootItemType::Primary)));
  // The trunk type is a set of bits, so the enumerator gives the position of the bit: a value of n
  // is stored as 1 << n.
  pike->m_iTrunkItemType = 1 << static_cast<int>(hw::ETrunkItemType::TwoHanded);
  // The record carries two type bits, so it counts both as a shield and as equipment.
  auto* buckler = const_cast<hw::ItemInitial*>(Record(Bit(ERootItemType::Shield) | Bit(ERootItemType::Equip)));
  buckler->m_eEquipType = EEquipType::Shield;
  Fill({buckler, pike});
  auto* shield = sandbox->engine().CreateObject("Shield")->AddComponent<hw::Item>();
  hw::StackItem& worn = role->m_pBackPackDataList[0];
  worn.m_pItem = shield;
  worn.m_bEquip = true;
  role->m_pDrivable = sandbox->engine().CreateObject("Seat")->AddComponent<Seat>();
  // The refusal must already hold before the task runs, or the failure below would not show what a
  // seated role does.
  ASSERT_TRUE(role->LoseSwitch(-1));
  ASSERT_TRUE(Make<hw::SwitchItem>("SwitchItem", R"({"m_eRootItemType": "Primary"})"));
  S status;
  // The task fails and asks for no slot, yet the shield has changed state by then. A failed status
  // therefore does not mean that the role was left untouched.
  EXPECT_EQ(Requested(status), kNone);
  EXPECT_EQ(status, S::Failure);
  EXPECT_FALSE(worn.m_bEquip) << "the shield went to the backpack all the same";
  EXPECT_EQ(role->m_pPreShield.Get(), shield) << "and is remembered for the next draw";
  EXPECT_EQ(worn.ItemType(), buckler->m_eAssetItemType) << "nothing is lost";
  // The links to the objects made by hand are dropped here, so the role no longer refers to the
  // shield or the seat when the fixture ends.
  worn.m_pItem.Reset();
  role->m_pPreShield.Reset();
  role->m_pDrivable.Reset();
}

TEST_F(SwitchTasksTest, AfterASwitchEachTaskFailsForItsPause) {
  for (const char* task : {"SwitchItem", "SwitchItemRandom", "SwitchItemGrade"}) {
    // The backpack is filled again for each task so that all three can succeed: SwitchItem has
    // slot 0, the random task has slots 1 and 2, and the grade task has slot 2 as the last above
    // gray.
    Fill({Rifle(EGrade::Gray), Rifle(EGrade::Blue), Rifle(EGrade::Red)});
    Hold(0);
    auto* t = Make<hw::SwitchItem>(task, R"({"m_eRootItemType": "Primary"})");
    ASSERT_TRUE(t);
    ASSERT_EQ(Run(), S::Success) << task;
    EXPECT_GE(t->m_fRandomDurationTime, 1.f) << task;
    EXPECT_LE(t->m_fRandomDurationTime, 2.f) << task;
    // The end of the pause is the current time plus the drawn length: a run at 3 that draws 1.5
    // may switch again at 4.5.
    EXPECT_FLOAT_EQ(t->m_fDurationTime, Now() + t->m_fRandomDurationTime);
    sandbox->Step();
    EXPECT_EQ(Run(), S::Failure) << task << " within its pause";
    // Only the rest of the pause is waited for, since the step above has used up part of it.
    Wait(t->m_fDurationTime - Now());
    EXPECT_EQ(Run(), S::Success) << task << " after its pause";
  }
}

}  // namespace
}  // namespace item_tasks_testing
