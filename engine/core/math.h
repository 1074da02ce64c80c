#pragma once
// Vector and rotation vocabulary of the engine: glm types, a left-handed frame with +Y up and
// +Z forward, angles in degrees at the API (as the game's data gives them).

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/mat4x4.hpp>

namespace eng {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace vec3 {
inline constexpr Vector3 zero{0.f, 0.f, 0.f};
inline constexpr Vector3 one{1.f, 1.f, 1.f};
inline constexpr Vector3 up{0.f, 1.f, 0.f};
inline constexpr Vector3 down{0.f, -1.f, 0.f};
inline constexpr Vector3 forward{0.f, 0.f, 1.f};
inline constexpr Vector3 back{0.f, 0.f, -1.f};
inline constexpr Vector3 right{1.f, 0.f, 0.f};
inline constexpr Vector3 left{-1.f, 0.f, 0.f};
}  // namespace vec3

inline const Quaternion kIdentity{1.f, 0.f, 0.f, 0.f};

float SqrMagnitude(const Vector3& v);
float Magnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
float SqrDistance(const Vector3& a, const Vector3& b);
// Unit vector, or zero for vectors too short to normalize (never NaN).
Vector3 Normalized(const Vector3& v);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
// Unsigned angle in degrees, 0 to 180; 0 when either vector is zero.
float Angle(const Vector3& from, const Vector3& to);
// Signed angle in degrees about an axis, -180 to 180.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);

// Rotation by Euler angles in degrees, applied Z, then X, then Y (the engine's convention).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
Vector3 EulerAngles(const Quaternion& q);  // each in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as near `upwards` as possible; identity
// for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);

// Whether a double rounds to a finite float (values just above the largest float still round
// down to it).
inline bool FitsFloat(double d) {
  constexpr double kOverflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
  return d < kOverflow && d > -kOverflow;
}

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float LerpF(float a, float b, float t);
float MoveTowardsF(float current, float target, float maxDelta);
// Difference of two angles in degrees, -180 to 180.
float DeltaAngle(float current, float target);
inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

}  // namespace eng
