// The angle rule, the look-at searches and the angle members.
#include "ai/conditionals/angle_conditionals.h"

#include <algorithm>
#include <cmath>

#include "ai/side_characters.h"
#include "characters/character.h"
#include "characters/role.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"

namespace hw {
namespace {

// Compares the squared length, so the limit is a length of about 0.00001.
bool IsNearlyZero(const eng::Vector3& v) { return eng::Dot(v, v) < 9.9999994e-11f; }

// Finds the character with the smallest angle and keeps it in the caller's cache slot, which is
// taken by reference. angleOf returns false to leave a character out. On equal angles the first
// one visited stays.
template <class Better>
Character* CachedLook(Role& role, eng::Handle<Character>& cache, bool mate, Better&& angleOf) {
  // A living kept character is returned without measuring again, even if another now has a smaller
  // angle. Only a dead or vanished one starts a new search here.
  if (Character* kept = cache.Get(); kept && !kept->IsDie()) return kept;
  Character* best = nullptr;
  float bestAngle = 0.f;
  ForEachSideCharacter(role, mate, [&](Character& c) {
    float angle = 0.f;
    if (!angleOf(c, angle)) return;
    // The !best test lets the first accepted character in; without it no angle could be below the
    // initial 0.
    if (!best || angle < bestAngle) best = &c, bestAngle = angle;
  });
  // A search that finds nobody leaves the slot alone, so the next call searches again.
  if (best) cache = best;
  return best;
}

// The measured character and its look vector and direction pair, or false without a target.
TaskStatus BandOf(const GreaterLessFloatConditional& band, Character* target, const eng::Vector3& a,
                  const eng::Vector3& b) {
  if (!target) return TaskStatus::Failure;
  return PassOrFail(band.InBand(AngleBetween(a, b)));
}

// The role looks: its look-at point against the direction to the target, both from its position.
TaskStatus RoleLooks(const GreaterLessFloatConditional& band, Role& r, Character* target) {
  // Tested here as well as in BandOf, because the arguments below read the target before BandOf
  // runs.
  if (!target) return TaskStatus::Failure;
  const eng::Vector3 at = r.LocalPosCache();
  return BandOf(band, target, r.m_vLookAtPos - at, target->LocalPosCache() - at);
}

// The target looks: its look-at point against its direction to the role.
TaskStatus TargetLooks(const GreaterLessFloatConditional& band, Role& r, Character* target) {
  if (!target) return TaskStatus::Failure;
  const eng::Vector3 at = target->LocalPosCache();
  return BandOf(band, target, target->m_vLookAtPos - at, r.LocalPosCache() - at);
}

Character* RefCharacter(const BaseConditional* ref) { return ref ? ref->GetResult<Character>() : nullptr; }

}  // namespace

float AngleBetween(const eng::Vector3& a, const eng::Vector3& b) {
  // One root over the product of both squared lengths gives the product of the lengths, so neither
  // vector needs normalizing.
  const float d = std::sqrt(eng::Dot(a, a) * eng::Dot(b, b));
  // A vector without length has no direction; it yields 0 degrees, the same as a perfect match,
  // and avoids dividing by zero.
  if (d < 1e-15f) return 0.f;
  // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. The result
  // is unsigned, 0 to 180 degrees: (1,0,0) against (1,1,0) gives 1 / 1.414 = 0.707, so 45.
  return std::acos(std::clamp(eng::Dot(a, b) / d, -1.f, 1.f)) * 57.29578f;
}

eng::Vector3 HeadPoint(Unit& unit) { return unit.LocalPosCache() + eng::Vector3(0.f, unit.m_fFocusOffset, 0.f); }

Character* LookAtSideCharacter(Role& role, bool mate) {
  const eng::Vector3 eye = HeadPoint(role);
  const eng::Vector3 look = role.m_vLookAtPos - eye;
  // Mates and rivals have separate slots, so a search of one side does not replace the other's
  // pick.
  return CachedLook(role, mate ? role.m_pLookAtMateCharacter : role.m_pLookAtRivalCharacter, mate,
                    [&](Character& c, float& angle) {
                      angle = AngleBetween(look, HeadPoint(c) - eye);
                      return true;
                    });
}

Character* OtherLookAtSideCharacter(Role& role, bool mate) {
  const eng::Vector3 eye = HeadPoint(role);
  return CachedLook(role, mate ? role.m_pOtherMateLookAtCharacter : role.m_pOtherRivalLookAtCharacter, mate,
                    [&](Character& c, float& angle) {
                      // A look-at point practically at the world origin counts as no look, and
                      // that character is left out. If that leaves nobody, the search returns
                      // null.
                      if (IsNearlyZero(c.m_vLookAtPos)) return false;
                      const eng::Vector3 otherEye = HeadPoint(c);
                      angle = AngleBetween(eye - otherEye, c.m_vLookAtPos - otherEye);
                      return true;
                    });
}

TaskStatus IsAngleFromLookAtCharacter::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  return RoleLooks(*this, *r, LookAtSideCharacter(*r, m_bMate));
}

