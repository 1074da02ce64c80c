#pragma once
// Critically damped smoothing toward a target, one step at a time: the value settles in about
// smoothTime seconds without overshooting, carrying its velocity from step to step.

#include <algorithm>

namespace eng {

// Moves `current` toward `target` over one step of `deltaTime` seconds; `velocity` (units per
// second) is the state kept between steps. A step of 0 or less changes nothing.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  if (!(deltaTime > 0.f)) return current;
  smoothTime = std::max(smoothTime, 1e-4f);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // A close fit of exp(-x) that stays stable for large steps.
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never past the target: a step that would cross it lands on it and stops.
  if ((target - current > 0.f) == (result > target)) {
    result = target;
    velocity = 0.f;
  }
  return result;
}

}  // namespace eng
