#pragma once
// The aura and passive magics: units started when the magic is granted, taken with a lifetime
// of 0 and living as long as their owner (none runs the pooled lifetime check): the strike aura
// spreads its buff to the mates around its carrier every frame; the faster attack, the ammo
// recovery and the blood frenzy renew their effect on the owner every frame.

#include <cstdint>

#include "combat/magic/buff_units.h"
#include "engine/core/handle.h"
#include "foundation/pool/pooled.h"

namespace hw {

class Character;
class Magic;

// A unit started at the grant with (owner, the granted magic's template).
class IAuraUnit {
 public:
  virtual ~IAuraUnit() = default;
  virtual void CastDamage(Character& owner, const Magic& magic) = 0;
};

// Gives every mate within 10 m of its carrier, and the carrier itself, a strike-aura buff.
class StrikeAura final : public BuffUnitBase, public IAuraUnit {
 public:
  static constexpr float kSqrReach = 100.f;
  float m_fMagicAttack = 1.f;  // the granted magic's attack, handed to the buffs

  void CastDamage(Character& owner, const Magic& magic) override;
  void OnUpdate() override;
  // The aura marks nothing itself: its buffs do.
  BuffType Kind() const override { return BuffType::None; }
};

// The shared shape of the passives: an owner and the granted magic's attack.
class PassiveUnit : public PoolUnitBase, public IAuraUnit {
 public:
  eng::Handle<Character> m_pOwner;
  float m_fMagicAttack = 0.f;

  void CastDamage(Character& owner, const Magic& magic) override;
  void OnUpdate() override;

 protected:
  // One frame's work on the living owner.
  virtual void Renew(Character& owner) = 0;
};

// Animation speed x the factor and gun recoil speed / the factor, for 3 s, renewed every frame.
class FasterAttack final : public PassiveUnit {
 public:
  static constexpr float kSeconds = 3.f;
  float m_fSpeedFactor = 1.f;
  void CastDamage(Character& owner, const Magic& magic) override;

 protected:
  void Renew(Character& owner) override;
};

// Every change of the gun's magazine count is a chance (the magic's attack) of one more shot.
class AmmoRecovery final : public PassiveUnit {
 public:
  std::int32_t m_iLastMagAmmo = -1;
  void OnPush() override { m_iLastMagAmmo = -1; }

 protected:
  void Renew(Character& owner) override;
};

// The life-steal addition of the magic's attack, for 3 s, renewed every frame.
class BloodFrenzy final : public PassiveUnit {
 public:
  static constexpr float kSeconds = 3.f;

 protected:
  void Renew(Character& owner) override;
};

}  // namespace hw
