// The role's action triggers and animation events: an attack from the press through its hit
// frame to its end, the hit frame's gates, the triggers' clocks and animator values, helping up,
// taking loose items, box cells and whole boxes, chopping and hammering props, the consumable
// and swing frames, and the knock on a house door.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "characters/drivable.h"
#include "characters/interactive_prop.h"
#include "combat/items/item.h"
#include "combat/items/item_templates.h"
#include "data/enums/item_classes.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/string_hash.h"
#include "foundation/game_util_ids.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "idle_drivable.h"
#include "role_fixture.h"

namespace characters_testing {
namespace {

using hw::CharacterState;
using hw::EChargeState;
using hw::EItemType;
using hw::Role;
using hw::StackItem;
using hw::TextTable;

// The tests name slots 0 to 5 directly, so a smaller number would make them reach past the end of
// the backpack.
constexpr int kSlots = 6;

// Item records store their classes as bit masks, with the enum value as the number of the bit: a
// value of 3 gives 8. The second overload does the same for the trunk classes.
int Bit(hw::ERootItemType t) { return 1 << static_cast<int>(t); }
int Bit(hw::ETrunkItemType t) { return 1 << static_cast<int>(t); }

// An item in hand that counts the calls of the triggers and frames.
struct EventItem : FakeItem {
  // Each counter rises by one for each call, so the tests see both a call that is missing and one
  // that comes twice.
  int started = 0, damaged = 0, attackEnds = 0, reloadSounds = 0, thrown = 0;
  // The arguments are kept in the order of the calls, so one comparison covers their number, order
  // and values.
  std::vector<bool> medicine, swings;
  float attack = 0.f, maxReload = 0.f;
  int aim = 0;
  bool focus = false;
  // This is the slot the item claims to lie in; help-up uses it to find out what to switch to.
  // Null means that it lies in none.
  StackItem* slot = nullptr;
  void OnChargeStart() override { ++started; }
  void OnDamage() override { ++damaged; }
  void SkillEndAEvent() override { ++attackEnds; }
  float Attack() const override { return attack; }
  void PlayReloadAudio() override { ++reloadSounds; }
  void SetCurrentReloadTime(float seconds) override { reload = seconds; }
  float MaxReloadTime() const override { return maxReload; }
  std::int32_t AimTypeValue() const override { return aim; }
  std::int32_t CurrentAimTypeValue() const override { return aim; }
  bool FocusIK() const override { return focus; }
  StackItem* RoleItemSlot() const override { return slot; }
  void OnMedicineEvent(bool onSelf) override { medicine.push_back(onSelf); }
  void CollectBeThrow(std::int32_t) override { ++thrown; }
  void OnSwingFrame(bool audible) override { swings.push_back(audible); }
};

// A treasure box: an item holding slots, counting its emptiness checks.
struct TestBox : hw::Item {
  std::vector<StackItem> slots;
  int checks = 0;
  bool IsTreasureBox() const override { return true; }
  // The role gets the address of the list and changes the cells in place, which is how the tests
  // can read afterwards what is left.
  std::vector<StackItem>* BoxSlots() override { return &slots; }
  void CheckCollectBox() override { ++checks; }
};

// Hitting, destroying and checking are recorded apart, so a test can tell which of the three ways
// an animation event took, and also that the others were left alone.
struct TestProp : eng::Component, hw::IInteractiveProp {
  hw::EPropTag tag = hw::EPropTag::Logging;
  std::vector<float> hits;
  int destroyed = 0, checks = 0;
  hw::EPropTag PropTag() const override { return tag; }
  void BeHit(hw::Character&, float damage) override { hits.push_back(damage); }
  void PropDestroy(Role*) override { ++destroyed; }
  void CheckCollect(Role*) override { ++checks; }
};

// It is both a component, so a character's handle can point to it, and a drivable of the house
// kind, which is what a knock looks for.
struct TestHouse : eng::Component, IdleDrivable {
  TestHouse() : IdleDrivable(hw::DrivableKind::HouseEntrance, true) {}
};

// The role stands at the origin as the player, which matters because the tests read the messages a
// player gets. Its loadout is replaced by six empty slots, and tests put either the counting item
// or a real one into its hand.
class RoleEventsTest : public RoleTest {
 protected:
  void SetUp() override {
    role = SpawnRole({0.f, 0.f, 0.f}, true);
    ASSERT_NE(role, nullptr);
    // The frames run before the backpack is emptied, so nothing they do to it reaches the tests.
    StepPastVisibilityCheck();
    role->m_pBackPackDataList.clear();
    for (int i = 0; i < kSlots; ++i) role->m_pBackPackDataList.emplace_back(i);
    role->m_pCurrentData->m_fStamina = 100.f;
    // Clearing comes last, so a message from the spawn or the first frames isn't counted in a test
    // that compares the whole list.
    ClearMessages();
  }

