#pragma once
// Buff units: timed states on one character, each a pooled unit taken from the match's pool of
// its kind with a lifetime and started on its owner with CastDamage. The unit is also the
// owner's record of the buff: the owner's playing-buff set holds its kind from the start until
// the unit returns to its pool, and every starter tests the set so that a buff never stacks.
// The level-up effect follows its character the same way without being a buff.
//
// The kinds beyond the heal, the stun star and the level-up effect are in buff_kinds.h; the
// auras and passive magics, which live as long as their owner, in buff_passives.h.

#include <cstdint>
#include <string>
#include <string_view>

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
// camera distance from just above 60 frames a second, growing toward 10000 times it at lower
// rates so that far effects are skipped.
float ScaledEffectDistance(float sqrDistance);

// A unit from the match's pool at the path, due back after the lifetime; none without a match.
// Buffs, blasts and effects take theirs through it.
PoolUnitBase* TakePoolUnit(const std::string& path, float lifetime);
// The template path of a buff pool's name (the projectile path of the name).
std::string BuffPoolPath(std::string_view poolName);

// A buff of kind T from its pool (T names it by kPoolName), due back after the lifetime.
template <class T>
T* TakeBuff(float lifetime) {
  static const std::string path = BuffPoolPath(T::kPoolName);
  // A unit of another class (a template without the buff on it) lives out its lifetime unstarted.
  return dynamic_cast<T*>(TakePoolUnit(path, lifetime));
}

// As TakeBuff, but only while the character carries no buff of the kind: buffs never stack.
template <class T>
T* TakeBuffFor(const Character& owner, float lifetime) {
  return owner.m_pPlayingBuffHashSet.contains(T::kKind) ? nullptr : TakeBuff<T>(lifetime);
}

// The point of its character a unit follows.
enum class FollowPoint : std::uint8_t { Feet, Hip, Head, HeadRaised, NotPlaced };

// Where a unit last put its own node. Only the unit moves its node, so an unchanged place needs
// neither a write nor a read of the node.
struct PlacedAt {
  eng::Vector3 position{0.f};
  bool known = false;
};

// A character a unit reads every frame through its handle. The pointer is kept from the last
// full read under the handle's id and the table's release count; while neither has changed the
// read holds without touching the table's slot, which for hundreds of units is hundreds of
// scattered loads a frame.
struct FollowedCharacter {
  eng::HandleId id;
  std::uint64_t releases = 0;
  Character* character = nullptr;

  // Whether the kept pointer still answers for the handle.
  bool Holds(const eng::Handle<Character>& handle) const {
    return handle.id() == id && eng::Handles().ReleaseCount() == releases;
  }
  // The kept pointer while it still holds; none otherwise (Get reads it again).
  Character* Held(const eng::Handle<Character>& handle) const { return Holds(handle) ? character : nullptr; }

  Character* Get(const eng::Handle<Character>& handle) {
    if (Holds(handle)) [[likely]]
      return character;
    id = handle.id();
    releases = eng::Handles().ReleaseCount();
    return character = handle.Get();
  }
};

// How a unit's effect group chooses its level: not at all, by the plain squared camera
// distance, or by the distance scaled by the frame rate.
enum class EffectDistance : std::uint8_t { None, Plain, Scaled };

class alignas(64) BuffUnitBase : public PoolUnitBase {
 public:
  eng::Handle<Character> m_pOwner;
  bool m_bVisible = false;

  // A new unit waits at the invalid position until it is placed.
  void OnNewGameObject() override;
  // Parks the unit at the invalid position when it turns invisible.
  void SetVisible(bool visible);
  void OnUpdate() override;
  void OnPush() override;

  // The kind's mark in the playing-buff set (None: the unit marks nothing).
  virtual BuffType Kind() const = 0;
  // What is left of the unit's lifetime.
  float Remaining() const;

  static void Reflect(eng::FieldTable& t);

 protected:
  virtual FollowPoint Follows() const { return FollowPoint::Feet; }
  // Takes the owner and marks the buff on it; false, and the unit goes back at once, when the
  // owner carries a buff of the kind already (a starter that did not test the set).
  bool StartOn(Character& owner);
  // The pooled lifetime, the owner's death, visibility and following the owner.
  void StandardStep();
  // Visibility and following the owner, without the lifetime and death tests.
  void FollowOwner();
  // Plays the group at the owner by the distance rule; 0 when shown always.
  static void PlayGroup(OptimizeGroup* group, const Character& owner, EffectDistance rule, bool alwaysShown = false);
  // The kind's own undo, after the mark is gone; the owner may be none.
  virtual void Undo(Character* /*owner*/) {}
  // The owner while its handle resolves.
  Character* Owner() { return m_owner.Get(m_pOwner); }

 private:
  FollowPoint FollowPointOnce();
  bool Unchanged() const;

  static constexpr std::uint8_t kFollowUnknown = 0xFF;

  bool m_bMarked = false;  // this unit holds its owner's mark
  // Follows() of the kind, asked once (kFollowUnknown until then).
  std::uint8_t m_uFollowPoint = kFollowUnknown;
  FollowedCharacter m_owner;
  PlacedAt m_placedAt;
};

class HealBuff final : public BuffUnitBase, public IMagicUnit {
 public:
  static constexpr BuffType kKind = BuffType::Heal;
  static constexpr const char* kPoolName = "HealBuff";

  eng::Handle<OptimizeGroup> m_pOptimizeGroup;

  // A cast's heal: (caster, interval, ticks, amount, shown always) of the arguments.
  void CastDamage(const MagicCastArgs& args) override;

  // Heal-or-injury ticks on the owner: `ticks` changes of `amount`, `interval` seconds apart;
  // the effect shows for every distance when `alwaysShown`.
  void CastDamage(Character& owner, float interval, std::int32_t ticks, float amount, bool alwaysShown);

  BuffType Kind() const override { return kKind; }
  static void Reflect(eng::FieldTable& t);
};

// The mark of a stun (the stun itself is the owner's lose-control clock).
class StunStar final : public BuffUnitBase {
 public:
  static constexpr BuffType kKind = BuffType::StunStar;
  static constexpr const char* kPoolName = "StunStar";

  void CastDamage(Character& owner);
  BuffType Kind() const override { return kKind; }

 protected:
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

 private:
  FollowedCharacter m_shooter;
  PlacedAt m_placedAt;
};

}  // namespace hw
