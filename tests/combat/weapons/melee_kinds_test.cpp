// The melee kinds: their direction rules as tables, the thrust cycle of a real halberd, the
// effects their hits add, hands that never drop and sweeps from several origins.
#include "combat/weapons/melee_kinds.h"

#include <string>
#include <vector>

#include "data/complex_param.h"
#include "data/enums/buff_types.h"
#include "data/item_initial.h"
#include "engine/physics/rigidbody.h"
#include "melee_fixture.h"

namespace {

using namespace hw;
using melee_testing::MeleeTest;
using K = DirectionChoice::Kind;

// The allowed directions are bits of one mask, so the cases combine them with |. For example, kUp
// | kThrust is 9 and leaves sideways swings out.
constexpr std::int32_t kUp = 1, kHorizontal = 4, kThrust = 8;

// The aim defaults to None, so a case that expects a thrust has to name EAimType::Item itself.
DirectionChoice Set(std::int32_t d, EAimType aim = EAimType::None) { return {K::Set, d, aim}; }
// The 0 in these two choices is only filler, because Check compares a direction only when the kind
// is Set.
const DirectionChoice kKeep{K::Keep, 0, EAimType::None};
const DirectionChoice kDraw{K::FourOrFive, 0, EAimType::None};

struct RuleCase {
  const char* name;
  DirectionInput in;
  DirectionChoice expected;
};

// The argument order differs from the struct's: here current comes last, while DirectionInput
// takes it before allowed and count. All three are integers, so a mix-up would compile without
// complaint.
DirectionInput OnFoot(float mx, float mz, std::int32_t allowed, std::int32_t count = 0, std::int32_t current = 0) {
  return {MountKind::OnFoot, 0.f, mx, mz, current, allowed, count};
}
// The stick stays at zero, so the expected direction has to come from the mount's turn, the
// current direction, the mask and the count.
DirectionInput OnAnimal(float turn, std::int32_t current, std::int32_t allowed = kHorizontal, std::int32_t count = 0) {
  return {MountKind::Animal, turn, 0.f, 0.f, current, allowed, count};
}
DirectionInput InVehicle(std::int32_t allowed = kHorizontal) { return {MountKind::Other, 0.f, 0.f, 0.f, 0, allowed, 0}; }

// A mismatch in kind is reported first. Direction and aim are compared only for a Set, so a Keep
// or a draw passes whatever numbers it carries. The trace puts the row's name into a failure
// message.
void Check(DirectionChoice (*rule)(const DirectionInput&), std::initializer_list<RuleCase> cases) {
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DirectionChoice got = rule(c.in);
    EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(c.expected.kind));
    if (got.kind == K::Set) {
      EXPECT_EQ(got.direction, c.expected.direction);
      EXPECT_EQ(got.aim, c.expected.aim);
    }
  }
}

// With up and thrust both allowed, the swing count decides: count 3 gives the overhead 6, count 1
// the thrust 2 with the item aim. A sideways stick falls through to that same choice when sideways
// is not allowed, and an empty mask still ends in a thrust.
TEST(DirectionRules, SwordsSwingSidewaysByTheStickElseOverheadOrThrustInTurn) {
  Check(SwordDirection, {
      {"stick right", OnFoot(0.8f, 0.1f, kHorizontal), Set(0)},
      {"stick left", OnFoot(-0.8f, 0.1f, kHorizontal), Set(1)},
      {"sideways not allowed, up allowed, thrust turn", OnFoot(0.8f, 0.f, kUp | kThrust, 1), Set(2, EAimType::Item)},
      {"up and thrust, every third swing overhead", OnFoot(0.f, 1.f, kUp | kThrust, 3), Set(6)},
      {"up without thrust", OnFoot(0.f, 1.f, kUp, 1), Set(6)},
      {"forward with sideways only", OnFoot(0.f, 1.f, kHorizontal), Set(0)},
      {"nothing allowed", OnFoot(0.f, 1.f, 0), Set(2, EAimType::Item)},
      {"animal going straight keeps 4", OnAnimal(0.f, 4), kKeep},
      {"animal going straight from 1", OnAnimal(0.f, 1), Set(5)},
      {"animal turning right", OnAnimal(0.3f, 5), Set(4)},
      {"vehicle draws", InVehicle(), kDraw},
  });
}

