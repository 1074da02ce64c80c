#pragma once
// The mesh point nearest a point with no limit on the search: over the whole mesh, every area
// and polygon kind. For placing something back on the mesh from wherever it stands.

#include "engine/core/math.h"
#include "engine/nav/nav_types.h"

namespace eng {

class NavMeshWorld;

// False when there is no mesh.
bool NavNearestPoint(const NavMeshWorld& world, const Vector3& point, NavMeshHit& hit);

}  // namespace eng
