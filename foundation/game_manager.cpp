/*
 * Keeps the process-wide frame clock and routes scene changes. The first instance created becomes
 * the live one, primes the static clock fields and then refreshes them each update, before
 * deriving the frame remainders from the new count. Scene loads first record the map name and town
 * on the live instance and then load the shared world scene, so whatever reads them afterwards
 * sees the new map.
 */
#include "foundation/game_manager.h"

#include "data/scene_data_manager.h"
#include "data/static_info.h"
#include "data/town_initial.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_settings.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

// The AI tick offsets in the dictionary are not part of this reset.
void GameManager::ResetOffsetCounters() {
  m_iGroundStateOffsetCounter = m_iInteractiveCheckOffsetCounter = m_iVehicleMoveOffsetCounter = 0;
  m_iAnimalDrivableMoveOffsetCounter = m_iSkillLandmineOffsetCounter = m_iPortalOffsetCounter = 0;
  m_iLadderPortalOffsetCounter = m_iItemGeneratorIsVisableCheckOffsetCounter = 0;
  m_iCalculateMovePosOffsetCounter = m_iCalculateFocusPosOffsetCounter = m_iVisableTickOffsetCounter = 0;
  m_iBlipOffsetCounter = m_iFlagOffsetCounter = m_iRoleMoveOffsetCounter = 0;
}

std::int32_t GameManager::AITickOffsetCount(std::int32_t interval) {
  // Uses find because indexing the map would insert an entry for every unknown interval asked
  // about.
  const auto it = m_pAITickOffsetCounterDict.find(interval);
  return it == m_pAITickOffsetCounterDict.end() ? 0 : it->second;
}

// Leaves the played time and the remainders alone, so calling it outside the frame update does not
// count a frame's time twice.
void GameManager::CacheClock(const eng::Engine& engine) {
  const eng::Time& t = engine.time();
  m_iTimeframeCount = t.frameCount;
  m_fTime = t.time;
  m_fUnscaledTime = t.unscaledTime;
  m_fDeltaTime = t.deltaTime;
  m_fRealtimeSinceStartup = t.realtimeSinceStartup;
}

// For frame 24 the remainder by 7 is 3, while those by 6 and 8 are 0, so both flags are true.
void GameManager::ComputeRemainders(std::int32_t n) {
  m_iTimeframeCountRemainder3 = n % 3;
  m_iTimeframeCountRemainder4 = n % 4;
  m_iTimeframeCountRemainder5 = n % 5;
  m_iTimeframeCountRemainder6 = n % 6;
  m_iTimeframeCountRemainder7 = n % 7;
  m_iTimeframeCountRemainder8 = n % 8;
  m_iTimeframeCountRemainder10 = n % 10;
  m_iTimeframeCountRemainder11 = n % 11;
  m_iTimeframeCountRemainder13 = n % 13;
  m_iTimeframeCountRemainder16 = n % 16;
  m_iTimeframeCountRemainder17 = n % 17;
  m_iTimeframeCountRemainder19 = n % 19;
  m_iTimeframeCountRemainder31 = n % 31;
  m_bTimeframeCountRemainder6 = m_iTimeframeCountRemainder6 == 0;
  m_bTimeframeCountRemainder8 = m_iTimeframeCountRemainder8 == 0;
}

void GameManager::OnCreate() {
  // A second instance removes itself and must return here, or it would take over the handle and
  // reset the played time and tick offsets of the live one.
  if (s_instance) {
    eng::GetEngine().DestroyImmediate(&gameObject());
    return;
  }
  s_instance = this;
  eng::Engine& engine = eng::GetEngine();
  const eng::Prefs& prefs = eng::Prefs::Current();
  m_iTimeframeCount = engine.time().frameCount;
  // Set ahead of the full caching below because the played time falls back to it when no stored
  // value exists.
  m_fTime = engine.time().time;
  m_fPlayedTime = prefs.HasKey("PlayedTime") ? prefs.GetFloat("PlayedTime") : m_fTime;
  CacheClock(engine);
  m_eRuntimePlatform = engine.application().platform;
  m_fIncomeExpenditureDate = prefs.GetFloat("IncomeExpenditureDate", 0.f);
  for (std::int32_t interval = 0; interval < 70; ++interval) m_pAITickOffsetCounterDict[interval] = 0;
  m_pRenderPipelineAsset = eng::RenderSystem::Of(engine).renderPipeline();
  m_pForwardRendererData = m_pRenderPipelineAsset->rendererData();
  // The renderer data as the game's scenes are made with it: screen effect first, then water,
  // both on.
  auto& features = m_pForwardRendererData->rendererFeatures;
  // Renderer data that already lists features is left as it is, so creating another manager later
  // does not append a second pair.
  if (features.empty()) {
    features.push_back(std::make_shared<eng::RendererFeature>(std::string(kScreenEffectFeatureName)));
    features.push_back(std::make_shared<eng::RendererFeature>(std::string(kWaterFeatureName)));
  }
}