// The on-foot rows pass an empty mask and still expect a direction, so the katana's choice does
// not wait for permission. Forward gives 2 at count 1 and 3 at count 3, while a stick at rest is
// treated like one pulled back.
TEST(DirectionRules, KatanasCutSidewaysOrDownTwiceThenUpAndBackwardsLow) {
  Check(KatanaDirection, {
      {"right", OnFoot(1.f, 0.f, 0), Set(0)},
      {"left", OnFoot(-1.f, 0.5f, 0), Set(1)},
      {"forward, second swing", OnFoot(0.f, 1.f, 0, 1), Set(2)},
      {"forward, third cycle start", OnFoot(0.f, 1.f, 0, 3), Set(3)},
      {"back", OnFoot(0.f, -1.f, 0, 1), Set(6)},
      {"still", OnFoot(0.f, 0.f, 0, 1), Set(6)},
      {"animal", OnAnimal(-1.f, 4), Set(5)},
  });
}

// The overhead turn comes at counts 0 and 3, with thrusts between them. On an animal the thrust is
// direction 7 instead of 2, though the overhead swing stays 6.
TEST(DirectionRules, SpearsThrustUnlessSidewaysOrTheirOverheadTurnAndChooseNothingInAVehicle) {
  Check(SpearDirection, {
      {"thrust only, forward", OnFoot(0.f, 1.f, kThrust), Set(2, EAimType::Item)},
      {"thrust only, sideways not allowed", OnFoot(1.f, 0.f, kThrust), Set(2, EAimType::Item)},
      {"sideways allowed", OnFoot(-1.f, 0.f, kHorizontal | kThrust), Set(1)},
      {"up and thrust, first swing", OnFoot(0.f, 1.f, kUp | kThrust, 0), Set(6)},
      {"up and thrust, second swing", OnFoot(0.f, 1.f, kUp | kThrust, 1), Set(2, EAimType::Item)},
      {"animal turning with sideways", OnAnimal(0.5f, 0, kHorizontal), Set(1)},
      {"animal straight, thrust only", OnAnimal(0.f, 0, kThrust), Set(7, EAimType::Item)},
      {"animal straight, up, third swing", OnAnimal(0.f, 0, kUp | kThrust, 3), Set(6)},
      {"vehicle", InVehicle(kThrust), DirectionChoice{}},
  });
}

// The axis with the larger magnitude decides and its sign picks the side. A stick of (0.1, -1)
// therefore counts as back and gives 5, although it leans slightly to the right.
TEST(DirectionRules, CudgelsSwingFourOrFiveByTheStrongerStickAxisMountedOrNot) {
  Check(CudgelDirection, {
      {"right", OnFoot(1.f, 0.2f, 0), Set(4)},
      {"left", OnFoot(-1.f, 0.2f, 0), Set(5)},
      {"forward", OnFoot(0.f, 1.f, 0), Set(4)},
      {"back", OnFoot(0.1f, -1.f, 0), Set(5)},
      {"still keeps 4", OnFoot(0.f, 0.f, 0, 0, 4), kKeep},
      {"still from 2", OnFoot(0.f, 0.f, 0, 0, 2), Set(5)},
      {"on an animal reads the rider's stick", DirectionInput{MountKind::Animal, 1.f, 0.f, 1.f, 0, 0, 0}, Set(4)},
  });
  // This rule has the same signature, so Check can run it too. A stick at (0.1, 1) gives 0
  // although it points mainly forward, and a stick at rest gives 1.
  Check(SlashDirection, {{"right", OnFoot(0.1f, 1.f, 0), Set(0)}, {"still", OnFoot(0.f, 0.f, 0), Set(1)}});
}

class KindsTest : public MeleeTest {
 protected:
  // The attacker stands at the origin on team A, so the team B targets that the tests place at
  // positive z are rivals on its +z side.
  KindsTest() { attacker = Fighter(ETeam::TeamA, {0.f, 0.f, 0.f}); }
  Role* attacker = nullptr;
};

// The six starts cover two full cycles. The list begins with 6, so the choice sees a swing count
// of 0 before the start raises it. Counting first would move the overhead swing to the third
// place.
TEST_F(KindsTest, AHalberdFromTheFactoryRunsOverheadThenTwoThrustsOverAndOver) {
  auto* halberd = Wield<Spear>(*attacker, EItemType::Halberd);
  ASSERT_NE(halberd, nullptr);
  std::vector<std::int32_t> directions;
  std::vector<EAimType> aims;
  for (int i = 0; i < 6; ++i) {
    // No release is needed between the starts, because a start alone both picks the direction and
    // advances the count.
    halberd->OnChargeStart();
    directions.push_back(attacker->m_iAttackDirectionAnimator);
    aims.push_back(halberd->m_eCurrentAimType);
  }
  EXPECT_EQ(directions, (std::vector<std::int32_t>{6, 2, 2, 6, 2, 2}));
  EXPECT_EQ(aims[0], EAimType::None);
  EXPECT_EQ(aims[1], EAimType::Item) << "a thrust aims along the shaft";
}

