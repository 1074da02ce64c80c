// Skinned parts combined onto one skeleton: sub-meshes merged or kept, bones found again by name
// among the skeleton's transforms, the materials over an atlas, and the parts gone after.
#include "ui/skin_combiner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "platform/sandbox_fixture.h"

namespace {

using eng::GameObject;

// The fixture builds a skeleton, Body over Hips over Spine and Head, and two parts that carry
// bones of their own. The tests combine the parts onto Body, directly or through the component,
// then compare the renderer found on Body with the combiner's last record.
class SkinCombinerTest : public sandbox_testing::SandboxFixture {
 protected:
  SkinCombinerTest() {
    body = &Make("Body");
    GameObject& hips = Make("Hips", body);
    Make("Spine", &hips);
    Make("Head", &hips).SetActive(false);  // hidden bones are found too
    // Body starts with a renderer of its own, so a test can tell whether combining replaces it or
    // adds to it.
    body->AddComponent<eng::SkinnedMeshRenderer>();
    // Each part brings its own copy of the rig, as a model file does.
    torso = &Part("Torso", 2, {"Spine", "Head"});
    // The skeleton has no bone called Tail, so this part covers a name that cannot be found beside
    // one that can.
    tail = &Part("Tail", 1, {"Tail", "Hips"});
  }
  eng::Engine& engine() { return sandbox->engine(); }
  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = engine().CreateObject(name);
    if (parent) o->transform().SetParent(&parent->transform(), false);
    return *o;
  }
  // Builds a part from one mesh of four vertices, with one triangle and one material for each
  // sub-mesh. Its bones are new objects under the part, so a pointer comparison tells them from
  // the skeleton's bones of the same name.
  eng::SkinnedMeshRenderer& Part(const std::string& name, int subMeshes, const std::vector<std::string>& boneNames) {
    GameObject& part = Make(name);
    auto* r = part.AddComponent<eng::SkinnedMeshRenderer>();
    auto mesh = std::make_shared<eng::Mesh>(name);
    mesh->SetVertices({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {1.f, 1.f, 0.f}});
    // Sub-mesh 0 gets the triangle 0, 1, 2 and sub-mesh 1 gets 0, 1, 3, so the torso's two
    // triangles differ.
    for (int i = 0; i < subMeshes; ++i) mesh->SetIndices(i, {0, 1, 2 + i % 2});
    r->sharedMesh = mesh;
    eng::RenderSystem& render = eng::RenderSystem::Of(engine());
    for (int i = 0; i < subMeshes; ++i)
      r->sharedMaterials.emplace_back(render.CreateMaterial(name + std::to_string(i), render.FindShader("Pipeline/Lit")));
    for (const std::string& b : boneNames) r->bones.emplace_back(&Make(b, &part));
    return *r;
  }
  // The path is relative to Body, as in "Hips/Head". It must exist, because the result of Find is
  // dereferenced unchecked.
  GameObject* SkeletonBone(const std::string& path) { return &body->transform().Find(path)->gameObject(); }

  GameObject* body = nullptr;
  eng::SkinnedMeshRenderer* torso = nullptr;
  eng::SkinnedMeshRenderer* tail = nullptr;
};

TEST_F(SkinCombinerTest, MergingMakesOneSubMeshOnTheSkeletonsBonesAndOneAtlasMaterial) {
  hw::SkinnedMeshCombiner& combiner = hw::SkinnedMeshCombiner::Instance();
  // Kept only to compare addresses. Combine replaces this renderer, so the pointer must not be
  // dereferenced afterwards.
  eng::SkinnedMeshRenderer* old = body->GetComponent<eng::SkinnedMeshRenderer>();
  combiner.Combine(*body, {torso, tail}, true);
  const auto& record = combiner.last();
  ASSERT_EQ(record.materials.size(), 3u);
  ASSERT_EQ(record.subMeshes.size(), 3u);
  // The index counts within the sub-mesh's own part: it is 0 here although two torso sub-meshes
  // come before it.
  EXPECT_EQ(record.subMeshes[2].second, 0) << "the tail's only sub-mesh comes last";
  // The bones are the skeleton's transforms of those names; the skeleton has no tail bone.
  const std::vector<GameObject*> expected = {SkeletonBone("Hips/Spine"), SkeletonBone("Hips/Head"),
                                                 SkeletonBone("Hips")};
  // Four names go in and three bones come out, in the order of the parts' lists. The unmatched
  // Tail is dropped and leaves no null entry.
  ASSERT_EQ(record.bones.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(record.bones[i].Get(), expected[i]) << i;
  ASSERT_EQ(record.atlasRects.size(), 3u);
  // The rectangles are fractions of the atlas. Three materials fill a grid of two by two: the
  // second starts halfway across, the third halfway down the other axis.
  EXPECT_FLOAT_EQ(record.atlasRects[0].width, 0.5f);
  EXPECT_FLOAT_EQ(record.atlasRects[1].x, 0.5f);
  EXPECT_FLOAT_EQ(record.atlasRects[2].y, 0.5f);

  eng::SkinnedMeshRenderer* made = body->GetComponent<eng::SkinnedMeshRenderer>();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, old) << "the root's renderer is replaced";
  EXPECT_EQ(made, record.renderer.Get());
  ASSERT_NE(made->sharedMesh, nullptr);
  EXPECT_EQ(made->sharedMesh->subMeshCount(), 1);
  // Three triangles give 9 indices. Vertices are copied per sub-mesh and not per part: the torso's
  // 4 count twice and the tail's once, which makes 12, where one copy per part would make 8.
  EXPECT_EQ(made->sharedMesh->GetIndices(0).size(), 9u);
  EXPECT_EQ(made->sharedMesh->vertexCount(), 12);
  EXPECT_EQ(made->sharedMaterial(), record.atlasMaterial.Get());
  ASSERT_NE(made->sharedMaterial(), nullptr);
  EXPECT_EQ(made->sharedMaterial()->shader()->name(), "Mobile/Diffuse");
  EXPECT_EQ(made->bones.size(), 3u);
}

