#pragma once
// Baking (internal to engine/nav): Recast voxelizes the gathered triangles tile by tile into
// tile-cache layers, the form from which Detour tiles are built and rebuilt when obstacles carve
// them. A bake's result is immutable and shared, so the bake cache hands the same one to every
// load of the same geometry.

#include <cstdint>
#include <memory>
#include <vector>

#include <DetourTileCacheBuilder.h>

#include "engine/nav/nav_types.h"

namespace eng {

struct NavGeometry;

// Layers are kept as they are: they are small (a few kilobytes a tile) and copying is the
// cheapest "compression" to undo when a tile is rebuilt.
class NavLayerCompressor final : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

struct NavBakedTiles {
  NavBakeSettings settings;
  float origin[3] = {0.f, 0.f, 0.f};  // the tile grid's lowest corner
  int tilesX = 0, tilesZ = 0;
  int maxLayersPerTile = 0;
  // One tile-cache layer each (its header followed by its data), never freed while shared.
  std::vector<std::vector<unsigned char>> layers;

  float tileWorldSize() const { return static_cast<float>(settings.tileCells) * settings.cellSize; }
};

// Null when nothing walkable comes out.
std::shared_ptr<const NavBakedTiles> BakeNavTiles(const NavGeometry& geometry, const NavBakeSettings& settings);

// The triangles of `geometry` that the bake gives tile tx,tz (their bounds, widened by the tile
// border, overlap it).
void NavTileTriangles(const NavGeometry& geometry, const NavBakedTiles& grid, int tx, int tz, std::vector<int>& out);
// Voxelizes tile tx,tz of `grid` again from every triangle of `geometry`, the bake's own way, up to
// `maxY`; the layers replace `out`. False on a Recast failure.
bool BakeNavTileLayers(const NavGeometry& geometry, const NavBakedTiles& grid, int tx, int tz, float maxY,
                       std::vector<std::vector<unsigned char>>& out);

}  // namespace eng
