#pragma once
// The rocket: it flies as a bullet does and explodes on whatever it touches, with the attack its
// shot captured; between its shot and its return it is a damaging unit the AI can see coming.

#include "combat/projectiles/projectile.h"

namespace eng {
class FieldTable;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace eng

namespace hw {

class Rocket : public Projectile {
 public:
  const char* KindName() const override { return "Rocket"; }
  void OnNewGameObject() override;
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnImpact() override;
  void OnPush() override;
  void PlayFlyAudio() override {}

  float m_fExplosionRadius = 5.f;
  eng::Handle<eng::TrailRenderer> m_pTrailRenderer;
  eng::Handle<eng::MeshRenderer> m_pMeshRenderer;
  eng::Handle<eng::ParticleSystem> m_pParticleSystem;
  bool m_bHasMeshRenderer = false, m_bHasTrailRenderer = false;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
