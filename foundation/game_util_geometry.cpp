/*
 * Answers small geometric questions, clamps angles and turns floats into integers. The capsule
 * test reduces to the squared distance from a segment, and BoxColliderFrame prepares the three
 * values IsPointInBox takes, so many points can be tested against one box without reading its
 * transform again. Rounding, truncation and integer addition all end in Saturate, which makes the
 * final cast to 32 bits. The random helpers share the engine's generator, so each call shifts the
 * draws that come after it.
 */
#include "foundation/game_util_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace hw::GameUtil {

using eng::Vector3;

float DistancePointToLine(const Vector3& origin, const Vector3& direction, const Vector3& point) {
  return eng::Magnitude(eng::Cross(direction, point - origin));
}

Vector3 ProjectPointOnLine(const Vector3& origin, const Vector3& direction, const Vector3& point) {
  // Dividing by the squared length lets the direction have any length: from the origin along (2,
  // 0, 0), the point (3, 5, 0) gives 6 / 4 = 1.5 and so (3, 0, 0).
  const float dd = eng::Dot(direction, direction);
  // The smallest positive single: only a true zero direction (or an underflow) is degenerate.
  if (dd < std::numeric_limits<float>::denorm_min()) return origin;
  return origin + direction * (eng::Dot(direction, point - origin) / dd);
}

// Here d is the offset from a to the far end, while SqrDistancePointToSegment takes the far end
// itself and the point first; the types are the same, so the compiler won't notice a mix-up.
float DistancePointToSegment(const Vector3& a, const Vector3& d, const Vector3& p) {
  const float m = eng::Dot(d, d);
  if (m == 0.f) return eng::Magnitude(p - a);
  // The position along the segment, 0 at a and 1 at a + d. With a = 0, d = (10, 0, 0) and p = (13,
  // 4, 0) it is 1.3, so the far end is nearest and the distance is 5.
  const float s = eng::Dot(d, p - a) / m;
  if (s < 0.f) return eng::Magnitude(p - a);
  if (s > 1.f) return eng::Magnitude(p - (a + d));
  return eng::Magnitude(p - (a + d * s));
}

float SqrDistancePointToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 e = b - a;
  // Equal ends would divide 0 by 0, and the clamp would pass the NaN on. A capsule no longer than
  // its two caps arrives here with equal ends.
  if (a == b) return eng::SqrMagnitude(p - a);
  const float s = std::clamp(eng::Dot(p - a, e) / eng::Dot(e, e), 0.f, 1.f);
  return eng::SqrMagnitude(p - (a + e * s));
}

bool IsPointInCollider(const Vector3& point, const eng::Collider* collider) {
  if (!collider) return false;
  // Sizes below are in the collider's own units.
  const Vector3 local = collider->transform().InverseTransformPoint(point);
  switch (collider->type()) {
    case eng::ColliderType::Box: {
      const auto& box = static_cast<const eng::BoxCollider&>(*collider);
      const Vector3 d = glm::abs(local - box.center());
      const Vector3 half = box.size() * 0.5f;
      return d.x <= half.x && d.y <= half.y && d.z <= half.z;
    }
    case eng::ColliderType::Sphere: {
      const auto& sphere = static_cast<const eng::SphereCollider&>(*collider);
      return eng::Magnitude(local - sphere.center()) <= sphere.radius();
    }
    case eng::ColliderType::Capsule: {
      const auto& capsule = static_cast<const eng::CapsuleCollider&>(*collider);
      // Half the length of the straight part. Height 2 and radius 0.5 give 0.5; a height below
      // twice the radius gives 0, and the capsule is tested as a sphere.
      const float h = std::max(capsule.height() * 0.5f - capsule.radius(), 0.f);
      Vector3 axis(0.f);
      // The direction is used as an index into the vector: 0 for x, 1 for y, 2 for z.
      axis[capsule.direction()] = h;
      const float r = capsule.radius();
      return SqrDistancePointToSegment(local, capsule.center() - axis, capsule.center() + axis) <= r * r;
    }
    default:
      return false;
  }
}

bool IsPointInBox(const Vector3& point, const Vector3& centre, const Vector3& halfExtents, const eng::Quaternion& q) {
  // q has to be the inverse of the box's rotation: it turns the world offset into the box's own
  // axes, where the half extents apply.
  const Vector3 v = q * (point - centre);
  return std::fabs(v.x) <= halfExtents.x && std::fabs(v.y) <= halfExtents.y && std::fabs(v.z) <= halfExtents.z;
}

void BoxColliderFrame(const eng::BoxCollider& box, Vector3& centre, Vector3& halfExtents, eng::Quaternion& rotation) {
  const eng::Transform& t = box.transform();
  centre = t.TransformPoint(box.center());
  // TransformPoint has already scaled the centre; the size is still in the collider's units and
  // needs the scale applied here.
  halfExtents = box.size() * t.lossyScale() * 0.5f;
  rotation = eng::Inverse(t.rotation());
}

