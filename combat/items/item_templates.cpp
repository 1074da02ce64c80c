// The item templates built in code and the items' registration.
#include "combat/items/item_templates.h"

#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_interaction.h"
#include "combat/items/bag_item.h"
#include "combat/items/consumables.h"
#include "combat/items/slot_lists.h"
#include "combat/items/build.h"
#include "combat/items/build_kinds.h"
#include "combat/items/build_templates.h"
#include "combat/items/conveyor_belt.h"
#include "combat/items/production.h"
#include "combat/items/shield.h"
#include "combat/items/item.h"
#include "combat/items/treasure_box.h"
#include "combat/weapons/gun_register.h"
#include "combat/weapons/melee_register.h"
#include "combat/weapons/staff_weapon.h"
#include "combat/weapons/throw_item.h"
#include "data/asset_path_tool.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/items/item_rows.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "foundation/pool/resource_cache.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "foundation/enum_traits.h"
#include "foundation/game_util_ids.h"

namespace hw {
namespace {

using nlohmann::json;

// The record's root type is a bit mask and the enum value is the bit's index: a type of value 3 is
// tested against 1 << 3 = 8. One record may therefore answer to several root types.
bool Has(const ItemInitial& r, ERootItemType type) { return (r.m_iRootItemType & (1 << static_cast<int>(type))) != 0; }

// The first record whose asset type it is (the White grade or the single record).
const ItemInitial* RecordOfAsset(EItemType assetType) {
  // The record stored under the asset type itself is preferred, but only when it names itself as
  // its asset. Otherwise the table is searched for a record that borrows this asset type, skipping
  // empty entries.
  if (const ItemInitial* own = FindItemInitial(assetType); own && own->m_eAssetItemType == assetType) return own;
  for (const auto& [type, record] : StaticInfo::Instance().m_pItemInitialData)
    if (record && record->m_eAssetItemType == assetType) return record.get();
  // Null tells both callers that no record uses the type: the path is then refused, and the
  // template JSON is null.
  return nullptr;
}

// Turns an asset path back into an item type by reading its last segment as an enum name. A path
// without a slash, or with an unknown name at its end, is not an item path.
std::optional<EItemType> AssetTypeOfPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<EItemType> type = EnumFromName<EItemType>(path.substr(slash + 1));
  if (!type) return std::nullopt;
  // The name alone is not enough: the path is built again from the type and must match in full, so
  // an asset of the same name in another folder is not claimed. The type must also be the asset
  // type of some record.
  const std::optional<std::string> own = AssetPathTool::GetItemTypePath(*type);
  if (!own || *own != path || !RecordOfAsset(*type)) return std::nullopt;
  return type;
}

json Vec(float x, float y, float z) { return json::array({x, y, z}); }

}  // namespace

// The first kind that claims the record wins, so the order of the tests decides for a record that
// fits several. The weapon and consumable lookups answer with an empty view when the record is not
// theirs, and the equip type is asked last, with the plain Item as fallback.
std::string_view ItemComponentClassOf(const ItemInitial& record) {
  if (const std::string_view staff = StaffClassOf(record.m_eAssetItemType); !staff.empty()) return staff;
  if (const std::string_view thrown = ThrowClassOf(record); !thrown.empty()) return thrown;
  if (const std::string_view melee = MeleeClassOf(record); !melee.empty()) return melee;
  if (const std::string_view gun = GunClassOf(record); !gun.empty()) return gun;
  if (const std::string_view consumable = ConsumableClassOf(record); !consumable.empty()) return consumable;
  if (IsBuildingBlock(record.m_eItemType)) return "BuildingBlock";
  // A harvest leaves the switch without a class and goes on to the compass and equip type tests
  // below, so it is built like an ordinary item. The other farm kinds return at once.
  if (const item_rows::FarmRow* farm = item_rows::FindFarmRow(record.m_eItemType)) switch (farm->kind) {
      case item_rows::FarmKind::Seedling: return "FarmCrop";
      case item_rows::FarmKind::Plant: return "FarmCropMaturity";
      case item_rows::FarmKind::Tree: return "FarmTree";
      case item_rows::FarmKind::Wilt: return "Wilt";
      case item_rows::FarmKind::Harvest: break;
    }
  if (record.m_eAssetItemType == EItemType::Compass) return "Compass";
  switch (record.m_eEquipType) {
    case EEquipType::Shield: return "Shield";
    case EEquipType::Bag: return "BagItem";
    case EEquipType::Head:
    case EEquipType::Arm:
    case EEquipType::Chest:
    case EEquipType::Foot: return "EquipItem";
    default: return "Item";
  }
}

