// The navigation mesh system: bake and cache, Detour queries, links, carving and path requests.
#include "engine/nav/nav_mesh_world.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/nav/nav_bake.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_path_build.h"
#include "engine/nav/nav_path_queue.h"

namespace eng {
namespace {

// Every polygon and link carries this flag; the query filter lets flagged polygons through.
constexpr unsigned short kPolyFlagWalk = 1;
// Size of the node pool given to the query that paths, sampling and raycasts share.
constexpr int kQueryNodes = 4096;
constexpr int kMaxObstacles = 512;
// Bakes kept for reuse; Bake drops the least recently used one when a fifth arrives.
constexpr std::size_t kCacheEntries = 4;
// Scratch for rebuilding one tile from its layer (decompressed layer, regions, contours, polygons).
constexpr std::size_t kTileBuildBytes = 2u << 20;
// Length of the stack array in which Raycast receives the polygons the ray crosses.
constexpr int kRayPolygons = 128;
// Agents are kept in a list made once at this size (more grow it).
constexpr std::size_t kAgentsReserved = 512;

// Hands out a fixed buffer that every tile rebuild starts over, so carving does not allocate.
struct NavLinearAlloc final : dtTileCacheAlloc {
  std::vector<unsigned char> buffer = std::vector<unsigned char>(kTileBuildBytes);
  std::size_t top = 0;
  void reset() override { top = 0; }
  void* alloc(const size_t size) override {
    // Rounded up to a multiple of 16 so that the next block stays aligned: 20 bytes take 32.
    const std::size_t aligned = (size + 15u) & ~std::size_t{15};
    // Null tells Detour that the scratch is used up, and that tile's build fails.
    if (top + aligned > buffer.size()) return nullptr;
    void* p = buffer.data() + top;
    top += aligned;
    return p;
  }
  // Nothing to do for a single block; the space returns with the next reset.
  void free(void*) override {}
};

// Gives each rebuilt tile its polygon areas and flags and the off-mesh links.
struct NavLinkProcess final : dtTileCacheMeshProcess {
  // Parallel arrays with one entry a link, except verts, which has six floats a link (start, then
  // end). LinksChanged fills them.
  std::vector<float> verts, radii;
  std::vector<unsigned short> flags;
  std::vector<unsigned char> areas, dirs;
  std::vector<unsigned int> ids;
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      polyAreas[i] = kNavAreaWalkable;
      polyFlags[i] = kPolyFlagWalk;
    }
    // Detour reads these arrays after process returns, so they must not change while a tile is
    // being built. The whole list goes to each tile, and Detour keeps the links that start inside
    // it.
    params->offMeshConVerts = verts.data();
    params->offMeshConRad = radii.data();
    params->offMeshConFlags = flags.data();
    params->offMeshConAreas = areas.data();
    params->offMeshConDir = dirs.data();
    params->offMeshConUserID = ids.data();
    params->offMeshConCount = static_cast<int>(ids.size());
  }
};

}  // namespace

// All that belongs to one built mesh. Bake replaces it as a whole, so polygon refs and obstacle
// refs from an earlier Runtime mean nothing in the next one.
struct NavMeshWorld::Runtime {
  std::shared_ptr<const NavBakedTiles> tiles;
  NavLayerCompressor comp;
  NavLinearAlloc alloc;
  NavLinkProcess process;
  dtNavMesh* mesh = dtAllocNavMesh();
  dtTileCache* cache = dtAllocTileCache();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  std::vector<dtPolyRef> corridor = std::vector<dtPolyRef>(NavPath::kDefaultMaxPolygons);
  NavStraightScratch scratch;
  bool carvePending = false;
  // The gathered triangles of the bake, which patches are voxelized beside.
  NavGeometry geometry;
  // Runs before the members are destroyed, so the tile cache goes while the baked layers it reads
  // in place, its allocator and its compressor still exist.
  ~Runtime() {
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
  }
};

NavMeshWorld::NavMeshWorld(Engine& engine)
    : engine_(engine), queue_(std::make_unique<NavPathQueue>()), filter_(std::make_unique<dtQueryFilter>()),
      alive_(std::make_shared<bool>(true)) {
  filter_->setIncludeFlags(kPolyFlagWalk);
  agents_.reserve(kAgentsReserved);
  // The callback stays in the scene system's list and may outlive this object. The token expires
  // with the world, and it is tested before any member is touched.
  std::weak_ptr<bool> alive = alive_;
  engine.scenes().sceneLoaded.push_back([this, alive](Scene&) {
    if (alive.lock() && bakeOnSceneLoad) Bake();
  });
}

NavMeshWorld::~NavMeshWorld() = default;

NavMeshWorld& NavMeshWorld::Current() { return Engine::Current().System<NavMeshWorld>(); }

// ---- bake ------------------------------------------------------------------------------------

std::vector<NavMeshWorld::CacheEntry>& NavMeshWorld::Cache() {
  // One cache for the whole process, ordered from least to most recently used, so a later world
  // with the same geometry and settings can reuse a bake.
  static std::vector<CacheEntry> cache;
  return cache;
}

void NavMeshWorld::ClearBakeCache() { Cache().clear(); }

