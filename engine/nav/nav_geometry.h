#pragma once
// The triangles a nav-mesh bake rasterizes: gathered from the static colliders of the running
// engine in world space, each marked walkable or blocking, with a content hash that names the
// map's walkable geometry for the bake cache.

#include <cstdint>
#include <vector>

namespace eng {

class Engine;
struct NavBakeSettings;

// The floor of a box that the bake leaves out: its corners at the bottom, in order, and its
// height range, world space.
struct NavCutBox {
  float corners[12];
  float ymin = 0.f, ymax = 0.f;
};

struct NavGeometry {
  std::vector<float> vertices;           // x, y, z per vertex, world space
  std::vector<int> triangles;            // three vertex indices each
  std::vector<std::uint8_t> walkable;    // per triangle: 1 from a walkable layer, 0 blocking only
  float bmin[3] = {0.f, 0.f, 0.f};
  float bmax[3] = {0.f, 0.f, 0.f};
  std::vector<NavCutBox> cutBoxes;      // from the modifier volumes that cut
  bool anyWalkable = false;
  std::uint64_t contentHash = 0;  // the sum of the colliders' own hashes: order does not count

  int triangleCount() const { return static_cast<int>(walkable.size()); }
  // A hash of the triangles, their marks and the settings that shape a bake. It does not depend
  // on the order the colliders were gathered in (rasterizing does not either), so a map loaded
  // again gives the same hash even when the engine's object list is ordered otherwise.
  std::uint64_t Hash(const NavBakeSettings& settings) const;
};

// Every enabled, solid collider without a body on an object active in the hierarchy, whose
// layer is in the settings' walkable or blocking mask. Spheres and capsules are approximated
// by a few facets. Enabled modifier volumes that cut become cut boxes.
void GatherNavGeometry(const Engine& engine, const NavBakeSettings& settings, NavGeometry& out);

}  // namespace eng
