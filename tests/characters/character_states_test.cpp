// The animation-state machine: the transition table from trigger names, state requests, the
// parameter setters and their send rules, the movement values and the "OnE" events.
#include "characters/character_states.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "characters/character.h"
#include "characters/event_receiver.h"
#include "data/complex_param.h"
#include "data/magic/magic.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/string_hash.h"
#include "sandbox_fixture.h"

namespace {

using characters_testing::SandboxTest;
using eng::StringToHash;
using hw::Character;
using hw::CharacterState;

// A character that writes down what the state machine tells its own code.
class Recorder final : public Character {
 public:
  void BeforeReciveTrigger(CharacterState target, std::int32_t argument) override { calls.emplace_back(target, argument); }
  void ReceiverAnimEvent(std::int32_t code) override { events.push_back(code); }
  std::int32_t WantedSlotIndex() const override { return wanted; }
  std::vector<std::pair<CharacterState, std::int32_t>> calls;
  std::vector<std::int32_t> events;
  std::int32_t wanted = kNoWantedSlot;
};

TEST(TransitionTable, TriggerNamesFillTheRowOfTheirFirstTwoPartsAndNothingElse) {
  std::map<std::int32_t, CharacterState> states;
  std::map<std::string, std::int32_t, std::less<>> names;
  std::vector<std::vector<std::int32_t>> rows;
  std::vector<eng::AnimatorParameter> parameters;
  for (const char* name : {"MovementX", "IdleToSkillD", "IdleToRollToSkillA", "AnyStateToBeHit", "idleToJump",
                           "IdleToEnd", "ToIdle"})
    parameters.push_back({name, StringToHash(name), eng::AnimatorParameterType::Trigger, 0.f});
  hw::AddTransitions(parameters, {states, names, rows});

  ASSERT_EQ(rows.size(), 31u);
  const auto idle = static_cast<std::size_t>(CharacterState::Idle);
  EXPECT_EQ(rows[idle][static_cast<std::size_t>(CharacterState::SkillD)], StringToHash("IdleToSkillD"));
  // Three parts: only the first two count, under the whole name's hash.
  EXPECT_EQ(rows[idle][static_cast<std::size_t>(CharacterState::Roll)], StringToHash("IdleToRollToSkillA"));
  EXPECT_TRUE(rows[static_cast<std::size_t>(CharacterState::Roll)].empty());
  // AnyState, "idle" (case) and End name no row.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r == idle) continue;
    EXPECT_TRUE(rows[r].empty()) << "row " << r;
  }
  // States are known by their names' hashes; other parts only by name.
  EXPECT_EQ(states.at(StringToHash("BeHit")), CharacterState::BeHit);
  EXPECT_EQ(states.at(StringToHash("Idle")), CharacterState::Idle);
  EXPECT_FALSE(states.contains(StringToHash("AnyState")));
  EXPECT_FALSE(states.contains(StringToHash("idle")));
  EXPECT_FALSE(states.contains(StringToHash("End")));
  EXPECT_EQ(names.at("AnyState"), StringToHash("AnyState"));
  EXPECT_EQ(names.at(""), StringToHash(""));
  EXPECT_FALSE(names.contains("SkillA"));  // the third part of a name is never read
  EXPECT_FALSE(names.contains("MovementX"));

  // A second controller adds to the table and keeps what is there.
  hw::AddTransitions({{"SkillDToSkillE", StringToHash("SkillDToSkillE"), eng::AnimatorParameterType::Trigger, 0.f}},
                     {states, names, rows});
  EXPECT_EQ(rows[static_cast<std::size_t>(CharacterState::SkillD)][static_cast<std::size_t>(CharacterState::SkillE)],
            StringToHash("SkillDToSkillE"));
  EXPECT_EQ(rows[idle][static_cast<std::size_t>(CharacterState::SkillD)], StringToHash("IdleToSkillD"));
}

