#pragma once
// The developer's stand-alone recoil animator for a weapon model: each shot kicks a rotation and a
// position target by random amounts (the aimed kick or the hip kick), and every physics step the
// targets settle back to zero while the two transforms follow them. The game's guns kick through
// the IK recoil modifier instead; only the weapon test script fires this one.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng

namespace hw {

class New_Weapon_Recoil_Script : public eng::Component {
 public:
  // One kick.
  void Fire();
  // The settling.
  void OnFixedUpdate() override;

  eng::Handle<eng::GameObject> RecoilPositionTranform;
  eng::Handle<eng::GameObject> RecoilRotationTranform;
  float m_fPosDampTime = 0.f, m_fRotDampTime = 0.f;  // follow speeds
  float m_fRotRecoil = 0.f, m_fPosRecoil = 0.f;      // return speeds
  eng::Vector3 m_fRecoilRotation{0.f}, m_fRecoilKickBack{0.f};              // hip kick
  eng::Vector3 m_fRecoilRotationScope{0.f}, m_pRecoilKickBackScope{0.f};    // aimed kick
  eng::Vector3 m_fRotCurrentRecoil{0.f}, m_fPosCurrentRecoil{0.f};          // current targets
  eng::Vector3 m_fRotCurrentRecoilCache{0.f};  // the smoothed rotation, degrees
  bool aim = false;

  static void Reflect(eng::FieldTable& t);
};

// Spherical interpolation of two vectors as directions with lengths: the direction turns by the
// fraction t (clamped to 0..1) of the angle between them, the length goes linearly. A zero vector
// interpolates linearly.
eng::Vector3 SlerpVector(const eng::Vector3& a, const eng::Vector3& b, float t);

}  // namespace hw
