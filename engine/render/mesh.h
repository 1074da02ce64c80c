#pragma once
// Render meshes, headless: a mesh is its vertices, its sub-meshes (index lists, one per material
// slot) and its bounds; a mesh filter holds the mesh its object shows. Meshes are shared: many
// filters show one mesh, and a change to it shows on all of them.
//
// Mesh files, content/assets/<path>.json:
//   {"kind": "mesh", "vertices": [[x, y, z], ...], "subMeshes": [[0, 1, 2], ...]}

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class FieldTable;
class Resources;

// An axis-aligned box; empty (min above max) until something is added.
struct Bounds {
  Vector3 min{1.f};
  Vector3 max{-1.f};
  bool empty() const { return min.x > max.x; }
  Vector3 center() const { return empty() ? Vector3(0.f) : (min + max) * 0.5f; }
  Vector3 size() const { return empty() ? Vector3(0.f) : max - min; }
  void Encapsulate(const Vector3& p);
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  // Replaces the vertices and recomputes the bounds; sub-mesh indices past the new end are dropped.
  void SetVertices(std::vector<Vector3> vertices);

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // The indices of a sub-mesh; empty for an index outside the mesh.
  const std::vector<std::int32_t>& GetIndices(int subMesh) const;
  // Sets a sub-mesh's indices (the list grows to reach it); indices outside the vertices are dropped.
  void SetIndices(int subMesh, std::vector<std::int32_t> indices);

  const Bounds& bounds() const { return bounds_; }

 private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<std::vector<std::int32_t>> subMeshes_;
  Bounds bounds_;
};

// One piece of a combined mesh: a sub-mesh of a mesh, placed by a matrix (the piece's
// local-to-world matrix times the inverse of the new mesh's own, as a rule).
struct CombineInstance {
  std::shared_ptr<const Mesh> mesh;
  int subMeshIndex = 0;
  Matrix4 transform{1.f};
};

// Builds one new mesh from the pieces: each piece's vertices are moved by its matrix (unless
// `useMatrices` is false) and its sub-mesh's triangles join the new mesh's single sub-mesh, or,
// with `mergeSubMeshes` false, become a sub-mesh of their own in piece order. Pieces without a
// mesh or naming a sub-mesh it lacks add nothing. Every call counts one mesh built.
std::shared_ptr<Mesh> CombineMeshes(std::string name, const std::vector<CombineInstance>& pieces,
                                    bool mergeSubMeshes = true, bool useMatrices = true);
// Meshes built by `CombineMeshes` since the program started.
std::int64_t CombinedMeshesBuilt();

// A mesh file.
class MeshAsset final : public Asset {
 public:
  static constexpr std::string_view kKind = "mesh";
  MeshAsset(std::string path, std::shared_ptr<Mesh> mesh) : Asset(std::move(path)), mesh_(std::move(mesh)) {}
  std::string_view kind() const override { return kKind; }
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

 private:
  std::shared_ptr<Mesh> mesh_;
};

class MeshFilter final : public Component {
 public:
  // The mesh shown (set in code, else the mesh file's); none when the filter shows nothing.
  std::shared_ptr<Mesh> sharedMesh() const { return sharedMesh_ ? sharedMesh_ : meshFile_ ? meshFile_->mesh() : nullptr; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    meshFile_.reset();
  }

  // Content field: mesh (a mesh file's resource path).
  static void Reflect(FieldTable& t);

 private:
  std::shared_ptr<const MeshAsset> meshFile_;
  std::shared_ptr<Mesh> sharedMesh_;
};

// Reads mesh files.
void RegisterMeshAssets(Resources& resources);

}  // namespace eng
