/*
 * Keeps the settings within the values the engine accepts and owns the shaders and materials that
 * other code refers to. The constructor fills the shader list with the three pipeline shaders;
 * AddShader and FindShader both scan that list by name, so a name occurs in it once. Materials sit
 * in unique pointers while callers hold plain ones, and OnFrameEnd frees those that are no longer
 * alive.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/occlusion_portal.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace eng {

void RenderPipelineAsset::SetMsaaSampleCount(int samples) {
  static constexpr int kValid[] = {1, 2, 4, 8};
  int best = 1;
  // The strict comparison gives a tie to the smaller count: 3 lies one from both 2 and 4 and
  // becomes 2, and 6 becomes 4.
  for (int v : kValid)
    if (std::abs(v - samples) < std::abs(best - samples)) best = v;
  msaaSampleCount_ = best;
}

void RenderPipelineAsset::SetShadowDistance(float metres) {
  // NaN and both infinities give 0, so infinity does not work as "no limit".
  shadowDistance_ = std::isfinite(metres) ? std::max(metres, 0.f) : 0.f;
}

void RenderPipelineAsset::SetShadowCascadeCount(int count) { shadowCascadeCount_ = std::clamp(count, 1, 4); }

RenderSystem::RenderSystem(Engine&) : pipeline_(std::make_shared<RenderPipelineAsset>()) {
  for (std::string_view name : {kLitShaderName, kSimpleLitShaderName, kUnlitShaderName}) AddShader(std::string(name));
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> pipeline) {
  // A null argument leaves the pipeline in use, which keeps renderPipeline() non-null.
  if (pipeline) pipeline_ = std::move(pipeline);
}

std::shared_ptr<const Shader> RenderSystem::FindShader(std::string_view name) const {
  for (const auto& s : shaders_)
    if (s->name() == name) return s;
  return nullptr;
}

const std::shared_ptr<const Shader>& RenderSystem::AddShader(std::string name) {
  for (const auto& s : shaders_)
    if (s->name() == name) return s;
  // The reference points into the vector, so copy the pointer before adding another shader.
  return shaders_.emplace_back(std::make_shared<Shader>(std::move(name)));
}

Material* RenderSystem::CreateMaterial(std::string name, std::shared_ptr<const Shader> shader) {
  // Growth of the vector moves the unique pointers but not the materials, so the returned address
  // holds until the material is erased.
  return materials_.emplace_back(std::make_unique<Material>(std::move(name), std::move(shader))).get();
}

void RenderSystem::OnFrameEnd() {
  std::erase_if(materials_, [](const std::unique_ptr<Material>& m) { return !m->IsAlive(); });
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  return Engine::HasCurrent() ? RenderSystem::Current().FindShader(name) : nullptr;
}

void RegisterRenderComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<MeshRenderer>("MeshRenderer");
  r.Register<MeshFilter>("MeshFilter");
  r.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  r.Register<TrailRenderer>("TrailRenderer");
  r.Register<LineRenderer>("LineRenderer");
  r.Register<Light>("Light");
  r.Register<CameraRenderData>("CameraRenderData");
  r.Register<PostProcessVolume>("PostProcessVolume");
  r.Register<ParticleSystem>("ParticleSystem");
  r.Register<OcclusionPortal>("OcclusionPortal");
}

}  // namespace eng
