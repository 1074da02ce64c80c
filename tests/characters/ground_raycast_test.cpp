// Ground records and their batched rays: the jobs and the entity world's handles.
#include "characters/ground_raycast.h"

#include <gtest/gtest.h>

#include <cmath>


namespace {

// ---- The jobs -----------------------------------------------------------------------------------

TEST(RayJobs, TheRequestCastsOneMetreDownFromJustAboveTheFeet) {
  // Two slots are given and the job runs at index 1, so the check on commands[1] also shows that a
  // record's ray lands in the slot of its own index.
  eng::jobs::RaycastCommand commands[2];
  const hw::RayRequestJob job{commands, {0x123, eng::QueryTriggers::Ignore}};
  job.Execute(1, hw::CharacterComponent{{3.f, 2.f, -1.f}});
  const eng::jobs::RaycastCommand& c = commands[1];
  // The feet are at y = 2 and the ray starts at 2.18, so of its 1 m length 0.18 m lies above the
  // feet and 0.82 m reaches below them.
  EXPECT_EQ(c.from, eng::Vector3(3.f, 2.18f, -1.f));
  EXPECT_EQ(c.direction, eng::Vector3(0.f, -1.f, 0.f));
  EXPECT_EQ(c.distance, 1.f);
  EXPECT_EQ(c.layerMask, 0x123);
  EXPECT_EQ(c.triggers, eng::QueryTriggers::Ignore);
}

TEST(RayJobs, AResultIsAHitUnlessItsDistanceIsZero) {
  // A unit normal leaning 0.5 rad away from up, so its dot product with (0, 1, 0) is cos(0.5),
  // about 0.878.
  const eng::Vector3 tilted(0.f, std::cos(0.5f), std::sin(0.5f));
  struct Case {
    const char* name;
    float distance;
    eng::Vector3 normal;
    bool hit;
    float dot;
  };
  // The last two cases share distance 0 but differ in normal: the hit flag follows the distance
  // alone, while the normal and its dot are still written for a miss.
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
  // The slot must really be reused for the next check to mean anything: with equal indices,
  // something other than the index has to tell the old handle from the new one.
  EXPECT_EQ(reused.index, e.index);
  EXPECT_FALSE(world->Exists(e)) << "the old handle does not name the slot's new record";
  EXPECT_EQ(world->GetCharacterComponent(e), nullptr);
}

}  // namespace