  // The reference points into the backpack's vector. Items and tests keep such addresses, so the
  // list must not grow or shrink after SetUp.
  StackItem& Slot(int i) { return role->m_pBackPackDataList[static_cast<std::size_t>(i)]; }
  // Only the type and the count are set here. A test that needs an object for the slot makes it
  // with Live.
  void Fill(int i, EItemType type, int count) {
    Slot(i).SetItemType(type);
    Slot(i).m_iCount = count;
  }
  // Every slot but the given ones holds a sword.
  void FillOthersWithSwords(std::initializer_list<int> free) {
    // Swords occupy the slots without offering room for ammunition, so the free slots named by the
    // test are the only place left.
    for (int i = 0; i < kSlots; ++i)
      if (std::find(free.begin(), free.end(), i) == free.end()) Fill(i, EItemType::Sword, 1);
  }
  // A live item of the type: on the ground, or in the slot of the role.
  hw::Item* Live(EItemType type, StackItem* slot = nullptr) {
    hw::Item* item = hw::TakeItemFromPool(type);
    EXPECT_NE(item, nullptr);
    // Owner and slot go together: without a slot the item gets no owner either and lies loose,
    // ready to be picked up.
    if (item) item->Init(hw::GameUtil::NextUniqueId(), type, slot ? role : nullptr, slot);
    return item;
  }
  // A real item drawn into the hand of the role.
  hw::Item* InHand(EItemType type) {
    Fill(0, type, 1);
    hw::Item* item = Live(type, &Slot(0));
    if (!item) return nullptr;
    // The slot must be filled and the item bound to it before it is drawn. The fixture's own
    // inHand is set as well, so that it and the role name the same item.
    role->m_pAcitveItem = item;
    item->OnSwitch(true);
    inHand = item;
    return item;
  }
  template <class T>
  T* Add(const char* name, const eng::Vector3& at = {0.f, 0.f, 0.f}) {
    eng::GameObject* o = sandbox->engine().CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<T>();
  }
  static const hw::ItemInitial& Record(EItemType type) {
    // A missing record is reported, but the reference is formed all the same, so this is for types
    // that are known to be in the table.
    const hw::ItemInitial* r = hw::FindItemInitial(type);
    EXPECT_NE(r, nullptr);
    return *r;
  }
  // The frame's bookkeeping every take, hammer and chop ends with.
  void ExpectTakeEnded() {
    // The press is checked as released, so tests that want to see this happen set m_bPressA before
    // the event.
    EXPECT_EQ(role->m_eChargeState, EChargeState::End);
    EXPECT_FALSE(role->m_bPressA);
    EXPECT_FALSE(role->m_pRunForbidClock.IsUp());
  }