class CharacterStatesTest : public SandboxTest {
 protected:
  CharacterStatesTest() {
    object = sandbox->engine().CreateObject("Rig");
    animator = object->AddComponent<eng::Animator>();
    animator->SetController(sandbox->resources().Load("Animator/HumanoidDefault"));
    receiver = object->AddComponent<hw::EventReceiver>();
    role = object->AddComponent<Recorder>();
    role->SetEnabled(false);  // no life of its own: only what the animator tells it
    role->m_pAnimator = animator;
    receiver->m_pCharacter = role;
    Character::MergeTransitionTable(*animator);
    sandbox->Step();  // the layers enter their default states
  }
  // Puts the layer in the state and lets the animator take it.
  void Enter(const char* state, int layer) {
    animator->Play(StringToHash(state), layer);
    sandbox->Step();
    ASSERT_EQ(animator->GetCurrentAnimatorStateInfo(layer).shortNameHash, StringToHash(state)) << state;
  }
  bool TriggerSet(const char* name) const { return animator->GetBool(StringToHash(name)); }

  eng::GameObject* object = nullptr;
  eng::Animator* animator = nullptr;
  hw::EventReceiver* receiver = nullptr;
  Recorder* role = nullptr;
};

TEST_F(CharacterStatesTest, ARequestFiresTheTablesTriggerAfterTellingTheCharactersOwnCode) {
  EXPECT_EQ(role->CurrentState(2), CharacterState::Idle);
  role->SynchronizeTriggerToOthers(CharacterState::SkillA, 2, 5);
  ASSERT_EQ(role->calls.size(), 1u);
  EXPECT_EQ(role->calls[0], std::make_pair(CharacterState::SkillA, 5));
  EXPECT_TRUE(TriggerSet("IdleToSkillA"));
  sandbox->Step();
  EXPECT_EQ(role->CurrentState(2), CharacterState::SkillA);
}

TEST_F(CharacterStatesTest, ARequestForTheCurrentStateDoesNothingAlsoWhenTheArgumentNamesIt) {
  role->SynchronizeTriggerToOthers(CharacterState::SkillA, 2, 0, CharacterState::SkillA);  // Idle, told SkillA
  EXPECT_FALSE(TriggerSet("IdleToSkillA"));
  Enter("BeHit", 2);
  role->SynchronizeTriggerToOthers(CharacterState::BeHit, 2);
  EXPECT_TRUE(role->calls.empty());
  EXPECT_FALSE(TriggerSet("AnyStateToBeHit"));
}

TEST_F(CharacterStatesTest, AHitReachesBeHitFromEveryStateWithARowAndFromNoOther) {
  // Every action state of the layer is named in some trigger; BeBlock is named in none.
  for (const char* state : {"Idle", "Switch", "SkillA", "SkillC", "PickUp", "Throw", "BeBlock"}) {
    SCOPED_TRACE(state);
    Enter(state, 2);
    const bool known = std::string_view(state) != "BeBlock";
    EXPECT_EQ(role->GetDesireStateTransition(CharacterState::BeHit, 2), known ? hw::StaticInfo::AnyStateToBeHit : 0);
    role->calls.clear();
    role->SynchronizeTriggerToOthers(CharacterState::BeHit, 2);
    EXPECT_EQ(role->calls.size(), known ? 1u : 0u);
    sandbox->Step();
    EXPECT_EQ(role->CurrentState(2) == CharacterState::BeHit, known);
  }
  // The layer holds no state of the table: nothing is known there.
  EXPECT_EQ(role->CurrentState(2), CharacterState::None);
  EXPECT_EQ(role->GetDesireStateTransition(CharacterState::Idle, 2), 0);
}

