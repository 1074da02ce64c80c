#pragma once
// The guns' and bows' registration: their class names for content files, the class the item
// factory gives each gun or bow record, and the parts their templates add (muzzle, casing port,
// muzzle light and flash, recoil modifier; a bow's string).

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace hw {

class ItemInitial;

void RegisterGunWeapons();
// The gun or bow class of a record by its asset type and families; empty for other records.
std::string_view GunClassOf(const ItemInitial& record);
// Adds a gun's or bow's template parts (the muzzle at `length` along the barrel) to its item
// component, components and children; nothing for other records.
void AddGunTemplateParts(const ItemInitial& record, float length, nlohmann::json& item, nlohmann::json& components,
                         nlohmann::json& children);

}  // namespace hw
