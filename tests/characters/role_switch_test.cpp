// The role's switch in its two steps with the shield taken off and put back, the switch played by
// its animation, equipment calls, the aiming camera on foot and in a vehicle, the reloads (whole
// magazine from several stacks, a new grade, shell by shell to its end) and the backpack counts.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "combat/items/items_fixture.h"
#include "characters/camera_rigs.h"
#include "characters/drivable.h"
#include "characters/event_receiver.h"
#include "characters/role_item.h"
#include "data/item_registry.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/resources.h"
#include "engine/core/string_hash.h"
#include "engine/rig/ik.h"
#include "idle_drivable.h"

namespace {

using namespace hw;
using items_testing::ItemsTest;

// Stands in for the role's action triggers and animation events: the switch state names the slot
// to draw and each switch event runs one switch step.
class SwitchingRole : public Role {
 public:
  // The argument counts as a slot only when the target state is Switch. Triggers of other states
  // leave the wanted slot as it is, so they cannot redirect a switch under way.
  void BeforeReciveTrigger(CharacterState target, std::int32_t argument) override {
    if (target == CharacterState::Switch) m_iDesireSlotIndex = argument;
  }
  void ReceiverAnimEvent(std::int32_t code) override {
    // One event runs one step, so a switch from one item to another needs two of these events: the
    // first puts away, the second draws.
    if (code == 9) SwitchItem();
  }
};

// Gives each test a player role with a working animator, so a test can either call SwitchItem by
// hand or let the animation call it.
class RoleSwitchTest : public ItemsTest {
 protected:
  // The order matters: the controller is set before the transitions are merged into the animator,
  // and the receiver knows the role before the first frame, so events have somewhere to go.
  RoleSwitchTest() {
    role = MakeRole<SwitchingRole>(true);
    animator = role->gameObject().AddComponent<eng::Animator>();
    defaultController = std::dynamic_pointer_cast<const eng::AnimatorOverrideController>(
        sandbox->resources().Load("Animator/HumanoidDefault"));
    animator->SetController(defaultController);
    role->m_pAnimator = animator;
    // The same shared controller is kept as the role's default. Tests compare it by address once
    // the hands are empty.
    role->m_pDefaultAOT = defaultController;
    auto* receiver = role->gameObject().AddComponent<EventReceiver>();
    receiver->m_pCharacter = role;
    Character::MergeTransitionTable(*animator);
    sandbox->Step();  // the layers enter their default states
  }
  // Returns a reference into the role's own list, so writing to it changes the backpack. The index
  // is not checked; use only slots the fixture's backpack has.
  StackItem& Slot(int i) { return role->m_pBackPackDataList[static_cast<std::size_t>(i)]; }
  // Null means empty hands, which is also the state between the two steps of a switch.
  IRoleItem* InHand() const { return role->m_pAcitveItem.Get(); }

