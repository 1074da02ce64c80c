// The behaviour manager and the match's tick of a role's tree through it.
#include "match/behavior_manager.h"

#include "engine/bt/behavior_tree.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "match/match.h"

namespace hw {

void BehaviorManager::OnCreate() {
  Match* match = gameObject().GetComponent<Match>();
  if (!match) match = Match::Instance();
  // A match that already has a manager keeps it, so a second one joins nothing.
  if (match && !match->m_pBehaviorManager) match->m_pBehaviorManager = this;
}

void BehaviorManager::OnDestroy() {
  Match* match = Match::Instance();
  // Only the joined manager clears the pointer; a spare one going away must not unhook the manager
  // in use.
  if (match && match->m_pBehaviorManager.Get() == this) match->m_pBehaviorManager = nullptr;
}

void BehaviorManager::Tick(eng::BehaviorTree& tree) {
  ++tickCount_;
  tree.Tick();
}

void Match::TickBehaviorTree(eng::BehaviorTree& tree) {
  if (BehaviorManager* manager = m_pBehaviorManager.Get()) {
    manager->Tick(tree);
    return;
  }
  // Reached on each tree request, so the flag holds the warning to one line instead of flooding
  // the log.
  if (!m_bMissingBehaviorManagerLogged) {
    m_bMissingBehaviorManagerLogged = true;
    eng::Log::Warning("the match has no behaviour manager; the roles' trees do not tick");
  }
}

}  // namespace hw
