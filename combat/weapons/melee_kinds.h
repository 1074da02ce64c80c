#pragma once
// The kinds of melee weapon: each chooses its attack direction at the swing start by its rule,
// or adds an effect to the characters it hurts. Hands (zombies, monsters, animals) never drop to
// the ground; complex weapons sweep from several origins at once (both fists, both feet).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "combat/weapons/melee_weapon.h"

namespace hw {

// A weapon whose swing starts with its direction rule.
template <DirectionChoice (*kRule)(const DirectionInput&)>
class RuledMeleeWeapon : public MeleeWeapon {
 public:
  void OnChargeStart() override {
    ApplyDirection(kRule(DirectionInputOf()));
    MeleeWeapon::OnChargeStart();
  }
};

// Slashes right when the stick points right, else left.
class SlashWeapon : public RuledMeleeWeapon<SlashDirection> {};
class Sword : public RuledMeleeWeapon<SwordDirection> {};

// Drains a tenth of the target's greatest mana.
class Dagger : public Sword {
 public:
  void HitAdditionalAffect(Character& target, float damage) override;
};

// The dagger's drain, then the target (or its mount) is thrown back from the owner.
class ProtectiveDagger : public Dagger {
 public:
  void HitAdditionalAffect(Character& target, float damage) override;
};

// A living target is stunned for 1 s one time in three.
class SmallSteelHammer : public Sword {
 public:
  void HitAdditionalAffect(Character& target, float damage) override;
};

// A tenth of the damage heals the owner.
class SuckBloodSword : public Sword {
 public:
  void HitAdditionalAffect(Character& target, float damage) override;
};

class Spear : public RuledMeleeWeapon<SpearDirection> {};

class Katana : public RuledMeleeWeapon<KatanaDirection> {};

class Cudgel : public RuledMeleeWeapon<CudgelDirection> {};

// A body part used as a weapon: it is never thrown to the ground and has no per-frame work of its
// own beyond the sweep.
class HandWeapon : public MeleeWeapon {
 public:
  void SetToInactive() override;
  void DeactivateHandWeapon() override { SetToInactive(); }
  void OnUpdate() override {}
  void Optimize(bool /*visible*/) override {}
  void EndureHandle() override {}
};

// Claws at random in directions 3 to 6, groaning near the camera.
class ZombieHand : public HandWeapon {
 public:
  void OnChargeStart() override;
};

class SimpleMonsterHand : public HandWeapon {
 public:
  void OnChargeStart() override;
};

// Stuns as the small steel hammer does.
class GolemStoneHand : public SimpleMonsterHand {
 public:
  void HitAdditionalAffect(Character& target, float damage) override;
};

// Several sweep origins at once, each with its last position and step; the lists start at
// `kReserved` entries.
template <class Base, std::size_t kReserved>
class ComplexSweep : public Base {
 public:
  ComplexSweep() {
    m_pLastCastPositionList.reserve(kReserved);
    m_pCastStepList.reserve(kReserved);
  }
  void OnChargeStart() override;
  void AfterAnimationUpdate() override;

  std::vector<eng::Vector3> m_pLastCastPositionList;
  std::vector<eng::Vector3> m_pCastStepList;
};

class ComplexMeleeWeapon : public ComplexSweep<MeleeWeapon, 3> {};
class ComplexMonsterHand : public ComplexSweep<HandWeapon, 5> {};

// The stun of hammers and golem fists: 1 s when a draw of 0..2 gives 0, on a living target.
void StunOneInThree(Character& target);

}  // namespace hw
