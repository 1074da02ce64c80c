#pragma once
// Shaders and materials, by name. Headless nothing is drawn: a shader is a name the render
// pipeline knows, a material a name and the shader it draws with. Game code swaps shaders on
// materials (cheaper ones at low quality) and reads them back.
//
// A material is an engine object: handles to it read none once it is destroyed. Materials come
// from the render system (RenderSystem::CreateMaterial, owned by the engine, freed at the end of
// the frame they are destroyed in) or from material files by resource path (MaterialAsset,
// owned by the asset).

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/core/object.h"

namespace eng {

class Resources;

class Shader {
 public:
  explicit Shader(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  // The running engine's pipeline shader of that name; none for a name the pipeline lacks.
  static std::shared_ptr<const Shader> Find(std::string_view name);

 private:
  std::string name_;
};

class Material final : public Object {
 public:
  Material(std::string name, std::shared_ptr<const Shader> shader) : name_(std::move(name)), shader_(std::move(shader)) {}
  const std::string& name() const { return name_; }
  const std::shared_ptr<const Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<const Shader> shader) { shader_ = std::move(shader); }
  // Whether objects drawn with it are drawn as instances of one mesh.
  bool enableInstancing() const { return enableInstancing_; }
  void SetEnableInstancing(bool on) { enableInstancing_ = on; }
  // Every handle to the material reads none from now on; its memory goes with its owner.
  void Destroy() { Kill(); }

 private:
  std::string name_;
  std::shared_ptr<const Shader> shader_;
  bool enableInstancing_ = false;
};

// A material file, content/assets/<path>.json: {"kind": "material", "shader": "Pipeline/Lit"},
// with "enableInstancing": true for a material drawn as instances.
class MaterialAsset final : public Asset {
 public:
  static constexpr std::string_view kKind = "material";
  MaterialAsset(std::string path, std::shared_ptr<const Shader> shader);
  std::string_view kind() const override { return kKind; }
  // The shared material: changes to it show wherever it is used.
  Material* material() const { return material_.get(); }

 private:
  std::unique_ptr<Material> material_;
};

// Reads material files (their shader must be one of the running engine's pipeline) and mesh files.
void RegisterRenderAssets(Resources& resources);

}  // namespace eng