  Role* role = nullptr;
  EventItem held;
};

// ---- The attack -------------------------------------------------------------------------------

TEST_F(RoleEventsTest, AnAttackRunsFromThePressThroughItsHitFrameToItsEndBeforeTheClipEnds) {
  ASSERT_NE(InHand(EItemType::Sword), nullptr);
  // A group is set beforehand so that the return to None can be seen; it would otherwise hold from
  // the start.
  role->m_eSkillGroup = hw::ESkillGroup::SkillV1;
  role->OnTouchDownA();
  // The accepted trigger started the charge at once.
  EXPECT_EQ(role->m_eChargeState, EChargeState::Start);
  EXPECT_EQ(role->m_eSkillGroup, hw::ESkillGroup::None);
  EXPECT_FALSE(role->m_pAttackEndClock.IsUp());
  std::vector<std::pair<EChargeState, CharacterState>> seen;
  for (int i = 0; i < 60; ++i) {
    sandbox->Step();
    const std::pair<EChargeState, CharacterState> now{role->m_eChargeState, role->CurrentState(2)};
    // Only changes are written down, so 60 frames shrink to a few steps and the test depends on
    // their order and not on their exact frames.
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  // The charge reaches End while the clip is still playing on layer 2, and the layer goes to Idle
  // only afterwards. Code waiting for the end of an attack must therefore not take the state of
  // the layer for the charge.
  const std::vector<std::pair<EChargeState, CharacterState>> expected{
      {EChargeState::Start, CharacterState::SkillA},
      {EChargeState::Damage, CharacterState::SkillA},
      {EChargeState::End, CharacterState::SkillA},
      {EChargeState::End, CharacterState::Idle}};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(role->m_bStartFocusIK);
}

TEST_F(RoleEventsTest, HoldingAHoldsTheClipAtItsHitFrameAndTheReleaseDealsTheHit) {
  ASSERT_NE(InHand(EItemType::Sword), nullptr);
  role->OnTouchDownA();
  // The press is repeated before each frame, as a held button would do it. 45 frames are enough
  // for the clip to arrive at its hit frame and stay there.
  for (int i = 0; i < 45; ++i) {
    role->OnPressedA();
    sandbox->Step();
  }
  EXPECT_EQ(role->m_eChargeState, EChargeState::Charging);
  EXPECT_EQ(role->CurrentState(2), CharacterState::SkillA);
  // While the attack is charging the animator value is zero although the button is down; it holds
  // the clip and doesn't mirror the input.
  EXPECT_EQ(role->m_pAnimator->GetFloat(hw::StaticInfo::PressA), 0.f);
  role->OnTouchUpA();
  // The hit comes within the release itself, with no frame in between.
  EXPECT_EQ(role->m_eChargeState, EChargeState::Damage);
  // The sword's attack rate slows its clip to about half speed.
  sandbox->StepSeconds(2.5f);
  EXPECT_EQ(role->m_eChargeState, EChargeState::End);
  EXPECT_EQ(role->CurrentState(2), CharacterState::Idle);
}

TEST_F(RoleEventsTest, TheHitFrameDealsTheHitOnlyWithAnItemAndNoBlockAndHoldsOnlyForOrdinaryItems) {
  struct Case {
    const char* name;
    bool item, blocked, pressA, fullBody;
    EChargeState after;
    int damaged;
  };
  // The rows follow the gates in turn: without an item or while blocked the charge stays at Start.
  // Past both, a held button charges without a hit, unless the item is a full-body one, which hits
  // regardless of the button.
  const Case cases[] = {
      {"no item", false, false, false, false, EChargeState::Start, 0},
      {"blocked", true, true, false, false, EChargeState::Start, 0},
      {"released", true, false, false, false, EChargeState::Damage, 1},
      {"held", true, false, true, false, EChargeState::Charging, 0},
      {"held, full body", true, false, true, true, EChargeState::Damage, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh item sets the counters back to zero, so the damage count of each row is its own.
    held = EventItem{};
    held.fullBody = c.fullBody;
    held.aim = 1;
    inHand = c.item ? &held : nullptr;
    role->m_bStartFocusIK = false;
    role->m_eChargeState = EChargeState::Start;
    role->m_bPressA = c.pressA;
    // The value starts at 1 so that the drop to 0 in the charging row is visible; the other rows
    // must leave it alone.
    role->SetPressAAnimator(1);
    if (c.blocked) role->m_pBeBlockClock.StartFor(1.f);
    else role->m_pBeBlockClock.Stop();
    role->ReceiverAnimEvent(4);
    EXPECT_EQ(role->m_eChargeState, c.after);
    EXPECT_EQ(held.damaged, c.damaged);
    EXPECT_EQ(role->m_iPressAAnimator, c.after == EChargeState::Charging ? 0 : 1);
    EXPECT_EQ(role->m_bStartFocusIK, c.item && !c.blocked);
  }
}

TEST_F(RoleEventsTest, AimStartFollowsTheItemsAimAndTheAttackEndStopsItAndForbidsRunning) {
  inHand = &held;
  // Event 1 starts the aim and needs two things, an item with an aim type and no running block.
  // Each is missing once before both are met.
  role->ReceiverAnimEvent(1);
  EXPECT_FALSE(role->m_bStartFocusIK) << "an item without aim";
  held.aim = 2;
  role->m_pBeBlockClock.StartFor(1.f);
  role->ReceiverAnimEvent(1);
  EXPECT_FALSE(role->m_bStartFocusIK) << "while blocked";
  role->m_pBeBlockClock.Stop();
  role->ReceiverAnimEvent(1);
  EXPECT_TRUE(role->m_bStartFocusIK);
  role->m_eChargeState = EChargeState::Damage;
  // Event 6 ends the attack: the item is told, the aim stops and running stays forbidden for two
  // seconds.
  role->ReceiverAnimEvent(6);
  EXPECT_FALSE(role->m_bStartFocusIK);
  EXPECT_EQ(held.attackEnds, 1);
  EXPECT_EQ(role->m_eChargeState, EChargeState::End);
  EXPECT_NEAR(role->m_pRunForbidClock.endTime(), Now() + 2.f, 1e-4f);
}

// ---- Triggers ---------------------------------------------------------------------------------

TEST_F(RoleEventsTest, ActionsThatTakeControlHoldItForTheirTimeAndDropTheFocus) {
  const std::pair<CharacterState, float> cases[] = {
      {CharacterState::PickUp, 1.2f},   {CharacterState::Dig, 1.2f},      {CharacterState::Chop, 1.2f},
      {CharacterState::Exhausted, 3.f}, {CharacterState::HelpGetUp, 6.5f}, {CharacterState::KnockDoor, 2.f}};
  for (const auto& [state, seconds] : cases) {
    SCOPED_TRACE(static_cast<int>(state));
    // The clock is stopped so that the 6.5 seconds of helping up can't still be running when the
    // knock expects its 2.
    role->m_pLoseControlClock.Stop();
    role->m_bStartFocusIK = true;
    role->BeforeReciveTrigger(state, 0);
    EXPECT_NEAR(role->m_pLoseControlClock.endTime(), Now() + seconds, 1e-4f);
    // The loss of focus is asserted only for the three actions on things at hand; the other rows
    // check the time alone.
    if (state == CharacterState::PickUp || state == CharacterState::Dig || state == CharacterState::Chop) {
      EXPECT_FALSE(role->m_bStartFocusIK);
    }
  }
}

TEST_F(RoleEventsTest, TheSwitchTriggerKeepsTheSlotAndTellsTheAnimatorTheClassOfTheItemInHand) {
  inHand = &held;
  // The animator value groups the classes: 0 for primary weapons, 1 shared by secondary and melee,
  // 2 for medicine.
  const std::pair<int, float> cases[] = {{Bit(hw::ERootItemType::Primary), 0.f},
                                         {Bit(hw::ERootItemType::Secondary), 1.f},
                                         {Bit(hw::ERootItemType::Melee), 1.f},
                                         {Bit(hw::ERootItemType::Medicine), 2.f}};
  int slot = 0;
  for (const auto& [root, loadSlot] : cases) {
    held.record.m_iRootItemType = root;
    role->m_bStartFocusIK = true;
    // The slot is raised before each call, so the four switches ask for 1 to 4 and none can pass
    // on the value left by the one before.
    role->BeforeReciveTrigger(CharacterState::Switch, ++slot);
    EXPECT_EQ(role->m_iDesireSlotIndex, slot);
    EXPECT_EQ(role->WantedSlotIndex(), slot);
    EXPECT_FALSE(role->m_bStartFocusIK);
    EXPECT_EQ(role->m_pAnimator->GetFloat(eng::StringToHash("LoadSlot")), loadSlot) << root;
  }
}

TEST_F(RoleEventsTest, AttackShieldReloadAndEmotionTriggersSetTheirValues) {
  inHand = &held;
  role->BeforeReciveTrigger(CharacterState::SkillA, -1);
  EXPECT_EQ(held.started, 1);
  role->BeforeReciveTrigger(CharacterState::SkillB, 0);
  EXPECT_EQ(role->m_iPressBAnimator, 0);
  held.maxReload = 2.5f;
  // The distances are squares: 10 is about 3.2 m and is heard, 20 is about 4.5 m and isn't, as the
  // limit of 4 m is 16. The count stays at 1 in the second row because it is never reset.
  for (const auto& [sqrDistance, sounds] : {std::pair{10.f, 1}, std::pair{20.f, 1}}) {
    // The reload time is put back to idle, so each round shows the trigger setting it to 2.5,
    // whether the sound is heard or not.
    held.reload = hw::IRoleItem::kIdleReloadTime;
    role->m_fCameraSqrDistance = sqrDistance;
    role->BeforeReciveTrigger(CharacterState::SkillC, 0);
    EXPECT_EQ(held.reload, 2.5f);
    EXPECT_EQ(held.reloadSounds, sounds) << "heard only within 4 m";
  }
  role->BeforeReciveTrigger(CharacterState::Emotion, 2);
  EXPECT_EQ(role->m_iEmotionIndexAnimator, 2);
  EXPECT_EQ(role->m_pAnimator->GetFloat(hw::StaticInfo::EmotionIndex), 2.f);
}

TEST_F(RoleEventsTest, HelpingUpPutsTheItemInHandAwayByASwitchToItsOwnSlot) {
  Fill(3, EItemType::Sword, 1);
  // Switching to the slot an item already lies in puts it away, so the item must be able to name
  // its slot.
  held.slot = &Slot(3);
  inHand = &held;
  role->SynchronizeTriggerToOthers(CharacterState::HelpGetUp, 0);
  EXPECT_EQ(role->m_iDesireSlotIndex, 3);
  sandbox->Step();
  // Both actions run in the same frame on different layers: helping up on layer 0 and the switch
  // on layer 2.
  EXPECT_EQ(role->CurrentState(0), CharacterState::HelpGetUp);
  EXPECT_EQ(role->CurrentState(2), CharacterState::Switch);
  EXPECT_TRUE(role->LoseControl());
}

// ---- Taking -----------------------------------------------------------------------------------

TEST_F(RoleEventsTest, APickedUpItemMergesIntoAStackWithALiveItemAndReturnsToItsPool) {
  const hw::ItemInitial& ammo = Record(EItemType::Ammo762);
  // The stack comes before every empty slot, so it takes the pick-up.
  Fill(0, EItemType::Ammo762, 1);
  // The stack has a live item of its own, so the loose one isn't needed after the merge. Only its
  // count moves over and its body goes back to the pool.
  hw::Item* stacked = Live(EItemType::Ammo762, &Slot(0));
  hw::Item* loose = Live(EItemType::Ammo762);
  ASSERT_TRUE(stacked && loose);
  ASSERT_TRUE(loose->LiesLoose());
  role->m_pDesireInteractiveItem = loose;
  role->m_bPressA = true;
  role->ReceiverAnimEvent(11);
  EXPECT_EQ(Slot(0).m_iCount, 1 + ammo.m_ustPickUpCount);
  EXPECT_EQ(Slot(0).m_pItem.Get(), stacked);
  EXPECT_FALSE(loose->m_bActiveGo) << "back in its pool";
  // A collected item still listed as lying loose could be offered for picking up again.
  EXPECT_FALSE(sandbox->match().m_pAllNoOwnerItemHashSet.Contains(eng::Handle<hw::Item>(loose)));
  EXPECT_FALSE(role->m_pDesireInteractiveItem);
  EXPECT_EQ(Messages(), std::vector<std::string>{hw::FormatText(TextTable::Text_PickedUpFormat(), ammo.m_sName)});
  ExpectTakeEnded();
}

TEST_F(RoleEventsTest, APickedUpItemWithoutAStackBecomesTheSlotsItemAndIsDrawnIntoEmptyHands) {
  // The rifle only occupies slot 0, so the sword has to go to slot 1. It has no live item and
  // isn't drawn, so the hands are empty.
  Fill(0, EItemType::AK74, 1);
  hw::Item* sword = Live(EItemType::Sword);
  ASSERT_NE(sword, nullptr);
  role->m_pDesireInteractiveItem = sword;
  role->ReceiverAnimEvent(11);
  EXPECT_EQ(Slot(1).ItemType(), EItemType::Sword);
  // No stack takes the sword in, so the object from the ground itself becomes the slot's item and
  // gets the role as its owner.
  EXPECT_EQ(Slot(1).m_pItem.Get(), sword);
  EXPECT_EQ(sword->Owner(), role);
  EXPECT_FALSE(sword->LiesLoose());
  EXPECT_EQ(role->m_pAcitveItem.Get(), sword) << "empty hands draw it";
}

TEST_F(RoleEventsTest, ALooseItemIsTakenOnlyWhenItsWholeCountFits) {
  const hw::ItemInitial& ammo = Record(EItemType::Ammo762);
  const int count = ammo.m_ustPickUpCount, limit = StackItem::StackLimitOf(&ammo);
  // The count must exceed 1, so that one short still leaves some room and the refusal comes from a
  // partial fit, not from a full stack.
  ASSERT_GT(count, 1);
  ASSERT_GE(limit, count);
  struct Case {
    const char* name;
    int room;
    bool taken;
  };
  for (const Case& c : {Case{"one short", count - 1, false}, Case{"exactly", count, true}}) {
    SCOPED_TRACE(c.name);
    ClearMessages();
    FillOthersWithSwords({4});
    // The stack is filled up to leave just the wanted room. With a limit of 60 and a count of 30,
    // 31 in the stack leave 29 and nothing is taken, while 30 leave 30 and the whole item fits.
    Fill(4, EItemType::Ammo762, limit - c.room);
    hw::Item* loose = Live(EItemType::Ammo762);
    ASSERT_NE(loose, nullptr);
    role->m_pDesireInteractiveItem = loose;
    role->ReceiverAnimEvent(11);
    // A loose item is never split: one short leaves the stack as it was, unlike the cells of a
    // box, which give what fits.
    EXPECT_EQ(Slot(4).m_iCount, c.taken ? limit : limit - c.room);
    EXPECT_EQ(loose->LiesLoose(), !c.taken);
    const std::string message(c.taken ? hw::FormatText(TextTable::Text_PickedUpFormat(), ammo.m_sName)
                                      : std::string(TextTable::Text_BackpackIsFullPickupFailed()));
    EXPECT_EQ(Messages(), std::vector<std::string>{message});
  }
}

TEST_F(RoleEventsTest, AnOwnedOrMissingTargetTakesNothingAndThePlayerHearsSo) {
  Fill(1, EItemType::Sword, 1);
  hw::Item* owned = Live(EItemType::Sword, &Slot(1));
  ASSERT_NE(owned, nullptr);
  for (const bool withTarget : {true, false}) {
    ClearMessages();
    // The second round sets no target and relies on the first having cleared it, which the check
    // at the end of the loop confirms.
    if (withTarget) role->m_pDesireInteractiveItem = owned;
    role->ReceiverAnimEvent(11);
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(TextTable::Text_PickupFailed())});
    EXPECT_EQ(Slot(1).m_iCount, 1);
    EXPECT_FALSE(role->m_pDesireInteractiveItem);
    ExpectTakeEnded();
  }
}

TEST_F(RoleEventsTest, AClickedBoxCellKeepsExactlyWhatFoundNoRoom) {
  const hw::ItemInitial& ammo = Record(EItemType::Ammo762);
  const int limit = StackItem::StackLimitOf(&ammo);
  ASSERT_GT(limit, 10);
  auto* box = Add<TestBox>("Box");
  // The cell holds 25 and the only stack has room for 10, so 10 move, the stack is full and 15
  // remain in the cell.
  box->slots.emplace_back(0, EItemType::Ammo762, 25, 0);
  FillOthersWithSwords({5});
  Fill(5, EItemType::Ammo762, limit - 10);
  role->m_pDesireInteractiveItem = box;
  role->m_pClickCellStackItem = &box->slots[0];
  role->ReceiverAnimEvent(11);
  EXPECT_EQ(Slot(5).m_iCount, limit);
  EXPECT_EQ(box->slots[0].m_iCount, 15);
  EXPECT_EQ(box->checks, 1);
  // Target and clicked cell are both dropped after the frame, even when something was left behind,
  // so the second half has to set them again.
  EXPECT_EQ(role->m_pClickCellStackItem, nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(TextTable::Text_BackpackIsFullPickupFailed())});

