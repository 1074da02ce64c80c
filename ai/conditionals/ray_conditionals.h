#pragma once
// Whether a ray from the role's hip meets something within a few metres: along a direction in
// world axes, along the role's forward, or from a point ahead along an offset in the role's own
// axes. The lengths of the vector members are taken once, on awake.

#include <cstdint>

#include "ai/conditionals/base_conditional.h"
#include "engine/bt/param_types.h"

namespace eng {
enum class QueryTriggers : std::uint8_t;
}

namespace hw {

// The rays' trigger rule unless the file says otherwise: triggers ignored.
inline constexpr auto kRayIgnoresTriggers = static_cast<eng::QueryTriggers>(1);

class IsRayCastDir : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  eng::bt::LayerMask m_vLayerMask;
  eng::Vector3 m_vDir{0.f};
  eng::QueryTriggers m_eQueryTriggerInteraction = kRayIgnoresTriggers;
  float m_fDistance = 0.f;
};

class IsRayCastForward : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  eng::bt::LayerMask m_vLayerMask;
  float m_fDistance = 3.f;
  eng::QueryTriggers m_eQueryTriggerInteraction = kRayIgnoresTriggers;
};

class IsRayCastForwardOffset : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  eng::bt::LayerMask m_vLayerMask;
  eng::Vector3 m_vOffset{0.f};
  float m_fForwardDistance = 1.f;
  eng::QueryTriggers m_eQueryTriggerInteraction = kRayIgnoresTriggers;
  float m_fDistance = 0.f;
};

void RegisterRayConditionals();

}  // namespace hw
