#pragma once
// Worn items: helmets, arm and chest armour, boots, bags and shields. Wearing a piece adds its
// record's bonuses to the owner and puts its model on the body; taking it off undoes exactly what
// wearing applied, once, on the role it was applied to, even when another piece of the same kind
// has been put on since.

#include "combat/items/item.h"

namespace hw {

class EquipItem : public Item {
 public:
  void Equip() override;
  void UnEquip() override;
  void DetachFromOwner() override;
  void OnPush() override;

  // Whether the piece's bonuses are on a role now.
  bool IsWorn() const { return m_bWorn; }
  // The role wearing it; none when it is not worn.
  Role* Wearer() const { return m_bWorn ? m_pWearer.Get() : nullptr; }

  static void Reflect(eng::FieldTable& t);

 protected:
  bool IsShieldPiece() const;
  // Forgets what was applied without undoing it (the role it was applied to is gone or dead and
  // will be reset when it comes back).
  void ForgetWorn();

 private:
  // What Equip added, so UnEquip takes away that and nothing else.
  struct Applied {
    float attack = 0.f, speed = 0.f, reload = 0.f, health = 0.f, armor = 0.f, heal = 0.f, jump = 0.f;
  };
  void PlaceOnBody(Role& owner);

  bool m_bWorn = false;
  eng::Handle<Role> m_pWearer;
  Applied m_applied;
};

}  // namespace hw