// Composes the template in steps: the shared children and item fields first, then the parts the
// melee, consumable, gun and build helpers add. The result is a JSON null when no record uses the
// asset type.
nlohmann::json ItemTemplateJson(EItemType assetType) {
  // Everything below is read from this one record, so item types that share the asset type also
  // share its shape and component class.
  const ItemInitial* record = RecordOfAsset(assetType);
  if (!record) return nullptr;
  const ItemInitial& r = *record;
  const bool gun = Has(r, ERootItemType::Primary) || Has(r, ERootItemType::Secondary);
  const bool melee = Has(r, ERootItemType::Melee);
  // The three flags are tested in the order gun, melee, shield when the size is chosen. A record
  // with both gun bits gets the primary length, 0.9 instead of 0.3.
  const bool shield = Has(r, ERootItemType::Shield);
  // Long things are long boxes held by their grip; everything else is a small crate.
  const json size = gun ? Vec(0.08f, 0.2f, Has(r, ERootItemType::Primary) ? 0.9f : 0.3f)
                  : melee ? Vec(0.08f, 0.08f, 1.f)
                  : shield ? Vec(0.6f, 0.8f, 0.08f)
                           : Vec(0.25f, 0.25f, 0.25f);
  // The box's depth along z serves as the item's length, and the child points are placed from it.
  // A primary gun of 0.9 gets its left hand and cast start at 0.45 and its aim point at 0.9; a
  // melee weapon of 1 has its cast start at the far end, at 1.
  const float length = size[2].get<float>();
  // The item's fields below refer to these children by name, so a child renamed here must be
  // renamed there too.
  json children = json::array({
      {{"name", "Model"}, {"components", json::array({{{"type", "MeshRenderer"}}})}},
      {{"name", "LeftIK"}, {"position", Vec(0.f, 0.f, gun ? length * 0.5f : 0.f)}},
      {{"name", "RightIK"}, {"position", Vec(0.f, 0.f, 0.f)}},
      {{"name", "CastStart"}, {"position", Vec(0.f, 0.f, melee ? length : length * 0.5f)}},
      {{"name", "Aim"}, {"position", Vec(0.f, 0.05f, length)}},
  });
  // This list holds names of children, as the other references do: each source added to it needs a
  // child of the same name.
  json sources = json::array({"Audio0"});
  children.push_back({{"name", "Audio0"}, {"components", json::array({{{"type", "AudioSource"}, {"spatialBlend", 1.f}}})}});
  // Weapons that fire fast overlap their sounds on a second source.
  if (gun) {
    sources.push_back("Audio1");
    children.push_back({{"name", "Audio1"}, {"components", json::array({{{"type", "AudioSource"}, {"spatialBlend", 1.f}}})}});
  }
  // The component type comes from the record, while the field names are shared by whichever class
  // is chosen. Only shields are marked as left-handed, and only guns are shifted, by 0.1 along z.
  json item = {{"type", std::string(ItemComponentClassOf(r))},
               {"m_vPosOffset", Vec(0.f, 0.f, gun ? 0.1f : 0.f)},
               {"m_vRotOffset", Vec(0.f, 0.f, 0.f)},
               {"m_bLeft", shield},
               {"m_pCollider", ""},
               {"m_pRigidbody", ""},
               {"m_pMeshRenderer", "Model"},
               {"m_pModel", "Model"},
               {"m_pLeftIkPos", "LeftIK"},
               {"m_pRightIkPos", "RightIK"},
               {"m_pCastStart", "CastStart"},
               {"m_pDefaultCastStart", "CastStart"},
               {"m_pAim", "Aim"},
               {"m_vDefaultPhysicalSize", melee ? Vec(0.05f, 0.05f, length * 0.5f) : Vec(0.05f, 0.05f, 0.05f)},
               {"m_pAudioSourceList", sources}};
  // These helpers take the item and the children as they stand, so they run after both have been
  // filled with the common values.
  AddMeleeTemplateParts(r, item, children);
  AddConsumableTemplateParts(r, item);
  // The body starts kinematic, so physics does not move an item until something switches that off.
  json components = json::array({{{"type", "BoxCollider"}, {"size", size}},
                                 {{"type", "Rigidbody"}, {"isKinematic", true}, {"mass", 2}}});
  AddGunTemplateParts(r, length, item, components, children);
  if (IsBuildingBlock(r.m_eItemType)) AddBuildTemplateParts(r, item, components, children);
  // The item goes in last because the insertion copies it: anything a helper wrote into it
  // afterwards would be lost. It is placed at the front, ahead of the collider and the body.
  components.insert(components.begin(), item);
  return {{"name", std::string(EnumName(assetType))},
          {"layer", StaticInfo::ItemLayer},
          {"components", components},
          {"children", children}};
}