// Gathers the scene's geometry, then takes the tiles from the cache or bakes them, and builds a
// new Runtime from them. Patches, the path queue and the agents are moved over afterwards. Returns
// false when there is no mesh at the end: nothing walkable, a failed bake or a failed setup.
bool NavMeshWorld::Bake() {
  NavGeometry geometry;
  GatherNavGeometry(engine_, settings, geometry);
  // Dropped before the outcome is known, so a failed bake leaves no mesh, not the old one.
  rt_.reset();
  if (geometry.anyWalkable) {
    const std::uint64_t key = geometry.Hash(settings);
    std::vector<CacheEntry>& cache = Cache();
    auto hit = std::find_if(cache.begin(), cache.end(), [key](const CacheEntry& e) { return e.key == key; });
    if (hit != cache.end()) {
      // Moves the hit to the back: with entries A B C D and a hit on B the order becomes A C D B.
      // The front is thus the one to evict, and cache.back() is the entry to build from.
      std::rotate(hit, hit + 1, cache.end());
      ++bakesReused_;
      BuildRuntime(cache.back());
    } else if (auto tiles = BakeNavTiles(geometry, settings)) {
      ++bakesRun_;
      if (cache.size() >= kCacheEntries) cache.erase(cache.begin());
      // The null third field is the list of built mesh tiles, which BuildRuntime fills on first
      // use.
      cache.push_back({key, std::move(tiles), nullptr});
      BuildRuntime(cache.back());
    } else {
      // A bake that gave no tiles still counts as run, though nothing is cached, so the next call
      // tries again.
      ++bakesRun_;
    }
  }
  // Tested again because BuildRuntime leaves rt_ null when Detour refuses the setup.
  if (rt_) {
    // Moved only now, after the hash and the bake have read it. RebuildPatchTile needs these
    // triangles to voxelize a tile anew, and UpdatePatches below depends on them.
    rt_->geometry = std::move(geometry);
    // The patches of the previous mesh join this one at once.
    for (const PatchRecord& p : patches_)
      if (p.enabled) MarkPatchTiles(p);
    // Finishes the patch work now instead of over several frames; the guard ends the loop even if
    // some work never completes.
    for (int guard = 0; guard < 64 && !patchesUpToDate(); ++guard) UpdatePatches(1 << 14);
  } else {
    patchTiles_.clear();
  }
  // The queue holds a plain pointer to the mesh, so it must be given the new one, or null, after
  // each bake.
  queue_->Attach(rt_ ? rt_->mesh : nullptr, filter_.get(), NavFloats(pointSearchHalfExtents()));
  ++revision_;
  // Indexed, with the size read again each turn, so a callback that registers an agent does not
  // invalidate the loop.
  for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->NavMeshReplaced(*this);
  return rt_ != nullptr;
}