TEST_F(KindsTest, HitsOfDaggersDrainManaHammersStunAndBloodSwordsHealTheirOwner) {
  auto* dagger = Wield<Dagger>(*attacker, EItemType::Knife);
  ASSERT_NE(dagger, nullptr);
  Role* target = Fighter(ETeam::TeamB, {0.f, 0.f, 1.f});
  target->m_fAdditionalMana = 50.f;
  target->m_pCurrentData->m_fMana = 12.f;
  // A hit takes 5 mana here, so the three hits lead from 12 to 7, then 2, and then to 0, where
  // plain subtraction would give -3.
  dagger->HitAdditionalAffect(*target, 10.f);
  EXPECT_FLOAT_EQ(target->m_pCurrentData->m_fMana, 7.f);
  dagger->HitAdditionalAffect(*target, 10.f);
  dagger->HitAdditionalAffect(*target, 10.f);
  EXPECT_EQ(target->m_pCurrentData->m_fMana, 0.f) << "never below empty";

  SmallSteelHammer hammer;
  int stunned = 0;
  for (int i = 0; i < 60; ++i) {
    // A stun still running from an earlier pass would make LoseControl true again, and one success
    // would be counted many times.
    target->m_pLoseControlClock.Stop();
    target->m_pPlayingBuffHashSet.clear();  // a running stun's mark refuses the next
    hammer.HitAdditionalAffect(*target, 10.f);
    stunned += target->LoseControl() ? 1 : 0;
  }
  // Sixty hits at one in three give 20 stuns on average, with a standard deviation of about 3.7.
  // Both bounds lie more than three deviations away, so the random draw hardly ever fails the
  // test.
  EXPECT_GT(stunned, 5);
  EXPECT_LT(stunned, 40) << "about one hit in three";
  // The last pass of the loop may have ended in a stun. Stopping its clock makes sure that a true
  // LoseControl below could come only from a new one.
  target->m_pLoseControlClock.Stop();
  target->m_pCurrentData->SetHealth(0.f);
  for (int i = 0; i < 20; ++i) StunOneInThree(*target);
  EXPECT_FALSE(target->LoseControl()) << "the dead are not stunned";

  // This sword is created directly and not taken into a hand, so its owner has to be set before
  // the hit can heal anyone.
  eng::GameObject* o = sandbox->engine().CreateObject("BloodSword");
  auto* blood = o->AddComponent<SuckBloodSword>();
  blood->m_pOwner = attacker;
  // The heal follows from the damage passed in, 80 × 0.1 = 8. The target's health is already 0
  // here and plays no part in it.
  blood->HitAdditionalAffect(*target, 80.f);
  EXPECT_TRUE(attacker->m_pPlayingBuffHashSet.contains(BuffType::Heal)) << "a heal buff from the match's pool";
  EXPECT_EQ(attacker->m_iHealOrInjuryCout, 1) << "one step";
  EXPECT_FLOAT_EQ(attacker->m_fHealOrInjury, 8.f) << "of a tenth of the damage";
}

TEST_F(KindsTest, AProtectiveDaggerThrowsItsTargetBackFromTheOwner) {
  eng::GameObject* o = sandbox->engine().CreateObject("Protective");
  auto* dagger = o->AddComponent<ProtectiveDagger>();
  dagger->m_pOwner = attacker;
  Role* target = Fighter(ETeam::TeamB, {0.f, 0.f, 2.f});
  // The body starts out kinematic, so the cleared flag after the hit shows that the dagger itself
  // handed it over.
  target->SetIsKinematicCharacterController(true);
  sandbox->Step();
  dagger->HitAdditionalAffect(*target, 10.f);
  EXPECT_FALSE(target->m_bIsKinematicCharacterController) << "the body is handed to physics";
  EXPECT_FALSE(target->m_pActiveCharacterControllerClock.IsUp());
  EXPECT_TRUE(target->LoseControl());
  sandbox->Step();
  // The owner is at z 0 and the target at z 2, which makes +z the direction away from the owner.
  EXPECT_GT(target->m_pCharacterController->velocity().z, 0.f) << "pushed away along +z";
  // Together with the step above, 0.15 s is more than the tenth of a second that the loss of
  // control lasts.
  sandbox->StepSeconds(0.15f);
  EXPECT_FALSE(target->LoseControl()) << "for a tenth of a second";
}

TEST_F(KindsTest, AHandPutAwayGoesBackToItsPoolInsteadOfDroppingToTheGround) {
  auto* hand = Wield<ZombieHand>(*attacker, EItemType::ZombieHand3);
  ASSERT_NE(hand, nullptr);
  hand->SetToInactive();
  EXPECT_TRUE(hand->m_bInFreeList);
  // An item lying on the ground would be ownerless and outside the pool. Both checks together tell
  // the two outcomes apart, and the emptied slot 0 shows that the backpack let go as well.
  EXPECT_FALSE(Ownerless(*hand));
  EXPECT_EQ(attacker->m_pBackPackDataList[0].m_eItemType, EItemType::None);
}

