#pragma once
// The checked, immutable description of a tree of scene objects as content files give it, and
// the building of live objects from it. Scene files and object templates share it.
//
//   { "name": "Bullet", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Projectile", "m_fSpeed": 30, "m_pTrail": "Trail" } ],
//     "children": [ { "name": "Trail" } ] }
//
// A component entry names its class in "type"; every other member sets the field of that name
// (reflection.h). Rotations are Euler degrees [x, y, z] or a quaternion [x, y, z, w].

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace eng {

struct ComponentClass;
struct ContentError;
struct FieldInfo;
class Engine;
class GameObject;
class Transform;

struct ComponentDesc {
  const ComponentClass* cls = nullptr;
  std::vector<std::pair<const FieldInfo*, nlohmann::json>> fields;  // checked values
};

struct ObjectDesc {
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool survive = false;  // scene files only: kept across scene loads
  Vector3 position{0.f};
  Quaternion rotation{1.f, 0.f, 0.f, 0.f};
  Vector3 scale{1.f};
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
};

// Reads and checks one object with its subtree; `pointer` is the object's JSON pointer in its
// file. Members left out keep the values `out` already has. On failure fills where and problem.
bool ReadObjectDesc(const nlohmann::json& j, const std::string& pointer, bool allowSurvive, ObjectDesc& out,
                    ContentError& error);

struct WorldPose {
  Vector3 position;
  Quaternion rotation;
};

// Builds live objects. The whole tree is made, with every component and its field values, while
// the root is switched off; then the root is switched on when the description is active, so the
// components are created parent first and their references already point at their targets.
// Without a pose the root keeps its described local pose (under `parent` when given). Null when
// a component destroyed the root while it was created.
GameObject* BuildObject(Engine& engine, const ObjectDesc& desc, Transform* parent, const WorldPose* pose);

}  // namespace eng
