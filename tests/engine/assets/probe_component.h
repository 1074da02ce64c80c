/*
 * Supplies the component that the asset tests load from JSON and then read back. Reflect lists the
 * fields under the keys used in the files, EnumNames translates EKind to and from text, and
 * OnCreate keeps a snapshot of what was set when it ran. RegisterProbes has to be called before
 * content that names these types is loaded.
 */
#pragma once
// A component with a field of every content type, for the loader tests.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/enum_info.h"
#include "engine/core/field_table.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace assets_test {

enum class EKind : int { None = 0, Fast = 1, Slow = 2 };

}  // namespace assets_test

// The specialization must stand outside assets_test and come before Probe::Reflect, which passes
// an EKind member to the field table.
template <>
struct eng::EnumNames<assets_test::EKind> {
  // A name's index is its enumerator's value, so the order here must follow EKind, and the limit
  // of 3 in both functions must grow with it.
  static constexpr std::string_view kNames[] = {"None", "Fast", "Slow"};
  // The match is exact and case-sensitive. "Slow" gives 2, while "Medium" gives nullopt.
  static std::optional<std::int64_t> ValueOf(std::string_view name) {
    for (std::int64_t i = 0; i < 3; ++i)
      if (kNames[i] == name) return i;
    return std::nullopt;
  }
  // A value outside 0 to 2, such as 7, gives an empty name instead of reading past the array.
  static std::string_view NameOf(std::int64_t value) { return value >= 0 && value < 3 ? kNames[value] : ""; }
};

namespace assets_test {

class Probe : public eng::Component {
 public:
  bool m_bOn = false;
  int m_iCount = 0;
  std::uint8_t m_byLevel = 0;
  float m_fSpeed = 0.f;
  std::string m_sName;
  eng::Vector3 m_vOffset{0.f};
  eng::Quaternion m_qTurn{1.f, 0.f, 0.f, 0.f};
  EKind m_eKind = EKind::None;
  std::vector<int> m_pList;
  std::vector<EKind> m_pKinds;
  eng::Handle<eng::GameObject> m_pMuzzle;
  eng::Handle<Probe> m_pChildProbe;

  // What the component saw when it was created.
  int creates = 0;
  // Starts at -1 so that a component never created differs from one created with the default speed
  // of 0.
  float speedAtCreate = -1.f;
  bool childProbeAtCreate = false;
  void OnCreate() override {
    ++creates;
    speedAtCreate = m_fSpeed;
    childProbeAtCreate = static_cast<bool>(m_pChildProbe);
  }

  static void Reflect(eng::FieldTable& t) {
    t.Add("m_bOn", &Probe::m_bOn);
    t.Add("m_iCount", &Probe::m_iCount);
    t.Add("m_byLevel", &Probe::m_byLevel);
    t.Add("m_fSpeed", &Probe::m_fSpeed);
    t.Add("m_sName", &Probe::m_sName);
    t.Add("m_vOffset", &Probe::m_vOffset);
    t.Add("m_qTurn", &Probe::m_qTurn);
    t.Add("m_eKind", &Probe::m_eKind);
    t.Add("m_pList", &Probe::m_pList);
    t.Add("m_pKinds", &Probe::m_pKinds);
    t.Add("m_pMuzzle", &Probe::m_pMuzzle);
    t.Add("m_pChildProbe", &Probe::m_pChildProbe);
  }
};

// A derived class inherits its base's fields.
class FastProbe : public Probe {
 public:
  float m_fBoost = 0.f;
  static void Reflect(eng::FieldTable& t) {
    // The base fields are added by an explicit call; without it, content could not set m_fSpeed on
    // a FastProbe.
    Probe::Reflect(t);
    t.Add("m_fBoost", &FastProbe::m_fBoost);
  }
};

// Several fixtures call this from their constructors, so the same two names are registered again
// for test after test.
inline void RegisterProbes() {
  eng::ComponentRegistry::Instance().Register<Probe>("Probe");
  eng::ComponentRegistry::Instance().Register<FastProbe>("FastProbe");
}

}  // namespace assets_test
