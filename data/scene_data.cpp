/*
 * Runs the timed, visibility and distance switching of a map's objects, and starts its quests.
 * OnCreate hides the delayed objects and applies the level selection, OnStart records check
 * positions and group lengths, and OnUpdate then wakes delayed objects each frame. Once a player
 * exists, OnUpdate starts the quests a single time and, on every 21st frame, passes the player's
 * focus point to Evaluate. Groups go through StartBlock and UpdateBlock whatever their kind; only
 * the test for seen or near differs. Objects are held by handle, and one that no longer exists is
 * passed over when switched.
 */
#include "data/scene_data.h"

#include <algorithm>

#include "data/scene_data_manager.h"
#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_collections.h"
#include "foundation/enum_traits.h"
#include "foundation/game_util_geometry.h"
#include "foundation/settings/game_settings.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/unit.h"

namespace hw {
namespace {

void SetActive(const eng::Handle<eng::GameObject>& h, bool active) {
  if (eng::GameObject* o = h.Get()) o->SetActive(active);
}

// Element i on when i < count, else off; a count of -1 leaves the objects as placed.
void Thin(const std::vector<eng::Handle<eng::GameObject>>& objects, std::int32_t count) {
  if (count == -1) return;
  // With five objects and a count of 2, objects 0 and 1 go on and 2 to 4 go off. The signed
  // comparison matters: a count below -1 switches all off, where an unsigned one would turn it
  // into a huge number and switch all on.
  for (std::size_t i = 0; i < objects.size(); ++i) SetActive(objects[i], static_cast<std::int64_t>(i) < count);
}

// Nothing of the ground lies between the two points (trigger colliders do not block).
bool Unobstructed(const eng::Vector3& from, const eng::Vector3& to) {
  return !eng::Physics::Linecast(from, to, StaticInfo::GroundLayerMask, eng::QueryTriggers::Ignore);
}

// Bounds a recorded length by the real size, so that loops stay inside the vector: for a size of
// 4, a record of -1 gives 0 and one of 9 gives 4.
std::size_t Count(std::int32_t recorded, std::size_t size) {
  return std::min(static_cast<std::size_t>(std::max(recorded, 0)), size);
}

}  // namespace

void StartBlock(PhysicsBlock& block) {
  // A group without objects keeps its length of 0, by which Evaluate skips it.
  if (block.m_pDisableObjectArray.empty()) return;
  // Idle clocks are up from the start: an unseen group goes off at its first evaluation.
  block.m_pClockArray.assign(block.m_pDisableObjectArray.size(), Clock(block.m_fRetainEnableTime));
  block.m_pCheckPosArray.clear();
  for (const auto& point : block.m_pCheckPointArray) {
    const eng::GameObject* o = point.Get();
    // Positions are copied once, so a check point that moves later is not followed. One that no
    // longer exists counts as the world origin, which keeps the positions in step with the points.
    block.m_pCheckPosArray.push_back(o ? o->transform().position() : eng::Vector3(0.f));
  }
  block.m_iCheckPointLength = static_cast<std::int32_t>(block.m_pCheckPosArray.size());
  block.m_iDisableObjectLength = static_cast<std::int32_t>(block.m_pDisableObjectArray.size());
  // Nothing is switched here; the group is only marked as on. Without the mark, UpdateBlock would
  // take it for off and return before it could hide an unseen group.
  block.m_bActive = true;
}

void UpdateBlock(PhysicsBlock& block, bool seen) {
  const bool wasOff = !block.m_bActive;
  const std::size_t objects =
      std::min(Count(block.m_iDisableObjectLength, block.m_pDisableObjectArray.size()), block.m_pClockArray.size());
  if (seen) {
    // Restarting at each sighting makes the retain time count from the last one. With 5 seconds, a
    // group that drops out of view briefly stays on and does not flicker.
    for (std::size_t i = 0; i < objects; ++i) block.m_pClockArray[i].Restart();
    if (wasOff) {
      block.m_bActive = true;
      for (std::size_t i = 0; i < objects; ++i) SetActive(block.m_pDisableObjectArray[i], true);
    }
    return;
  }
  if (wasOff) return;
  for (std::size_t i = 0; i < objects; ++i) {
    if (!block.m_pClockArray[i].IsUp()) continue;
    block.m_bActive = false;
    SetActive(block.m_pDisableObjectArray[i], false);
  }
}

void SceneData::RemoveMissingMaterials() {
  // Going backwards, an erase moves only entries already visited. The test comes before the
  // decrement, so an empty list ends at once and the unsigned index never wraps inside the loop.
  for (std::size_t i = m_pMaterialList.size(); i-- > 0;)
    if (!m_pMaterialList[i].m_pMaterial) m_pMaterialList.erase(m_pMaterialList.begin() + static_cast<std::ptrdiff_t>(i));
}

void SceneData::OnCreate() {
  SingletonComponent<SceneData>::OnCreate();
  // A component that did not become the instance stops here, before it hides or thins any objects.
  if (!IsAlive() || Instance() != this) return;
  RemoveMissingMaterials();

  for (TimeActive& t : m_pTimeActiveList) {
    t.m_pClock = Clock(t.m_fTime);
    t.m_pClock.Restart();
    SetActive(t.m_pActiveGameObject, false);
  }

  // Each delay goes to one object: with lists of different lengths the extra objects stay as
  // placed and the extra delays are dropped.
  if (m_pRandomActiveList.size() != m_pRandomActiveTimeList.size()) {
    eng::Log::Warning("scene record '", gameObject().name(), "': ", m_pRandomActiveList.size(),
                      " random objects but ", m_pRandomActiveTimeList.size(), " delays; using ",
                      std::min(m_pRandomActiveList.size(), m_pRandomActiveTimeList.size()));
    // Trimming comes before the hiding below, so the surplus is never switched off. With five
    // objects and three delays, the last two objects stay as placed and take no part in the
    // shuffle.
    const std::size_t n = std::min(m_pRandomActiveList.size(), m_pRandomActiveTimeList.size());
    m_pRandomActiveList.resize(n);
    m_pRandomActiveTimeList.resize(n);
  }
  m_pRandomActiveClockList.clear();
  for (float seconds : m_pRandomActiveTimeList) {
    m_pRandomActiveClockList.emplace_back(seconds);
    m_pRandomActiveClockList.back().Restart();
  }
  for (const auto& h : m_pRandomActiveList) SetActive(h, false);
  // So that the delays fall on random objects.
  GameUtil::Shuffle(m_pRandomActiveList);

  ApplyLevelSelect();
}

// The game manager's choices override the map's own settings; None and -1 mean no choice and leave
// the map's value.
void SceneData::ApplyLevelSelect() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (gm->m_eMatchConditionFinish != EMatchConditionFinish::None) m_eMatchConditionFinish = gm->m_eMatchConditionFinish;
  Thin(m_pTankArray, gm->m_iLevelSelectTankCount);
  Thin(m_pFlagArray, gm->m_iLevelSelectFlagCount);
  Thin(m_pHorseArray, gm->m_iLevelSelectHorseCount);
  Thin(m_pItemGeneratorArray, gm->m_iLevelSelectItemGeneratorCount);
  if (gm->m_iRoundEndTime != -1) m_fRoundEndTime = static_cast<float>(gm->m_iRoundEndTime);
}

