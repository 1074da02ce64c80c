// The skill states' receivers on a soldier's animator: the skill groups and the attack-parameter
// keys they select, the plain attack's end (and a treatment's), the magic state with and without
// an item in hand.
#include "combat/weapons/skill_receivers.h"

#include <memory>

#include "../projectiles/projectile_fixture.h"
#include "data/magic/magic.h"
#include "engine/anim/animator.h"

namespace {

using namespace hw;

class ReceiverTest : public projectile_testing::ProjectileTest {
 protected:
  ReceiverTest() {
    role = SpawnRole({0.f, 0.f, 0.f}, ETeam::TeamA);
    // Stays null when the spawn failed, so a test's check of the animator also covers the role.
    animator = role ? role->m_pAnimator.Get() : nullptr;
  }
  // A live item of the type in a new slot of the role, in its hand.
  Item* Hold(EItemType type) {
    Item* item = TakeItemFromPool(type);
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    // The argument is the list's size before the append, which is the new slot's own index.
    role->m_pBackPackDataList.emplace_back(static_cast<std::int32_t>(role->m_pBackPackDataList.size()));
    StackItem& slot = role->m_pBackPackDataList.back();
    // Type and count go in before Init, which is handed the slot's address.
    slot.SetItemType(type);
    slot.m_iCount = 1;
    item->Init(GameUtil::NextUniqueId(), type, role, &slot);
    role->m_pAcitveItem = item;
    return item;
  }
  // Gives every receiver type the same plain function signature, so that a table can hold them.
  // The receiver is a fresh local, so nothing carries over from one call to the next.
  template <class R>
  static void Enter(eng::Animator& a) {
    R r;
    r.OnStateEnter(a, {}, 3);
  }
  Role* role = nullptr;
  eng::Animator* animator = nullptr;
};

TEST_F(ReceiverTest, EachSkillStateSetsItsGroupWhichPicksTheItemsAttackParameterKeys) {
  ASSERT_NE(animator, nullptr);
  Item* sword = Hold(EItemType::Sword);
  ASSERT_NE(sword, nullptr);
  // These two checks pin the data the loop relies on: parameters under key 2 and none under key
  // 18.
  ASSERT_NE(sword->FindComplexParam(2), nullptr) << "the plain attack's key 2";
  ASSERT_EQ(sword->FindComplexParam(16 + 2), nullptr) << "a sword has no skill-F parameters";
  struct Case {
    void (*enter)(eng::Animator&);
    std::int32_t group;
  };
  for (const Case& c : {Case{&Enter<SkillDSMReceiver>, 0}, Case{&Enter<SkillESMReceiver>, 8},
                        Case{&Enter<SkillFSMReceiver>, 16}, Case{&Enter<SkillGSMReceiver>, 24}}) {
    SCOPED_TRACE(c.group);
    // Each row starts from values the receiver has to change: a finished charge, a group that no
    // row expects and a stopped clock. A receiver that did nothing would fail.
    role->m_eChargeState = EChargeState::End;
    role->m_eSkillGroup = static_cast<ESkillGroup>(5);
    role->m_pAttackEndClock.Stop();
    c.enter(*animator);
    EXPECT_EQ(static_cast<std::int32_t>(role->m_eSkillGroup), c.group);
    EXPECT_FALSE(role->m_pAttackEndClock.IsUp()) << "the attack-end clock restarted";
    EXPECT_EQ(role->m_eChargeState, EChargeState::Start) << "the item's charge started";
    // The key is group plus direction, so direction 2 asks for 2, 10, 18 and 26 in turn.
    role->SetAttackDirectionAnimator(2);
    EXPECT_EQ(sword->m_pComplexParam, sword->FindComplexParam(c.group + 2));
    // Only key 2 exists on the sword. For the other groups the pointer must become null and not
    // keep the parameters found in the first row.
    EXPECT_EQ(sword->m_pComplexParam != nullptr, c.group == 0);
  }
}

TEST_F(ReceiverTest, LeavingThePlainAttackEndsTheChargeAndATreatmentsHoldOnBothBodies) {
  ASSERT_NE(animator, nullptr);
  Role* patient = SpawnRole({1.f, 0.f, 0.f}, ETeam::TeamA);
  ASSERT_NE(patient, nullptr);
  struct Case {
    EItemType item;
    bool stopsHolds;
  };
  // The sword row is the counter-case: leaving the state with an ordinary weapon must not cut
  // short a loss of control.
  for (const Case& c : {Case{EItemType::Bandage, true}, Case{EItemType::Sword, false}}) {
    SCOPED_TRACE(static_cast<int>(c.item));
    ASSERT_NE(Hold(c.item), nullptr);
    role->m_pDesireInteractiveCharacter = patient;
    // Both clocks get five seconds and no time is stepped, so only the exit itself can end the
    // hold.
    role->m_pLoseControlClock.StartFor(5.f);
    patient->m_pLoseControlClock.StartFor(5.f);
    role->m_eChargeState = EChargeState::Damage;
    role->m_bPressA = true;
    role->m_bStartFocusIK = true;
    // Stopped first, so a clock that is running afterwards was started by the exit.
    role->m_pRunForbidClock.Stop();
    SkillASMReceiver().OnStateExit(*animator, {}, 2);
    EXPECT_EQ(role->m_eChargeState, EChargeState::End);
    EXPECT_FALSE(role->m_bPressA);
    EXPECT_FALSE(role->m_bStartFocusIK);
    EXPECT_FALSE(role->m_pRunForbidClock.IsUp());
    EXPECT_EQ(role->LoseControl(), !c.stopsHolds);
    EXPECT_EQ(patient->LoseControl(), !c.stopsHolds);
  }
}

TEST_F(ReceiverTest, TheMagicStateRaisesTheFullBodyLayerForAnItemAndStartsNoChargeWithout) {
  ASSERT_NE(animator, nullptr);
  auto magic = std::make_shared<Magic>();
  magic->m_eMagic = EMagicType::HealCircle;
  role->m_pCurrentMagic = magic;

  role->m_pAcitveItem.Reset();
  role->m_eChargeState = EChargeState::End;
  // One receiver serves both passes, first with an empty hand and then with a sword, so the second
  // pass also shows that the first left nothing behind in it.
  SkillVSMReceiver v;
  v.OnStateEnter(*animator, {}, 3);
  EXPECT_EQ(static_cast<std::int32_t>(role->m_eSkillGroup), kSkillGroupMagic);
  EXPECT_EQ(role->m_eChargeState, EChargeState::End) << "no item, no charge";
  EXPECT_EQ(role->m_iSetLayerWeightFullBodyAnimator, 0);
  role->m_bStartFocusIK = true;
  // Set to 0 so that the 1 expected after the exit has to be written by it.
  role->SetPressAAnimator(0);
  v.OnStateExit(*animator, {}, 3);
  EXPECT_FALSE(role->m_bStartFocusIK);
  EXPECT_EQ(role->m_iPressAAnimator, 1);

  Item* sword = Hold(EItemType::Sword);
  ASSERT_NE(sword, nullptr);
  // The sword does not ask for a full-body animation itself, so the raised layer below cannot be
  // put down to this flag.
  ASSERT_FALSE(sword->m_bFullBodyAnimation);
  sword->m_pCastStartList.clear();
  v.OnStateEnter(*animator, {}, 3);
  EXPECT_EQ(role->m_eChargeState, EChargeState::Start);
  EXPECT_TRUE(sword->m_bSkipFrame);
  EXPECT_EQ(role->m_iMagicDirectionAnimator, static_cast<std::int32_t>(EMagicType::HealCircle));
  // Checks both the value kept on the role and the weight that reached the animator's layer.
  EXPECT_EQ(role->m_iSetLayerWeightFullBodyAnimator, 1);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(Character::kFullBodyLayer), 1.f);
  // With an item in hand the focus flag ends up true when the item has its own set, whereas the
  // empty-handed exit above cleared it. The role's flag starts false here to make the change
  // visible.
  sword->m_bFocusIK = true;
  role->m_bStartFocusIK = false;
  role->SetPressAAnimator(0);
  v.OnStateExit(*animator, {}, 3);
  EXPECT_EQ(role->m_iSetLayerWeightFullBodyAnimator, 0);
  EXPECT_TRUE(role->m_bStartFocusIK);
  EXPECT_EQ(role->m_iPressAAnimator, 1);
}


}  // namespace
