/*
 * Follows a character from its default values through spawn, stats, stealth and death to its
 * return from the pool. The tests spawn through the sandbox's match, step frames and then read the
 * character's public fields and its engine components. Several effects come only with a frame or
 * with the next visibility check, so the steps between an action and its expectations matter.
 * Service hooks such as the magic callbacks are static and shared by all characters, so tests that
 * set the magic hooks empty them again.
 */
#include "characters/character.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "data/enums/magics.h"
#include "data/asset_path_tool.h"
#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/assets/resources.h"
#include "engine/assets/content_error.h"
#include "engine/bt/behavior_tree.h"
#include "engine/bt/tree_asset.h"
#include <nlohmann/json.hpp>
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/rig/ik.h"
#include "foundation/persist/persist_records.h"
#include "sandbox_fixture.h"

namespace {

using characters_testing::SandboxTest;
using hw::Character;
using hw::ECharacterType;
using hw::ETeam;

TEST(CharacterDefaults, AFreshCharacterHoldsTheRecordsStartValues) {
  const Character c;
  // The two extremes act as start values: no real distance is greater than the first, and no real
  // time is earlier than the second.
  EXPECT_EQ(c.m_fCameraSqrDistance, std::numeric_limits<float>::max());
  EXPECT_EQ(c.m_fDestoryTime, -std::numeric_limits<float>::max());
  struct Float {
    const char* name;
    float value, expected;
  };
  // A table keeps one line per value, and the name is printed with a failure because the loop
  // alone would not say which field is wrong.
  const Float floats[] = {
      {"m_fGroundSlopeDot", c.m_fGroundSlopeDot, 1.f},       {"m_fReviveTime", c.m_fReviveTime, -9999.f},
      {"m_fHeadArmor", c.m_fHeadArmor, 2.5f},                {"m_fLimbArmor", c.m_fLimbArmor, 0.7f},
      {"m_fBodyArmor", c.m_fBodyArmor, 1.f},                 {"m_fNormalCameraDistance", c.m_fNormalCameraDistance, 2.f},
      {"armor normal", c.m_pTemporaryArmorClock.Value(), 1.f}, {"attack normal", c.m_pTemporaryAttackClock.Value(), 1.f},
      {"stamina normal", c.m_pTemporaryStaminaClock.Value(), 0.f},
      {"animation normal", c.m_pTemporaryAnimationSpeedClock.Value(), 1.f},
      {"recoil normal", c.m_pTemporaryGunRecoilSpeedClock.Value(), 1.f},
      {"visible hold", c.m_pVisibleHoldClock.interval(), 7.f}, {"jump", c.m_pJumpClock.interval(), 0.5f},
      {"exit drivable", c.m_pExitDrivableClock.interval(), 2.f}, {"ragdoll", c.m_pRagdollClock.interval(), 3.f},
      {"full-body IK", c.m_pEnableFullBodyBipedIKClock.interval(), 2.f},
      {"attack end", c.m_pAttackEndClock.interval(), 0.9f}, {"run forbid", c.m_pRunForbidClock.interval(), 2.f},
      {"self heal", c.m_pSelfHealClock.interval(), 2.f},    {"in-use slot", c.m_pInUseSlotUClock.interval(), 8.f},
      {"climb start", c.m_pClimbStartClock.interval(), 2.f}, {"lose control", c.m_pLoseControlClock.interval(), 0.f}};
  for (const Float& f : floats) EXPECT_EQ(f.value, f.expected) << f.name;
  struct Int {
    const char* name;
    std::int32_t value, expected;
  };
  const Int ints[] = {{"PressA", c.m_iPressAAnimator, 1},           {"PressA reset", c.m_iPressAAnimatorInit, 1},
                      {"PressB", c.m_iPressBAnimator, 1},           {"attack direction", c.m_iAttackDirectionAnimator, -1},
                      {"magic direction", c.m_iMagicDirectionAnimator, -1}, {"command", c.m_iCommand, 0}};
  for (const Int& i : ints) EXPECT_EQ(i.value, i.expected) << i.name;
  EXPECT_TRUE(c.m_bStaminaRecovered);
  EXPECT_EQ(c.m_eChargeState, hw::EChargeState::End);
  EXPECT_TRUE(c.m_bEnabledCloth && c.m_bEnabledSpringBone && c.m_bEnabledSkinnedMeshRenderer);
  EXPECT_TRUE(c.m_bGroundedAnimator && c.m_bGroundedAnimatorInit);
  EXPECT_FALSE(c.m_bEnabledAimIK || c.m_bEnabledFullBodyBipedIK || c.m_bActivePuppetGO);
  EXPECT_TRUE(c.m_pLoseControlClock.IsUp()) << "a clock never started counts as up";
  EXPECT_FALSE(c.LoseControl());
}

// Types with a magic variant name a second tree for matches with custom magic. The others give the
// same path in both columns, so the flag changes nothing for them.
TEST(CharacterTrees, EveryTypeTakesItsTreeFromTheTableInBothColumns) {
  using C = ECharacterType;
  struct Row {
    C type;
    const char *plain, *custom;
  };
  const Row rows[] = {
      {C::KnightTeamB, "BehaviorTree/Knight", "BehaviorTree/MagicKnight"},
      {C::NinjaA, "BehaviorTree/Swordman", "BehaviorTree/MagicSwordman"},
      {C::ArcherTeamA, "BehaviorTree/Archer", "BehaviorTree/MagicArcher"},
      {C::Riko, "BehaviorTree/Soldier", "BehaviorTree/MagicSoldier"},
      {C::Zombie, "BehaviorTree/SmartZombie", "BehaviorTree/MagicSmartZombie"},
      {C::GolemRockRune, "BehaviorTree/HarlowinGolemRockRune", "BehaviorTree/HarlowinGolemRockRune"},
      {C::AlienEngineer, "BehaviorTree/AlienEngineer", "BehaviorTree/AlienEngineer"},
      {C::Crocodile1, "BehaviorTree/AnimalDrivable", "BehaviorTree/AnimalDrivable"},
      {C::Horse, "BehaviorTree/Horse", "BehaviorTree/Horse"},
      {C::TrialItem, "BehaviorTree/TrialItem", "BehaviorTree/TrialItem"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Character::BehaviorTreePathOf(r.type, false), r.plain);
    EXPECT_EQ(Character::BehaviorTreePathOf(r.type, true), r.custom);
  }
}

class CharacterLifeTest : public SandboxTest {
 protected:
  // The frame time is a parameter because the way a character dies depends on the frame rate. The
  // default of 1/30 s gives 30 frames a second, and a derived fixture can ask for fewer.
  explicit CharacterLifeTest(float delta = 1.f / 30.f) : SandboxTest(delta) { sandbox->SetTypeTrees(true); }
  // Every tree path answers a tree asset, so the chosen path can be read back.
  void ProvideTrees() {
    // The factory covers the whole path prefix and passes the requested path on to the reader, so
    // the resulting asset's path tells which tree a character chose. The content is the same
    // single Wait task each time.
    sandbox->resources().AddFactory("BehaviorTree/", [](const std::string& path) -> std::shared_ptr<const eng::Asset> {
      eng::ContentError error;
      const auto tree = nlohmann::json::parse(R"({"kind": "BehaviorTree", "format": 1,
                                                 "root": {"task": "Wait", "id": 0}})");
      return eng::bt::ReadTree(path, tree, error);
    });
  }
  // A soldier in the camera's view, killed (not by the player) once it was seen; one frame on.
  Character* KillInView() {
    // Returns null when the spawn fails, so callers assert on the result. The visibility check
    // must have run before the kill, because a body that was never seen takes another way out.
    Character* c = Spawn(ECharacterType::Soldier, {0.f, 0.f, 8.f});
    if (!c) return nullptr;
    StepPastVisibilityCheck();
    EXPECT_TRUE(c->m_bIsVisable);
    Kill(*c);
    sandbox->Step();
    return c;
  }
  static std::string TreeOf(const Character& c) {
    const eng::BehaviorTree* tree = c.m_pBehaviourTree.Get();
    // A missing component and a component without a tree both read as "none".
    return tree && tree->externalBehavior() ? tree->externalBehavior()->path() : std::string("none");
  }
};