  SwitchingRole* role = nullptr;
  eng::Animator* animator = nullptr;
  std::shared_ptr<const eng::AnimatorOverrideController> defaultController;
};

// Slots 0, 1 and 2 hold the great sword, the sword and the shield. The shield starts on, goes off
// with the first draw and comes back with the second.
TEST_F(RoleSwitchTest, ATwoHandedWeaponTakesTheShieldOffAndAOneHandedOnePutsItBackInTwoSteps) {
  Item* greatSword = Give(*role, 0, EItemType::TwoHandedSword);
  Item* sword = Give(*role, 1, EItemType::Sword);
  Item* shield = Give(*role, 2, EItemType::SquareShield);
  ASSERT_TRUE(greatSword && sword && shield);
  // The flag has to be set before the call, because EquipItem refuses a slot whose equip flag is
  // off.
  Slot(2).m_bEquip = true;
  ASSERT_TRUE(role->EquipItem(Slot(2), false));

  role->m_iDesireSlotIndex = 0;
  role->SwitchItem();  // empty hands: draws at once
  EXPECT_EQ(InHand(), greatSword);
  EXPECT_FALSE(Slot(2).m_bEquip);
  // The shield taken off is remembered here, apart from its slot's flag, which is how a later
  // one-handed weapon can find it again.
  EXPECT_EQ(role->m_pPreShield.Get(), shield);
  // A finished draw clears the wish. A wish left standing would make the next SwitchItem start
  // another switch.
  EXPECT_EQ(role->m_iDesireSlotIndex, Character::kNoWantedSlot);
  EXPECT_EQ(role->m_eChargeState, EChargeState::End);

  role->m_iDesireSlotIndex = 1;
  role->SwitchItem();  // first step: put away
  EXPECT_EQ(InHand(), nullptr);
  EXPECT_EQ(role->m_pPreAcitveItem.Get(), greatSword);
  // The wish has to survive the first step, since the second step reads it to know what to draw.
  EXPECT_EQ(role->m_iDesireSlotIndex, 1);
  EXPECT_FALSE(greatSword->Enabled());
  role->SwitchItem();  // second step: draw
  EXPECT_EQ(InHand(), sword);
  EXPECT_TRUE(sword->Enabled());
  EXPECT_TRUE(Slot(2).m_bEquip) << "a one-handed weapon lets the shield on again";
}

// Asking for the slot already in hand is a request to put the item away, not to draw it again.
TEST_F(RoleSwitchTest, SwitchingToTheSlotInHandPutsItAwayAndEndsWithEmptyHandsAndTheModelsController) {
  Item* gun = Give(*role, 0, EItemType::AK74);
  ASSERT_NE(gun, nullptr);
  // Set before the draw, because the layer weight is taken from the item when it comes to hand: 1
  // here, and back to 0 once the hands are empty.
  gun->m_bFullBodyAnimation = true;
  role->m_iDesireSlotIndex = 0;
  role->SwitchItem();
  ASSERT_EQ(InHand(), gun);
  EXPECT_EQ(role->m_iSetLayerWeightFullBodyAnimator, 1);

  role->m_iDesireSlotIndex = 0;
  // This step drops the wish as well, unlike a change to another slot, where the wish stays for
  // the second step.
  role->SwitchItem();
  EXPECT_EQ(role->m_iDesireSlotIndex, Character::kNoWantedSlot) << "the chain ends here";
  // An animation still sends its second event, so the extra step must find nothing to draw and
  // leave the hands empty.
  role->SwitchItem();
  EXPECT_EQ(InHand(), nullptr);
  EXPECT_EQ(animator->controller(), defaultController.get());
  EXPECT_EQ(role->m_iSetLayerWeightFullBodyAnimator, 0);
}

TEST_F(RoleSwitchTest, ASlotThatEmptiedOrWasNeverFilledEndsWithEmptyHands) {
  // Slot 3 was not filled by this test and -1 can be no index at all. Each is expected to clear
  // the wish instead of reading a slot or waiting for an item.
  for (int slot : {3, 40, -1}) {
    role->m_iDesireSlotIndex = slot;
    role->SwitchItem();
    EXPECT_EQ(InHand(), nullptr) << slot;
    EXPECT_EQ(role->m_iDesireSlotIndex, Character::kNoWantedSlot) << slot;
  }
}

// A new controller starts with its own parameter values. What describes the body, crouch and ride,
// has to be carried over, while the role's record of values already sent has to be dropped.
TEST_F(RoleSwitchTest, TheControllerSwapKeepsCrouchAndRideAndForgetsTheSentAnimatorValues) {
  Item* gun = Give(*role, 0, EItemType::AK74);
  ASSERT_NE(gun, nullptr);
  auto other = std::dynamic_pointer_cast<const eng::AnimatorOverrideController>(
      sandbox->resources().Load("Animator/HumanoidConsumable"));
  ASSERT_NE(other, nullptr);
  // Set before the draw, so that drawing the gun is what brings the other controller in.
  gun->m_pAnimatorOverrideController = other;
  role->SetCrouch(true);
  role->SetRideAnimator(true);
  // Moves the press value to 0 so the check after the swap can tell a reset to the initial value.
  role->SetPressAAnimator(0);
  role->SetEmotionIndexAnimator(2);
  role->m_iDesireSlotIndex = 0;
  role->SwitchItem();
  ASSERT_EQ(animator->controller(), other.get());
  EXPECT_TRUE(animator->GetBool(StaticInfo::CrouchHash));
  EXPECT_TRUE(animator->GetBool(StaticInfo::Ride));
  EXPECT_EQ(role->m_iPressAAnimator, role->m_iPressAAnimatorInit);
  // The same emotion as before the swap reaches the new controller.
  role->SetEmotionIndexAnimator(2);
  // If the role still counted 2 as sent, the repeated call could be skipped as unchanged and the
  // new controller would not hear of it.
  EXPECT_EQ(animator->GetFloat(StaticInfo::EmotionIndex), 2.f);
}

TEST_F(RoleSwitchTest, ASlotLetterSwitchesTheItemInHandThroughTheSwitchAnimation) {
  Item* sword = Give(*role, 1, EItemType::Sword);
  Item* gun = Give(*role, 0, EItemType::AK74);
  ASSERT_TRUE(sword && gun);
  role->OnTouchDownZ();  // slot 0
  // The frame limit makes a missing animation event fail the next check instead of looping without
  // end.
  for (int i = 0; i < 40 && InHand() != gun; ++i) sandbox->Step();
  EXPECT_EQ(InHand(), gun);
  // Layer 2 plays the switch. Drawing from empty hands needs one step, yet the animation goes on,
  // so the test waits for Idle to be sure a later event did not put the gun away.
  for (int i = 0; i < 40 && role->CurrentState(2) != CharacterState::Idle; ++i) sandbox->Step();
  EXPECT_EQ(InHand(), gun) << "the animation's second step keeps what its first drew";

  role->OnTouchDownY();  // slot 1: the first event puts the gun away, the second draws the sword
  bool emptyBetween = false;
  for (int i = 0; i < 60 && InHand() != sword; ++i) {
    sandbox->Step();
    // Sampled after each frame and latched, because the hands are empty only between the two
    // events and may be filled again when the loop ends.
    emptyBetween |= InHand() == nullptr;
  }
  EXPECT_TRUE(emptyBetween);
  EXPECT_EQ(InHand(), sword);
  EXPECT_EQ(role->m_pPreAcitveItem.Get(), gun);
  // More frames after the draw give a stray event the chance to show itself. The sword must still
  // be in hand and layer 2 back in Idle.
  for (int i = 0; i < 40; ++i) sandbox->Step();
  EXPECT_EQ(InHand(), sword);
  EXPECT_EQ(role->CurrentState(2), CharacterState::Idle) << "nothing more is wanted";
}

// Nobody presses a slot letter here: the clock by itself has to bring slot 1 to hand when it
// fires.
TEST_F(RoleSwitchTest, TheReloadSlotClockRedrawsItsSlotAndRefusesOtherSwitchesMeanwhile) {
  Item* sword = Give(*role, 1, EItemType::Sword);
  ASSERT_NE(sword, nullptr);
  role->m_pReloadSlotActionClock.Arm(1.4f, 1, 1);
  // Slot 1 holds a sword, so the refusal comes from the running clock and not from an empty slot.
  EXPECT_TRUE(role->LoseSwitch(1));
  // At 30 frames a second 90 frames are 3 s, which leaves room for the 1.4 s of the clock and the
  // switch animation after it.
  for (int i = 0; i < 90 && InHand() != sword; ++i) sandbox->Step();
  EXPECT_EQ(InHand(), sword);
  EXPECT_FALSE(role->m_pReloadSlotActionClock.IsRunning());
}

// The left hand follows the item's grip and the aim follows the item's aim type, so a switch must
// renew both and putting away must release both.
TEST_F(RoleSwitchTest, TheHandsAndTheAimFollowTheItemDrawnAndLetGoWhenItIsPutAway) {
  auto* fullBody = role->gameObject().AddComponent<eng::FullBodyIK>();
  auto* aim = role->gameObject().AddComponent<eng::AimIK>();
  role->m_pFullBodyBipedIK = fullBody;
  role->m_pAimIK = aim;
  Item* gun = Give(*role, 0, EItemType::AK74);
  Item* sword = Give(*role, 1, EItemType::Sword);
  ASSERT_TRUE(gun && sword);
  eng::GameObject* grip = sandbox->engine().CreateObject("Grip");
  eng::GameObject* muzzle = sandbox->engine().CreateObject("Muzzle");
  gun->m_pLeftIkPos = grip;
  gun->m_pAim = muzzle;
  // With the type Item the aim starts at the item's own aim object, here the muzzle. With
  // Character it starts at the role's head, so the sword needs no aim object.
  gun->m_eAimType = EAimType::Item;
  sword->m_eAimType = EAimType::Character;
  role->m_iDesireSlotIndex = 0;
  role->SwitchItem();
  EXPECT_EQ(fullBody->leftHandEffector.target.Get(), grip);
  EXPECT_EQ(aim->aimTransform.Get(), muzzle);
  role->m_iDesireSlotIndex = 1;
  // Raised by hand so the put-away step has something to clear.
  role->m_bStartFocusIK = true;
  role->SwitchItem();
  // The hand is let go in the first step already. Otherwise it would hang on to the grip of a gun
  // that is no longer shown.
  EXPECT_EQ(fullBody->leftHandEffector.target.Get(), nullptr);
  EXPECT_FALSE(role->m_bStartFocusIK);
  role->SwitchItem();
  EXPECT_EQ(aim->aimTransform.Get(), role->m_pHead.Get()) << "aims from the head";
  // The sword is in hand now, so wishing for its slot puts it away. The second call stands for the
  // animation's further event and draws nothing.
  role->m_iDesireSlotIndex = 1;
  role->SwitchItem();
  role->SwitchItem();
  EXPECT_EQ(aim->aimTransform.Get(), nullptr);
}

// Uses a real item instead of the fake gun below, so the item's own magazine and timer are tested
// together with the role.
TEST_F(RoleSwitchTest, ARealGunInHandLoadsItsMagazineWhenItsReloadTimeRunsOut) {
  Item* gun = Give(*role, 0, EItemType::AK74);
  ASSERT_NE(gun, nullptr);
  role->m_pBackPackDataList[5].SetItemType(EItemType::Ammo556);
  role->m_pBackPackDataList[5].m_iCount = 50;
  role->m_iDesireSlotIndex = 0;
  role->SwitchItem();
  ASSERT_EQ(InHand(), gun);
  // A freshly drawn gun starts empty here, so the stack must later lose exactly one full magazine.
  EXPECT_EQ(gun->MagazineAmmo(), 0);
  // The time left is shorter than the frame of about 0.033 s, so a single call of the timer runs
  // it out.
  gun->SetCurrentReloadTime(0.01f);
  GameManager::m_fDeltaTime = 1.f / 30.f;
  role->UpdateReloadTimer();
  EXPECT_EQ(gun->MagazineAmmo(), gun->m_pInitialData->m_iMagAmmo);
  EXPECT_EQ(role->m_pBackPackDataList[5].m_iCount, 50 - gun->m_pInitialData->m_iMagAmmo);
  // A finished timer goes to a far negative value, not to zero. That tells an idle gun from one
  // whose reload is just ending.
  EXPECT_LE(gun->CurrentReloadTime(), -9999.f);
}

// The second argument true keeps other equipment of the same kind on, and false takes it off. Two
// helmets in slots 3 and 4 show the difference.
TEST_F(RoleSwitchTest, EquipmentTakesOffOthersOfItsKindUnlessToldToKeepThemAndRefusesEmptyOrUnflaggedSlots) {
  ASSERT_NE(Give(*role, 3, EItemType::MilitaryHelmet), nullptr);
  ASSERT_NE(Give(*role, 4, EItemType::MilitaryHelmet), nullptr);
  EXPECT_FALSE(role->EquipItem(Slot(5), false)) << "empty";
  EXPECT_FALSE(role->UnEquipItem(Slot(5)));
  EXPECT_FALSE(role->EquipItem(Slot(3), false)) << "equip flag off";
  Slot(3).m_bEquip = true;
  EXPECT_TRUE(role->EquipItem(Slot(3), false));
  Slot(4).m_bEquip = true;
  EXPECT_TRUE(role->EquipItem(Slot(4), true));
  EXPECT_TRUE(Slot(3).m_bEquip) << "kept";
  // Slot 4 is already on. Equipping it again without keeping still clears the flag of slot 3.
  EXPECT_TRUE(role->EquipItem(Slot(4), false));
  EXPECT_FALSE(Slot(3).m_bEquip);
  EXPECT_TRUE(role->UnEquipItem(Slot(4)));
  // UnEquipItem leaves the flag alone, so a caller that forgets to clear it keeps a slot marked as
  // worn.
  EXPECT_TRUE(Slot(4).m_bEquip) << "the caller clears the flag";

  // A slot without live item gets one.
  Slot(6).SetItemType(EItemType::MilitaryHelmet);
  Slot(6).m_iCount = 1;
  Slot(6).m_bEquip = true;
  // The slot has a type, a count and the flag but no item object. Equipping makes the object, so a
  // slot known only by its data can be worn at once.
  EXPECT_TRUE(role->EquipItem(Slot(6), true));
  EXPECT_NE(Slot(6).m_pItem.Get(), nullptr);
}

// After unloading, the handles for the hand and the shield must be null and the slots must have no
// type, or later switches would refer to returned items.
TEST_F(RoleSwitchTest, UnloadingAllReturnsEveryLiveItemAndForgetsHandAndShield) {
  Item* gun = Give(*role, 0, EItemType::AK74);
  ASSERT_NE(Give(*role, 2, EItemType::SquareShield), nullptr);
  Slot(2).m_bEquip = true;
  ASSERT_TRUE(role->UnloadShield(Slot(2)));
  role->m_iDesireSlotIndex = 0;
  role->SwitchItem();
  ASSERT_EQ(InHand(), gun);
  role->UnLoadAllItem();
  EXPECT_EQ(InHand(), nullptr);
  EXPECT_EQ(role->m_pPreShield.Get(), nullptr);
  EXPECT_EQ(Slot(0).ItemType(), EItemType::None);
  EXPECT_EQ(Slot(2).ItemType(), EItemType::None);
}

// Neither item is in hand, and slot 7 lies far from slot 0, so the flag must go through the
// backpack and not just to the active item. False hides the meshes and true shows them.
TEST_F(RoleSwitchTest, TheLowDetailFlagReachesEveryLiveItemOfTheBackpack) {
  Item* gun = Give(*role, 0, EItemType::AK74);
  Item* sword = Give(*role, 7, EItemType::Sword);
  ASSERT_TRUE(gun && sword);
  role->Optimize(false);
  EXPECT_FALSE(gun->EnabledMeshRenderer());
  EXPECT_FALSE(sword->EnabledMeshRenderer());
  role->Optimize(true);
  EXPECT_TRUE(gun->EnabledMeshRenderer());
  EXPECT_TRUE(sword->EnabledMeshRenderer());
}

// ---- The aiming camera ----

class FakeRigs : public ICameraRigs {
 public:
  bool NormalCameraActive() const override { return normal; }
  bool AimCameraActive() const override { return aim; }
  void SetNormalCameraActive(bool on) override { normal = on; }
  void SetAimCameraActive(bool on) override { aim = on; }
  void SetVehicleCameraActive(bool on) override { vehicle = on; }
  void SetAimCameraFieldOfView(float degrees) override { fov = degrees; }
  // Plain switches that keep the last call. They start as on foot without aim, so a test may read
  // them before the role has touched a camera.
  bool normal = true, aim = false, vehicle = false;
  float fov = 0.f;
};

// A drivable of the kind, on its own object.
template <DrivableKind K>
class KindDrivable final : public eng::Component, public characters_testing::IdleDrivable {
 public:
  KindDrivable() : IdleDrivable(K) {}
};

// Adds recorded cameras to the role, so the tests can see which camera a view change turns on or
// off.
class SwitchCMVTest : public RoleSwitchTest {
 protected:
  // The role reaches the cameras through a global instance, which holds only the address of the
  // member below.
  SwitchCMVTest() { ICameraRigs::SetInstance(&rigs); }
  // The instance is cleared while the member still lives. The base fixture is torn down after that
  // and must not find a pointer to a destroyed object.
  ~SwitchCMVTest() override { ICameraRigs::SetInstance(nullptr); }
  FakeRigs rigs;
};

// The argument false toggles: the first call aims and the second ends it. True ends the aim in any
// case.
TEST_F(SwitchCMVTest, OnFootWithAGunTheViewTogglesAimWithTheGunsFieldOfViewAndTheFarDistance) {
  Item* gun = Give(*role, 0, EItemType::AK74);
  ASSERT_NE(gun, nullptr);
  role->m_iDesireSlotIndex = 0;
  role->SwitchItem();
  role->SwitchCMV(false);
  EXPECT_TRUE(role->m_bAim);
  EXPECT_TRUE(rigs.aim);
  EXPECT_FALSE(rigs.normal);
  EXPECT_EQ(rigs.fov, gun->m_pInitialData->m_fFieldOfView);
  // While aiming, no squared distance can exceed this limit. Back on foot it is 7000, a distance
  // of about 83.7 units.
  EXPECT_EQ(StaticInfo::FarLODSqrDistance, std::numeric_limits<float>::max());
  role->SwitchCMV(false);
  EXPECT_FALSE(role->m_bAim);
  EXPECT_TRUE(rigs.normal);
  EXPECT_EQ(StaticInfo::FarLODSqrDistance, 7000.f);

  // Aims once more, so that the forced call has an aim to end.
  role->SwitchCMV(false);
  role->SwitchCMV(true);  // forced back
  EXPECT_FALSE(role->m_bAim);
  EXPECT_TRUE(rigs.normal);
  EXPECT_FALSE(rigs.aim);
}

TEST_F(SwitchCMVTest, WithEmptyHandsOnlyTheDistanceAndTheCrosshairsChange) {
  int hidden = 0;
  // Adds one for a call that hides and nothing for one that shows. With the same counter in both
  // hooks, 2 means two hide calls and does not care about their order.
  CharacterServices::s_ui.activeAimCrosshair = [&hidden](bool on) { hidden += !on; };
  CharacterServices::s_ui.activeNormalCrosshair = [&hidden](bool on) { hidden += !on; };
  // An odd starting value, so that 7000 afterwards proves that the call wrote it.
  StaticInfo::FarLODSqrDistance = 123.f;
  role->SwitchCMV(false);
  EXPECT_FALSE(role->m_bAim);
  EXPECT_TRUE(rigs.normal);
  EXPECT_FALSE(rigs.aim || rigs.vehicle);
  EXPECT_EQ(StaticInfo::FarLODSqrDistance, 7000.f);
  EXPECT_EQ(hidden, 2);
}

// The kind of the drivable decides. A vehicle takes the view over and ends the aim, while on an
// animal the role aims as it does on foot.
TEST_F(SwitchCMVTest, InAVehicleTheVehicleCameraShowsAndNothingAimsButAMountKeepsTheAim) {
  ASSERT_NE(Give(*role, 0, EItemType::AK74), nullptr);
  role->m_iDesireSlotIndex = 0;
  role->SwitchItem();
  role->m_pDrivable = sandbox->engine().CreateObject("Car")->AddComponent<KindDrivable<DrivableKind::Vehicle>>();
  role->SwitchCMV(false);
  EXPECT_TRUE(rigs.vehicle);
  EXPECT_FALSE(rigs.normal || rigs.aim || role->m_bAim);

  role->m_pDrivable = sandbox->engine().CreateObject("Horse")->AddComponent<KindDrivable<DrivableKind::AnimalDrivable>>();
  // The vehicle step left the vehicle camera on and the normal one off. Both are put back by hand,
  // so the second half starts from the view on foot.
  rigs.normal = true;
  rigs.vehicle = false;
  role->SwitchCMV(false);
  EXPECT_TRUE(role->m_bAim);
  EXPECT_FALSE(rigs.vehicle);
}

TEST_F(SwitchCMVTest, OnlyTheLocalPlayerSwitchesTheView) {
  Role* other = MakeRole(false);
  StaticInfo::FarLODSqrDistance = 123.f;
  // The forced form would write 7000 for the player. The marker 123 staying put shows that the
  // call returned before touching shared state.
  other->SwitchCMV(true);
  EXPECT_EQ(StaticInfo::FarLODSqrDistance, 123.f);
  // The distance is static and outlives the test, so the usual value is restored for the tests
  // after it.
  StaticInfo::FarLODSqrDistance = 7000.f;
}

// ---- Reload ----

// A gun in hand whose magazine, grade and reload time the test sees.
struct FakeGun : IRoleItem {
  // An own copy of the item record, so a test can change the magazine size or the reload time
  // without touching the registry.
  ItemInitial record;
  int magazine = 0;
  EGrade grade = EGrade::None;
  float reload = kIdleReloadTime;
  bool singleShell = false, bolt = false;
  // Gives out the address of the member. The pointer is good only as long as this gun lives.
  const ItemInitial* RoleItemInitial() const override { return &record; }
  // The charge calls do nothing, so what follows a press or release of A in these tests comes from
  // the role alone.
  void OnChargePrepare() override {}
  void OnCharging() override {}
  void OnChargeEnd() override {}
  bool PlaysFullBodyAnimation() const override { return false; }
  float CurrentReloadTime() const override { return reload; }
  void SetCurrentReloadTime(float s) override { reload = s; }
  bool IsGun() const override { return true; }
  bool SingleShellLoad() const override { return singleShell; }
  bool IsBoltWeapon() const override { return bolt; }
  // Reads the record, so changing the record's magazine size is enough to change both.
  int MagazineSize() const override { return record.m_iMagAmmo; }
  int MagazineAmmo() const override { return magazine; }
  void SetMagazineAmmo(int n) override { magazine = n; }
  EGrade AmmoGrade() const override { return grade; }
  void SetAmmoGrade(EGrade g) override { grade = g; }
};

// Replaces the lookup of the item in hand with the fake gun. The reload code of the role then runs
// without a real item, a draw or a switch.
class RoleReloadTest : public ItemsTest {
 protected:
  // The old hook is saved in the initializer, before the body replaces it.
  RoleReloadTest() : saved(Role::s_itemInHand) {
    role = MakeRole(false);
    role->m_bIsVisable = false;
    gun.record = *FindItemInitial(EItemType::AK74);
    ammo = FindItemInitial(EItemType::Ammo556);
    // The loaded grade matches the ammunition, so a reload does not empty the magazine unless a
    // test sets another grade.
    gun.grade = ammo->m_eGrade;
    Role::s_itemInHand = [this](Character&) -> IRoleItem* { return &gun; };
  }
  // The hook is static and captures this fixture. Left in place, it would point to a destroyed gun
  // in the next test.
  ~RoleReloadTest() override { Role::s_itemInHand = saved; }
  // Fills only the data of the slot, which is enough for ammunition, as it is counted and not
  // held.
  void Stack(int slot, EItemType type, int count) {
    StackItem& s = role->m_pBackPackDataList[static_cast<std::size_t>(slot)];
    s.SetItemType(type);
    s.m_iCount = count;
  }
  int Count(int slot) const { return role->m_pBackPackDataList[static_cast<std::size_t>(slot)].m_iCount; }
  EItemType Type(int slot) const { return role->m_pBackPackDataList[static_cast<std::size_t>(slot)].ItemType(); }
  // A shell-by-shell gun of the magazine size with the rounds in slot 0, and button C pressed.
  void ShellGun(int size, int rounds) {
    // The gun has to be set up before the press of C, because the press chooses the kind of reload
    // and starts the first shell.
    gun.singleShell = true;
    gun.record.m_iMagAmmo = size;
    gun.record.m_fReloadTime = 0.5f;
    Stack(0, EItemType::Ammo556, rounds);
    role->OnTouchDownC();
  }
  // Frames of the match with the role's reload timer, up to n or until the magazine holds `stopAt`.
  void Frames(int n, int stopAt = -1) {
    // A magazine is not negative, so the default -1 never stops the loop early. The magazine is
    // checked before each frame, so the loop ends without a further frame once it holds the wanted
    // number.
    for (int i = 0; i < n && gun.magazine != stopAt; ++i) {
      sandbox->Step();
      // Called by hand after the frame, since the timer counts down by that frame's time.
      role->UpdateReloadTimer();
    }
  }

