#pragma once
// The timed buffs beyond the heal and the stun star: each marks its owner while it lives, sets
// the owner's timed values (most for what is left of its lifetime, R) and shows its effect at a
// point of the owner. Some have their own end: the deceleration and strike-aura buffs hold
// while their owner stays in range and stop their clocks when they end; the silence gives the
// player's magic buttons their sprites back; the dog form turns back into its former character.

#include <cstdint>
#include <string>

#include "characters/magic_cast.h"
#include "combat/magic/buff_units.h"
#include "data/enums/forward.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/team.h"

namespace eng {
class AudioSource;
class FieldTable;
}  // namespace eng

namespace hw {

class OptimizeGroup;

// For R: animation speed x 2, gun recoil speed x 0.5, ten times the stamina (refilled), and a
// gun in hand gets a magazine more, up to two magazines.
class AssaultBuff final : public BuffUnitBase, public IMagicUnit {
 public:
  static constexpr BuffType kKind = BuffType::Assault;
  static constexpr const char* kPoolName = "AssaultBuff";
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;

  void CastDamage(const MagicCastArgs& args) override;
  void CastDamage(Character& owner);
  BuffType Kind() const override { return kKind; }
  static void Reflect(eng::FieldTable& t);

 protected:
  FollowPoint Follows() const override { return FollowPoint::Head; }
};

// Blinds the local player's screen and mutes its listener for R; scatters a computer
// character's destination and focus by a random offset every frame.
class BlindnessBuff final : public BuffUnitBase {
 public:
  static constexpr BuffType kKind = BuffType::Blindness;
  static constexpr const char* kPoolName = "BlindnessBuff";
  eng::Vector3 m_vWanderOffset{0.f};

  void CastDamage(Character& owner);
  void OnUpdate() override;
  BuffType Kind() const override { return kKind; }

 protected:
  FollowPoint Follows() const override { return FollowPoint::Head; }
};

// For R: speed +4, animation speed x 2, gun recoil speed x 0.75.
class CelerityBuff final : public BuffUnitBase {
 public:
  static constexpr BuffType kKind = BuffType::Celerity;
  static constexpr const char* kPoolName = "CelerityBuff";
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;

  void CastDamage(Character& owner);
  BuffType Kind() const override { return kKind; }
  static void Reflect(eng::FieldTable& t);
};

// The slow of a deceleration area: held while the owner stays within 5 m of the area's centre
// and the area lives; ends at once otherwise, its clocks stopped.
class DecelerationAreaBuff final : public BuffUnitBase {
 public:
  static constexpr BuffType kKind = BuffType::DecelerationAreaBuff;
  static constexpr const char* kPoolName = "DecelerationAreaBuff";
  static constexpr float kSqrReach = 25.f;
  eng::Vector3 m_vAreaPosition{0.f};
  eng::Handle<PoolUnitBase> m_pArea;

  void CastDamage(Character& owner, PoolUnitBase& area, const eng::Vector3& centre);
  void OnUpdate() override;
  BuffType Kind() const override { return kKind; }

 protected:
  FollowPoint Follows() const override { return FollowPoint::NotPlaced; }
  void Undo(Character* owner) override;
};

// The dog form: when it ends, or the dog dies, the dog turns back into the character it was.
class DogMagicBuff final : public BuffUnitBase {
 public:
  static constexpr BuffType kKind = BuffType::DogMagicBuff;
  static constexpr const char* kPoolName = "DogMagicBuff";
  ECharacterType m_eFormerCharacterType{};
  std::string m_sFormerName;
  ETeam m_eSavedTeam = ETeam::None;
  std::string m_sItemType;  // the dog form's item type, set on the template
  EItemType m_eDogItemType{};

  void OnNewGameObject() override;
  // (the dog form, the former type, team and name).
  void CastDamage(Character& dog, ECharacterType formerType, ETeam formerTeam, const std::string& formerName);
  void OnUpdate() override;
  BuffType Kind() const override { return kKind; }
  static void Reflect(eng::FieldTable& t);

