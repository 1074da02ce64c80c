// Ground records and their batched rays: the jobs, the entity world's handles, and characters on
// the sandbox's ground, ramps and bodies.
#include "characters/ground_raycast.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_builders.h"
#include "engine/core/layers.h"
#include "sandbox_fixture.h"

namespace {

using characters_testing::SandboxTest;
using hw::Character;
using hw::ECharacterType;

// ---- The jobs -----------------------------------------------------------------------------------

TEST(RayJobs, TheRequestCastsOneMetreDownFromJustAboveTheFeet) {
  eng::jobs::RaycastCommand commands[2];
  const hw::RayRequestJob job{commands, {0x123, eng::QueryTriggers::Ignore}};
  job.Execute(1, hw::CharacterComponent{{3.f, 2.f, -1.f}});
  const eng::jobs::RaycastCommand& c = commands[1];
  EXPECT_EQ(c.from, eng::Vector3(3.f, 2.18f, -1.f));
  EXPECT_EQ(c.direction, eng::Vector3(0.f, -1.f, 0.f));
  EXPECT_EQ(c.distance, 1.f);
  EXPECT_EQ(c.layerMask, 0x123);
  EXPECT_EQ(c.triggers, eng::QueryTriggers::Ignore);
}

TEST(RayJobs, AResultIsAHitUnlessItsDistanceIsZero) {
  const eng::Vector3 tilted(0.f, std::cos(0.5f), std::sin(0.5f));
  struct Case {
    const char* name;
    float distance;
    eng::Vector3 normal;
    bool hit;
    float dot;
  };
  const Case cases[] = {{"flat ground", 0.18f, {0.f, 1.f, 0.f}, true, 1.f},
                        {"a slope", 0.5f, tilted, true, std::cos(0.5f)},
                        {"started inside what it hit", 0.f, {0.f, 1.f, 0.f}, false, 1.f},
                        {"nothing", 0.f, {0.f, 0.f, 0.f}, false, 0.f}};
  for (const Case& k : cases) {
    eng::RaycastHit hits[1];
    hits[0].distance = k.distance;
    hits[0].normal = k.normal;
    hw::RayResultComponent r;
    hw::RayResultJob{hits, {0.f, 1.f, 0.f}}.Execute(0, r);
    EXPECT_EQ(r.m_bHit, k.hit) << k.name;
    EXPECT_NEAR(r.m_fSlopeDot, k.dot, 1e-6f) << k.name;
    EXPECT_EQ(r.m_vHitNormal, k.normal) << k.name;
  }
}

// ---- The entity world ---------------------------------------------------------------------------

TEST(EntityWorld, RecordsStartOffAndHandlesOfGoneRecordsOrOtherWorldsResolveToNothing) {
  auto world = hw::CreateGroundEntityWorld();
  auto other = hw::CreateGroundEntityWorld();
  const hw::Entity e = world->CreateEntity(world->GroundArchetype(2));
  ASSERT_TRUE(world->Exists(e));
  EXPECT_EQ(e.group, 2);
  EXPECT_FALSE(world->IsCharacterComponentEnabled(e));
  EXPECT_FALSE(other->Exists(e)) << "another match's world";
  EXPECT_FALSE(world->CreateEntity(world->GroundArchetype(3))) << "no fourth group";

  world->SetCharacterComponentEnabled(e, true);
  EXPECT_EQ(world->EnabledCount(2), 1);
  EXPECT_FALSE(world->HasRayResult(e)) << "no ray cast yet";
  world->DestroyEntity(e);
  EXPECT_FALSE(world->Exists(e));
  EXPECT_EQ(world->EnabledCount(), 0);
  const hw::Entity reused = world->CreateEntity(world->GroundArchetype(2));
  EXPECT_EQ(reused.index, e.index);
  EXPECT_FALSE(world->Exists(e)) << "the old handle does not name the slot's new record";
  EXPECT_EQ(world->GetCharacterComponent(e), nullptr);
}

// ---- Characters on the sandbox ------------------------------------------------------------------

class GroundRayTest : public SandboxTest {
 protected:
  hw::EntityManager& world() { return sandbox->match().entities(); }
  // Enough frames for every group to write its position and cast from it.
  void StepGroundRounds(int rounds = 3) {
    for (int i = 0; i < 3 * rounds; ++i) sandbox->Step();
  }
  static float Ramp(float degrees) { return 4.f * std::tan(degrees * eng::kDeg2Rad); }
};

TEST_F(GroundRayTest, GroundIsFoundWithinTheRaysReachOnlyAndStandingIsNoLanding) {
  struct Case {
    float feet;  // above the ground
    bool grounded;
  };
  const Case cases[] = {{0.f, true}, {0.5f, true}, {0.8f, true}, {0.85f, false}, {3.f, false}};
  std::vector<Character*> characters;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    characters.push_back(Spawn(ECharacterType::Soldier, {-8.f + 4.f * static_cast<float>(i), cases[i].feet, 0.f}));
  StepGroundRounds();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Character* c = characters[i];
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_bIsGrounded, cases[i].grounded) << "feet " << cases[i].feet;
    EXPECT_FALSE(c->m_bOnSlope);
    EXPECT_EQ(c->m_fGroundSlopeDot, 1.f);
    EXPECT_EQ(c->landingCount(), 0) << "feet " << cases[i].feet << ": nobody landed";
    EXPECT_EQ(c->m_bOnReGrounded, !cases[i].grounded);
  }
}

