#pragma once
// The navigation mesh of the running engine (a system, made on first use).
//
// Baking: `Bake` gathers the static colliders (no body, not triggers) of the walkable and
// blocking layers named in `settings` and voxelizes them with Recast into tiles; walkable
// layers carry the surface, blocking layers only cut it. Each scene load bakes again (unless
// `bakeOnSceneLoad` is off). Bakes are cached by a hash of that geometry and the settings, so
// loading the same map again copies its finished tiles in instead of voxelizing and building. Without walkable geometry
// there is no mesh: every query then answers "nothing" (no hit, an invalid path).
//
// Queries (Detour): straight paths, the nearest mesh point, rays along the mesh. Off-mesh links
// join points the mesh does not join; they appear in paths as a corner flagged as a link start,
// carrying the link's area, followed by the corner where the link lands. Nothing here moves
// anything along a link: crossing is the caller's.
//
// Carving: obstacles (boxes and cylinders) cut the mesh where they stand. The tiles they touch
// are rebuilt from the kept layers (DetourTileCache) at frame ends, a few tiles per frame, so a
// moved obstacle costs a tile rebuild, never a bake.
//
// Sliced paths: `RequestPath` queues a path; frame ends work the queue under
// `pathIterationBudget` search iterations per frame; poll `PathState` until it is Done and
// `TakePath`. A hundred requests in one frame finish over the next frames instead of stalling
// one.
//
// Paths hold polygon refs; when the mesh changes under them (`meshRevision` moves) a holder
// should ask again.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/nav/nav_types.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

class NavMeshAgent;
class NavMeshObstacle;
class NavPathQueue;
struct NavBakedTiles;

using NavObstacleId = std::uint32_t;     // 0: none
using NavPathRequestId = std::uint32_t;  // 0: none (every request slot was taken)
using NavPatchId = std::uint32_t;        // 0: none

class NavMeshWorld final : public EngineSystem {
 public:
  explicit NavMeshWorld(Engine& engine);
  ~NavMeshWorld() override;
  static NavMeshWorld& Current();

  // Read by the next bake.
  NavBakeSettings settings;
  bool bakeOnSceneLoad = true;
  // Search iterations that frame ends spend on path requests.
  int pathIterationBudget = 4096;
  // Tiles that frame ends rebuild for obstacles.
  int carveTileBudget = 8;

  // ---- the mesh ----
  // Bakes (or takes from the cache) the mesh of the colliders there are now; false when there is
  // no walkable geometry, and then there is no mesh.
  bool Bake();
  bool hasMesh() const;
  int tileCount() const;
  int polygonCount() const;  // mesh polygons, links not counted
  int bakesRun() const { return bakesRun_; }        // voxelized
  int bakesReused() const { return bakesReused_; }  // taken from the cache
  // Forgets the bakes kept for the process (the cache is shared by every engine).
  static void ClearBakeCache();
  // Moves whenever the mesh changes: a bake, a carve, a link added or removed.
  std::uint32_t meshRevision() const { return revision_; }