namespace {
// Brings any turn into 0 to 360: -90 has floor(-0.25) = -1 and becomes 270. The clamp catches
// rounding that lands just outside the range.
float Wrap360(float x) { return std::clamp(x - std::floor(x / 360.f) * 360.f, 0.f, 360.f); }
float Fold(float x) { return x > 180.f ? x - 180.f : x; }
// Whether a lies past b, going up from 180 through 360 to 180 again. In the same half the larger
// folded angle is further on; in different halves the smaller one counts as further.
bool Beyond(float a, float b) {
  const bool apart = (a > 180.f) != (b > 180.f);
  return apart ? Fold(a) < Fold(b) : Fold(a) > Fold(b);
}
bool ShortOf(float c, float m) {
  const bool apart = (c > 180.f) != (m > 180.f);
  return apart ? Fold(c) > Fold(m) : Fold(c) < Fold(m);
}
}  // namespace

// With min -60 and max 60 the limits become 300 and 60. An angle of 350 is kept (170 is past 120,
// and 170 against 60 in the other half is short of the maximum), 200 gives 300, and 100 gives 60.
// The result is in 0 to 360, so a negative limit comes back as its positive turn.
float ClampAngle(float angle, float min, float max) {
  const float a = Wrap360(angle), lo = Wrap360(min), hi = Wrap360(max);
  const float c = Beyond(a, lo) ? a : lo;
  return ShortOf(c, hi) ? c : hi;
}

Vector3 ToVector3XZ(const eng::Vector2& v) { return {v.x, 0.f, v.y}; }

Vector3 SwapYZ(const Vector3& v) { return {v.x, v.z, v.y}; }

Vector3Int RoundToVector3Int(const Vector3& v) {
  return {RoundHalfEvenToInt32(v.x), RoundHalfEvenToInt32(v.y), RoundHalfEvenToInt32(v.z)};
}

std::int32_t IdFromPosition(const Vector3& position) {
  // The sum of the three is kept whole and saturated once.
  const double sum = static_cast<double>(TruncateToInt32(position.x)) + TruncateToInt32(position.y) +
                     TruncateToInt32(position.z);
  return TruncateToInt32(sum);
}

float RagdollHitForce(int layer, float attack) {
  const float r = eng::Engine::Current().random().Range(0.9f, 1.2f);
  // The range test must come before the shift, since shifting a 32-bit value by a negative count
  // or by 32 and more is undefined.
  const bool head = layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(StaticInfo::HeadLayerMask) >> layer) & 1u);
  // An attack of 10 counts as 40, which gives 1080 to 1440 on a head layer and 900 to 1200
  // elsewhere.
  return r * std::max(attack, 40.f) * (head ? 30.f : 25.f);
}

float RandomAverage(float min, float max, int n) {
  n = std::max(n, 1);
  eng::Random& random = eng::Engine::Current().random();
  float sum = 0.f;
  for (int i = 0; i < n; ++i) sum += random.Range(min, max);
  return sum / static_cast<float>(n);
}

float RandomHalfOpen(float min, float max) {
  // 24 bits over 2^24: 1 itself is never drawn.
  const float u = static_cast<float>(eng::Engine::Current().random().NextUInt() >> 8) * (1.f / 16777216.f);
  const float v = min + (max - min) * u;
  // The sum may still round up to the maximum; the float just below it stands in for it.
  return v < max || min >= max ? v : std::nextafter(max, min);
}

eng::Vector4 GetTeamColor(ETeam team) {
  switch (team) {
    case ETeam::TeamA: return {0.f, 0.f, 1.f, 1.f};
    case ETeam::TeamB: return {1.f, 0.f, 0.f, 1.f};
    default: return {0.5f, 0.5f, 0.5f, 1.f};
  }
}

namespace {
// Both int32 ends are exact in a double, so the comparisons in Saturate are exact too.
constexpr double kIntMin = static_cast<double>(std::numeric_limits<std::int32_t>::min());
constexpr double kIntMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
std::int32_t Saturate(double integral) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(integral)) return 0;
  if (integral <= kIntMin) return std::numeric_limits<std::int32_t>::min();
  if (integral >= kIntMax) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(integral);
}
}  // namespace

std::int32_t TruncateToInt32(double value) { return Saturate(std::trunc(value)); }

std::int32_t RoundHalfEvenToInt32(double value) {
  // Infinity has to leave early: subtracting its own floor would give NaN.
  if (std::isnan(value) || std::isinf(value)) return Saturate(value);
  // Not std::nearbyint: the result must not depend on the floating-point rounding mode.
  const double below = std::floor(value);
  const double fraction = value - below;
  double rounded = below;
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3 and gives -2.
  // For a negative odd floor fmod is -1, so the test compares with 0, not with 1.
  if (fraction > 0.5) rounded = below + 1.0;
  else if (fraction == 0.5) rounded = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
  return Saturate(rounded);
}

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  // A double holds the sum of two int32 values exactly, so it is limited only once, at the end.
  return Saturate(static_cast<double>(a) + static_cast<double>(b));
}

}  // namespace hw::GameUtil
