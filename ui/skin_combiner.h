#pragma once
// Skinned meshes merged onto one skeleton, so a character made of parts draws as one: the parts'
// sub-meshes become one mesh under the skeleton's root, their bones are found again by name among
// the skeleton's transforms, and, when merging, their materials become one over a texture atlas.
// Headless nothing is drawn and meshes carry no texture coordinates: the combiner records what it
// merged.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/singleton.h"

namespace eng {
class FieldTable;
class GameObject;
class Material;
class Mesh;
class SkinnedMeshRenderer;
}  // namespace eng

namespace hw {

class SkinnedMeshCombiner : public Singleton<SkinnedMeshCombiner> {
 public:
  static constexpr int kAtlasSize = 512;

  // What the last combination took and made.
  struct Record {
    std::vector<eng::Handle<eng::Material>> materials;  // every source material, in order
    std::vector<std::pair<std::shared_ptr<const eng::Mesh>, int>> subMeshes;  // mesh and sub-mesh index
    std::vector<eng::Handle<eng::GameObject>> bones;  // the skeleton's bones matched by name
    // One rectangle of the atlas per source material, in atlas units (0 to 1), when merging.
    struct Rect {
      float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    };
    std::vector<Rect> atlasRects;
    eng::Handle<eng::Material> atlasMaterial;  // the merged material; none without merging
    eng::Handle<eng::SkinnedMeshRenderer> renderer;  // the root's new renderer
  };

  // Replaces the root's skinned mesh renderer by one that draws every source renderer's mesh on
  // the root's skeleton. Sources without a mesh add no sub-meshes; bones without a transform of
  // their name below the root are skipped.
  void Combine(eng::GameObject& root, const std::vector<eng::SkinnedMeshRenderer*>& renderers, bool merge);
  const Record& last() const { return last_; }

 private:
  friend class Singleton<SkinnedMeshCombiner>;
  SkinnedMeshCombiner() = default;
  Record last_;
};

// Combines its renderers onto its skeleton at its first frame (merged) and destroys the parts.
class TestCombineSkin : public eng::Component {
 public:
  eng::Handle<eng::GameObject> m_pSkeleton;
  std::vector<eng::Handle<eng::SkinnedMeshRenderer>> m_pSkinnedMeshRendererArray;

  void OnStart() override;
  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
