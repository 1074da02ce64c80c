/*
 * Tests what applying a quality level does to the engine, the scene and the match. The fixture
 * builds a small map and points the settings' static hooks at its own fields, and a test sets the
 * level, applies it and reads the results back from the renderer, physics, time and scene objects.
 * Levels run from -2 to 4, and values beyond are treated as the nearest end. The settings remember
 * what they last asked for and which shaders they replaced, so the order of the applications
 * matters in many tests.
 */
#include "foundation/settings/game_settings.h"

#include <vector>

#include <gtest/gtest.h>

#include "data/enums/character_types.h"
#include "data/scene_data.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine_fixture.h"
#include "foundation/game_manager.h"
#include "foundation/settings/quality_level_active.h"
#include "settings_fixture.h"

namespace {

using namespace hw;

constexpr auto kNaoko = ECharacterType::Naoko;
constexpr auto kSoldier = ECharacterType::Soldier;

// The map scene as the quality settings see it: a scene record with materials, a camera with its
// post-processing, a light, the match's characters and, when asked, water.
class Quality : public testing_support::EngineTest, protected settings_testing::FreshSettings {
 protected:
  Quality() {
    LoadTestScene();
    gm = engine.CreateObject("Managers")->AddComponent<GameManager>();
    // The pointers are shared with the renderer data, so the tests see the same feature objects
    // that the settings switch.
    features = gm->m_pForwardRendererData->rendererFeatures;
    scene = engine.CreateObject("Map")->AddComponent<SceneData>();
    eng::GameObject* cam = engine.CreateObject("Camera");
    cameraData = cam->AddComponent<eng::CameraRenderData>();
    volume = cam->AddComponent<eng::PostProcessVolume>();
    light = engine.CreateObject("Sun")->AddComponent<eng::Light>();
    stone = AddSceneMaterial("Stone", "Test/Stone");

    // The hooks capture the fixture and read its fields when called, so a test can change
    // hasWater, inMatch or the characters between two applications.
    GameSettings::s_hooks.cameraPostProcessing = [this] { return CameraPostProcessing{cameraData, volume}; };
    GameSettings::s_hooks.waterSettingExists = [this] { return hasWater; };
    GameSettings::s_hooks.waterSetQualityLevel = [this](std::int32_t level) { waterLevels.push_back(level); };
    // Returning false means there is no match. The output list is then left as it was, so the
    // result has to be checked before the list is used.
    GameSettings::s_hooks.matchCharacters = [this](std::vector<CharacterLook>& out) {
      if (!inMatch) return false;
      out = characters;
      return true;
    };
  }

  eng::Material* AddSceneMaterial(const std::string& name, const std::string& shader) {
    eng::Material* m = render().CreateMaterial(name, render().AddShader(shader));
    // The pair's second half starts out null, as for a material that has not been through a shader
    // swap yet.
    scene->m_pMaterialList.push_back({m, nullptr});
    return m;
  }
  // Gives each character a material of its own, so a shader swapped on one does not show on
  // another.
  eng::SkinnedMeshRenderer* AddCharacter(ECharacterType type, bool stealthed, const std::string& shader) {
    auto* r = engine.CreateObject("Character")->AddComponent<eng::SkinnedMeshRenderer>();
    r->SetSharedMaterial(render().CreateMaterial("Skin", render().AddShader(shader)));
    characters.push_back({r, type, stealthed});
    return r;
  }
  // Sets the static level directly, without the store, and then runs the whole application, even
  // when the level is the same as before.
  void Apply(std::int32_t level) {
    GameSettings::QualityLevel = level;
    settings().ApplyQualityLevel();
  }
  eng::RenderSystem& render() { return eng::RenderSystem::Of(engine); }
  // Gives "none" for a missing material or shader, so a failed check prints a name instead of
  // following a null pointer.
  static std::string ShaderOf(const eng::Material* m) { return m && m->shader() ? m->shader()->name() : "none"; }

