// The character's side of the ground rays: characters on the sandbox's ground, ramps and bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/ground_raycast.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/scene_builders.h"
#include "sandbox_fixture.h"

namespace {

using characters_testing::SandboxTest;
using hw::Character;
using hw::ECharacterType;

// Characters cast their ground rays in groups taking turns over three frames, so these tests step
// whole rounds before reading the result.
class GroundRayTest : public SandboxTest {
 protected:
  hw::EntityManager& world() { return sandbox->match().entities(); }
  // Enough frames for every group to write its position and cast from it.
  void StepGroundRounds(int rounds = 3) {
    // A round is three frames, one for each group; the default of three rounds makes nine steps.
    for (int i = 0; i < 3 * rounds; ++i) sandbox->Step();
  }
  // The height of a ramp's surface four metres along its run: about 0.71 at 10 degrees and 1.46 at
  // 20. Characters spawned at it have their feet on the slope.
  static float Ramp(float degrees) { return 4.f * std::tan(degrees * eng::kDeg2Rad); }
};

TEST_F(GroundRayTest, GroundIsFoundWithinTheRaysReachOnlyAndStandingIsNoLanding) {
  struct Case {
    float feet;  // above the ground
    bool grounded;
  };
  // 0.8 and 0.85 enclose the reach. A ray like the one in the next test, starting 0.18 above the
  // feet and 1 long, ends 0.82 below them.
  const Case cases[] = {{0.f, true}, {0.5f, true}, {0.8f, true}, {0.85f, false}, {3.f, false}};
  // The characters stand four metres apart, from x -8 to 8, so none is ground for another.
  std::vector<Character*> characters;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    characters.push_back(Spawn(ECharacterType::Soldier, {-8.f + 4.f * static_cast<float>(i), cases[i].feet, 0.f}));
  StepGroundRounds();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Character* c = characters[i];
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_bIsGrounded, cases[i].grounded) << "feet " << cases[i].feet;
    // Without a hit the slope values are those of flat ground, so these two checks hold for the
    // characters in the air as well.
    EXPECT_FALSE(c->m_bOnSlope);
    EXPECT_EQ(c->m_fGroundSlopeDot, 1.f);
    EXPECT_EQ(c->landingCount(), 0) << "feet " << cases[i].feet << ": nobody landed";
    // The flag stays set for those still off the ground and is clear for those that began on it,
    // whose first contact is therefore not counted as a landing.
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
  // The distance equals the start's height above the ground, so the hit is the ground and not the
  // capsule around the start.
  EXPECT_NEAR(hit.distance, 0.18f, 1e-4f);
  EXPECT_NE(hit.gameObject(), &c->gameObject());
  StepGroundRounds();
  EXPECT_TRUE(c->m_bIsGrounded);
}

TEST_F(GroundRayTest, FeetBuriedInABlockFindNoGround) {
  // The ray starts inside the block and ends inside it: nothing to stand on.
  eng::CreateBox("Block", {0.f, 1.f, -6.f}, {2.f, 2.f, 2.f}, eng::kIdentity, eng::Layers::NameToLayer("Ground"));
  // The block reaches from 0 to 2 and the feet are at 1.5, so a ray from 1.68 down to 0.68 never
  // crosses its surface.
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
  // The value is the cosine of the ramp's angle, about 0.985 here and 0.940 on the steep one; the
  // slope threshold lies between them.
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
  // This one hangs at the same height with nobody below, which shows that the other is held by the
  // body and not by the ground.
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
  // The trigger is set by hand so that its clearing can be seen, and the warps so far are counted
  // so that just the landing's own is measured.
  c->m_bInJumpTrigger = true;
  const int warps = c->m_pNavMeshAgent->warpCount();
  // The fall starts with the controller enabled; the bound of 90 frames below ends the loop if the
  // ground is never found.
  c->CharacterControllerEnable(true);
  for (int i = 0; i < 90 && !c->m_bIsGrounded; ++i) sandbox->Step();
  ASSERT_TRUE(c->m_bIsGrounded);
  EXPECT_EQ(c->landingCount(), 1);
  EXPECT_FALSE(c->m_bInJumpTrigger);
  EXPECT_EQ(c->m_pNavMeshAgent->warpCount(), warps + 1);
  // The agent stands where the body landed (on its mesh, so the height may differ a little).
  EXPECT_NEAR(c->m_pNavMeshAgent->nextPosition().x, c->transform().position().x, 1e-4f);
  EXPECT_NEAR(c->m_pNavMeshAgent->nextPosition().z, c->transform().position().z, 1e-4f);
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
  // Nine frames give the character's group three turns, so three of them add one ray and the other
  // six add none.
  for (int i = 0; i < 9; ++i) {
    const std::int64_t before = system->rayCount();
    sandbox->Step();
    // Step moves the frame counter on, so the remainder is read after it to match the frame that
    // has just run.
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
  // The entity is copied out first, because the character can't be read once its object is
  // destroyed.
  const hw::Entity record = c->m_vGroundEntity;
  ASSERT_TRUE(world().Exists(record));
  sandbox->engine().DestroyImmediate(&c->gameObject());
  EXPECT_FALSE(world().Exists(record));
  EXPECT_EQ(world().EnabledCount(), 0);
}

TEST_F(GroundRayTest, AReusedCharacterReadsNothingOfItsFormerLife) {
  Character* c = Spawn(ECharacterType::Soldier, {20.f, Ramp(20.f), 10.f});
  ASSERT_NE(c, nullptr);
  StepGroundRounds();
  ASSERT_TRUE(c->m_bOnSlope);
  Kill(*c);
  sandbox->Step();
  ASSERT_FALSE(c->m_bActiveGo) << "collected unseen";
  Character* again = Spawn(ECharacterType::Soldier, {0.f, 0.f, -8.f});
  // If the pool gave another body, the checks below would say nothing about leftovers, so the test
  // stops here.
  ASSERT_EQ(again, c) << "the pool gave the same body back";
  EXPECT_TRUE(again->GroundRecordEnabled());
  // This is read before any step: the old ray result must be gone at the spawn itself, and the
  // record must already hold the new position, not wait for its group's next turn.
  EXPECT_FALSE(world().HasRayResult(again->m_vGroundEntity));
  EXPECT_EQ(world().GetCharacterComponent(again->m_vGroundEntity)->m_vPosition, eng::Vector3(0.f, 0.f, -8.f));
  StepGroundRounds();
  EXPECT_TRUE(again->m_bIsGrounded);
  EXPECT_FALSE(again->m_bOnSlope);
  EXPECT_EQ(again->m_fGroundSlopeDot, 1.f);
}

}  // namespace
