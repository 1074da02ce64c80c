#pragma once
// The one global component of the run. It caches the engine's frame clock once per frame into
// static fields that every subsystem reads (so nothing asks the engine for the time itself),
// computes the frame count's remainders that spread periodic work over frames, keeps the played
// time, carries the lobby's match settings to the world scene, and loads scenes: every map plays
// in the one shared world scene, so loading a map means naming it and reloading that scene.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "data/enums/armies_towns.h"
#include "data/enums/forward.h"
#include "data/enums/item_types.h"
#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "foundation/clock.h"
#include "foundation/match_kinds.h"

namespace eng {
class AsyncOperation;
class RenderPipelineAsset;
class RendererFeature;
struct RendererData;
}

namespace hw {

struct MatchSettleData;
struct BattleSideData;

class GameManager : public eng::Component {
 public:
  // --- The frame clock: written once per frame by the live game manager only. ---
  static inline std::int32_t m_iTimeframeCount = 0;
  static inline float m_fPlayedTime = 0.f;          // seconds, stored as "PlayedTime" on saves
  static inline float m_fTime = 0.f;                // scaled game time, seconds
  static inline float m_fUnscaledTime = 0.f;        // seconds
  static inline float m_fDeltaTime = 0.f;           // scaled frame length, seconds
  static inline float m_fRealtimeSinceStartup = 0.f;
  static inline std::int32_t m_iTimeframeCountRemainder3 = 0, m_iTimeframeCountRemainder4 = 0,
                             m_iTimeframeCountRemainder5 = 0, m_iTimeframeCountRemainder6 = 0,
                             m_iTimeframeCountRemainder7 = 0, m_iTimeframeCountRemainder8 = 0,
                             m_iTimeframeCountRemainder10 = 0, m_iTimeframeCountRemainder11 = 0,
                             m_iTimeframeCountRemainder13 = 0, m_iTimeframeCountRemainder16 = 0,
                             m_iTimeframeCountRemainder17 = 0, m_iTimeframeCountRemainder19 = 0,
                             m_iTimeframeCountRemainder31 = 0;
  static inline bool m_bTimeframeCountRemainder6 = true;  // the frame count is a multiple of 6
  static inline bool m_bTimeframeCountRemainder8 = true;  // ... of 8
  static inline eng::RuntimePlatform m_eRuntimePlatform = eng::RuntimePlatform::LinuxPlayer;

  // --- Offset counters: an object of a periodic kind takes counter mod period as its frame slot
  // when created and increments the counter. The match resets all fourteen. ---
  static inline std::int32_t m_iGroundStateOffsetCounter = 0;                // period 3
  static inline std::int32_t m_iInteractiveCheckOffsetCounter = 0;           // 17
  static inline std::int32_t m_iVehicleMoveOffsetCounter = 0;                // 4
  static inline std::int32_t m_iAnimalDrivableMoveOffsetCounter = 0;         // 8
  static inline std::int32_t m_iSkillLandmineOffsetCounter = 0;              // 6
  static inline std::int32_t m_iPortalOffsetCounter = 0;                     // 6
  static inline std::int32_t m_iLadderPortalOffsetCounter = 0;               // 6
  static inline std::int32_t m_iItemGeneratorIsVisableCheckOffsetCounter = 0;  // 11
  static inline std::int32_t m_iCalculateMovePosOffsetCounter = 0;           // 10
  static inline std::int32_t m_iCalculateFocusPosOffsetCounter = 0;          // 19
  static inline std::int32_t m_iVisableTickOffsetCounter = 0;                // 7
  static inline std::int32_t m_iBlipOffsetCounter = 0;                       // 16
  static inline std::int32_t m_iFlagOffsetCounter = 0;                       // 13
  static inline std::int32_t m_iRoleMoveOffsetCounter = 0;                   // 5
  static void ResetOffsetCounters();

  // Per AI tick interval, the tick offsets handed out so far (keys 0 to 69 once an instance
  // exists). Look-ups of other intervals read 0.
  static inline std::map<std::int32_t, std::int32_t> m_pAITickOffsetCounterDict;
  static std::int32_t AITickOffsetCount(std::int32_t interval);

  static GameManager* Instance() { return s_instance.Get(); }

  // --- Scene flow. ---
  std::string m_sSceneName;
  std::string m_sPreSceneName;
  std::string m_sSceneNameForShow;
  std::int32_t m_iSceneNumberName = 0;
  ETown m_eTown = ETown::None;
  bool m_bFromTransmitTower = false;
  std::set<std::string> m_pPlayedSceneNameHashSet;