  GameManager* gm = nullptr;
  // Index 0 is the screen effect and index 1 the water, the order the checks below rely on.
  std::vector<std::shared_ptr<eng::RendererFeature>> features;
  SceneData* scene = nullptr;
  eng::CameraRenderData* cameraData = nullptr;
  eng::PostProcessVolume* volume = nullptr;
  eng::Light* light = nullptr;
  eng::Material* stone = nullptr;
  std::vector<CharacterLook> characters;
  // Levels passed to the water hook, in order of the calls. It stays empty as long as the water is
  // reported missing.
  std::vector<std::int32_t> waterLevels;
  bool hasWater = true;
  bool inMatch = true;
};

TEST_F(Quality, NothingStoredLoadsSensitivityFortyAndLevelZero) {
  settings().Load();
  EXPECT_EQ(GameSettings::SensitivityX, 40.f);
  EXPECT_EQ(GameSettings::QualityLevel, 0);
  prefs->SetFloat("SensitivityX", 55.5f);
  prefs->SetInt("QualityLevel", -7);
  settings().Load();
  EXPECT_EQ(GameSettings::SensitivityX, 55.5f);
  // Loading keeps an out-of-range level as it was stored. The limits take effect only when the
  // level is applied.
  EXPECT_EQ(GameSettings::QualityLevel, -7);
}

TEST_F(Quality, EachLevelsPresetCanBeReadBackFromTheEngine) {
  // One row of expectations: the level to apply and the values to be read back afterwards.
  struct Column {
    std::int32_t level;
    float lodBias;
    int msaa;
    bool hdr, depth, opaque;
    float shadowDistance;
    int cascades;
    bool screenEffect, water, post, characterShadows;
    int frameRate;
    eng::LightShadows lights;
    int iterations;
    float maxDelta, fixedDelta;
    const char* sceneShader;
  };
  using L = eng::LightShadows;
  // Levels beyond the table use its end columns: 9 as 4, -7 as -2.
  const Column columns[] = {
      {9, 0.5f, 4, true, true, true, 150.f, 4, true, true, true, true, 60, L::Soft, 6, 0.3333333f, 0.02f, "Test/Stone"},
      {4, 0.5f, 4, true, true, true, 150.f, 4, true, true, true, true, 60, L::Soft, 6, 0.3333333f, 0.02f, "Test/Stone"},
      {3, 0.3f, 1, true, false, false, 100.f, 2, true, true, true, true, 60, L::Soft, 6, 0.3333333f, 0.02f, "Test/Stone"},
      {2, 0.3f, 1, true, false, false, 50.f, 1, true, false, true, true, 60, L::Soft, 6, 0.3333333f, 0.02f, "Test/Stone"},
      {1, 0.3f, 1, false, false, false, 50.f, 1, false, false, false, false, 60, L::Soft, 6, 0.3333333f, 0.02f,
       "Test/Stone"},
      {0, 0.3f, 1, false, false, false, 50.f, 1, false, false, false, false, 60, L::Soft, 1, 0.6666666f, 0.03f,
       "Test/Stone"},
      {-1, 0.2f, 1, false, false, false, 50.f, 1, false, false, false, false, 30, L::None, 1, 0.6666666f, 0.03f,
       "Test/Stone"},
      {-2, 0.2f, 1, false, false, false, 50.f, 1, false, false, false, false, 30, L::None, 1, 0.6666666f, 0.03f,
       "Pipeline/Simple Lit"},
      {-7, 0.2f, 1, false, false, false, 50.f, 1, false, false, false, false, 30, L::None, 1, 0.6666666f, 0.03f,
       "Pipeline/Simple Lit"},
      {4, 0.5f, 4, true, true, true, 150.f, 4, true, true, true, true, 60, L::Soft, 6, 0.3333333f, 0.02f, "Test/Stone"},
  };
  eng::SkinnedMeshRenderer* soldier = AddCharacter(kSoldier, false, "Test/Skin");
  // The rows share one scene and run in order, so each also checks the change from the row before.
  // The repeated row for level 4 at the end shows that all is restored after the lowest levels.
  for (const Column& c : columns) {
    SCOPED_TRACE(c.level);
    Apply(c.level);
    const eng::RenderPipelineAsset& pipeline = *render().renderPipeline();
    EXPECT_EQ(render().quality().lodBias, c.lodBias);
    EXPECT_EQ(pipeline.msaaSampleCount(), c.msaa);
    EXPECT_EQ(pipeline.supportsHDR(), c.hdr);
    EXPECT_EQ(pipeline.supportsCameraDepthTexture(), c.depth);
    EXPECT_EQ(pipeline.supportsCameraOpaqueTexture(), c.opaque);
    EXPECT_EQ(pipeline.shadowDistance(), c.shadowDistance);
    EXPECT_EQ(pipeline.shadowCascadeCount(), c.cascades);
    EXPECT_EQ(features[0]->isActive(), c.screenEffect);
    EXPECT_EQ(features[1]->isActive(), c.water);
    EXPECT_EQ(cameraData->renderPostProcessing(), c.post);
    EXPECT_EQ(volume->enabled(), c.post);
    EXPECT_EQ(soldier->shadowCastingMode(),
              c.characterShadows ? eng::ShadowCastingMode::On : eng::ShadowCastingMode::Off);
    EXPECT_EQ(render().quality().targetFrameRate, c.frameRate);
    EXPECT_EQ(light->shadows(), c.lights);
    EXPECT_EQ(eng::Physics::defaultSolverIterations(), c.iterations);
    EXPECT_EQ(engine.time().maximumDeltaTime, c.maxDelta);
    EXPECT_EQ(engine.time().fixedDeltaTime, c.fixedDelta);
    EXPECT_EQ(ShaderOf(stone), c.sceneShader);
    const bool simple = std::string(c.sceneShader) == "Pipeline/Simple Lit";
    // The soldier has its own Test/Skin only until the scene's materials have been set up for a
    // swap. After that, the higher levels give it Pipeline/Lit, so its first shader does not come
    // back as the stone's does.
    EXPECT_EQ(ShaderOf(soldier->sharedMaterial()), simple ? "Pipeline/Simple Lit" : (scene->m_bSetUpMaterial ? "Pipeline/Lit" : "Test/Skin"));
    EXPECT_FALSE(render().quality().useScriptableRenderPipelineBatching);
    // The water receives the level as requested, 9 or -7 and not the 4 or -2 whose column is used.
    // It is told at the levels that switch its feature off as well.
    EXPECT_EQ(waterLevels.back(), c.level);
  }
}

TEST_F(Quality, TheFixedStepAndTheLongestFrameDeltaOfALevelDriveTheFrameLoop) {
  Apply(1);
  // At level 1 the fixed step is 0.02, so a frame of 0.1 runs 0.1 / 0.02 = 5 fixed steps.
  engine.Step(0.1f);
  EXPECT_EQ(engine.time().fixedStepsThisFrame, 5);
  // A frame of 2 seconds is cut to the level's longest delta, which limits how many fixed steps a
  // single stall can cause.
  engine.Step(2.f);
  EXPECT_NEAR(engine.time().deltaTime, 0.3333333f, 1e-7f);
  Apply(0);
  // Level 0 lengthens the fixed step to 0.03, so 0.09 gives 3 steps.
  engine.Step(0.09f);
  EXPECT_EQ(engine.time().fixedStepsThisFrame, 3);
  engine.Step(2.f);
  EXPECT_NEAR(engine.time().deltaTime, 0.6666666f, 1e-7f);
}

TEST_F(Quality, TheFirstApplicationAtLevelZeroLeavesBothFeaturesAsTheRendererDataHadThem) {
  // The two features start out different, so a request to switch either on or off would be
  // noticed. Level 0 wants both off, which equals the state the settings assume at the start, and
  // so nothing is sent.
  features[0]->SetActive(true);
  features[1]->SetActive(false);
  Apply(0);
  EXPECT_TRUE(features[0]->isActive());
  EXPECT_FALSE(features[1]->isActive());
  EXPECT_FALSE(gm->m_pScreenEffectFeature);  // never even looked up
}

TEST_F(Quality, LevelTwoAfterThreeSwitchesTheWaterOffAndLeavesTheScreenEffect) {
  Apply(3);
  features[0]->SetActive(false);  // behind the settings' back: a request equal to the last is not sent
  // Levels 3 and 2 both want the screen effect, so no request goes out and the manual change
  // stays. The water goes from wanted to unwanted, so that request is sent.
  Apply(2);
  EXPECT_FALSE(features[1]->isActive());
  EXPECT_FALSE(features[0]->isActive());
}

TEST_F(Quality, WithoutWaterTheWaterFeatureIsHeldOffUntilAMapWithWater) {
  hasWater = false;
  Apply(4);
  EXPECT_FALSE(features[1]->isActive());
  // The remembered state must be false as well. Were it true, the second Apply(4) would see no
  // change and the water would stay off on a map that has it.
  EXPECT_FALSE(settings().WaterFeatureState);
  EXPECT_TRUE(waterLevels.empty());
  hasWater = true;
  Apply(4);
  EXPECT_TRUE(features[1]->isActive());
  EXPECT_EQ(waterLevels, std::vector<std::int32_t>{4});
}

TEST_F(Quality, FromTheLowestLevelBackMaterialsAndCharactersGetTheirShadersWithoutASecondCapture) {
  eng::SkinnedMeshRenderer* soldier = AddCharacter(kSoldier, false, "Test/Skin");
  Apply(-2);
  EXPECT_EQ(ShaderOf(stone), "Pipeline/Simple Lit");
  EXPECT_EQ(ShaderOf(soldier->sharedMaterial()), "Pipeline/Simple Lit");
  Apply(0);
  EXPECT_EQ(ShaderOf(stone), "Test/Stone");
  EXPECT_EQ(ShaderOf(soldier->sharedMaterial()), "Pipeline/Lit");

  // A shader set after the first swap is not picked up: going down and up again returns the stone
  // to Test/Stone, the one remembered from the first time.
  stone->SetShader(render().AddShader("Test/Painted"));
  Apply(-2);
  Apply(0);
  EXPECT_EQ(ShaderOf(stone), "Test/Stone");  // the shader of the first swap, not captured again
}

TEST_F(Quality, StealthedCharactersAndTheThreeOwnLookKindsKeepTheirShader) {
  eng::SkinnedMeshRenderer* naoko = AddCharacter(kNaoko, false, "Test/Naoko");
  // The hidden character is a soldier, a kind that is normally swapped, so only the stealth flag
  // can be what keeps its shader.
  eng::SkinnedMeshRenderer* hidden = AddCharacter(kSoldier, true, "Test/Hidden");
  eng::SkinnedMeshRenderer* eri = AddCharacter(ECharacterType::EriSchooluniform, false, "Test/Eri");
  eng::SkinnedMeshRenderer* riko = AddCharacter(ECharacterType::Riko, false, "Test/Riko");
  // Both directions are tried, since the lowest level and the return from it each assign shaders
  // to characters.
  for (std::int32_t level : {-2, 0}) {
    Apply(level);
    EXPECT_EQ(ShaderOf(naoko->sharedMaterial()), "Test/Naoko");
    EXPECT_EQ(ShaderOf(hidden->sharedMaterial()), "Test/Hidden");
    EXPECT_EQ(ShaderOf(eri->sharedMaterial()), "Test/Eri");
    EXPECT_EQ(ShaderOf(riko->sharedMaterial()), "Test/Riko");
  }
}

TEST_F(Quality, ADestroyedMaterialTakesItsOwnShaderAlongSoTheOthersGetTheirs) {
  eng::Material* wood = AddSceneMaterial("Wood", "Test/Wood");
  eng::Material* glass = AddSceneMaterial("Glass", "Test/Glass");
  Apply(-2);
  // The first of three entries is removed, so shaders matched by position would slip by one and
  // give the wood the stone's. Each shader has to stay with its own material while dead entries
  // are dropped.
  stone->Destroy();
  Apply(0);
  EXPECT_EQ(scene->m_pMaterialList.size(), 2u);
  EXPECT_EQ(ShaderOf(wood), "Test/Wood");
  EXPECT_EQ(ShaderOf(glass), "Test/Glass");
}

TEST_F(Quality, AQualityLevelObjectIsShownFromItsLevelUpAndANewOneWaitsForTheNextApplication) {
  eng::GameObject* bush = engine.CreateObject("Bush");
  bush->AddComponent<QualityLevelActive>()->m_iQualityLevel = 2;
  // With a threshold of 2 the bush shows at 4, 3 and 2 and is hidden from 1 down: the object's own
  // level is included.
  for (const auto& [level, shown] : {std::pair{4, true}, {3, true}, {2, true}, {1, false}, {0, false}, {-2, false}}) {
    Apply(level);
    EXPECT_EQ(bush->activeSelf(), shown) << level;
  }
  eng::GameObject* grass = engine.CreateObject("Grass");
  grass->AddComponent<QualityLevelActive>()->m_iQualityLevel = 3;
  EXPECT_TRUE(grass->activeSelf());  // created after the last application: left alone
  Apply(2);
  EXPECT_FALSE(grass->activeSelf());
}

TEST_F(Quality, ObjectsThatJoinTheListWhileItIsWalkedWaitForTheNextApplication) {
  eng::GameObject* tree = engine.CreateObject("Tree");
  tree->AddComponent<QualityLevelActive>()->m_iQualityLevel = 1;
  eng::GameObject* rock = engine.CreateObject("Rock");
  rock->AddComponent<QualityLevelActive>()->m_iQualityLevel = 1;
  Apply(0);
  ASSERT_FALSE(tree->activeSelf());
  // A detail below the hidden tree: its component is created only when the tree shows.
  eng::GameObject* leaves = engine.CreateObject("Leaves");
  leaves->transform().SetParent(&tree->transform());
  leaves->AddComponent<QualityLevelActive>()->m_iQualityLevel = 3;
  // The leaves are missing from the list because their parent is inactive, so their component has
  // not started yet.
  ASSERT_EQ(settings().QualityLevelActiveList.size(), 2u);
  settings().QualityLevelActiveList.shrink_to_fit();  // so that joining moves the list

  // Showing the tree starts the leaves' component, which adds itself to the list being walked.
  // With no spare capacity the vector moves its elements, so a walk holding iterators or
  // references into it would read freed memory.
  Apply(2);  // the tree shows, and the leaves join the list during the walk
  EXPECT_TRUE(tree->activeSelf());
  EXPECT_TRUE(rock->activeSelf());
  EXPECT_EQ(settings().QualityLevelActiveList.size(), 3u);
  // The leaves need level 3 but stay visible at 2, because the walk covers only the objects listed
  // when it began. The next application hides them.
  EXPECT_TRUE(leaves->activeSelf());
  Apply(2);
  EXPECT_FALSE(leaves->activeSelf());
  engine.DestroyImmediate(leaves);
  // A destroyed object takes itself off the list, so later walks do not meet a dead pointer.
  EXPECT_EQ(settings().QualityLevelActiveList.size(), 2u);
}

TEST_F(Quality, BlocksWithCheckPointsStartOverHiddenAndBlocksWithoutKeepTheirObjects) {
  eng::GameObject* wall = engine.CreateObject("Wall");
  eng::GameObject* lamp = engine.CreateObject("Lamp");
  PhysicsBlock seen;
  seen.m_pDisableObjectArray = {wall};
  // The check point is what sets this block apart: a block that has one starts with its objects
  // hidden, to be shown again later.
  seen.m_pCheckPointArray = {engine.CreateObject("Point")};
  seen.m_bActive = true;
  PhysicsBlock always;
  always.m_pDisableObjectArray = {lamp};
  always.m_bActive = true;
  // The lists hold copies of the blocks, so the results have to be read from the scene and not
  // from the local variables.
  scene->m_pPhysicsBlockList = {seen};
  scene->m_pLightBlockList = {always};
  Apply(3);
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FALSE(scene->m_pPhysicsBlockList[0].m_bActive);
  // The active flag is cleared for the block without check points too, although its lamp stays on.
  EXPECT_FALSE(scene->m_pLightBlockList[0].m_bActive);
}

TEST_F(Quality, MissingScenePartsAreSkipped) {
  engine.DestroyImmediate(&scene->gameObject());
  // Clears all hooks at once, so the settings have to check each one before calling it, for the
  // camera, the water and the characters alike.
  GameSettings::s_hooks = {};
  inMatch = false;
  // Going down to -2 and back to 4 covers both the swap and the return of shaders while there is
  // no scene record to work on.
  Apply(-2);
  Apply(4);
  EXPECT_FALSE(features[1]->isActive());  // no water setting: held off
  // Level 4 still sets its 6 solver iterations, so the missing parts did not cut the application
  // short.
  EXPECT_EQ(eng::Physics::defaultSolverIterations(), 6);
}

}  // namespace
