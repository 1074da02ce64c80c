/*
 * Turns shots into a kick and a smooth return of a weapon model. Fire moves no transform: it only
 * adds to a rotation target and a position target. OnFixedUpdate shrinks both targets towards
 * zero, then lets the two transforms follow them through SlerpVector, so shots that come faster
 * than the targets decay add up.
 */
#include "combat/weapons/recoil_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"

namespace hw {

// With a = (2,0,0), b = (0,4,0) and t = 0.5 the length is 3 and the direction turns 45 of the 90
// degrees, giving about (2.12, 2.12, 0).
eng::Vector3 SlerpVector(const eng::Vector3& a, const eng::Vector3& b, float t) {
  t = eng::Clamp01(t);
  const float la = eng::Magnitude(a), lb = eng::Magnitude(b);
  // A zero vector has no direction, and dividing by its length would give NaN.
  if (la < 1e-6f || lb < 1e-6f) return eng::Lerp(a, b, t);
  const eng::Vector3 da = a / la, db = b / lb;
  // Rounding can push the dot product just past 1, where acos returns NaN.
  const float cosine = std::clamp(eng::Dot(da, db), -1.f, 1.f);
  const float omega = std::acos(cosine);
  const float length = la + (lb - la) * t;
  if (omega < 1e-5f) return eng::Normalized(eng::Lerp(da, db, t)) * length;
  // Opposite directions turn about any axis across them.
  eng::Vector3 across = db - da * cosine;
  if (eng::SqrMagnitude(across) < 1e-10f) {
    // The helper axis must not be parallel to da, or the cross product would vanish; up takes over
    // once da lies close to the x axis.
    across = eng::Cross(da, std::fabs(da.x) < 0.9f ? eng::vec3::right : eng::vec3::up);
  }
  across = eng::Normalized(across);
  const float turned = omega * t;
  return (da * std::cos(turned) + across * std::sin(turned)) * length;
}

void New_Weapon_Recoil_Script::Fire() {
  eng::Random& random = eng::GetEngine().random();
  const eng::Vector3& s = aim ? m_fRecoilRotationScope : m_fRecoilRotation;
  const eng::Vector3& k = aim ? m_pRecoilKickBackScope : m_fRecoilKickBack;
  // The x kick is added in full, while y and z fall randomly to either side.
  m_fRotCurrentRecoil += eng::Vector3(s.x, random.Range(-s.y, s.y), random.Range(-s.z, s.z));
  m_fPosCurrentRecoil += eng::Vector3(random.Range(-k.x, k.x), random.Range(-k.y, k.y), k.z);
}

void New_Weapon_Recoil_Script::OnFixedUpdate() {
  const float dt = GameManager::m_fDeltaTime;
  const float step = eng::GetTime().fixedDeltaTime;
  // The clamp stops a large rate from carrying the target past zero.
  m_fRotCurrentRecoil = eng::Lerp(m_fRotCurrentRecoil, eng::vec3::zero, eng::Clamp01(m_fRotRecoil * dt));
  m_fPosCurrentRecoil = eng::Lerp(m_fPosCurrentRecoil, eng::vec3::zero, eng::Clamp01(m_fPosRecoil * dt));
  m_fRotCurrentRecoilCache = SlerpVector(m_fRotCurrentRecoilCache, m_fRotCurrentRecoil, m_fRotDampTime * step);
  if (eng::GameObject* rotation = RecoilRotationTranform.Get())
    rotation->transform().SetLocalRotation(eng::Euler(m_fRotCurrentRecoilCache));
  if (eng::GameObject* position = RecoilPositionTranform.Get()) {
    eng::Transform& t = position->transform();
    // The followed position is read back from the transform, so the model comes to rest at local
    // zero, whatever offset it started with.
    t.SetLocalPosition(SlerpVector(t.localPosition(), m_fPosCurrentRecoil, m_fPosDampTime * step));
  }
}

void New_Weapon_Recoil_Script::Reflect(eng::FieldTable& t) {
  t.Add("RecoilPositionTranform", &New_Weapon_Recoil_Script::RecoilPositionTranform);
  t.Add("RecoilRotationTranform", &New_Weapon_Recoil_Script::RecoilRotationTranform);
  t.Add("m_fPosDampTime", &New_Weapon_Recoil_Script::m_fPosDampTime);
  t.Add("m_fRotDampTime", &New_Weapon_Recoil_Script::m_fRotDampTime);
  t.Add("m_fRotRecoil", &New_Weapon_Recoil_Script::m_fRotRecoil);
  t.Add("m_fPosRecoil", &New_Weapon_Recoil_Script::m_fPosRecoil);
  t.Add("m_fRecoilRotation", &New_Weapon_Recoil_Script::m_fRecoilRotation);
  t.Add("m_fRecoilKickBack", &New_Weapon_Recoil_Script::m_fRecoilKickBack);
  t.Add("m_fRecoilRotationScope", &New_Weapon_Recoil_Script::m_fRecoilRotationScope);
  t.Add("m_pRecoilKickBackScope", &New_Weapon_Recoil_Script::m_pRecoilKickBackScope);
  t.Add("aim", &New_Weapon_Recoil_Script::aim);
}

}  // namespace hw
