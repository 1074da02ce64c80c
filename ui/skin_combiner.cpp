/*
 * Gathers the sub-meshes, materials and bones of several skinned renderers and hangs them on one
 * new renderer at the root. Combine fills a local record first, then replaces the root's old
 * renderer, and stores the record at the very end. That order matters because the old renderer may
 * itself be one of the sources. TestCombineSkin runs this with merging on and then destroys the
 * objects of the parts that are still alive.
 */
#include "ui/skin_combiner.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace hw {
namespace {

constexpr const char* kAtlasShader = "Mobile/Diffuse";

// Depth first, parent before children, so the list starts with the root itself and a name search
// meets an ancestor before its descendants.
void CollectTransforms(eng::Transform& t, std::vector<eng::Transform*>& into) {
  into.push_back(&t);
  for (eng::Transform* child : t.children()) CollectTransforms(*child, into);
}

// Dead handles are dropped; the renderer's single shared material is used only when the list
// yields none.
std::vector<eng::Material*> MaterialsOf(const eng::SkinnedMeshRenderer& r) {
  std::vector<eng::Material*> out;
  for (const auto& m : r.sharedMaterials)
    if (eng::Material* material = m.Get()) out.push_back(material);
  if (out.empty())
    if (eng::Material* material = r.sharedMaterial()) out.push_back(material);
  return out;
}

// Equal cells in rows from the bottom left, as a packer places textures of one size, with no
// space between them.
std::vector<SkinnedMeshCombiner::Record::Rect> AtlasRects(std::size_t count) {
  std::vector<SkinnedMeshCombiner::Record::Rect> rects;
  if (count == 0) return rects;
  // The grid is the smallest square that holds the count. For 5 textures the root 2.24 rounds up
  // to side 3 and the cell is 1/3, so index 4 lands in column 1, row 1. A count of zero has
  // returned already, as it would divide by a side of 0.
  const auto side = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
  const float cell = 1.f / static_cast<float>(side);
  for (std::size_t i = 0; i < count; ++i)
    rects.push_back({static_cast<float>(i % side) * cell, static_cast<float>(i / side) * cell, cell, cell});
  return rects;
}

}  // namespace

void SkinnedMeshCombiner::Combine(eng::GameObject& root, const std::vector<eng::SkinnedMeshRenderer*>& renderers,
                                  bool merge) {
  eng::Engine& engine = root.engine();
  Record record;
  std::vector<eng::Transform*> skeleton;
  CollectTransforms(root.transform(), skeleton);
  std::vector<eng::CombineInstance> pieces;
  for (const eng::SkinnedMeshRenderer* source : renderers) {
    // OnStart passes on whatever its handles give, so null entries are expected here.
    if (!source) continue;
    for (eng::Material* m : MaterialsOf(*source)) record.materials.emplace_back(m);
    if (const auto& mesh = source->sharedMesh)
      for (int i = 0; i < mesh->subMeshCount(); ++i) {
        record.subMeshes.emplace_back(mesh, i);
        // The identity matrix leaves the piece where its mesh has it. Pieces and record.subMeshes
        // grow together, so an index means the same sub-mesh in both.
        pieces.push_back({mesh, i, eng::Matrix4{1.f}});
      }
    for (const auto& bone : source->bones) {
      const eng::GameObject* b = bone.Get();
      if (!b) continue;
      // The first transform of that name wins. Bones are not made unique across sources: two
      // sources of 20 matched bones each give 40 entries, in source order.
      for (eng::Transform* t : skeleton)
        if (t->gameObject().name() == b->name()) {
          record.bones.emplace_back(&t->gameObject());
          break;
        }
    }
  }
  eng::RenderSystem& render = eng::RenderSystem::Of(engine);
  if (merge) {
    // The shader is added only when the lookup fails, so later merges reuse it.
    std::shared_ptr<const eng::Shader> shader = render.FindShader(kAtlasShader);
    if (!shader) shader = render.AddShader(kAtlasShader);
    record.atlasMaterial = render.CreateMaterial(root.name() + " (combined)", shader);
    record.atlasRects = AtlasRects(record.materials.size());
  }
  // Removed at once, so the root does not hold two skinned renderers when the new one is added.
  if (eng::SkinnedMeshRenderer* old = root.GetComponent<eng::SkinnedMeshRenderer>()) engine.DestroyImmediate(old);
  eng::SkinnedMeshRenderer* combined = root.AddComponent<eng::SkinnedMeshRenderer>();
  combined->sharedMesh = eng::CombineMeshes(root.name() + " (combined)", pieces, merge, false);
  combined->bones = record.bones;
  if (merge) {
    combined->SetSharedMaterial(record.atlasMaterial.Get());
    combined->sharedMaterials = {record.atlasMaterial};
  } else {
    // Without merging the materials keep source order, and the first also becomes the single
    // shared material if there is one.
    combined->sharedMaterials = record.materials;
    if (!record.materials.empty()) combined->SetSharedMaterial(record.materials.front().Get());
  }
  record.renderer = combined;
  last_ = std::move(record);
}

void TestCombineSkin::OnStart() {
  eng::GameObject* skeleton = m_pSkeleton.Get();
  if (!skeleton) return;
  std::vector<eng::SkinnedMeshRenderer*> renderers;
  for (const auto& h : m_pSkinnedMeshRendererArray) renderers.push_back(h.Get());
  SkinnedMeshCombiner::Instance().Combine(*skeleton, renderers, true);
  // Read the handles again: the combine replaced the skeleton's own renderer, and a part listed
  // that was that renderer is gone, not a part whose object (the skeleton itself) goes too.
  for (const auto& h : m_pSkinnedMeshRendererArray)
    if (eng::SkinnedMeshRenderer* r = h.Get()) gameObject().engine().DestroyImmediate(&r->gameObject());
}

void TestCombineSkin::Reflect(eng::FieldTable& t) {
  t.Add("m_pSkeleton", &TestCombineSkin::m_pSkeleton);
  t.Add("m_pSkinnedMeshRendererArray", &TestCombineSkin::m_pSkinnedMeshRendererArray);
}

}  // namespace hw