TEST_F(CharacterLifeTest, StatQueriesFollowTheTableBonusesAndTheDifficulty) {
  Character* ai = Spawn(ECharacterType::Soldier, {3.f, 0.f, 8.f});
  Character* player = Spawn(ECharacterType::Soldier, {0.f, 0.f, 2.f}, ETeam::TeamA, true);
  ASSERT_TRUE(ai && player);
  const hw::CharacterInitial& table = *ai->m_pInitialData;
  ai->m_fAdditionalHealth = 10.f;
  player->m_fAdditionalHealth = 10.f;
  // The player's threefold health applies to the table value alone. With 100 in the table, the AI
  // has 100 + 10 = 110 and the player 100 * 3 + 10 = 310.
  EXPECT_EQ(ai->MaxHealth(), table.m_fHealth + 10.f);
  EXPECT_EQ(player->MaxHealth(), table.m_fHealth * 3.f + 10.f) << "the bonus is not multiplied";
  ai->m_fAdditionalStamina = 2.f;
  // The permanent bonus of 2 and the timed one of 4 add up to the 6 expected below. The first
  // argument is the time, the second the value.
  ai->m_pTemporaryStaminaClock.SetTemporary(5.f, 4.f);
  EXPECT_EQ(ai->MaxStamina(), table.m_fStamina + 6.f);
  // The sum comes to -1, and the result is held at 0.01 so that the maximum speed stays above
  // zero.
  ai->m_fAdditionalSpeed = -table.m_fSpeed - 1.f;
  EXPECT_EQ(ai->MaxSpeed(), 0.01f);
  ai->m_fAdditionalSpeed = 0.5f;
  ai->m_fTemporarySpeed = 1.f;
  EXPECT_EQ(ai->MaxSpeed(), table.m_fSpeed + 1.5f);
  EXPECT_TRUE(ai->m_bIsAi);
  EXPECT_FALSE(player->m_bIsAi);
  EXPECT_TRUE(player->IsLocalPlayer());
  // Commands are bit flags: two are set together, then one is cleared, and the other must stay.
  ai->SetCommand(hw::SquadCommand::Assault | hw::SquadCommand::Stand, true);
  ai->SetCommand(hw::SquadCommand::Assault, false);
  EXPECT_TRUE(ai->IsCommand(hw::SquadCommand::Stand));
  EXPECT_FALSE(ai->IsCommand(hw::SquadCommand::Assault | hw::SquadCommand::FollowMe));
}

