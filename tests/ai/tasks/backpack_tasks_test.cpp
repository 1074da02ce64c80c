// The backpack discards on a real role's backpack: each task's keep rule, the slots no task
// throws out, the pause and a role with empty hands.
#include "ai/tasks/backpack_tasks.h"

#include <utility>

#include "item_tasks_fixture.h"

namespace item_tasks_testing {
namespace {

using S = TaskStatus;
// Fills a role's backpack slot by slot, puts slot 0 in hand where the task needs it, runs one
// discard task and compares which slots are still filled. The usual order is Fill, Hold, Make,
// Run, and every expected list follows the slot order of Fill. Two rules recur: a task with a
// destroy count throws out up to one item more than that count, and a successful run starts a
// pause in which the same task fails. The pause belongs to the task, so a newly made one can act
// at once.
constexpr int kMedicine = 1 << static_cast<int>(ERootItemType::Medicine);

class BackPackTasksTest : public ItemTaskTest {
 protected:
  BackPackTasksTest() { pistol = Record(Bit(ERootItemType::Secondary)); }
  const hw::ItemInitial* pistol;  // the item in hand
};

TEST_F(BackPackTasksTest, EmptyHandsThrowNothingOutAndTheTaskFails) {
  const auto* medicine = Record(kMedicine);
  Fill({medicine, medicine, medicine, medicine});
  // Three of these would have work to do on four medicines: BackPackDestroy keeps two, the kind
  // list names Medicine, and a rate of 1 throws out whatever it may. Full slots afterwards
  // therefore come from the empty hands and not from a keep rule.
  const std::pair<const char*, const char*> tasks[] = {
      {"BackPackDestroy", "{}"},
      {"BackPackItemRootTypeGradeDestroy", "{}"},
      {"BackPackItemRootTypeInDestroy", R"({"m_pRootItemTypeList": ["Medicine"]})"},
      {"BackPackRandomDestroy", R"({"m_fDestroyRate": 1})"}};
  for (const auto& [task, params] : tasks) {
    ASSERT_TRUE(Make<hw::BackPackDestroyBase>(task, params));
    EXPECT_EQ(Run(), S::Failure) << task;
    EXPECT_EQ(Filled(), std::vector<bool>(4, true)) << task;
  }
}

TEST_F(BackPackTasksTest, BackPackDestroyKeepsTwoMedicinesOneMeleeAndUsablePrimariesUpToItsCountPlusOne) {
  const auto* medicine = Record(kMedicine);
  const auto* sword = Record(Bit(ERootItemType::Melee));
  // Record hands out a const pointer, so the cast is needed to give this one record its ammunition
  // type.
  auto* rifle = const_cast<hw::ItemInitial*>(Record(Bit(ERootItemType::Primary)));
  // No slot holds Ammo762, which makes this primary unusable and a candidate for discarding.
  rifle->m_eConsumeItemType = EItemType::Ammo762;
  Fill({pistol, medicine, medicine, medicine, sword, sword, rifle});
  Hold(0);
  auto* task = Make<hw::BackPackDestroy>("BackPackDestroy");
  ASSERT_TRUE(task);
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true, false, true, false, false}))
      << "the third medicine, the second sword and the rifle without rounds: three, the count of 2 plus one";
}

TEST_F(BackPackTasksTest, BackPackDestroyOnAMixedBackpackKeepsWhatIsUsefulAndStopsPastItsCount) {
  auto* rifle = const_cast<hw::ItemInitial*>(Record(Bit(ERootItemType::Primary)));
  rifle->m_eConsumeItemType = EItemType::Ammo762;
  const auto* rounds = Record(Bit(ERootItemType::Ammo), EGrade::White, EItemType::Ammo762);
  const auto* shells = Record(Bit(ERootItemType::Ammo), EGrade::White, EItemType::AmmoShotgun);
  const auto* bow = Record(Bit(ERootItemType::Primary));  // needs nothing
  const auto* helmet = Record(Bit(ERootItemType::Equip));
  auto* bag = const_cast<hw::ItemInitial*>(Record(Bit(ERootItemType::Equip)));
  // The space is what marks this Equip record as a bag, which the task keeps.
  bag->m_iSpace = 4;
  const auto* junk = Record(Bit(ERootItemType::Cargo));
  Fill({pistol, nullptr, rifle, rounds, shells, bow, bow, bow, helmet, helmet, bag, junk, junk, junk});
  // Slot 8 is the first of the two helmets; wearing it is what protects it.
  role->m_pBackPackDataList[8].m_bEquip = true;
  Hold(0);
  // Slots 4 and 7 make two discards, one more than the count of 1. The junk in slots 11 to 13
  // survives only because the run has stopped by then; the same kind of record is thrown out in
  // the pause test below.
  ASSERT_TRUE(Make<hw::BackPackDestroy>("BackPackDestroy", R"({"m_iDestroyCount": 1})"));
  EXPECT_EQ(Run(), S::Success);
  // Kept: the rifle (its rounds are there), the rounds, two bows with the rifle as the third
  // primary, the worn helmet, the bag. Out: the shells nobody shoots, the third bow; then the
  // count of 1 is passed and the rest stays.
  EXPECT_EQ(Filled(), (std::vector<bool>{true, false, true, true, false, true, true, false, true, true, true, true,
                                          true, true}));
}

