#pragma once
// The area magics: pooled units set down around or ahead of their caster that act on the
// characters within their reach every frame (the heal circle every half second), mostly by
// starting buffs on them; the stomp and the taunt act once, at the cast. Each returns to its pool
// when its pool lifetime has passed. The celerity spell, the deceleration area and the heal
// circle are filed in the match's registry of live magic units while they live.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "characters/magic_cast.h"
#include "characters/world_objects.h"
#include "data/enums/magics.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/handle_set.h"
#include "foundation/pool/pooled.h"
#include "foundation/team.h"

namespace eng {
class AudioClip;
class AudioSource;
class FieldTable;
class Resources;
}  // namespace eng

namespace hw {

class Character;
class Magic;
class OptimizeGroup;

// What the area units need of the match; the match binds them. Unbound: nobody is in reach and
// nothing is filed.
struct AreaMagicHooks {
  // The characters of `team` (mates) or of every other team (enemies), those invisible to the
  // team kept, whose cached position lies strictly within `range` of `centre`.
  std::function<void(const eng::Vector3& centre, ETeam team, bool mates, float range, std::vector<Character*>& out)>
      rangeCharacters;
  // The match's set of units that hurt whoever stands in them.
  std::function<HandleSet<Unit>*()> damageUnits;
};

// A bullet block: the projectiles of every team but its own stop at it.
class BulletBlock final : public eng::Component, public IBulletBlock {
 public:
  ETeam m_eTeam = ETeam::None;
  ETeam Team() const override { return m_eTeam; }
  float Health() const { return m_fHealth; }
  // Stores the value; at 0 or below the die callback, when set, runs.
  void SetHealth(float health) {
    m_fHealth = health;
    if (m_fHealth <= 0.f && m_pDieCallBackAction) m_pDieCallBackAction();
  }
  std::function<void()> m_pDieCallBackAction;
  float m_fHealth = 0.f;
  static void Reflect(eng::FieldTable& t);
};

// Marks the shielding field's collider objects.
class ShieldingFieldCollider final : public eng::Component {};
// Marks the heal magic's objects.
class HealMagic final : public eng::Component {};

// The common part of the area units: the caster, its team and slot at the cast, the registry
// filing and the unit trace.
class AreaMagicUnit : public PoolUnitBase, public IMagicUnit {
 public:
  eng::Handle<Character> m_pShooter;
  ETeam m_eSavedTeam = ETeam::None;
  std::shared_ptr<Magic> m_pMagic;

  void OnPush() override;

  static inline AreaMagicHooks s_hooks;

 protected:
  // Takes the caster (and its slot and team), traces the start and places the unit; `made`, when
  // not negative, is the number of characters the cast created.
  void Begin(const MagicCastArgs& args, const char* kind, const eng::Vector3& at, std::int32_t made = -1);
  // Files the unit under (m_eSavedTeam, the slot's magic).
  void Register();
  // The pooled lifetime check; true when the unit has gone back (the caller's step still runs).
  bool LifetimeOver();
  // The characters within range of the point: mates of the saved team, or its enemies.
  std::vector<Character*>& InRange(const eng::Vector3& centre, bool mates, float range);
  static void PlayAtCaster(OptimizeGroup* group, const Character* caster);

 private:
  const char* m_sKind = "";
  ETeam m_eFiledTeam = ETeam::None;
  EMagicType m_eFiledMagic = EMagicType::None;
  bool m_bEndedByLifetime = false;
};

class CeleritySpell final : public AreaMagicUnit {
 public:
  static constexpr float kRange = 4.f, kBuffSeconds = 20.f;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  eng::Vector3 m_vCastPosition{0.f};

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

class DecelerationArea final : public AreaMagicUnit {
 public:
  static constexpr float kRange = 5.f, kBuffSeconds = 1.f;
  eng::Vector3 m_vCastPosition{0.f};

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
};

class HealCircle final : public AreaMagicUnit {
 public:
  static constexpr float kRange = 7.f, kTickSeconds = 0.5f, kHealInterval = 0.35f;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  float m_fLastTickTime = 0.f;

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

class SilenceSpell final : public AreaMagicUnit {
 public:
  static constexpr float kRange = 5.f, kBuffSeconds = 18.f;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

class TauntSpell final : public AreaMagicUnit {
 public:
  static constexpr float kRange = 5.f, kBuffSeconds = 8.f, kArmorFactor = 0.25f, kArmorSeconds = 8.f;
  static constexpr float kSoundSqrDistance = 400.f;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  eng::Handle<eng::AudioSource> m_pAudioSource;

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

class ShieldingField final : public AreaMagicUnit {
 public:
  static constexpr float kRange = 4.5f, kInnerSqrDistance = 12.25f, kDelay = 0.5f, kStunSeconds = 0.25f;
  float m_fActiveTime = 0.f;
  eng::Vector3 m_vCastPosition{0.f};
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  eng::Handle<BulletBlock> m_pBulletBlock0;
  eng::Handle<BulletBlock> m_pBulletBlock1;

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

class EchoStomp final : public AreaMagicUnit {
 public:
  static constexpr float kRange = 4.f, kGroundRay = 6.f, kPush = 5000.f, kRagdollFactor = 0.04f;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

// A cloud that hurts whoever stands in it; the match pools it, no cast of ours starts it.
class PoisonGas final : public AreaMagicUnit {
 public:
  static constexpr float kSoundSqrDistance = 400.f;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  std::vector<std::shared_ptr<const eng::AudioClip>> m_pExplosionSounds;
  eng::Handle<eng::AudioSource> m_pAudioSource;
  eng::Handle<Character> m_pOwner;
  float m_fLastTickTime = 0.f;
  std::int32_t m_iLastSoundIndex = -1;

  void CastDamage(const MagicCastArgs& args) override;
  void PlayEffect();
  void OnUpdate() override;
  void OnPush() override;
  static void Reflect(eng::FieldTable& t);
};

void RegisterAreaMagicComponents();
void RegisterAreaMagicTemplates(eng::Resources& resources);

}  // namespace hw
