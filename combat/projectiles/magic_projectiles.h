#pragma once
// The projectiles of magics and magic staffs. Each kind sets its own speed in its shot, turns its
// object along its direction and replaces the impact with its own effect: damage, a heal, a buff,
// a stun, an ice wall or a blast. A cast hands them their start through IMagicUnit; a staff calls
// Shot itself. The kinds that use a magic's values take them at the shot, because the caster's
// slot empties when the caster leaves the world.

#include <cstdint>

#include "characters/magic_cast.h"
#include "combat/projectiles/projectile.h"
#include "data/enums/magics.h"
#include "foundation/clock.h"
#include "foundation/team.h"

namespace eng {
class Collider;
class FieldTable;
class GameObject;
class ParticleSystem;
class Resources;
class TrailRenderer;
}  // namespace eng

namespace hw {

class Character;
class OptimizeGroup;

// Where a hit collider sits, in the order the impact rules test the layers.
enum class MagicHitLayer : std::uint8_t { BulletBlock, Item, Character, Ground, Vehicle, Prop, Other };

class MagicProjectile : public Projectile, public IMagicUnit {
 public:
  // The cast's start: the caster shoots from the position along the direction.
  void CastDamage(const MagicCastArgs& args) override;
  // The base shot, then the kind's speed, the magic's values and the placement.
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  // The template's name, which is the kind's (and its pool's).
  const char* KindName() const override;

  // The magic's attack and heal at the shot (the slot's, else the shooter's current magic's).
  float m_fMagicAttack = 0.f;
  float m_fMagicHeal = 0.f;

 protected:
  // The kind's speed; below zero keeps the shot item's.
  virtual float KindSpeed() const { return -1.f; }
  // Sets the object to the flight position, turned from the world forward onto the direction.
  void Place();

  // ---- The shared impact rules ---------------------------------------------------------------
  MagicHitLayer HitLayer() const;
  // The character on the hit collider's root, or none.
  Character* HitCharacterOf() const;
  // That character when it is an enemy of the shooter (not the shooter itself) whose
  // invincibility is up; else none.
  Character* HitEnemyOf() const;
  // A bullet block: a friendly one lets the projectile fly on (false), an enemy one ends it.
  bool BlockEnds();
  // An enemy-owned shield blocks `attack` and ends the projectile; anything else on the item
  // layer lets it fly on.
  bool ShieldEnds(float attack);
  // A vehicle takes `vehicleDamage`, a building or prop `propDamage`; both show the surface.
  void HitVehicle(float vehicleDamage);
  void HitProp(float propDamage);
  // The character hit in the standard way; false when it is skipped (none, the shooter, still
  // invincible).
  bool HitStandard(Character* target, float damage);
  // The standard tests in order with `attack`; characters by HitStandard. Whether it ends.
  bool StandardImpact(float attack);
  // What the knife and the dog bolt do with anything but a character: a friendly bullet block
  // and the other layers let them fly on; an enemy block, an item, the ground, a vehicle or a
  // prop ends them. Whether it ends.
  bool WorldEnds(MagicHitLayer layer);

  bool ShooterIsLocalPlayer() const;
  bool IsShootersMate(const Character& c) const;
  // The shooter's squared distance to the camera now; without a shooter, beyond every effect's.
  float ShooterSqrCameraDistance() const;
  // Whether an impact object at the point would be seen: near enough to the camera and within
  // its view cone (a degenerate view counts as seen).
  static bool ImpactSeen(const eng::Vector3& point);
};

// Staffs and scythes: the base flight and impact with the item's attack; both trails clear on
// return.
class FireBall : public MagicProjectile {
 public:
  void OnPush() override;
  eng::Handle<eng::TrailRenderer> m_pTrailRenderer0;
  eng::Handle<eng::TrailRenderer> m_pTrailRenderer1;
  static void Reflect(eng::FieldTable& t);
};

// Mates are healed, enemies hurt; the ground and bullet blocks are flown through.
class HealBall : public MagicProjectile {
 public:
  void OnImpact() override;
  static constexpr float kSpeed = 20.f;

 protected:
  float KindSpeed() const override { return kSpeed; }
};

// Fans of five from a role, one from the snake staff; each target is poisoned once.
class PoisonedDagger : public MagicProjectile {
 public:
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnImpact() override;
  static constexpr float kSpeed = 20.f;
  static constexpr float kPoisonSeconds = 10.f;

 protected:
  float KindSpeed() const override { return kSpeed; }
};

// Stuns every enemy it passes through and hurts nobody.
class StunKnife : public MagicProjectile {
 public:
  void OnImpact() override;
  static constexpr float kSpeed = 15.f;
  static constexpr float kStunSeconds = 4.5f;

 protected:
  float KindSpeed() const override { return kSpeed; }
};

// Leaves an ice wall, turned as its shooter was at the shot, where it meets the ground or an enemy
// bullet block.
class IceWallBolt : public MagicProjectile {
 public:
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnImpact() override;
  static constexpr float kSpeed = 100.f;
  static constexpr float kWallSeconds = 30.f;
  eng::Quaternion m_vWallQuaternion{1.f, 0.f, 0.f, 0.f};

 protected:
  float KindSpeed() const override { return kSpeed; }
};

// Whatever it meets, shields its shooter's mates around the flight position.
class ShieldBolt : public MagicProjectile {
 public:
  void OnImpact() override;
  static constexpr float kSpeed = 15.f;
  static constexpr float kSqrReach = 49.f;
  static constexpr float kShieldSeconds = 3.f;
  static constexpr float kImpactSeconds = 2.f;
  float m_fExplosionRadius = 5.f;

