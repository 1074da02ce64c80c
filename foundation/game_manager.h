#pragma once
// The one global component of the run: caches the engine's frame clock into static fields that
// every subsystem reads, and owns the scene flow.

#include <cstdint>

#include "engine/core/component.h"

namespace hw {

class GameManager : public eng::Component {
 public:
  // The frame clock, written once per frame by the live game manager only (seconds).
  static inline std::int32_t m_iTimeframeCount = 0;
  static inline float m_fPlayedTime = 0.f;
  static inline float m_fTime = 0.f;
  static inline float m_fUnscaledTime = 0.f;
  static inline float m_fDeltaTime = 0.f;
  static inline float m_fRealtimeSinceStartup = 0.f;
};

}  // namespace hw
