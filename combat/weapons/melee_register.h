#pragma once
// The melee kinds' registration: their class names for content files, the class the item
// factory gives each melee record, the parts their templates add (the blade's trail, its sweep
// size), the sweeps' start-up masks and what the hit road asks of blades.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace hw {

class ItemInitial;

// Names the melee classes and the weapon trail, wires the start-up masks and binds the hit
// road's item questions (stiffness, blade, melee family).
void RegisterMeleeWeapons();
// The melee class of a record's template by its asset type; empty for records that are no melee
// weapon of these kinds (staffs among them).
std::string_view MeleeClassOf(const ItemInitial& record);
// Adds a melee template's trail and sweep size to its item component and children; nothing for a
// record without a melee class.
void AddMeleeTemplateParts(const ItemInitial& record, nlohmann::json& item, nlohmann::json& children);

}  // namespace hw
