#pragma once
// The consumables beside medicine: food (experience, a buff by its record, hunger and thirst),
// the book that gives back every spent talent point, and the sleeping bag that makes the current
// town a travel point. Their registration and the template parts of every consumable live here.

#include <cstdint>
#include <functional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "combat/items/medicine.h"

namespace hw {

class ItemInitial;

class Food : public Medicine {
 public:
  // How long a meal's stamina bonus and its other buffs last.
  static constexpr float kStaminaSeconds = 360.f;
  static constexpr float kBuffSeconds = 120.f;

  void Heal() override;
  void OnMedicineEvent(bool toSelf) override;
  // The experience a meal gives, by who eats it (see the cpp).
  static std::int32_t ExperienceOf(const ItemInitial& record, bool toSelf);
  static void Reflect(eng::FieldTable& t) { Medicine::Reflect(t); }
};

class TalentPointResetBook : public Medicine {
 public:
  void Heal() override;
  void OnMedicineEvent(bool toSelf) override;
  static void Reflect(eng::FieldTable& t) { Medicine::Reflect(t); }
};

class SleepBag : public Medicine {
 public:
  // The HUD's travel panel; unbound (no HUD), nothing opens.
  static inline std::function<void()> s_showTransmitPanel;

  void Heal() override;
  void OnMedicineEvent(bool toSelf) override;
  static void Reflect(eng::FieldTable& t) { Medicine::Reflect(t); }
};

// Names the consumable classes for content files.
void RegisterConsumableComponents();
// The consumable class of a record's template by its asset type; empty for anything else.
std::string_view ConsumableClassOf(const ItemInitial& record);
// The use times and the use clip's controller a consumable's template gives its component;
// nothing for other records.
void AddConsumableTemplateParts(const ItemInitial& record, nlohmann::json& item);

}  // namespace hw
