// The match's side of the buildings: the registry's lists, the item-type meshes, the label pool,
// the loot message, the dialogue and the save; and the buildings' static batches.
#include <algorithm>
#include <any>
#include <vector>

#include "characters/role.h"
#include "combat/items/build.h"
#include "combat/items/build_kinds.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_manager.h"
#include "match/match.h"
#include "match/match_production.h"

namespace hw {

// The hooks capture nothing and look up their singleton at each call, so with no match or manager
// running they do nothing, return null or give an empty list. The set is built in a local and
// moved into Build::s_world at the end, which replaces every hook there at once.
void Match::BindBuildWorld() {
  BuildWorld w;
  w.allBuilds = [](std::vector<Build*>& out) {
    // Cleared before the match is looked up, so a caller that reuses its vector gets an empty
    // list, not stale pointers, when there is no match.
    out.clear();
    if (Match* match = Match::Instance())
      for (const eng::Handle<Build>& h : match->m_pAllBuildList)
        if (Build* b = h.Get()) out.push_back(b);
  };
  w.join = [](Build& build) {
    Match* match = Match::Instance();
    if (!match) return;
    const eng::Handle<Build> handle(&build);
    // Indexing creates the type's list for its first building, so no type needs setting up
    // beforehand; leave uses find instead and creates nothing.
    HandleList<Build>& typed = match->m_pAllBuildDict[build.m_eItemType];
    // Listed once, whatever called it.
    if (std::find(typed.begin(), typed.end(), handle) == typed.end()) typed.push_back(handle);
    if (std::find(match->m_pAllBuildList.begin(), match->m_pAllBuildList.end(), handle) == match->m_pAllBuildList.end())
      match->m_pAllBuildList.push_back(handle);
  };
  w.leave = [](Build& build) {
    Match* match = Match::Instance();
    if (!match) return;
    const eng::Handle<Build> handle(&build);
    // The list is chosen by the type the building has now, so m_eItemType must stay the same from
    // join to leave, or the handle stays behind in the list of its old type.
    if (auto it = match->m_pAllBuildDict.find(build.m_eItemType); it != match->m_pAllBuildDict.end())
      std::erase(it->second, handle);
    std::erase(match->m_pAllBuildList, handle);
  };
  w.staticBatch = [] {
    if (Match* match = Match::Instance()) match->BuildStaticBatch();
  };
  w.typeMesh = [](EItemType type) -> std::shared_ptr<eng::Mesh> {
    Match* match = Match::Instance();
    if (!match) return nullptr;
    const auto it = match->m_pItemTypeMeshDict.find(type);
    return it == match->m_pItemTypeMeshDict.end() ? nullptr : it->second;
  };
  w.storeTypeMesh = [](EItemType type, std::shared_ptr<eng::Mesh> mesh) {
    // A null mesh is dropped, so it cannot overwrite one already kept for the type.
    if (Match* match = Match::Instance(); match && mesh) match->m_pItemTypeMeshDict[type] = std::move(mesh);
  };
  w.takeLabel = [](Build&, float seconds) -> eng::Component* {
    Match* match = Match::Instance();
    return match ? match->LabelPool(MatchLabelPoolId::InfoUIBuild).Get(seconds) : nullptr;
  };
  w.returnLabel = [](eng::Component& label) {
    Match* match = Match::Instance();
    // A component that is not a PoolMonoBase fails the cast and is left as it is.
    if (auto* pooled = dynamic_cast<PoolMonoBase*>(&label); match && pooled)
      match->LabelPool(MatchLabelPoolId::InfoUIBuild).Return(pooled);
  };
  w.showLootMessage = [](const std::vector<RewardEntry>& gained) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowSurface(EUIType::LootMessage, {&gained});
  };
  w.showTalk = [](const std::string& graph) {
    if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->ShowTalk(nullptr, graph);
  };
  w.saveAll = [] {
    if (PersistManager* persist = PersistManager::Instance()) persist->SaveAll(false);
  };
  // Taken before the next line overwrites Build::s_world, since the trace is not set here and
  // would be lost.
  w.trace = std::move(Build::s_world.trace);
  Build::s_world = std::move(w);
  Build::s_interactBuild = [](Build& build, Role&) {
    if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->m_pInteractBuild = &build;
  };
  DepositoryOpener::s_chosenBackPack = []() -> std::vector<StackItem>* {
    Match* match = Match::Instance();
    Character* player = match ? match->m_pPlayer.Get() : nullptr;
    return player ? &player->m_pBackPackDataList : nullptr;
  };
  BindProductionWorld();
}

void Match::UnbindBuildWorld() {
  auto trace = std::move(Build::s_world.trace);
  Build::s_world = {};
  Build::s_world.trace = std::move(trace);
  Build::s_interactBuild = nullptr;
  DepositoryOpener::s_chosenBackPack = nullptr;
  UnbindProductionWorld();
}

// Gathers the live buildings flagged m_bStaticBatch into one list per material, then combines each
// list. Two walls sharing one material and a door with another give two groups, so two
// StaticBatchCombine calls.
void Match::BuildStaticBatch() {
  // Only the lists are emptied; the material entries stay for reuse, so repeated calls do not pile
  // up the same objects.
  for (auto& [material, list] : m_pBuildMaterialGoCacheDict) list.clear();
  for (const eng::Handle<Build>& h : m_pAllBuildList) {
    Build* build = h.Get();
    if (!build || !build->m_bStaticBatch) continue;
    eng::MeshFilter* filter = build->m_pMeshFilter.Get();
    // The type's shared mesh goes on before any combining, so the batch is made from it; a type
    // with no stored mesh keeps the one its filter has.
    if (filter)
      if (const auto it = m_pItemTypeMeshDict.find(build->m_eItemType); it != m_pItemTypeMeshDict.end())
        filter->SetSharedMesh(it->second);
    const eng::MeshRenderer* renderer = filter ? filter->gameObject().GetComponent<eng::MeshRenderer>() : nullptr;
    if (!renderer) continue;
    const eng::Handle<eng::Material> material(renderer->sharedMaterial());
    auto group = std::find_if(m_pBuildMaterialGoCacheDict.begin(), m_pBuildMaterialGoCacheDict.end(),
                              [&](const auto& g) { return g.first == material; });
    if (group == m_pBuildMaterialGoCacheDict.end())
      group = m_pBuildMaterialGoCacheDict.insert(m_pBuildMaterialGoCacheDict.end(), {material, {}});
    // The renderer comes from the filter's object, but the building's own game object is what
    // joins the group.
    group->second.emplace_back(&build->gameObject());
  }
  eng::RenderSystem& render = eng::RenderSystem::Of(eng::GetEngine());
  for (const auto& [material, list] : m_pBuildMaterialGoCacheDict) {
    std::vector<eng::GameObject*> objects;
    for (const auto& o : list)
      if (eng::GameObject* g = o.Get()) objects.push_back(g);
    // A material kept from an earlier call may have no buildings now, and its empty group is
    // skipped.
    if (!objects.empty()) render.StaticBatchCombine(objects);
  }
}

}  // namespace hw
