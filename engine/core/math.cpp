/*
 * Vector and rotation arithmetic on glm types, with degrees at the interface and radians only
 * around the trigonometric calls. The functions keep no state and build on one another: Normalized
 * supplies unit axes to AngleAxis, LookRotation and FromToRotation, and the angle between two
 * rotations sets the step of RotateTowards. Directions too short to normalize give a neutral
 * result, such as the identity, instead of NaN.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float SqrDistance(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b); }

Vector3 Normalized(const Vector3& v) {
  const float m = Magnitude(v);
  return m > 1e-5f ? v / m : vec3::zero;
}

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

float Angle(const Vector3& from, const Vector3& to) {
  const float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.f;
  // Rounding can carry the quotient just past 1 for parallel vectors, and acos would then return
  // NaN.
  const float d = Clamp(Dot(from, to) / denom, -1.f, 1.f);
  return std::acos(d) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float unsignedAngle = Angle(from, to);
  // The cross product tells the turning side: forward to right about up crosses to +up, so the
  // angle is +90. A zero dot counts as positive.
  const float sign = Dot(axis, Cross(from, to)) < 0.f ? -1.f : 1.f;
  return unsignedAngle * sign;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 d = target - current;
  const float dist = Magnitude(d);
  if (dist <= maxDelta || dist == 0.f) return target;
  return current + d / dist * maxDelta;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  const float sq = SqrMagnitude(normal);
  if (sq < 1e-15f) return v;
  return v - normal * (Dot(v, normal) / sq);
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = Normalized(axis);
  if (n == vec3::zero) return kIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
  // Z first, then X, then Y: q = qy * qx * qz.
  return AngleAxis(y, vec3::up) * AngleAxis(x, vec3::right) * AngleAxis(z, vec3::forward);
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0.f) a += 360.f;
  // Adding 360 to a tiny negative angle such as -1e-9 rounds to 360 itself, which must come back
  // as 0.
  if (a >= 360.f) a -= 360.f;
  return a;
}

Vector3 EulerAngles(const Quaternion& qin) {
  const Quaternion q = glm::normalize(qin);
  // Inverse of Euler above (YXZ intrinsic order).
  const float sinX = Clamp(2.f * (q.w * q.x - q.y * q.z), -1.f, 1.f);
  float x, y, z;
  // Within about 0.26 degrees of straight up or down, the Y and Z turns share one axis and only
  // their combination is defined: x snaps to 90 or -90, y takes the whole turn and z is 0.
  if (std::fabs(sinX) > 0.99999f) {
    x = std::copysign(90.f, sinX);
    y = std::atan2(2.f * (q.w * q.y - q.x * q.z), 1.f - 2.f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    z = 0.f;
  } else {
    x = std::asin(sinX) * kRad2Deg;
    y = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    z = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& upwards) {
  const Vector3 f = Normalized(forward);
  if (f == vec3::zero) return kIdentity;
  Vector3 r = Cross(upwards, f);
  // A zero `upwards` also ends here; the substitute axis is chosen well away from f, so this cross
  // product cannot vanish.
  if (SqrMagnitude(r) < 1e-12f) {
    // Forward parallel to up: any perpendicular right will do.
    r = Cross(std::fabs(f.y) < 0.9f ? vec3::up : vec3::right, f);
  }
  r = Normalized(r);
  const Vector3 u = Cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = Normalized(from), b = Normalized(to);
  if (a == vec3::zero || b == vec3::zero) return kIdentity;
  const float d = Clamp(Dot(a, b), -1.f, 1.f);
  if (d > 0.999999f) return kIdentity;
  // Opposite vectors have no usable cross product. Any axis perpendicular to a gives the half
  // turn, and up replaces right when a lies along x.
  if (d < -0.999999f) {
    Vector3 axis = Cross(vec3::right, a);
    if (SqrMagnitude(axis) < 1e-6f) axis = Cross(vec3::up, a);
    return AngleAxis(180.f, axis);
  }
  return glm::normalize(glm::angleAxis(std::acos(d), Normalized(Cross(a, b))));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value. Angles below about 0.16 degrees read
  // as 0.
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return d > 0.999999f ? 0.f : std::acos(std::min(d, 1.f)) * 2.f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Differences too small for Angle to report finish at once, whatever maxDegrees is.
  if (angle == 0.f) return to;
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float LerpF(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float MoveTowardsF(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.f);
  // From 350 to 10 the difference is -340, which folds to 20, the short way round. A half turn
  // comes out as 180, not -180.
  if (d < 0.f) d += 360.f;
  if (d > 180.f) d -= 360.f;
  return d;
}

}  // namespace eng
