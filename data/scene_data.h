#pragma once
// The per-map settings component that every map's content carries into the shared world scene:
// the map's match kind and round time, the default number of computer-controlled characters,
// the optional tanks, flags, horses and item generators that the level selection thins out,
// and the map's culling work. Every 21 frames it switches groups of objects on or off by whether
// the player can see or is near their check points (physics blocks, light blocks, distance
// groups); it switches objects on after fixed or random delays; quest areas hand it objects to
// wake when the player comes close. When the player first exists it re-adds the saved running
// quests and the map's own quest.
//
// A scene singleton: the match controller, the settings (the cheaper materials) and the HUD read
// it through its instance. What it needs of the match and the quests is reached through
// SceneDataHooks, which those layers bind.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/enums/quests.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "foundation/clock.h"
#include "foundation/match_kinds.h"
#include "foundation/singleton.h"

namespace eng {
class FieldTable;
class GameObject;
class Material;
class Shader;
}  // namespace eng

namespace hw {

class Unit;

// A group of objects switched together by whether the player sees one of its check points.
struct PhysicsBlock {
  std::vector<eng::Handle<eng::GameObject>> m_pDisableObjectArray;  // switched together
  std::vector<eng::Handle<eng::GameObject>> m_pCheckPointArray;     // their transforms' places count
  std::vector<eng::Vector3> m_pCheckPosArray;                       // taken at start
  float m_fRetainEnableTime = 0.f;  // seconds the objects stay on after the player last saw a point
  std::vector<Clock> m_pClockArray;  // one per object
  std::int32_t m_iCheckPointLength = 0;
  std::int32_t m_iDisableObjectLength = 0;
  bool m_bActive = false;  // the group is on
};

// The same, switched by whether the player is near one of its check points.
struct DistanceActive : PhysicsBlock {
  float m_fOutSqrDistance = 0.f;  // squared metres within which a check point counts as near
};

struct TimeActive {
  eng::Handle<eng::GameObject> m_pActiveGameObject;
  float m_fTime = 0.f;  // seconds after the scene record is created
  Clock m_pClock;
};

// A scene material and the shader it had before the first swap to the cheaper one: kept as a
// pair, so that removing a destroyed material cannot shift another material's shader.
struct SceneMaterial {
  eng::Handle<eng::Material> m_pMaterial;
  std::shared_ptr<const eng::Shader> m_pShader;  // none until the first swap
};

struct SceneDataHooks {
  // The running match's player; none before it is spawned or outside a match.
  std::function<Unit*()> matchPlayer;
  // The save record's running quests.
  std::function<std::vector<EQuestType>()> runningQuests;
  // The quest manager's AddQuest(type, resumed), and its one-argument form, to which the quest
  // log's limit applies.
  std::function<void(EQuestType, bool resumed)> addQuest;
  std::function<void(EQuestType)> addNewQuest;
};

class SceneData : public SingletonComponent<SceneData> {
 public:
  // Squared metres: trigger objects wake within 80 m when the player sees them, within 7 m always.
  static constexpr float kTriggerReachSqrDistance = 6400.f;
  static constexpr float kTriggerNearSqrDistance = 49.f;
  static constexpr int kEvaluationPeriodFrames = 21;
  static constexpr float kNameDelaySeconds = 1.f;
  static constexpr float kNameMessageSeconds = 3.f;

  std::int32_t m_iMatchDefaultAICount = 60;  // when the game manager's count is -1
  EMatchConditionFinish m_eMatchConditionFinish = EMatchConditionFinish::None;
  float m_fRoundEndTime = 32000.f;  // seconds
  // The lowest quality levels at which the physics and the light blocks are evaluated.
  std::int32_t m_iPhysicsBlockQualityLevel = -1;
  std::int32_t m_iLightBlockQualityLevel = -1;

  std::vector<PhysicsBlock> m_pPhysicsBlockList;
  std::vector<PhysicsBlock> m_pLightBlockList;
  std::int32_t m_iPhysicsBlockLength = 0, m_iLightBlockLength = 0;  // taken at start
  std::vector<DistanceActive> m_pDistanceActiveList;
  std::int32_t m_iDistanceActiveLength = 0;
  std::vector<TimeActive> m_pTimeActiveList;

  // Objects switched on after random delays: each time goes to one object of the shuffled list.
  std::vector<eng::Handle<eng::GameObject>> m_pRandomActiveList;
  std::vector<float> m_pRandomActiveTimeList;  // seconds
  std::vector<Clock> m_pRandomActiveClockList;

  // Objects a quest area hid until the player comes close, and their places.
  std::vector<eng::Handle<eng::GameObject>> m_pTriggerPhysicsBlockList;
  std::vector<eng::Vector3> m_pTriggerPhysicsBlockPosList;

  std::vector<eng::Handle<eng::GameObject>> m_pTankArray, m_pFlagArray, m_pHorseArray, m_pItemGeneratorArray;

  std::string m_sQuestType;  // the name of a quest kind to start on this map, or empty
  bool m_bQuestsStarted = false;

  // For the quality settings' cheaper materials.
  std::vector<SceneMaterial> m_pMaterialList;
  std::shared_ptr<const eng::Shader> m_pSimpleShader;
  std::shared_ptr<const eng::Shader> m_pLitShader;
  bool m_bSetUpMaterial = false;

  static inline SceneDataHooks s_hooks;

  // Wakes the previous hand-over's objects that are still hidden, then hides these until the
  // player comes close.
  void AddToTriggerPhysicsBlockList(const std::vector<eng::GameObject*>& objects);
  // Drops the materials that no longer exist, scanning from the end.
  void RemoveMissingMaterials();
  // After 1 s, a pop message of 3 s with the display name of the current map, or of the current
  // town; for the scene's own presentation to start.
  eng::Routine ShowSceneName();
  eng::Routine ShowTownName();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  static void Reflect(eng::FieldTable& t);

 private:
  void ApplyLevelSelect();
  void StartQuests();
  void Evaluate(const eng::Vector3& focus);
  void EvaluateTriggerBlocks(const eng::Vector3& focus);
};

// The first evaluation of a group after start; shared by the three kinds of group.
void StartBlock(PhysicsBlock& block);
// One evaluation of a group: seen (or near) keeps it on and restarts its clocks, unseen lets
// each object go when its clock is up.
void UpdateBlock(PhysicsBlock& block, bool seen);

}  // namespace hw