void SceneData::OnStart() {
  for (PhysicsBlock& b : m_pPhysicsBlockList) StartBlock(b);
  for (PhysicsBlock& b : m_pLightBlockList) StartBlock(b);
  for (DistanceActive& d : m_pDistanceActiveList) StartBlock(d);
  // Evaluate goes by these recorded lengths, so groups appended after the start are not evaluated.
  m_iPhysicsBlockLength = static_cast<std::int32_t>(m_pPhysicsBlockList.size());
  m_iLightBlockLength = static_cast<std::int32_t>(m_pLightBlockList.size());
  m_iDistanceActiveLength = static_cast<std::int32_t>(m_pDistanceActiveList.size());
}

void SceneData::AddToTriggerPhysicsBlockList(const std::vector<eng::GameObject*>& objects) {
  // Objects of an earlier hand-over that the player never reached would stay hidden for good.
  for (const auto& h : m_pTriggerPhysicsBlockList) SetActive(h, true);
  m_pTriggerPhysicsBlockList.clear();
  m_pTriggerPhysicsBlockPosList.clear();
  for (eng::GameObject* o : objects) {
    if (!o) continue;
    o->SetActive(false);
    m_pTriggerPhysicsBlockList.emplace_back(o);
    // Pushed together with the handle, because EvaluateTriggerBlocks pairs the two lists by index.
    // Null entries were skipped for both.
    m_pTriggerPhysicsBlockPosList.push_back(o->transform().position());
  }
}

