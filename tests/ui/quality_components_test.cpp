// The quality and rendering helpers on scene objects: particle collision and water by quality
// level, property-block values, portals that open with their box, cables, and batching below a root.
#include "ui/quality_components.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/occlusion_portal.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/settings/game_settings.h"
#include "platform/sandbox_fixture.h"

namespace {

using eng::GameObject;

// Tests build their own objects on the sandbox's engine with Make, fill in the fields of the
// components they add, and then step the sandbox or toggle the object so that the components act
// on what they were given.
class QualityComponentsTest : public sandbox_testing::SandboxFixture {
 protected:
  // QualityLevel is static and outlives the fixture. The water test ends with it at 2, which would
  // otherwise be the level the next test starts from.
  ~QualityComponentsTest() override { hw::GameSettings::QualityLevel = 0; }
  eng::Engine& engine() { return sandbox->engine(); }
  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = engine().CreateObject(name);
    if (parent) o->transform().SetParent(&parent->transform(), false);
    return *o;
  }
};

TEST_F(QualityComponentsTest, ParticleCollisionGoesOnlyBelowLevelZero) {
  // The two levels lie on either side of the limit: at -1 the sparks must lose their collision, at
  // 0 they keep it. The objects of the first pass stay in the scene, so the second pass builds its
  // own effect and checks only that.
  for (const int level : {-1, 0}) {
    hw::GameSettings::QualityLevel = level;
    GameObject& effect = Make("Effect");
    eng::ParticleSystem* sparks = Make("Sparks", &effect).AddComponent<eng::ParticleSystem>();
    // The component is added first and filled afterwards, so it has to read its list and its kind
    // during the step. Reading them at the moment it is added would find an empty list and leave
    // the sparks colliding at -1.
    auto* quality = effect.AddComponent<hw::ParticleQualityLevel>();
    quality->m_pParticleSystemArray = {eng::Handle<eng::ParticleSystem>(sparks)};
    quality->m_eParticleQualityLevel = hw::EParticleQualityLevel::CollisionModule;
    // The same low level leaves a component of no kind alone.
    eng::ParticleSystem* smoke = Make("Smoke", &effect).AddComponent<eng::ParticleSystem>();
    effect.AddComponent<hw::ParticleQualityLevel>()->m_pParticleSystemArray = {eng::Handle<eng::ParticleSystem>(smoke)};
    sandbox->Step();
    EXPECT_EQ(sparks->collision.enabled, level >= 0) << level;
    EXPECT_TRUE(smoke->collision.enabled);
  }
}

TEST_F(QualityComponentsTest, TheWaterTakesItsMaterialFromTheAppliedLevel) {
  struct Case {
    int level;
    std::string_view material;
  };
  // The material changes between 4 and 3 and again between 3 and 2. Everything from 4 up shares
  // one material, and everything from 2 down shares another, negative levels included.
  const Case cases[] = {{5, hw::WaterSetting::kUltraMaterial}, {4, hw::WaterSetting::kUltraMaterial},
                        {3, hw::WaterSetting::kMediumMaterial}, {2, hw::WaterSetting::kLowMaterial},
                        {-2, hw::WaterSetting::kLowMaterial}};
  for (const Case& c : cases) EXPECT_EQ(hw::WaterSetting::MaterialFor(c.level), c.material) << c.level;

  GameObject& sea = Make("Water");
  eng::MeshRenderer* renderer = sea.AddComponent<eng::MeshRenderer>();
  sea.AddComponent<hw::WaterSetting>();
  // The hook can be unset, as the end of this test shows, so it is tested before it is called.
  // ASSERT stops here because the levels below mean nothing if the water has not registered
  // itself.
  ASSERT_TRUE(hw::GameSettings::s_hooks.waterSettingExists && hw::GameSettings::s_hooks.waterSettingExists());
  // One level for each material constant, 4, 3 and 2, so each pass expects a change on the same
  // renderer.
  for (const Case& c : {cases[1], cases[2], cases[3]}) {
    hw::GameSettings::QualityLevel = c.level;
    // Assigning the level above is just a number in a static. This call has to carry it to the
    // water, and no step follows, so the renderer must have its material by the time it returns.
    hw::GameSettings::Instance().ApplyQualityLevel();
    const auto file = hw::ResourceCache::Load<eng::MaterialAsset>(c.material);
    ASSERT_NE(file, nullptr) << c.material;
    EXPECT_EQ(renderer->sharedMaterial(), file->material()) << c.level;
  }
  // Destroyed at once rather than at the end of a frame, so the hook can be checked on the next
  // line without a step.
  engine().DestroyImmediate(&sea);
  EXPECT_FALSE(hw::GameSettings::s_hooks.waterSettingExists) << "a scene without water answers none";
}