TEST_F(CharacterLifeTest, AimPointsAndTheLowQualityTestFollowTheBody) {
  Character* c = Spawn(ECharacterType::Soldier, {1.f, 0.f, 8.f});
  Character* player = Spawn(ECharacterType::Soldier, {0.f, 0.f, 2.f}, ETeam::TeamA, true);
  ASSERT_TRUE(c && player);
  // The aim points are fractions of the focus offset above the feet: 0.55 for the hip, 1 for a
  // standing head and 0.65 for a crouching one. With an offset of 2 the head drops from 2 to 1.3.
  const float h = c->m_fFocusOffset;
  EXPECT_EQ(c->OffsetHipPos(), eng::Vector3(1.f, 0.55f * h, 8.f));
  EXPECT_EQ(c->OffsetHeadPos(), eng::Vector3(1.f, h, 8.f));
  c->m_bIsCrouch = true;
  EXPECT_EQ(c->OffsetHeadPos(), eng::Vector3(1.f, 0.65f * h, 8.f));
  struct Row {
    Character* who;
    bool visible;
    float sqrDistance, maxSqrDistance, maxFrameRate;
    bool low;
  };
  // The sandbox runs at 30 frames a second.
  const Row rows[] = {{c, true, 100.f, 100.f, 60.f, true},     {c, true, 100.f, 99.f, 60.f, false},
                      {c, false, 10.f, 100.f, 60.f, false},    {c, true, 10.f, 100.f, 29.f, false},
                      {player, true, 10.f, 100.f, 29.f, true}};
  // The distance limit is inclusive: 100 of 100 counts as low quality, 100 of 99 does not. An
  // unseen character never does in these rows. A frame-rate limit of 29 turns the answer to no for
  // the AI at 30 frames, while the local player still gets yes.
  for (const Row& r : rows) {
    // The values are written straight into the fields and no frame is stepped in between, so the
    // visibility check cannot overwrite them.
    r.who->m_bIsVisable = r.visible;
    r.who->m_fCameraSqrDistance = r.sqrDistance;
    EXPECT_EQ(r.who->IsLowQuality(r.maxSqrDistance, r.maxFrameRate), r.low)
        << r.sqrDistance << " of " << r.maxSqrDistance << " at " << r.maxFrameRate;
  }
}

TEST_F(CharacterLifeTest, HealthClampGivesTeamMatesExtraOnlyOnTheEasiestSettings) {
  Character* player = Spawn(ECharacterType::Soldier, {0.f, 0.f, 2.f}, ETeam::TeamA, true);
  Character* mate = Spawn(ECharacterType::Soldier, {2.f, 0.f, 8.f}, ETeam::TeamA);
  Character* rival = Spawn(ECharacterType::Soldier, {-2.f, 0.f, 8.f}, ETeam::TeamB);
  ASSERT_TRUE(player && mate && rival);
  struct Row {
    Character* who;
    float adjustment;
    float above;  // health above the maximum before the clamp
    float kept;   // health above the maximum after it
  };
  // At adjustment 6 a team mate may keep up to 100 above the maximum: 150 is cut to 100, and 50
  // stays. At 5.5 the extra is gone. Rivals and the player get none at 6 either. The last row
  // shows that the clamp only cuts from above, so health below the maximum is left alone.
  const Row rows[] = {{mate, 6.f, 150.f, 100.f}, {mate, 6.f, 50.f, 50.f}, {mate, 5.5f, 150.f, 0.f},
                      {rival, 6.f, 150.f, 0.f},  {player, 6.f, 150.f, 0.f}, {mate, 3.f, -20.f, -20.f}};
  for (const Row& r : rows) {
    hw::StaticInfo::PlayerHPAdjustment = r.adjustment;
    // The maximum is read after the setting is written, so the starting health and the comparison
    // rest on the same value.
    const float max = r.who->MaxHealth();
    r.who->m_pCurrentData->SetHealth(max + r.above);
    r.who->HealthClamp();
    EXPECT_FLOAT_EQ(r.who->m_pCurrentData->Health() - max, r.kept)
        << "adjustment " << r.adjustment << ", " << r.above << " above";
  }
}

TEST_F(CharacterLifeTest, AnAICharacterTakesItsTreeByTypeAndTheMatchsMagicColumn) {
  ProvideTrees();
  Character* knight = Spawn(ECharacterType::KnightTeamA, {0.f, 0.f, 8.f});
  // The flag changes between two spawns because the tree is chosen at the spawn: the knight keeps
  // the plain column and the archer takes the magic one.
  sandbox->match().m_bHaveCustomMagic = true;
  Character* archer = Spawn(ECharacterType::ArcherTeamA, {2.f, 0.f, 8.f});
  Character* player = Spawn(ECharacterType::Soldier, {0.f, 0.f, 2.f}, ETeam::TeamA, true);
  ASSERT_TRUE(knight && archer && player);
  EXPECT_EQ(TreeOf(*knight), "BehaviorTree/Knight");
  EXPECT_EQ(TreeOf(*archer), "BehaviorTree/MagicArcher");
  EXPECT_EQ(knight->m_pBehaviourTree->status(), eng::TreeStatus::Running);
  EXPECT_FALSE(player->m_pBehaviourTree->enabled()) << "the player's tree is off";
  EXPECT_EQ(TreeOf(*player), "none");
}

