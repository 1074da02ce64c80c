#pragma once
// Components that would draw: mesh renderers with their shared material and shadow casting,
// lights with their shadow mode, range and culling mask, trails and lines, and a camera's render data with its post-processing switch and
// a post-processing volume. Headless they draw nothing and hold what the game sets.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_info.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Engine;
class FieldTable;
class Material;
class MaterialAsset;
class GameObject;
class Mesh;

enum class ShadowCastingMode : std::uint8_t { Off, On, TwoSided, ShadowsOnly };

// Values that one renderer draws with over its shared material (a team colour), so that the
// material stays shared. Headless it keeps the colours by property name.
class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, const Vector4& color);
  // The colour set under the name, or none.
  std::optional<Vector4> GetColor(std::string_view name) const;
  // Vectors (a texture's tiling and offset) are kept apart from colours, as a shader reads them.
  void SetVector(std::string_view name, const Vector4& value);
  std::optional<Vector4> GetVector(std::string_view name) const;
  bool isEmpty() const { return colors_.empty() && vectors_.empty(); }
  void Clear() {
    colors_.clear();
    vectors_.clear();
  }

 private:
  std::vector<std::pair<std::string, Vector4>> colors_;
  std::vector<std::pair<std::string, Vector4>> vectors_;
};

class Renderer : public Component {
 public:
  ShadowCastingMode shadowCastingMode() const { return shadowCasting_; }
  void SetShadowCastingMode(ShadowCastingMode mode) { shadowCasting_ = mode; }
  // The material shared with every renderer that uses it (set in code, else the material
  // file's); none once it is destroyed.
  Material* sharedMaterial() const;
  void SetSharedMaterial(Material* material);
  // The renderer keeps a copy of the block; an empty block drops the override.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock_; }
  bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }

  // Content fields: shadowCastingMode, material (a material file's resource path).
  static void Reflect(FieldTable& t);

 private:
  Handle<Material> sharedMaterial_;
  MaterialPropertyBlock propertyBlock_;
  std::shared_ptr<const MaterialAsset> materialFile_;
  ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
};

class MeshRenderer final : public Renderer {};
// A mesh bent by a skeleton: the mesh, the bones its vertices follow (their objects, in the
// mesh's bone order) and one material per sub-mesh.
class SkinnedMeshRenderer final : public Renderer {
 public:
  std::shared_ptr<const Mesh> sharedMesh;
  std::vector<Handle<GameObject>> bones;
  std::vector<Handle<Material>> sharedMaterials;
};

// A trail behind a moving object, headless: it keeps whether it emits and how long a point
// lives, and counts the clears that wipe what it has laid (a pooled projectile clears its trail
// so that a reused one does not draw a line from where it was).
class TrailRenderer final : public Renderer {
 public:
  float time = 0.2f;  // seconds a point of the trail lives
  bool emitting = true;
  void Clear() { ++clearCount_; }
  int clearCount() const { return clearCount_; }

  static void Reflect(FieldTable& t);

 private:
  int clearCount_ = 0;
};

// A line through a list of points (a bow's string), headless: it keeps its points.
class LineRenderer final : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0u, Vector3(0.f)); }
  // Points outside the count are ignored (set) or the origin (get).
  void SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = position;
  }
  Vector3 GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)] : Vector3(0.f);
  }

  static void Reflect(FieldTable& t);

 private:
  std::vector<Vector3> positions_;
};

enum class LightShadows : std::uint8_t { None, Hard, Soft };

class Light final : public Component {
 public:
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows shadows) { shadows_ = shadows; }
  float range = 10.f;  // metres the light reaches
  std::int32_t cullingMask = -1;  // the layers it lights
  // Every light on an object active in the hierarchy, in the engine's object order.
  static void FindAll(Engine& engine, std::vector<Light*>& out);

  static void Reflect(FieldTable& t);

 private:
  LightShadows shadows_ = LightShadows::Soft;
};

// The pipeline's extra data of a camera.
class CameraRenderData final : public Component {
 public:
  bool renderPostProcessing() const { return renderPostProcessing_; }
  void SetRenderPostProcessing(bool on) { renderPostProcessing_ = on; }

  static void Reflect(FieldTable& t);

 private:
  bool renderPostProcessing_ = true;
};

// A volume of post-processing effects; the component's enabled flag switches it.
class PostProcessVolume final : public Component {};

// Content files name the modes.
namespace render_names {
template <class E, std::size_t N>
struct Table {
  static std::optional<std::int64_t> ValueOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
      if (names[i] == name) return static_cast<std::int64_t>(i);
    return std::nullopt;
  }
  static std::string_view NameOf(const std::array<std::string_view, N>& names, std::int64_t value) {
    return value >= 0 && value < static_cast<std::int64_t>(N) ? names[static_cast<std::size_t>(value)] : std::string_view();
  }
};
inline constexpr std::array<std::string_view, 4> kShadowCasting = {"Off", "On", "TwoSided", "ShadowsOnly"};
inline constexpr std::array<std::string_view, 3> kLightShadows = {"None", "Hard", "Soft"};
}  // namespace render_names

template <>
struct EnumNames<ShadowCastingMode> {
  using T = render_names::Table<ShadowCastingMode, 4>;
  static std::optional<std::int64_t> ValueOf(std::string_view n) { return T::ValueOf(render_names::kShadowCasting, n); }
  static std::string_view NameOf(std::int64_t v) { return T::NameOf(render_names::kShadowCasting, v); }
};
template <>
struct EnumNames<LightShadows> {
  using T = render_names::Table<LightShadows, 3>;
  static std::optional<std::int64_t> ValueOf(std::string_view n) { return T::ValueOf(render_names::kLightShadows, n); }
  static std::string_view NameOf(std::int64_t v) { return T::NameOf(render_names::kLightShadows, v); }
};

}  // namespace eng