// Sets up Detour from a cache entry and installs the result as rt_. The first build from an entry
// makes the mesh tiles from the baked layers and keeps a copy of them; later builds load that
// copy. A refused tile is logged and left out, while a failed setup leaves rt_ null.
void NavMeshWorld::BuildRuntime(CacheEntry& entry) {
  auto rt = std::make_unique<Runtime>();
  const NavBakedTiles& tiles = *entry.tiles;
  const NavBakeSettings& s = tiles.settings;
  // One layer a tile to spare: a patch may lift a surface above the baked ones.
  const int layerTiles = tiles.tilesX * tiles.tilesZ * (std::max(1, tiles.maxLayersPerTile) + 1);

  // The cell sizes and agent measures come from the settings stored with the bake, not from the
  // world's current ones, so they match the layers.
  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, tiles.origin);
  tcp.cs = s.cellSize;
  tcp.ch = s.cellHeight;
  tcp.width = tcp.height = s.tileCells;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentClimb;
  tcp.maxSimplificationError = 1.3f;
  tcp.maxTiles = layerTiles;
  tcp.maxObstacles = kMaxObstacles;

  // 32-bit polygon refs: the tile bits leave 22 - tileBits for polygons and 10 for salt.
  const int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(layerTiles)))), 14);
  // Example: 5 by 5 tiles with at most 3 layers give 25 * 4 = 100 layer tiles, rounded up to 128,
  // so 7 tile bits. That allows 128 tiles of up to 1 << 15 = 32768 polygons each. At the cap of 14
  // bits a tile may hold 256.
  dtNavMeshParams np{};
  dtVcopy(np.orig, tiles.origin);
  np.tileWidth = np.tileHeight = tiles.tileWorldSize();
  np.maxTiles = 1 << tileBits;
  np.maxPolys = 1 << (22 - tileBits);

  // The order matters: the query is initialised on the mesh, so the mesh must be ready first.
  if (dtStatusFailed(rt->cache->init(&tcp, &rt->alloc, &rt->comp, &rt->process)) ||
      dtStatusFailed(rt->mesh->init(&np)) || dtStatusFailed(rt->query->init(rt->mesh, kQueryNodes))) {
    Log::Error("nav: the mesh of ", layerTiles, " tile layers could not be set up");
    return;
  }
  for (const auto& layer : tiles.layers) {
    // The cache reads the shared bake in place and never frees it.
    auto* data = const_cast<unsigned char*>(layer.data());
    if (dtStatusFailed(rt->cache->addTile(data, static_cast<int>(layer.size()), 0, nullptr)))
      Log::Error("nav: a tile layer was refused");
  }
  if (entry.built) {
    // Each mesh links its own copy (Detour writes its links into the tile data).
    for (const auto& blob : *entry.built) {
      // Allocated with dtAlloc because the mesh frees the block with dtFree. DT_TILE_FREE_DATA
      // passes ownership on success only, hence the dtFree when the tile is refused.
      auto* data = static_cast<unsigned char*>(dtAlloc(blob.size(), DT_ALLOC_PERM));
      std::copy(blob.begin(), blob.end(), data);
      if (dtStatusFailed(rt->mesh->addTile(data, static_cast<int>(blob.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        Log::Error("nav: a cached tile was refused");
      }
    }
  } else {
    for (int z = 0; z < tiles.tilesZ; ++z)
      for (int x = 0; x < tiles.tilesX; ++x)
        if (dtStatusFailed(rt->cache->buildNavMeshTilesAt(x, z, rt->mesh)))
          Log::Error("nav: tile ", x, ",", z, " could not be built");
    // Copied before any link or obstacle joins: the link arrays of the new Runtime are still empty
    // here. The blobs therefore hold the bare bake and suit any later mesh with the same key.
    auto built = std::make_shared<TileBlobs>();
    const dtNavMesh& m = *rt->mesh;
    for (int i = 0; i < m.getMaxTiles(); ++i)
      if (const dtMeshTile* t = m.getTile(i); t && t->header) built->emplace_back(t->data, t->data + t->dataSize);
    entry.built = std::move(built);
  }
  rt->tiles = entry.tiles;
  // Has to come before the steps below, since LinksChanged and RebuildLinkTiles return at once
  // without rt_.
  rt_ = std::move(rt);
  // Links and obstacles of the previous mesh join this one at once.
  LinksChanged();
  for (const LinkRecord& l : links_) RebuildLinkTiles(l.link.start);
  // Records waiting for removal referred to the old cache, which is gone along with their cuts.
  std::erase_if(obstacles_, [](const ObstacleRecord& o) { return o.removed; });
  for (ObstacleRecord& o : obstacles_) {
    // The old ref belongs to the previous cache; zero keeps FlushObstacles from removing something
    // by it, and the dirty mark makes it add the shape anew.
    o.ref = 0;
    o.dirty = true;
  }
  for (int guard = 0; guard < 64 && !carvingUpToDate(); ++guard) UpdateCarving(1 << 14);
}

bool NavMeshWorld::hasMesh() const { return rt_ != nullptr; }

int NavMeshWorld::tileCount() const {
  if (!rt_) return 0;
  int n = 0;
  const dtNavMesh& m = *rt_->mesh;
  // Walks all tile slots. An unused slot has no header, and a tile without polygons is not
  // counted.
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header && t->header->polyCount > 0) ++n;
  return n;
}

int NavMeshWorld::polygonCount() const {
  if (!rt_) return 0;
  int n = 0;
  const dtNavMesh& m = *rt_->mesh;
  // Detour stores each off-mesh link as a polygon too, so they are taken off: 40 polygons with 2
  // links count as 38.
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount - t->header->offMeshConCount;
  return n;
}

// To be called after tiles were swapped. A search under way may hold refs to polygons that no
// longer exist, so the queue is told to restart it; the revision lets others notice the change.
void NavMeshWorld::MeshChanged() {
  ++revision_;
  queue_->RestartActive();
}

// Half extents of the box in which a point is snapped to the mesh. Across it is twice the agent
// radius but at least 1: radius 0.3 gives 1, radius 0.8 gives 1.6. While a mesh exists its own
// bake settings count, so edits to settings have no effect here until the next bake.
Vector3 NavMeshWorld::pointSearchHalfExtents() const {
  const NavBakeSettings& s = rt_ ? rt_->tiles->settings : settings;
  const float across = std::max(1.f, 2.f * s.agentRadius);
  return {across, s.agentHeight, across};
}

const dtNavMesh* NavMeshWorld::detourMesh() const { return rt_ ? rt_->mesh : nullptr; }
const dtNavMeshQuery* NavMeshWorld::detourQuery() const { return rt_ ? rt_->query : nullptr; }
dtNavMeshQuery* NavMeshWorld::agentQuery() { return rt_ ? rt_->query : nullptr; }
const dtQueryFilter& NavMeshWorld::detourFilter() const { return *filter_; }

// ---- queries ---------------------------------------------------------------------------------

bool NavMeshWorld::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) const {
  hit = NavMeshHit{};
  // Written as a negated comparison so that NaN is refused along with negative distances.
  if (!rt_ || !(maxDistance >= 0.f)) return false;
  // An unbounded search still covers no more than the grid (Detour walks the tiles in range).
  const NavBakedTiles& t = *rt_->tiles;
  // Example: 4 by 3 tiles of 10 m give 7 * 10 + 1000 = 1070, which replaces an infinite
  // maxDistance.
  const float grid = static_cast<float>(t.tilesX + t.tilesZ) * t.tileWorldSize() + 1000.f;
  const float reach = std::min(maxDistance, grid);
  // The mesh may float up to a voxel above the surface it was baked from; that much (with room
  // for rounding) is forgiven.
  const float slack = 1.5f * t.settings.cellHeight;
  const float ext[3] = {reach, reach + slack, reach};
  float nearest[3];
  const dtPolyRef ref = NavSnap(*rt_->query, *filter_, NavFloats(point), ext, nearest);
  if (!ref) return false;
  const Vector3 p(nearest[0], nearest[1], nearest[2]);
  const float d = Distance(point, p);
  // The search box reaches further at its corners than maxDistance, so the true distance is
  // checked too. With maxDistance 1 and a cell height of 0.2 the slack is 0.3, and a point 1.3
  // away still passes.
  if (d > maxDistance + slack) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  // The unchecked lookup is enough, as the ref has just come from a query on this mesh.
  rt_->mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
  hit.position = p;
  hit.normal = vec3::up;
  hit.distance = d;
  hit.area = poly->getArea();
  hit.polygon = ref;
  hit.hit = true;
  return true;
}

