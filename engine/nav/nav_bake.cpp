// Recast's voxelization of the gathered triangles into tile-cache layers, one tile at a time.
#include "engine/nav/nav_bake.h"

#include <DetourCommon.h>
#include <DetourTileCache.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/nav/nav_geometry.h"

namespace eng {

dtStatus NavLayerCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                      const int maxCompressedSize, int* compressedSize) {
  // Refuses before writing anything, so a failed call leaves the buffer and the size as they were.
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus NavLayerCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
  // The stored size is also the unpacked size, so this one comparison covers the whole copy.
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

namespace {

// Recast's own heap objects, freed on every path out.
struct RecastTile {
  // Each allocation may come back null; BakeTile checks all three before use, and the destructor
  // frees whichever were made.
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
  ~RecastTile() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeHeightfieldLayerSet(layers);
  }
};

// The agent and tile sizes in whole voxels: heights and climb count cellHeight steps, radius,
// border and width count cellSize steps.
struct Voxels {
  int walkableHeight, walkableClimb, walkableRadius, border, width;
  float walkableCos;
};

// Height and radius round up and climb rounds down, so the voxel agent is never smaller or a
// better climber than asked. With cells of 0.25 m both ways, a height of 1.8 gives 8, a climb of
// 0.4 gives 1 and a radius of 0.6 gives 3; the border is then 6, and 48 tile cells make a width of
// 60.
Voxels VoxelsOf(const NavBakeSettings& s) {
  Voxels v{};
  v.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  v.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  v.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  // Spans beyond the tile feed its erosion and its edge filters, so tiles agree at their seams.
  v.border = v.walkableRadius + 3;
  v.width = s.tileCells + 2 * v.border;
  // The slope limit is in degrees; the factor turns it into radians.
  v.walkableCos = std::cos(s.agentMaxSlope * 0.017453292f);
  return v;
}

// Compares the upward part of the unit normal with the cosine of the steepest slope. Flat ground
// gives 1 and passes; a face pointing down gives a negative value and fails for limits up to 90
// degrees, so winding matters here. A triangle without area has length 0 and is refused before the
// division.
bool WalkableSlope(const float* a, const float* b, const float* c, float walkableCos) {
  float e0[3], e1[3], n[3];
  dtVsub(e0, b, a);
  dtVsub(e1, c, a);
  dtVcross(n, e0, e1);
  const float len = dtVlen(n);
  return len > 0.f && n[1] / len > walkableCos;
}

// Builds one tile's layers into `out`; false on a Recast failure.
bool BakeTile(const NavGeometry& g, const std::vector<int>& tris, int tx, int tz, const NavBakeSettings& s,
              const Voxels& v, const float* origin, float maxY, NavLayerCompressor& comp, rcContext& ctx,
              NavBakedTiles& out, int& layerCount) {
  layerCount = 0;
  RecastTile t;
  if (!t.solid || !t.compact || !t.layers) return false;
  const float tileSize = static_cast<float>(s.tileCells) * s.cellSize;
  const float pad = static_cast<float>(v.border) * s.cellSize;
  // The box is the tile plus the border on all four sides. With 12 m tiles, a 1.5 m pad and the
  // origin at 0, tile 2 runs from 22.5 to 37.5, which is 60 cells of 0.25 m.
  const float bmin[3] = {origin[0] + static_cast<float>(tx) * tileSize - pad, origin[1],
                         origin[2] + static_cast<float>(tz) * tileSize - pad};
  const float bmax[3] = {bmin[0] + tileSize + 2.f * pad, maxY, bmin[2] + tileSize + 2.f * pad};
  if (!rcCreateHeightfield(&ctx, *t.solid, v.width, v.width, bmin, bmax, s.cellSize, s.cellHeight)) return false;
  const float* verts = g.vertices.data();
  for (int tri : tris) {
    const int* idx = &g.triangles[static_cast<std::size_t>(tri) * 3];
    const float* a = verts + idx[0] * 3;
    const float* b = verts + idx[1] * 3;
    const float* c = verts + idx[2] * 3;
    // Steep or blocking triangles are still rasterized, with the null area: they must fill space
    // so that nothing walks through them.
    const unsigned char area =
        g.walkable[static_cast<std::size_t>(tri)] && WalkableSlope(a, b, c, v.walkableCos) ? RC_WALKABLE_AREA : RC_NULL_AREA;
    // The climb is also the merge threshold: where spans merge with tops this close, the walkable
    // area wins.
    if (!rcRasterizeTriangle(&ctx, a, b, c, area, *t.solid, v.walkableClimb)) return false;
  }
  // This filter comes first because it makes low steps beside walkable ground walkable again;
  // after the ledge filter it would undo that filter's marks.
  rcFilterLowHangingWalkableObstacles(&ctx, v.walkableClimb, *t.solid);
  rcFilterLedgeSpans(&ctx, v.walkableHeight, v.walkableClimb, *t.solid);
  rcFilterWalkableLowHeightSpans(&ctx, v.walkableHeight, *t.solid);
  if (!rcBuildCompactHeightfield(&ctx, v.walkableHeight, v.walkableClimb, *t.solid, *t.compact)) return false;
  // Pulls the walkable area back by the agent radius, so that a path for the agent's centre keeps
  // its body clear of walls and ledges.
  if (!rcErodeWalkableArea(&ctx, v.walkableRadius, *t.compact)) return false;
  // Cut boxes are marked after the erosion: their edge is where the box is, not an agent
  // radius inside it.
  for (const NavCutBox& box : g.cutBoxes)
    rcMarkConvexPolyArea(&ctx, box.corners, 4, box.ymin, box.ymax, RC_NULL_AREA, *t.compact);
  // Splits the tile into layers in which no two floors overlap, as a bridge and the ground under
  // it would, and cuts the border off again.
  if (!rcBuildHeightfieldLayers(&ctx, *t.compact, v.border, v.walkableHeight, *t.layers)) return false;
  for (int i = 0; i < t.layers->nlayers; ++i) {
    const rcHeightfieldLayer& l = t.layers->layers[i];
    dtTileCacheLayerHeader h{};
    h.magic = DT_TILECACHE_MAGIC;
    h.version = DT_TILECACHE_VERSION;
    h.tx = tx;
    // The tile cache's grid is flat, so its y is the world's z; likewise the height, miny and maxy
    // below run along z.
    h.ty = tz;
    h.tlayer = i;
    dtVcopy(h.bmin, l.bmin);
    dtVcopy(h.bmax, l.bmax);
    // The header keeps these in 8 bits. A layer without its border is tileCells wide, which is why
    // BakeNavTiles accepts at most 255.
    h.width = static_cast<unsigned char>(l.width);
    h.height = static_cast<unsigned char>(l.height);
    h.minx = static_cast<unsigned char>(l.minx);
    h.maxx = static_cast<unsigned char>(l.maxx);
    h.miny = static_cast<unsigned char>(l.miny);
    h.maxy = static_cast<unsigned char>(l.maxy);
    h.hmin = static_cast<unsigned short>(l.hmin);
    h.hmax = static_cast<unsigned short>(l.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &h, l.heights, l.areas, l.cons, &data, &size))) return false;
    // Detour allocated the block, so the bytes are copied into our own vector and the block goes
    // back through dtFree.
    out.layers.emplace_back(data, data + size);
    dtFree(data);
    ++layerCount;
  }
  return true;
}

