/*
 * Shows the chosen hero on a pedestal while the lobby scene loads behind it. OnCreate places the
 * hero, then OnStart begins the held load, restarts the clock and starts the wander routine.
 * OnUpdate watches the clock and releases the load, which lets the lobby take over.
 */
#include "foundation/transition/celebrate.h"

#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/core/string_hash.h"
#include "engine/core/engine.h"
#include "foundation/game_util_geometry.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/pool/resource_cache.h"

namespace hw {

ECharacterType Celebrate::ShownHero() {
  const PersistManager* persist = PersistManager::Instance();
  const ECharacterType selected = persist ? persist->SelectedHero() : ECharacterType::None;
  return selected == ECharacterType::None ? ECharacterType::KnightTeamA : selected;
}

std::optional<std::string> Celebrate::HeroTemplatePath(ECharacterType hero) {
  const auto* record = StaticInfo::Instance().m_pCharacterInitialData.Find(hero);
  return AssetPathTool::GetCharacterTypePath(record && *record ? (*record)->m_eAssetCharacterType : hero);
}

void Celebrate::OnCreate() {
  const std::optional<std::string> path = HeroTemplatePath(ShownHero());
  eng::GameObject* pedestal = eng::GetEngine().Find("Cylinder");
  m_pCylinder = pedestal;
  // No path means no load is tried, and a null template or instance ends in the early return
  // below, so m_pCharacter is set only for a hero that exists.
  const auto hero = path ? ResourceCache::Load<eng::ObjectTemplate>(*path) : nullptr;
  // A hero without a template leaves the pedestal empty; the interlude still returns.
  eng::GameObject* o = hero ? hero->Instantiate(pedestal ? &pedestal->transform() : nullptr) : nullptr;
  if (!o) return;
  m_pCharacter = o;
  // These values are relative to the pedestal when "Cylinder" was found, since the hero is then
  // made as its child.
  o->transform().SetLocalPosition({0.f, 1.63f, 0.f});
  o->transform().SetLocalScale({0.5f, 4.f, 0.5f});
}

void Celebrate::OnStart() {
  m_pAsyncOperation = eng::GetEngine().scenes().LoadSceneAsync(StaticInfo::LobbySceneId);
  // Activation is held back at once, so a lobby that loads quickly can't cut the interlude short.
  if (m_pAsyncOperation) m_pAsyncOperation->SetAllowSceneActivation(false);
  m_pClock.Restart();
  StartRoutine(Wander());
  // The hero greets from its pedestal.
  if (eng::GameObject* hero = m_pCharacter.Get())
    if (eng::Animator* animator = hero->GetComponentInChildren<eng::Animator>(true))
      animator->SetTrigger(eng::StringToHash("MoveToEmotion"));
}

void Celebrate::OnUpdate() {
  // The clock is asked first, so its firing is consumed even when there is no load to release.
  if (m_pClock.ConsumeUp() && m_pAsyncOperation) m_pAsyncOperation->SetAllowSceneActivation(true);
}

// Endless by design of the loop: every half second it draws a new target with y at 0. It only
// stores the target and moves nothing itself.
eng::Routine Celebrate::Wander() {
  for (;;) {
    co_await eng::WaitSeconds{0.5f};
    m_vNextPos = {GameUtil::RandomHalfOpen(-0.35f, 0.35f), 0.f, GameUtil::RandomHalfOpen(-0.35f, 0.35f)};
  }
}

}  // namespace hw