// Snaps both ends to the mesh, finds a polygon corridor between them and has NavBuildPath turn it
// into the path. It runs in one call, without the request queue. Each early return reports the
// status of the cleared path.
NavPathStatus NavMeshWorld::CalculatePath(const Vector3& from, const Vector3& to, NavPath& path) {
  path.Clear();
  if (!rt_) return path.status();
  const Vector3 ext = pointSearchHalfExtents();
  float start[3], end[3];
  const dtPolyRef startRef = NavSnap(*rt_->query, *filter_, NavFloats(from), NavFloats(ext), start);
  const dtPolyRef endRef = NavSnap(*rt_->query, *filter_, NavFloats(to), NavFloats(ext), end);
  if (!startRef || !endRef) return path.status();
  int n = 0;
  // The shared corridor buffer has a fixed length, so a path that asks for more polygons is held
  // to that.
  const int cap = std::min(path.maxPolygons(), static_cast<int>(rt_->corridor.size()));
  const dtStatus status = rt_->query->findPath(startRef, endRef, start, end, filter_.get(), rt_->corridor.data(), &n, cap);
  if (dtStatusFailed(status) || n == 0) return path.status();
  // Partial when the search says so, when the corridor did not fit the buffer, or when it ends on
  // another polygon than the target's.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL) ||
                       rt_->corridor[static_cast<std::size_t>(n - 1)] != endRef;
  NavBuildPath(*rt_->mesh, *rt_->query, start, end, rt_->corridor.data(), n, partial, path, rt_->scratch);
  return path.status();
}

// Walks along the mesh surface from the snapped start and returns true when something stops the
// ray. The hit is preset to blocked at from, which is what a caller gets without a mesh, when from
// is too far off it, or when the query fails.
bool NavMeshWorld::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  hit.position = from;
  hit.hit = true;
  if (!rt_) return true;
  float start[3];
  const dtPolyRef startRef = NavSnap(*rt_->query, *filter_, NavFloats(from), NavFloats(pointSearchHalfExtents()), start);
  if (!startRef) return true;
  float t = 0.f, normal[3] = {0.f, 0.f, 0.f};
  dtPolyRef polys[kRayPolygons];
  int n = 0;
  if (dtStatusFailed(rt_->query->raycast(startRef, start, NavFloats(to), filter_.get(), &t, normal, polys, &n, kRayPolygons)))
    return true;
  const Vector3 s(start[0], start[1], start[2]);
  // Detour gives t as a fraction of the way and a huge value when the end was reached. From x = 0
  // to x = 10, t = 0.25 means a wall at x = 2.5.
  const bool blocked = t <= 1.f;
  Vector3 p = blocked ? s + (to - s) * t : to;
  float h = p.y;
  // With no polygon reported the ray never left the first one.
  const dtPolyRef last = n > 0 ? polys[n - 1] : startRef;
  // The ray runs in the horizontal plane, so the height is read from the last polygon; if that
  // fails, the height on the straight line stays.
  if (dtStatusSucceed(rt_->query->getPolyHeight(last, NavFloats(p), &h))) p.y = h;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  rt_->mesh->getTileAndPolyByRefUnsafe(last, &tile, &poly);
  hit.position = p;
  hit.normal = Vector3(normal[0], normal[1], normal[2]);
  // Measured from the snapped start, which may differ from the point passed in.
  hit.distance = Distance(s, p);
  hit.area = poly->getArea();
  hit.polygon = last;
  hit.hit = blocked;
  return blocked;
}

// ---- links -----------------------------------------------------------------------------------

NavLinkId NavMeshWorld::AddOffMeshLink(const NavOffMeshLink& link) {
  const NavLinkId id = nextLinkId_++;
  links_.push_back({id, link});
  // The arrays must be refilled before the rebuild, because the tile build reads its links from
  // them.
  LinksChanged();
  RebuildLinkTiles(link.start);
  return id;
}

