#pragma once
// What a character can enter, drive, ride, sit or hide in (vehicles, mounts, mounted weapons,
// chairs, house entrances). The world objects implement it on their components; a character
// holds its current one as that component.

#include <cstdint>

#include "data/enums/forward.h"
#include "engine/core/math.h"

namespace eng {
class Component;
}

namespace hw {

class Character;

// What a drivable is, for callers that treat kinds apart (riding a mount moves the mount,
// driving a vehicle moves the vehicle, a seat or a house moves nothing).
enum class DrivableKind : std::uint8_t { Vehicle, AnimalDrivable, MountedWeapon, HouseEntrance, Chair };

class IDrivable {
 public:
  virtual ~IDrivable() = default;
  virtual void Move(const eng::Vector3& target) = 0;
  virtual void StopMove() = 0;
  virtual void DriverEnter(Character& role, bool keep) = 0;
  virtual void DriverExit(Character& role) = 0;
  virtual void Acceleration() = 0;
  virtual void Deceleration() = 0;
  virtual bool IsUsable() const = 0;
  // The driver is hidden inside (a house).
  virtual bool OwnerIsHidden() const = 0;
  virtual DrivableKind Kind() const = 0;
  // A vehicle's kind; other drivables answer the zero value.
  virtual EVehicleType VehicleType() const { return EVehicleType{}; }
};

enum class DriverStep : std::uint8_t { Enter, Exit };

// The duties every drivable shares toward its driver; each DriverEnter and DriverExit calls this
// where its own order puts them. Entering sets the driver's drivable (the component `drivable`,
// which must be the implementer's unit), stops its run and shows the local player's exit button.
// Leaving hides that button and clears the driver's drivable. A drivable that takes the hands
// passes `heldSlot`: entering stores there the backpack slot of the item in hand (kNoWantedSlot:
// none) and puts the item away; leaving, unless the driver is dead, empties the hands and
// switches back to that slot. A driver that is no role has no hands or button to keep.
void DriverDuties(Character& driver, eng::Component& drivable, DriverStep step, std::int32_t* heldSlot = nullptr);

}  // namespace hw
