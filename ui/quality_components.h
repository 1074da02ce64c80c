#pragma once
// What scene objects and effect templates carry to fit drawing to the quality level and the
// camera's distance, and a few rendering helpers: per-renderer material values, occlusion
// portals that open with their box, and cables stretched between two points. They act when made,
// enabled or disabled, or at their first frame, from values the content sets.

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/enums/particle_quality.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/singleton.h"

namespace eng {
class FieldTable;
class GameObject;
class MeshRenderer;
class OcclusionPortal;
class ParticleSystem;
}  // namespace eng

namespace hw {

// Switches costly particle modules off at the low quality levels (below 0), at its first frame.
class ParticleQualityLevel : public eng::Component {
 public:
  std::vector<eng::Handle<eng::ParticleSystem>> m_pParticleSystemArray;
  EParticleQualityLevel m_eParticleQualityLevel = EParticleQualityLevel::None;

  void OnStart() override;
  static void Reflect(eng::FieldTable& t);
};

// A marker for the level-of-detail set-up; it does nothing.
class LodSizeTag : public eng::Component {};

// A marker that goes at its first frame.
class NotLodGroupTag : public eng::Component {
 public:
  void OnStart() override;
};

// Batches the static meshes below its object, rooted there, at its first frame, and goes.
class StaticBatchRoot : public eng::Component {
 public:
  void OnStart() override;
};

// The scene's water: its material follows the quality level.
class WaterSetting : public SingletonComponent<WaterSetting> {
 public:
  static constexpr std::string_view kUltraMaterial = "StylizedWater2_OceanUltra";
  static constexpr std::string_view kMediumMaterial = "StylizedWater2_OceanMedium";
  static constexpr std::string_view kLowMaterial = "StylizedWater2_OceanLow";

  eng::Handle<eng::MeshRenderer> m_pMeshRenderer;

  // The material of a level: ultra above 3, medium at 3, low below.
  static std::string_view MaterialFor(std::int32_t level);
  void SetQualityLevel(std::int32_t level);

  // Answers the settings' water hooks while it lives.
  void OnCreate() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldTable& t);
};

// Property-block values on the object's own mesh renderer at its first frame, so the material
// stays shared.
class SetPropertyBlockTiling : public eng::Component {
 public:
  static constexpr std::string_view kTilingName = "_BaseMap_OS";
  eng::Vector2 m_vTiling{1.f, 1.f};
  void OnStart() override;
};

class SetPropertyBlockColor : public eng::Component {
 public:
  static constexpr std::string_view kColorName = "_BaseColor";
  eng::Vector4 m_vColor{1.f};
  void OnStart() override;
};

// Switches its mesh renderer off whenever it is enabled.
class DisableMesh : public eng::Component {
 public:
  void OnEnable() override;
};

// Opens the listed occlusion portals of its box while it is enabled. The portals found below it
// at creation move up to its parent, so they stay when the box is switched off.
class BoxPortal : public eng::Component {
 public:
  std::vector<std::int32_t> m_pOpenIndexArray;
  std::vector<eng::Handle<eng::OcclusionPortal>> m_pOcclusionPortalArray;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::FieldTable& t);

 private:
  void SetListedOpen(bool open);
};

// One or two cable meshes stretched from a start point to an end point, with a sag (tension)
// scale, optionally random, at its first frame.
class CableSimple : public eng::Component {
 public:
  float m_fTensionFactor = 1.f;
  bool m_bRandomTension = true;
  float m_fMeshLength = 20.f;  // the length of the cable mesh at scale 1
  float m_fScale = 1.f;
  bool m_bCable1Visibility = true, m_bCable2Visibility = true;
  eng::Handle<eng::GameObject> StartPointGo, EndPointGo, CableMeshGo1, CableMeshGo2;

  void UpdateCable();
  void OnStart() override;
  static void Reflect(eng::FieldTable& t);

 private:
  void Stretch(eng::GameObject& cable, bool visible, const eng::Vector3& from, const eng::Vector3& to);
};

}  // namespace hw
