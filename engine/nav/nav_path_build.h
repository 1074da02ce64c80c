#pragma once
// Turning a polygon corridor into a straight path (internal to engine/nav): shared by the
// immediate path query and the sliced requests, so both give the same corners.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/nav_types.h"

namespace eng {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "paths keep polygon refs as 32-bit numbers");

// The longest straight path a query writes (paths cap it by their own capacity).
inline constexpr int kNavMaxStraightCorners = 256;

struct NavStraightScratch {
  float points[kNavMaxStraightCorners * 3];
  unsigned char flags[kNavMaxStraightCorners];
  dtPolyRef refs[kNavMaxStraightCorners];
};

// Fills paths from queries.
struct NavPathWriter {
  static std::vector<NavCorner>& corners(NavPath& p) { return p.corners_; }
  static std::vector<std::uint32_t>& polygons(NavPath& p) { return p.polygons_; }
  static void SetStatus(NavPath& p, NavPathStatus s) { p.status_ = s; }
  // Copies within the target's capacity; a path cut short by it reads as partial.
  static void Copy(const NavPath& from, NavPath& to);
};

// The polygon under (or nearest to) a point within the half extents; 0 when none.
dtPolyRef NavSnap(const dtNavMeshQuery& query, const dtQueryFilter& filter, const float* point,
                  const float* halfExtents, float* snapped);

// Fills `out` from the corridor polys[0..n) between start and end. `partial` says the corridor
// stops short of the end's polygon: the path then ends at the point of its last polygon nearest
// the end.
void NavBuildPath(const dtNavMesh& mesh, const dtNavMeshQuery& query, const float* start, const float* end,
                  const dtPolyRef* polys, int n, bool partial, NavPath& out, NavStraightScratch& scratch);

inline const float* NavFloats(const Vector3& v) { return &v.x; }

}  // namespace eng
