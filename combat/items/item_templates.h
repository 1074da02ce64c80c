#pragma once
// Item templates made in code, one per item asset type of the item table, at the paths of
// AssetPathTool::GetItemTypePath (a content file at the path wins): the item's component (its
// class chosen from the record), a collider on the item layer, a rigid body, the model, the hand
// offsets, the hand IK points, the hit sweep's start and the audio sources. Also the items'
// registration and the match pools' item taking.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/enums/item_types.h"

namespace eng {
class Resources;
}

namespace hw {

class Item;
class ItemInitial;

// The component class a record's template carries; the weapon and equipment kinds add theirs.
std::string_view ItemComponentClassOf(const ItemInitial& record);
// The template of one asset type as content JSON; null when no record uses the asset type.
nlohmann::json ItemTemplateJson(EItemType assetType);
// Answers the item asset paths of the table's asset types with their templates.
void RegisterItemTemplates(eng::Resources& resources);
// Names the item classes for content files and lets emptied slots return their live items.
void RegisterItemComponents();
// A live item of the type from the running match's pool of its asset type, handed out but not
// placed (Init places it); none outside a match or without a template.
Item* TakeItemFromPool(EItemType type);

}  // namespace hw
