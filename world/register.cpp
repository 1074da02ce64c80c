/*
 * Fills the shared component registry with the world's component types, each under the string name
 * that content files use for it. Simple markers, seats and vehicles are registered directly, while
 * the other groups are added through register functions of their own. RegisterWorldComponents is
 * the single entry point and has to run before content naming these types is loaded.
 */
#include "world/register.h"

#include "engine/core/component_registry.h"
#include "world/chair.h"
#include "world/door.h"
#include "world/drivable.h"
#include "world/farm.h"
#include "world/house_entrance.h"
#include "world/lost_item.h"
#include "world/markers.h"
#include "world/move_objects.h"
#include "world/prop.h"
#include "world/quest_objects.h"
#include "world/simple_vehicle.h"
#include "world/town.h"
#include "world/triggers.h"
#include "world/vehicle.h"
#include "world/vehicle_generator.h"
#include "world/vehicle_point.h"
#include "world/vehicle_types.h"

namespace hw {

void RegisterWorldComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  // The string, not the C++ class name, is what content refers to: a class can be renamed freely
  // as long as its string stays the same.
  r.Register<Interact>("Interact");
  r.Register<TeamPoint>("TeamPoint");
  r.Register<FirstPoint>("FirstPoint");
  r.Register<LobbyPoint>("LobbyPoint");
  r.Register<AdvantagePoint>("AdvantagePoint");
  r.Register<CoverPoint>("CoverPoint");
  r.Register<WildPoint>("WildPoint");
  r.Register<TransmitPoint>("TransmitPoint");
  r.Register<GeneratorPoint>("GeneratorPoint");
  r.Register<PhysicsPoint>("PhysicsPoint");
  r.Register<PhysicsBlockPoint>("PhysicsBlockPoint");
  r.Register<PathPoint>("PathPoint");
  r.Register<NavPoint>("NavPoint");
  r.Register<ElectricZonePoint>("ElectricZonePoint");
  r.Register<DistanceActivePoint>("DistanceActivePoint");
  r.Register<EventPoint>("EventPoint");
  r.Register<SavePoint>("SavePoint");
  r.Register<Seat>("Seat");
  r.Register<Vehicle>("Vehicle");
  r.Register<Tank>("Tank");
  r.Register<Helicopter>("Helicopter");
  r.Register<VehicleGenerator>("VehicleGenerator");
  r.Register<VehicleDamageArea>("VehicleDamageArea");
  r.Register<VehiclePoint>("VehiclePoint");
  r.Register<SimpleVehicle>("SimpleVehicle");
  // A new type of one of these groups belongs in that group's function. The grouping is not always
  // by name: DoorsLock, for one, is registered by RegisterQuestObjectComponents.
  RegisterLostItemComponent();
  RegisterPropComponents();
  RegisterChairComponents();
  RegisterHouseComponents();
  RegisterDoorComponents();
  RegisterTriggerComponents();
  RegisterTownComponents();
  RegisterQuestObjectComponents();
  RegisterFarmComponents();
  RegisterMoveObjectComponents();
}

}  // namespace hw