TaskStatus IsAngleFromLookAtCharacterOtherEye::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  Character* target = LookAtSideCharacter(*r, m_bMate);
  // Stored before the band is tested, so ResultUnit gives the target even when the angle fails,
  // and a search without a target clears the earlier one.
  m_pOtherCharacter = target;
  return TargetLooks(*this, *r, target);
}
Unit* IsAngleFromLookAtCharacterOtherEye::ResultUnit() const { return m_pOtherCharacter.Get(); }

TaskStatus IsAngleFromOtherLookAtCharacterOtherEye::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  Character* target = OtherLookAtSideCharacter(*r, m_bMate);
  m_pOtherCharacter = target;
  return TargetLooks(*this, *r, target);
}
Unit* IsAngleFromOtherLookAtCharacterOtherEye::ResultUnit() const { return m_pOtherCharacter.Get(); }

void IsAngleFromRef::Describe(eng::bt::ParamTable& t) {
  // The base adds its own parameters first; without this call they would be missing from the
  // table.
  GreaterLessMateFloatConditional::Describe(t);
  t.Add("m_pBaseConditional", &IsAngleFromRef::m_pBaseConditional);
}
TaskStatus IsAngleFromRef::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // A missing reference, or one without a character as its result, arrives as null and fails.
  return RoleLooks(*this, *r, RefCharacter(m_pBaseConditional));
}

void IsAngleFromRefOtherEye::Describe(eng::bt::ParamTable& t) {
  GreaterLessMateFloatConditional::Describe(t);
  t.Add("m_pBaseConditional", &IsAngleFromRefOtherEye::m_pBaseConditional);
}
TaskStatus IsAngleFromRefOtherEye::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  return TargetLooks(*this, *r, RefCharacter(m_pBaseConditional));
}

TaskStatus IsAngleFromLookAtLeader::OnUpdate() {
  Role* r = role();
  Character* leader = r ? r->m_pLeaderCharacter.Get() : nullptr;
  if (!leader) return TaskStatus::Failure;
  // A leader was found only through a role, so r is not null here. Both directions start at the
  // role's head and the target point is the leader's head, while RoleLooks measures between plain
  // positions.
  const eng::Vector3 eye = HeadPoint(*r);
  return BandOf(*this, leader, r->m_vLookAtPos - eye, HeadPoint(*leader) - eye);
}

// Uses the other character's facing, not its look-at point, and m_bMate decides which side it
// comes from. If it stands at the origin facing (0,0,1), a role at (0,0,5) gives 0 degrees and one
// at (5,0,0) gives 90.
TaskStatus IsRivalForwardSelf::OnUpdate() {
  Role* r = role();
  Character* other = r ? NearestSideCharacter(*r, m_bMate) : nullptr;
  if (!other) return TaskStatus::Failure;
  return BandOf(*this, other, other->ForwardCache(), r->LocalPosCache() - other->LocalPosCache());
}

void RegisterAngleConditionals() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  r.Register<IsAngleFromLookAtCharacter>("IsAngleFromLookAtCharacter");
  r.Register<IsAngleFromLookAtCharacterOtherEye>("IsAngleFromLookAtCharacterOtherEye");
  r.Register<IsAngleFromOtherLookAtCharacterOtherEye>("IsAngleFromOtherLookAtCharacterOtherEye");
  r.Register<IsAngleFromRef>("IsAngleFromRef");
  r.Register<IsAngleFromRefOtherEye>("IsAngleFromRefOtherEye");
  r.Register<IsAngleFromLookAtLeader>("IsAngleFromLookAtLeader");
  r.Register<IsRivalForwardSelf>("IsRivalForwardSelf");
}

}  // namespace hw