TEST_F(CharacterStatesTest, TheHumanoidRigLeadsFromIdleToEveryStateTheGameAsksForOnItsLayer) {
  struct Case {
    int layer;
    CharacterState state;
  };
  const Case cases[] = {{0, CharacterState::Roll},     {0, CharacterState::Emotion}, {0, CharacterState::Exhausted},
                        {0, CharacterState::KnockDoor}, {1, CharacterState::SkillB},  {1, CharacterState::BlockRecoil},
                        {2, CharacterState::BeHit},    {2, CharacterState::Switch},  {2, CharacterState::SkillA},
                        {2, CharacterState::SkillC},   {2, CharacterState::PickUp},  {2, CharacterState::Throw},
                        {3, CharacterState::SkillD},   {3, CharacterState::SkillV}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << k.layer << " state " << static_cast<int>(k.state));
    ASSERT_EQ(role->CurrentState(k.layer), CharacterState::Idle);
    const std::int32_t trigger = role->GetDesireStateTransition(k.state, k.layer);
    ASSERT_NE(trigger, 0);
    EXPECT_TRUE(animator->TakesTrigger(k.layer, trigger));
  }
}

TEST_F(CharacterStatesTest, AnActionThisAnimatorCannotPlayNowStartsNothing) {
  // The table leads from Idle to SkillD, a transition of the full-body layer: asked on the
  // action layer, whose Idle has none, nothing plays and the code hears nothing.
  ASSERT_NE(role->GetDesireStateTransition(CharacterState::SkillD, 2), 0);
  role->SynchronizeTriggerToOthers(CharacterState::SkillD, 2);
  EXPECT_TRUE(role->calls.empty());
  EXPECT_FALSE(TriggerSet("IdleToSkillD"));
  // An animal's rig lists the same triggers but has no roll.
  animator->SetController(sandbox->resources().Load("Animator/AnimalDefault"));
  ASSERT_NE(role->GetDesireStateTransition(CharacterState::Roll, 0), 0);
  role->SynchronizeTriggerToOthers(CharacterState::Roll, 0);
  EXPECT_TRUE(role->calls.empty());
  EXPECT_FALSE(TriggerSet("IdleToRoll"));
}

TEST_F(CharacterStatesTest, TheCastLeavesStealthAndAsksForTheFullBodyCastWithTheMagicsKey) {
  role->SpellMagic(42);
  ASSERT_EQ(role->calls.size(), 1u);
  EXPECT_EQ(role->calls[0], std::make_pair(CharacterState::SkillV, 42));
  EXPECT_EQ(role->GetStealthState(), hw::StealthState::None);
  sandbox->Step();
  EXPECT_EQ(role->CurrentState(Character::kFullBodyLayer), CharacterState::SkillV);
}

TEST_F(CharacterStatesTest, TheAnimationsEventCodesReachTheCharacter) {
  role->SynchronizeTriggerToOthers(CharacterState::Switch, 2, 1);
  sandbox->StepSeconds(1.f);
  EXPECT_EQ(role->events, (std::vector<std::int32_t>{9, 9}));
  role->SynchronizeTriggerToOthers(CharacterState::PickUp, 2);
  receiver->SetEnabled(false);
  sandbox->StepSeconds(1.f);
  EXPECT_EQ(role->events.size(), 2u);  // a disabled receiver passes nothing on
}

TEST_F(CharacterStatesTest, TheSwitchStateGoesOnToTheWantedSlotAndIdleEndsTheCharge) {
  role->m_eChargeState = hw::EChargeState::Charging;
  role->SynchronizeTriggerToOthers(CharacterState::Switch, 2, 1);
  role->wanted = 4;
  sandbox->StepSeconds(0.9f);  // the switch ends: back in Idle, which asks for the next one
  ASSERT_EQ(role->calls.size(), 2u);
  EXPECT_EQ(role->calls[1], std::make_pair(CharacterState::Switch, 4));
  EXPECT_EQ(role->m_eChargeState, hw::EChargeState::End);
  role->wanted = Character::kNoWantedSlot;
  sandbox->StepSeconds(0.9f);
  EXPECT_EQ(role->calls.size(), 2u);  // the chain ends
  EXPECT_EQ(role->CurrentState(2), CharacterState::Idle);
}

