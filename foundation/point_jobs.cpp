/*
 * Searches for nearest points in parallel, passes position copying on to the engine, and moves
 * transforms in a plain loop on the calling thread.
 */
#include "foundation/point_jobs.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"  // the job header's hits name their collider
#include "engine/jobs/jobs.h"
#include "foundation/game_util_geometry.h"

namespace hw {

std::int32_t NearestPointJob::NearestTo(const eng::Vector3& query) const {
  std::int32_t nearest = -1;
  float best = 0.f;
  for (std::size_t i = 0; i < m_pCandidatePoints.size(); ++i) {
    const float sqr = GameUtil::SqrDistance(m_pCandidatePoints[i], query);
    // The first candidate is taken whatever its distance, since best means nothing until then.
    // Strict less keeps the earliest of equals: squared distances 9, 4, 4 give index 1.
    if (nearest < 0 || sqr < best) {
      best = sqr;
      nearest = static_cast<std::int32_t>(i);
    }
  }
  return nearest;
}

void NearestPointJob::Run(int grain) const {
  const int n = static_cast<int>(std::min(m_pQueryPoints.size(), m_pNearestIndices.size()));
  eng::jobs::ParallelFor(0, n, grain, [this](int i) {
    const auto at = static_cast<std::size_t>(i);
    // Each index writes only its own result, so workers need no lock.
    m_pNearestIndices[at] = NearestTo(m_pQueryPoints[at]);
  });
}

void TransformPositionJob::Run(int grain) const { eng::jobs::CopyPositions(m_pTransforms, m_pPositions, grain); }

void DemoTransformJob::Run(std::span<eng::Transform* const> transforms) const {
  const eng::Vector3 step = eng::vec3::one * m_fDeltaTime;
  // The step is in local space, so a parent's rotation and scale alter the world movement.
  for (eng::Transform* t : transforms)
    if (t) t->SetLocalPosition(t->localPosition() + step);
}

}  // namespace hw
