/*
 * Turns asset names and enum values into resource paths, and loads the weighted item, vehicle and
 * character lists stored under such paths. Each path depends on one question, whether the asset
 * belongs to a common set; those that don't are placed under the project folder. The sets are
 * filled once from the tables here and then only read. Enum lookups go through TypePath, which
 * rejects values without a usable name, while lookups by name go straight to PathOf and accept any
 * text. The list getters build a path first and then hand it to the resource cache.
 */
#include "data/asset_path_tool.h"

#include "data/weighted_tables.h"
#include "foundation/enum_traits.h"
#include "foundation/pool/resource_cache.h"

namespace hw {
namespace {

using T = EItemType;

// Membership here chooses the folder, nothing else: GuardStaff is listed and resolves to the
// common item folder, Scythe is not and resolves under the project folder. An entry must therefore
// be added or removed together with the move of its asset. Order has no meaning, since the list
// ends up in a hash set.
constexpr EItemType kCommonItemTypes[] = {
    T::Bow, T::AmmoArrow, T::AK47, T::Knife, T::ZombieHand0, T::ZombieHand1, T::Axe, T::AUG, T::Grenade, T::Kriss,
    T::M4A1, T::M60E4, T::Pistol0, T::Pistol1, T::RocketLauncher, T::Scar, T::Shotgun, T::Sniper0, T::UMP, T::UZI,
    T::M2Browning, T::Ammo45, T::Ammo556, T::Ammo762, T::AmmoShotgun, T::AmmoMagnum, T::GasMask, T::MickeyHat,
    T::GasShoe, T::GasArm, T::WindCoat, T::MilitaryHelmet, T::MilitaryArmor, T::MilitaryShoe, T::MilitaryArm,
    T::Sword, T::TwoHandedSword, T::Katana, T::Cudgel, T::PotHat, T::BabyMask, T::HeavyBag, T::LightBag,
    T::LeatherCap, T::WeldHelmet, T::SkeletonMask, T::LeatherJacket, T::BronzeArmor, T::SkeletonArmor, T::LeatherShoe,
    T::BronzeShoe, T::SpikeShoe, T::LeatherArm, T::BronzeArm, T::SkeletonArm, T::Medkit, T::Bandage, T::Syringe,
    T::PainKiller, T::Spear, T::Halberd, T::SquareShield, T::CircularShield, T::ThrowingAxe, T::Javelin,
    T::CrocodilePaw, T::GermanShepherdPaw, T::DoomsdayShotgun, T::DoubleBarrelShotgun, T::SciFiLaser,
    T::SciFiLightingGun, T::ConfessorStaff, T::CureMageStaff, T::GuardStaff, T::GolemRockRuneHand,
    T::AdvancedWoodWall1A1, T::AdvancedWoodWallDoor1A1, T::AdvancedWoodWallWindow1A1, T::AdvancedWoodWallWindow1A2,
    T::BrickFloorHD1A1, T::BrickFloorHD1A1Half, T::BrickFloorHD1A1Quarter, T::BrickPillarHD1A1, T::BrickPillarHD1A2,
    T::BrickStepsHD1A1, T::BrickWallDoorHD1A1, T::BrickWallHD1A1, T::BrickWallHD1A1B, T::BrickWallHDHalf1A1,
    T::BrickWallHDHalf1A1Tall, T::BrickWallHDQuarter1A1, T::BrickWallWindowHD1A1, T::BrickWedgeHD1A1, T::FencePost1A1,
    T::FloorWoodenHatch1A1, T::FloorWoodenHatchDoor1A1, T::HighFence1A1, T::Log1A1, T::Log1A1Standing,
    T::LogFence1A1Small, T::LogFloor1A1, T::LogFloor1A2, T::LogFloor1A3, T::LogPillar1A1, T::LogPillar1A2,
    T::LogRoof1A1, T::LogWall1A1, T::LogWall1A2, T::LogWall1A2Medium, T::LogWall1A2Medium2, T::LogWall1A3,
    T::LogWallEntrance1A1, T::LowFence1A1, T::MidFence1A1, T::RaftSideBoard1A1, T::RoofHD1A1, T::RoofHD1A1Half,
    T::RoofHD1A1Quarter, T::SpikedBarricade1A1, T::StairsStone1B1A, T::StairsStone1B1B, T::StairsWood1B1A,
    T::StairsWood1B1B, T::StairsWooden1A1A, T::StairsWooden1A1B, T::WoodDoor2A1, T::WoodDoorBasic1A1,
    T::WoodenStepsHD1A1, T::WoodFloorFoundation1A2, T::WoodFloorHD1A1, T::WoodFloorHD1A1Half,
    T::WoodFloorHD1A1Quarter, T::WoodPillarBasic1A1, T::WoodPillarBasic1A2, T::WoodPillarHD1A1, T::WoodPillarHD1A2,
    T::WoodRoofBasic1A1, T::WoodWallBasic1A1, T::WoodWallBasicDoor1A1, T::WoodWallBasicWindow1A1,
    T::WoodWallDoorHD1A1, T::WoodWallDoorHD1A2, T::WoodWallHD1A1, T::WoodWallHD1A1B, T::WoodWallHD1A3,
    T::WoodWallHDHalf1A1, T::WoodWallHDHalf1A1Tall, T::WoodWallHDQuarter1A1, T::WoodWallWindowHD1A1,
    T::WoodWallWindowHD1A1B, T::WoodWallWindowHD1A2, T::WoodWedgeHD1A1, T::WoodWindow2A1, T::WoodWindow2A2,
    T::AACHoneyBadger, T::AK74, T::AKM, T::AUGA3, T::AWP, T::BAR, T::Barrett, T::BenelliM4, T::BerettaM12S,
    T::BerthierM1916, T::DesertEagle, T::Famas, T::GatlingGun, T::Groza, T::Kar98k, T::Luger, T::M1A, T::M3A1, T::M16,
    T::M24, T::M762, T::M1911, T::Marlin336, T::MCXSpear, T::MDR, T::MG42, T::MK23, T::Mossberg590, T::MP5A2, T::MP5K,
    T::MP5PDW, T::MP5SD, T::MP9, T::MP40, T::P90, T::R870, T::Scout, T::SPAS12, T::SVD, T::Thompson, T::VSS,};

// Compared as exact text, so case and spelling must match the asset's name. The staffs' pools
// depend on it as well: SacreBall, HealBall and PoisonedDagger are found here, while FireBall,
// missing from the list, is looked up under the project folder.
constexpr std::string_view kCommonProjectiles[] = {
    "Arrow", "Bullet", "Rocket", "SacreBall", "HealBall", "TrackBall", "FlameThrower", "Beam", "BeamImpact",
    "Missile", "StunStar", "HealBuff", "CelerityBuff", "PoisonBuff", "ShieldBuff", "SilenceBuff", "BlindnessBuff",
    "HealCircle", "StunKnife", "EchoStomp", "FlashBack", "EnergyShield", "Earthshatter", "Jet", "ShieldingField",
    "CeleritySpell", "PoisonedDagger", "AssaultBuff", "PushBomb", "PushBombHit", "AbsorbBomb", "RopeBolt",
    "SkillLandmine", "Summon", "Stealth", "SilenceSpell", "SelfExplosion", "Propulsion", "ShieldBolt",
    "ShieldBoltImpact", "SupportTeleportation", "PinBall", "Nothingness", "Portal", "ElectronicGuard", "Flight",
    "TimeBomb", "TimeBombImpact", "SkillMortar", "Clone", "SkillFlashbang", "TauntSpell", "TauntBuff", "DogMagicBolt",
    "DogMagicBuff", "Smoke", "IceWall", "IceWallBolt", "StrikeAura", "StrikeAuraBuff", "MeteoriteFallBolt",
    "MeteoriteFallImpact", "Meditate", "DecelerationArea", "DecelerationAreaBuff", "ThunderRollingBolt",
    "ThunderRollingImpact", "TrackHeal", "StealCoin", "KnockDownStone", "SwordEnergyWave", "FasterAttack",
    "AmmoRecovery", "BloodFrenzy",};

// Panels outside this list are still valid; their path just starts with the project folder.
constexpr EUIType kCommonPanels[] = {
    EUIType::TalkPanel,           EUIType::NarratPanel,          EUIType::SettingPanel,
    EUIType::BackPackPanel,       EUIType::TreasureBoxPanel,     EUIType::PrivacyPolicyPanel,
    EUIType::PermissionUsagePanel, EUIType::SupportNamePanel,    EUIType::LootMessage,
    EUIType::SubtitleNarratePanel, EUIType::ConversationNarratePanel, EUIType::IntroduceNarratePanel,
    EUIType::WorkTablePanel,      EUIType::RoguelikeChoosePanel,
};

// The same rule for characters: the list says where an asset lies, not which characters exist.
constexpr ECharacterType kCommonCharacters[] = {
    ECharacterType::Horse,         ECharacterType::Crocodile1,    ECharacterType::GermanShepherd,
    ECharacterType::Crocodile0,    ECharacterType::GolemRockRune, ECharacterType::AlienEngineer,
    ECharacterType::ArcherTeamA,   ECharacterType::SwordmanA,     ECharacterType::KnightTeamA,
    ECharacterType::NinjaA,        ECharacterType::Zombie,
};

// One constant serves both the set and the query in GetPhysicsMaterialPath, so the two can't drift
// apart. The result is the common path, PhysicsMaterial/PlayerFriction.
constexpr std::string_view kPhysicsMaterial = "PlayerFriction";

// Builds all the sets in one go and returns them by value for Sets() to keep. Nothing is added
// here to the vehicle type set or the table set, so unless those begin with entries of their own,
// vehicles and tables resolve under the project folder.
AssetPathTool::CommonSets Fill() {
  AssetPathTool::CommonSets s;
  for (std::string_view name : kCommonProjectiles) s.m_pProjectileTypeCommonHashSet.emplace(name);
  // These names belong to GetCommonPath and its "Common" folder. They are kept apart from the
  // projectile names, so a name common in one set is not common in the other.
  for (std::string_view name : {"Noise", "TreasureBox", "Empty"}) s.m_pCommonHashSet.emplace(name);
  s.m_pUITypeCommonHashSet.insert(std::begin(kCommonPanels), std::end(kCommonPanels));
  s.m_pPhysicsMaterialCommonHashSet.emplace(kPhysicsMaterial);
  s.m_pShaderCommonHashSet.emplace("Translucent");
  s.m_pCharacterTypeCommonSet.insert(std::begin(kCommonCharacters), std::end(kCommonCharacters));
  s.m_pItemTypeCommonHashSet.insert(std::begin(kCommonItemTypes), std::end(kCommonItemTypes));
  return s;
}

// "<folder>/<name>" for a common asset, else "Harlowin/<folder>/<name>".
std::string PathOf(bool common, std::string_view folder, std::string_view name) {
  // With common set, "Projectile" and "TrackBall" give Projectile/TrackBall. The parts are joined
  // as they come, with no check: an empty name leaves a path that ends in a slash.
  std::string path;
  if (!common) path.append(AssetPathTool::kProjectFolder).append("/");
  path.append(folder).append("/").append(name);
  return path;
}

// Shared by the four enum lookups, which differ only in their set and folder. The enumerator's
// name becomes the last part of the path, so renaming an enumerator also changes the asset it
// points to.
template <NamedEnum E>
std::optional<std::string> TypePath(E type, const std::unordered_set<E>& common, std::string_view folder) {
  const std::string_view name = EnumName(type);
  // A value without a name, and the markers None and End, stand for no asset. They give an empty
  // optional instead of a path that leads nowhere, so callers have to test the result before using
  // it.
  if (name.empty() || name == "None" || name == "End") return std::nullopt;
  return PathOf(common.contains(type), folder, name);
}

// The member pointer tells both the table type to load and the list inside it, so a caller names
// neither template argument. &ItemTable::ItemWeights, for example, makes this load an ItemTable
// and return its item weights.
template <class Table, class Weight>
std::shared_ptr<const std::vector<Weight>> LoadList(const std::string& path, std::vector<Weight> Table::*list) {
  std::shared_ptr<const Table> table = ResourceCache::Load<Table>(path);
  // Returning early also keeps the line below from dereferencing an empty pointer. A caller sees
  // null for a failed load, which differs from a pointer to an empty list.
  if (!table) return nullptr;
  // Shares the asset's ownership and points at its own list.
  return std::shared_ptr<const std::vector<Weight>>(table, &((*table).*list));
}

}  // namespace

const AssetPathTool::CommonSets& AssetPathTool::Sets() {
  // A local static is built on the first call, and the language guarantees that this happens once
  // even if several threads arrive together. It also means a call made during the start-up of
  // another source file finds the sets filled. They are const afterwards, so reading them needs no
  // lock.
  static const CommonSets sets = Fill();
  return sets;
}

namespace {
// Filled as the program starts, before any tool, test or start-up step asks for a path (a first
// use before that point fills them just the same).
[[maybe_unused]] const AssetPathTool::CommonSets& kFilledAtStart = AssetPathTool::Sets();
}  // namespace

std::optional<std::string> AssetPathTool::GetUITypePath(EUIType type) {
  return TypePath(type, Sets().m_pUITypeCommonHashSet, "UI");
}
std::optional<std::string> AssetPathTool::GetCharacterTypePath(ECharacterType type) {
  return TypePath(type, Sets().m_pCharacterTypeCommonSet, "Character");
}
// For Scythe, which is not in the common list, the path is the project folder followed by
// Item/Scythe.
std::optional<std::string> AssetPathTool::GetItemTypePath(EItemType type) {
  return TypePath(type, Sets().m_pItemTypeCommonHashSet, "Item");
}
std::optional<std::string> AssetPathTool::GetVehicleTypePath(EVehicleType type) {
  return TypePath(type, Sets().m_pVehicleTypeCommonHashSet, "Vehicle");
}
// Takes plain text and returns a plain string: a misspelled name is not reported here but gives a
// path under the project folder, and the error shows only when something looks that path up.
std::string AssetPathTool::GetProjectilePath(std::string_view name) {
  return PathOf(Sets().m_pProjectileTypeCommonHashSet.contains(name), "Projectile", name);
}
std::string AssetPathTool::GetCommonPath(std::string_view name) {
  return PathOf(Sets().m_pCommonHashSet.contains(name), "Common", name);
}
std::string AssetPathTool::GetPhysicsMaterialPath() {
  // The name is fixed, yet the set is still asked, so taking the material out of Fill would be
  // enough to move its path to the project folder.
  return PathOf(Sets().m_pPhysicsMaterialCommonHashSet.contains(kPhysicsMaterial), "PhysicsMaterial",
                kPhysicsMaterial);
}

// The three table lookups share one common set and differ only in folder. A table name entered
// there would count as common for items, vehicles and characters alike.
std::string AssetPathTool::ItemTablePath(std::string_view name) {
  return PathOf(Sets().m_pTableCommonHashSet.contains(name), "ItemTable", name);
}
std::string AssetPathTool::VehicleTablePath(std::string_view name) {
  return PathOf(Sets().m_pTableCommonHashSet.contains(name), "VehicleTable", name);
}
std::string AssetPathTool::CharacterTablePath(std::string_view name) {
  return PathOf(Sets().m_pTableCommonHashSet.contains(name), "CharacterTable", name);
}

// The returned pointer keeps the whole table alive, so the list stays valid for as long as a
// caller holds it, whatever the cache does with its own reference. It is null when the table can't
// be loaded. The vehicle and character versions below behave the same way.
std::shared_ptr<const std::vector<ItemWeight>> AssetPathTool::GetItemTable(std::string_view name) {
  return LoadList(ItemTablePath(name), &ItemTable::ItemWeights);
}
std::shared_ptr<const std::vector<VehicleWeight>> AssetPathTool::GetVehicleTable(std::string_view name) {
  return LoadList(VehicleTablePath(name), &VehicleTable::VehicleWeights);
}
// The list is shared and const: a caller that wants to change weights has to work on its own copy.
std::shared_ptr<const std::vector<CharacterWeight>> AssetPathTool::GetCharacterTable(std::string_view name) {
  return LoadList(CharacterTablePath(name), &CharacterTable::CharacterWeights);
}

}  // namespace hw