// A character of the sandbox, with its template's animator.
class CharacterParametersTest : public SandboxTest {
 protected:
  CharacterParametersTest() : c(Spawn(hw::ECharacterType::KnightTeamA, {0.f, 0.f, 5.f})) {
    animator = c->m_pAnimator.Get();
  }
  ~CharacterParametersTest() override { Character::s_items = {}; }
  float Float(std::int32_t hash) const { return animator->GetFloat(hash); }

  Character* c;
  eng::Animator* animator = nullptr;
};

TEST_F(CharacterParametersTest, EachValueIsSentOnlyWhenItChanges) {
  ASSERT_NE(animator, nullptr);
  struct Case {
    const char* name;
    std::int32_t hash;
    void (*set)(Character&, std::int32_t);
  };
  const Case cases[] = {
      {"PressB", hw::StaticInfo::PressB, [](Character& ch, std::int32_t v) { ch.SetPressBAnimator(v); }},
      {"HitForce", hw::StaticInfo::HitForce, [](Character& ch, std::int32_t v) { ch.SetHitForceAnimator(v); }},
      {"EmotionIndex", hw::StaticInfo::EmotionIndex, [](Character& ch, std::int32_t v) { ch.SetEmotionIndexAnimator(v); }}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.set(*c, 2);
    EXPECT_EQ(Float(k.hash), 2.f);
    animator->SetFloat(k.hash, 7.f);  // someone else wrote it: the cache still says 2
    k.set(*c, 2);
    EXPECT_EQ(Float(k.hash), 7.f);
    k.set(*c, 3);
    EXPECT_EQ(Float(k.hash), 3.f);
  }
  c->SetGroundedAnimator(false);
  EXPECT_FALSE(animator->GetBool(hw::StaticInfo::Grounded));
  animator->SetBool(hw::StaticInfo::Grounded, true);
  c->SetGroundedAnimator(false);
  EXPECT_TRUE(animator->GetBool(hw::StaticInfo::Grounded));
  c->SetLayerWeightFullBodyAnimator(1);
  EXPECT_EQ(animator->GetLayerWeight(Character::kFullBodyLayer), 1.f);
}

TEST_F(CharacterParametersTest, AFrozenAttackKeepsPressAAtZeroWhileTheSpeedIsStored) {
  const float agility = c->m_pCurrentData->m_fAgility;
  ASSERT_NE(2.f * agility, c->m_fAnimationSpeedValue);  // the new speed is a change
  c->SetPressAAnimator(0);
  EXPECT_EQ(Float(hw::StaticInfo::PressA), 0.f);
  c->SetAnimationSpeed(2.f);
  EXPECT_EQ(c->m_fAnimationSpeedValue, 2.f * agility);
  EXPECT_EQ(Float(hw::StaticInfo::PressA), 0.f);
  c->SetPressAAnimator(1);
  EXPECT_EQ(Float(hw::StaticInfo::PressA), 2.f * agility);
}

// An item in hand whose attack parameters a test lays out.
class HeldItem final : public hw::IItemAttackParams {
 public:
  std::shared_ptr<hw::ComplexParam> FindComplexParam(std::int32_t key) const override {
    const auto it = params.find(key);
    return it == params.end() ? nullptr : it->second;
  }
  void SetComplexParam(std::shared_ptr<hw::ComplexParam> param) override { current = std::move(param); }
  std::map<std::int32_t, std::shared_ptr<hw::ComplexParam>> params;
  std::shared_ptr<hw::ComplexParam> current;
};

