#pragma once
// The game utility's vector arithmetic, repeated by many parts of the game every frame: squared
// distances (the game compares squared distances with squared ranges instead of taking roots),
// distances to lines and segments, points inside colliders and boxes, the turret angle clamp,
// small conversions, ids made from positions, the push of a ragdoll hit, averaged random numbers
// and the team colours. Pure functions of their arguments except RagdollHitForce and
// RandomAverage and RandomHalfOpen, which draw from the engine's random generator. Safe on job
// threads except those three.
//
// Float-to-integer conversions here saturate: NaN gives 0 and values beyond the 32-bit range give
// its nearest end, never undefined behaviour.

#include <cstdint>

#include "foundation/team.h"
#include "engine/core/math.h"

namespace eng {
class BoxCollider;
class Collider;
}  // namespace eng

namespace hw::GameUtil {

using Vector3Int = glm::ivec3;

// (a - b)·(a - b). Inline: searches call it for every pair of points, and its arithmetic must
// stay visible to the compiler there.
inline float SqrDistance(const eng::Vector3& a, float x, float y, float z) {
  const float dx = a.x - x, dy = a.y - y, dz = a.z - z;
  return dx * dx + dy * dy + dz * dz;
}
inline float SqrDistance(const eng::Vector3& a, const eng::Vector3& b) { return SqrDistance(a, b.x, b.y, b.z); }

// |direction × (point - origin)|: the distance to the line when the direction has length 1 (a
// direction of length L scales it by L).
float DistancePointToLine(const eng::Vector3& origin, const eng::Vector3& direction, const eng::Vector3& point);
// The point of the line nearest to `point`; the origin for a zero direction.
eng::Vector3 ProjectPointOnLine(const eng::Vector3& origin, const eng::Vector3& direction, const eng::Vector3& point);
// Distance from p to the segment from a to a + d.
float DistancePointToSegment(const eng::Vector3& a, const eng::Vector3& d, const eng::Vector3& p);
// Squared distance from p to the segment from a to b.
float SqrDistancePointToSegment(const eng::Vector3& p, const eng::Vector3& a, const eng::Vector3& b);

// Whether the world point lies in the box, sphere or capsule collider (surface included), tested
// in the collider object's local frame (scale included); false for no collider and for meshes.
bool IsPointInCollider(const eng::Vector3& point, const eng::Collider* collider);
// Whether q × (point - centre) lies within ±halfExtents on every axis.
bool IsPointInBox(const eng::Vector3& point, const eng::Vector3& centre, const eng::Vector3& halfExtents,
                  const eng::Quaternion& q);
// The values that make IsPointInBox test the box collider: its world centre, its half extents
// in world units and the inverse of its object's world rotation.
void BoxColliderFrame(const eng::BoxCollider& box, eng::Vector3& centre, eng::Vector3& halfExtents,
                      eng::Quaternion& rotation);

// Keeps a turret's angle between min and max (degrees, any turn), as turrets and machine guns
// compare angles on the two sides of 180.
float ClampAngle(float angle, float min, float max);

// (x, 0, y).
eng::Vector3 ToVector3XZ(const eng::Vector2& v);
// (x, z, y).
eng::Vector3 SwapYZ(const eng::Vector3& v);
// Each coordinate to the nearest integer, halves to the even one (saturating).
Vector3Int RoundToVector3Int(const eng::Vector3& v);
// x, y and z each truncated toward zero, summed (saturating): the id of props and generators.
std::int32_t IdFromPosition(const eng::Vector3& position);

// The push of a killing hit on a ragdoll part: r × max(attack, 40) × (30 on a head layer of
// StaticInfo::HeadLayerMask, else 25), r uniform in [0.9, 1.2].
float RagdollHitForce(int layer, float attack);
// The mean of n uniform draws from [min, max]. Fewer than one draw cannot have a mean: n below 1
// counts as 1.
float RandomAverage(float min, float max, int n);
// A uniform draw from [min, max): the maximum itself never comes out (min when both are equal).
float RandomHalfOpen(float min, float max);

// Team A blue (0, 0, 1, 1), team B red (1, 0, 0, 1), any other grey (0.5, 0.5, 0.5, 1), as
// (r, g, b, a).
eng::Vector4 GetTeamColor(ETeam team);

// Saturating conversions for counts, damage and angles: NaN gives 0, values beyond the int32
// range its nearest end.
std::int32_t TruncateToInt32(double value);   // toward zero
std::int32_t RoundHalfEvenToInt32(double value);  // to the nearest, halves to the even one
// a + b, kept within the int32 range.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);

}  // namespace hw::GameUtil
