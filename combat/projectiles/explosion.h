#pragma once
// Blasts: pooled units placed at a point that, once started, hurt and push every character and
// vehicle inside a sphere and then show themselves with a sound and a level-of-detail effect.
// Rockets, grenades, mortar shells, time bombs, land mines and explosive props take one from the
// match's pool of their kind (TakeExplosion), place it and call CastDamage; it returns to its
// pool after its lifetime, or at once when it is out of sight.
//
// The kinds: Explosion (the plain blast), PushBombHit (pushes harder and the mount rather than
// its rider; no sound), AbsorbBombHit (pulls in; shows nothing) and SelfExplosion (the
// self-destruct magic: mates spared, the caster hurt tenfold, and its kills heal it).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/magic_cast.h"
#include "data/enums/item_classes.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/pool/pooled.h"

namespace eng {
class AudioClip;
class AudioSource;
class Collider;
class FieldTable;
}  // namespace eng

namespace hw {

class Character;
class OptimizeGroup;

// The match's blast pools.
enum class ExplosionPool : std::uint8_t { Explosion, TimeBombImpact, PushBombHit, SelfExplosion };

// The lifetime a blast is taken with.
inline constexpr float kExplosionLifetime = 3.f;
// The template path of each pool.
const std::string& ExplosionPoolPath(ExplosionPool pool);

class Explosion : public PoolUnitBase {
 public:
  // The colliders one blast looks at: the first ones the sphere query returns.
  static constexpr std::size_t kOverlapCapacity = 10;
  // The push of a character at distance d from the centre: k x d x this.
  static constexpr float kPushFactor = 15000.f;
  // A vehicle of the owner's team takes this share of the attack.
  static constexpr float kFriendlyVehicleShare = 0.3f;
  // Beyond this squared camera distance a blast outside the view cone is dropped unseen.
  static constexpr float kCullSqrDistance = 200.f;

  // ---- Virtual operations, after those of the pooled unit ------------------------------------
  // Shows and sounds the blast, or returns it at once when it is out of sight.
  virtual void PlayEffect();
  // The blast's push on a character it hurt; the plain blast pushes through the hit's effect and
  // the ragdoll only.
  virtual void ApplyPush(Character& /*character*/, const eng::Vector3& /*force*/) {}
  // The blast at `centre`: every character and vehicle within `radius` (among the first
  // kOverlapCapacity colliders) is hurt once, characters by the fall-off from the centre, then
  // the effect plays. No team test: the owner and its mates are hurt like anyone.
  virtual void CastDamage(Character& owner, const eng::Vector3& centre, float attack, float radius, EGrade grade);

  // A display without damage for animation or timeline events.
  void ShowEventEffect();

  // What exploded, for the trace (a projectile class or a magic); the class name when unset.
  std::string_view m_sCause;

  // ---- Fields ------------------------------------------------------------------------------
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  std::vector<std::shared_ptr<const eng::AudioClip>> m_pExplosionSounds;
  eng::Handle<eng::AudioSource> m_pAudioSource;
  eng::Handle<Character> m_pOwner;
  bool m_bIgnoreDistanceAttenuation = false;
  std::int32_t m_iLastSoundIndex = -1;
  std::array<eng::Handle<eng::Collider>, kOverlapCapacity> m_pOverlapResults;
  eng::Vector3 m_vCenter{0.f};

  static void Reflect(eng::FieldTable& t);

 protected:
  // Which characters a blast considers and how hard it hits them.
  struct BlastRule {
    bool spareMates = false;   // characters of the owner's team other than the owner are skipped
    float ownerFactor = 1.f;   // the owner's damage is multiplied by this
  };
  struct BlastOutcome {
    std::int32_t hurt = 0;   // characters and vehicles hurt
    std::int32_t kills = 0;  // characters other than the owner dead after their hit
  };
  BlastOutcome Blast(Character& owner, const eng::Vector3& centre, float attack, float radius, EGrade grade,
                     const BlastRule& rule);
  // The squared distance the effect group plays at; negative when the blast is out of sight.
  float EffectSqrDistance() const;
  // A random clip of the sound array on the audio source (assigned only on a new index), played.
  void PlayRandomSound();
  // The blast's class for the trace.
  virtual std::string_view KindName() const { return "Explosion"; }
};

// The push bomb's blast: pushes what the character rides (a rider in any other vehicle is not
// pushed) and shows its effect without sound.
class PushBombHit : public Explosion {
 public:
  static constexpr float kPushScale = 1.5f;
  void PlayEffect() override;
  void ApplyPush(Character& character, const eng::Vector3& force) override;

 protected:
  std::string_view KindName() const override { return "PushBombHit"; }
};

// The absorb bomb's pull toward the centre, on the character itself; shows nothing.
class AbsorbBombHit : public Explosion {
 public:
  static constexpr float kPushScale = -1.5f;
  void PlayEffect() override {}
  void ApplyPush(Character& character, const eng::Vector3& force) override;

 protected:
  std::string_view KindName() const override { return "AbsorbBombHit"; }
};

// The self-destruct magic's blast, centred on the caster.
class SelfExplosion final : public Explosion, public IMagicUnit {
 public:
  static constexpr float kOwnerFactor = 10.f;
  // The heal of a surviving caster: kills / kFullHealKills of its maximum health over 5 ticks.
  static constexpr float kFullHealKills = 3.f;
  static constexpr float kHealSeconds = 5.f;
  static constexpr std::int32_t kHealTicks = 5;

  // The cast road's start: (caster, position, attack in `amount`, radius).
  void CastDamage(const MagicCastArgs& args) override;
  void CastDamage(Character& owner, const eng::Vector3& centre, float attack, float radius, EGrade grade) override;

 protected:
  std::string_view KindName() const override { return "SelfExplosion"; }
};

// Starts a character's loss of control by a blast's push: its body goes to physics for 3 s and
// takes the force, and it loses control for 1 s.
void PushBody(Character& body, const eng::Vector3& force);

// A blast from the match's pool of its kind, due back after the lifetime; none without a match.
Explosion* TakeExplosion(ExplosionPool pool, float lifetime = kExplosionLifetime);

}  // namespace hw
