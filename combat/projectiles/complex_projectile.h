#pragma once
// A projectile with a body: it sweeps a sphere or a turned box along its path instead of a line,
// may pass a set number of units, hurts allies a little, hits harder the faster shooter and
// target close on each other, and after its last hit flies on harmless until its lifetime ends.
// The flame stream, the sword wave and the earthshatter are its kinds.

#include <cstdint>
#include <vector>

#include "characters/magic_cast.h"
#include "combat/projectiles/projectile.h"

namespace eng {
class FieldTable;
class TrailRenderer;
}  // namespace eng

namespace hw {

class Character;

enum class ECastType : std::uint8_t { Box = 0, Sphere = 1 };

class ComplexProjectile : public Projectile {
 public:
  const char* KindName() const override { return "ComplexProjectile"; }
  // The sweep mask and the half size are made once, when the pool creates the object.
  void OnNewGameObject() override;
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnUpdate() override;
  // Nothing is shown for a body's hits.
  void PlayImpactEffect(std::int32_t) override {}
  // What the hit in m_vRaycastHit does, with the last step (previous − new position).
  void ApplyHit(const eng::Vector3& backStep);

  // Below this share of the attack an ally is hurt.
  static constexpr float kAllyDamage = 0.3f;
  // A step shorter than this is not swept (the first frame has none).
  static constexpr float kMinSweep = 1e-5f;
  // The bonus of the relative speed s² (m²/s², its vertical part weighed 0.75) once above 20.
  static float SpeedBonusFactor(float sqrSpeed);
  // The velocity a body moves at: the character a rider rides stands for it, and a vehicle's
  // rigid body for a driver; each by its own controller flag.
  static eng::Vector3 BodyVelocity(Character& c);

  std::int32_t m_iPenetrateCount = 0;
  std::vector<std::int32_t> m_pPenetrateUnitHashSet;  // few ids per shot: a flat list stays warm
  eng::Vector3 m_vPhysicalSize{1.f, 1.f, 1.f};        // full size in the template, half once made
  eng::Vector3 m_vLastCastPosition{0.f};
  eng::Vector3 m_vBackStep{0.f};
  eng::Quaternion m_vCastQuaternion = eng::kIdentity;
  float m_fMoveEndTime = 0.f;
  ECastType m_eCastType = ECastType::Box;
  bool m_bIgnoreGround = false;
  bool m_bTransformMove = true;
  bool m_bCollectTimeOffset = false;
  bool m_bHitsEnded = true;

  static void Reflect(eng::FieldTable& t);

 protected:
  // Places the object at the start, turned along the shot.
  void PlaceAtStart(const eng::Vector3& start);

 private:
  // Counts a unit hit; false when it was already hit by this shot.
  bool Penetrate(std::int32_t id);
  void HitShield(eng::Collider& collider);
  void HitCharacter(eng::Collider& collider, std::int32_t layer, const eng::Vector3& backStep);
};

// The flame gun's and the fire staff's stream: slow, and it stops in place near its end.
class FlameThrower : public ComplexProjectile {
 public:
  const char* KindName() const override { return "FlameThrower"; }
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void PlayFlyAudio() override {}
  static constexpr float kSpeed = 7.f;
  static constexpr float kStopBeforeEnd = 0.7f;
};

// The magic's blade of energy, with the attack of the caster's magic.
class SwordEnergyWave : public ComplexProjectile, public IMagicUnit {
 public:
  const char* KindName() const override { return "SwordEnergyWave"; }
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void CastDamage(const MagicCastArgs& args) override;
  void OnPush() override;
  static constexpr float kSpeed = 28.f;

  eng::Handle<eng::TrailRenderer> m_pTrailRenderer0, m_pTrailRenderer1, m_pTrailRenderer2;
  static void Reflect(eng::FieldTable& t);
};

// The magic's ground wave: the caster's magic attack once, twice or three times, flying raised by
// its half height and stopping shortly after the cast.
class Earthshatter : public ComplexProjectile, public IMagicUnit {
 public:
  const char* KindName() const override { return "Earthshatter"; }
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void CastDamage(const MagicCastArgs& args) override;
  static constexpr float kSpeed = 28.f;
  static constexpr float kMoveSeconds = 0.35f;
};

// The attack of the shooter's current magic; 0 without one.
float CurrentMagicAttack(const Role& shooter);
// A magic unit's shot from the cast's place: the caster must be a role.
void ShotFromCast(Projectile& p, const MagicCastArgs& args);

}  // namespace hw
