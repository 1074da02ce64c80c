#pragma once
// Small parallel jobs over points and transforms: plain records scheduled from the main thread
// on the engine's workers, each call returning only when all its results are written.

#include <cstdint>
#include <span>

#include "engine/core/math.h"

namespace eng {
class Transform;
}

namespace hw {

// For every query point, the index of the nearest candidate point (smallest squared distance;
// the first of equals), or -1 when there are no candidates.
struct NearestPointJob {
  std::span<const eng::Vector3> m_pQueryPoints;
  std::span<const eng::Vector3> m_pCandidatePoints;
  std::span<std::int32_t> m_pNearestIndices;  // one per query point

  std::int32_t NearestTo(const eng::Vector3& query) const;
  // Parallel over the query points; only min(query points, results) are written.
  void Run(int grain = 16) const;
};

// Every transform's world position into the buffer at the transform's index (zero for a null
// transform).
struct TransformPositionJob {
  std::span<const eng::Transform* const> m_pTransforms;
  std::span<eng::Vector3> m_pPositions;

  void Run(int grain = 64) const;
};

// Moves each transform's local position by (1, 1, 1) × the delta. Moving scene objects is the
// main thread's work (jobs may only read them), so it runs there.
struct DemoTransformJob {
  float m_fDeltaTime = 0.f;

  void Run(std::span<eng::Transform* const> transforms) const;
};

}  // namespace hw