  std::function<IRoleItem*(Character&)> saved;
  Role* role = nullptr;
  FakeGun gun;
  const ItemInitial* ammo = nullptr;
};

TEST_F(RoleReloadTest, TheLaterStackGivesAllThenTheEarlierOneTheRestWithoutTouchingOtherAmmunition) {
  // The sums below rest on a magazine of 30, so a changed record fails here first.
  ASSERT_EQ(gun.record.m_iMagAmmo, 30);
  Stack(1, EItemType::Ammo556, 5);
  Stack(2, EItemType::Ammo762, 40);
  Stack(4, EItemType::Ammo556, 20);
  // The magazine has 30 free places and the two stacks hold 20 and 5. Both are used up, which
  // gives 25 and clears their type. The other calibre in slot 2 lies between them and is passed
  // over.
  role->ReloadFromBackPack(gun, false);
  EXPECT_EQ(gun.magazine, 25);
  EXPECT_EQ(Type(1), EItemType::None);
  EXPECT_EQ(Type(4), EItemType::None);
  EXPECT_EQ(Count(2), 40);

  Stack(3, EItemType::Ammo556, 50);
  // Five places are free, so the stack of 50 gives 5 and keeps 45.
  role->ReloadFromBackPack(gun, false);
  EXPECT_EQ(gun.magazine, 30);
  EXPECT_EQ(Count(3), 45) << "exactly the missing five";
}

// Ten purple rounds are dropped, then 30 are taken from the 50, which leaves 20. Topping up
// instead would have taken 20 and left 30, with two grades mixed in one magazine.
TEST_F(RoleReloadTest, ANewAmmunitionGradeEmptiesTheMagazineBeforeFillingIt) {
  gun.magazine = 10;
  gun.grade = EGrade::Purple;
  ASSERT_NE(ammo->m_eGrade, EGrade::Purple);
  Stack(0, EItemType::Ammo556, 50);
  role->ReloadFromBackPack(gun, false);
  EXPECT_EQ(gun.magazine, 30);
  EXPECT_EQ(Count(0), 20);
  EXPECT_EQ(gun.grade, ammo->m_eGrade);
}

TEST_F(RoleReloadTest, WithoutAmmunitionNothingChangesAndWithoutConsumeTypeTheMagazineFillsAtOnce) {
  gun.magazine = 3;
  // The backpack has no ammunition yet, so the three rounds have to stay. An empty search must not
  // clear the magazine.
  role->ReloadFromBackPack(gun, false);
  EXPECT_EQ(gun.magazine, 3);
  EXPECT_FALSE(role->BackPackHaveConsumeItemType(gun));
  gun.bolt = true;
  Stack(0, EItemType::Ammo556, 50);
  role->ReloadFromBackPack(gun, false);
  EXPECT_EQ(gun.magazine, 3) << "a bolt weapon shoots from the backpack";
  gun.bolt = false;
  // A gun that consumes nothing fills from 3 to 30 and the stack of 50 stays whole, as there is no
  // type to search for.
  gun.record.m_eConsumeItemType = EItemType::None;
  role->ReloadFromBackPack(gun, false);
  EXPECT_EQ(gun.magazine, 30);
  EXPECT_EQ(Count(0), 50);
}

TEST_F(RoleReloadTest, TheTimerRunsDownByTheFrameThenGoesIdleAndLoadsOnce) {
  Stack(0, EItemType::Ammo556, 100);
  role->m_fAdditionalReloadTime = 0.5f;
  // The role's extra time is added to the gun's own, so 0.5 lengthens the longest reload by half a
  // second.
  EXPECT_FLOAT_EQ(role->MaxReloadTime(), gun.record.m_fReloadTime + 0.5f);
  gun.reload = 0.05f;
  GameManager::m_fDeltaTime = 1.f / 30.f;
  int frames = 0;
  // The first frame leaves about 0.017 s of the 0.05 s and the second goes below zero and loads,
  // hence two frames. The limit of ten ends the loop if the timer does not go idle.
  while (gun.reload > -9999.f && frames < 10) {
    role->UpdateReloadTimer();
    ++frames;
  }
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(gun.reload, -std::numeric_limits<float>::max());
  EXPECT_EQ(gun.magazine, 30);
  role->UpdateReloadTimer();
  EXPECT_EQ(Count(0), 70) << "an idle timer loads nothing more";
}

TEST_F(RoleReloadTest, ButtonCChainsShellsUntilTheMagazineIsFullAndAShellRunsOutOrAStopsIt) {
  // Four places and ten rounds, so the chain must end because the magazine is full and not for
  // want of ammunition. Six rounds stay behind.
  ShellGun(4, 10);
  EXPECT_TRUE(role->m_bSingleShellReloading);
  ASSERT_NE(role->m_pSingleShellReloadClock, nullptr);
  EXPECT_TRUE(role->m_pSingleShellReloadClock->IsRunning());
  // Each reload ends with one shell; the clock starts the next one.
  Frames(120);
  EXPECT_EQ(gun.magazine, 4);
  EXPECT_EQ(Count(0), 6);
  EXPECT_FALSE(role->m_pSingleShellReloadClock->IsRunning());

  // Releasing A with more than two shells ends the chain at the next firing.
  gun.magazine = 0;
  role->OnTouchDownC();
  // The chain has to be running at this point, or its flag being off after the release would prove
  // nothing.
  ASSERT_TRUE(role->m_bSingleShellReloading);
  // Stops at three of four shells, one short of full, so it is the release of A that ends the
  // chain.
  Frames(120, 3);
  ASSERT_EQ(gun.magazine, 3);
  role->OnTouchUpA();
  EXPECT_FALSE(role->m_bSingleShellReloading);
  // Enough frames for the missing fourth shell several times over. The magazine staying at 3 shows
  // that no further reload began.
  Frames(120);
  EXPECT_EQ(gun.magazine, 3);
  EXPECT_FALSE(role->m_pSingleShellReloadClock->IsRunning());
}

// Two rounds for six places. The last round clears the slot's type, and the clock must stop then,
// not go on starting reloads that can load nothing.
TEST_F(RoleReloadTest, TheChainStopsWhenTheAmmunitionRunsOut) {
  ShellGun(6, 2);
  Frames(200);
  EXPECT_EQ(gun.magazine, 2);
  EXPECT_EQ(Type(0), EItemType::None);
  EXPECT_FALSE(role->m_pSingleShellReloadClock->IsRunning());
}

TEST_F(RoleReloadTest, BackpackQueriesSearchTypesOwnersAndCounts) {
  Stack(0, EItemType::Ammo556, 5);
  Stack(1, EItemType::Ammo556, 7);
  Stack(2, EItemType::AK74, 1);
  Stack(3, EItemType::Sword, 1);
  EItemType found = EItemType::None;
  // The overload with a second argument also tells which ammunition was found.
  EXPECT_TRUE(role->BackPackHaveConsumeItemType(gun, found));
  EXPECT_EQ(found, EItemType::Ammo556);
  // The question runs the other way round: is there an item in the backpack that uses this
  // ammunition? The rifle in slot 2 answers for one calibre and not for the other.
  EXPECT_TRUE(role->BackPackConsumeHaveOwnerItemType(EItemType::Ammo556));
  EXPECT_FALSE(role->BackPackConsumeHaveOwnerItemType(EItemType::Ammo762));
  // No ammunition type counts as having an owner, so callers need no special case for it.
  EXPECT_TRUE(role->BackPackConsumeHaveOwnerItemType(EItemType::None));
  // The counts of both stacks are added, 5 and 7, so it is rounds that are counted and not slots.
  EXPECT_EQ(role->BackPackHaveItemTypeCount(EItemType::Ammo556), 12);
  EXPECT_EQ(role->BackPackHaveRootItemTypeCount(ERootItemType::Primary), 1);
  EXPECT_EQ(role->BackPackHaveRootItemTypeCount(ERootItemType::Melee), 1);
}

}  // namespace
