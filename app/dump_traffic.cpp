/*
 * Walks the engine's live objects once and sorts what it finds into vehicle generators and ambient
 * cars, then adds the keys of the match's combined car meshes. The results go into three keys of
 * the caller's JSON object, replacing earlier values there and leaving its other keys alone. The
 * scene must already be loaded and the match set up, since nothing is created here.
 */
#include "app/dump_traffic.h"

#include <string>

#include "app/dump_json.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "data/enums/vehicle_types.h"
#include "foundation/enum_traits.h"
#include "match/match.h"
#include "world/simple_vehicle.h"
#include "world/vehicle_generator.h"
#include "world/vehicle_point.h"

namespace app {

void DescribeTraffic(hw::Match& match, Json& out) {
  Json generators = Json::array(), cars = Json::array();
  for (const auto& object : eng::GetEngine().objects()) {
    if (!object->activeInHierarchy()) continue;
    // The two component checks are independent, so an object carrying both appears in both lists.
    if (const auto* g = object->GetComponent<hw::VehicleGenerator>()) {
      Json picks = Json::array();
      for (const hw::EVehicleType type : g->m_pVehicleTypeList) picks.push_back(std::string(hw::EnumName(type)));
      generators.push_back({{"name", object->name()},
                            {"m_pVehicleTypeList", std::move(picks)},
                            {"m_bSingleton", g->m_bSingleton},
                            {"m_bOrderedArrange", g->m_bOrderedArrange},
                            {"spawned", g->m_pGeneratedHashSet.size()}});
    }
    if (const auto* car = object->GetComponent<hw::SimpleVehicle>()) {
      Json route = Json::array();
      for (const auto& h : car->m_pVehiclePointList)
        if (const hw::VehiclePoint* p = h.Get())
          route.push_back({{"position", Vec(p->m_vLocalPosCache)}, {"m_bTransmit", p->m_bTransmit}});
      cars.push_back({{"name", object->name()},
                      {"position", Vec(object->transform().position())},
                      {"route", std::move(route)},
                      {"pointIndex", car->PointIndex()},
                      {"mode", car->IsNear() ? "near" : "far"}});
    }
  }
  out["vehicleGenerators"] = std::move(generators);
  out["ambientVehicles"] = std::move(cars);
  Json keys = Json::array();
  // A key whose mesh is null is left out.
  for (const auto& [key, mesh] : match.m_pSimpleVehicleMeshDict)
    if (mesh) keys.push_back(key);
  out["m_pSimpleVehicleMeshDict"] = std::move(keys);
}

}  // namespace app