TEST_F(BackPackTasksTest, TwoRunsWithinThePauseActOnceAndTheNextAfterItActsAgain) {
  const auto* junk = Record(Bit(ERootItemType::Cargo));
  Fill({pistol, junk, junk, junk, junk, junk});
  Hold(0);
  // At count 0 a run removes a single item, so the number of emptied slots shows how many runs
  // really acted.
  auto* task = Make<hw::BackPackDestroy>("BackPackDestroy", R"({"m_iDestroyCount": 0})");
  ASSERT_TRUE(task);
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(task->m_fRandomDurationTime, 2.f);
  EXPECT_FLOAT_EQ(task->m_fDurationTime, Now() + 2.f);
  // No time has passed since the first run, so the pause still holds: the run fails and leaves
  // slots 2 to 5 alone.
  EXPECT_EQ(Run(), S::Failure);
  EXPECT_EQ(Filled(), (std::vector<bool>{true, false, true, true, true, true})) << "one item per run at count 0";
  // Waiting exactly the pause is enough, so the task may act again at its end time. It then takes
  // slot 2, the next junk item in order.
  Wait(2.f);
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(Filled(), (std::vector<bool>{true, false, false, true, true, true}));
}

TEST_F(BackPackTasksTest, TheGradeClassesFollowTheRootTypesThenTheEquipmentSlot) {
  using Grade = hw::BackPackItemRootTypeGradeDestroy;
  // Builds a record with an equipment slot as well as root types, to show when that slot decides
  // the class.
  auto equip = [&](int roots, EEquipType slot) {
    auto* r = const_cast<hw::ItemInitial*>(Record(roots));
    r->m_eEquipType = slot;
    return r;
  };
  const struct {
    const hw::ItemInitial* record;
    // Root types are judged before the equipment slot: Primary with Melee gives 0, not the 2 of
    // Melee alone, and Deploy with Equip gives 6. The slot decides for plain Equip, as Head gives
    // 7 and Shield 11, but not when Ammo is added or when there is no root type. -1 stands for no
    // class.
    int cls;
  } cases[] = {
      {Record(Bit(ERootItemType::Primary) | Bit(ERootItemType::Melee)), 0},
      {Record(Bit(ERootItemType::Melee)), 2},
      {Record(Bit(ERootItemType::Deploy) | Bit(ERootItemType::Equip)), 6},
      {equip(Bit(ERootItemType::Equip), EEquipType::Head), 7},
      {equip(Bit(ERootItemType::Equip), EEquipType::Shield), 11},
      {equip(Bit(ERootItemType::Equip), EEquipType::Bag), -1},
      {equip(Bit(ERootItemType::Equip) | Bit(ERootItemType::Ammo), EEquipType::Head), -1},
      {equip(0, EEquipType::Head), -1},
      {Record(Bit(ERootItemType::Ammo)), -1},
      {Record(Bit(ERootItemType::Cargo)), -1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    hw::StackItem slot(0);
    // The item type is the same in every case, so a difference in class can come only from the
    // record.
    slot.m_eItemType = EItemType::AK47;
    slot.m_pItemInitial = cases[i].record;
    EXPECT_EQ(Grade::GradeClassOf(slot), cases[i].cls) << "case " << i;
  }
}

TEST_F(BackPackTasksTest, TheGradeDiscardKeepsTheBestOfEachClassAndNeverTheItemInHand) {
  const auto* blueRifle = Record(Bit(ERootItemType::Primary), EGrade::Blue);
  const auto* greenRifle = Record(Bit(ERootItemType::Primary), EGrade::Green);
  // Slot 0 holds the best primary, so both green rifles fall behind it and go in a single run.
  Fill({blueRifle, greenRifle, greenRifle});
  Hold(0);
  ASSERT_TRUE(Make<hw::BackPackItemRootTypeGradeDestroy>("BackPackItemRootTypeGradeDestroy"));
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(Filled(), (std::vector<bool>{true, false, false})) << "no count limit";

  // The order is turned round: the worse rifle is now in slot 0, and only its being in hand saves
  // it.
  Fill({greenRifle, blueRifle});
  Hold(0);
  // A new task is made for each layout, because the one that just ran would still be in its pause.
  Make<hw::BackPackItemRootTypeGradeDestroy>("BackPackItemRootTypeGradeDestroy");
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(Filled(), (std::vector<bool>{true, true})) << "the green rifle is in hand";

  auto helmet = [&](EGrade g) {
    auto* r = const_cast<hw::ItemInitial*>(Record(Bit(ERootItemType::Equip), g));
    r->m_eEquipType = EEquipType::Head;
    return r;
  };
  const auto* boots = [&] {
    auto* r = const_cast<hw::ItemInitial*>(Record(Bit(ERootItemType::Equip), EGrade::Gray));
    r->m_eEquipType = EEquipType::Foot;
    return r;
  }();
  const auto* grayRounds = Record(Bit(ERootItemType::Ammo), EGrade::Gray);
  const auto* redRounds = Record(Bit(ERootItemType::Ammo), EGrade::Red);
  // Only the helmets share a class. The boots and the two stacks of rounds differ in grade from
  // their neighbours, so if equipment slots or ammunition shared a class, one of them would be
  // thrown out as the worse.
  Fill({pistol, helmet(EGrade::White), helmet(EGrade::Purple), boots, grayRounds, redRounds});
  Hold(0);
  Make<hw::BackPackItemRootTypeGradeDestroy>("BackPackItemRootTypeGradeDestroy");
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(Filled(), (std::vector<bool>{true, false, true, true, true, true}))
      << "the white helmet goes; boots are of another slot and ammunition has no class";
}

TEST_F(BackPackTasksTest, TheKindDiscardThrowsOutItsKindsUpToItsCountPlusOne) {
  const auto* medicine = Record(kMedicine);
  const auto* grenade = Record(Bit(ERootItemType::Throw));
  const auto* sword = Record(Bit(ERootItemType::Melee));
  Fill({pistol, medicine, sword, grenade, medicine, medicine});
  Hold(0);
  auto* task = Make<hw::BackPackItemRootTypeInDestroy>("BackPackItemRootTypeInDestroy",
                                                       R"({"m_pRootItemTypeList": ["Medicine", "Throw"], "m_iDestroyCount": 1})");
  ASSERT_TRUE(task);
  EXPECT_EQ(Run(), S::Success);
  // Each listed kind adds its bit, so one test against the mask covers the whole list.
  EXPECT_EQ(task->m_iRootItemMask, kMedicine | Bit(ERootItemType::Throw));
  EXPECT_TRUE(task->m_pRootItemTypeList.empty()) << "the list is dropped once the mask is made";
  // Slots 1 and 3 match and make two discards, one past the count of 1, so the medicines in slots
  // 4 and 5 stay. The sword in slot 2 is of no listed kind and is passed over.
  EXPECT_EQ(Filled(), (std::vector<bool>{true, false, true, false, true, true}));

  Fill({pistol, medicine, grenade});
  Hold(0);
  // An empty list gives a mask without bits, so no slot can match.
  Make<hw::BackPackItemRootTypeInDestroy>("BackPackItemRootTypeInDestroy", R"({"m_pRootItemTypeList": []})");
  EXPECT_EQ(Run(), S::Success) << "a run without kinds still counts as one";
  EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true}));
}

