#pragma once
// Copying a live object with its children and components, as the game copies a prop to knock it
// over. Each component is copied through its class's reflected fields (component_registry.h):
// state that is not a field starts fresh, a component of an unregistered class is left out
// (logged). A reference names, as in content files, the component's own object or one below it:
// in the copy it names the copy's own, and any other reference reads none.

#include "engine/core/math.h"

namespace eng {

class GameObject;
class Transform;

// A copy at a world position and rotation (under `parent` when given), as active as the
// original. Null for a destroyed original or when the copy destroyed itself while created.
GameObject* CopyObject(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                       Transform* parent = nullptr);

}  // namespace eng
