// Paths: their fixed storage, their length, and how a corridor becomes straight corners.
#include <algorithm>
#include <cmath>

#include "engine/nav/nav_path_build.h"
#include "engine/nav/nav_types.h"

namespace eng {

// A straight path needs a start and an end, hence at least two corners; the upper bound is the
// scratch arrays' size. Asking for 0 polygons and 1000 corners gives 1 and 256. Reserving here
// lets later fills within these capacities reuse the storage.
NavPath::NavPath(int maxPolygons, int maxCorners)
    : maxPolygons_(std::max(1, maxPolygons)), maxCorners_(std::clamp(maxCorners, 2, kNavMaxStraightCorners)) {
  corners_.reserve(static_cast<std::size_t>(maxCorners_));
  polygons_.reserve(static_cast<std::size_t>(maxPolygons_));
}

// Sums straight segments between corners, a link's crossing included; fewer than two corners give
// 0.
float NavPath::Length() const {
  float length = 0.f;
  for (std::size_t i = 1; i < corners_.size(); ++i) length += Distance(corners_[i - 1].position, corners_[i].position);
  return length;
}

int NavPath::GetCornersNonAlloc(std::span<Vector3> buffer) const {
  const std::size_t n = std::min(corners_.size(), buffer.size());
  for (std::size_t i = 0; i < n; ++i) buffer[i] = corners_[i].position;
  return static_cast<int>(n);
}

void NavPath::Clear() {
  status_ = NavPathStatus::Invalid;
  corners_.clear();
  polygons_.clear();
}

// Keeps the leading corners and polygons that fit. A Complete path of 40 corners copied into room
// for 16 keeps the first 16 and turns Partial; Partial and Invalid carry over unchanged.
void NavPathWriter::Copy(const NavPath& from, NavPath& to) {
  const std::size_t corners = std::min(from.corners_.size(), static_cast<std::size_t>(to.maxCorners_));
  const std::size_t polygons = std::min(from.polygons_.size(), static_cast<std::size_t>(to.maxPolygons_));
  to.corners_.assign(from.corners_.begin(), from.corners_.begin() + static_cast<std::ptrdiff_t>(corners));
  to.polygons_.assign(from.polygons_.begin(), from.polygons_.begin() + static_cast<std::ptrdiff_t>(polygons));
  to.status_ = from.status_;
  if (to.status_ == NavPathStatus::Complete && (corners < from.corners_.size() || polygons < from.polygons_.size()))
    to.status_ = NavPathStatus::Partial;
}

dtPolyRef NavSnap(const dtNavMeshQuery& query, const dtQueryFilter& filter, const float* point,
                  const float* halfExtents, float* snapped) {
  // A NaN or infinite coordinate has no tile to look up, so it counts as no polygon. Read
  // `snapped` only when the returned ref is not 0.
  if (!std::isfinite(point[0]) || !std::isfinite(point[1]) || !std::isfinite(point[2])) return 0;
  dtPolyRef ref = 0;
  if (dtStatusFailed(query.findNearestPoly(point, halfExtents, &filter, &ref, snapped))) return 0;
  return ref;
}

void NavBuildPath(const dtNavMesh& mesh, const dtNavMeshQuery& query, const float* start, const float* end,
                  const dtPolyRef* polys, int n, bool partial, NavPath& out, NavStraightScratch& scratch) {
  out.Clear();
  if (n <= 0) return;
  n = std::min(n, out.maxPolygons());
  NavPathWriter::polygons(out).assign(polys, polys + n);
  float target[3] = {end[0], end[1], end[2]};
  // The real end lies off the last polygon here, so the path aims at that polygon's closest point
  // instead.
  if (partial) query.closestPointOnPoly(polys[n - 1], end, target, nullptr);
  int count = 0;
  const dtStatus status =
      query.findStraightPath(start, target, polys, n, scratch.points, scratch.flags, scratch.refs, &count,
                             out.maxCorners(), 0);
  // The status is still Invalid from Clear, though the corridor's polygons are already stored.
  if (dtStatusFailed(status) || count == 0) return;
  for (int i = 0; i < count; ++i) {
    NavCorner c;
    c.position = Vector3(scratch.points[i * 3], scratch.points[i * 3 + 1], scratch.points[i * 3 + 2]);
    c.polygon = scratch.refs[i];
    if (scratch.flags[i] & DT_STRAIGHTPATH_START) c.flags |= kNavCornerStart;
    if (scratch.flags[i] & DT_STRAIGHTPATH_END) c.flags |= kNavCornerEnd;
    if (scratch.flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) c.flags |= kNavCornerLinkStart;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // Detour gives the final corner ref 0, so that corner keeps its default area.
    if (c.polygon && dtStatusSucceed(mesh.getTileAndPolyByRef(c.polygon, &tile, &poly))) c.area = poly->getArea();
    NavPathWriter::corners(out).push_back(c);
  }
  // A straight path cut short by the corner capacity does not reach its end.
  const bool truncated = dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
  NavPathWriter::SetStatus(out, partial || truncated ? NavPathStatus::Partial : NavPathStatus::Complete);
}

}  // namespace eng