// The tiles a triangle's bounds, widened by `pad`, overlap (clipped to the grid).
struct TileSpan {
  int x0, x1, z0, z1;
};

// The pad makes a triangle count for neighbours whose border it reaches: with 12 m tiles from 0
// and a 1.5 m pad, one spanning x 9 to 11 ends at 12.5 and so covers tiles 0 and 1. Bounds can
// overlap a tile that the triangle itself misses, which costs time but changes nothing.
TileSpan TileSpanOf(const NavGeometry& g, int tri, const NavBakedTiles& grid, float pad) {
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  for (int k = 0; k < 3; ++k) {
    const float* p = &g.vertices[static_cast<std::size_t>(g.triangles[static_cast<std::size_t>(tri * 3 + k)]) * 3];
    lo[0] = std::min(lo[0], p[0]);
    hi[0] = std::max(hi[0], p[0]);
    lo[1] = std::min(lo[1], p[2]);
    hi[1] = std::max(hi[1], p[2]);
  }
  const float tileSize = grid.tileWorldSize();
  // floor rather than a plain cast keeps positions below the origin negative. A triangle wholly
  // outside the grid then gets a first tile above its last, and loops over the span do nothing.
  return {std::max(0, static_cast<int>(std::floor((lo[0] - pad - grid.origin[0]) / tileSize))),
          std::min(grid.tilesX - 1, static_cast<int>(std::floor((hi[0] + pad - grid.origin[0]) / tileSize))),
          std::max(0, static_cast<int>(std::floor((lo[1] - pad - grid.origin[2]) / tileSize))),
          std::min(grid.tilesZ - 1, static_cast<int>(std::floor((hi[1] + pad - grid.origin[2]) / tileSize)))};
}

}  // namespace

