#pragma once
// The engine's one random generator (xorshift128), seeded by the host. Every game draw uses it,
// so a seed fixes a run.

#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class Random {
 public:
  explicit Random(std::uint32_t seed = 0) { InitState(seed); }
  void InitState(std::uint32_t seed);
  std::uint32_t NextUInt();
  // [0, 1], both ends included.
  float Value();
  // [min, max], both ends included.
  float Range(float min, float max);
  // [min, max): the maximum is never returned; min when min == max. With min > max the draw
  // lies in (max, min].
  int Range(int min, int max);
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();
  Vector3 OnUnitSphere();

 private:
  std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

}  // namespace eng
