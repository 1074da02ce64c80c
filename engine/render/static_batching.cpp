/*
 * Groups objects by shared material into batch records. Both public overloads feed the private
 * one, which builds the new batches in a local list, takes their objects out of the earlier
 * batches and then appends the new ones. When no object qualifies, the existing records stay as
 * they are.
 */
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

void CollectStatic(GameObject& object, std::vector<GameObject*>& into) {
  // A non-static object is left out, but the walk still goes on to its children.
  if (object.isStatic()) into.push_back(&object);
  for (Transform* child : object.transform().children()) CollectStatic(child->gameObject(), into);
}

}  // namespace

void RenderSystem::StaticBatchCombine(const std::vector<GameObject*>& objects) { StaticBatchCombine(objects, nullptr); }

void RenderSystem::StaticBatchCombine(GameObject& root) {
  std::vector<GameObject*> objects;
  CollectStatic(root, objects);
  StaticBatchCombine(objects, &root);
}

void RenderSystem::StaticBatchCombine(const std::vector<GameObject*>& objects, GameObject* root) {
  std::vector<StaticBatch> made;
  std::vector<const GameObject*> taken;
  for (GameObject* o : objects) {
    // An object listed twice is taken once, so its vertices are not counted double.
    if (!o || !o->IsAlive() || std::find(taken.begin(), taken.end(), o) != taken.end()) continue;
    const MeshFilter* filter = o->GetComponent<MeshFilter>();
    const MeshRenderer* renderer = o->GetComponent<MeshRenderer>();
    const auto mesh = filter ? filter->sharedMesh() : nullptr;
    Material* material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!mesh || !material) continue;
    taken.push_back(o);
    o->SetStatic(true);
    auto it = std::find_if(made.begin(), made.end(), [material](const StaticBatch& b) { return b.material.Get() == material; });
    // Inserting may reallocate the list, so the iterator is taken anew from the result.
    if (it == made.end()) it = made.insert(made.end(), StaticBatch{Handle<Material>(material), {}, 0, Handle<GameObject>(root)});
    it->objects.emplace_back(o);
    it->vertexCount += mesh->vertexCount();
  }
  if (made.empty()) return;
  // A re-batched object leaves the batch it was in; a batch left empty goes.
  for (StaticBatch& b : staticBatches_)
    std::erase_if(b.objects, [&taken](const Handle<GameObject>& h) {
      // A destroyed object's handle reads null, which is never in the taken list, so its entry
      // stays.
      return std::find(taken.begin(), taken.end(), h.Get()) != taken.end();
    });
  std::erase_if(staticBatches_, [](const StaticBatch& b) { return b.objects.empty(); });
  // Appending comes after the removal; the other way round, the new batches would lose their own
  // objects.
  for (StaticBatch& b : made) staticBatches_.push_back(std::move(b));
  // Counts calls, not batches: one call over two materials adds two batches and 1 here.
  ++staticBatchRebuilds_;
}

}  // namespace eng
