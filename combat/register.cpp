// The combat classes, their templates built in code and the characters' combat hooks.
#include "combat/register.h"

#include <optional>
#include <string>
#include <utility>
#include <string_view>

#include <nlohmann/json.hpp>

#include "characters/character_combat.h"
#include "characters/role.h"
#include "combat/items/casing.h"
#include "combat/items/consumables.h"
#include "combat/items/item.h"
#include "combat/items/item_generator.h"
#include "combat/items/item_kinds.h"
#include "combat/items/item_templates.h"
#include "combat/items/shop.h"
#include "combat/magic/area_magic.h"
#include "combat/magic/placed_magic.h"
#include "combat/magic/buff_templates.h"
#include "combat/magic/buff_units.h"
#include "combat/magic/magic_grant.h"
#include "combat/projectiles/blood.h"
#include "combat/projectiles/explosion_templates.h"
#include "combat/projectiles/magic_projectiles.h"
#include "combat/projectiles/projectile_templates.h"
#include "combat/weapons/gun_register.h"
#include "combat/weapons/gun_weapon.h"
#include "combat/weapons/integrated_weapon.h"
#include "combat/weapons/melee_register.h"
#include "combat/weapons/recoil_rig.h"
#include "combat/weapons/skill_receivers.h"
#include "combat/weapons/staff_weapon.h"
#include "combat/weapons/throw_item.h"
#include "data/asset_path_tool.h"
#include "data/static_info.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"

