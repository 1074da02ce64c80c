// The melee kinds' registration, their classes by record and their template parts.
#include "combat/weapons/melee_register.h"

#include <nlohmann/json.hpp>

#include "characters/character_combat.h"
#include "combat/weapons/melee_kinds.h"
#include "data/complex_param.h"
#include "data/enums/item_classes.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/core/component_registry.h"
#include "engine/render/weapon_trail.h"

namespace hw {

void RegisterMeleeWeapons() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<eng::WeaponTrail>("WeaponTrail");
  r.Register<MeleeWeapon>("MeleeWeapon");
  r.Register<SlashWeapon>("SlashWeapon");
  r.Register<Sword>("Sword");
  r.Register<Dagger>("Dagger");
  r.Register<ProtectiveDagger>("ProtectiveDagger");
  r.Register<SmallSteelHammer>("SmallSteelHammer");
  r.Register<SuckBloodSword>("SuckBloodSword");
  r.Register<Spear>("Spear");
  r.Register<Katana>("Katana");
  r.Register<Cudgel>("Cudgel");
  r.Register<HandWeapon>("HandWeapon");
  r.Register<ZombieHand>("ZombieHand");
  r.Register<SimpleMonsterHand>("SimpleMonsterHand");
  r.Register<GolemStoneHand>("GolemStoneHand");
  r.Register<ComplexMeleeWeapon>("ComplexMeleeWeapon");
  r.Register<ComplexMonsterHand>("ComplexMonsterHand");
  StaticInfo::OnInit(&MeleeWeapon::InitStaticLayers);

  CharacterCombatHooks& hooks = CharacterCombat::s_hooks;
  // Any item's stiffness: the table's value times the running attack's rate (1 without one).
  hooks.stiffOf = [](const Item& item) {
    const float stiff = item.m_pInitialData ? item.m_pInitialData->m_fStiff : 0.f;
    return stiff * (item.m_pComplexParam ? item.m_pComplexParam->m_fStiffRate : 1.f);
  };
  hooks.isBladeWeapon = [](const Item& item) {
    return dynamic_cast<const MeleeWeapon*>(&item) && !dynamic_cast<const HandWeapon*>(&item);
  };
  hooks.isMeleeFamily = [](const Item& item) { return item.HasRootItemType(ERootItemType::Melee); };
  // The melee kill count reads the item in hand through this; unbound it saw none.
  if (!hooks.activeItem) hooks.activeItem = [](Character& c) -> Item* { return c.m_pAcitveItem.Get(); };
}

std::string_view MeleeClassOf(const ItemInitial& record) {
  using E = EItemType;
  switch (record.m_eAssetItemType) {
    case E::Sword:
    case E::TwoHandedSword:
    case E::Axe: return "Sword";
    case E::Knife: return "Dagger";
    case E::Katana: return "Katana";
    case E::Spear:
    case E::Halberd: return "Spear";
    case E::Cudgel: return "Cudgel";
    case E::ZombieHand0:
    case E::ZombieHand1:
    case E::ZombieHand2:
    case E::ZombieHand3:
    case E::ZombieHand4:
    case E::ZombieHand5: return "ZombieHand";
    case E::GolemRockRuneHand: return "GolemStoneHand";
    // Jaws bite from the mouth, an origin only the several-origin sweep uses.
    case E::GermanShepherdPaw:
    case E::CrocodilePaw: return "ComplexMonsterHand";
    default: return {};
  }
}

void AddMeleeTemplateParts(const ItemInitial& record, nlohmann::json& item, nlohmann::json& children) {
  if (MeleeClassOf(record).empty()) return;
  // The creation hook keeps the template's sweep size as the default of attacks without one.
  if (item.contains("m_vDefaultPhysicalSize")) item["m_vPhysicalSize"] = item["m_vDefaultPhysicalSize"];
  item["m_pWeaponTrail"] = "Trail";
  // What a humanoid holds swings through the melee clips, whose arc carries the blade across the
  // space ahead; the paws belong to the animals' rig and keep its clips.
  if (MeleeClassOf(record) != "ComplexMonsterHand") item["m_pAnimatorOverrideController"] = "Animator/HumanoidMelee";
  children.push_back({{"name", "Trail"}, {"components", nlohmann::json::array({{{"type", "WeaponTrail"}, {"tipLength", 1.f}}})}});
}

}  // namespace hw
