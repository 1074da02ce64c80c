#pragma once
// Buff units: timed states on one character, each a pooled unit taken from the match's pool of
// its kind with a lifetime and started on its owner with CastDamage. The unit is also the
// owner's record of the buff: the owner's playing-buff set holds its kind from the start until
// the unit returns to its pool, and every starter tests the set so that a buff never stacks.
// The level-up effect follows its character the same way without being a buff.

#include <cstdint>

#include "characters/character.h"
#include "characters/magic_cast.h"
#include "data/enums/buff_types.h"
#include "engine/core/handle.h"
#include "foundation/pool/pooled.h"

namespace eng {
class FieldTable;
}

namespace hw {

class OptimizeGroup;

// The distance an effect group is played by, scaled by the frame rate: the owner's squared
// camera distance at 60 frames a second and above, growing toward 10000 times it at lower rates
// so that far effects are skipped.
float ScaledEffectDistance(float sqrDistance);

// The point of its character a unit follows.
enum class FollowPoint : std::uint8_t { Feet, Hip, Head };

class BuffUnitBase : public PoolUnitBase {
 public:
  eng::Handle<Character> m_pOwner;
  bool m_bVisible = false;

  // A new unit waits at the invalid position until it is placed.
  void OnNewGameObject() override;
  // Parks the unit at the invalid position when it turns invisible.
  void SetVisible(bool visible);
  void OnUpdate() override;
  void OnPush() override;

  static void Reflect(eng::FieldTable& t);

 protected:
  virtual BuffType Kind() const = 0;
  virtual FollowPoint Follows() const { return FollowPoint::Feet; }
  // Takes the owner and marks the buff on it.
  void StartOn(Character& owner);
  // The pooled lifetime, the owner's death, visibility and following the owner.
  void StandardStep();
};

class HealBuff final : public BuffUnitBase, public IMagicUnit {
 public:
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;

  // A cast's heal: (caster, interval, ticks, amount, shown always) of the arguments.
  void CastDamage(const MagicCastArgs& args) override;

  // Heal-or-injury ticks on the owner: `ticks` changes of `amount`, `interval` seconds apart;
  // the effect shows for every distance when `alwaysShown`.
  void CastDamage(Character& owner, float interval, std::int32_t ticks, float amount, bool alwaysShown);

  static void Reflect(eng::FieldTable& t);

 protected:
  BuffType Kind() const override { return BuffType::Heal; }
};

// The mark of a stun (the stun itself is the owner's lose-control clock).
class StunStar final : public BuffUnitBase {
 public:
  void CastDamage(Character& owner);

 protected:
  BuffType Kind() const override { return BuffType::StunStar; }
  FollowPoint Follows() const override { return FollowPoint::Head; }
};

class LevelUp final : public PoolUnitBase {
 public:
  eng::Handle<Character> m_pShooter;
  bool m_bVisible = false;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;

  void CastDamage(Character& character);
  void SetVisible(bool visible);
  void OnNewGameObject() override;
  void OnUpdate() override;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
