/*
 * Widens a box around the point until it holds every loaded tile, then lets one Detour
 * nearest-polygon query search it. The hit is cleared first and filled only after a polygon was
 * found, so a false return leaves it empty.
 */
#include "engine/nav/nav_nearest.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/nav_mesh_world.h"

namespace eng {

bool NavNearestPoint(const NavMeshWorld& world, const Vector3& point, NavMeshHit& hit) {
  hit = NavMeshHit{};
  const dtNavMesh* mesh = world.detourMesh();
  const dtNavMeshQuery* query = world.detourQuery();
  if (!mesh || !query) return false;
  // The search box reaches every tile from the point, however far the point is.
  float bmin[3] = {point.x, point.y, point.z}, bmax[3] = {point.x, point.y, point.z};
  bool any = false;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (!tile || !tile->header) continue;
    any = true;
    for (int a = 0; a < 3; ++a) {
      bmin[a] = std::min(bmin[a], tile->header->bmin[a]);
      bmax[a] = std::max(bmax[a], tile->header->bmax[a]);
    }
  }
  if (!any) return false;
  const float centre[3] = {point.x, point.y, point.z};
  float ext[3];
  // Detour's box is symmetric about the point, so each axis takes its farther side: a point at 10
  // with tiles from 0 to 50 gets 40 + 1.
  for (int a = 0; a < 3; ++a) ext[a] = std::max(centre[a] - bmin[a], bmax[a] - centre[a]) + 1.f;
  dtQueryFilter every;
  every.setIncludeFlags(0xffff);
  every.setExcludeFlags(0);
  dtPolyRef ref = 0;
  float nearest[3];
  // The query can succeed and still find no polygon; ref then stays 0.
  if (dtStatusFailed(query->findNearestPoly(centre, ext, &every, &ref, nearest)) || !ref) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
  hit.position = Vector3(nearest[0], nearest[1], nearest[2]);
  hit.normal = vec3::up;
  hit.distance = Distance(point, hit.position);
  hit.area = poly->getArea();
  hit.polygon = ref;
  hit.hit = true;
  return true;
}

}  // namespace eng
