// Nav-mesh queries on a generated map of about 10,000 polygons (a ground strewn with pillars):
// paths and straight paths through our layer beside the same calls on raw Detour in the same
// run, and 200 path requests made in one frame, worked frame by frame under the iteration budget
// beside answering all 200 at once; 200 agents re-pathing in one frame, their frames' time and
// the search iterations those frames spent and their heap allocations once warm; a building's
// deployment carving (its obstacle and nav-mesh patch) beside a full rebake of the same map.

#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_bake.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/nav/nav_path_build.h"
#include "engine/physics/scene_builders.h"

namespace {

constexpr int kPairs = 64;
constexpr int kRequests = 200;
constexpr float kHalf = 120.f;  // the ground is 240 m square
constexpr float kSpacing = 5.2f;

struct Map {
  std::unique_ptr<eng::Engine> engine;
  std::vector<eng::Vector3> from, to;
  dtNavMeshQuery* raw = dtAllocNavMeshQuery();

  Map() {
    eng::EngineConfig config;
    config.seed = 11;
    engine = std::make_unique<eng::Engine>(config);
    eng::Random& rnd = engine->random();
    eng::CreateBox("Ground", {0.f, -0.5f, 0.f}, {2.f * kHalf, 1.f, 2.f * kHalf});
    // Pillars on a jittered grid, each cutting a hole the mesh must go round.
    for (float x = -kHalf + 4.f; x < kHalf - 4.f; x += kSpacing)
      for (float z = -kHalf + 4.f; z < kHalf - 4.f; z += kSpacing)
        eng::CreateBox("Pillar", {x + rnd.Range(-1.5f, 1.5f), 1.5f, z + rnd.Range(-1.5f, 1.5f)},
                       {rnd.Range(0.6f, 2.f), 3.f, rnd.Range(0.6f, 2.f)}, eng::Euler(0.f, rnd.Range(0.f, 90.f), 0.f));
    eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
    nav.Bake();
    // Ends on the mesh, 60 to 150 m apart.
    while (static_cast<int>(from.size()) < kPairs) {
      eng::NavMeshHit a, b;
      const eng::Vector3 p(rnd.Range(-100.f, 100.f), 0.f, rnd.Range(-100.f, 100.f));
      const eng::Vector3 q(rnd.Range(-100.f, 100.f), 0.f, rnd.Range(-100.f, 100.f));
      if (eng::Distance(p, q) < 60.f || !nav.SamplePosition(p, a, 2.f) || !nav.SamplePosition(q, b, 2.f)) continue;
      from.push_back(a.position);
      to.push_back(b.position);
    }
    raw->init(nav.detourMesh(), 4096);
  }
  ~Map() { dtFreeNavMeshQuery(raw); }
};

Map& TheMap() {
  static Map map;
  return map;
}

// Detour's straight path into buffers of a path's default capacity; returns the corner count.
struct RawStraightPath {
  std::vector<float> points = std::vector<float>(3 * eng::NavPath::kDefaultMaxCorners);
  std::vector<unsigned char> flags = std::vector<unsigned char>(eng::NavPath::kDefaultMaxCorners);
  std::vector<dtPolyRef> refs = std::vector<dtPolyRef>(eng::NavPath::kDefaultMaxCorners);
  int Find(const dtNavMeshQuery& q, const float* start, const float* end, const dtPolyRef* polys, int n) {
    int count = 0;
    q.findStraightPath(start, end, polys, n, points.data(), flags.data(), refs.data(), &count,
                       eng::NavPath::kDefaultMaxCorners, 0);
    return count;
  }
};

void Counters(benchmark::State& state) {
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  state.counters["polygons"] = nav.polygonCount();
  state.counters["tiles"] = nav.tileCount();
}

// ---- a whole path: ends found, corridor searched, corners made -------------------------------

void BM_PathOurLayer(benchmark::State& state) {
  Map& map = TheMap();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  eng::NavPath path;
  int corners = 0;
  for (auto _ : state) {
    corners = 0;
    for (int i = 0; i < kPairs; ++i) {
      nav.CalculatePath(map.from[static_cast<std::size_t>(i)], map.to[static_cast<std::size_t>(i)], path);
      corners += static_cast<int>(path.corners().size());
    }
    benchmark::DoNotOptimize(corners);
  }
  state.counters["corners"] = corners;
  Counters(state);
  state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_PathOurLayer);

void BM_PathRawDetour(benchmark::State& state) {
  Map& map = TheMap();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  const dtQueryFilter& filter = nav.detourFilter();
  const eng::Vector3 ext = nav.pointSearchHalfExtents();
  std::vector<dtPolyRef> polys(eng::NavPath::kDefaultMaxPolygons);
  RawStraightPath straight;
  int corners = 0;
  for (auto _ : state) {
    corners = 0;
    for (int i = 0; i < kPairs; ++i) {
      float s[3], e[3];
      dtPolyRef sr = 0, er = 0;
      map.raw->findNearestPoly(&map.from[static_cast<std::size_t>(i)].x, &ext.x, &filter, &sr, s);
      map.raw->findNearestPoly(&map.to[static_cast<std::size_t>(i)].x, &ext.x, &filter, &er, e);
      int n = 0;
      map.raw->findPath(sr, er, s, e, &filter, polys.data(), &n, static_cast<int>(polys.size()));
      if (n > 0 && polys[static_cast<std::size_t>(n - 1)] != er)
        map.raw->closestPointOnPoly(polys[static_cast<std::size_t>(n - 1)], e, e, nullptr);
      corners += straight.Find(*map.raw, s, e, polys.data(), n);
    }
    benchmark::DoNotOptimize(corners);
  }
  state.counters["corners"] = corners;
  Counters(state);
  state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_PathRawDetour);

// ---- straight paths from corridors found once ----------------------------------------------

struct Corridors {
  std::vector<std::vector<dtPolyRef>> polys;
  std::vector<std::array<float, 6>> ends;
  Corridors() {
    Map& map = TheMap();
    eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
    const eng::Vector3 ext = nav.pointSearchHalfExtents();
    for (int i = 0; i < kPairs; ++i) {
      std::array<float, 6> e{};
      dtPolyRef sr = 0, er = 0;
      map.raw->findNearestPoly(&map.from[static_cast<std::size_t>(i)].x, &ext.x, &nav.detourFilter(), &sr, &e[0]);
      map.raw->findNearestPoly(&map.to[static_cast<std::size_t>(i)].x, &ext.x, &nav.detourFilter(), &er, &e[3]);
      std::vector<dtPolyRef> p(eng::NavPath::kDefaultMaxPolygons);
      int n = 0;
      map.raw->findPath(sr, er, &e[0], &e[3], &nav.detourFilter(), p.data(), &n, static_cast<int>(p.size()));
      p.resize(static_cast<std::size_t>(n));
      polys.push_back(std::move(p));
      ends.push_back(e);
    }
  }
};

Corridors& TheCorridors() {
  static Corridors c;
  return c;
}

void BM_StraightPathOurLayer(benchmark::State& state) {
  Map& map = TheMap();
  Corridors& c = TheCorridors();
  const dtNavMesh& mesh = *eng::NavMeshWorld::Current().detourMesh();
  eng::NavPath path;
  auto scratch = std::make_unique<eng::NavStraightScratch>();
  int corners = 0;
  for (auto _ : state) {
    corners = 0;
    for (std::size_t i = 0; i < c.polys.size(); ++i) {
      eng::NavBuildPath(mesh, *map.raw, &c.ends[i][0], &c.ends[i][3], c.polys[i].data(),
                        static_cast<int>(c.polys[i].size()), false, path, *scratch);
      corners += static_cast<int>(path.corners().size());
    }
    benchmark::DoNotOptimize(corners);
  }
  state.counters["corners"] = corners;
  state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_StraightPathOurLayer);

void BM_StraightPathRawDetour(benchmark::State& state) {
  Map& map = TheMap();
  Corridors& c = TheCorridors();
  RawStraightPath straight;
  int corners = 0;
  for (auto _ : state) {
    corners = 0;
    for (std::size_t i = 0; i < c.polys.size(); ++i)
      corners += straight.Find(*map.raw, &c.ends[i][0], &c.ends[i][3], c.polys[i].data(),
                               static_cast<int>(c.polys[i].size()));
    benchmark::DoNotOptimize(corners);
  }
  state.counters["corners"] = corners;
  state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_StraightPathRawDetour);

// ---- 200 requests in one frame ---------------------------------------------------------------

void Enqueue(eng::NavMeshWorld& nav, std::vector<eng::NavPathRequestId>& ids) {
  Map& map = TheMap();
  ids.clear();
  for (int i = 0; i < kRequests; ++i)
    ids.push_back(nav.RequestPath(map.from[static_cast<std::size_t>(i % kPairs)], map.to[static_cast<std::size_t>((i * 7) % kPairs)]));
}

// One iteration is one frame's path work under the default budget; when the 200 are answered the
// next 200 are asked for (untimed).
void BM_Requests200SlicedFrame(benchmark::State& state) {
  TheMap();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  std::vector<eng::NavPathRequestId> ids;
  ids.reserve(kRequests);
  eng::NavPath path;
  long frames = 0, batches = 0, iterations = 0;
  int maxUsed = 0;
  for (auto _ : state) {
    if (nav.pendingPathRequests() == 0) {
      state.PauseTiming();
      for (auto id : ids) nav.TakePath(id, path);
      Enqueue(nav, ids);
      ++batches;
      state.ResumeTiming();
    }
    const int used = nav.UpdatePathRequests(nav.pathIterationBudget);
    iterations += used;
    maxUsed = std::max(maxUsed, used);
    ++frames;
  }
  // Leave no request behind for the next run.
  for (auto id : ids) nav.CancelPath(id);
  nav.UpdatePathRequests(1 << 30);
  state.counters["budget"] = nav.pathIterationBudget;
  state.counters["mean_used"] = frames > 0 ? static_cast<double>(iterations) / static_cast<double>(frames) : 0.0;
  state.counters["most_used"] = maxUsed;
  state.counters["frames_per_200"] = batches > 0 ? static_cast<double>(frames) / static_cast<double>(batches) : 0.0;
}
BENCHMARK(BM_Requests200SlicedFrame);

// The stall the budget prevents: all 200 answered in one frame.
void BM_Requests200AtOnce(benchmark::State& state) {
  Map& map = TheMap();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  eng::NavPath path;
  for (auto _ : state)
    for (int i = 0; i < kRequests; ++i)
      nav.CalculatePath(map.from[static_cast<std::size_t>(i % kPairs)], map.to[static_cast<std::size_t>((i * 7) % kPairs)], path);
}
BENCHMARK(BM_Requests200AtOnce);

// ---- 200 agents re-pathing in one frame ------------------------------------------------------

// One iteration is one whole engine frame with 200 walking agents. When every agent has its
// path, all 200 are given new destinations in the next frame; the frames after it work their
// requests under the budget while the agents walk.
void BM_Agents200RepathFrame(benchmark::State& state) {
  Map& map = TheMap();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  static std::vector<eng::NavMeshAgent*> agents;
  if (agents.empty())
    for (int i = 0; i < kRequests; ++i) {
      eng::GameObject* o = map.engine->CreateObject("Agent");
      o->transform().SetPosition(map.from[static_cast<std::size_t>(i % kPairs)]);
      agents.push_back(o->AddComponent<eng::NavMeshAgent>());
    }
  for (eng::NavMeshAgent* a : agents) a->SetEnabled(true);
  long frames = 0, repaths = 0, iterations = 0, warmFrames = 0;
  std::size_t allocations = 0;
  int mostUsed = 0, round = 0;
  double slowest = 0.0;
  for (auto _ : state) {
    const bool anyPending =
        std::any_of(agents.begin(), agents.end(), [](const eng::NavMeshAgent* a) { return a->pathPending(); });
    const std::size_t allocationsBefore = bench_support::Allocations();
    const auto start = std::chrono::steady_clock::now();
    if (!anyPending) {
      ++round;
      ++repaths;
      for (int i = 0; i < kRequests; ++i)
        agents[static_cast<std::size_t>(i)]->SetDestination(
            map.to[static_cast<std::size_t>((i * 7 + round) % kPairs)]);
    }
    map.engine->Step();
    slowest = std::max(slowest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (round > 1) {
      allocations += bench_support::Allocations() - allocationsBefore;
      ++warmFrames;
    }
    iterations += nav.lastFrameIterations();
    mostUsed = std::max(mostUsed, nav.lastFrameIterations());
    ++frames;
  }
  // Switched off, they take no part in the other benchmarks (a bake would place them again).
  for (eng::NavMeshAgent* a : agents) a->SetEnabled(false);
  state.counters["agents"] = static_cast<double>(agents.size());
  state.counters["budget"] = nav.pathIterationBudget;
  state.counters["most_used"] = mostUsed;
  state.counters["mean_used"] = frames > 0 ? static_cast<double>(iterations) / static_cast<double>(frames) : 0.0;
  state.counters["slowest_frame_us"] = slowest;
  state.counters["warm_allocations_per_frame"] =
      warmFrames > 0 ? static_cast<double>(allocations) / static_cast<double>(warmFrames) : 0.0;
  state.counters["frames_per_repath"] = repaths > 0 ? static_cast<double>(frames) / static_cast<double>(repaths) : 0.0;
}
BENCHMARK(BM_Agents200RepathFrame)->Unit(benchmark::kMicrosecond);

// ---- carving: a box obstacle moved to and fro, each move carved to the end --------------------

void BM_CarveMovedObstacle(benchmark::State& state) {
  TheMap();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  eng::NavObstacleShape box;
  box.center = {2.f, 1.f, 2.f};
  box.halfExtents = {1.5f, 1.f, 1.5f};
  const eng::NavObstacleId id = nav.AddObstacle(box);
  nav.UpdateCarving(1 << 10);
  int moves = 0;
  for (auto _ : state) {
    box.center.x = (++moves & 1) ? 8.f : 2.f;
    nav.MoveObstacle(id, box);
    while (!nav.carvingUpToDate()) nav.UpdateCarving(1);
  }
  nav.RemoveObstacle(id);
  nav.UpdateCarving(1 << 10);
}
BENCHMARK(BM_CarveMovedObstacle)->Unit(benchmark::kMicrosecond);

// ---- baking the map, and loading it again ---------------------------------------------------

void BM_BakeVoxelize(benchmark::State& state) {
  TheMap();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  eng::NavGeometry geometry;
  eng::GatherNavGeometry(eng::GetEngine(), nav.settings, geometry);
  std::size_t layers = 0;
  for (auto _ : state) layers = eng::BakeNavTiles(geometry, nav.settings)->layers.size();
  state.counters["triangles"] = geometry.triangleCount();
  state.counters["layers"] = static_cast<double>(layers);
}
BENCHMARK(BM_BakeVoxelize)->Unit(benchmark::kMillisecond);

void BM_BakeGatherAndHash(benchmark::State& state) {
  TheMap();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  eng::NavGeometry geometry;
  for (auto _ : state) {
    eng::GatherNavGeometry(eng::GetEngine(), nav.settings, geometry);
    benchmark::DoNotOptimize(geometry.Hash(nav.settings));
  }
}
BENCHMARK(BM_BakeGatherAndHash)->Unit(benchmark::kMillisecond);

// Gathering, hashing and building the Detour tiles from the cached layers: a reload.
void BM_BakeFromCache(benchmark::State& state) {
  TheMap();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  const int before = nav.bakesRun();
  for (auto _ : state) nav.Bake();
  state.counters["voxelized"] = nav.bakesRun() - before;
  Counters(state);
}
BENCHMARK(BM_BakeFromCache)->Unit(benchmark::kMillisecond);

// ---- a building's deployment: its obstacle and nav-mesh patch, beside a full rebake ------------
// The carving should cost at most a tenth of the rebake.

// A floor block 2 m square and 0.2 m high: its footprint cut and its top joined.
void Deploy(eng::NavMeshWorld& nav, eng::NavObstacleId& obstacle, eng::NavPatchId& patch) {
  eng::NavObstacleShape box;
  box.center = {1.f, 0.1f, 1.f};
  box.halfExtents = {1.f, 0.1f, 1.f};
  obstacle = nav.AddObstacle(box);
  const eng::Vector3 a{0, 0.2f, 0}, b{2, 0.2f, 0}, c{2, 0.2f, 2}, d{0, 0.2f, 2};
  patch = nav.AddPatch({a, c, b, a, d, c});
  while (!nav.carvingUpToDate() || !nav.patchesUpToDate()) {
    nav.UpdateCarving(nav.carveTileBudget);
    nav.UpdatePatches(nav.carveTileBudget);
  }
}

void BM_DeployCarving(benchmark::State& state) {
  TheMap();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  const int before = nav.patchTileRebuilds();
  int deploys = 0;
  for (auto _ : state) {
    eng::NavObstacleId obstacle = 0;
    eng::NavPatchId patch = 0;
    Deploy(nav, obstacle, patch);
    ++deploys;
    state.PauseTiming();
    nav.RemoveObstacle(obstacle);
    nav.RemovePatch(patch);
    while (!nav.carvingUpToDate() || !nav.patchesUpToDate()) {
      nav.UpdateCarving(1 << 10);
      nav.UpdatePatches(1 << 10);
    }
    state.ResumeTiming();
  }
  state.counters["polygons"] = nav.polygonCount();
  state.counters["tiles"] = nav.tileCount();
  // Each deploy and each removal rebuild the same few tiles.
  state.counters["patchTilesPerDeploy"] = deploys ? (nav.patchTileRebuilds() - before) / (2.0 * deploys) : 0.0;
}
BENCHMARK(BM_DeployCarving)->Unit(benchmark::kMillisecond);

void BM_FullRebake(benchmark::State& state) {
  TheMap();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  for (auto _ : state) {
    eng::NavMeshWorld::ClearBakeCache();
    nav.Bake();
  }
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_FullRebake)->Unit(benchmark::kMillisecond);

}  // namespace