void NavTileTriangles(const NavGeometry& g, const NavBakedTiles& grid, int tx, int tz, std::vector<int>& out) {
  out.clear();
  // The same border and span test as the binning in BakeNavTiles, so both choose the same
  // triangles, in ascending order.
  const float pad = static_cast<float>(VoxelsOf(grid.settings).border) * grid.settings.cellSize;
  for (int tri = 0; tri < g.triangleCount(); ++tri) {
    const TileSpan span = TileSpanOf(g, tri, grid, pad);
    if (tx >= span.x0 && tx <= span.x1 && tz >= span.z0 && tz <= span.z1) out.push_back(tri);
  }
}

bool BakeNavTileLayers(const NavGeometry& g, const NavBakedTiles& grid, int tx, int tz, float maxY,
                       std::vector<std::vector<unsigned char>>& out) {
  out.clear();
  // No binning for a single tile: Recast drops triangles that miss the heightfield's bounds.
  std::vector<int> tris(static_cast<std::size_t>(g.triangleCount()));
  for (int i = 0; i < g.triangleCount(); ++i) tris[static_cast<std::size_t>(i)] = i;
  NavBakedTiles scratch;
  rcContext ctx(false);
  NavLayerCompressor comp;
  int layers = 0;
  // Settings and origin come from the grid, so the new tile lines up with its neighbours. The
  // layers go to a scratch result, and a failure leaves `out` empty rather than half filled.
  if (!BakeTile(g, tris, tx, tz, grid.settings, VoxelsOf(grid.settings), grid.origin, maxY, comp, ctx, scratch, layers))
    return false;
  out = std::move(scratch.layers);
  return true;
}

std::shared_ptr<const NavBakedTiles> BakeNavTiles(const NavGeometry& g, const NavBakeSettings& s) {
  if (!g.anyWalkable) return nullptr;
  // Written as !(x > 0) so that NaN is refused too, since every comparison with NaN is false.
  if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f) || s.tileCells < 8 || s.tileCells > 255 ||
      !(s.agentHeight > 0.f) || !(s.agentRadius >= 0.f) || !(s.agentClimb >= 0.f)) {
    Log::Error("nav: bake settings out of range (cells above 0 m, 8 to 255 cells a tile, agent sizes not "
               "negative): no mesh");
    return nullptr;
  }
  auto out = std::make_shared<NavBakedTiles>();
  out->settings = s;
  const Voxels v = VoxelsOf(s);
  const float tileSize = out->tileWorldSize();
  dtVcopy(out->origin, g.bmin);
  // A 30 m extent with 12 m tiles needs 3; an extent of 0, as for a single upright wall, still
  // gets one tile.
  out->tilesX = std::max(1, static_cast<int>(std::ceil((g.bmax[0] - g.bmin[0]) / tileSize)));
  out->tilesZ = std::max(1, static_cast<int>(std::ceil((g.bmax[2] - g.bmin[2]) / tileSize)));
  // The space above the highest surface must hold a standing agent.
  const float maxY = g.bmax[1] + s.agentHeight;

  // Each triangle goes to every tile its bounds (with the border) overlap.
  std::vector<std::vector<int>> binned(static_cast<std::size_t>(out->tilesX * out->tilesZ));
  const float pad = static_cast<float>(v.border) * s.cellSize;
  for (int tri = 0; tri < g.triangleCount(); ++tri) {
    const TileSpan span = TileSpanOf(g, tri, *out, pad);
    // Tiles are stored row by row along x: with 3 tiles in x, tile 1,2 is entry 7.
    for (int z = span.z0; z <= span.z1; ++z)
      for (int x = span.x0; x <= span.x1; ++x) binned[static_cast<std::size_t>(z * out->tilesX + x)].push_back(tri);
  }

  rcContext ctx(false);  // no log, no timers: nothing here reads the clock
  NavLayerCompressor comp;
  for (int z = 0; z < out->tilesZ; ++z)
    for (int x = 0; x < out->tilesX; ++x) {
      const auto& tris = binned[static_cast<std::size_t>(z * out->tilesX + x)];
      // No triangle reaches this tile, so it has no layers and Recast need not run.
      if (tris.empty()) continue;
      int layers = 0;
      if (!BakeTile(g, tris, x, z, s, v, out->origin, maxY, comp, ctx, *out, layers)) {
        Log::Error("nav: baking tile ", x, ",", z, " failed; it stays empty");
        // One failed tile does not end the bake; the others are still built.
        continue;
      }
      out->maxLayersPerTile = std::max(out->maxLayersPerTile, layers);
    }
  // Walkable triangles may all be lost to slope, filters, erosion or cut boxes, so the result is
  // checked again here.
  if (out->layers.empty()) return nullptr;
  return out;
}

}  // namespace eng
