#pragma once
// The grenade: thrown by the physics engine with an initial force at the damaging moment of the
// throw animation, it explodes when its fuse (the item's frequency clock) runs out, with the
// match's blast and the ammunition grade, and asks the thrower's role to refill the hand.

#include "combat/items/item.h"

namespace eng {
class FieldTable;
}

namespace hw {

class Grenade : public Item {
 public:
  void OnChargeStart() override;
  void ResetCurrentData() override;
  float Attack() const override;
  int MagazineSize() const override;
  void OnDamage() override;
  // The item's hook, then the fuse.
  void OnUpdate() override;
  void OnPush() override;
  // An armed grenade is nobody's to take.
  bool LiesLoose() const override { return !m_bThrown && Item::LiesLoose(); }

  static constexpr float kRefillSeconds = 0.8f;
  static constexpr float kExplosionSeconds = 3.f;

  bool m_bThrown = false;
  float m_fExplosionRadius = 5.f;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
