#pragma once
// The scene points a map is dressed with: where the teams spawn, where the AI takes cover or
// holds an advantage, where free-standing things may stand, where the game may be saved and
// where scripted events fire. Each marker files itself into the running match's list of its
// kind when it wakes or on its first frame and then switches its own calls off (or, serving the
// editor only, removes its component), so a map full of points costs nothing per frame. The
// physics point alone stays awake: it leaves its list while something stands in it.

#include <cstdint>
#include <string>
#include <vector>

#include "characters/world_objects.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/singleton.h"
#include "foundation/team.h"

namespace eng {
class Collider;
class FieldTable;
class GameObject;
}  // namespace eng

namespace hw {

// A team's spawn place: the team spawned there and the rotation it faces.
class TeamPoint : public Point {
 public:
  // Joins the team points of its team; a team outside none, A and B joins nothing (logged with
  // the object's name).
  void OnCreate() override;

  eng::Quaternion m_pRot{1.f, 0.f, 0.f, 0.f};
  ETeam m_eTeam = ETeam::None;

  static void Reflect(eng::FieldTable& t);
};

// Where a unit of a team point list puts who spawns there: a team point's stored position and
// rotation; any other unit's node.
void TeamPointPlace(Unit& point, eng::Vector3& position, eng::Quaternion& rotation);

// Where the player first stands; its rotation is the one it was placed with.
class FirstPoint : public Point {
 public:
  void OnCreate() override;
  eng::Quaternion m_pRot{1.f, 0.f, 0.f, 0.f};
};

// Markers that only switch themselves off on their first frame (read by scene content).
class LobbyPoint : public Point {
 public:
  void OnStart() override;
};
class PathPoint : public Point {
 public:
  void OnStart() override;
  float m_fRadius = 0.f;  // metres of slack the AI's path following allows
  static void Reflect(eng::FieldTable& t);
};
class ElectricZonePoint : public Point {};

// Markers the AI reads from the match's lists; they join on their first frame.
class AdvantagePoint : public Point {
 public:
  void OnStart() override;
};
class CoverPoint : public Point {
 public:
  void OnStart() override;
};
class WildPoint : public Point {
 public:
  void OnStart() override;
  std::string m_sSceneName;
  static void Reflect(eng::FieldTable& t);
};

// A teleport trigger's destination: its world position, stored as it wakes.
class TransmitPoint : public Point {
 public:
  void OnCreate() override;
};

// Markers that serve the editor only: the component is gone after the first frame, the object
// stays.
class GeneratorPoint : public Point {
 public:
  void OnStart() override;
};
class NavPoint : public Point {
 public:
  void OnStart() override;
};
class PhysicsBlockPoint : public Point {
 public:
  void OnStart() override;
};

// A free spot the AI may walk to. It is listed exactly once while no collider stands in its
// trigger volume and absent while any does, however many enter or leave in one step.
class PhysicsPoint : public Point {
 public:
  void OnStart() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  // The colliders standing in it now.
  std::size_t Occupants() const { return m_pInside.size(); }

 private:
  // Listed exactly when started and empty.
  void Relist();
  std::vector<eng::Handle<eng::Collider>> m_pInside;
  bool m_bStarted = false;
};

// A scripted event's place; its first frame hands itself to the event hooks.
class EventPoint : public Point {
 public:
  void OnStart() override;
  std::int32_t m_eEventType = 0;
  std::int32_t m_iData = 0;
  std::vector<eng::Handle<eng::GameObject>> m_pAcitveGoArray;
  static void Reflect(eng::FieldTable& t);
};

// Where the game may be saved: within half its local x scale of the point.
class SavePoint : public Point {
 public:
  void OnStart() override;
  // Saves everything with the confirmation message when the position is strictly inside the
  // radius; otherwise nothing. Returns whether it saved.
  bool SaveHandle(const eng::Vector3& position);
  float m_fSaveSqrRadius = 0.f;
};

// A marker read by other components; not a point.
class DistanceActivePoint : public eng::Component {};

// The seam through which a scripted event point reaches game logic; nothing is scripted yet.
class EventPointHooks : public Singleton<EventPointHooks> {
 public:
  void OnEventPointStart(EventPoint& /*point*/, std::int32_t /*data*/) {}
};

}  // namespace hw
