#pragma once
// The arrow: its own ballistic step with a fixed drop, pointing along its path, and sticking into
// what it hits. Stuck in a shield or a character it follows its holder and leaves with it; stuck
// in the ground it stays until its lifetime ends.

#include "combat/projectiles/projectile.h"

namespace eng {
class FieldTable;
class TrailRenderer;
class Transform;
}  // namespace eng

namespace hw {

class Arrow : public Projectile {
 public:
  const char* KindName() const override { return "Arrow"; }
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnNewGameObject() override;
  void OnUpdate() override;
  void OnImpact() override;
  void OnPush() override;
  void PlayFlyAudio() override {}

  // How much the direction's y falls per second.
  static constexpr float kDrop = 0.13f;
  // Below this height a lost arrow returns.
  static constexpr float kLostHeight = -100.f;
  // The deepest an arrow goes into what it hits.
  static constexpr float kShieldShare = 0.3f;
  static constexpr float kCharacterFactor = 1.5f;

  eng::Handle<eng::TrailRenderer> m_pTrailRenderer;
  bool m_bHitsEnded = true;
  bool m_bTrailEnabled = false;

  static void Reflect(eng::FieldTable& t);

 private:
  void SetTrail(bool on);
  // Into the hit point at a random depth.
  void Stick();
  // Stuck into a holder: it follows the node and its own step stops.
  void StickInto(eng::Transform& node);
  bool HitShield(eng::Collider& collider);
  bool HitCharacter(eng::Collider& collider, std::int32_t layer);
};

}  // namespace hw
