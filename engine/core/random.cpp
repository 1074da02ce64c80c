/*
 * Advances a four-word xorshift state and shapes its 32-bit output into floats, integers and
 * points. Every draw goes through NextUInt, so the order and number of calls decide all later
 * results.
 */
#include "engine/core/random.h"

#include <cmath>

namespace eng {

void Random::InitState(std::uint32_t seed) {
  // Spread the seed over the state; xorshift must never start all-zero.
  x_ = seed;
  // Seed 0 still gives a usable state, since y_ becomes 1.
  y_ = x_ * 1812433253u + 1u;
  z_ = y_ * 1812433253u + 1u;
  w_ = z_ * 1812433253u + 1u;
  if ((x_ | y_ | z_ | w_) == 0) w_ = 1;
}

std::uint32_t Random::NextUInt() {
  const std::uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
  return w_;
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps: exactly 0 and exactly 1 are both reachable.
  return static_cast<float>(NextUInt() >> 8) * (1.f / 16777215.f);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (min == max) return min;
  const bool reversed = min > max;
  // 64-bit arithmetic keeps the widest ranges from overflowing. Range(5, 2) gives lo = 3 and span
  // = 3, so 3, 4 or 5.
  const std::int64_t lo = reversed ? static_cast<std::int64_t>(max) + 1 : min;
  const std::uint64_t span = reversed ? static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max)
                                      : static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection sampling keeps the draw unbiased for any span.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t r;
  // limit is the largest multiple of span within 2^32; for span 3 only 4294967295 is drawn again.
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    const Vector3 v{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (SqrMagnitude(v) <= 1.f) return v;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 v{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (v.x * v.x + v.y * v.y <= 1.f) return v;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    const Vector3 v = InsideUnitSphere();
    const float m = Magnitude(v);
    // Points next to the centre are redrawn, as dividing by a tiny length would lose precision.
    if (m > 1e-4f) return v / m;
  }
}

}  // namespace eng
