#pragma once
// The shield: a worn piece on the left arm that takes blows instead of its wearer. Its durability
// is the item's current health; every blocked blow takes its damage from it, and at zero the
// shield breaks and leaves the backpack. Melee blades, thrown weapons and projectiles decide when
// a shield blocks and call Block; arrows and blades that stick in it are kept in its list and
// leave with it.

#include <vector>

#include "combat/items/equip_item.h"

namespace hw {

class Character;

class Shield : public EquipItem {
 public:
  // The blocked blow's squared camera distance below which its sound plays.
  static constexpr float kBlockSoundSqrDistance = 20.f;

  void Init(std::int32_t id, EItemType itemType, Role* role, StackItem* slot) override;
  void Equip() override;
  void UnEquip() override;
  void OnPush() override;

  // Takes a blocked blow of `damage` (the caller's choice: a blade's attack, an axe's 4.5 times
  // that, a projectile's own damage) from `attacker` (none for an unowned source).
  void Block(float damage, const Character* attacker);

  AudioClipArray m_pBeBlockAudioClipArray;
  // Projectiles and thrown items stuck in the shield; they return to their pools with it.
  std::vector<eng::Handle<PoolUnitBase>> m_pArrowList;

  static void Reflect(eng::FieldTable& t);

 private:
  // Clears the role's worn and remembered shield where they are this one.
  void ForgetOn(Character& owner);
};

}  // namespace hw
