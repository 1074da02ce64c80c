#pragma once
// Description texts of item records, in the current language, filled from the record's values
// when the item table builds it (after its per-grade values, before the final pass).
//
// Reals are shown to the six significant digits a single holds, so a value such as
// (2.5 - 1.7) x 100 reads 80 rather than the 79.99999 its single-precision arithmetic leaves.

#include <optional>
#include <string>

#include "data/items/item_rows.h"

namespace hw {
class ItemInitial;
}

namespace hw::item_descriptions {

// The real as a double holding its first six significant digits.
double Shown(float value);

// The attack distance a melee weapon or staff reaches: the square root of the squared range
// the registry's final pass will make of its stored plain range.
float EffectiveAttackDistance(const ItemInitial& record);

// "Damage {0}\nFire rate {1}": attack and frequency.
std::string Bow(const ItemInitial& record);
// The gun texts (plain, shotgun, deployed) with the shown fire rate and recoil; the name of the
// ammunition comes from its record (empty when it has none). Empty for a gun without shown
// values.
std::string Gun(const ItemInitial& record, const item_rows::GunRow& row);
// Attack, mean animation speed and the attack distance (the shown number, else the effective
// distance with two decimals); the skilled text adds its line on skills.
std::string Melee(const ItemInitial& record, std::optional<float> shownDistance, bool skilled);
// The melee text with the effective distance, the required ability points and the family line.
// (No staff of the table grants magics, whose descriptions would follow.)
std::string Staff(const ItemInitial& record);
std::string Throwable(const ItemInitial& record);
std::string Shield(const ItemInitial& record, const item_rows::ShieldRow& row);
std::string Equip(const ItemInitial& record, item_rows::EquipText text);
std::string Medicine(const ItemInitial& record, item_rows::MedicineText text);
std::string BuildingBlock(const ItemInitial& record);

}  // namespace hw::item_descriptions