void SceneData::OnUpdate() {
  for (std::size_t i = m_pTimeActiveList.size(); i-- > 0;) {
    TimeActive& t = m_pTimeActiveList[i];
    if (!t.m_pClock.ConsumeUp()) continue;
    SetActive(t.m_pActiveGameObject, true);
    m_pTimeActiveList.erase(m_pTimeActiveList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Object, delay and clock belong together by index, so all three are erased at the same place.
  // These timers run even while there is no player.
  for (std::size_t i = m_pRandomActiveClockList.size(); i-- > 0;) {
    if (!m_pRandomActiveClockList[i].ConsumeUp()) continue;
    const auto at = static_cast<std::ptrdiff_t>(i);
    if (i < m_pRandomActiveList.size()) {
      SetActive(m_pRandomActiveList[i], true);
      m_pRandomActiveList.erase(m_pRandomActiveList.begin() + at);
    }
    if (i < m_pRandomActiveTimeList.size()) m_pRandomActiveTimeList.erase(m_pRandomActiveTimeList.begin() + at);
    m_pRandomActiveClockList.erase(m_pRandomActiveClockList.begin() + at);
  }

  Unit* player = s_hooks.matchPlayer ? s_hooks.matchPlayer() : nullptr;
  if (!player) return;
  if (!m_bQuestsStarted) StartQuests();
  if (GameManager::m_iTimeframeCount % kEvaluationPeriodFrames != 0) return;
  eng::Vector3 focus = player->LocalPosCache();
  focus.y += player->m_fFocusOffset;
  Evaluate(focus);
}

void SceneData::StartQuests() {
  // Set before any hook is called, so the quests are started once per component, even if a hook is
  // unbound.
  m_bQuestsStarted = true;
  // The saved quests come first, so the map's own quest, which is subject to the log's limit, is
  // added after them.
  if (s_hooks.runningQuests && s_hooks.addQuest)
    for (EQuestType type : s_hooks.runningQuests()) s_hooks.addQuest(type, true);
  if (m_sQuestType.empty()) return;
  // The name comes with the map's content: one the quest table lacks is skipped.
  if (const auto type = EnumFromName<EQuestType>(m_sQuestType)) {
    if (s_hooks.addNewQuest) s_hooks.addNewQuest(*type);
  } else {
    eng::Log::Warning("scene record '", gameObject().name(), "': no quest kind named '", m_sQuestType,
                      "'; the map starts no quest of its own");
  }
}

void SceneData::Evaluate(const eng::Vector3& focus) {
  auto seenFrom = [&focus](const PhysicsBlock& b) {
    const std::size_t points = Count(b.m_iCheckPointLength, b.m_pCheckPosArray.size());
    // A group without check points counts as seen and therefore stays on.
    if (points == 0) return true;
    for (std::size_t i = 0; i < points; ++i)
      if (Unobstructed(b.m_pCheckPosArray[i], focus)) return true;
    return false;
  };
  auto evaluateAll = [&](std::vector<PhysicsBlock>& blocks, std::int32_t length) {
    for (std::size_t i = 0; i < Count(length, blocks.size()); ++i) {
      PhysicsBlock& b = blocks[i];
      if (b.m_iDisableObjectLength > 0) UpdateBlock(b, seenFrom(b));
    }
  };
  // Below the required level the groups are not evaluated at all and keep their present state: a
  // block level of 2 is skipped at quality 1, while the default of -1 admits quality 0 and up.
  if (GameSettings::QualityLevel >= m_iPhysicsBlockQualityLevel) evaluateAll(m_pPhysicsBlockList, m_iPhysicsBlockLength);
  if (GameSettings::QualityLevel >= m_iLightBlockQualityLevel) evaluateAll(m_pLightBlockList, m_iLightBlockLength);

  for (std::size_t i = 0; i < Count(m_iDistanceActiveLength, m_pDistanceActiveList.size()); ++i) {
    DistanceActive& d = m_pDistanceActiveList[i];
    if (d.m_iDisableObjectLength <= 0) continue;
    const std::size_t points = Count(d.m_iCheckPointLength, d.m_pCheckPosArray.size());
    // As with the visibility groups, having no check points means the group stays on. Otherwise
    // the first point in reach settles it, compared in squared metres: a limit of 900 means 30 m.
    bool near = points == 0;
    for (std::size_t p = 0; p < points && !near; ++p)
      near = GameUtil::SqrDistance(d.m_pCheckPosArray[p], focus) <= d.m_fOutSqrDistance;
    UpdateBlock(d, near);
  }
  EvaluateTriggerBlocks(focus);
}

void SceneData::EvaluateTriggerBlocks(const eng::Vector3& focus) {
  const std::size_t n = std::min(m_pTriggerPhysicsBlockList.size(), m_pTriggerPhysicsBlockPosList.size());
  for (std::size_t i = n; i-- > 0;) {
    const eng::Vector3& pos = m_pTriggerPhysicsBlockPosList[i];
    const float d = GameUtil::SqrDistance(pos, focus);
    // The distance tests come first, so the line test is made only between 7 and 80 m. At 5 m (25)
    // an object wakes even behind ground, at 10 m (100) it needs a clear line, and at 90 m (8100)
    // it waits.
    if (!(d < kTriggerReachSqrDistance) || !(d < kTriggerNearSqrDistance || Unobstructed(pos, focus))) continue;
    SetActive(m_pTriggerPhysicsBlockList[i], true);
    const auto at = static_cast<std::ptrdiff_t>(i);
    m_pTriggerPhysicsBlockList.erase(m_pTriggerPhysicsBlockList.begin() + at);
    m_pTriggerPhysicsBlockPosList.erase(m_pTriggerPhysicsBlockPosList.begin() + at);
    // Spreads the waking over time: three objects in reach need three evaluations, the last 42
    // frames after the first. The scan starts at the end, so later entries wake first.
    return;  // one per evaluation
  }
}

eng::Routine SceneData::ShowSceneName() {
  co_await eng::WaitSeconds{kNameDelaySeconds};
  // The instances are fetched after the wait, since they may change or disappear during that
  // second.
  const GameManager* gm = GameManager::Instance();
  const SceneDataManager* table = SceneDataManager::Instance();
  UIManager* ui = UIManager::Instance();
  // A map name without a row (from a save) shows nothing.
  const std::string* name = gm && table ? table->FindSceneName(gm->m_sSceneName) : nullptr;
  if (ui && name) ui->ShowPopMessage(*name, kNameMessageSeconds, false);
}

eng::Routine SceneData::ShowTownName() {
  co_await eng::WaitSeconds{kNameDelaySeconds};
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(CurrentTownName(), kNameMessageSeconds, false);
}

// Ties each text name to a member, so renaming a field means changing both. Running state such as
// clocks and trigger lists is not registered.
void SceneData::Reflect(eng::FieldTable& t) {
  t.Add("m_iMatchDefaultAICount", &SceneData::m_iMatchDefaultAICount);
  t.Add("m_eMatchConditionFinish", &SceneData::m_eMatchConditionFinish);
  t.Add("m_fRoundEndTime", &SceneData::m_fRoundEndTime);
  t.Add("m_iPhysicsBlockQualityLevel", &SceneData::m_iPhysicsBlockQualityLevel);
  t.Add("m_iLightBlockQualityLevel", &SceneData::m_iLightBlockQualityLevel);
  t.Add("m_pRandomActiveList", &SceneData::m_pRandomActiveList);
  t.Add("m_pRandomActiveTimeList", &SceneData::m_pRandomActiveTimeList);
  t.Add("m_pTankArray", &SceneData::m_pTankArray);
  t.Add("m_pFlagArray", &SceneData::m_pFlagArray);
  t.Add("m_pHorseArray", &SceneData::m_pHorseArray);
  t.Add("m_pItemGeneratorArray", &SceneData::m_pItemGeneratorArray);
  t.Add("m_sQuestType", &SceneData::m_sQuestType);
}

}  // namespace hw
