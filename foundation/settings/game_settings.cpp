/*
 * Copies the player's stored preferences into fields and, on request, pushes them into the engine,
 * the scene and the on-screen controls. Load only fills the fields; ApplyQualityLevel later picks
 * one preset and hands its values to the pipeline asset, lights, characters, physics and time. The
 * layout methods move positions and scales between the controls, the arrays and the preference
 * store, all indexed in the same control order. The two character passes share one scratch list,
 * so each fills and empties it before the other may run.
 */
#include "foundation/settings/game_settings.h"

#include <algorithm>
#include <cmath>

#include "data/enums/character_types.h"
#include "data/scene_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_manager.h"
#include "foundation/settings/quality_level_active.h"
#include "foundation/settings/quality_presets.h"
#include "foundation/sound/sound_manager.h"

namespace hw {
namespace {

// Character kinds that keep their own look through the cheaper shader.
constexpr ECharacterType kOwnShaderCharacters[] = {ECharacterType::EriSchooluniform, ECharacterType::Naoko,
                                                   ECharacterType::Riko};

// Stealth is tested before the type, so a stealthed character of any kind is left alone, both when
// the simple shader is put on and when it is taken off.
bool KeepsOwnShader(const CharacterLook& c) {
  return c.stealthed || std::find(std::begin(kOwnShaderCharacters), std::end(kOwnShaderCharacters), c.type) !=
                            std::end(kOwnShaderCharacters);
}

// Compares squared lengths, which needs no square root and lets a position very near the origin
// count as unsaved too.
bool IsUnsaved(eng::Vector2 p) { return p.x * p.x + p.y * p.y < kUnsavedPositionSqrLength; }

}  // namespace

// The member initialiser leaves zeros; 1 is the neutral scale until Load runs.
GameSettings::GameSettings() { SavedScale.fill(1.f); }

void GameSettings::Load() {
  const eng::Prefs& prefs = eng::Prefs::Current();
  SensitivityX = prefs.GetFloat(kSensitivityXKey, kDefaultSensitivityX);
  // Kept unclamped on purpose of the readers: the preset lookup limits the column itself, while
  // the quality-level objects and the water hook get the raw number.
  QualityLevel = prefs.GetInt(kQualityLevelKey, 0);
  LoadControlLayout();
}

void GameSettings::LoadControlLayout() {
  const eng::Prefs& prefs = eng::Prefs::Current();
  for (std::size_t i = 0; i < kLayoutControlCount; ++i) {
    // A missing key yields 0, so a control that was never saved ends up at (0, 0), which
    // ApplySavedControlLayout skips.
    eng::Vector2 p{prefs.GetFloat(LayoutKeyName(i, LayoutKey::X), 0.f), prefs.GetFloat(LayoutKeyName(i, LayoutKey::Y), 0.f)};
    // NaN and infinity both fail the "less than" test in IsUnsaved, so without this check they
    // would pass for a saved position and reach the control.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      eng::Log::Warning("stored position of ", kLayoutControlNames[i], " is not a number; the control keeps its place");
      p = eng::Vector2(0.f);
    }
    SavedPosition[i] = p;
  }
  for (std::size_t i = 0; i < kLayoutControlCount; ++i) {
    const float stored = prefs.GetFloat(LayoutKeyName(i, LayoutKey::S), 1.f);
    SavedScale[i] = ClampLayoutScale(stored);
    if (SavedScale[i] != stored)
      eng::Log::Warning("stored scale ", stored, " of ", kLayoutControlNames[i], " is kept within ", kMinLayoutScale,
                        " to ", kMaxLayoutScale, ": ", SavedScale[i]);
  }
}

// --- Control layout. ---

void GameSettings::CaptureDefaultControlLayout(const LayoutControls& controls) {
  // Has to run before ApplySavedControlLayout on the same controls, or the player's positions
  // would be taken for the designed ones. An absent control keeps its earlier entry.
  for (std::size_t i = 0; i < kLayoutControlCount; ++i)
    if (const eng::ui::RectTransform* c = controls[i]) DefaultPosition[i] = c->anchoredPosition();
}

void GameSettings::ApplySavedControlLayout(const LayoutControls& controls) {
  for (std::size_t i = 0; i < kLayoutControlCount; ++i) {
    eng::ui::RectTransform* c = controls[i];
    // (0, 0) means nothing saved: the control keeps its designed position and scale.
    if (!c || IsUnsaved(SavedPosition[i])) continue;
    // Clamped again because SavedScale is public and can be written without going through Load.
    const float s = ClampLayoutScale(SavedScale[i]);
    c->SetAnchoredPosition(SavedPosition[i]);
    c->SetLocalScale({s, s, 1.f});
  }
}

// Leaves SavedPosition and SavedScale untouched, so ApplySavedControlLayout can still bring the
// player's layout back until SaveControlLayout overwrites it.
void GameSettings::ResetControlLayout(const LayoutControls& controls) {
  for (std::size_t i = 0; i < kLayoutControlCount; ++i) {
    eng::ui::RectTransform* c = controls[i];
    if (!c) continue;
    c->SetAnchoredPosition(DefaultPosition[i]);
    c->SetLocalScale({1.f, 1.f, 1.f});
  }
}