TEST_F(BackPackTasksTest, TheRandomDiscardAtItsBoundsEmptiesEverySlotItMayOrNone) {
  const auto* junk = Record(Bit(ERootItemType::Cargo));
  auto* bag = const_cast<hw::ItemInitial*>(Record(Bit(ERootItemType::Equip)));
  // The space makes this a bag, which stays even at rate 1.
  bag->m_iSpace = 2;
  // At rates 0 and 1 the outcome does not depend on the numbers drawn, so the test needs no
  // scripted source. Slot 2 is empty from the start and reads false in both lists.
  for (const auto& [rate, expected] : {std::pair{0.f, std::vector<bool>{true, true, false, true, true, true}},
                                       std::pair{1.f, std::vector<bool>{true, false, false, false, false, true}}}) {
    // Filled again for each rate so that both start from the same six slots.
    Fill({pistol, junk, nullptr, junk, junk, bag});
    Hold(0);
    ASSERT_TRUE(Make<hw::BackPackRandomDestroy>("BackPackRandomDestroy",
                                                R"({"m_fDestroyRate": )" + std::to_string(rate) + "}"));
    EXPECT_EQ(Run(), S::Success);
    EXPECT_EQ(Filled(), expected) << "rate " << rate << ": the item in hand and the bag stay";
  }
}

}  // namespace
}  // namespace item_tasks_testing