TEST_F(CharacterParametersTest, TheAttackDirectionPicksTheItemsParametersBySkillGroupPlusDirection) {
  c->SetAttackDirectionAnimator(2);  // nothing in hand
  EXPECT_EQ(c->m_iAttackDirectionAnimator, -1);

  HeldItem item;
  item.params[10] = hw::ComplexParam::Create();
  item.params[10]->m_fAnimationSpeed = 1.5f;
  Character::s_items.attackParamsInHand = [&item](Character&) -> hw::IItemAttackParams* { return &item; };
  const float agility = c->m_pCurrentData->m_fAgility;
  c->m_eSkillGroup = static_cast<hw::ESkillGroup>(8);  // skill E's group
  c->SetAttackDirectionAnimator(2);
  EXPECT_EQ(item.current, item.params[10]);
  EXPECT_FLOAT_EQ(c->m_fAnimationSpeedValue, 1.5f * agility);
  EXPECT_EQ(Float(hw::StaticInfo::AttackDirection), 2.f);

  c->SetAttackDirectionAnimator(3);  // key 11: none, the weapon's own at speed 1
  EXPECT_EQ(item.current, nullptr);
  EXPECT_FLOAT_EQ(c->m_fAnimationSpeedValue, agility);
  EXPECT_EQ(Float(hw::StaticInfo::AttackDirection), 3.f);
  animator->SetFloat(hw::StaticInfo::AttackDirection, 9.f);
  c->SetAttackDirectionAnimator(3);  // the same direction: the speed applies, the float is not resent
  EXPECT_EQ(Float(hw::StaticInfo::AttackDirection), 9.f);
}

TEST_F(CharacterParametersTest, TheMagicDirectionAppliesTheCastsParametersAndSendsItsAnimationOnAChange) {
  HeldItem item;
  Character::s_items.attackParamsInHand = [&item](Character&) -> hw::IItemAttackParams* { return &item; };
  c->m_pCurrentMagic = std::make_shared<hw::Magic>();
  c->m_pCurrentMagic->m_pComplexParam = hw::ComplexParam::Create();
  c->m_pCurrentMagic->m_pComplexParam->m_fAnimationSpeed = 2.f;
  c->m_pInitialMagic = std::make_shared<hw::Magic>();
  c->m_pInitialMagic->m_eSkillVAnimation = hw::ESkillVAnimation::SkillV3;
  const float agility = c->m_pCurrentData->m_fAgility;
  c->SetMagicDirectionAnimator(7);
  EXPECT_EQ(item.current, c->m_pCurrentMagic->m_pComplexParam);
  EXPECT_FLOAT_EQ(c->m_fAnimationSpeedValue, 2.f * agility);
  EXPECT_EQ(Float(hw::StaticInfo::MagicDirection), static_cast<float>(hw::ESkillVAnimation::SkillV3));
  animator->SetFloat(hw::StaticInfo::MagicDirection, 0.f);
  c->m_pCurrentMagic->m_pComplexParam = nullptr;
  c->SetMagicDirectionAnimator(7);  // the same magic: its parameters apply, the float is not resent
  EXPECT_EQ(item.current, nullptr);
  EXPECT_FLOAT_EQ(c->m_fAnimationSpeedValue, agility);
  EXPECT_EQ(Float(hw::StaticInfo::MagicDirection), 0.f);
}

TEST_F(CharacterParametersTest, MovementValuesFollowTheLocalVelocityOnlyWhileVisible) {
  const float speed = c->MaxSpeed();
  c->m_bIsVisable = false;
  c->UpdateMovementAnimation({0.f, 0.f, speed});
  EXPECT_EQ(c->m_fMovementZ, 0.f);
  c->m_bIsVisable = true;
  c->SetLocalQuaternionCache(eng::Euler(0.f, 90.f, 0.f));  // facing +x: world +x is local forward
  for (int i = 0; i < 60; ++i) {
    sandbox->Step();
    c->m_bIsVisable = true;
    c->SetLocalQuaternionCache(eng::Euler(0.f, 90.f, 0.f));
    c->UpdateMovementAnimation({speed, 0.f, 0.f});
  }
  EXPECT_NEAR(c->m_fMovementZ, 1.f, 1e-3f);
  EXPECT_NEAR(c->m_fMovementX, 0.f, 1e-3f);
  EXPECT_EQ(Float(hw::StaticInfo::MovementZ), c->m_fMovementZ);
  c->m_bIsClimb = true;
  c->UpdateMovementAnimation({0.f, speed * 0.3f, 0.f});
  EXPECT_FLOAT_EQ(Float(hw::StaticInfo::MovementY), 1.f);
}

}  // namespace