void GameSettings::SaveControlLayout(const LayoutControls& controls) {
  eng::Prefs& prefs = eng::Prefs::Current();
  for (std::size_t i = 0; i < kLayoutControlCount; ++i) {
    const eng::ui::RectTransform* c = controls[i];
    if (!c) continue;  // absent controls keep whatever was stored for them
    SavedPosition[i] = c->anchoredPosition();
    prefs.SetFloat(LayoutKeyName(i, LayoutKey::X), SavedPosition[i].x);
    prefs.SetFloat(LayoutKeyName(i, LayoutKey::Y), SavedPosition[i].y);
    // The x scale stands for both axes, since applying a layout sets x and y alike. The clamp
    // affects what is stored, not the control's present scale.
    SavedScale[i] = ClampLayoutScale(c->localScale().x);
    prefs.SetFloat(LayoutKeyName(i, LayoutKey::S), SavedScale[i]);
  }
}

// --- Quality levels. ---

void GameSettings::ApplyQualityLevel() {
  eng::Engine& engine = eng::GetEngine();
  SceneData* scene = SceneData::Instance();
  if (scene) scene->RemoveMissingMaterials();

  // Only the preset is clamped. At level 6 the column of 4 is used, yet an object whose lowest
  // level is 5 is still shown, because that test uses the raw level.
  const QualityPreset& p = QualityPresetFor(QualityLevel);
  eng::RenderSystem& render = eng::RenderSystem::Of(engine);
  render.quality().lodBias = p.lodBias;

  const GameManager* gm = GameManager::Instance();
  // Without a game manager or a pipeline asset only these pipeline values are skipped; the rest of
  // the preset still applies.
  if (eng::RenderPipelineAsset* pipeline = gm ? gm->m_pRenderPipelineAsset.get() : nullptr) {
    pipeline->SetSupportsCameraDepthTexture(p.depthTexture);
    pipeline->SetSupportsCameraOpaqueTexture(p.opaqueTexture);
    pipeline->SetMsaaSampleCount(p.msaaSamples);
    pipeline->SetSupportsHDR(p.hdr);
    pipeline->SetShadowDistance(p.shadowDistance);
    pipeline->SetShadowCascadeCount(p.shadowCascades);
  }

  SetScreenEffectFeatureActive(p.screenEffectFeature);
  SetWaterFeatureActive(p.waterFeature);

  // Calling an empty std::function throws, so each hook is tested before use. The two camera
  // pointers are checked separately, as either may be missing.
  if (s_hooks.cameraPostProcessing) {
    const CameraPostProcessing camera = s_hooks.cameraPostProcessing();
    if (camera.renderData) camera.renderData->SetRenderPostProcessing(p.postProcessing);
    if (camera.volume) camera.volume->SetEnabled(p.postProcessing);
  }

  SetCharacterShadows(p.characterShadows);
  render.quality().targetFrameRate = p.targetFrameRate;
  ApplyLightShadows(p.softLightShadows);
  ApplyQualityLevelObjects();

  eng::Physics::SetDefaultSolverIterations(p.solverIterations);
  engine.time().maximumDeltaTime = p.maximumDeltaTime;
  engine.time().fixedDeltaTime = p.fixedDeltaTime;

  ApplyShaders(p.simpleShader);
  if (s_hooks.waterSettingExists && s_hooks.waterSettingExists() && s_hooks.waterSetQualityLevel)
    s_hooks.waterSetQualityLevel(QualityLevel);
  render.quality().useScriptableRenderPipelineBatching = false;
  ResetSceneBlocks();
}

// The list holds raw pointers, so it is emptied before returning and cannot outlive the lights;
// clear keeps the capacity for the next pass.
void GameSettings::ApplyLightShadows(bool soft) {
  lights_.clear();
  eng::Light::FindAll(eng::GetEngine(), lights_);
  for (eng::Light* light : lights_) light->SetShadows(soft ? eng::LightShadows::Soft : eng::LightShadows::None);
  lights_.clear();
}

void GameSettings::ApplyQualityLevelObjects() {
  // Switching an object on can create quality-level objects below it, which join the list: walk
  // a copy. The new ones keep their state until the next application.
  activeSnapshot_.assign(QualityLevelActiveList.begin(), QualityLevelActiveList.end());
  // Each handle is resolved at its turn, because switching an earlier object may have destroyed a
  // later one. The comparison includes equality: an object with lowest level 2 is shown at 2 and
  // hidden at 1.
  for (const auto& h : activeSnapshot_)
    if (QualityLevelActive* q = h.Get()) q->gameObject().SetActive(QualityLevel >= q->m_iQualityLevel);
  activeSnapshot_.clear();
}

