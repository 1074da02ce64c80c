#pragma once
// The building parts of an item template made in code: by the family its name gives (walls,
// floors, pillars, stairs, anything else a block), the collider's size, the mesh, the anchors at
// its sides, a carving obstacle (not for walkable floors) and a nav-mesh piece on its top.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace hw {

struct ItemInitial;

enum class BuildFamily { Wall, Floor, Pillar, Stairs, Block };

BuildFamily BuildFamilyOf(std::string_view typeName);
// The family's size: x across, y up (the building stands on its pivot), z deep.
eng::Vector3 BuildFamilySize(BuildFamily family);
// Turns the item's template into a building's: its collider, mesh, anchors and nav parts.
void AddBuildTemplateParts(const ItemInitial& record, nlohmann::json& item, nlohmann::json& components,
                           nlohmann::json& children);

}  // namespace hw