  // --- Match settings chosen in the lobby; -1 keeps what the scene has. ---
  EMatchConditionFinish m_eMatchConditionFinish = EMatchConditionFinish::None;
  EMatchConditionFinish m_eSubConditionFinish = EMatchConditionFinish::None;
  EBuildLevel m_eBuildLevel = EBuildLevel::None;
  std::int32_t m_iMatchAICount = -1;
  std::int32_t m_iRoundEndTime = -1;  // seconds
  std::int32_t m_iLevelSelectTeamACount = -1, m_iLevelSelectTeamBCount = -1, m_iLevelSelectTankCount = -1,
               m_iLevelSelectHorseCount = -1, m_iLevelSelectItemGeneratorCount = -1, m_iLevelSelectFlagCount = -1;
  ECharacterType m_eLevelSelectTeamACharacterType{}, m_eLevelSelectTeamBCharacterType{};
  EItemType m_eLevelSelectPrimaryItemTypeTeamA = EItemType::None, m_eLevelSelectPrimaryItemTypeTeamB = EItemType::None;
  EMagicType m_eLevelSelectTeamAMagicAA{}, m_eLevelSelectTeamAMagicAB{}, m_eLevelSelectTeamAMagicAC{},
      m_eLevelSelectTeamBMagicAA{}, m_eLevelSelectTeamBMagicAB{}, m_eLevelSelectTeamBMagicAC{};

  // --- Mode flags. ---
  bool m_bCombat = false, m_bSiege = false, m_bChallengeBoss = false, m_bChallengeBossTemp = false;
  std::int32_t m_iChallengeTower = -1;

  // --- Match records. ---
  std::map<std::int32_t, std::shared_ptr<MatchSettleData>> m_pMatchSettleDataDict;  // by character id
  std::map<std::int32_t, float> m_pGenerateIdTimeDict;  // generator id -> game time it stays spent
  // The two sides of a large-map combat; nothing fills them yet.
  std::shared_ptr<BattleSideData> m_pCombatDataA, m_pCombatDataB;

  // --- Presentation. ---
  float m_fCameraX = 0.f, m_fCameraY = 0.f;
  bool m_bHaveGameController = false;
  float m_fLeftStickHorizontal = 0.f, m_fLeftStickVertical = 0.f;
  bool m_bVirtualCursorLock = true;
  bool m_bCursorLock = true;

  // The render pipeline handles of the quality settings: the pipeline asset in use, taken from
  // the engine's render settings at creation; its renderer data, whose features hold the screen
  // effect at index 0 and the water at 1; and the two features once the settings looked them up.
  std::shared_ptr<eng::RenderPipelineAsset> m_pRenderPipelineAsset;
  std::shared_ptr<eng::RendererData> m_pForwardRendererData;
  std::shared_ptr<eng::RendererFeature> m_pScreenEffectFeature;
  std::shared_ptr<eng::RendererFeature> m_pWaterFeature;
  // The renderer features' names as the game's renderer data lists them.
  static constexpr std::string_view kScreenEffectFeatureName = "ScreenEffect";
  static constexpr std::string_view kWaterFeatureName = "Water";

  // --- Save clocks, restarted by full saves and at match start. ---
  Clock m_pPointSaveClock{10.f};
  Clock m_pAutoSaveClock{20.f};

  float m_fIncomeExpenditureDate = 0.f;
  float m_fAttackPauseEffect = -9999.f;

  // --- Operations. ---
  void Init() {}  // the last start-up step; nothing to do in this version
  void GameStart();
  void SetSceneData(const std::string& sceneName, ETown town);
  // Names the map and reloads the world scene; the four flags are accepted and not used. A map
  // name that neither the build nor the scene table (SceneDataManager) knows loads the lobby
  // instead (logged).
  void LoadScene(const std::string& sceneName, ETown town, bool a, bool b, bool c, bool d);
  void LoadScene(const std::string& sceneName) { LoadScene(sceneName, ETown::None, false, false, false, false); }
  // Saves everything first, then as LoadScene.
  void LoadSceneAndSave(const std::string& sceneName, ETown town, bool a, bool b, bool c, bool d);
  // Background load of the world scene held for `delay` seconds, then activated; `done` runs
  // after the activation.
  eng::Routine ReloadWorld(float delay, std::function<void()> done);
  // Waits 3 s, then loads the world scene synchronously.
  eng::Routine ReloadWorld();
  bool VirtualCursorLock() const { return m_bVirtualCursorLock; }
  void SetVirtualCursorLock(bool v) { m_bVirtualCursorLock = v; }
  void SetCursorLock(bool) {}  // kept for callers; the headless game has no cursor


  // The Android back key's question: yes quits, no closes the dialog.
  static void ShowQuitDialog();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  // The clock fields from the engine, and the remainders from the frame count.
  static void CacheClock(const eng::Engine& engine);
  static void ComputeRemainders(std::int32_t frameCount);

 private:
  std::shared_ptr<eng::AsyncOperation> m_pReloadWorldOperation;
  static inline eng::Handle<GameManager> s_instance;
};

// The display name of the current town, or the empty text when the town has no record.
std::string CurrentTownName();

}  // namespace hw