TEST_F(KindsTest, AZombieSwipesInDirectionsThreeToSix) {
  auto* hand = Wield<ZombieHand>(*attacker, EItemType::ZombieHand0);
  ASSERT_NE(hand, nullptr);
  std::vector<int> seen(8, 0);
  // With an even draw, the chance that one of the four directions is missing after 80 swings is
  // about (3/4)^80, which is practically nothing.
  for (int i = 0; i < 80; ++i) {
    hand->OnChargeStart();
    const std::int32_t d = attacker->m_iAttackDirectionAnimator;
    // The range is asserted before the value is used as an index, since a direction outside 0 to 7
    // would write past the eight counters.
    ASSERT_TRUE(d >= 3 && d <= 6) << d;
    ++seen[static_cast<std::size_t>(d)];
  }
  for (int d = 3; d <= 6; ++d) EXPECT_GT(seen[static_cast<std::size_t>(d)], 0) << d;
}

TEST_F(KindsTest, AComplexHandSweepsEveryOriginAndAHitThatEndsTheSwingStopsTheRest) {
  auto* jaws = Wield<ComplexMonsterHand>(*attacker, EItemType::GermanShepherdPaw);
  ASSERT_NE(jaws, nullptr);
  // A two-fisted blow as the paw's only attack (key 0, which the computer's choice picks).
  ItemInitial record = *jaws->m_pInitialData;
  // Only the copied record loses its parameters. The shared record from the item table stays as it
  // was for other users.
  record.m_pComplexParamDict.reset();
  auto p = ComplexParam::Create(record, static_cast<EMagicType>(0));
  p->m_eBodyPart = EBodyPart::RightHandLeftHand;
  p->m_vPhysicalSize = {0.1f, 0.1f, 0.1f};
  // The weapon keeps a plain pointer into the local record, so that record has to stay alive
  // through both swings.
  jaws->m_pComplexParamDict = &*record.m_pComplexParamDict;
  Role* left = Fighter(ETeam::TeamB, {-1.f, 0.f, 1.f});
  Role* right = Fighter(ETeam::TeamB, {1.f, 0.f, 1.f});
  Body(*left);
  Body(*right);
  // The bodies were placed through their transforms, and the physics scene has to take over those
  // positions before a cast can meet them.
  eng::Physics::SyncTransforms();
  auto hands = [&](float dz) {
    attacker->m_pRightHand->transform().SetPosition({1.f, 1.2f, dz});
    attacker->m_pLeftHand->transform().SetPosition({-1.f, 1.2f, dz});
  };
  hands(0.f);
  // The request for direction 0 is used up by one choice, which is why it is set again before the
  // second swing.
  attacker->m_iAIAttackDirection = 0;
  jaws->OnChargeStart();
  ASSERT_EQ(jaws->m_pComplexParam, p);
  // Origins, last positions and steps are parallel lists with one entry for each fist, so their
  // sizes must agree.
  EXPECT_EQ(jaws->m_pCastStartList.size(), 2u);
  EXPECT_EQ(jaws->m_pLastCastPositionList.size(), 2u);
  EXPECT_EQ(jaws->m_pCastStepList.size(), 2u);
  // A count of 5 is more than the two targets, so the first hit leaves the swing running for the
  // other fist.
  jaws->m_iPenetrateCount = 5;
  attacker->m_eChargeState = EChargeState::Damage;
  // The first step only records where the fists are. The second one sees them move from z 0 to z
  // 2, through the bodies at z 1.
  sandbox->Step();
  hands(2.f);
  sandbox->Step();
  EXPECT_LT(Health(*left), 1000.f);
  EXPECT_LT(Health(*right), 1000.f) << "both fists sweep in one frame";

  // Without penetration the first origin's hit ends the swing before the second sweeps.
  left->m_pCurrentData->SetHealth(1000.f);
  right->m_pCurrentData->SetHealth(1000.f);
  hands(0.f);
  attacker->m_iAIAttackDirection = 0;
  jaws->OnChargeStart();
  jaws->m_iPenetrateCount = 0;
  attacker->m_eChargeState = EChargeState::Damage;
  sandbox->Step();
  hands(2.f);
  sandbox->Step();
  EXPECT_LT(Health(*right), 1000.f) << "the right hand is the first origin";
  EXPECT_EQ(Health(*left), 1000.f);
  EXPECT_EQ(attacker->m_eChargeState, EChargeState::End);
}

}  // namespace
