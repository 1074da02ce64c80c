/*
 * Checks the world that the sandbox builds. Rays against the ground layers measure the floor, the
 * wall and the platform, spawned characters show how pools are shared, and path queries show how
 * the platform is joined to the ground. The layout and pool tests step the sandbox once before
 * they look, while the navigation test reads the mesh straight after the load.
 */
#include "platform/sandbox.h"

#include <gtest/gtest.h>

#include "characters/character.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "platform/sandbox_fixture.h"

namespace {


class SandboxLayoutTest : public sandbox_testing::SandboxFixture {};

TEST_F(SandboxLayoutTest, TheGroundWallAndCameraStandWhereTheScenariosExpectThem) {
  // The local name hides the fixture's pointer of the same name, hence the this->.
  hw::Sandbox& sandbox = *this->sandbox;
  ASSERT_TRUE(sandbox.ok()) << sandbox.error();
  sandbox.Step();
  const int ground = hw::StaticInfo::GroundLayerMask;
  eng::RaycastHit hit;
  // A ray from y 5 with length 10 ends at y -5, well past the floor. It hits at x 99 and misses at
  // x 101, so the edge lies between them.
  ASSERT_TRUE(eng::Physics::Raycast({99.f, 5.f, -99.f}, eng::vec3::down, hit, 10.f, ground));
  EXPECT_NEAR(hit.point.y, 0.f, 1e-4f) << "the ground's top";
  EXPECT_FALSE(eng::Physics::Raycast({101.f, 5.f, 0.f}, eng::vec3::down, 10.f, ground));
  ASSERT_TRUE(eng::Physics::Raycast({0.f, 1.f, 0.f}, eng::vec3::forward, hit, 50.f, ground));
  EXPECT_NEAR(hit.point.z, 19.5f, 1e-4f) << "the wall's face";
  // The ray at height 1 met the wall; raised to 4.2, or moved to x 5.2, it must pass by, which
  // bounds the wall's size.
  EXPECT_FALSE(eng::Physics::Raycast({0.f, 4.2f, 0.f}, eng::vec3::forward, 50.f, ground)) << "4 m high";
  EXPECT_FALSE(eng::Physics::Raycast({5.2f, 1.f, 0.f}, eng::vec3::forward, 50.f, ground)) << "5 m each side";
  EXPECT_EQ(sandbox.camera().transform().position(), eng::Vector3(0.f, 1.6f, 0.f));
  EXPECT_EQ(sandbox.camera().transform().forward(), eng::vec3::forward);
  EXPECT_EQ(hw::StaticInfo::FOV, 60.f);
  EXPECT_EQ(hw::IMatch::Instance(), &sandbox.match());
}

// A frame of 0.05 s makes the expected rate 1 / 0.05 = 20 frames a second, unlike the fixture's
// default of 30.
class SlowSandboxTest : public sandbox_testing::SandboxFixture {
 protected:
  SlowSandboxTest() : SandboxFixture(0.05f) {}
};

TEST_F(SlowSandboxTest, TheStandInMatchMeasuresItsFrameRateAndKeepsOnePoolPerTemplate) {
  hw::Sandbox& sandbox = *this->sandbox;
  ASSERT_TRUE(sandbox.ok()) << sandbox.error();
  sandbox.Step();
  EXPECT_FLOAT_EQ(sandbox.match().m_fFPS, 20.f);
  // SwordmanB and KnightTeamA share a template, so they share a pool.
  hw::Character* a = sandbox.Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, 8.f});
  hw::Character* b = sandbox.Spawn(hw::ECharacterType::SwordmanB, hw::ETeam::TeamB, {2.f, 0.f, 8.f});
  ASSERT_TRUE(a && b);
  // The pool is looked up by b's asset type, not by its own type SwordmanB, because the asset type
  // is what the two characters share.
  EXPECT_EQ(sandbox.match().CharacterPoolOf(hw::ECharacterType::KnightTeamA),
            sandbox.match().CharacterPoolOf(b->m_pInitialData->m_eAssetCharacterType));
  EXPECT_EQ(sandbox.match().characterPools().size(), 1u);
  EXPECT_EQ(sandbox.match().MadeBy("Character/KnightTeamA"), 2);
  EXPECT_EQ(sandbox.match().m_pAllCharacterDict[2].size(), 1u);
  EXPECT_EQ(b->m_eCharacterType, hw::ECharacterType::SwordmanB);
  EXPECT_GT(b->m_iId, 20000);
}

// ---- The platform and the navigation mesh ---------------------------------------------------------

class SandboxNavTest : public sandbox_testing::SandboxFixture {};

TEST_F(SandboxNavTest, ItsMeshBakesOnLoadAndThePlatformsOnlyWayDownIsItsOneWayLink) {
  ASSERT_TRUE(sandbox->ok()) << sandbox->error();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  ASSERT_TRUE(nav.hasMesh()) << "baked by the load, nobody asked";
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0.f, 10.f, -30.f}, eng::vec3::down, hit, 20.f, hw::StaticInfo::GroundLayerMask));
  EXPECT_NEAR(hit.point.y, 2.f, 1e-4f) << "the platform's top";

  // Whichever side of the platform the way leads to, it goes down the link.
  for (const eng::Vector3& to : {eng::Vector3(0.f, 0.f, -10.f), eng::Vector3(0.f, 0.f, -40.f), eng::Vector3(10.f, 0.f, -30.f)}) {
    eng::NavPath down;
    ASSERT_EQ(nav.CalculatePath({0.f, 2.f, -30.f}, to, down), eng::NavPathStatus::Complete);
    int links = 0;
    for (const eng::NavCorner& c : down.corners()) {
      // Only the corner where a link starts is counted, so one crossing gives one.
      if (!(c.flags & eng::kNavCornerLinkStart)) continue;
      ++links;
      eng::NavLinkInfo info;
      ASSERT_TRUE(nav.LinkOf(c.polygon, info));
      EXPECT_EQ(info.area, 29);
      EXPECT_FALSE(info.bidirectional);
      // The link runs from z -27 to z -25, towards +z, so even the way to z -40 first leaves the
      // platform on the side away from its goal.
      EXPECT_NEAR(info.start.z, -27.f, 1e-4f) << "the middle of the +z edge";
      EXPECT_NEAR(info.end.z, -25.f, 1e-4f) << "2 m beyond";
      EXPECT_NEAR(info.end.y, 0.f, 1e-4f);
    }
    EXPECT_EQ(links, 1) << to.x << "," << to.z;
  }
  // And there is no way back up.
  eng::NavPath up;
  // Partial means that the search found a way towards the platform but none that reaches it.
  EXPECT_EQ(nav.CalculatePath({0.f, 0.f, -10.f}, {0.f, 2.f, -30.f}, up), eng::NavPathStatus::Partial);
}

}  // namespace
