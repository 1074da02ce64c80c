#pragma once
// Things used up on their holder or on a mate: medicine, food, the talent reset book and the
// sleeping bag. They share one road: button A starts the use animation, its start holds the user
// (and the patient) still for the use time, the animation's use frame applies the effect, the
// role takes one unit off the stack, and a moment later the hand is refilled from the same slot.
//
// The patient is the mate the user chose to treat (the role's desired interactive character);
// without one the user treats itself. A dead target takes no effect and the unit is still used.

#include <cstdint>

#include "combat/items/item.h"

namespace eng {
class FieldTable;
}

namespace hw {

class Medicine : public Item {
 public:
  // The charge start of the item, then the use's start.
  void OnChargeStart() override;
  // Traces the use; the members apply their effect after calling it.
  void OnMedicineEvent(bool toSelf) override;
  // Holds user and patient still for the use time; the members then choose the animation.
  virtual void Heal();

  // The character the effect lands on: the patient, or the user. None without an owner.
  Character* Target() const;
  // Refills the hand from this item's slot after the delay, through the owner's reload-slot clock.
  void ScheduleRefill(float seconds) const;
  // Plays the use animation, with a temporary animation speed first when `speed` is above 0.
  void PlayUse(std::int32_t direction, float speed = 0.f) const;

  float m_fUseForSelfTime = 2.f;
  float m_fUseForOtherTime = 4.f;

  static void Reflect(eng::FieldTable& t);
};

// Heals at once and then drains health slowly (adrenaline).
class Syringe : public Medicine {
 public:
  void Heal() override;
  void OnMedicineEvent(bool toSelf) override;
  static void Reflect(eng::FieldTable& t) { Medicine::Reflect(t); }
};

// Heals a wounded target below its threshold and stops the bleeding.
class Bandage : public Medicine {
 public:
  void Heal() override;
  void OnMedicineEvent(bool toSelf) override;
  static void Reflect(eng::FieldTable& t) { Medicine::Reflect(t); }
};

// Raises health to a fraction of the maximum, never lowering it, and stops the bleeding.
class Medkit : public Medicine {
 public:
  void Heal() override;
  void OnMedicineEvent(bool toSelf) override;
  static void Reflect(eng::FieldTable& t) { Medicine::Reflect(t); }
};

// Heals in ticks over time, nothing at once.
class PainKiller : public Medicine {
 public:
  void Heal() override;
  void OnMedicineEvent(bool toSelf) override;
  static void Reflect(eng::FieldTable& t) { Medicine::Reflect(t); }
};

}  // namespace hw