 protected:
  FollowPoint Follows() const override { return FollowPoint::NotPlaced; }
  void Undo(Character* owner) override;

 private:
  void TurnBack(Character& dog);
};

// For R: invincible; speed +10 for half of R.
class Nothingness final : public BuffUnitBase, public IMagicUnit {
 public:
  static constexpr BuffType kKind = BuffType::Nothingness;
  static constexpr const char* kPoolName = "Nothingness";
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;

  void CastDamage(const MagicCastArgs& args) override;
  void CastDamage(Character& owner);
  BuffType Kind() const override { return kKind; }
  static void Reflect(eng::FieldTable& t);

 protected:
  FollowPoint Follows() const override { return FollowPoint::Hip; }
};

// Speed -3 for 8 s and -3.3 health a second for the whole seconds of R.
class PoisonBuff final : public BuffUnitBase {
 public:
  static constexpr BuffType kKind = BuffType::Poison;
  static constexpr const char* kPoolName = "PoisonBuff";
  static constexpr float kSlowSeconds = 8.f;
  static constexpr float kSlow = -3.f;
  static constexpr float kTick = -3.3f;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;

  void CastDamage(Character& owner, bool alwaysShown);
  BuffType Kind() const override { return kKind; }
  static void Reflect(eng::FieldTable& t);

 protected:
  FollowPoint Follows() const override { return FollowPoint::Head; }
};

// Invincible for R; its sound plays within 20 m of the camera.
class ShieldBuff final : public BuffUnitBase {
 public:
  static constexpr BuffType kKind = BuffType::Shield;
  static constexpr const char* kPoolName = "ShieldBuff";
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  eng::Handle<eng::AudioSource> m_pAudioSource;

  void CastDamage(Character& owner, bool alwaysShown);
  BuffType Kind() const override { return kKind; }
  static void Reflect(eng::FieldTable& t);

 protected:
  FollowPoint Follows() const override { return FollowPoint::Hip; }
};

// Silenced for R; the local player's magic buttons show the silence sprite until it ends or
// the player dies.
class SilenceBuff final : public BuffUnitBase {
 public:
  static constexpr BuffType kKind = BuffType::Silence;
  static constexpr const char* kPoolName = "SilenceBuff";
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;

  void CastDamage(Character& owner);
  void OnUpdate() override;
  BuffType Kind() const override { return kKind; }
  static void Reflect(eng::FieldTable& t);

 protected:
  FollowPoint Follows() const override { return FollowPoint::HeadRaised; }
};

// Draws its owner to the taunter every frame until either is dead or the lifetime ends.
class TauntBuff final : public BuffUnitBase {
 public:
  static constexpr BuffType kKind = BuffType::TauntBuff;
  static constexpr const char* kPoolName = "TauntBuff";
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  eng::Handle<Character> m_pSourceCharacter;

  void CastDamage(Character& owner, Character& taunter);
  void OnUpdate() override;
  BuffType Kind() const override { return kKind; }
  static void Reflect(eng::FieldTable& t);

 protected:
  FollowPoint Follows() const override { return FollowPoint::HeadRaised; }
  void Undo(Character* owner) override;
};

// The strike aura's attack factor on one character: held while owner and carrier live and stay
// within 10 m of each other; ends at once otherwise, its clock stopped.
class StrikeAuraBuff final : public BuffUnitBase {
 public:
  static constexpr BuffType kKind = BuffType::StrikeAuraBuff;
  static constexpr const char* kPoolName = "StrikeAuraBuff";
  static constexpr float kSqrReach = 100.f;
  static constexpr float kLifetime = 1.f;
  eng::Handle<Character> m_pSourceCharacter;
  float m_fMagicAttack = 1.f;  // the aura magic's attack: the factor it gives

  // (owner, the aura magic's attack, the aura's carrier).
  void CastDamage(Character& owner, float magicAttack, Character& carrier);
  void OnUpdate() override;
  BuffType Kind() const override { return kKind; }

 protected:
  FollowPoint Follows() const override { return FollowPoint::Head; }
  void Undo(Character* owner) override;
};

}  // namespace hw