TEST_F(QualityComponentsTest, PropertyBlocksSetTheirValueAndKeepEachOthers) {
  GameObject& wall = Make("Wall");
  eng::MeshRenderer* renderer = wall.AddComponent<eng::MeshRenderer>();
  // This component and the next write to the block of the same renderer. Whichever runs second has
  // to add to the block it finds; starting from an empty one would lose the other's value.
  wall.AddComponent<hw::SetPropertyBlockTiling>()->m_vTiling = {2.f, 3.f};
  wall.AddComponent<hw::SetPropertyBlockColor>()->m_vColor = {0.5f, 0.25f, 1.f, 1.f};
  wall.AddComponent<hw::DisableMesh>();
  sandbox->Step();
  eng::MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block);
  // The tiling has two parts and the property four, so {2, 3} arrives as (2, 3, 0, 0).
  EXPECT_EQ(block.GetVector("_BaseMap_OS"), eng::Vector4(2.f, 3.f, 0.f, 0.f));
  EXPECT_EQ(block.GetColor("_BaseColor"), eng::Vector4(0.5f, 0.25f, 1.f, 1.f));
  EXPECT_FALSE(block.GetColor("_BaseMap_OS")) << "a vector is no colour";
  EXPECT_FALSE(renderer->enabled()) << "the mesh of a DisableMesh is off";
}

TEST_F(QualityComponentsTest, APortalBoxOpensItsListedPortalsWhileEnabledAndTheyMoveToItsParent) {
  GameObject& house = Make("House");
  GameObject& box = Make("Box", &house);
  // The box stays inactive while its portals and its index list are put together. Activating it
  // further down then runs the component with everything in place.
  box.SetActive(false);
  std::vector<eng::OcclusionPortal*> portals;
  for (const char* name : {"Door", "Window", "Hatch"}) {
    eng::OcclusionPortal* p = Make(name, &box).AddComponent<eng::OcclusionPortal>();
    // Starting closed means that a portal found open later was opened by the box.
    p->open = false;
    portals.push_back(p);
  }
  auto* portal = box.AddComponent<hw::BoxPortal>();
  portal->m_pOpenIndexArray = {0, 2, 7, -1};  // indices past the portals open nothing
  box.SetActive(true);
  // Nothing here fills this array: the box gathers the three portals itself when it becomes
  // active. Of the indices 0, 2, 7 and -1 just the first two fall inside 0 to 2, so Door and Hatch
  // open and Window stays closed.
  ASSERT_EQ(portal->m_pOcclusionPortalArray.size(), 3u);
  // Once the portals hang below the house, switching the box off no longer switches their objects
  // off. The closing checked at the end therefore has to come from the component.
  for (eng::OcclusionPortal* p : portals) EXPECT_EQ(p->gameObject().transform().parent(), &house.transform());
  EXPECT_TRUE(portals[0]->open);
  EXPECT_FALSE(portals[1]->open);
  EXPECT_TRUE(portals[2]->open);
  box.SetActive(false);
  EXPECT_FALSE(portals[0]->open);
  EXPECT_FALSE(portals[2]->open);
}

