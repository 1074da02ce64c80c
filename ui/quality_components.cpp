/*
 * Applies quality and rendering values to scene objects from component callbacks. GameSettings is
 * the shared state: particle systems read its quality level once at their first frame, while the
 * water puts callbacks into its hooks, through which a later level change reaches the water's
 * renderer. The other components work on their own object, its children or objects the content
 * links to them. Handles are resolved at each use, and objects that are gone are skipped.
 */
#include "ui/quality_components.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/occlusion_portal.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/settings/game_settings.h"

namespace hw {

// ---- Particles ----

void ParticleQualityLevel::OnStart() {
  // Level -1 with CollisionModule goes on to the loop; level 0, or another module, leaves the
  // systems alone. The level is read just this once, so a later change has no effect here.
  if (m_eParticleQualityLevel != EParticleQualityLevel::CollisionModule || GameSettings::QualityLevel >= 0) return;
  for (const auto& h : m_pParticleSystemArray)
    if (eng::ParticleSystem* system = h.Get()) system->collision.enabled = false;
}

void ParticleQualityLevel::Reflect(eng::FieldTable& t) {
  t.Add("m_pParticleSystemArray", &ParticleQualityLevel::m_pParticleSystemArray);
  t.Add("m_eParticleQualityLevel", &ParticleQualityLevel::m_eParticleQualityLevel);
}

// ---- Level of detail and batching ----

void NotLodGroupTag::OnStart() { gameObject().engine().Destroy(this); }

void StaticBatchRoot::OnStart() {
  // Destroy takes the component, not its object, so the batched meshes stay and the work is done
  // once.
  eng::RenderSystem::Of(gameObject().engine()).StaticBatchCombine(gameObject());
  gameObject().engine().Destroy(this);
}

// ---- Water ----

std::string_view WaterSetting::MaterialFor(std::int32_t level) {
  if (level > 3) return kUltraMaterial;
  return level == 3 ? kMediumMaterial : kLowMaterial;
}

void WaterSetting::SetQualityLevel(std::int32_t level) {
  eng::MeshRenderer* renderer = m_pMeshRenderer.Get();
  if (!renderer) return;
  if (const auto file = ResourceCache::Load<eng::MaterialAsset>(MaterialFor(level)))
    renderer->SetSharedMaterial(file->material());
}

void WaterSetting::OnCreate() {
  SingletonComponent<WaterSetting>::OnCreate();
  // Only the registered instance goes on, so a second water in the scene does not take the hooks
  // over.
  if (!IsAlive() || Instance() != this) return;
  if (!m_pMeshRenderer) m_pMeshRenderer = gameObject().GetComponent<eng::MeshRenderer>();
  QualityHooks& hooks = GameSettings::s_hooks;
  // The hooks capture nothing and ask Instance() at each call, so they hold no pointer to a
  // destroyed component.
  hooks.waterSettingExists = [] { return Instance() != nullptr; };
  hooks.waterSetQualityLevel = [](std::int32_t level) {
    if (WaterSetting* water = Instance()) water->SetQualityLevel(level);
  };
}

void WaterSetting::OnDestroy() {
  // Tested before the base call, while Instance() can still name this component; a duplicate that
  // goes leaves the live water's hooks in place.
  if (Instance() == this) {
    GameSettings::s_hooks.waterSettingExists = nullptr;
    GameSettings::s_hooks.waterSetQualityLevel = nullptr;
  }
  SingletonComponent<WaterSetting>::OnDestroy();
}

void WaterSetting::Reflect(eng::FieldTable& t) { t.Add("m_pMeshRenderer", &WaterSetting::m_pMeshRenderer); }

// ---- Property blocks ----

namespace {

// The block the renderer has, changed by `change` and set again.
template <class F>
void ChangePropertyBlock(eng::GameObject& object, F&& change) {
  eng::MeshRenderer* renderer = object.GetComponent<eng::MeshRenderer>();
  if (!renderer) return;
  eng::MaterialPropertyBlock block;
  // Starting from the renderer's present block keeps values set by others, so tiling and colour
  // can sit on one object and start in either order.
  renderer->GetPropertyBlock(block);
  change(block);
  renderer->SetPropertyBlock(block);
}

}  // namespace

void SetPropertyBlockTiling::OnStart() {
  ChangePropertyBlock(gameObject(), [this](eng::MaterialPropertyBlock& b) {
    b.SetVector(kTilingName, {m_vTiling.x, m_vTiling.y, 0.f, 0.f});
  });
}

void SetPropertyBlockColor::OnStart() {
  ChangePropertyBlock(gameObject(), [this](eng::MaterialPropertyBlock& b) { b.SetColor(kColorName, m_vColor); });
}

void DisableMesh::OnEnable() {
  if (eng::MeshRenderer* renderer = gameObject().GetComponent<eng::MeshRenderer>()) renderer->SetEnabled(false);
}

// ---- Portals ----

void BoxPortal::OnCreate() {
  std::vector<eng::OcclusionPortal*> found;
  gameObject().GetComponentsInChildren<eng::OcclusionPortal>(found, true);
  // The order found here is what the indices in m_pOpenIndexArray count by. The search is complete
  // before the loop moves any portal, so reparenting cannot disturb it.
  m_pOcclusionPortalArray.clear();
  eng::Transform* parent = gameObject().transform().parent();
  for (eng::OcclusionPortal* portal : found) {
    m_pOcclusionPortalArray.emplace_back(portal);
    portal->gameObject().transform().SetParent(parent, true);
  }
}

void BoxPortal::SetListedOpen(bool open) {
  for (std::int32_t i : m_pOpenIndexArray) {
    // A listed index the box has no portal for opens nothing.
    if (i < 0 || static_cast<std::size_t>(i) >= m_pOcclusionPortalArray.size()) continue;
    if (eng::OcclusionPortal* portal = m_pOcclusionPortalArray[static_cast<std::size_t>(i)].Get()) portal->open = open;
  }
}

void BoxPortal::OnEnable() { SetListedOpen(true); }
void BoxPortal::OnDisable() { SetListedOpen(false); }

// Only the index list is registered, since OnCreate fills the portal list itself.
void BoxPortal::Reflect(eng::FieldTable& t) { t.Add("m_pOpenIndexArray", &BoxPortal::m_pOpenIndexArray); }

// ---- Cables ----

void CableSimple::OnStart() { UpdateCable(); }

void CableSimple::UpdateCable() {
  eng::GameObject* start = StartPointGo.Get();
  eng::GameObject* end = EndPointGo.Get();
  eng::GameObject* cable1 = CableMeshGo1.Get();
  // Both ends and the first cable are required, and without them the second cable is not touched
  // either; the second alone is optional.
  if (!start || !end || !cable1) return;
  const eng::Vector3 from = start->transform().position();
  const eng::Vector3 to = end->transform().position();
  Stretch(*cable1, m_bCable1Visibility, from, to);
  if (eng::GameObject* cable2 = CableMeshGo2.Get()) Stretch(*cable2, m_bCable2Visibility, from, to);
}

void CableSimple::Stretch(eng::GameObject& cable, bool visible, const eng::Vector3& from, const eng::Vector3& to) {
  cable.SetActive(visible);
  if (!visible) return;
  const eng::Vector3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Two points at one place give no direction to look along: the cable keeps its rotation.
  if (length > 1e-6f) cable.transform().SetRotation(eng::LookRotation(d));
  float tension = m_fTensionFactor;
  // Drawn into a local, so repeated updates do not drift from the set factor. A factor of 1 gives
  // 0.5 to 1.5, drawn separately for each visible cable.
  if (m_bRandomTension) tension = gameObject().engine().random().Range(0.5f * tension, 1.5f * tension);
  const float s = m_fScale;
  // A mesh without length cannot be stretched to any: it keeps its own length.
  const float along = m_fMeshLength > 0.f ? length / m_fMeshLength : 1.f;
  // z runs along the cable and y carries the sag. With a mesh length of 20, points 30 apart and
  // scale 1, along and the z scale are 1.5.
  cable.transform().SetLocalScale({s, tension * s, along * s});
}

void CableSimple::Reflect(eng::FieldTable& t) {
  t.Add("m_fTensionFactor", &CableSimple::m_fTensionFactor);
  t.Add("m_bRandomTension", &CableSimple::m_bRandomTension);
  t.Add("m_fMeshLength", &CableSimple::m_fMeshLength);
  t.Add("m_fScale", &CableSimple::m_fScale);
  t.Add("m_bCable1Visibility", &CableSimple::m_bCable1Visibility);
  t.Add("m_bCable2Visibility", &CableSimple::m_bCable2Visibility);
  t.Add("StartPointGo", &CableSimple::StartPointGo);
  t.Add("EndPointGo", &CableSimple::EndPointGo);
  t.Add("CableMeshGo1", &CableSimple::CableMeshGo1);
  t.Add("CableMeshGo2", &CableSimple::CableMeshGo2);
}

}  // namespace hw