bool NavMeshWorld::RemoveOffMeshLink(NavLinkId id) {
  auto it = std::find_if(links_.begin(), links_.end(), [id](const LinkRecord& l) { return l.id == id; });
  if (it == links_.end()) return false;
  // Copied out first: erasing the record invalidates the iterator, and the tile still has to be
  // found.
  const Vector3 start = it->link.start;
  links_.erase(it);
  LinksChanged();
  RebuildLinkTiles(start);
  return true;
}

// Refills the link arrays from links_. It changes no tile by itself; a link appears or vanishes
// when the tile under its start is rebuilt.
void NavMeshWorld::LinksChanged() {
  if (!rt_) return;
  NavLinkProcess& p = rt_->process;
  const NavBakeSettings& s = rt_->tiles->settings;
  p.verts.clear();
  p.radii.clear();
  p.flags.clear();
  p.areas.clear();
  p.dirs.clear();
  p.ids.clear();
  for (const LinkRecord& r : links_) {
    const NavOffMeshLink& l = r.link;
    p.verts.insert(p.verts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
    // A negative radius asks for the default: an agent radius of 0.5 and cells of 0.2 give 0.9.
    p.radii.push_back(l.radius >= 0.f ? l.radius : s.agentRadius + 2.f * s.cellSize);
    p.flags.push_back(kPolyFlagWalk);
    // Clamped before the narrowing cast, which would otherwise turn 300 into 44.
    p.areas.push_back(static_cast<unsigned char>(std::clamp(l.area, 0, kNavMaxArea)));
    p.dirs.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
    p.ids.push_back(r.id);
  }
}

// Rebuilds the tile column under a link's start, since Detour stores a link in the tile where it
// starts. A start outside the grid rebuilds nothing.
void NavMeshWorld::RebuildLinkTiles(const Vector3& start) {
  if (!rt_) return;
  const NavBakedTiles& t = *rt_->tiles;
  // Floor, not truncation: a start just before the origin gives -0.4, which must become -1 and be
  // rejected, not 0. With origin -50 and tiles of 10, x = -12 gives 3.8 and so column 3.
  const int x = static_cast<int>(std::floor((start.x - t.origin[0]) / t.tileWorldSize()));
  const int z = static_cast<int>(std::floor((start.z - t.origin[2]) / t.tileWorldSize()));
  if (x < 0 || z < 0 || x >= t.tilesX || z >= t.tilesZ) return;
  rt_->cache->buildNavMeshTilesAt(x, z, rt_->mesh);
  MeshChanged();
}

bool NavMeshWorld::LinkOf(std::uint32_t polygon, NavLinkInfo& out) const {
  out = NavLinkInfo{};
  if (!rt_ || !polygon) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  // The checked lookup is needed here: the caller may have kept the ref while its tile was
  // rebuilt, and such a stale ref is answered with false.
  if (dtStatusFailed(rt_->mesh->getTileAndPolyByRef(polygon, &tile, &poly)) ||
      poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
    return false;
  const dtOffMeshConnection* con = rt_->mesh->getOffMeshConnectionByRef(polygon);
  if (!con) return false;
  // The user id is the NavLinkId that LinksChanged stored for the link.
  out.id = con->userId;
  out.area = poly->getArea();
  out.bidirectional = (con->flags & DT_OFFMESH_CON_BIDIR) != 0;
  out.start = Vector3(con->pos[0], con->pos[1], con->pos[2]);
  out.end = Vector3(con->pos[3], con->pos[4], con->pos[5]);
  return true;
}

// ---- obstacles -------------------------------------------------------------------------------

NavMeshWorld::ObstacleRecord* NavMeshWorld::FindObstacle(NavObstacleId id) {
  // Records marked as removed are passed over, so moving or removing an obstacle a second time
  // returns false while its record waits for the flush.
  for (ObstacleRecord& o : obstacles_)
    if (o.id == id && !o.removed) return &o;
  return nullptr;
}

NavObstacleId NavMeshWorld::AddObstacle(const NavObstacleShape& shape) {
  const NavObstacleId id = nextObstacleId_++;
  // The mesh is not cut here; the cache gets the shape in FlushObstacles.
  obstacles_.push_back({id, shape});
  return id;
}

bool NavMeshWorld::MoveObstacle(NavObstacleId id, const NavObstacleShape& shape) {
  ObstacleRecord* o = FindObstacle(id);
  if (!o) return false;
  // The ref to the old cut is kept, since FlushObstacles needs it to take that cut away. Several
  // moves before a flush end in one cut, at the last shape.
  o->shape = shape;
  o->dirty = true;
  return true;
}

bool NavMeshWorld::RemoveObstacle(NavObstacleId id) {
  ObstacleRecord* o = FindObstacle(id);
  if (!o) return false;
  // The record stays until FlushObstacles has had the cache release its cut; erasing it here would
  // lose the ref.
  o->removed = true;
  o->dirty = true;
  return true;
}

// Without a mesh a dirty obstacle does not count as open work, as there is nothing to cut; a
// removed one does until the next flush erases it.
bool NavMeshWorld::carvingUpToDate() const {
  if (rt_ && rt_->carvePending) return false;
  return std::none_of(obstacles_.begin(), obstacles_.end(), [this](const ObstacleRecord& o) {
    return o.dirty && (rt_ || o.removed);
  });
}

// Passes changed obstacles to the tile cache: the old cut is withdrawn, then the new shape is
// added. A refused step leaves the record dirty, so the next flush takes it up where it stopped.
void NavMeshWorld::FlushObstacles() {
  for (ObstacleRecord& o : obstacles_) {
    if (!o.dirty || !rt_) continue;
    dtTileCache& cache = *rt_->cache;
    // The cache takes a bounded number of changes per update: what it refuses waits a frame.
    if (o.ref) {
      if (dtStatusFailed(cache.removeObstacle(o.ref))) continue;
      // Cleared at once, so that if the add below is refused, the retry does not remove the same
      // cut twice.
      o.ref = 0;
      rt_->carvePending = true;
    }
    if (o.removed) continue;
    // Widened by the agent radius (the bake keeps that margin from every other edge) and reaching
    // a step below its base, so an obstacle resting on the ground cuts it.
    const NavBakeSettings& s = rt_->tiles->settings;
    const NavObstacleShape& sh = o.shape;
    // Only the base moves down, the top stays: center height 1, half height 1 and climb 0.4 give
    // bottom -0.4 and height 2.4, so the top is still at 2.
    const float bottom = sh.center.y - sh.halfExtents.y - s.agentClimb;
    const float height = 2.f * sh.halfExtents.y + s.agentClimb;
    dtStatus st;
    if (sh.kind == NavObstacleShape::Kind::Cylinder) {
      const float base[3] = {sh.center.x, bottom, sh.center.z};
      st = cache.addObstacle(base, sh.halfExtents.x + s.agentRadius, height, &o.ref);
    } else {
      // The box call takes a center and half extents, whereas the cylinder call takes the middle
      // of its base and a full height.
      const float c[3] = {sh.center.x, bottom + 0.5f * height, sh.center.z};
      const float h[3] = {sh.halfExtents.x + s.agentRadius, 0.5f * height, sh.halfExtents.z + s.agentRadius};
      st = cache.addBoxObstacle(c, h, sh.yawDegrees * kDeg2Rad, &o.ref);
    }
    if (dtStatusFailed(st)) {
      o.ref = 0;
      continue;
    }
    o.dirty = false;
    rt_->carvePending = true;
  }
  // A removed record whose ref is still set was refused by the cache and is kept for another try.
  // With no mesh there is no cut to withdraw, so it goes at once.
  std::erase_if(obstacles_, [this](const ObstacleRecord& o) { return o.removed && (o.ref == 0 || !rt_); });
}

void NavMeshWorld::UpdateCarving(int tileBudget) {
  // Comes before the early return, so that removed records are erased even when no mesh exists.
  FlushObstacles();
  if (!rt_ || !rt_->carvePending) return;
  bool upToDate = false;
  for (int i = 0; i < tileBudget && !upToDate; ++i) {
    // One update call builds at most one tile, which makes the budget a count of calls. What is
    // left over keeps carvePending set and goes on in the next call.
    const dtStatus st = rt_->cache->update(0.f, rt_->mesh, &upToDate);
    // A tile a patch replaced since the obstacle cut it is gone: nothing to build there.
    if (dtStatusFailed(st) && !dtStatusDetail(st, DT_INVALID_PARAM)) Log::Error("nav: a carved tile could not be built");
  }
  rt_->carvePending = !upToDate;
  MeshChanged();
}

void NavMeshWorld::Watch(NavMeshObstacle& obstacle) {
  const Handle<NavMeshObstacle> h(&obstacle);
  // An obstacle that is disabled and enabled again is still in the list, so it is looked up first;
  // a second entry would follow it twice a frame.
  if (std::find(watched_.begin(), watched_.end(), h) == watched_.end()) watched_.push_back(h);
}

// ---- nav-mesh patches ------------------------------------------------------------------------

NavMeshWorld::PatchRecord* NavMeshWorld::FindPatch(NavPatchId id) {
  for (PatchRecord& p : patches_)
    if (p.id == id) return &p;
  return nullptr;
}

// Stores the triangles with their bounding box and queues the tiles they reach; the mesh changes
// later, in UpdatePatches. Returns 0 for an empty or incomplete list.
NavPatchId NavMeshWorld::AddPatch(const std::vector<Vector3>& triangles, bool enabled) {
  if (triangles.empty() || triangles.size() % 3 != 0) {
    Log::Warning("nav: a patch needs whole triangles (", triangles.size(), " corners given); none made");
    return 0;
  }
  // The box starts at the first corner, not at zero, which would stretch it to the world origin.
  PatchRecord p{nextPatchId_++, triangles, triangles.front(), triangles.front(), enabled};
  for (const Vector3& v : triangles) {
    p.lo = glm::min(p.lo, v);
    p.hi = glm::max(p.hi, v);
  }
  patches_.push_back(std::move(p));
  if (enabled) MarkPatchTiles(patches_.back());
  return patches_.back().id;
}

bool NavMeshWorld::SetPatchEnabled(NavPatchId id, bool enabled) {
  PatchRecord* p = FindPatch(id);
  if (!p) return false;
  // No change means no tile to rebuild.
  if (p->enabled == enabled) return true;
  p->enabled = enabled;
  MarkPatchTiles(*p);
  return true;
}

bool NavMeshWorld::RemovePatch(NavPatchId id) {
  PatchRecord* p = FindPatch(id);
  if (!p) return false;
  // Marked before the erase because the bounds are read from the record. The rebuild comes later,
  // finds the patch gone and leaves it out. A disabled patch has no surface to take away.
  if (p->enabled) MarkPatchTiles(*p);
  std::erase_if(patches_, [id](const PatchRecord& r) { return r.id == id; });
  return true;
}

// Queues the grid tiles that the patch's padded bounds overlap, each one once, however many
// patches ask for it.
void NavMeshWorld::MarkPatchTiles(const PatchRecord& patch) {
  if (!rt_) return;
  const NavBakedTiles& grid = *rt_->tiles;
  const float size = grid.tileWorldSize();
  // The bake gives a triangle to every tile within the border (the agent's radius and a few cells).
  const float pad = grid.settings.agentRadius + 4.f * grid.settings.cellSize;
  // Example with origin 0, tiles of 10 and a pad of 1.5: x from 11 to 14 widens to 9.5 to 15.5, so
  // columns 0 and 1 are marked. A patch beyond the grid gives a first column past the last one,
  // and the loops do not run.
  const int x0 = std::max(0, static_cast<int>(std::floor((patch.lo.x - pad - grid.origin[0]) / size)));
  const int x1 = std::min(grid.tilesX - 1, static_cast<int>(std::floor((patch.hi.x + pad - grid.origin[0]) / size)));
  const int z0 = std::max(0, static_cast<int>(std::floor((patch.lo.z - pad - grid.origin[2]) / size)));
  const int z1 = std::min(grid.tilesZ - 1, static_cast<int>(std::floor((patch.hi.z + pad - grid.origin[2]) / size)));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x)
      if (std::find(patchTiles_.begin(), patchTiles_.end(), std::pair{x, z}) == patchTiles_.end())
        patchTiles_.emplace_back(x, z);
}

// Rebuilds queued tiles, oldest first, up to the budget; the rest wait for the next call. Without
// a mesh the queue is dropped, as Bake marks the tiles of enabled patches again.
void NavMeshWorld::UpdatePatches(int tileBudget) {
  if (!rt_) {
    patchTiles_.clear();
    return;
  }
  int done = 0;
  while (done < tileBudget && !patchTiles_.empty()) {
    const auto [x, z] = patchTiles_.front();
    patchTiles_.erase(patchTiles_.begin());
    RebuildPatchTile(x, z);
    ++done;
  }
  // Once for the whole batch, so the path queue restarts one time and not for each tile.
  if (done > 0) MeshChanged();
}

// Replaces one grid tile entirely: it collects the triangles, swaps the layers in the tile cache,
// releases the obstacles that cut the old layers, and builds the mesh tiles again. It needs rt_ to
// be set and leaves MeshChanged to the caller.
void NavMeshWorld::RebuildPatchTile(int tx, int tz) {
  Runtime& rt = *rt_;
  const NavBakedTiles& grid = *rt.tiles;
  // The tile's baked triangles beside those of the enabled patches over it.
  std::vector<int> base;
  NavTileTriangles(rt.geometry, grid, tx, tz, base);
  NavGeometry local;
  float maxY = rt.geometry.bmax[1];
  auto addTriangle = [&local](const float* a, const float* b, const float* c, bool walkable) {
    // Each triangle gets three vertices of its own. The pointers passed in lead to the bake's or a
    // patch's storage, never into local, so growing local's arrays does not disturb them.
    const int first = static_cast<int>(local.vertices.size() / 3);
    for (const float* p : {a, b, c}) local.vertices.insert(local.vertices.end(), p, p + 3);
    local.triangles.insert(local.triangles.end(), {first, first + 1, first + 2});
    local.walkable.push_back(walkable ? 1 : 0);
  };
  for (int tri : base) {
    const int* idx = &rt.geometry.triangles[static_cast<std::size_t>(tri) * 3];
    const float* v = rt.geometry.vertices.data();
    addTriangle(v + idx[0] * 3, v + idx[1] * 3, v + idx[2] * 3, rt.geometry.walkable[static_cast<std::size_t>(tri)] != 0);
  }
  // Triangles from this index on come from patches, which is how the test for patched tells them
  // apart.
  const std::size_t baseCount = local.walkable.size();
  for (const PatchRecord& p : patches_) {
    if (!p.enabled) continue;
    for (std::size_t i = 0; i + 2 < p.triangles.size(); i += 3)
      addTriangle(&p.triangles[i].x, &p.triangles[i + 1].x, &p.triangles[i + 2].x, true);
    // The height limit passed to the voxelizer must lie above the highest patch, or its surface
    // would be cut off.
    maxY = std::max(maxY, p.hi.y);
  }
  // Patches outside this tile's reach leave it as baked.
  std::vector<int> reach;
  NavTileTriangles(local, grid, tx, tz, reach);
  const bool patched = std::any_of(reach.begin(), reach.end(), [baseCount](int t) { return static_cast<std::size_t>(t) >= baseCount; });

  dtTileCache& cache = *rt.cache;
  dtCompressedTileRef refs[32];
  const int n = cache.getTilesAt(tx, tz, refs, 32);
  // Frees the layers the cache owns (from an earlier patched build) and leaves those of the shared
  // bake alone, according to the flag each was added with.
  for (int i = 0; i < n; ++i) cache.removeTile(refs[i], nullptr, nullptr);
  // Obstacles remember the tiles they cut by reference: those over this tile are cut again into
  // its new layers (removed from the cache now, added back by the next flush).
  for (ObstacleRecord& o : obstacles_) {
    const dtTileCacheObstacle* ob = o.ref ? cache.getObstacleByRef(o.ref) : nullptr;
    if (!ob || o.removed) continue;
    bool touches = false;
    // The removed refs are still usable for this comparison, as they are plain numbers. An
    // obstacle that touched none of them keeps its cut.
    for (int t = 0; t < ob->ntouched && !touches; ++t)
      for (int i = 0; i < n && !touches; ++i) touches = ob->touched[t] == refs[i];
    if (!touches || dtStatusFailed(cache.removeObstacle(o.ref))) continue;
    o.ref = 0;
    o.dirty = true;
    rt.carvePending = true;
  }
  if (patched) {
    TileBlobs layers;
    if (!BakeNavTileLayers(local, grid, tx, tz, maxY + grid.settings.agentHeight, layers))
      Log::Error("nav: tile ", tx, ",", tz, " could not be voxelized with its patches");
    for (const auto& layer : layers) {
      // The cache takes this copy over and frees it with dtFree, since layers is gone at the end
      // of the block.
      auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
      std::copy(layer.begin(), layer.end(), data);
      if (dtStatusFailed(cache.addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
        dtFree(data);
        Log::Error("nav: a patched tile layer was refused");
      }
    }
  } else {
    // Puts the tile's baked layers back, found by the coordinates in their headers. They are again
    // read in place, so flag 0 keeps the cache from freeing them.
    for (const auto& layer : grid.layers) {
      const auto* h = reinterpret_cast<const dtTileCacheLayerHeader*>(layer.data());
      if (h->tx != tx || h->ty != tz) continue;
      auto* data = const_cast<unsigned char*>(layer.data());
      if (dtStatusFailed(cache.addTile(data, static_cast<int>(layer.size()), 0, nullptr)))
        Log::Error("nav: a baked tile layer was refused");
    }
  }
  dtNavMesh& mesh = *rt.mesh;
  const dtMeshTile* old[32];
  const int m = mesh.getTilesAt(tx, tz, old, 32);
  // The old mesh tiles go first: the new build may have fewer layers, and a leftover upper one
  // would stay walkable. Their refs are collected before any removal, since removing a tile clears
  // its slot.
  std::vector<dtTileRef> gone;
  for (int i = 0; i < m; ++i) gone.push_back(mesh.getTileRef(old[i]));
  for (dtTileRef ref : gone) mesh.removeTile(ref, nullptr, nullptr);
  if (dtStatusFailed(cache.buildNavMeshTilesAt(tx, tz, &mesh))) Log::Error("nav: tile ", tx, ",", tz, " could not be built");
  // The tile's links come back with it: the build takes every link whose start lies on it.
  ++patchTileRebuilds_;
}

// ---- sliced paths ----------------------------------------------------------------------------

NavPathRequestId NavMeshWorld::RequestPath(const Vector3& from, const Vector3& to) { return queue_->Request(from, to); }
NavRequestState NavMeshWorld::PathState(NavPathRequestId id) const { return queue_->State(id); }
bool NavMeshWorld::TakePath(NavPathRequestId id, NavPath& out) { return queue_->Take(id, out); }
void NavMeshWorld::CancelPath(NavPathRequestId id) { queue_->Cancel(id); }
int NavMeshWorld::pendingPathRequests() const { return queue_->pending(); }
int NavMeshWorld::UpdatePathRequests(int iterations) { return queue_->Update(iterations); }

// ---- frame -----------------------------------------------------------------------------------

void NavMeshWorld::OnFrameEnd() {
  // Handles of destroyed obstacles turn null and must go before the next line dereferences them.
  std::erase_if(watched_, [](const Handle<NavMeshObstacle>& h) { return !h; });
  for (const Handle<NavMeshObstacle>& h : watched_) h->FollowTransform(*this);
  // Runs after the obstacles have reported their moves, so a move can be carved in the same frame.
  // Cuts released by the patch step below are added back by the next flush.
  UpdateCarving(carveTileBudget);
  UpdatePatches(carveTileBudget);
  // Follows the mesh changes, so this frame's iterations are spent on the current tiles.
  lastFrameIterations_ = UpdatePathRequests(pathIterationBudget);
  const float dt = engine_.time().deltaTime;
  // Agents step last, when the mesh and the path results of this frame are settled.
  for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->NavStep(*this, dt);
}

// ---- agents ----------------------------------------------------------------------------------

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
  // The list holds plain pointers and does not own the agents, so an agent must be taken out with
  // RemoveAgent before it is destroyed. The lookup keeps one agent from being stepped twice a
  // frame.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) { std::erase(agents_, &agent); }

}  // namespace eng