namespace hw {
namespace {

using nlohmann::json;

// The effect component shared by the blood, head blood and stun star templates. It starts by
// itself when enabled; the two blood effects pass loop as false and play for one second, the stun
// star passes true and keeps repeating.
json Particles(float duration, bool loop) {
  return {{"type", "ParticleSystem"}, {"duration", duration}, {"loop", loop}, {"playOnEnable", true}};
}

// An effect group of two levels: the detailed one within 10 m, the simple one within 50 m.
json GroupedUnit(const std::string& name, const char* unitClass) {
  json unit = {{"type", unitClass}, {"m_pOptimizeGroup", ""}};
  // Names and distances pair up by index, and the distances are squared: 100 is 10 * 10 for Near,
  // 2500 is 50 * 50 for Far. A further level needs an entry in both arrays and a child of the same
  // name.
  json group = {{"type", "OptimizeGroup"},
                {"m_pParticleSystems", json::array({"Near", "Far"})},
                {"m_fSqrDistances", json::array({100.f, 2500.f})}};
  // Unlike the effects made by Particles, the two levels carry no playOnEnable or loop key, so the
  // template itself does not ask for them to start.
  json near = {{"name", "Near"}, {"components", json::array({{{"type", "ParticleSystem"}, {"duration", 2.f}}})}};
  json far = {{"name", "Far"}, {"components", json::array({{{"type", "ParticleSystem"}, {"duration", 2.f}}})}};
  return {{"name", name}, {"components", json::array({unit, group})}, {"children", json::array({near, far})}};
}

// The clips are numbered from 1, so "BulletFlesh" gives "Sound/Impact/BulletFlesh1" to
// "Sound/Impact/BulletFlesh3". Another number of clips means changing the loop's bound, which both
// of the blood's lists share.
json ClipList(const char* stem) {
  json list = json::array();
  for (int i = 1; i <= 3; ++i) list.push_back(std::string("Sound/Impact/") + stem + std::to_string(i));
  return list;
}

// Decides which paths this file builds in code; an empty result means the path is not one of them.
// The blood paths are compared with the constants of the hit pools, the others with paths made by
// AssetPathTool, so both sides follow if a folder changes there. A new effect needs a branch here
// and its class registered under the type name used.
std::optional<json> TemplateOf(std::string_view path) {
  if (path == HitPools::kBlood)
    return json{{"name", "Blood"},
                {"components", json::array({{{"type", "Blood"},
                                             {"m_pAudioSource", ""},
                                             {"m_pBulletImpactAudioClipArray", ClipList("BulletFlesh")},
                                             {"m_pMeleeImpactAudioClipArray", ClipList("BladeFlesh")}},
                                            {{"type", "AudioSource"}, {"spatialBlend", 1.f}},
                                            Particles(1.f, false)})}};
  if (path == HitPools::kHeadBlood)
    return json{{"name", "HeadBlood"},
                {"components", json::array({{{"type", "HeadBlood"}}, Particles(1.f, false)})}};
  if (path == AssetPathTool::GetCommonPath("TreasureBox"))
    return json{{"name", "TreasureBox"}, {"components", json::array({{{"type", "TreasureBox"}}})}};
  if (path == AssetPathTool::GetProjectilePath("HealBuff")) return GroupedUnit("HealBuff", "HealBuff");
  if (path == AssetPathTool::GetProjectilePath("LevelUp")) return GroupedUnit("LevelUp", "LevelUp");
  if (path == AssetPathTool::GetProjectilePath("StunStar"))
    return json{{"name", "StunStar"}, {"components", json::array({{{"type", "StunStar"}}, Particles(1.f, true)})}};
  return std::nullopt;
}

// Lets a hook that is given only the pooled base reach the CastDamage of one unit class, which
// takes that class's own arguments. T is named by the caller, the argument types are deduced and
// passed on unchanged.
template <class T, class... A>
void CastOn(PoolUnitBase& unit, A&&... args) {
  // The pointer form of the cast yields null for a unit of another class, so a wrong unit is
  // passed over silently and does not throw.
  if (auto* t = dynamic_cast<T*>(&unit)) t->CastDamage(std::forward<A>(args)...);
}

}  // namespace

// Registers the groups through their own functions, then the single classes by name, and last
// binds the hooks. The hooks are static and their lambdas capture nothing, so they stay valid
// after this returns, and a second call would merely assign them again.
void RegisterCombatComponents() {
  RegisterItemComponents();
  RegisterItemGeneratorComponents();
  RegisterConsumableComponents();
  RegisterProjectileComponents();
  RegisterExplosionComponents();
  RegisterBuffComponents();
  RegisterAreaMagicComponents();
  RegisterMagicUnitComponents();
  RegisterMagicProjectileComponents();
  RegisterMeleeWeapons();
  RegisterGunWeapons();
  RegisterItemKinds();
  RegisterStaffWeapons();
  RegisterThrowWeapons();
  RegisterSkillReceivers();
  RegisterIntegratedWeapons();
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<Blood>("Blood");
  r.Register<HealBuff>("HealBuff");
  r.Register<StunStar>("StunStar");
  r.Register<LevelUp>("LevelUp");
  r.Register<Casing>("Casing");
  r.Register<ShopPanel>("ShopPanel");
  r.Register<New_Weapon_Recoil_Script>("New_Weapon_Recoil_Script");
  // The gun's code sees only a pooled unit; the cast to Casing is made here, and a unit of another
  // class is left alone.
  GunWeapon::s_hooks.playCasing = [](PoolUnitBase& unit) {
    if (auto* casing = dynamic_cast<Casing*>(&unit)) casing->Play();
  };

  // Taken by reference, so the assignments below land in the shared static hooks; a copy would be
  // lost at the end of the function.
  CharacterCombatHooks& hooks = CharacterCombat::s_hooks;
  // The arguments go to HealBuff in the order they come: owner, interval, ticks, amount, then
  // whether it is always shown. Interval and amount are both floats, so swapping them would still
  // compile.
  hooks.castHeal = [](PoolUnitBase& unit, Character& owner, float interval, std::int32_t ticks, float amount,
                      bool alwaysShown) { CastOn<HealBuff>(unit, owner, interval, ticks, amount, alwaysShown); };
  hooks.castStunStar = [](PoolUnitBase& unit, Character& owner) { CastOn<StunStar>(unit, owner); };
  hooks.castLevelUp = [](PoolUnitBase& unit, Character& owner) { CastOn<LevelUp>(unit, owner); };
  Character::s_magic.grantMagic = [](Character& c, EMagicType type) { GrantMagicOfType(c, type); };
  // A disarmed item leaves the hand and its slot through the item's drop before the push, so no
  // slot keeps an item that lies on the ground.
  Role::s_knockOutOfHand = [](Character&, IRoleItem& held, const eng::Vector3& force) {
    // The hook receives the hand's item as an interface. One that is not an Item has no drop to go
    // through, so nothing happens to it and it stays where it is.
    auto* item = dynamic_cast<Item*>(&held);
    if (!item) return;
    // The layer is changed before the throw, so the item is already on the obstacle layer when the
    // force is applied.
    item->gameObject().SetLayer(StaticInfo::ObstacleLayer);
    item->InViewBeThrow(force, 1);
    item->Optimize(false);
  };
  // Only a Blood has the clip lists for the two kinds of hit, so any other unit passed in plays
  // nothing.
  hooks.bloodPlayAudio = [](PoolUnitBase& unit, EHitKind kind) {
    if (auto* blood = dynamic_cast<Blood*>(&unit)) blood->PlayAudio(kind);
  };
}

void RegisterCombatTemplates(eng::Resources& resources) {
  RegisterItemTemplates(resources);
  RegisterProjectileTemplates(resources);
  RegisterExplosionTemplates(resources);
  RegisterBuffTemplates(resources);
  RegisterAreaMagicTemplates(resources);
  RegisterMagicUnitTemplates(resources);
  RegisterMagicProjectileTemplates(resources);
  // Both lambdas go through TemplateOf: one to say whether the path is known, the other to build
  // it. The second dereferences the result untested and so relies on being called only for paths
  // the first accepts.
  resources.AddFactory([](std::string_view path) { return TemplateOf(path).has_value(); },
                       [](const std::string& path) -> std::shared_ptr<const eng::Asset> {
                         eng::ContentError error;
                         auto made = eng::ObjectTemplate::FromJson(path, *TemplateOf(path), "combat template factory",
                                                                   error);
                         // A failure is logged with the path and the reason, and the caller gets
                         // the empty result.
                         if (!made) eng::Log::Error("combat template '", path, "': ", error.Text());
                         return made;
                       });
}

}  // namespace hw
