#pragma once
// The values that navigation queries take and give: bake settings, area ids, path corners and
// paths, mesh hits, off-mesh links and carving obstacle shapes.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// Area ids of the navigation mesh: 0 to 63. Polygons of the baked mesh are `kNavAreaWalkable`;
// off-mesh links carry the area they are given (the game gives its links areas such as 28, 29
// and 31 and crosses them itself).
inline constexpr int kNavAreaWalkable = 0;
inline constexpr int kNavAreaNotWalkable = 1;
inline constexpr int kNavAreaJump = 2;
inline constexpr int kNavMaxArea = 63;

// How the mesh is baked. Lengths in metres, the slope in degrees.
struct NavBakeSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.f;
  float agentClimb = 0.4f;      // the highest step the agent walks up
  float agentMaxSlope = 45.f;   // steeper surfaces are not walkable
  float cellSize = 0.25f;       // horizontal voxel size
  float cellHeight = 0.1f;      // vertical voxel size: the mesh lies up to this much above surfaces
  int tileCells = 64;           // cells along a tile's side (16 m at the default cell size)
  // Static colliders on these layers carry the walkable surface; static colliders on the
  // blocking layers (and not walkable) only cut it. Triggers and colliders that move with a
  // body never take part.
  int walkableLayerMask = -1;
  int blockingLayerMask = 0;

  friend bool operator==(const NavBakeSettings&, const NavBakeSettings&) = default;
};

enum class NavPathStatus : std::uint8_t {
  Complete,  // the path reaches the target
  Partial,   // the target is unreachable (or too far for the search); the path ends nearest it
  Invalid,   // no path: no mesh, or an end that lies off the mesh
};

// Where a path request stands: unknown (never made, cancelled or already taken), waiting for
// its turn or being searched, or done (its path, complete, partial or invalid, can be taken).
enum class NavRequestState : std::uint8_t { None, Pending, Done };

enum NavCornerFlags : std::uint8_t {
  kNavCornerStart = 1,
  kNavCornerEnd = 2,
  kNavCornerLinkStart = 4,  // an off-mesh link starts here; the next corner is where it lands
};

// One corner of a straight path. `area` is the area of what leaves the corner: the link's for a
// link start, the polygon's otherwise.
struct NavCorner {
  Vector3 position{0.f};
  std::uint32_t polygon = 0;  // mesh polygon (or link) entered at the corner
  std::uint8_t flags = 0;
  std::uint8_t area = 0;
};

// A computed path: the straight corners from start to end and the polygon corridor under them.
// Capacity is fixed at construction, so filling a path never allocates; a longer route keeps
// its first part and reads as partial.
class NavPath {
 public:
  static constexpr int kDefaultMaxPolygons = 256;
  static constexpr int kDefaultMaxCorners = 64;
  explicit NavPath(int maxPolygons = kDefaultMaxPolygons, int maxCorners = kDefaultMaxCorners);

  NavPathStatus status() const { return status_; }
  const std::vector<NavCorner>& corners() const { return corners_; }
  const std::vector<std::uint32_t>& polygons() const { return polygons_; }
  int maxPolygons() const { return maxPolygons_; }
  int maxCorners() const { return maxCorners_; }
  // Length along the corners (m).
  float Length() const;
  void Clear();
  // Copies the corners' positions, first to last, into the caller's buffer as far as it holds
  // them; returns how many it wrote. A full buffer may mean the path has more.
  int GetCornersNonAlloc(std::span<Vector3> buffer) const;

 private:
  friend struct NavPathWriter;
  int maxPolygons_;
  int maxCorners_;
  NavPathStatus status_ = NavPathStatus::Invalid;
  std::vector<NavCorner> corners_;
  std::vector<std::uint32_t> polygons_;
};

// The answer of a mesh query: where it met the mesh (SamplePosition) or where a mesh ray stopped.
struct NavMeshHit {
  Vector3 position{0.f};
  Vector3 normal{0.f};  // a ray's blocking edge, pointing back toward its start
  float distance = 0.f;
  int area = 0;
  std::uint32_t polygon = 0;
  bool hit = false;
};

// A link between two points of the mesh that the mesh itself does not join (a drop, a jump, a
// ladder). Each end snaps to the mesh within `radius` (negative: the agent radius plus two cells,
// enough to reach across the margin that the bake keeps from edges).
struct NavOffMeshLink {
  Vector3 start{0.f};
  Vector3 end{0.f};
  bool bidirectional = true;
  int area = kNavAreaJump;
  float radius = -1.f;
};

using NavLinkId = std::uint32_t;  // 0: none

// An off-mesh link as a path meets it: its id, area, direction and end points as placed.
struct NavLinkInfo {
  NavLinkId id = 0;
  int area = 0;
  bool bidirectional = false;
  Vector3 start{0.f};
  Vector3 end{0.f};
};

// A carving obstacle: an upright cylinder standing on `center` - height/2, or a box turned about
// the vertical by `yawDegrees`. The mesh is cut where it stands, widened by the agent radius.
struct NavObstacleShape {
  enum class Kind : std::uint8_t { Cylinder, Box };
  Kind kind = Kind::Box;
  Vector3 center{0.f};
  Vector3 halfExtents{0.5f};  // box; a cylinder uses x as its radius and y as half its height
  float yawDegrees = 0.f;
};

}  // namespace eng
