/*
 * Spawns vehicles for a generator: OnCreate expands the weighted list into a pick list, and
 * SpawnOne draws a type and a spawn point from it, instantiates the template, initialises the
 * vehicle and registers it with the generator. Generators marked singleton also share one static
 * set of types already taken.
 */
#include "world/vehicle_generator.h"

#include <optional>
#include <string>

#include "characters/unit_generator_fields.h"
#include "data/asset_path_tool.h"
#include "data/enums/vehicle_types.h"
#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/enum_traits.h"
#include "foundation/game_util_ids.h"
#include "foundation/pool/resource_cache.h"
#include "world/vehicle.h"

namespace hw {
namespace {

// The set is static and outlives a match, so without this reset a type taken in one match would
// stay blocked in the next.
void ClearVehicleSingletons() { VehicleGenerator::SingletonVehicleHashSet().clear(); }

}  // namespace

std::set<EVehicleType>& VehicleGenerator::SingletonVehicleHashSet() {
  static std::set<EVehicleType> types;
  return types;
}

void VehicleGenerator::OnCreate() {
  AddMatchReset(&ClearVehicleSingletons);
  UnitGenerator::OnCreate();
  // A generator the base class has already removed needs no pick list.
  if (m_bRemoved) return;
  m_pVehicleTypeList.clear();
  VehicleWeight::ParseAndExpand(m_pVehicleWeightList, m_pVehicleTypeList);
  m_pVehicleWeightList.clear();
  m_pVehicleWeightList.shrink_to_fit();
}

void VehicleGenerator::SpawnOne() {
  // An empty pick list has nothing to draw: the spawn is empty.
  const std::int32_t index = NextPickIndex(m_pVehicleTypeList.size());
  const std::int32_t point = RandomSpawnIndex();
  if (index < 0 || point < 0) return;
  const EVehicleType type = m_pVehicleTypeList[static_cast<std::size_t>(index)];
  // The insert both tests and claims the type. If two singleton generators draw the same type, the
  // second spawns nothing; other generators neither read nor fill the set.
  if (m_bSingleton && !SingletonVehicleHashSet().insert(type).second) return;
  if (type == EVehicleType::None) return;
  const std::optional<std::string> path = AssetPathTool::GetVehicleTypePath(type);
  std::shared_ptr<const eng::ObjectTemplate> tmpl = path ? ResourceCache::Load<eng::ObjectTemplate>(*path) : nullptr;
  if (!tmpl) {
    // Each type is remembered once it has been reported, so repeated spawns do not fill the log.
    if (m_pWarnedTypes.insert(type).second)
      eng::Log::Warning("generator '", gameObject().name(), "': vehicle ", EnumName(type), " loads no object template");
    return;
  }
  const auto at = static_cast<std::size_t>(point);
  eng::GameObject* object = tmpl->Instantiate(m_pSpawnPositions[at], m_pSpawnRotations[at]);
  if (!object) return;
  auto* vehicle = object->GetComponent<Vehicle>();
  if (!vehicle) {
    if (m_pWarnedTypes.insert(type).second)
      eng::Log::Warning("generator '", gameObject().name(), "': vehicle ", EnumName(type), " has no Vehicle");
    return;
  }
  // Init gives the vehicle its id and data before it is traced and handed to the generator.
  vehicle->Init(GameUtil::NextUniqueId(), type);
  TraceSpawn(EnumName(type), m_pSpawnPositions[at]);
  AddToGenerator(*vehicle);
}

// Names a vehicle by its type and leaves other units to the base class.
std::string VehicleGenerator::WhatOf(Unit& unit) const {
  if (const auto* vehicle = dynamic_cast<const Vehicle*>(&unit)) return std::string(EnumName(vehicle->m_eVehicleType));
  return UnitGenerator::WhatOf(unit);
}

void VehicleGenerator::Reflect(eng::FieldTable& t) {
  UnitGenerator::Reflect(t);
  t.Add("m_pVehicleWeightList", &VehicleGenerator::m_pVehicleWeightList);
}

}  // namespace hw
