// The match's prop steps: the props' view of the registry, the one-per-frame return, the
// pushable props near the player and the quarry batches.
#include <any>
#include <vector>

#include "characters/role.h"
#include "combat/items/item.h"
#include "combat/items/item_templates.h"
#include "data/scene_data.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "foundation/game_manager.h"
#include "foundation/ui/ui_manager.h"
#include "match/match.h"
#include "world/prop.h"

namespace hw {

// Connects props, destroyable props and quarries to the running match, then steps them.
// BindPropWorld hands the prop code pointers to this match's own containers plus callbacks that
// look their manager up at each call. UnbindPropWorld has to run before the match goes, because
// those pointers would dangle. ReviveDueProp, UpdatePushableProps and CombineQuarryBatches then
// work on the same containers.
void Match::BindPropWorld() {
  PropWorld w;
  w.allProps = &m_pAllPropList;
  w.propsByType = &m_pAllPropDict;
  w.pushable = &m_pPushablePropHashSet;
  w.rigidbody = &m_pRigidbodyPropHashSet;
  w.materialGroups = &m_pPropMaterialGoCacheDict;
  w.typeMeshes = &m_pPropTypeMeshDict;
  w.refreshTimes = &m_pPropRefreshIntervalDict;
  w.physicsParent = []() -> eng::Transform* {
    SceneData* scene = SceneData::Instance();
    return scene ? &scene->transform() : nullptr;
  };
  // The prop binds the label it is given.
  w.takeLabel = [](Prop&, float seconds) -> eng::Component* {
    Match* match = Match::Instance();
    if (!match) return nullptr;
    return match->LabelPool(MatchLabelPoolId::InfoUIProp).Get(seconds);
  };
  w.returnLabel = [](eng::Component& label) {
    // Collected, it reaches its own pool and switches off.
    if (auto* pooled = dynamic_cast<PoolMonoBase*>(&label)) pooled->Collect();
  };
  w.takeItem = [](EItemType type) -> Unit* {
    Item* item = TakeItemFromPool(type);
    // The item is handed over inactive, so whoever takes it has to switch it on; an empty pool
    // result passes through as null.
    if (item) item->gameObject().SetActive(false);
    return item;
  };
  w.showLootMessage = [](const std::vector<RewardEntry>& gained, const eng::Vector3&) {
    // The arguments hold a pointer to the caller's list, not a copy, so they are good only while
    // that list lives.
    if (UIManager* ui = UIManager::Instance())
      ui->ShowSurface(EUIType::LootMessage, {&gained, ELootMessagePosition::Bottom});
  };
  Prop::s_world = std::move(w);
  // This callback and the quarry one below stay set after UnbindPropWorld; with no match instance
  // they answer null.
  DestroyProp::s_destroyUnits = []() -> std::vector<eng::Handle<Unit>>* {
    Match* match = Match::Instance();
    return match ? &match->m_pAllDestroyUnitList : nullptr;
  };
  Quarry::s_quarryObjects = []() -> std::vector<eng::Handle<eng::GameObject>>* {
    Match* match = Match::Instance();
    return match ? &match->m_pQuarryObjectList : nullptr;
  };
}

void Match::UnbindPropWorld() {
  // A trace hook the runner set stays for the next map.
  auto trace = std::move(Prop::s_world.trace);
  Prop::s_world = {};
  Prop::s_world.trace = std::move(trace);
}

// Handles at most one due entry per call, so several props due together come back over several
// calls. An entry due at 30.0 still waits while the played time is 30.0.
void Match::ReviveDueProp() {
  for (const auto& [unit, when] : m_pPropRefreshIntervalDict) {
    if (when >= GameManager::m_fPlayedTime) continue;
    if (auto* prop = dynamic_cast<Prop*>(unit.Get())) {
      prop->Revive();
    } else {
      // A prop destroyed meanwhile has nothing to bring back.
      const auto gone = unit;
      // The key is compared through a copy because unit refers into the very entry being erased.
      // The return below leaves the loop before its iterator is used again.
      std::erase_if(m_pPropRefreshIntervalDict, [&](const auto& e) { return e.first == gone; });
    }
    return;
  }
}

void Match::UpdatePushableProps() {
  if (GameManager::m_iTimeframeCount % 3 != 0) return;
  auto* player = dynamic_cast<Role*>(m_pPlayer.Get());
  if (!player) return;
  const eng::Vector3 at = player->LocalPosCache();
  for (const eng::Handle<Prop>& h : m_pPushablePropHashSet) {
    Prop* prop = h.Get();
    // Both sides are squares, which saves a root: at distance 2 with a squared radius of 9, 4 < 9
    // passes.
    if (prop && eng::SqrDistance(prop->LocalPosCache(), at) < prop->m_fSqrRadius) {
      prop->AddRigidbody(player);
      break;  // the set changed
    }
  }
  bool outside = false;
  for (const eng::Handle<Prop>& h : m_pRigidbodyPropHashSet) {
    Prop* prop = h.Get();
    if (!prop) continue;
    const eng::Rigidbody* body = prop->m_pRigidbody.Get();
    // A body that has fallen below -999 counts as at rest, so a prop lost under the map can't hold
    // back the batching for good.
    const bool moving = body && prop->transform().position().y >= -999.f && !body->IsSleeping();
    // One prop still moving or before its time ends the whole step, so no batch is built while it
    // could shift.
    if (prop->m_fDestoryTime > GameManager::m_fTime || moving) return;
    outside = eng::SqrDistance(prop->LocalPosCache(), at) >= prop->m_fSqrRadius;
  }
  if (outside) Prop::PropStaticBatch();
}

void Match::CombineQuarryBatches() {
  if (m_pQuarryObjectList.empty()) return;
  std::vector<eng::GameObject*> objects;
  for (const auto& h : m_pQuarryObjectList)
    if (eng::GameObject* o = h.Get()) objects.push_back(o);
  eng::RenderSystem::Of(eng::GetEngine()).StaticBatchCombine(objects);
}

}  // namespace hw
