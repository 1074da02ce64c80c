#pragma once
// What the focus and move actions read of the world beyond the match's character lists and its
// ownerless items: the registry's other kinds of unit (flags, vehicles, mounts, cover points,
// props, towns, ...) and the few operations of path and move points. The world registry
// implements IActionWorld and sets itself as the instance while it runs; with none, or for a
// kind it does not file, every search finds nothing. Visitors are called at once and never kept.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "data/enums/forward.h"
#include "engine/core/math.h"
#include "foundation/team.h"

namespace hw {

class Character;
class Role;
class Unit;

// A borrowed callable taking one T&, valid for the call it is passed to.
template <class T>
class VisitorRef {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, VisitorRef> && std::is_invocable_v<F&, T&>)
  VisitorRef(F&& f)  // NOLINT: made from any callable
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, T& t) { (*static_cast<std::remove_reference_t<F>*>(o))(t); }) {}
  void operator()(T& t) const { call_(object_, t); }

 private:
  void* object_;
  void (*call_)(void*, T&);
};

using UnitVisitor = VisitorRef<Unit>;

// Kinds the registry keeps in one list each.
enum class EActionUnits : std::uint8_t {
  DamageUnit,      // live grenades and other timed damage units
  Noise,           // noise markers
  DefendUnit,      // the units a defend match protects
  DropThing,       // dropped things lying in the world
  PhysicsPoint,
  CoverPoint,
  AdvantagePoint,
  Chair,
  NotUsedMovePoint,  // move points no character type has claimed
};

// Kinds the registry files by team (none: free, ownerless).
enum class EActionTeamUnits : std::uint8_t { Flag, Vehicle, AnimalDrivable, MountedWeapon, Town };

class IActionWorld {
 public:
  virtual ~IActionWorld() = default;
  static IActionWorld* Instance() { return s_pInstance; }
  static void SetInstance(IActionWorld* world) { s_pInstance = world; }

  virtual void ForEach(EActionUnits /*kind*/, UnitVisitor /*visit*/) {}
  // sameTeam: the team's own; otherwise every other team's (for no team, the free ones either way;
  // towns: those of the teams at war with it).
  virtual void ForEachOfTeam(EActionTeamUnits /*kind*/, ETeam /*team*/, bool /*sameTeam*/, UnitVisitor /*visit*/) {}
  // House entrances of houses owned by that character type, or (onlyOwnType false) by every other.
  virtual void ForEachHouseEntrance(ECharacterType /*type*/, bool /*onlyOwnType*/, UnitVisitor /*visit*/) {}
  // Props of the kind; every prop for None.
  virtual void ForEachProp(EPropType /*kind*/, UnitVisitor /*visit*/) {}
  // The move point registered for the character type, or none.
  virtual Unit* MovePointOf(ECharacterType /*type*/) { return nullptr; }
  // The target unit of the quest manager's last quest, or none.
  virtual Unit* LastQuestTarget() { return nullptr; }

 private:
  static inline IActionWorld* s_pInstance = nullptr;
};

// A point of a role's path: its arrival radius, metres.
class IPathPoint {
 public:
  virtual ~IPathPoint() = default;
  virtual float Radius() const = 0;
};

// A point a character type patrols from; it starts moving at the given speed.
class IMovePoint {
 public:
  virtual ~IMovePoint() = default;
  virtual void Init(float speed) = 0;
};

// ---- Searches the focus and move members share ----

// The usable characters of the role's side (mates: its own team; rivals: every other team),
// without the dead, the inactive, those invisible to the role's team and the role itself.
void ForEachSideCharacter(const Character& role, bool mate, VisitorRef<Character> visit);
// The nearest (or farthest) visited unit by the per-frame position (live) or the stored one;
// the first of equals; `skip` is never taken.
struct BestUnit {
  BestUnit(const eng::Vector3& from, bool farthest, bool quiet, const Unit* skip = nullptr)
      : from_(from), skip_(skip), farthest_(farthest), quiet_(quiet) {}
  void operator()(Unit& candidate);
  Unit* best = nullptr;

 private:
  eng::Vector3 from_;
  const Unit* skip_;
  bool farthest_, quiet_;
  float bestSqr_ = 0.f;
};

}  // namespace hw
