#include "platform/game_host.h"

#include <algorithm>

#include "characters/character_templates.h"
#include "combat/items/item_templates.h"
#include "data/weighted_tables.h"
#include "engine/anim/animator.h"
#include "engine/bt/tree_asset.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/transition/world_manager.h"
#include "foundation/ui/ui_manager.h"
#include "platform/game_wiring.h"
#include "platform/privacy_policy_panel.h"

namespace hw {

GameHost::GameHost(const GameHostOptions& options) {
  eng::EngineConfig config;
  config.seed = options.seed;
  config.frameDelta = options.frameDelta;
  engine_ = std::make_unique<eng::Engine>(config);
  PrepareNavigation(*engine_);
  resources_ = std::make_unique<eng::Resources>(options.contentDir);
  RegisterWeightedTableKinds(*resources_);
  eng::bt::RegisterTreeAssets(*resources_);
  eng::RegisterAnimatorAssets(*resources_);
  RegisterCharacterTemplates(*resources_);
  RegisterItemTemplates(*resources_);
  eng::RegisterAudioAssets(*resources_);
  eng::RegisterRenderAssets(*resources_);
  // Sounds without a clip file of their own play for the default clip length.
  eng::AddDefaultAudioClips(*resources_, "Sound/");
  RegisterGame();
  eng::ContentError error;
  if (!eng::LoadBuildList(*engine_, options.contentDir, error)) {
    error_ = error.Text();
    return;
  }
  if (engine_->scenes().sceneCountInBuildSettings() == 0) {
    error_ = "the build list of " + options.contentDir.string() + " holds no scene";
    return;
  }
  ok_ = true;
}

GameHost::~GameHost() {
  // Objects go before the resources they were made from.
  engine_.reset();
  resources_.reset();
}

void GameHost::Boot() {
  if (ok_) engine_->scenes().LoadScene(0);
}

bool GameHost::WaitingForConsent() const {
  const UIManager* ui = UIManager::Instance();
  return ui && ui->UIBaseIsActive(EUIType::PrivacyPolicyPanel);
}

bool GameHost::AnswerConsent(bool accept) {
  const UIManager* ui = UIManager::Instance();
  PrivacyPolicyPanel* panel = ui ? ui->GetActiveUIBase<PrivacyPolicyPanel>(EUIType::PrivacyPolicyPanel) : nullptr;
  if (!panel) return false;
  eng::ui::UIDriver driver(panel->gameObject());
  return driver.Click(accept ? PrivacyPolicyPanel::kYesButtonPath : PrivacyPolicyPanel::kNoButtonPath) ==
         eng::ui::DriveResult::Ok;
}

std::string GameHost::ActiveSceneName() const {
  const eng::Scene* s = engine_->scenes().activeScene();
  return s ? s->name() : std::string();
}

std::vector<std::string> GameHost::MapNames() const {
  std::vector<std::string> names = WorldManager::BuildSceneNames(engine_->scenes());
  std::erase_if(names, [](const std::string& n) { return !WorldManager::IsMapScene(n); });
  return names;
}

bool GameHost::StartMap(const std::string& sceneName) {
  GameManager* gm = GameManager::Instance();
  const std::vector<std::string> maps = MapNames();
  if (!gm || std::find(maps.begin(), maps.end(), sceneName) == maps.end()) return false;
  gm->m_sSceneNameForShow = sceneName;
  ResourceCache::ReleaseAll();
  gm->GameStart();
  gm->LoadScene(sceneName);
  return true;
}

}  // namespace hw
