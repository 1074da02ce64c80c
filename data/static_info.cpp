/*
 * Computes the shared masks, layer numbers and animator hashes that depend on the engine, and
 * restores the few values a run changes. Init drives it in a fixed order: layers are registered
 * first, masks and numbers are derived from them, then come hashes, the level table and the name
 * check, and last the hooks collected by OnInit. The results sit in static fields that other code
 * reads directly, so they hold 0 until Init has run. ResetRunValues works apart from this, from a
 * copy taken at process start.
 */
#include "data/static_info.h"

#include <algorithm>

#include "data/game_layers.h"
#include "data/game_util_builders.h"
#include "data/name_check.h"
#include "data/weighted_tables.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/string_hash.h"

namespace hw {
namespace {

// The flags are positional and all of one type, so a misplaced one still compiles; count them
// against the list below when changing a mask.
void ComputeClassMasks() {
  using GameUtil::MakeRootItemTypeMask;
  // Flags: primary, secondary, melee, throw, shield, medicine, deploy, ammo, equip, cargo, mana potion.
  StaticInfo::PrimaryMask = MakeRootItemTypeMask(true, false, false, false, false, false, false, false, false, false, false);
  StaticInfo::DeployMask = MakeRootItemTypeMask(false, false, false, false, false, false, true, false, false, false, false);
  StaticInfo::PrimarySecondaryMask =
      MakeRootItemTypeMask(true, true, false, false, false, false, false, false, false, false, false);
  StaticInfo::SecondaryMeleeMask =
      MakeRootItemTypeMask(false, true, true, false, false, false, false, false, false, false, false);
  StaticInfo::MeleeThrowMask = MakeRootItemTypeMask(false, false, true, true, false, false, false, false, false, false, false);
  StaticInfo::PrimarySecondaryMeleeThrowMask =
      MakeRootItemTypeMask(true, true, true, true, false, false, false, false, false, false, false);
  // Flags four, five and eight are set: throw, shield and ammo.
  StaticInfo::AmmoShieldThrowMask =
      MakeRootItemTypeMask(false, false, false, true, true, false, false, true, false, false, false);
  StaticInfo::PrimaryThrowMask = MakeRootItemTypeMask(true, false, false, true, false, false, false, false, false, false, false);
}

// Works from single layers to combinations. Each combined mask reads fields assigned above it, so
// moving one up would build it from values that are still 0.
void ComputeLayerMasks() {
  using eng::Layers;
  using S = StaticInfo;
  S::HeadLayerMask = Layers::GetMask({"HeadTeamA", "HeadTeamB"});
  S::LimbLayerMask = Layers::GetMask({"LimbTeamA", "LimbTeamB"});
  S::CharacterTeamALayerMask = Layers::GetMask({"HeadTeamA", "SpineTeamA", "LimbTeamA"});
  S::CharacterTeamBLayerMask = Layers::GetMask({"HeadTeamB", "SpineTeamB", "LimbTeamB"});
  // Reuses the head and limb masks and adds both spines, which gives the six body-part layers of
  // the two teams. The WholeBody layers are separate and not part of it.
  S::CharacterLayerMask = S::HeadLayerMask | S::LimbLayerMask | Layers::GetMask({"SpineTeamA", "SpineTeamB"});
  S::WholeBodyLayerMask = Layers::GetMask({"WholeBodyA", "WholeBodyB"});
  S::GroundLayerMask = Layers::GetMask({"Ground"});
  S::LadderLayerMask = Layers::GetMask({"Ladder"});
  S::BulletBlockLayerMask = Layers::GetMask({"BulletBlock"});
  S::VehicleLayerMask = Layers::GetMask({"Vehicle"});
  S::PropLayerMask = Layers::GetMask({"Prop"});
  S::RagdollLayerMask = Layers::GetMask({"Ragdoll"});
  S::ObstacleLayerMask = Layers::GetMask({"Obstacle"});
  S::BuildLayerMask = Layers::GetMask({"Build"});
  S::ItemLayerMask = Layers::GetMask({"Item"});
  // Kept local because no field holds the seat layer alone; it appears only in the combinations
  // below.
  const std::int32_t seat = Layers::GetMask({"Seat"});
  // Item, Vehicle, Obstacle and Prop together.
  const std::int32_t ivop = S::ItemLayerMask | S::VehicleLayerMask | S::ObstacleLayerMask | S::PropLayerMask;

  // From here on the masks are mainly unions of the ones above. A layer added to a basic mask
  // therefore spreads to the combinations that use it.
  S::GroundPropLayerMask = S::GroundLayerMask | S::PropLayerMask;
  S::GroundWholeBodyObstacleLadderLayerMask =
      S::GroundLayerMask | S::ObstacleLayerMask | S::LadderLayerMask | S::WholeBodyLayerMask;
  S::ItemBulletBlockLayerMask = S::BulletBlockLayerMask | S::ItemLayerMask;
  S::VehicleWholeBodyPropLayerMask = S::VehicleLayerMask | S::PropLayerMask | S::WholeBodyLayerMask;
  S::VehicleWholeBodyLayerMask = S::VehicleLayerMask | S::WholeBodyLayerMask;
  S::GroundWholeBodyObstaclePropLadderLayerMask =
      S::GroundLayerMask | S::ObstacleLayerMask | S::PropLayerMask | S::LadderLayerMask | S::WholeBodyLayerMask;
  S::WholeBodyRagdollObstaclePropLayerMask =
      S::RagdollLayerMask | S::ObstacleLayerMask | S::PropLayerMask | S::WholeBodyLayerMask;
  S::WholeBodyPropLayerMask = S::PropLayerMask | S::WholeBodyLayerMask;
  S::WholeBodyRagdollLayerMask = S::RagdollLayerMask | S::WholeBodyLayerMask;
  S::SeatVehicleLayerMask = seat | S::VehicleLayerMask;
  S::SeatVehicleItemLayerMask = seat | S::VehicleLayerMask | S::ItemLayerMask;
  S::SeatVehicleItemLadderWholeBodyPropLayerMask =
      seat | S::VehicleLayerMask | S::ItemLayerMask | S::LadderLayerMask | S::WholeBodyLayerMask | S::PropLayerMask;
  S::SeatVehicleLadderPropLayerMask = seat | S::VehicleLayerMask | S::LadderLayerMask | S::PropLayerMask;
  S::SeatVehicleItemLadderLayerMask = seat | S::VehicleLayerMask | S::ItemLayerMask | S::LadderLayerMask;
  S::CharacterItemVehicleObstaclePropBulletBlockLayerMask = S::CharacterLayerMask | S::BulletBlockLayerMask | ivop;
  S::WholeBodyItemVehicleObstaclePropBulletBlockLayerMask = S::WholeBodyLayerMask | S::BulletBlockLayerMask | ivop;
  S::CharacterItemVehicleObstaclePropLayerMask = S::CharacterLayerMask | ivop;
  S::CharacterTeamAItemVehicleObstaclePropLayerMask = S::CharacterTeamALayerMask | ivop;
  S::CharacterTeamBItemVehicleObstaclePropLayerMask = S::CharacterTeamBLayerMask | ivop;
  S::GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask =
      S::GroundLayerMask | S::CharacterLayerMask | S::BulletBlockLayerMask | ivop;
  S::GroundCharacterTeamBItemVehicleObstaclePropLayerMask = S::GroundLayerMask | S::CharacterTeamBLayerMask | ivop;
  // Takes the finished mask from just above and clears one bit. Team A's head and spine and all
  // three parts of team B remain.
  S::GroundCharacterIgnoreLimbTeamAItemVehicleObstaclePropBulletBlockLayerMask =
      S::GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask & ~Layers::GetMask({"LimbTeamA"});
  // Only one team's whole-body layer goes in, so WholeBodyLayerMask, which has both, cannot be
  // used.
  S::GroundWholeBodyBItemVehicleObstaclePropBulletBlockLayerMask =
      S::GroundLayerMask | Layers::GetMask({"WholeBodyB"}) | S::BulletBlockLayerMask | ivop;
  S::GroundWholeBodyAItemVehicleObstaclePropBulletBlockLayerMask =
      S::GroundLayerMask | Layers::GetMask({"WholeBodyA"}) | S::BulletBlockLayerMask | ivop;
  S::GroundWholeBodyItemVehicleObstaclePropBulletBlockLayerMask =
      S::GroundLayerMask | S::WholeBodyLayerMask | S::BulletBlockLayerMask | ivop;
  S::WholeBodyAItemVehicleObstaclePropLayerMask = Layers::GetMask({"WholeBodyA"}) | ivop;
  S::WholeBodyBItemVehicleObstaclePropLayerMask = Layers::GetMask({"WholeBodyB"}) | ivop;
  S::WholeBodyItemVehicleObstaclePropLayerMask = S::WholeBodyLayerMask | ivop;
  // Despite the field's name this takes the whole character mask, spines and limbs included. Item
  // and Vehicle are left out, so ivop does not fit.
  S::GroundCharacterHeadObstaclePropLayerMask =
      S::CharacterLayerMask | S::GroundLayerMask | S::ObstacleLayerMask | S::PropLayerMask;
  S::ViewBlockLayerMask = S::CharacterLayerMask | S::GroundLayerMask;
  S::UnitLayerMask = S::CharacterLayerMask | S::ItemLayerMask | S::RagdollLayerMask;
}

// These are layer indices, not bit masks; the two must not be mixed in a cast or filter. The
// header's list drives both the declarations and these assignments, so a layer added there is also
// read here.
void ReadLayerNumbers() {
#define HW_READ_LAYER(field, name) StaticInfo::field = eng::Layers::NameToLayer(name);
  HW_STATIC_INFO_LAYERS(HW_READ_LAYER)
#undef HW_READ_LAYER
}

// The list also names StaticInfo::Disable and StaticInfo::Enable, whose text is hashed as it
// stands when Init runs; changing those strings later does not update the hashes.
void ComputeHashes() {
#define HW_HASH(field, name) StaticInfo::field = eng::StringToHash(name);
  HW_STATIC_INFO_HASHES(HW_HASH)
#undef HW_HASH
}

// The values a run overwrites. Their declarations initialise them with constants, so they hold
// those before any code runs, and the copy taken at start-up is what a fresh process has.
struct RunValues {
  // A value added here also needs a place in CurrentRunValues and a line in ResetRunValues.
  std::int32_t playerId, maxPlayerCount;
  float playerHPAdjustment, rivalHPAdjustment, fov, farLODSqrDistance, statetInfoImageDistance;
};

RunValues CurrentRunValues() {
  using S = StaticInfo;
  // Filled by position, so the order must match the struct; two floats swapped here would compile
  // and be restored into each other's fields.
  return {S::PlayerId, S::MaxPlayerCount, S::PlayerHPAdjustment, S::RivalHPAdjustment, S::FOV, S::FarLODSqrDistance,
          S::StatetInfoImageDistance};
}

const RunValues kFreshRunValues = CurrentRunValues();

}  // namespace

// Brings back, for example, player id 0, a limit of 50 and a far distance of 7000. Masks, hashes
// and tables are not touched, so Init need not run again.
void StaticInfo::ResetRunValues() {
  const RunValues& v = kFreshRunValues;
  PlayerId = v.playerId;
  MaxPlayerCount = v.maxPlayerCount;
  PlayerHPAdjustment = v.playerHPAdjustment;
  RivalHPAdjustment = v.rivalHPAdjustment;
  FOV = v.fov;
  FarLODSqrDistance = v.farLODSqrDistance;
  StatetInfoImageDistance = v.statetInfoImageDistance;
}

// The header only forward-declares TalentGrowWeight, so the list is defined here, where the full
// type is needed.
std::vector<std::vector<TalentGrowWeight>> StaticInfo::m_pTalentGrowWeightList;

std::span<TalentGrowWeight> StaticInfo::TalentGrowWeightsAt(std::uint8_t index) {
  // An index equal to the size is already out of range. While the list is empty, even index 0
  // gives an empty span.
  if (index >= m_pTalentGrowWeightList.size()) return {};
  // The span views the stored row: writing through it changes the table, and resizing that row can
  // leave it dangling.
  return m_pTalentGrowWeightList[index];
}

std::span<const ECharacterType> StaticInfo::ArmyCharacterTypesOf(EArmyType army) const {
  // Two cases end in an empty answer: no entry for the army, and an entry whose shared pointer is
  // null.
  const auto* found = m_pArmyInitialData.Find(army);
  if (!found || !*found) return {};
  return (*found)->m_pCharacterTypeList;
}

void StaticInfo::Init() {
  if (initialized_) {
    eng::Log::Info("StaticInfo: already initialised; the filled tables are kept");
    return;
  }
  // Has to come before the masks and numbers, which look layers up by name. A failure is logged
  // and Init carries on.
  if (!RegisterGameLayers()) eng::Log::Error("StaticInfo: the game's physics layers could not all be named");
  ComputeClassMasks();
  ComputeLayerMasks();
  ReadLayerNumbers();
  // Inverting the single Pole bit leaves every other bit set, so an AND with this value drops
  // poles alone.
  TrunkItemTypeRemovePoleLayer = ~GameUtil::MaskBit(static_cast<std::int32_t>(ETrunkItemType::Pole));
  ComputeHashes();
  // Adds 101 rows, levels 0 to 100, growing by 80 each: level 0 needs 150, level 1 needs 230 and
  // level 100 needs 8150. A table that already has rows is left alone.
  if (m_pLevelUpExpDict.empty())
    for (std::int32_t level = 0; level <= 100; ++level) m_pLevelUpExpDict.Add(level, 80 * level + 150);
  for (const std::string& problem : CheckTableNames()) eng::Log::Error("Table names: ", problem);
  // Set before the hooks run, so a hook that asks initialized() is told true and finds the masks
  // and hashes ready.
  initialized_ = true;
  for (void (*wire)() : Wiring()) wire();
}

// A local static is built on first use, so OnInit can be called from another source file's static
// initialiser, whatever the order in which files are initialised.
std::vector<void (*)()>& StaticInfo::Wiring() {
  static std::vector<void (*)()> wiring;
  return wiring;
}

void StaticInfo::OnInit(void (*wire)()) {
  auto& wiring = Wiring();
  // The same function is stored once however often it is registered, so Init runs it a single
  // time.
  if (std::find(wiring.begin(), wiring.end(), wire) == wiring.end()) wiring.push_back(wire);
  // After Init this runs on each call, even for a function already in the list, so a hook must
  // bear being repeated.
  if (Instance().initialized_) wire();
}

}  // namespace hw