TEST_F(CharacterLifeTest, WithoutTreeFilesACharacterStandsWithoutBehaviour) {
  // No tree is written for horses: their path names no file.
  Character* horse = Spawn(ECharacterType::Horse, {0.f, 0.f, 8.f});
  ASSERT_NE(horse, nullptr);
  // A path without a file is no error: the tree component stays idle with no asset, and the
  // character must live through half a second of frames like that.
  EXPECT_EQ(horse->m_pBehaviourTree->status(), eng::TreeStatus::None);
  EXPECT_EQ(horse->m_pExternalBehavior, nullptr);
  sandbox->StepSeconds(0.5f);
  EXPECT_FALSE(horse->IsDie());
}

TEST_F(CharacterLifeTest, ACloneRunsTheCloneTreeAndGivesTheTypesTreeBackWhenInitialisedPlain) {
  ProvideTrees();
  Character* c = Spawn(ECharacterType::SwordmanA, {0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  hw::CharacterSpawn spawn;
  // The same id and type go in again, so Init runs a second time on a living character instead of
  // making a new one.
  spawn.id = c->m_iId;
  spawn.type = ECharacterType::SwordmanA;
  spawn.team = ETeam::TeamA;
  spawn.clone = true;
  c->Init(spawn);
  EXPECT_EQ(TreeOf(*c), "BehaviorTree/Clone");
  EXPECT_TRUE(c->m_bIsClone && c->m_bIsBehaviorRunning);
  c->Init(spawn);
  EXPECT_EQ(TreeOf(*c), "BehaviorTree/Clone") << "a clone initialised as a clone keeps its tree";
  spawn.clone = false;
  c->Init(spawn);
  // The clone tree replaced the type's own tree, so a plain Init has to put that one back.
  // Otherwise a former clone would go on acting as a clone.
  EXPECT_EQ(TreeOf(*c), "BehaviorTree/Swordman");
  EXPECT_FALSE(c->m_bIsClone || c->m_bIsBehaviorRunning);
}

TEST_F(CharacterLifeTest, InitPlacesTheBodySwitchesTheGroundRecordOnAndSetsTheSolvers) {
  Character* ai = Spawn(ECharacterType::Soldier, {4.f, 0.f, 9.f});
  Character* player = Spawn(ECharacterType::Soldier, {0.f, 0.f, 2.f}, ETeam::TeamA, true);
  ASSERT_TRUE(ai && player);
  EXPECT_EQ(ai->transform().position(), eng::Vector3(4.f, 0.f, 9.f));
  EXPECT_EQ(ai->m_vAIDestination, eng::Vector3(4.f, 0.f, 9.f));
  EXPECT_EQ(ai->m_fBeAttackedTime, -9999.f);
  EXPECT_TRUE(ai->GroundRecordEnabled());
  // The local player's solvers run more iterations than an AI's: 2 against 1 for the full body, 4
  // against 1 for aiming.
  EXPECT_EQ(ai->m_pFullBodyBipedIK->iterations, 1);
  EXPECT_EQ(player->m_pFullBodyBipedIK->iterations, 2);
  EXPECT_EQ(player->m_pGrounderIK->quality, 1);
  EXPECT_EQ(ai->m_pAimIK->iterations, 1);
  EXPECT_EQ(player->m_pAimIK->iterations, 4);
  EXPECT_FLOAT_EQ(ai->m_pAimIK->clampWeight, 0.65f);
  // The aim solver starts with no weight, so it does not bend the pose until something raises the
  // weight.
  EXPECT_EQ(ai->m_pAimIK->IKPositionWeight, 0.f);
  EXPECT_FALSE(ai->m_pInertia->enabled());
  EXPECT_FALSE(player->EnabledFullBodyBipedIK());
  // A new-item reward pending switches the player's full-body IK on.
  hw::CharacterServices::s_ad.newItemRewardPending = [] { return true; };
  // The reward hook is asked during Init, and the player was spawned before the hook was set, so
  // it has to be initialised once more.
  hw::CharacterSpawn again;
  again.id = player->m_iId;
  again.type = ECharacterType::Soldier;
  again.team = ETeam::TeamA;
  player->Init(again);
  EXPECT_TRUE(player->EnabledFullBodyBipedIK());
  EXPECT_TRUE(player->m_pFullBodyBipedIK->enabled());
  // The agent and capsule values below are read after a frame, because the start sets them and not
  // Init.
  sandbox->Step();
  // The start applies the table's body to the agent and the capsule.
  const hw::CharacterInitial& table = *ai->m_pInitialData;
  EXPECT_FLOAT_EQ(ai->m_pNavMeshAgent->radius, table.m_fRadius);
  EXPECT_FLOAT_EQ(ai->m_pNavMeshAgent->stoppingDistance, table.m_fRadius);
  EXPECT_FLOAT_EQ(ai->m_pNavMeshAgent->baseOffset, -0.07f);
  EXPECT_FALSE(ai->m_pNavMeshAgent->updatePosition || ai->m_pNavMeshAgent->updateRotation ||
               ai->m_pNavMeshAgent->autoRepath);
  EXPECT_FLOAT_EQ(ai->m_pCapsuleCollider->height(), table.m_fHeight);
  // A mass of 0 in the table means that none is given, and the body then weighs 65.
  EXPECT_EQ(ai->m_pCharacterController->mass(), table.m_fMass != 0.f ? table.m_fMass : 65.f);
  EXPECT_FALSE(ai->ActivePuppetGO());
  EXPECT_FALSE(ai->m_pMuscleHitReceiverDict.empty());
}

TEST_F(CharacterLifeTest, TeamMagicsAreGrantedFromTheLobbyOrTheTypesDefaults) {
  std::vector<std::pair<ECharacterType, hw::EMagicType>> granted;
  // The hook is set before the spawns, since magics are granted while a character is being set up.
  // It notes type and magic in the order of the calls.
  Character::s_magic.grantMagic = [&](Character& c, hw::EMagicType m) { granted.emplace_back(c.m_eCharacterType, m); };
  hw::GameManager::Instance()->m_eLevelSelectTeamAMagicAB = hw::EMagicType::Stealth;
  Spawn(ECharacterType::GolemRockRune, {0.f, 0.f, 8.f});
  Spawn(ECharacterType::AlienEngineer, {2.f, 0.f, 8.f}, ETeam::TeamB);
  // The hook holds a reference to the local list, so it must be gone before this test returns.
  Character::s_magic = {};
  using M = hw::EMagicType;
  // The order is part of the check. The golem on team A receives the lobby's Stealth between two
  // other magics. The engineer on team B receives only Jet, as the lobby choice was made for team
  // A.
  const std::vector<std::pair<ECharacterType, M>> expected = {{ECharacterType::GolemRockRune, M::PushBomb},
                                                              {ECharacterType::GolemRockRune, M::Stealth},
                                                              {ECharacterType::GolemRockRune, M::TimeBomb},
                                                              {ECharacterType::AlienEngineer, M::Jet}};
  EXPECT_EQ(granted, expected);
}

TEST_F(CharacterLifeTest, ASeenDeathFallsAsARagdollLiesEightSecondsAndReturnsToItsPool) {
  Character* c = KillInView();
  ASSERT_NE(c, nullptr);
  // Taken after the frame that handled the death, which is the moment the destroy time is counted
  // from.
  const float died = Now();
  EXPECT_EQ(c->m_eCollectState, hw::ECollectState::Inactive);
  EXPECT_TRUE(c->ActivePuppetGO());
  EXPECT_TRUE(c->m_pPuppet->gameObject().activeSelf());
  EXPECT_EQ(c->m_pPuppet->state, eng::PuppetState::Dead);
  EXPECT_EQ(c->m_pPuppet->mode, eng::PuppetMode::Active);
  EXPECT_FLOAT_EQ(c->m_fDestoryTime, died + hw::StaticInfo::CharacterDestoryTime);
  EXPECT_FALSE(c->GroundRecordEnabled());
  EXPECT_FALSE(c->m_pNavMeshAgent->enabled()) << "the dead body's scripts are off";
  // 7.9 s is just short of the eight seconds a body lies; with the next 0.2 s the total is 8.1 s
  // and the body must be gone.
  sandbox->StepSeconds(7.9f);
  EXPECT_TRUE(c->m_bActiveGo) << "still lying";
  sandbox->StepSeconds(0.2f);
  EXPECT_FALSE(c->m_bActiveGo);
  EXPECT_FALSE(c->gameObject().activeSelf());
  // Pools are kept by asset type, not by character type, so types that share a rig share a pool.
  EXPECT_EQ(sandbox->match().CharacterPoolOf(c->m_pInitialData->m_eAssetCharacterType)->freeCount(), 1u);
  EXPECT_FALSE(c->ActivePuppetGO()) << "the pool's return ended the ragdoll";
  EXPECT_TRUE(c->m_pNavMeshAgent->enabled());
}

TEST_F(CharacterLifeTest, AnUnseenDeathNotByThePlayerIsBackInThePoolInTheSameFrame) {
  // This place is out of the camera's view, which the assertion below confirms before the kill.
  // Without that, the test could pass through the seen-death path by mistake.
  Character* c = Spawn(ECharacterType::Zombie, {0.f, 0.f, -40.f});
  ASSERT_NE(c, nullptr);
  StepPastVisibilityCheck();
  ASSERT_FALSE(c->m_bIsVisable);
  Kill(*c);
  sandbox->Step();
  EXPECT_FALSE(c->m_bActiveGo);
  EXPECT_FALSE(c->gameObject().activeSelf());
  EXPECT_FALSE(c->ActivePuppetGO()) << "no body lies on the ground";
  EXPECT_EQ(sandbox->match().CharacterPoolOf(ECharacterType::Zombie)->freeCount(), 1u);
}

TEST_F(CharacterLifeTest, APlayersKillFallsAsARagdollEvenUnseen) {
  Character* player = Spawn(ECharacterType::Soldier, {0.f, 0.f, 2.f}, ETeam::TeamA, true);
  Character* c = Spawn(ECharacterType::Soldier, {0.f, 0.f, -40.f}, ETeam::TeamB);
  ASSERT_TRUE(player && c);
  StepPastVisibilityCheck();
  ASSERT_FALSE(c->m_bIsVisable);
  // The kill counts as the player's because the victim names the player as its rival. That alone
  // keeps the unseen body on the ground instead of sending it to the pool at once.
  c->m_pRivalHostility = player;
  Kill(*c);
  sandbox->Step();
  EXPECT_TRUE(c->m_bActiveGo);
  EXPECT_TRUE(c->ActivePuppetGO());
}

TEST_F(CharacterLifeTest, ThePlayersDeathRemovesTheHudInput) {
  Character* player = Spawn(ECharacterType::Soldier, {0.f, 0.f, 2.f}, ETeam::TeamA, true);
  ASSERT_NE(player, nullptr);
  Kill(*player);
  sandbox->Step();
  EXPECT_EQ(sandbox->match().removeSelectedRoleCount(), 1);
  // A second frame shows that the count stays at 1 although the character is still dead.
  sandbox->Step();
  EXPECT_EQ(sandbox->match().removeSelectedRoleCount(), 1) << "a dead body is set inactive once";
}

class SlowFrameDeathTest : public CharacterLifeTest {
 protected:
  // At 25 frames a second a seen death plays an animation, where the same death at 30 becomes a
  // ragdoll. Only the frame time differs from the base fixture.
  SlowFrameDeathTest() : CharacterLifeTest(1.f / 25.f) {}
};

TEST_F(SlowFrameDeathTest, AtTwentyFiveFramesASeenDeathPlaysItsAnimationInstead) {
  EXPECT_FLOAT_EQ(sandbox->match().m_fFPS, 25.f);
  Character* c = KillInView();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_eCollectState, hw::ECollectState::Inactive);
  EXPECT_FALSE(c->ActivePuppetGO());
  EXPECT_TRUE(c->m_bActiveGo) << "the body lies for its animation";
  // The parameter must exist first, otherwise the false read after the pool's return could mean a
  // missing parameter instead of a cleared one.
  ASSERT_TRUE(c->m_pAnimator->HasParameter(hw::StaticInfo::DieHash));
  EXPECT_TRUE(c->m_pAnimator->GetBool(hw::StaticInfo::DieHash));
  sandbox->StepSeconds(8.1f);
  EXPECT_FALSE(c->m_bActiveGo);
  EXPECT_FALSE(c->m_pAnimator->GetBool(hw::StaticInfo::DieHash)) << "the pool's return clears it";
}

// What a character shows of its running state; equal for a fresh and a reused one.
struct LifeSnapshot {
  float health, maxHealth, stamina, maxStamina, maxSpeed, attack, agility, additionalHeal;
  std::int32_t command, layerWeight, healTicks;
  bool invincible, silenced, loseControl, armorTemp, speedTemp, inactiveDone, ragdollActive, puppetShown;
  hw::ECollectState collect;
  eng::PuppetState puppet;
  // The defaulted comparison checks member by member, and floats must match exactly. A field added
  // to the struct joins the check by itself, but must also be filled in Snapshot.
  friend bool operator==(const LifeSnapshot&, const LifeSnapshot&) = default;
};

LifeSnapshot Snapshot(Character& c) {
  // The values follow the order of the struct's members, so a new member needs its value at the
  // same place. Clocks are turned round with a not, which makes true mean that the effect is still
  // running.
  return {c.m_pCurrentData->Health(),
          c.MaxHealth(),
          c.m_pCurrentData->m_fStamina,
          c.MaxStamina(),
          c.MaxSpeed(),
          c.m_pCurrentData->m_fAttack,
          c.m_pCurrentData->m_fAgility,
          c.m_fAdditionalHeal,
          c.m_iCommand,
          c.m_iSetLayerWeightFullBodyAnimator,
          c.m_iHealOrInjuryCout,
          !c.m_pInvincibleClock.IsUp(),
          !c.m_pSilenceClock.IsUp(),
          c.LoseControl(),
          !c.m_pTemporaryArmorClock.IsUp(),
          !c.m_pTemporarySpeedClock.IsUp(),
          c.m_bInactiveThingsDone,
          c.m_bRagdollActive,
          c.ActivePuppetGO(),
          c.m_eCollectState,
          c.m_pPuppet->state};
}

TEST_F(CharacterLifeTest, AReusedCharacterStartsAsAFreshOne) {
  Character* used = Spawn(ECharacterType::KnightTeamA, {0.f, 0.f, 8.f});
  ASSERT_NE(used, nullptr);
  StepPastVisibilityCheck();
  // A life full of timed effects, then a seen death and the whole lying time.
  used->m_pTemporaryArmorClock.SetTemporary(60.f, 0.5f);
  used->m_pTemporaryStaminaClock.SetTemporary(60.f, 20.f);
  used->m_pTemporarySpeedClock.StartFor(60.f);
  used->m_fTemporarySpeed = 3.f;
  // The timed effects run for 60 s, far longer than the 8.5 s until reuse. A clock that was not
  // reset would still have more than 50 s left and show up in the snapshot.
  used->m_pInvincibleClock.StartFor(60.f);
  used->m_pSilenceClock.StartFor(60.f);
  used->m_pLoseControlClock.StartFor(60.f);
  used->m_fAdditionalHeal = 4.f;
  used->SetCommand(hw::SquadCommand::FollowMe, true);
  used->SetLayerWeightFullBodyAnimator(1);
  // The weight is read on layer 3, so the rig needs at least four layers.
  ASSERT_GT(used->m_pAnimator->layerCount(), 3);
  EXPECT_EQ(used->m_pAnimator->GetLayerWeight(3), 1.f);
  used->StartHealOrInjury(1.f, 5, -2.f);
  used->m_pCurrentData->m_fStamina = 1.f;
  Kill(*used);
  // This passes the eight seconds of lying, so the body is back in its pool before the next spawn.
  sandbox->StepSeconds(8.5f);
  ASSERT_FALSE(used->m_bActiveGo);

  Character* again = Spawn(ECharacterType::KnightTeamA, {0.f, 0.f, 8.f});
  EXPECT_TRUE(sandbox->match().lastReused());
  // The first spawn emptied the pool of this type again, so this one has to build a new character.
  // That gives a fresh body to compare with the reused one.
  Character* fresh = Spawn(ECharacterType::KnightTeamA, {0.f, 0.f, 8.f});
  EXPECT_FALSE(sandbox->match().lastReused());
  ASSERT_TRUE(again && fresh);
  EXPECT_EQ(again, used);
  // Both take the same frame after their spawn, so work that is left to the first frame is done on
  // both before the comparison.
  sandbox->Step();
  EXPECT_EQ(Snapshot(*again), Snapshot(*fresh));
  EXPECT_EQ(again->m_eCollectState, hw::ECollectState::Active);
  EXPECT_EQ(again->m_pPuppet->state, eng::PuppetState::Alive);
  EXPECT_EQ(again->m_pAnimator->GetLayerWeight(3), 0.f) << "the reset full-body weight reaches the animator";
}

TEST_F(CharacterLifeTest, LevelUpGrantsAtMostOneLevelAndNeedsARecordAndAKnownLevel) {
  Character* c = Spawn(ECharacterType::Soldier, {0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  c->LevelUp(1000000);  // no saved record: nothing
  auto persist = std::make_shared<hw::CharacterPersist>();
  c->m_pCharacterPersist = persist;
  c->LevelUp(1000000);
  // One call raises the level by one at most, however large the gain: a million points end at
  // level 1. The surplus is dropped, as the experience is back at 0.
  EXPECT_EQ(persist->Lv, 1);
  EXPECT_EQ(persist->Ex, 0);
  EXPECT_EQ(persist->TaSP, 1);
  // Level 100 gains nothing more, even with far more points than a level asks for.
  persist->Lv = 100;
  c->LevelUp(1000000);
  EXPECT_EQ(persist->Lv, 100);
  persist->Lv = -1;  // a level the table does not hold (a damaged save)
  c->LevelUp(1000000);
  EXPECT_EQ(persist->Lv, -1);
  // The table asks 80 × level + 150 to pass a level: exactly that is not enough.
  persist->Lv = 2;
  persist->Ex = 0;
  // At level 2 the table asks 80 * 2 + 150 = 310. The character's intellect is added to each gain,
  // so subtracting it here brings the total to exactly 310, and the level stays at 2.
  c->LevelUp(310 - c->m_pCurrentData->m_iIntellect);
  EXPECT_EQ(persist->Lv, 2);
  // Any further gain passes the limit, and the level becomes 3.
  c->LevelUp(1);
  EXPECT_EQ(persist->Lv, 3);
}

TEST_F(CharacterLifeTest, FullBodyLayersFollowTheTeamRule) {
  Character* none = Spawn(ECharacterType::Soldier, {0.f, 0.f, 8.f}, ETeam::None);
  Character* a = Spawn(ECharacterType::Soldier, {2.f, 0.f, 8.f}, ETeam::TeamA);
  ASSERT_TRUE(none && a);
  const int wholeA = hw::StaticInfo::WholeBodyALayer;
  none->SetFullBodyLayer(ETeam::TeamA);
  EXPECT_EQ(none->gameObject().layer(), wholeA) << "team A on a character without a team changes nothing";
  // A character of team A that is given team None takes team B's layers on the root, head, limbs
  // and hip alike. A part left on its old layer would still count for team A.
  a->SetFullBodyLayer(ETeam::None);
  EXPECT_EQ(a->gameObject().layer(), hw::StaticInfo::WholeBodyBLayer);
  EXPECT_EQ(a->m_pHead->layer(), hw::StaticInfo::HeadTeamBLayer);
  EXPECT_EQ(a->m_pFullBodyBipedIK->leftForearm->layer(), hw::StaticInfo::LimbTeamBLayer);
  EXPECT_EQ(a->m_pHip->layer(), hw::StaticInfo::SpineTeamBLayer);
}

TEST_F(CharacterLifeTest, StealthDisappearHidesAtTheNextCheckAndJoinsTheRivalsInvisibleSet) {
  Character* c = Spawn(ECharacterType::Soldier, {0.f, 0.f, 8.f}, ETeam::TeamA);
  ASSERT_NE(c, nullptr);
  // The character must be seen first, so that the hiding below is shown to come from the stealth
  // state.
  StepPastVisibilityCheck();
  ASSERT_TRUE(c->m_bIsVisable);
  c->SetStealthState(hw::StealthState::Disappear);
  // The invisible set changes at once with the stealth state. The renderer follows only at the
  // next visibility check, which is why a wait comes before the drawing is tested.
  EXPECT_TRUE(sandbox->match().IsInvisibleTo(ETeam::TeamB, *c));
  EXPECT_FALSE(sandbox->match().IsInvisibleTo(ETeam::TeamA, *c));
  StepPastVisibilityCheck();
  EXPECT_FALSE(c->m_bIsVisable);
  EXPECT_FALSE(c->EnabledSkinnedMeshRenderer());
  c->SetStealthState(hw::StealthState::None);
  // Leaving stealth takes the character out of the rival's set straight away, without waiting for
  // a check.
  EXPECT_FALSE(sandbox->match().IsInvisibleTo(ETeam::TeamB, *c));
}

}  // namespace

namespace {

using characters_testing::SandboxTest;
using hw::Character;
using hw::ECharacterType;

class CharacterDisplayTest : public characters_testing::SandboxTest {};

TEST_F(CharacterDisplayTest, ALobbyBodyWithoutAMatchKeepsNoPhysicsAndNeverStartsOrDies) {
  // The match is taken away before the body is built, because creation itself must manage without
  // one. It is put back at the end for the rest of the fixture.
  hw::IMatch::SetInstance(nullptr);
  const auto path = hw::AssetPathTool::GetCharacterTypePath(ECharacterType::KnightTeamA);
  const auto tmpl = sandbox->resources().Load<eng::ObjectTemplate>(*path);
  ASSERT_TRUE(tmpl);
  // The template is used directly, since the usual spawn goes through the match.
  eng::GameObject* body = tmpl->Instantiate();
  Character* c = body->GetComponent<Character>();
  ASSERT_NE(c, nullptr);
  sandbox->StepSeconds(0.5f);
  EXPECT_EQ(body->GetComponent<eng::Rigidbody>(), nullptr) << "creation took the physics body away";
  EXPECT_EQ(c->m_pCurrentData, nullptr);
  // The start switches autoRepath off on a character in a match, so a value that is still true
  // shows that the start left the agent alone.
  EXPECT_TRUE(c->m_pNavMeshAgent->autoRepath) << "the start did nothing";
  EXPECT_EQ(c->m_eCollectState, hw::ECollectState::Active) << "a body without health is not set inactive";
  EXPECT_TRUE(body->activeSelf());
  hw::IMatch::SetInstance(&sandbox->match());
}

TEST_F(CharacterDisplayTest, EveryCharacterDrawsAWholeReviveRotationOnCreation) {
  std::set<float> drawn;
  for (int i = 0; i < 12; ++i) {
    Character* c = Spawn(ECharacterType::Zombie, {static_cast<float>(i), 0.f, 8.f});
    ASSERT_NE(c, nullptr);
    const float y = c->ReviveRotationY();
    EXPECT_GE(y, 0.f);
    EXPECT_LT(y, 360.f);
    // Equal to its own floor means a whole number of degrees, so the possible values run from 0 to
    // 359.
    EXPECT_EQ(y, std::floor(y));
    drawn.insert(y);
  }
  // The rotations are drawn at random and may repeat, so the test asks for at least 7 different
  // ones out of 12 and not for 12.
  EXPECT_GT(drawn.size(), 6u);
}

TEST_F(CharacterDisplayTest, StealthPutsTheBodyMaterialBackOnlyWhereTheRuleSays) {
  Character* c = Spawn(ECharacterType::Soldier, {0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  eng::RenderSystem& render = eng::RenderSystem::Of(sandbox->engine());
  const auto translucent = render.AddShader("Test/Translucent");
  const auto lit = render.AddShader("Test/Lit");
  eng::Material* own = render.CreateMaterial("Body", lit);
  eng::Material* other = render.CreateMaterial("Other", lit);
  eng::SkinnedMeshRenderer* renderer = c->m_pSkinnedMeshRenderer.Get();
  // This material is on the renderer before stealth begins and is the one the character must find
  // again later. The second material only stands in as a visible change made by someone else.
  renderer->SetSharedMaterial(own);
  Character::s_magic.translucentShader = [translucent] { return translucent; };
  c->SetStealthState(hw::StealthState::Disappear);
  // Swapping the material while the body is hidden makes the next step show whether the character
  // puts its own one back.
  renderer->SetSharedMaterial(other);
  c->SetStealthState(hw::StealthState::Translucent);
  EXPECT_EQ(renderer->sharedMaterial(), own) << "back before the shader changes";
  EXPECT_EQ(own->shader(), translucent);
  renderer->SetSharedMaterial(other);
  c->SetStealthState(hw::StealthState::None);
  EXPECT_EQ(renderer->sharedMaterial(), other) << "from translucent only the shader changes";
  EXPECT_EQ(own->shader(), translucent) << "the pipeline has no character shader: the material stays";
  // With no hook to give a translucent shader, entering the state must leave the shader as it is.
  Character::s_magic.translucentShader = nullptr;
  c->SetStealthState(hw::StealthState::Translucent);
  EXPECT_EQ(own->shader(), translucent);
  // The hooks are static, so they are emptied here to keep later tests from seeing them.
  Character::s_magic = {};
}

}  // namespace
