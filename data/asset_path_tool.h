#pragma once
// Resource paths of object templates and data assets. Common assets lie in one folder per kind
// right under the resource root ("Item/AK74"); the game's own lie in the same folders under the
// project folder ("Harlowin/Item/AK74_Green"). Per kind, a set names the common ones; every
// other name takes the project form. The sets are constant and exist before any path is asked
// for, so tools, tests and the start-up get the same paths as a running match.
//
// Callers pass the asset type of a record, never the graded type: item pools the item record's
// m_eAssetItemType, character pools the character record's m_eAssetCharacterType.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "data/enums/ui_types.h"
#include "data/enums/vehicle_types.h"
#include "foundation/singleton.h"

namespace hw {

struct ItemWeight;
struct VehicleWeight;
struct CharacterWeight;

class AssetPathTool : public SingletonComponent<AssetPathTool> {
 public:
  static constexpr std::string_view kProjectFolder = "Harlowin";

  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

  // The names of each kind whose assets are common.
  struct CommonSets {
    std::unordered_set<EUIType> m_pUITypeCommonHashSet;
    std::unordered_set<ECharacterType> m_pCharacterTypeCommonSet;
    // White grades and ungraded types only: graded variants are the game's own.
    std::unordered_set<EItemType> m_pItemTypeCommonHashSet;
    std::unordered_set<EVehicleType> m_pVehicleTypeCommonHashSet;  // empty
    TextSet m_pProjectileTypeCommonHashSet;
    TextSet m_pShaderCommonHashSet;
    TextSet m_pPhysicsMaterialCommonHashSet;
    TextSet m_pTableCommonHashSet;  // empty
    TextSet m_pCommonHashSet;
  };
  static const CommonSets& Sets();

  // Object templates by type. None (and End, where the type has it) name no template: they
  // answer none, so no pool is ever made for a record whose asset type is None.
  static std::optional<std::string> GetUITypePath(EUIType type);
  static std::optional<std::string> GetCharacterTypePath(ECharacterType type);
  static std::optional<std::string> GetItemTypePath(EItemType type);
  static std::optional<std::string> GetVehicleTypePath(EVehicleType type);
  static std::string GetProjectilePath(std::string_view name);
  static std::string GetCommonPath(std::string_view name);
  static std::string GetPhysicsMaterialPath();

  // The weighted tables: the paths, and the entry lists of the assets there (through the
  // resource cache, the asset's own list, its type names parsed). None when no such asset is
  // there.
  static std::string ItemTablePath(std::string_view name);
  static std::string VehicleTablePath(std::string_view name);
  static std::string CharacterTablePath(std::string_view name);
  static std::shared_ptr<const std::vector<ItemWeight>> GetItemTable(std::string_view name);
  static std::shared_ptr<const std::vector<VehicleWeight>> GetVehicleTable(std::string_view name);
  static std::shared_ptr<const std::vector<CharacterWeight>> GetCharacterTable(std::string_view name);
};

}  // namespace hw
