// The gun and bow classes by record and the parts of their templates.
#include "combat/weapons/gun_register.h"

#include <nlohmann/json.hpp>

#include "combat/weapons/bow_weapon.h"
#include "combat/weapons/gun_weapon.h"
#include "data/enums/item_classes.h"
#include "data/item_initial.h"
#include "engine/core/component_registry.h"

namespace hw {
namespace {

using nlohmann::json;

// Maps an item record to a weapon class name and writes the JSON parts that class needs.
// AddGunTemplateParts asks GunClassOf first and leaves the JSON untouched when the answer is
// empty, so the class choice steers the rest. Item fields are filled with the names of children
// pushed in the same pass, so a field's string and its child's name have to change together.
// RegisterGunWeapons binds class names to C++ types and shares no state with the other functions.
bool HasTrunk(const ItemInitial& r, ETrunkItemType t) { return (r.m_iTrunkItemType & (1 << static_cast<int>(t))) != 0; }
// The enumerator is a bit position, not a mask: a value of 3 tests 1 << 3 = 8. One record can
// therefore belong to several families.
bool HasRoot(const ItemInitial& r, ERootItemType t) { return (r.m_iRootItemType & (1 << static_cast<int>(t))) != 0; }

json Vec(float x, float y, float z) { return json::array({x, y, z}); }

// The asset type decides first; the pistol family only separates ACP from NATO among records that
// no case names.
EBulletType BulletTypeOf(const ItemInitial& r) {
  switch (r.m_eAssetItemType) {
    case EItemType::RocketLauncher:
    case EItemType::MutantHand:
    case EItemType::TankCannon: return EBulletType::Rocket;
    case EItemType::Crossbow: return EBulletType::Arrow;
    case EItemType::SciFiLaser: return EBulletType::Beam;
    case EItemType::SciFiLightingGun: return EBulletType::EnergyBullet;
    default: return HasTrunk(r, ETrunkItemType::Pistol) ? EBulletType::ACP : EBulletType::NATO;
  }
}

}  // namespace

void RegisterGunWeapons() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<GunWeapon>("GunWeapon");
  r.Register<M16>("M16");
  r.Register<GatlingGun>("GatlingGun");
  r.Register<Crossbow>("Crossbow");
  r.Register<RocketLauncher>("RocketLauncher");
  r.Register<MutantHand>("MutantHand");
  r.Register<BoltWeapon>("BoltWeapon");
  r.Register<Bow>("Bow");
}

namespace {

// An emplacement turns on a yaw anchor and a pitch anchor above it and is held with both hands
// from behind; a turret stands on its vehicle, a machine gun is carried and set down.
void AddMountParts(std::string_view kind, json& item, json& children) {
  const bool turret = kind == "Turret";
  // A MachineGun and a MountedWeapon both get 1.
  item["m_eMountedDeployType"] = turret ? 2 : 1;
  item["m_pHorizontalAnchor"] = "Yaw";
  item["m_pVerticalAnchor"] = "Pitch";
  item["m_pLeftIkPos"] = "LeftGrip";
  item["m_pRightIkPos"] = "RightGrip";
  item["m_fAngleLimitMinX"] = -30.f;
  item["m_fAngleLimitMaxX"] = 20.f;
  item["m_fAngleLimitMinY"] = -60.f;
  item["m_fAngleLimitMaxY"] = 60.f;
  children.push_back({{"name", "Yaw"}, {"position", Vec(0.f, 0.5f, 0.f)}});
  children.push_back({{"name", "Pitch"}, {"position", Vec(0.f, 0.5f, 0.f)}});
  children.push_back({{"name", "LeftGrip"}, {"position", Vec(-0.15f, 0.45f, -0.4f)}});
  children.push_back({{"name", "RightGrip"}, {"position", Vec(0.15f, 0.45f, -0.4f)}});
}

}  // namespace

// The order of the tests is the rule. Bows and crossbows come before the bullet count test, so
// they get their class even with a count of 0. Named asset types come before the family bits, so
// an M2Browning that also has the Mounted bit is a MachineGun, not a MountedWeapon. The views
// returned point at string literals and stay valid.
std::string_view GunClassOf(const ItemInitial& r) {
  if (HasTrunk(r, ETrunkItemType::Bow)) return "Bow";
  if (HasTrunk(r, ETrunkItemType::Crossbow) || r.m_eAssetItemType == EItemType::Crossbow) return "Crossbow";
  // Only guns fire volleys.
  if (r.m_iBulletCount == 0) return {};
  switch (r.m_eAssetItemType) {
    case EItemType::M16: return "M16";
    case EItemType::GatlingGun: return "GatlingGun";
    case EItemType::RocketLauncher: return "RocketLauncher";
    case EItemType::MutantHand: return "MutantHand";
    case EItemType::M2Browning: return "MachineGun";
    case EItemType::TankCannon:
    case EItemType::HelicopterGun: return "Turret";
    default: break;
  }
  if (HasTrunk(r, ETrunkItemType::Mounted) || HasRoot(r, ERootItemType::Deploy)) return "MountedWeapon";
  return "GunWeapon";
}

