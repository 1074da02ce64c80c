// The production buildings' hooks bound to the running match.
#include "match/match_production.h"

#include "combat/items/production.h"
#include "foundation/ui/ui_manager.h"
#include "match/match.h"
#include "world/prop.h"

namespace hw {

void BindProductionWorld() {
  ProductionWorld w;
  w.quarries = [](std::vector<QuarrySpot>& out) {
    out.clear();
    Match* match = Match::Instance();
    if (!match) return;
    // The registry's shared prop result list holds the quarries, as every prop query leaves it.
    match->m_pResultPropList.clear();
    for (const eng::Handle<Prop>& h : match->m_pAllPropList)
      if (Prop* p = h.Get(); p && QuarryOre(p->m_ePropType) != EItemType::None) match->m_pResultPropList.push_back(h);
    for (const eng::Handle<Prop>& h : match->m_pResultPropList)
      if (Prop* p = h.Get()) out.push_back({p->m_ePropType, p->LocalPosCache()});
  };
  w.refreshQueue = [] {
    if (UIManager* ui = UIManager::Instance()) ui->RefreshUIBase(EUIType::WorkTablePanel);
  };
  Production::s_world = std::move(w);
}

void UnbindProductionWorld() {
  Production::s_world = {};
  WorkTableQueueItemContainer::Disable();
}

}  // namespace hw