void GameManager::OnStart() { CacheClock(eng::GetEngine()); }

void GameManager::OnUpdate() {
  eng::Engine& engine = eng::GetEngine();
  const eng::Time& t = engine.time();
  m_iTimeframeCount = t.frameCount;
  m_fTime = t.time;
  m_fUnscaledTime = t.unscaledTime;
  m_fDeltaTime = t.deltaTime;
  m_fPlayedTime += m_fDeltaTime;  // stands still while game time is stopped
  m_fRealtimeSinceStartup = t.realtimeSinceStartup;
  // Must follow the frame count's update above, or periodic work would run on the previous frame's
  // slots.
  ComputeRemainders(m_iTimeframeCount);
  if (m_eRuntimePlatform == eng::RuntimePlatform::Android && eng::Input::Current().GetKeyDown(eng::KeyCode::Escape))
    ShowQuitDialog();
}

void GameManager::ShowQuitDialog() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->ShowDialog(
      TextTable::Text_QuitOrNot(), [] { eng::GetEngine().application().Quit(0); },
      [] {
        // The manager is looked up again when the button is pressed, since the one that opened the
        // dialog may be gone by then.
        if (UIManager* m = UIManager::Instance()) m->HideDialog();
      },
      {}, {});
}

void GameManager::OnDestroy() {
  // Compare and clear: a duplicate that removed itself must leave the live instance in place.
  if (s_instance.Get() == this) s_instance.Reset();
}

void GameManager::GameStart() {
  // Drops the lobby's AI count back to -1, the value that keeps what the scene has.
  m_iMatchAICount = -1;
  m_pPlayedSceneNameHashSet.clear();
}

void GameManager::SetSceneData(const std::string& sceneName, ETown town) {
  GameManager* live = Instance();
  // Writes go to the live instance even when called on another one; only without a live instance
  // does the object use itself.
  if (!live) live = this;
  // The old name has to be copied before it is overwritten: going from map A to map B leaves A as
  // the previous name and B as the current one.
  live->m_sPreSceneName = live->m_sSceneName;
  live->m_sSceneName = sceneName;
  live->m_eTown = town;
}

void GameManager::LoadScene(const std::string& sceneName, ETown town, bool, bool, bool, bool) {
  eng::SceneManager& scenes = eng::GetEngine().scenes();
  // A map is known when the build lists it or the scene table has its rosters.
  const SceneDataManager* sceneTable = SceneDataManager::Instance();
  const bool known =
      scenes.BuildIndexOf(sceneName) >= 0 || (sceneTable && sceneTable->FindSceneDataEntities(sceneName));
  if (!known) {
    // A name from a save or a panel that this build has no map for: back to the lobby.
    eng::Log::Warning("map '", sceneName, "' is neither in the build nor in the scene table; loading the lobby");
    // This path skips SetSceneData, so the current and previous names and the town keep their old
    // values.
    scenes.LoadScene(StaticInfo::LobbySceneId);
    return;
  }
  SetSceneData(sceneName, town);
  scenes.LoadScene(StaticInfo::WorldSceneId);
}

void GameManager::LoadSceneAndSave(const std::string& sceneName, ETown town, bool a, bool b, bool c, bool d) {
  // Saving runs while the old scene name and town are still set. Without a persist manager the
  // load goes ahead unsaved.
  if (PersistManager* persist = PersistManager::Instance()) persist->SaveAll(true);
  LoadScene(sceneName, town, a, b, c, d);
}

eng::Routine GameManager::ReloadWorld(float delay, std::function<void()> done) {
  m_pReloadWorldOperation = eng::GetEngine().scenes().LoadSceneAsync(StaticInfo::WorldSceneId);
  // When no load could be started the routine ends here and the callback is not called.
  if (!m_pReloadWorldOperation) co_return;
  // Activation is held back before the first wait; otherwise the scene could switch as soon as it
  // had loaded, ahead of the delay.
  m_pReloadWorldOperation->SetAllowSceneActivation(false);
  co_await eng::WaitSeconds{delay};
  m_pReloadWorldOperation->SetAllowSceneActivation(true);
  co_await eng::WaitOperation{m_pReloadWorldOperation.get()};
  // Released before the callback runs, so that a reload started from the callback does not have
  // its new operation cleared.
  m_pReloadWorldOperation.reset();
  if (done) done();
}

eng::Routine GameManager::ReloadWorld() {
  co_await eng::WaitSeconds{3.f};
  eng::GetEngine().scenes().LoadScene(StaticInfo::WorldSceneId);
}

std::string CurrentTownName() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return {};
  // A town without a record (the table holds none in this version) has no name.
  const auto* town = StaticInfo::Instance().m_pTownInitialData.Find(gm->m_eTown);
  // Both the lookup result and the record it points to may be null, hence the two checks.
  return town && *town ? (*town)->m_sName : std::string();
}

}  // namespace hw