  // ---- queries ----
  // The mesh point nearest `point` within `maxDistance` (may be infinite). The mesh lies up to a
  // voxel (`cellHeight`) above the surface it was baked from; one and a half more are accepted.
  bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) const;
  // The path between the mesh points nearest the two ends (within a couple of metres across and
  // an agent height up or down).
  NavPathStatus CalculatePath(const Vector3& from, const Vector3& to, NavPath& path);
  // Walks the mesh surface from `from` toward `to`; true when an edge stops it first (`hit`
  // then holds where, with the edge's normal). With no mesh under `from`, true at `from`.
  bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const;

  // ---- off-mesh links ----
  NavLinkId AddOffMeshLink(const NavOffMeshLink& link);
  bool RemoveOffMeshLink(NavLinkId id);
  // The link a path polygon (a link-start corner's `polygon`) belongs to.
  bool LinkOf(std::uint32_t polygon, NavLinkInfo& out) const;

  // ---- carving obstacles ----
  NavObstacleId AddObstacle(const NavObstacleShape& shape);
  bool MoveObstacle(NavObstacleId id, const NavObstacleShape& shape);
  bool RemoveObstacle(NavObstacleId id);
  // Whether every obstacle change has reached the mesh.
  bool carvingUpToDate() const;
  // Applies obstacle changes, rebuilding at most `tileBudget` tiles; frame ends call it.
  void UpdateCarving(int tileBudget);

  // ---- nav-mesh patches ----
  // A patch is walkable surface the bake did not see (a placed floor, the top of a building):
  // while enabled, the tiles under it are voxelized again with it; disabled or removed, they take
  // back their baked layers. Only those tiles are rebuilt, at frame ends, up to
  // `carveTileBudget` a frame, after the obstacles' carving.
  // Triangles in world space, three corners each; an empty or ragged list gives no patch.
  NavPatchId AddPatch(const std::vector<Vector3>& triangles, bool enabled = true);
  bool SetPatchEnabled(NavPatchId id, bool enabled);
  bool RemovePatch(NavPatchId id);
  // Whether every patch change has reached the mesh.
  bool patchesUpToDate() const { return patchTiles_.empty(); }
  // Rebuilds at most `tileBudget` tiles that patches changed; frame ends call it.
  void UpdatePatches(int tileBudget);
  // Tiles rebuilt for patches since the system was made.
  int patchTileRebuilds() const { return patchTileRebuilds_; }

  // ---- sliced paths ----
  NavPathRequestId RequestPath(const Vector3& from, const Vector3& to);
  NavRequestState PathState(NavPathRequestId id) const;
  // Copies a finished request's path and forgets the request; false while it is not done.
  bool TakePath(NavPathRequestId id, NavPath& out);
  void CancelPath(NavPathRequestId id);
  int pendingPathRequests() const;
  // Works the requests for at most `iterations`; returns what it used. Frame ends call it.
  int UpdatePathRequests(int iterations);
  int lastFrameIterations() const { return lastFrameIterations_; }

  // ---- for agents and tools that drive Detour themselves (null without a mesh) ----
  const dtNavMesh* detourMesh() const;
  const dtNavMeshQuery* detourQuery() const;
  const dtQueryFilter& detourFilter() const;
  // The box around a point in which path ends and agents find their polygon.
  Vector3 pointSearchHalfExtents() const;
  // The main-thread query that agents walk their corridors with.
  dtNavMeshQuery* agentQuery();

  // ---- agents (engine/nav/nav_mesh_agent.h), stepped at frame ends ----
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  int agentCount() const { return static_cast<int>(agents_.size()); }

  // Frame end: the obstacle components' moves, carving, path requests, then the agents' steps.
  void OnFrameEnd() override;

  // Obstacle components (engine/nav/nav_mesh_obstacle.h) are watched for moves.
  void Watch(NavMeshObstacle& obstacle);

 private:
  struct Runtime;
  struct LinkRecord {
    NavLinkId id;
    NavOffMeshLink link;
  };
  struct ObstacleRecord {
    NavObstacleId id;
    NavObstacleShape shape;
    unsigned int ref = 0;  // the tile cache's obstacle, 0 while not in it
    bool dirty = true;     // the tile cache does not hold `shape` yet
    bool removed = false;  // to leave the tile cache, then be forgotten
  };

  struct PatchRecord {
    NavPatchId id;
    std::vector<Vector3> triangles;
    Vector3 lo, hi;  // bounds
    bool enabled;
  };

  using TileBlobs = std::vector<std::vector<unsigned char>>;
  struct CacheEntry {
    std::uint64_t key;
    std::shared_ptr<const NavBakedTiles> tiles;
    // The Detour tiles first built from them (without links), copied in on a reload.
    std::shared_ptr<const TileBlobs> built;
  };
  // The bakes of every engine of the process, most recently used last: a map baked once is
  // copied in by the next engine that loads it (tests and tools make many).
  static std::vector<CacheEntry>& Cache();
  void BuildRuntime(CacheEntry& entry);
  void RebuildLinkTiles(const Vector3& start);
  void LinksChanged();
  void FlushObstacles();
  void MeshChanged();
  ObstacleRecord* FindObstacle(NavObstacleId id);
  PatchRecord* FindPatch(NavPatchId id);
  // Queues the tiles under a patch's bounds for a rebuild.
  void MarkPatchTiles(const PatchRecord& patch);
  void RebuildPatchTile(int tx, int tz);

  Engine& engine_;
  std::unique_ptr<Runtime> rt_;
  std::unique_ptr<NavPathQueue> queue_;
  std::unique_ptr<dtQueryFilter> filter_;
  std::vector<LinkRecord> links_;
  std::vector<ObstacleRecord> obstacles_;
  std::vector<Handle<NavMeshObstacle>> watched_;
  std::vector<NavMeshAgent*> agents_;  // enabled agents; each removes itself when disabled
  std::shared_ptr<bool> alive_;    // the scene-load hook's way to know the system is gone
  NavLinkId nextLinkId_ = 1;
  NavObstacleId nextObstacleId_ = 1;
  std::vector<PatchRecord> patches_;
  std::vector<std::pair<int, int>> patchTiles_;  // tiles waiting for a rebuild, in order
  NavPatchId nextPatchId_ = 1;
  int patchTileRebuilds_ = 0;
  std::uint32_t revision_ = 0;
  int bakesRun_ = 0, bakesReused_ = 0;
  int lastFrameIterations_ = 0;
};

}  // namespace eng
