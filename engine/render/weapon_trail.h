#pragma once
// The trail a swung blade leaves, headless: while emitting it keeps where its object's base and
// tip were at the end of each of the last frames (a fixed ring, filled after the animation has
// moved the blade), so tests and the runner can see the blade's path; nothing is drawn.

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class FieldTable;

class WeaponTrail final : public Component {
 public:
  static constexpr int kMaxSamples = 16;

  float tipLength = 1.f;  // metres from the object's origin along its forward axis

  // Starts a new trail (the old samples are dropped); a running trail goes on.
  void Activate();
  // Stops emitting; the samples stay readable until the next activation.
  void Deactivate();
  bool emitting() const { return emitting_; }
  // Trails started since the component was made.
  int activationCount() const { return activations_; }

  struct Sample {
    Vector3 base{0.f};
    Vector3 tip{0.f};
  };
  // Samples held, at most kMaxSamples; age 0 is the newest.
  int sampleCount() const { return count_; }
  const Sample& SampleAt(int age) const;

  void OnLateUpdate() override;
  void OnDisable() override { emitting_ = false; }

  static void Reflect(FieldTable& t);

 private:
  std::array<Sample, kMaxSamples> samples_{};
  int head_ = 0;  // where the next sample goes
  int count_ = 0;
  int activations_ = 0;
  bool emitting_ = false;
};

}  // namespace eng
