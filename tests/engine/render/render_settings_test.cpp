/*
 * Checks the render settings and the objects that hang on them: pipeline limits, shader lookup,
 * materials, lights, content files and property blocks. The fixture registers render components
 * and asset loaders before loading the scene, and keeps a temporary folder in which tests write
 * their own material files. Shader names tie the parts together: code, material files and the
 * static lookup all resolve them against the render system's list.
 */
#include "engine/render/render_settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine_fixture.h"
#include "temp_dir.h"

namespace {

class RenderTest : public testing_support::EngineTest {
 protected:
  RenderTest() : resources(dir.path()) {
    eng::RegisterRenderComponents();
    eng::RegisterRenderAssets(resources);
    LoadTestScene();
  }
  eng::RenderSystem& render() { return eng::RenderSystem::Of(engine); }
  // Must stay declared before resources: members are initialised in declaration order, and
  // resources takes its path from here.
  testing_support::TempDir dir;
  eng::Resources resources;
};

TEST_F(RenderTest, ThePipelineKeepsItsValuesWithinWhatARendererSupports) {
  eng::RenderPipelineAsset& p = *render().renderPipeline();
  struct Case {
    int samples, wantSamples, cascades, wantCascades;
    float distance, wantDistance;
  };
  // Out-of-range values are brought to a supported one, not refused. Samples go 3 to 2, 64 to 8
  // and 0 to 1; cascades go 0 to 1 and 9 to 4; a distance of -5 becomes 0. Values already
  // supported pass through unchanged.
  for (const Case c : {Case{4, 4, 4, 4, 150.f, 150.f}, Case{3, 2, 0, 1, -5.f, 0.f}, Case{64, 8, 9, 4, 50.f, 50.f},
                       Case{0, 1, 2, 2, 100.f, 100.f}}) {
    p.SetMsaaSampleCount(c.samples);
    p.SetShadowCascadeCount(c.cascades);
    p.SetShadowDistance(c.distance);
    EXPECT_EQ(p.msaaSampleCount(), c.wantSamples) << c.samples;
    EXPECT_EQ(p.shadowCascadeCount(), c.wantCascades) << c.cascades;
    EXPECT_EQ(p.shadowDistance(), c.wantDistance) << c.distance;
  }
  ASSERT_TRUE(p.rendererData());
}

TEST_F(RenderTest, ShadersAreFoundByNameAndAnUnknownNameFindsNone) {
  const auto lit = eng::Shader::Find(eng::kLitShaderName);
  ASSERT_TRUE(lit);
  EXPECT_EQ(lit->name(), eng::kLitShaderName);
  // The static lookup and the render system's own lookup must agree on the same shader object, not
  // merely on the name.
  EXPECT_EQ(eng::Shader::Find(eng::kSimpleLitShaderName), render().FindShader(eng::kSimpleLitShaderName));
  EXPECT_FALSE(eng::Shader::Find("Pipeline/Glass"));
  // Adding the name to the render system is enough for the static Find to see it, with no reload.
  render().AddShader("Pipeline/Glass");
  EXPECT_TRUE(eng::Shader::Find("Pipeline/Glass"));
}

TEST_F(RenderTest, ADestroyedMaterialReadsNoneThroughEveryHandleAndRenderer) {
  eng::Material* m = render().CreateMaterial("Stone", eng::Shader::Find(eng::kLitShaderName));
  const eng::Handle<eng::Material> h(m);
  auto* r = engine.CreateObject("Wall")->AddComponent<eng::MeshRenderer>();
  r->SetSharedMaterial(m);
  ASSERT_EQ(r->sharedMaterial(), m);
  m->Destroy();
  // Handles read as empty from the moment of Destroy, although the object itself is not freed
  // until the frame ends. The renderer therefore gives null instead of a pointer about to go
  // stale.
  EXPECT_FALSE(h);
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  engine.Step();  // freed at the end of the frame
  EXPECT_FALSE(h);
}

TEST_F(RenderTest, FindAllLightsSeesOnlyObjectsActiveInTheHierarchy) {
  auto* sun = engine.CreateObject("Sun")->AddComponent<eng::Light>();
  eng::GameObject* lamp = engine.CreateObject("Lamp");
  lamp->AddComponent<eng::Light>();
  // The Light component itself is left alone; its object being inactive is enough to keep it out
  // of the result.
  lamp->SetActive(false);
  std::vector<eng::Light*> lights;
  eng::Light::FindAll(engine, lights);
  EXPECT_EQ(lights, std::vector<eng::Light*>{sun});
}

TEST_F(RenderTest, MaterialFilesNameAPipelineShaderAndContentNamesShadowModes) {
  dir.Write("assets/Water/Ocean.json", R"({"kind": "material", "shader": "Pipeline/Simple Lit"})");
  const auto ocean = resources.Load<eng::MaterialAsset>("Water/Ocean");
  ASSERT_TRUE(ocean);
  EXPECT_EQ(ocean->material()->shader()->name(), eng::kSimpleLitShaderName);

  dir.Write("assets/Water/Bad.json", R"({"kind": "material", "shader": "Nowhere"})");
  eng::ContentError error;
  EXPECT_FALSE(resources.Load("Water/Bad", &error));
  // The error points at the faulty field by its path within the JSON, so an unknown shader is
  // blamed on "/shader".
  EXPECT_EQ(error.where, "/shader");

  // The content spells the modes as words, and instantiating the template must turn them into the
  // matching enum values on the new components.
  const auto tmpl = eng::ObjectTemplate::FromJson(
      "Test/Lamp",
      nlohmann::json::parse(R"({"components": [{"type": "Light", "shadows": "Hard"},
                                               {"type": "SkinnedMeshRenderer", "shadowCastingMode": "Off"}]})"),
      "test", error);
  ASSERT_TRUE(tmpl) << error.Text();
  eng::GameObject* o = tmpl->Instantiate();
  EXPECT_EQ(o->GetComponent<eng::Light>()->shadows(), eng::LightShadows::Hard);
  EXPECT_EQ(o->GetComponent<eng::SkinnedMeshRenderer>()->shadowCastingMode(), eng::ShadowCastingMode::Off);
}

TEST_F(RenderTest, APropertyBlockColoursOneRendererAndIsKeptAsACopy) {
  eng::GameObject* a = engine.CreateObject("A");
  eng::GameObject* b = engine.CreateObject("B");
  auto* ra = a->AddComponent<eng::MeshRenderer>();
  auto* rb = b->AddComponent<eng::MeshRenderer>();
  eng::MaterialPropertyBlock block;
  block.SetColor("_BaseColor", {0.f, 0.f, 1.f, 1.f});
  block.SetColor("_BaseColor", {1.f, 0.f, 0.f, 1.f});  // a second write replaces the first
  ra->SetPropertyBlock(block);
  block.SetColor("_BaseColor", {0.5f, 0.5f, 0.5f, 1.f});  // the renderer holds its own copy
  eng::MaterialPropertyBlock read;
  ra->GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor("_BaseColor"), std::optional<eng::Vector4>(eng::Vector4(1.f, 0.f, 0.f, 1.f)));
  // A colour that was not set reads as no value, so a caller can tell it from one set to black.
  EXPECT_FALSE(read.GetColor("_Color").has_value());
  EXPECT_TRUE(ra->HasPropertyBlock());
  EXPECT_FALSE(rb->HasPropertyBlock());
  // Setting an empty block is the way to remove one; the renderer then reports having none.
  ra->SetPropertyBlock(eng::MaterialPropertyBlock{});
  EXPECT_FALSE(ra->HasPropertyBlock());
}

}  // namespace
