#pragma once
// The engine's render and quality settings. Headless nothing is drawn, but every value the game
// sets is held here and can be read back: the quality settings (level-of-detail bias, target
// frame rate, the pipeline's batching switch), the render-pipeline asset in use (MSAA, HDR,
// depth and opaque textures, shadow distance and cascades) with its renderer data and the
// renderer features' active flags, the pipeline's shaders by name and the engine's materials.
//
// Time and physics settings that the quality presets also set live where they act: the fixed
// step and the longest frame delta in eng::Time (they drive the frame loop), the solver
// iterations in eng::Physics. The target frame rate is recorded only: the host steps frames
// itself.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace eng {

class GameObject;

class Material;
class Shader;

// A pass of the renderer that can be switched on and off (a screen effect, water).
class RendererFeature {
 public:
  explicit RendererFeature(std::string name, bool active = true) : name_(std::move(name)), active_(active) {}
  const std::string& name() const { return name_; }
  bool isActive() const { return active_; }
  void SetActive(bool active) { active_ = active; }

 private:
  std::string name_;
  bool active_;
};

// What a camera renders with: the ordered list of renderer features.
struct RendererData {
  std::vector<std::shared_ptr<RendererFeature>> rendererFeatures;
};

class RenderPipelineAsset {
 public:
  RenderPipelineAsset() : rendererData_(std::make_shared<RendererData>()) {}

  // 1 (off), 2, 4 or 8 samples; other values take the nearest of these.
  int msaaSampleCount() const { return msaaSampleCount_; }
  void SetMsaaSampleCount(int samples);
  bool supportsHDR() const { return hdr_; }
  void SetSupportsHDR(bool on) { hdr_ = on; }
  bool supportsCameraDepthTexture() const { return depthTexture_; }
  void SetSupportsCameraDepthTexture(bool on) { depthTexture_ = on; }
  bool supportsCameraOpaqueTexture() const { return opaqueTexture_; }
  void SetSupportsCameraOpaqueTexture(bool on) { opaqueTexture_ = on; }
  // Metres, at least 0.
  float shadowDistance() const { return shadowDistance_; }
  void SetShadowDistance(float metres);
  // 1 (no cascades), 2, 3 or 4; other values are kept within that range.
  int shadowCascadeCount() const { return shadowCascadeCount_; }
  void SetShadowCascadeCount(int count);
  // The renderer data the pipeline's cameras use; never null.
  const std::shared_ptr<RendererData>& rendererData() const { return rendererData_; }

 private:
  std::shared_ptr<RendererData> rendererData_;
  int msaaSampleCount_ = 1;
  int shadowCascadeCount_ = 1;
  float shadowDistance_ = 50.f;
  bool hdr_ = true;
  bool depthTexture_ = false;
  bool opaqueTexture_ = false;
};

struct QualitySettings {
  float lodBias = 1.f;
  int targetFrameRate = -1;  // frames per second; -1 = the platform's default
  bool useScriptableRenderPipelineBatching = true;
};

// The names of the pipeline's shaders that game code looks up.
inline constexpr std::string_view kLitShaderName = "Pipeline/Lit";
inline constexpr std::string_view kSimpleLitShaderName = "Pipeline/Simple Lit";
inline constexpr std::string_view kUnlitShaderName = "Pipeline/Unlit";

class RenderSystem final : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;
  static RenderSystem& Of(Engine& engine) { return engine.System<RenderSystem>(); }
  static RenderSystem& Current() { return Of(Engine::Current()); }

  QualitySettings& quality() { return quality_; }
  const QualitySettings& quality() const { return quality_; }
  // The graphics settings' pipeline in use; never null.
  const std::shared_ptr<RenderPipelineAsset>& renderPipeline() const { return pipeline_; }
  void SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> pipeline);

  // The pipeline's shaders: the lit, simple-lit and unlit ones, and any added.
  std::shared_ptr<const Shader> FindShader(std::string_view name) const;
  const std::shared_ptr<const Shader>& AddShader(std::string name);

  // A material the engine owns; Destroy on it frees it at the end of the frame.
  Material* CreateMaterial(std::string name, std::shared_ptr<const Shader> shader);

  // Static batching: the meshes of the objects (each with a mesh filter showing a mesh and a
  // mesh renderer with a material) are combined by shared material into one batch per material,
  // and the objects become static. An object batched again leaves its earlier batch; objects
  // without a mesh or material are skipped. Headless the batches are records.
  struct StaticBatch {
    Handle<Material> material;
    std::vector<Handle<GameObject>> objects;
    int vertexCount = 0;
    Handle<GameObject> root;  // the object the batch is rooted at; none when batched by list
  };
  void StaticBatchCombine(const std::vector<GameObject*>& objects);
  // Batches the static objects below the root, the root included, inactive ones too, rooted at it.
  void StaticBatchCombine(GameObject& root);
  // The batches made so far (objects destroyed since read none), and how many combines made some.
  const std::vector<StaticBatch>& staticBatches() const { return staticBatches_; }
  int staticBatchRebuilds() const { return staticBatchRebuilds_; }

  void OnFrameEnd() override;

 private:
  void StaticBatchCombine(const std::vector<GameObject*>& objects, GameObject* root);
  std::vector<StaticBatch> staticBatches_;
  int staticBatchRebuilds_ = 0;
  QualitySettings quality_;
  std::shared_ptr<RenderPipelineAsset> pipeline_;
  std::vector<std::shared_ptr<const Shader>> shaders_;
  std::vector<std::unique_ptr<Material>> materials_;
};

// Names the render components for content files.
void RegisterRenderComponents();

}  // namespace eng