// Adds a pair of functions: the first tells whether a path belongs to an item, the second builds
// its template on demand.
void RegisterItemTemplates(eng::Resources& resources) {
  resources.AddFactory(
      [](std::string_view path) { return AssetTypeOfPath(path).has_value(); },
      [](const std::string& path) -> std::shared_ptr<const eng::Asset> {
        eng::ContentError error;
        // The type is dereferenced without a test, so this function may only be called with a path
        // the first one accepted. A template that fails to build is logged and its empty result
        // handed back.
        auto made = eng::ObjectTemplate::FromJson(path, ItemTemplateJson(*AssetTypeOfPath(path)), "item template factory",
                                                  error);
        if (!made) eng::Log::Error("item template '", path, "': ", error.Text());
        return made;
      });
}

// Registers the component classes under the names that templates use, then fills the static hooks
// through which characters, roles, slots and bag rules reach the item code. This has to be done
// before a template is instantiated or a hook is called. The name strings must stay equal to those
// ItemComponentClassOf returns.
void RegisterItemComponents() {
  eng::ComponentRegistry::Instance().Register<Item>("Item");
  eng::ComponentRegistry::Instance().Register<Build>("Build");
  eng::ComponentRegistry::Instance().Register<Crate>("Crate");
  eng::ComponentRegistry::Instance().Register<Console>("Console");
  eng::ComponentRegistry::Instance().Register<Bed>("Bed");
  eng::ComponentRegistry::Instance().Register<Lantern>("Lantern");
  eng::ComponentRegistry::Instance().Register<BuildingBlock>("BuildingBlock");
  RegisterProductionComponents();
  eng::ComponentRegistry::Instance().Register<EquipItem>("EquipItem");
  eng::ComponentRegistry::Instance().Register<BagItem>("BagItem");
  eng::ComponentRegistry::Instance().Register<Shield>("Shield");
  eng::ComponentRegistry::Instance().Register<TreasureBox>("TreasureBox");
  BagRules::decreaseSpaceCheck = [](std::vector<StackItem>& slots, StackItem& slot) {
    return BagItem::DecreaseSpaceCheck(slots, slot);
  };
  BagRules::decreaseSpace = [](std::vector<StackItem>& slots, StackItem& slot) { BagItem::DecreaseSpace(slots, slot); };
  BagRules::increaseSpace = [](std::vector<StackItem>& slots, StackItem& slot) { BagItem::IncreaseSpace(slots, slot); };
  Character::s_items.attackParamsInHand = [](Character& character) -> IItemAttackParams* {
    return character.m_pAcitveItem.Get();
  };
  Role::s_itemInHand = [](Character& character) -> IRoleItem* { return character.m_pAcitveItem.Get(); };
  // The cast gives null for a role item that is not an Item, and the handle made from it is then
  // empty.
  RoleInteraction::s_itemHandle = [](IRoleItem& item) -> eng::Handle<Item> { return dynamic_cast<Item*>(&item); };
  Role::s_toggleEquip = [](StackItem& slot, std::vector<StackItem>& slots, Role* role) {
    SlotLists::ToggleEquip(slot, slots, role);
  };
  // The angle is a static of Build, so turns add up across calls and are not tied to one building:
  // two calls with 45 leave it 90 further.
  Role::s_rotateBuildings = [](float degrees) { Build::m_fRotate += degrees; };
  Role::s_shouldAutoEquip = [](const std::vector<StackItem>& slots, const StackItem& slot, bool sameFamilyOnly) {
    return SlotLists::ShouldAutoEquip(slots, slot, sameFamilyOnly);
  };
  Role::s_moveAllInto = [](Role* role, std::vector<StackItem>& from, std::vector<StackItem>& to) {
    return SlotLists::MoveAllInto(role, from, to);
  };

  // Takes a pooled item and initialises it with a fresh id, its owner and its slot. Init gets the
  // slot's own type, since the pool is chosen by asset type only. Null comes back when the pool
  // gives nothing.
  Role::s_loadout.makeLiveItem = [](Role& role, StackItem& slot) -> IRoleItem* {
    Item* item = TakeItemFromPool(slot.m_eItemType);
    if (item) item->Init(GameUtil::NextUniqueId(), slot.m_eItemType, &role, &slot);
    return item;
  };
  // Reads the item the slot already has and creates none, unlike makeLiveItem.
  Role::s_loadout.liveItem = [](StackItem& slot) -> IRoleItem* { return slot.m_pItem.Get(); };
  // The lobby's display item: its template through the resource cache, read through its component.
  Role::s_display.instantiate = [](Role&, EItemType type) -> eng::GameObject* {
    const ItemInitial* record = FindItemInitial(type);
    const std::optional<std::string> path = record ? AssetPathTool::GetItemTypePath(record->m_eAssetItemType) : std::nullopt;
    const auto tmpl = path ? ResourceCache::Load<eng::ObjectTemplate>(*path) : nullptr;
    eng::GameObject* object = tmpl ? tmpl->Instantiate() : nullptr;
    if (Item* item = object ? object->GetComponent<Item>() : nullptr) {
      // With Init left out, the type and the record are set by hand. The type is the one asked
      // for, not the asset type, and the equip type hook below depends on the record.
      item->m_eItemType = type;
      item->m_pInitialData = record;
    }
    return object;
  };
  // The hooks capture this helper by value because they outlive the function; a reference to the
  // local would dangle. An object without an Item gives null, which the hooks answer with false,
  // zero offsets or None.
  const auto itemOf = [](eng::GameObject& object) { return object.GetComponent<Item>(); };
  Role::s_display.isLeft = [itemOf](eng::GameObject& o) { return itemOf(o) && itemOf(o)->m_bLeft; };
  Role::s_display.posOffset = [itemOf](eng::GameObject& o) { return itemOf(o) ? itemOf(o)->m_vPosOffset : eng::vec3::zero; };
  Role::s_display.rotOffset = [itemOf](eng::GameObject& o) { return itemOf(o) ? itemOf(o)->m_vRotOffset : eng::vec3::zero; };
  Role::s_display.equipType = [itemOf](eng::GameObject& o) {
    const Item* item = itemOf(o);
    return item && item->m_pInitialData ? item->m_pInitialData->m_eEquipType : EEquipType::None;
  };
  Role::s_display.applyOverrideController = [itemOf](eng::GameObject& o, Role& role) {
    const Item* item = itemOf(o);
    // The role keeps its present controller unless the animator, the item and the item's override
    // are all there.
    if (eng::Animator* animator = role.m_pAnimator.Get(); animator && item && item->m_pAnimatorOverrideController)
      animator->SetController(item->m_pAnimatorOverrideController);
  };
  // The handle may have lost its item by now, in which case there is nothing to collect.
  StackItem::s_collectLiveItem = [](const eng::Handle<Item>& handle) {
    if (Item* item = handle.Get()) item->CollectInBackPack();
  };
}

// The pool is found by the path of the record's asset type, so types sharing an asset draw from
// one pool. The item may thus have served as another type before, and the caller must run Init
// with the type it wants.
Item* TakeItemFromPool(EItemType type) {
  IMatch* match = IMatch::Instance();
  const ItemInitial* record = FindItemInitial(type);
  if (!match || !record) return nullptr;
  const std::optional<std::string> path = AssetPathTool::GetItemTypePath(record->m_eAssetItemType);
  UnitPool<PoolUnitBase>* pool = path ? match->PoolOf(*path) : nullptr;
  // Items go back to their pool by themselves, never by lifetime.
  PoolUnitBase* unit = pool ? pool->Get(std::numeric_limits<float>::max()) : nullptr;
  Item* item = dynamic_cast<Item*>(unit);
  // A unit that is not an Item is collected again at once, so it does not stay handed out with
  // nobody holding it. The caller sees null, as it does when there is no pool.
  if (unit && !item) unit->Collect();
  return item;
}

}  // namespace hw