TEST_F(GroundRayTest, TheRayPassesOutOfTheCharactersOwnCapsule) {
  Character* c = Spawn(ECharacterType::Soldier, {0.f, 0.f, 4.f});
  ASSERT_NE(c, nullptr);
  sandbox->Step();
  // The ray's start lies inside the character's own capsule, which the query leaves out.
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0.f, 0.18f, 4.f}, {0.f, -1.f, 0.f}, hit, 1.f,
                                    hw::StaticInfo::GroundWholeBodyObstaclePropLadderLayerMask,
                                    eng::QueryTriggers::Ignore));
  EXPECT_NEAR(hit.distance, 0.18f, 1e-4f);
  EXPECT_NE(hit.gameObject(), &c->gameObject());
  StepGroundRounds();
  EXPECT_TRUE(c->m_bIsGrounded);
}

TEST_F(GroundRayTest, FeetBuriedInABlockFindNoGround) {
  // The ray starts inside the block and ends inside it: nothing to stand on.
  eng::CreateBox("Block", {0.f, 1.f, -6.f}, {2.f, 2.f, 2.f}, eng::kIdentity, eng::Layers::NameToLayer("Ground"));
  Character* c = Spawn(ECharacterType::Soldier, {0.f, 1.5f, -6.f});
  ASSERT_NE(c, nullptr);
  StepGroundRounds();
  EXPECT_FALSE(c->m_bIsGrounded);
}

TEST_F(GroundRayTest, TheRampsGiveTheirSlopesAndOnlyTheSteepOneCountsAsSlope) {
  Character* gentle = Spawn(ECharacterType::Soldier, {-20.f, Ramp(10.f), 10.f});
  Character* steep = Spawn(ECharacterType::Soldier, {20.f, Ramp(20.f), 10.f});
  ASSERT_NE(gentle, nullptr);
  ASSERT_NE(steep, nullptr);
  StepGroundRounds();
  EXPECT_TRUE(gentle->m_bIsGrounded);
  EXPECT_NEAR(gentle->m_fGroundSlopeDot, std::cos(10.f * eng::kDeg2Rad), 1e-4f);
  EXPECT_FALSE(gentle->m_bOnSlope) << "10 degrees is under the slope threshold";
  EXPECT_TRUE(steep->m_bIsGrounded);
  EXPECT_NEAR(steep->m_fGroundSlopeDot, std::cos(20.f * eng::kDeg2Rad), 1e-4f);
  EXPECT_TRUE(steep->m_bOnSlope);
}

TEST_F(GroundRayTest, AnotherCharactersBodyIsGround) {
  Character* below = Spawn(ECharacterType::Soldier, {6.f, 0.f, 6.f});
  ASSERT_NE(below, nullptr);
  const float top = below->m_pInitialData->m_fHeight;
  Character* above = Spawn(ECharacterType::Soldier, {6.f, top + 0.1f, 6.f});
  Character* alone = Spawn(ECharacterType::Soldier, {-6.f, top + 0.1f, 6.f});
  ASSERT_NE(above, nullptr);
  ASSERT_NE(alone, nullptr);
  StepGroundRounds();
  EXPECT_TRUE(above->m_bIsGrounded);
  EXPECT_FALSE(alone->m_bIsGrounded);
}

TEST_F(GroundRayTest, AFallEndsInOneLandingThatClearsTheJumpTriggerAndWarpsTheAgent) {
  Character* c = Spawn(ECharacterType::Soldier, {0.f, 2.f, -4.f});
  ASSERT_NE(c, nullptr);
  StepGroundRounds(1);
  ASSERT_FALSE(c->m_bIsGrounded);
  c->m_bInJumpTrigger = true;
  const int warps = c->m_pNavMeshAgent->warpCount();
  c->CharacterControllerEnable(true);
  for (int i = 0; i < 90 && !c->m_bIsGrounded; ++i) sandbox->Step();
  ASSERT_TRUE(c->m_bIsGrounded);
  EXPECT_EQ(c->landingCount(), 1);
  EXPECT_FALSE(c->m_bInJumpTrigger);
  EXPECT_EQ(c->m_pNavMeshAgent->warpCount(), warps + 1);
  EXPECT_NEAR(c->m_pNavMeshAgent->nextPosition().y, c->transform().position().y, 0.05f);
  StepGroundRounds(10);
  EXPECT_EQ(c->landingCount(), 1) << "standing after the fall lands no more";
}

TEST_F(GroundRayTest, AGroupCastsOnlyOnItsFrameAndNoRecordsCastNothing) {
  hw::GroundRaycastSystem* system = world().groundSystem();
  ASSERT_NE(system, nullptr);
  StepGroundRounds(2);
  EXPECT_EQ(system->rayCount(), 0) << "no characters";
  Character* c = Spawn(ECharacterType::Soldier, {0.f, 0.f, 4.f});
  ASSERT_NE(c, nullptr);
  for (int i = 0; i < 9; ++i) {
    const std::int64_t before = system->rayCount();
    sandbox->Step();
    const bool itsFrame = hw::GameManager::m_iTimeframeCountRemainder3 == c->m_iGroundSlot;
    EXPECT_EQ(system->rayCount() - before, itsFrame ? 1 : 0) << "frame " << i;
  }
  Kill(*c);
  sandbox->Step();
  EXPECT_FALSE(c->GroundRecordEnabled()) << "set inactive";
  const std::int64_t after = system->rayCount();
  StepGroundRounds(2);
  EXPECT_EQ(system->rayCount(), after);
}

TEST_F(GroundRayTest, ADestroyedCharacterTakesItsRecordWithIt) {
  Character* c = Spawn(ECharacterType::Soldier, {0.f, 0.f, 4.f});
  ASSERT_NE(c, nullptr);
  const hw::Entity record = c->m_vGroundEntity;
  ASSERT_TRUE(world().Exists(record));
  sandbox->engine().DestroyImmediate(&c->gameObject());
  EXPECT_FALSE(world().Exists(record));
  EXPECT_EQ(world().EnabledCount(), 0);
}

}  // namespace