  // With room the cell is emptied.
  ClearMessages();
  // Slot 5 is full by now, so freeing slot 4 gives the remaining 15 a place of their own.
  Slot(4).SetItemType(EItemType::None);
  role->m_pDesireInteractiveItem = box;
  role->m_pClickCellStackItem = &box->slots[0];
  role->ReceiverAnimEvent(11);
  EXPECT_EQ(Slot(4).ItemType(), EItemType::Ammo762);
  EXPECT_EQ(Slot(4).m_iCount, 15);
  EXPECT_EQ(box->slots[0].ItemType(), EItemType::None);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RoleEventsTest, TakingAllFromABoxWithAFullBackpackSaysSoAndStillMovesWhatFits) {
  const hw::ItemInitial& ammo = Record(EItemType::Ammo762);
  const int limit = StackItem::StackLimitOf(&ammo);
  auto* box = Add<TestBox>("Box");
  box->slots.emplace_back(0, EItemType::Ammo762, 20, 0);
  box->slots.emplace_back(1, EItemType::Axe, 1, 0);
  FillOthersWithSwords({5});
  Fill(5, EItemType::Ammo762, limit - 5);
  // No cell is clicked this time, which makes the frame take the whole box.
  role->m_pDesireInteractiveItem = box;
  role->ReceiverAnimEvent(11);
  EXPECT_EQ(Slot(5).m_iCount, limit);
  // With room for 5 of the 20, 15 stay behind; the axe finds no empty slot and stays too. The box
  // is checked once for the whole take and not once for each cell, and there is a single message.
  EXPECT_EQ(box->slots[0].m_iCount, 15);
  EXPECT_EQ(box->slots[1].ItemType(), EItemType::Axe);
  EXPECT_EQ(box->checks, 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(TextTable::Text_InsufficientSpaceForBackpack())});
}