TEST_F(SkinCombinerTest, WithoutMergingEachSubMeshKeepsItsOwnMaterial) {
  // The null between the parts must be skipped without disturbing the order of the others.
  hw::SkinnedMeshCombiner::Instance().Combine(*body, {torso, nullptr, tail}, false);
  const auto& record = hw::SkinnedMeshCombiner::Instance().last();
  eng::SkinnedMeshRenderer* made = body->GetComponent<eng::SkinnedMeshRenderer>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->sharedMesh->subMeshCount(), 3);
  // The tail's indices 0, 1, 2 move up by the 8 vertices that the two torso sub-meshes put before
  // them.
  EXPECT_EQ(made->sharedMesh->GetIndices(2), (std::vector<std::int32_t>{8, 9, 10}));
  ASSERT_EQ(made->sharedMaterials.size(), 3u);
  EXPECT_EQ(made->sharedMaterials[2].Get(), tail->sharedMaterials[0].Get());
  EXPECT_TRUE(record.atlasRects.empty());
  EXPECT_FALSE(record.atlasMaterial);
}

TEST_F(SkinCombinerTest, TheTestComponentCombinesAtItsFirstFrameAndDestroysTheParts) {
  auto* test = Make("Combine").AddComponent<hw::TestCombineSkin>();
  // The fields must be set before the first Step, since the component combines in that frame.
  test->m_pSkeleton = body;
  test->m_pSkinnedMeshRendererArray = {eng::Handle<eng::SkinnedMeshRenderer>(torso), {},
                                       eng::Handle<eng::SkinnedMeshRenderer>(tail)};
  // A handle turns false once its object is destroyed, which a raw pointer could not show.
  const eng::Handle<GameObject> torsoObject(&torso->gameObject());
  sandbox->Step();
  EXPECT_FALSE(torsoObject) << "the parts go at once";
  EXPECT_EQ(body->GetComponent<eng::SkinnedMeshRenderer>()->sharedMesh->subMeshCount(), 1);
}

TEST_F(SkinCombinerTest, TheSkeletonsOwnRendererListedAsAPartLeavesTheSkeletonStanding) {
  eng::SkinnedMeshRenderer* own = body->GetComponent<eng::SkinnedMeshRenderer>();
  ASSERT_NE(own, nullptr);
  auto* test = Make("Combine").AddComponent<hw::TestCombineSkin>();
  test->m_pSkeleton = body;
  test->m_pSkinnedMeshRendererArray = {eng::Handle<eng::SkinnedMeshRenderer>(own),
                                       eng::Handle<eng::SkinnedMeshRenderer>(torso)};
  const eng::Handle<GameObject> skeleton(body), hips(SkeletonBone("Hips")), torsoObject(&torso->gameObject());
  sandbox->Step();
  // Destroying the object of the listed renderer would take Body with it, and Hips as its child,
  // so both handles are checked.
  ASSERT_TRUE(skeleton) << "the combine replaced the listed renderer; its object is not a part";
  EXPECT_TRUE(hips);
  EXPECT_FALSE(torsoObject);
  eng::SkinnedMeshRenderer* made = body->GetComponent<eng::SkinnedMeshRenderer>();
  ASSERT_NE(made, nullptr);
  // Body must still carry the combined renderer after the clean-up of the parts, not merely some
  // renderer.
  EXPECT_EQ(made, hw::SkinnedMeshCombiner::Instance().last().renderer.Get());
}

}  // namespace