void AddGunTemplateParts(const ItemInitial& r, float length, json& item, json& components, json& children) {
  const std::string_view kind = GunClassOf(r);
  if (kind.empty()) return;
  if (kind == "Bow") {
    children.push_back({{"name", "StringTop"}, {"position", Vec(0.f, 0.5f, 0.f)}});
    children.push_back({{"name", "StringBottom"}, {"position", Vec(0.f, -0.5f, 0.f)}});
    children.push_back({{"name", "StringCenter"}, {"position", Vec(0.f, 0.f, -0.05f)}});
    // The innermost braces make one object with a type key, and json::array wraps it, giving a
    // list of one component.
    children.push_back({{"name", "String"}, {"components", json::array({{{"type", "LineRenderer"}}})}});
    item["m_pStringRenderer"] = "String";
    item["m_pStringAnchor0"] = "StringTop";
    item["m_pStringAnchor1"] = "StringBottom";
    item["m_pStringCenter"] = "StringCenter";
    return;
  }
  const bool shotgun = HasTrunk(r, ETrunkItemType::Shotgun);
  const EBulletType bullet = BulletTypeOf(r);
  // Pistols, rifles with a scope, shotguns and launchers fire once per press; pump shotguns
  // load shell by shell.
  const bool semi = shotgun || HasTrunk(r, ETrunkItemType::Pistol) || HasTrunk(r, ETrunkItemType::Sniper) ||
                    bullet == EBulletType::Rocket || kind == "Crossbow";
  // Held from the right hand across the body, so that the barrel lines up with the chest.
  item["m_vPosOffset"] = Vec(-0.2f, 0.15f, 0.1f);
  // A record with the Pistol bit ends with m_bAuto false and fires on the press alone; a
  // SciFiLaser without any of those families stays automatic.
  item["m_bAuto"] = !semi;
  item["m_bSingleShellLoad"] = shotgun && r.m_eConsumeItemType == EItemType::AmmoShotgun;
  item["m_eBulletType"] = static_cast<int>(bullet);
  // Rockets, arrows, beams and energy bullets throw no casing.
  const bool casing = bullet == EBulletType::NATO || bullet == EBulletType::ACP;
  item["m_eCasingType"] = static_cast<int>(casing ? ECasingType::Big : ECasingType::None);
  item["m_pBulletSpawnPoint"] = "Muzzle";
  item["m_pCasingSpawnPoint"] = "CasingPort";
  item["m_pMuzzleflashLight"] = "MuzzleLight";
  item["m_pMuzzleflashOptimizeGroup"] = "Muzzleflash";
  children.push_back({{"name", "Muzzle"}, {"position", Vec(0.f, 0.05f, length)}});
  // The port sits at three tenths of the barrel: a length of 0.9 puts it at z = 0.27.
  children.push_back({{"name", "CasingPort"}, {"position", Vec(0.05f, 0.05f, length * 0.3f)}});
  children.push_back({{"name", "MuzzleLight"}, {"position", Vec(0.f, 0.05f, length)}, {"components", json::array({{{"type", "Light"}}})}});
  json flash = {{"name", "Flash"}, {"components", json::array({{{"type", "ParticleSystem"}, {"duration", 0.05f}}})}};
  // The distance is squared, so 2500 stands for 50 units. The group finds its particle system by
  // the child name Flash, which must match the child above.
  json group = {{"type", "OptimizeGroup"}, {"m_pParticleSystems", json::array({"Flash"})}, {"m_fSqrDistances", json::array({2500.f})}};
  children.push_back({{"name", "Muzzleflash"},
                      {"position", Vec(0.f, 0.05f, length)},
                      {"components", json::array({group})},
                      {"children", json::array({flash})}});
  // GunWeapon looks this component up at creation and paces its shots by it; the bow has already
  // returned and gets none.
  components.push_back({{"type", "Recoil"}});
  if (kind == "MachineGun" || kind == "Turret" || kind == "MountedWeapon") AddMountParts(kind, item, children);
}

}  // namespace hw