TEST_F(QualityComponentsTest, ACableStretchesAlongItsPointsWithItsTension) {
  GameObject& start = Make("Start");
  GameObject& end = Make("End");
  // The points are 40 apart along z and the cable's z scale is expected to be 2, so one unit of
  // scale covers 20 units of distance. With m_fScale at 0.5 further down, the same 40 gives 1.
  end.transform().SetPosition({0.f, 0.f, 40.f});
  GameObject& mesh1 = Make("Cable1");
  GameObject& mesh2 = Make("Cable2");
  auto* cable = Make("Cable").AddComponent<hw::CableSimple>();
  cable->StartPointGo = &start;
  cable->EndPointGo = &end;
  cable->CableMeshGo1 = &mesh1;
  cable->CableMeshGo2 = &mesh2;
  // Random tension would make the y scale differ from run to run; with it off the scale can be
  // compared exactly.
  cable->m_bRandomTension = false;
  cable->m_bCable2Visibility = false;
  sandbox->Step();
  EXPECT_EQ(mesh1.transform().localScale(), eng::Vector3(1.f, 1.f, 2.f));
  EXPECT_FALSE(mesh2.activeSelf());
  const eng::Vector3 along = mesh1.transform().forward();
  EXPECT_NEAR(along.z, 1.f, 1e-5f);

  cable->m_bRandomTension = true;
  cable->m_fTensionFactor = 2.f;
  cable->m_fScale = 0.5f;
  // The tension is drawn anew, so one call proves little and twenty are checked against the range.
  // With factor 2 and scale 0.5 the lower bound is 2 * 0.5 * 0.5 = 0.5 and the upper one 2 * 1.5 *
  // 0.5 = 1.5. The x and z scales take no part in the tension.
  for (int i = 0; i < 20; ++i) {
    cable->UpdateCable();
    const eng::Vector3 s = mesh1.transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 0.5f);
    EXPECT_GE(s.y, 0.5f) << "tension at least half the factor, times the scale";
    EXPECT_LE(s.y, 1.5f);
    EXPECT_FLOAT_EQ(s.z, 1.f);
  }
}

TEST_F(QualityComponentsTest, ABatchRootBatchesTheStaticMeshesBelowItAndGoesAsTheTagsDo) {
  eng::RenderSystem& render = eng::RenderSystem::Of(engine());
  eng::Material* stone = render.CreateMaterial("Stone", render.FindShader("Pipeline/Lit"));
  auto mesh = std::make_shared<eng::Mesh>("Block");
  // Three vertices for each piece, so a batch of two pieces must count 6; 9 would mean that the
  // cart was taken in as well.
  mesh->SetVertices({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}});
  GameObject& root = Make("Town");
  std::vector<GameObject*> pieces;
  for (const char* name : {"Wall", "Tower", "Cart"}) {
    GameObject& piece = Make(name, &root);
    piece.AddComponent<eng::MeshFilter>()->SetSharedMesh(mesh);
    piece.AddComponent<eng::MeshRenderer>()->SetSharedMaterial(stone);
    pieces.push_back(&piece);
  }
  pieces[0]->SetStatic(true);
  pieces[1]->SetStatic(true);
  pieces[1]->SetActive(false);  // hidden pieces are batched too
  // The root's components come last, when the pieces already have their meshes and static flags,
  // because the batching looks at what is below the root.
  root.AddComponent<hw::StaticBatchRoot>();
  root.AddComponent<hw::NotLodGroupTag>();
  root.AddComponent<hw::LodSizeTag>();
  sandbox->Step();
  // ASSERT rather than EXPECT, since front() on an empty list is undefined.
  ASSERT_EQ(render.staticBatches().size(), 1u);
  const auto& batch = render.staticBatches().front();
  EXPECT_EQ(batch.root.Get(), &root);
  ASSERT_EQ(batch.objects.size(), 2u) << "the cart is not static";
  EXPECT_EQ(batch.vertexCount, 6);
  // The removal of the batch root and its tag is checked after a second step, so this test does
  // not promise that they are gone within the frame that did the batching.
  sandbox->Step();
  EXPECT_EQ(root.GetComponent<hw::StaticBatchRoot>(), nullptr);
  EXPECT_EQ(root.GetComponent<hw::NotLodGroupTag>(), nullptr);
  EXPECT_NE(root.GetComponent<hw::LodSizeTag>(), nullptr) << "the size tag is a marker that stays";
}

}  // namespace
