/*
 * Checks meshes and the two ways of joining them: static batching, which groups objects by
 * material and leaves each object in place, and combining, which builds one new mesh from
 * transformed pieces. The fixture supplies a three-vertex triangle and two materials, and the
 * tests count batches, rebuilds, vertices and indices to show what was joined and what was
 * skipped.
 */
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine_fixture.h"

namespace {

class StaticBatching : public testing_support::EngineTest {
 protected:
  // The members below already have their values when this body runs, so the triangle can be filled
  // in here.
  StaticBatching() {
    LoadTestScene();
    mesh->SetVertices({{-1, 0, 2}, {3, 1, -1}, {0, 5, 0}});
    mesh->SetIndices(0, {0, 1, 2});
  }
  eng::RenderSystem& render() { return eng::RenderSystem::Of(engine); }
  // Builds an object with both a mesh and a material, which batching needs. Without a mesh
  // argument the objects share the fixture's triangle.
  eng::GameObject* Shown(eng::Material* material, std::shared_ptr<eng::Mesh> m = nullptr) {
    eng::GameObject* o = engine.CreateObject("Shown");
    o->AddComponent<eng::MeshFilter>()->SetSharedMesh(m ? m : mesh);
    o->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
    return o;
  }
  std::shared_ptr<eng::Mesh> mesh = std::make_shared<eng::Mesh>("Tri");
  eng::Material* stone = render().CreateMaterial("Stone", render().FindShader(eng::kLitShaderName));
  eng::Material* wood = render().CreateMaterial("Wood", render().FindShader(eng::kLitShaderName));
};

TEST_F(StaticBatching, AMeshKeepsItsBoundsAndOnlyIndicesOfItsVertices) {
  EXPECT_EQ(mesh->bounds().min, eng::Vector3(-1, 0, -1));
  // Size is the largest minus the smallest on each axis: 3 - (-1) = 4, 5 - 0 = 5 and 2 - (-1) = 3.
  EXPECT_EQ(mesh->bounds().size(), eng::Vector3(4, 5, 3));
  // Writing sub-mesh 2 on a mesh that had just sub-mesh 0 raises the count to 3. Indices 7 and -1
  // name no vertex of the three and are dropped, leaving 0 and 2.
  mesh->SetIndices(2, {0, 7, -1, 2});
  EXPECT_EQ(mesh->subMeshCount(), 3);
  EXPECT_EQ(mesh->GetIndices(2), (std::vector<std::int32_t>{0, 2}));
  EXPECT_TRUE(mesh->GetIndices(9).empty());
  mesh->SetVertices({{0, 0, 0}});
  // Shrinking the vertex list trims indices stored earlier: of 0, 1 and 2, just 0 still names a
  // vertex.
  EXPECT_EQ(mesh->GetIndices(0), (std::vector<std::int32_t>{0}));
  EXPECT_TRUE(eng::Mesh().bounds().empty());
}

TEST_F(StaticBatching, ObjectsAreBatchedByMaterialAndABatchedObjectLeavesItsOldBatch) {
  eng::GameObject* a = Shown(stone);
  eng::GameObject* b = Shown(stone);
  eng::GameObject* c = Shown(wood);
  eng::GameObject* bare = engine.CreateObject("NoMesh");
  // The repeated a counts once, and the null and the object without a mesh are passed over. That
  // leaves two stone objects of 3 vertices each, 6 in all, and one wooden object.
  render().StaticBatchCombine({a, b, c, bare, a, nullptr});
  ASSERT_EQ(render().staticBatches().size(), 2u);
  EXPECT_EQ(render().staticBatches()[0].material.Get(), stone);
  EXPECT_EQ(render().staticBatches()[0].objects.size(), 2u);
  EXPECT_EQ(render().staticBatches()[0].vertexCount, 6);
  EXPECT_EQ(render().staticBatches()[1].objects.size(), 1u);
  EXPECT_TRUE(a->isStatic());
  EXPECT_FALSE(bare->isStatic());
  EXPECT_EQ(render().staticBatchRebuilds(), 1);

  // c joins a new batch and its old one, now empty, goes.
  render().StaticBatchCombine({c});
  ASSERT_EQ(render().staticBatches().size(), 2u);
  // The stone batch keeps index 0 and the new batch follows it, so the total is still two.
  EXPECT_EQ(render().staticBatches()[1].objects[0].Get(), c);
  EXPECT_EQ(render().staticBatchRebuilds(), 2);
  render().StaticBatchCombine({bare});
  EXPECT_EQ(render().staticBatchRebuilds(), 2);  // nothing to batch, nothing rebuilt
}

TEST_F(StaticBatching, AMaterialKeepsItsInstancingFlag) {
  EXPECT_FALSE(stone->enableInstancing());
  stone->SetEnableInstancing(true);
  EXPECT_TRUE(Shown(stone)->GetComponent<eng::MeshRenderer>()->sharedMaterial()->enableInstancing());
}

}  // namespace

namespace {

TEST_F(StaticBatching, CombiningMovesEachPieceByItsMatrixAndMergesTheirTrianglesIntoOneNewMesh) {
  auto two = std::make_shared<eng::Mesh>("TwoParts");
  two->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  two->SetIndices(0, {0, 1, 2});
  two->SetIndices(1, {0, 2, 3});
  // The counter is shared by the whole process, so the test checks its growth by one and not its
  // value.
  const std::int64_t before = eng::CombinedMeshesBuilt();
  const auto combined = eng::CombineMeshes(
      "Model", {{mesh, 0, glm::translate(eng::Matrix4(1.f), eng::Vector3(10, 0, 0))},
                {two, 1, eng::Matrix4(1.f)},
                {two, 5, eng::Matrix4(1.f)},  // no such sub-mesh: nothing
                {nullptr, 0, eng::Matrix4(1.f)}});
  EXPECT_EQ(eng::CombinedMeshesBuilt(), before + 1);
  EXPECT_EQ(combined->name(), "Model");
  ASSERT_EQ(combined->subMeshCount(), 1);
  // 3 + 4 = 7: the second piece brings its whole vertex list, even the vertex its triangle does
  // not use. The piece with no such sub-mesh and the null one add nothing.
  EXPECT_EQ(combined->vertexCount(), 7);
  // The first vertex (-1, 0, 2) moved by 10 along x.
  EXPECT_EQ(combined->vertices()[0], eng::Vector3(9, 0, 2));
  // The second piece's triangle names its own vertices, past the first piece's three.
  EXPECT_EQ(combined->GetIndices(0), (std::vector<std::int32_t>{0, 1, 2, 3, 5, 6}));
  // The moved triangle sets this corner: x is 3 + 10 = 13, with y 5 and z 2 unchanged by the move.
  EXPECT_EQ(combined->bounds().max, eng::Vector3(13, 5, 2));
  EXPECT_EQ(mesh->vertexCount(), 3);  // the sources are untouched
}

}  // namespace
