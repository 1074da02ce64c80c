#pragma once
// The least forms of the world objects that characters, items and tasks meet, and the small
// interfaces this folder owns for what callers test on them or hit: a vehicle's type, agent and
// node; the mounted weapon's deploy test; the hit operations of vehicles, props and buildings;
// the bullet block's team; the conveyor belt's item release; the trigger volumes' flags. The
// world objects themselves (a later subsystem) implement these on their components and complete
// Point and Interact; none of them is made twice.

#include <cstdint>
#include <string>

#include "data/enums/forward.h"
#include "foundation/team.h"
#include "foundation/unit.h"

namespace eng {
class FieldTable;
class NavMeshAgent;
class Transform;
}  // namespace eng

namespace hw {

class Character;
class Item;

// Leaves the parent, keeping the world placement, and stores that placement as the unit's cache
// (what scene points and ladders do when they wake: they never move).
void DetachAndStore(Unit& unit);

// The base of every scene point (markers, unit generators): a unit that, when it wakes, stores
// where it stands. Points never move, and the stored value is what every reader of the unit's
// position cache sees, so a point placed under a group leaves the group first (keeping its world
// placement) and stores its world position.
class Point : public Unit {
 public:
  void OnCreate() override;
};

// An object a role can use with button K (chairs, house entrances, the challenge tower, ...):
// the button's text, an interaction radius and an on/off switch. On its first frame it joins
// the registry's interactables, leaves its parent (keeping its world placement) and stores that
// placement; each kind gives its own interaction and may replace the first-frame step.
class Interact : public Unit {
 public:
  void OnStart() override;
  // What using the object does; nothing in the base.
  virtual void DoInteract(Character& /*role*/) {}

  std::string m_sName;         // shown on button K; set by the kind when it starts
  float m_fSqrRadius = 0.f;    // squared interaction radius; set by the kind
  bool m_bInteractable = true;  // false while the object must not be offered (an occupied chair)

  static void Reflect(eng::FieldTable& t);
};

// A wheeled or flying vehicle as drivers and teleports see it.
class IVehicle {
 public:
  virtual ~IVehicle() = default;
  virtual EVehicleType VehicleType() const = 0;
  virtual eng::NavMeshAgent* VehicleAgent() = 0;
  virtual eng::Transform* VehicleNode() = 0;
  // Lowers the vehicle's health and shows its damage states.
  virtual void BeHit(float damage) = 0;
  // The character the vehicle belongs to (its team decides a blast's share); none by default.
  virtual const Character* VehicleOwner() const { return nullptr; }
};

// A gun emplacement's deployment.
class IMountedWeapon {
 public:
  virtual ~IMountedWeapon() = default;
  virtual bool IsDeployed() const = 0;
  virtual std::int32_t DeployType() const = 0;
  // True when the item is a mounted weapon of that deploy type and is deployed; false for any
  // other item or none.
  static bool IsMountDeployed(const eng::Component* item, std::int32_t deployType);
};

// What attacks hit among world objects other than characters and vehicles (props, buildings).
class IAttackable {
 public:
  virtual ~IAttackable() = default;
  virtual void BeHit(Character& attacker, float damage) = 0;
};

// A bullet-blocking object: projectiles of every other team stop at it.
class IBulletBlock {
 public:
  virtual ~IBulletBlock() = default;
  virtual ETeam Team() const = 0;
};

class IConveyorBelt {
 public:
  virtual ~IConveyorBelt() = default;
  virtual bool ActiveGo() const = 0;
  // Stops carrying the item.
  virtual void RemoveItem(Item& item) = 0;
};

// The flags jump and wait trigger volumes hold on a character while it is inside.
enum class CharacterTrigger : std::uint8_t { Jump, Wait };
void SetTriggerFlag(Character& character, CharacterTrigger trigger, bool inside);

}  // namespace hw
