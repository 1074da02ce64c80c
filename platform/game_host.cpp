/*
 * Runs the game headless behind one object. The constructor builds the engine and the resource
 * store, registers asset kinds and components and reads the build list, which leaves either a
 * ready host or an error text. Boot then loads the first scene, and from there the consent answer
 * and the match start go through clicks on the real buttons instead of calls to their handlers.
 * The panels, the lobby and the game manager are found through their singletons at each call, so
 * those calls answer false while one is absent.
 */
#include "platform/game_host.h"

#include <algorithm>

#include "characters/character_templates.h"
#include "combat/register.h"
#include "data/enums/item_types.h"
#include "data/game_layers.h"
#include "data/static_info.h"
#include "data/weighted_tables.h"
#include "engine/anim/animator.h"
#include "engine/bt/tree_asset.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/transition/world_manager.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_graph.h"
#include "platform/game_wiring.h"
#include "platform/lobby.h"
#include "platform/privacy_policy_panel.h"

namespace hw {

GameHost::GameHost(const GameHostOptions& options) {
  // Each run starts as in a fresh process, whatever an earlier run here left behind (the
  // lobby's difficulty, a team limit typed in the settings).
  StaticInfo::ResetRunValues();
  eng::EngineConfig config;
  config.seed = options.seed;
  config.frameDelta = options.frameDelta;
  engine_ = std::make_unique<eng::Engine>(config);
  // Sets this engine's navigation layers before any scene can be loaded into it.
  PrepareNavigation(*engine_);
  resources_ = std::make_unique<eng::Resources>(options.contentDir);
  // The asset kinds from here on are registered before Boot loads a scene, so that its assets find
  // their loaders.
  RegisterWeightedTableKinds(*resources_);
  eng::bt::RegisterTreeAssets(*resources_);
  eng::RegisterAnimatorAssets(*resources_);
  RegisterCharacterTemplates(*resources_);
  RegisterCombatTemplates(*resources_);
  eng::RegisterAudioAssets(*resources_);
  eng::RegisterRenderAssets(*resources_);
  RegisterDialogueAssets(*resources_);
  eng::RegisterTimelineAssets(*resources_);
  // Sounds without a clip file of their own play for the default clip length.
  eng::AddDefaultAudioClips(*resources_, "Sound/");
  RegisterGame();
  ApplyGameLayerCollisions();
  eng::ContentError error;
  if (!eng::LoadBuildList(*engine_, options.contentDir, error)) {
    // Engine and resources already exist on this path, so their accessors stay usable on a failed
    // host.
    error_ = error.Text();
    return;
  }
  // Boot loads scene 0, so an empty list has to count as a failure.
  if (engine_->scenes().sceneCountInBuildSettings() == 0) {
    error_ = "the build list of " + options.contentDir.string() + " holds no scene";
    return;
  }
  ok_ = true;
}

// The resets are explicit because members are destroyed in reverse order of declaration, which
// would take resources_ first.
GameHost::~GameHost() {
  // Objects go before the resources they were made from.
  engine_.reset();
  resources_.reset();
}

void GameHost::Boot() {
  // Does nothing on a host whose construction failed.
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
  // The name is empty while no scene is active.
  return s ? s->name() : std::string();
}

std::vector<std::string> GameHost::MapNames() const {
  std::vector<std::string> names = WorldManager::BuildSceneNames(engine_->scenes());
  std::erase_if(names, [](const std::string& n) { return !WorldManager::IsMapScene(n); });
  return names;
}

namespace {

void WriteSetup(GameManager& gm, const MatchSetup& s) {
  if (s.hasKind) gm.m_eMatchConditionFinish = s.kind;
  if (s.teamA > 0 && s.teamB > 0) {
    gm.m_iLevelSelectTeamACount = s.teamA;
    gm.m_iLevelSelectTeamBCount = s.teamB;
  }
  if (s.roundSeconds > 0) gm.m_iRoundEndTime = s.roundSeconds;
  // A list shorter than three is padded with the enum's zero value, so naming one magic also
  // overwrites the team's second and third. Entries past the third are ignored.
  const auto pick = [](const std::vector<EMagicType>& from, std::size_t i) {
    return i < from.size() ? from[i] : EMagicType{};
  };
  if (!s.magicsA.empty()) {
    gm.m_eLevelSelectTeamAMagicAA = pick(s.magicsA, 0);
    gm.m_eLevelSelectTeamAMagicAB = pick(s.magicsA, 1);
    gm.m_eLevelSelectTeamAMagicAC = pick(s.magicsA, 2);
  }
  if (!s.magicsB.empty()) {
    gm.m_eLevelSelectTeamBMagicAA = pick(s.magicsB, 0);
    gm.m_eLevelSelectTeamBMagicAB = pick(s.magicsB, 1);
    gm.m_eLevelSelectTeamBMagicAC = pick(s.magicsB, 2);
  }
  if (s.primaryA != EItemType::None) gm.m_eLevelSelectPrimaryItemTypeTeamA = s.primaryA;
  if (s.primaryB != EItemType::None) gm.m_eLevelSelectPrimaryItemTypeTeamB = s.primaryB;
  if (s.hasBuildLevel) gm.m_eBuildLevel = s.buildLevel;
  // Unlike the fields above, the map name is written even when empty, so a name from an earlier
  // match does not linger.
  gm.m_sSceneNameForShow = s.map;
}

}  // namespace

bool GameHost::StartMap(const MatchSetup& setup) {
  GameManager* gm = GameManager::Instance();
  Lobby* lobby = Lobby::Instance();
  eng::ui::Button* start = lobby ? lobby->m_pStartMatchButton.Get() : nullptr;
  if (!gm || !start) return false;
  if (!setup.map.empty()) {
    const std::vector<std::string> maps = MapNames();
    if (std::find(maps.begin(), maps.end(), setup.map) == maps.end()) return false;
  }
  eng::ui::UIDriver driver(start->gameObject());
  eng::Vector2 point{0.f};
  // The button is tested for reach before anything is written, so an unreachable one leaves the
  // game manager as it was. The empty path means the start button itself.
  if (driver.Reach("", &point) != eng::ui::DriveResult::Ok) return false;
  WriteSetup(*gm, setup);
  return driver.Click("") == eng::ui::DriveResult::Ok;
}

}  // namespace hw