 protected:
  float KindSpeed() const override { return kSpeed; }
};

// Whatever it meets, a push blast at the hit point.
// A projectile whose effect group plays from the shot, at the shooter's camera distance, and is
// cleared when it returns to its pool.
class GroupedMagicProjectile : public MagicProjectile {
 public:
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnPush() override;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  static void Reflect(eng::FieldTable& t);
};

class PushBomb : public GroupedMagicProjectile {
 public:
  void OnImpact() override;
  static constexpr float kSpeed = 15.f;
  float m_fExplosionRadius = 5.f;

 protected:
  float KindSpeed() const override { return kSpeed; }
};

// Sticks where it first meets something, then blasts there once its fuse has burnt; one that
// never sticks returns unexploded at its lifetime's end.
class TimeBomb : public MagicProjectile {
 public:
  void OnUpdate() override;
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  // Out of the live-magic registry, however it ends.
  void OnPush() override;
  static constexpr float kSpeed = 30.f;
  static constexpr float kFuseSeconds = 1.5f;
  float m_fExplosionRadius = 5.f;
  Clock m_pFuseClock{kFuseSeconds};
  eng::Vector3 m_vStickPosition{0.f};
  bool m_bStuck = false;

 protected:
  float KindSpeed() const override { return kSpeed; }

 private:
  // Where it is filed in the live-magic registry; magic None: nowhere.
  ETeam m_eFiledTeam = ETeam::None;
  EMagicType m_eFiledMagic = EMagicType::None;
};

// The staff's holy ball: HealBall's shot, with the shot item's attack read again at the impact
// while the shooter still holds that item.
class SacreBall : public HealBall {
 public:
  void OnImpact() override;
};

// Bounces off the ground and bullet blocks for its whole life, healing mates and hurting everyone
// else around it on a 0.2 s pulse.
class PinBall : public MagicProjectile {
 public:
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnUpdate() override;
  void OnImpact() override;
  static constexpr float kSpeed = 10.f;
  static constexpr float kPulseSeconds = 0.2f;
  static constexpr float kReach = 2.f;
  float m_fNextPulseTime = 0.f;

 protected:
  float KindSpeed() const override { return kSpeed; }
};

// The guard staff's ball: homes on the shooter's rival nearest its look-at line, turning toward
// the rival's hip by at most 4 radians a second.
class TrackBall : public MagicProjectile {
 public:
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnUpdate() override;
  static constexpr float kSpeed = 16.f;
  static constexpr float kTurnRadiansPerSecond = 4.f;
  eng::Handle<Character> m_pTarget;

 protected:
  float KindSpeed() const override { return kSpeed; }
};

// Falls from the sky onto the meteor shower's area; its impact shows a meteorite impact object.
class MeteoriteFallBolt : public MagicProjectile {
 public:
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void PlayImpactEffect(std::int32_t kind) override;
  static constexpr float kSpeed = 10.f;
  static constexpr float kImpactSeconds = 3.f;

 protected:
  float KindSpeed() const override { return kSpeed; }
};

// Teleports its shooter where it lands; on the ground it looks for footing just past the hit.
class RopeBolt : public MagicProjectile {
 public:
  void OnImpact() override;
  static constexpr float kSpeed = 15.f;
  static constexpr float kProbeAhead = 0.15f, kProbeLift = 2.f, kProbeDepth = 2.5f;

 protected:
  float KindSpeed() const override { return kSpeed; }
  void Teleport(const eng::Vector3& point);
};

// Flies slowly through everything, turns back at half its life and pulls every enemy within 4 m
// toward itself in every frame.
class AbsorbBomb : public GroupedMagicProjectile {
 public:
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnUpdate() override;
  void OnImpact() override {}
  void PlayFlyAudio() override {}
  static constexpr float kSpeed = 5.f;
  static constexpr float kReach = 4.f;
  static constexpr float kAudioSqrDistance = 400.f;
  bool m_bReversed = false;
  float m_fTurnTime = 0.f;

 protected:
  float KindSpeed() const override { return kSpeed; }
  void PlayAudioNearCamera();
};

// A shell on an arc of its own; it blasts wherever it lands.
class SkillMortar : public MagicProjectile {
 public:
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnUpdate() override;
  // Out of the damaging-unit registry, however it ends.
  void OnPush() override;
  static constexpr float kSpeed = 10.f;
  static constexpr float kDrop = 0.25f;
  static constexpr float kRadius = 10.f;
  eng::Handle<eng::ParticleSystem> m_pParticleSystem;
  static void Reflect(eng::FieldTable& t);

 protected:
  float KindSpeed() const override { return kSpeed; }

 private:
  bool m_bFiled = false;
};

// Travels from its caster to a mate in two seconds, following both, then heals the mate. It ends
// without effect once either is gone.
class TrackHeal : public PoolUnitBase, public IMagicUnit {
 public:
  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  void OnPush() override;
  static constexpr float kTravelSeconds = 2.f;
  eng::Handle<Character> m_pShooter;
  eng::Handle<Character> m_pTarget;
  float m_fAmount = 0.f;
  float m_fElapsed = 0.f;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  static void Reflect(eng::FieldTable& t);
};

void RegisterMagicProjectileComponents();
void RegisterMagicProjectileTemplates(eng::Resources& resources);

}  // namespace hw
