#pragma once
// A group of particle systems chosen by the camera's squared distance: the effect's levels of
// detail. It belongs to the presentation, but effects, buffs and characters below it play
// through it, so it lives here, below them all, and includes nothing of theirs.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class FieldTable;
class ParticleSystem;
}  // namespace eng

namespace hw {

struct OptimizeArray {
  eng::Handle<eng::ParticleSystem> m_pParticleSystem;
  float m_fSqrDistance = 0.f;  // plays while the camera's squared distance is below this
};

class OptimizeGroup final : public eng::Component {
 public:
  std::vector<OptimizeArray> m_pOptimizeArray;

  // Plays the first system, in array order, whose threshold is greater than the value; none
  // when no threshold is.
  void PlayByDistance(float sqrDistance);
  // Plays every system whose threshold is greater than the value.
  void PlayAllByDistance(float sqrDistance);
  // Stops and clears every system of the group (an effect back in its pool).
  void ClearAll();

  void OnCreate() override;

  // Content gives the array as two lists of the same length: the systems (child paths) and
  // their thresholds.
  static void Reflect(eng::FieldTable& t);

 private:
  std::vector<eng::Handle<eng::ParticleSystem>> systems_;
  std::vector<float> sqrDistances_;
};

}  // namespace hw
