/*
 * Builds meshes from files or by combining others, and keeps their indices and bounds consistent.
 * Every stored index names an existing vertex, because both setters drop those that don't.
 * Vertices must therefore be set before indices, an order that the file reader and the combiner
 * both follow. The file reader is stricter than the setters: it reports a bad index and gives up
 * the load instead of dropping it.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_field.h"
#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/core/field_table.h"

namespace eng {

// The first point must replace the box, since the empty box has corners 1 and -1: merging (5, 5,
// 5) into it would give a box from 1 to 5 instead of a single point.
void Bounds::Encapsulate(const Vector3& p) {
  if (empty()) {
    min = max = p;
    return;
  }
  min = glm::min(min, p);
  max = glm::max(max, p);
}

namespace {
std::int64_t g_combinedMeshesBuilt = 0;
}  // namespace

// With no usable piece the result still has one sub-mesh, which is empty, and still counts as
// built.
std::shared_ptr<Mesh> CombineMeshes(std::string name, const std::vector<CombineInstance>& pieces, bool mergeSubMeshes,
                                    bool useMatrices) {
  std::vector<Vector3> vertices;
  std::vector<std::vector<std::int32_t>> lists(1);
  int taken = 0;  // pieces that added their sub-mesh
  for (const CombineInstance& piece : pieces) {
    const Mesh* mesh = piece.mesh.get();
    if (!mesh || piece.subMeshIndex < 0 || piece.subMeshIndex >= mesh->subMeshCount()) continue;
    // Indices are shifted by the vertices already gathered: after a piece of 4 vertices, the next
    // piece's index 2 becomes 6. All of a piece's vertices are copied, even those its sub-mesh
    // doesn't use.
    const auto base = static_cast<std::int32_t>(vertices.size());
    for (const Vector3& v : mesh->vertices())
      vertices.push_back(useMatrices ? Vector3(piece.transform * Vector4(v, 1.f)) : v);
    // The first piece used fills the list made above, and later ones open their own. Skipped
    // pieces never get here, so three pieces with a null mesh in the middle give two sub-meshes.
    if (!mergeSubMeshes && taken++ > 0) lists.emplace_back();
    for (std::int32_t i : mesh->GetIndices(piece.subMeshIndex)) lists.back().push_back(base + i);
  }
  auto combined = std::make_shared<Mesh>(std::move(name));
  // Vertices go first, as SetIndices would drop every index of a mesh that has none.
  combined->SetVertices(std::move(vertices));
  for (std::size_t i = 0; i < lists.size(); ++i) combined->SetIndices(static_cast<int>(i), std::move(lists[i]));
  ++g_combinedMeshesBuilt;
  return combined;
}

std::int64_t CombinedMeshesBuilt() { return g_combinedMeshesBuilt; }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  bounds_ = Bounds{};
  for (const Vector3& v : vertices_) bounds_.Encapsulate(v);
  const auto count = static_cast<std::int32_t>(vertices_.size());
  // Only the upper end needs checking, because SetIndices has already refused negative indices.
  for (auto& list : subMeshes_) std::erase_if(list, [count](std::int32_t i) { return i >= count; });
}

// The shared empty list gives the reference something to point at. A reference to a real sub-mesh
// can dangle once SetIndices grows the list.
const std::vector<std::int32_t>& Mesh::GetIndices(int subMesh) const {
  static const std::vector<std::int32_t> kNone;
  return subMesh >= 0 && subMesh < subMeshCount() ? subMeshes_[static_cast<std::size_t>(subMesh)] : kNone;
}

void Mesh::SetIndices(int subMesh, std::vector<std::int32_t> indices) {
  if (subMesh < 0) return;
  if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
  const auto count = static_cast<std::int32_t>(vertices_.size());
  std::erase_if(indices, [count](std::int32_t i) { return i < 0 || i >= count; });
  subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
}

// The file's mesh shows only while no mesh is set in code; SetSharedMesh lets go of the file.
void MeshFilter::Reflect(FieldTable& t) { t.Add("mesh", &MeshFilter::meshFile_); }

namespace {
bool Fail(ContentError& error, std::string where, std::string problem) {
  error.where = std::move(where);
  error.problem = std::move(problem);
  return false;
}

bool ReadVertices(const nlohmann::json& file, std::vector<Vector3>& out, ContentError& error) {
  const auto it = file.find("vertices");
  if (it == file.end() || !it->is_array()) return Fail(error, "/vertices", "a mesh needs a list of vertices");
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& v = (*it)[i];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      return Fail(error, "/vertices/" + std::to_string(i), "expected [x, y, z]");
    out.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  }
  return true;
}

bool ReadSubMeshes(const nlohmann::json& file, Mesh& mesh, ContentError& error) {
  const auto it = file.find("subMeshes");
  if (it == file.end()) return true;
  if (!it->is_array()) return Fail(error, "/subMeshes", "expected a list of index lists");
  for (std::size_t s = 0; s < it->size(); ++s) {
    const nlohmann::json& list = (*it)[s];
    if (!list.is_array()) return Fail(error, "/subMeshes/" + std::to_string(s), "expected a list of indices");
    std::vector<std::int32_t> indices;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const nlohmann::json& n = list[i];
      // The type is tested first because reading a non-number throws. The range is tested in 64
      // bits, before narrowing: 4294967296 could otherwise turn into 0 and pass.
      if (!n.is_number_integer() || n.get<std::int64_t>() < 0 || n.get<std::int64_t>() >= mesh.vertexCount())
        return Fail(error, "/subMeshes/" + std::to_string(s) + "/" + std::to_string(i),
                    "expected the index of a vertex, 0 to " + std::to_string(mesh.vertexCount() - 1));
      indices.push_back(n.get<std::int32_t>());
    }
    mesh.SetIndices(static_cast<int>(s), std::move(indices));
  }
  return true;
}
}  // namespace

void RegisterMeshAssets(Resources& resources) {
  resources.AddAssetKind(std::string(MeshAsset::kKind),
                         [](const std::string& path, const nlohmann::json& file,
                            ContentError& error) -> std::shared_ptr<const Asset> {
                           std::vector<Vector3> vertices;
                           if (!ReadVertices(file, vertices, error)) return nullptr;
                           auto mesh = std::make_shared<Mesh>(path);
                           mesh->SetVertices(std::move(vertices));
                           if (!ReadSubMeshes(file, *mesh, error)) return nullptr;
                           return std::make_shared<MeshAsset>(path, std::move(mesh));
                         });
}

}  // namespace eng