void GameSettings::ApplyShaders(bool simple) {
  SceneData* scene = SceneData::Instance();
  if (!simple) {
    // The flag is set by the simple-shader pass below. While it is unset there are no captured
    // shaders to restore, so the characters are left alone as well.
    if (!scene || !scene->m_bSetUpMaterial) return;
    for (const SceneMaterial& m : scene->m_pMaterialList)
      if (eng::Material* material = m.m_pMaterial.Get(); material && m.m_pShader) material->SetShader(m.m_pShader);
    SetCharacterSimpleShader(false);
    return;
  }
  if (scene) {
    // The lookup happens once per scene data and must come before SetCharacterSimpleShader, which
    // reads both shaders from the scene.
    if (!scene->m_bSetUpMaterial) {
      scene->m_bSetUpMaterial = true;
      scene->m_pSimpleShader = eng::Shader::Find(eng::kSimpleLitShaderName);
      scene->m_pLitShader = eng::Shader::Find(eng::kLitShaderName);
    }
    for (SceneMaterial& m : scene->m_pMaterialList) {
      eng::Material* material = m.m_pMaterial.Get();
      if (!material) continue;
      // Captured once per material: going back to the lowest level again keeps the first one.
      if (!m.m_pShader) m.m_pShader = material->shader();
      // Has to follow the capture above; otherwise the simple shader would be remembered as the
      // material's own and could not be undone.
      if (scene->m_pSimpleShader) material->SetShader(scene->m_pSimpleShader);
    }
  }
  SetCharacterSimpleShader(true);
}

void GameSettings::ResetSceneBlocks() {
  SceneData* scene = SceneData::Instance();
  if (!scene) return;
  for (auto* blocks : {&scene->m_pPhysicsBlockList, &scene->m_pLightBlockList})
    for (PhysicsBlock& b : *blocks) {
      // Cleared for every block in both lists, including those skipped by the next line.
      b.m_bActive = false;
      if (b.m_pCheckPointArray.empty()) continue;  // such a block keeps its objects as they are
      for (const auto& h : b.m_pDisableObjectArray)
        if (eng::GameObject* o = h.Get()) o->SetActive(false);
    }
}

void GameSettings::SetScreenEffectFeatureActive(bool on) {
  if (on == ScreenEffectFeatureState) return;
  ScreenEffectFeatureState = on;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // The feature is found by position: entry 0 of the renderer features is the screen effect and
  // entry 1 the water, so reordering that list would switch the wrong one. A feature already held
  // by the manager is kept.
  if (!gm->m_pScreenEffectFeature && gm->m_pForwardRendererData && !gm->m_pForwardRendererData->rendererFeatures.empty())
    gm->m_pScreenEffectFeature = gm->m_pForwardRendererData->rendererFeatures[0];
  if (gm->m_pScreenEffectFeature) gm->m_pScreenEffectFeature->SetActive(on);
}

void GameSettings::SetWaterFeatureActive(bool on) {
  if (on == WaterFeatureState) return;
  WaterFeatureState = on;
  GameManager* gm = GameManager::Instance();
  // Entry 1 exists only when there are at least two features, hence the size test rather than the
  // check for an empty list.
  if (gm && !gm->m_pWaterFeature && gm->m_pForwardRendererData && gm->m_pForwardRendererData->rendererFeatures.size() >= 2)
    gm->m_pWaterFeature = gm->m_pForwardRendererData->rendererFeatures[1];
  if (!(s_hooks.waterSettingExists && s_hooks.waterSettingExists())) {
    // Held off without water, so that a later request for on in a scene with water applies.
    WaterFeatureState = false;
    on = false;
  }
  if (gm && gm->m_pWaterFeature) gm->m_pWaterFeature->SetActive(on);
}

void GameSettings::SetCharacterShadows(bool on) {
  characters_.clear();
  // A false result means no match is running. Otherwise only the characters reported at this
  // moment are changed.
  if (!s_hooks.matchCharacters || !s_hooks.matchCharacters(characters_)) return;
  for (const CharacterLook& c : characters_)
    if (c.renderer) c.renderer->SetShadowCastingMode(on ? eng::ShadowCastingMode::On : eng::ShadowCastingMode::Off);
  characters_.clear();
}

void GameSettings::SetCharacterSimpleShader(bool on) {
  const SceneData* scene = SceneData::Instance();
  if (!scene) return;
  characters_.clear();
  if (!s_hooks.matchCharacters || !s_hooks.matchCharacters(characters_)) return;
  // ApplyShaders looks both shaders up. While the chosen one is null, the loop leaves every
  // material as it is.
  const auto& shader = on ? scene->m_pSimpleShader : scene->m_pLitShader;
  for (const CharacterLook& c : characters_) {
    if (KeepsOwnShader(c) || !c.renderer || !shader) continue;
    if (eng::Material* material = c.renderer->sharedMaterial()) material->SetShader(shader);
  }
  characters_.clear();
}

// Reads the flag at the time of the call, so a change to the flag is heard only after calling this
// again.
void GameSettings::ApplySoundMute() { eng::AudioListener::SetVolume(SoundManager::m_bMuteSound ? 0.f : 1.f); }

}  // namespace hw