// ---- Props ------------------------------------------------------------------------------------

TEST_F(RoleEventsTest, ChoppingAndHammeringHitThePropWithTheirToolsThreefoldAndBareHandsForTen) {
  struct Case {
    const char* name;
    int code;
    int trunk;  // 0: empty hands
    float damage;
  };
  // The counting item has an attack of 7. The fitting tool triples it to 21, another tool does the
  // plain 7, and bare hands do a fixed 10, which is more than the wrong tool does here.
  const Case cases[] = {
      {"chop, empty hands", 19, 0, 10.f},
      {"chop, axe", 19, Bit(hw::ETrunkItemType::Axe), 21.f},
      {"chop, hammer", 19, Bit(hw::ETrunkItemType::Hammer), 7.f},
      {"hammer, hammer", 18, Bit(hw::ETrunkItemType::Hammer), 21.f},
      {"hammer, empty hands", 18, 0, 10.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* prop = Add<TestProp>("Tree");
    held = EventItem{};
    held.attack = 7.f;
    held.record.m_iTrunkItemType = c.trunk;
    // In the rows with empty hands the attack of 7 must play no part, so the item isn't in hand at
    // all.
    inHand = c.trunk ? &held : nullptr;
    role->m_pDesireInteractiveProp = prop;
    role->m_bPressA = true;
    role->ReceiverAnimEvent(c.code);
    // Comparing the whole list also makes sure that there was one hit and no second.
    EXPECT_EQ(prop->hits, std::vector<float>{c.damage});
    EXPECT_EQ(prop->destroyed, 0);
    EXPECT_FALSE(role->m_pDesireInteractiveProp);
    ExpectTakeEnded();
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RoleEventsTest, TheTakeFrameGathersAPropOrTakesTheClickedCellOfASearchedOne) {
  auto* crate = Add<TestProp>("Crate");
  // The tag chooses the way: a prop of this kind is destroyed by the take frame and receives no
  // hit.
  crate->tag = hw::EPropTag::DestroyDrop;
  role->m_pDesireInteractiveProp = crate;
  role->ReceiverAnimEvent(11);
  EXPECT_EQ(crate->destroyed, 1);
  EXPECT_TRUE(crate->hits.empty());

  auto* searched = Add<TestProp>("Cabinet");
  searched->tag = hw::EPropTag::Search;
  // A searched prop needs a clicked cell as well. The first event has none and must leave the prop
  // alone.
  role->m_pDesireInteractiveProp = searched;
  role->ReceiverAnimEvent(11);
  EXPECT_EQ(searched->checks, 0) << "without a clicked cell nothing is taken";
  std::vector<StackItem> cells;
  cells.emplace_back(0, EItemType::Axe, 1, 0);
  // The target is set again because the frame before used it up. The cell is then moved into slot
  // 0 and the prop is asked whether it can be collected, but it isn't destroyed.
  role->m_pDesireInteractiveProp = searched;
  role->m_pClickCellStackItem = &cells[0];
  role->ReceiverAnimEvent(11);
  EXPECT_EQ(Slot(0).ItemType(), EItemType::Axe);
  EXPECT_EQ(cells[0].ItemType(), EItemType::None);
  EXPECT_EQ(searched->checks, 1);
  EXPECT_EQ(searched->destroyed, 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RoleEventsTest, ATakenPieceOfEquipmentIsWornUnlessTheShieldRulesRefuse) {
  struct Case {
    const char* name;
    EItemType type;
    bool twoHandedInHand, worn;
  };
  // The third row differs from the second only in the weapon in hand: the shield is still taken
  // into the backpack, but not worn.
  const Case cases[] = {{"a helmet", EItemType::PotHat, false, true},
                        {"a shield", EItemType::SquareShield, false, true},
                        {"a shield beside a two-handed weapon", EItemType::SquareShield, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Slot 0 is emptied for each row so that the new piece lands there again and the checks can
    // name it.
    Slot(0).SetItemType(EItemType::None);
    held.record.m_iTrunkItemType = c.twoHandedInHand ? Bit(hw::ETrunkItemType::TwoHanded) : 0;
    inHand = &held;
    auto* prop = Add<TestProp>("Cabinet");
    prop->tag = hw::EPropTag::Search;
    std::vector<StackItem> cells;
    cells.emplace_back(0, c.type, 1, 0);
    role->m_pDesireInteractiveProp = prop;
    role->m_pClickCellStackItem = &cells[0];
    role->ReceiverAnimEvent(11);
    EXPECT_EQ(Slot(0).ItemType(), c.type);
    EXPECT_EQ(Slot(0).m_bEquip, c.worn);
  }
}

// ---- Consumables, swings, the knock -------------------------------------------------------------

TEST_F(RoleEventsTest, AConsumablesUseFrameActsOnSelfOrTheTreatedCharacterAndUsesTheItemUp) {
  inHand = &held;
  // No character is being treated, so the item acts on the role itself and records true. With a
  // mate as the target, the second use records false.
  role->ReceiverAnimEvent(15);
  Role* mate = SpawnRole({2.f, 0.f, 0.f}, false);
  role->m_pDesireInteractiveCharacter = mate;
  role->ReceiverAnimEvent(15);
  EXPECT_EQ(held.medicine, (std::vector<bool>{true, false}));
  // The item is used up in both cases, whoever was treated.
  EXPECT_EQ(held.thrown, 2);
  // The target is cleared by the frame, so a further use would again act on the role itself.
  EXPECT_FALSE(role->m_pDesireInteractiveCharacter);
}

TEST_F(RoleEventsTest, ASwingFrameReachesOnlyMeleeWeaponsAndIsHeardWithinElevenMetres) {
  inHand = &held;
  role->ReceiverAnimEvent(16);
  EXPECT_TRUE(held.swings.empty()) << "not a melee weapon";
  held.record.m_iRootItemType = Bit(hw::ERootItemType::Melee);
  // The squared limit is 121: 100 is 10 m and is heard, 130 is about 11.4 m and isn't. The weapon
  // gets its swing frame both times, and only the flag differs.
  for (const float d : {100.f, 130.f}) {
    role->m_fCameraSqrDistance = d;
    role->ReceiverAnimEvent(16);
  }
  EXPECT_EQ(held.swings, (std::vector<bool>{true, false}));
}

TEST_F(RoleEventsTest, AKnockReachesOnlyTheFirstCharacterInAHouseWithinFiveMetres) {
  auto* house = Add<TestHouse>("House");
  struct Inside {
    eng::Vector3 at;
    bool inHouse, hears;
  };
  // The first stands nearest but in no house, so it is passed over. The second hears the knock.
  // The third is in the house and in reach too, but comes after the second, and the fourth is 6 m
  // away, beyond the limit of 5.
  const Inside cases[] = {{{1.f, 0.f, 0.f}, false, false},
                          {{3.f, 0.f, 0.f}, true, true},
                          {{0.f, 0.f, 4.f}, true, false},
                          {{6.f, 0.f, 0.f}, true, false}};
  std::vector<hw::Character*> others;
  for (const Inside& c : cases) {
    hw::Character* other = Spawn(hw::ECharacterType::Soldier, c.at, hw::ETeam::TeamB);
    ASSERT_NE(other, nullptr);
    // A character counts as inside a house when its drivable is one; its position plays no part in
    // that.
    if (c.inHouse) other->m_pDrivable = eng::Handle<eng::Component>(house);
    others.push_back(other);
  }
  sandbox->Step();
  role->BeforeReciveTrigger(CharacterState::KnockDoor, 0);
  for (std::size_t i = 0; i < others.size(); ++i) EXPECT_EQ(others[i]->m_bHearKnockDoor, cases[i].hears) << i;
}

}  // namespace
}  // namespace characters_testing
