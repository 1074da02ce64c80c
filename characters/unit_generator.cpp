// The unit generators' shared timing, limits, range checks and bookkeeping.
#include "characters/unit_generator.h"

#include <vector>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/ground_raycast.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_geometry.h"
#include "foundation/game_util_ids.h"
#include "foundation/text/text_format.h"
#include "foundation/trace.h"

namespace hw {
namespace {

// The list is built on first use, so a registration made during static initialisation finds it
// ready.
std::vector<void (*)()>& MatchResets() {
  static std::vector<void (*)()> resets;
  return resets;
}

// Null outside a match, so callers test the set before using it.
HandleSet<eng::Component>* MatchGeneratorSet() {
  IMatch* match = IMatch::Instance();
  return match ? match->UnitGeneratorSet() : nullptr;
}

// Walks depth first with the node itself first, so entry 0 is the generator's own place and index
// i means the same point in both lists.
void CollectSpawnPoints(eng::Transform& node, std::vector<eng::Vector3>& positions,
                        std::vector<eng::Quaternion>& rotations) {
  positions.push_back(node.position());
  rotations.push_back(node.localRotation());
  for (int i = 0; i < node.childCount(); ++i) CollectSpawnPoints(*node.GetChild(i), positions, rotations);
}

}  // namespace

std::map<std::int32_t, std::string>& UnitGenerator::SceneIds() {
  static std::map<std::int32_t, std::string> ids;
  return ids;
}

void UnitGenerator::AddMatchReset(void (*reset)()) {
  // A function registered twice is kept once, so it runs a single time per reset.
  for (auto* r : MatchResets())
    if (r == reset) return;
  MatchResets().push_back(reset);
}

void UnitGenerator::ResetForMatch() {
  SceneIds().clear();
  for (auto* reset : MatchResets()) reset();
}

void UnitGenerator::OnCreate() {
  Point::OnCreate();
  // A negative chance switches the removal off. A removed generator returns before it claims an
  // id, so it cannot push another one off its number.
  if (m_fRandomDestory >= 0.f && GameUtil::RandomAverage(0.f, 1.f, 2) < m_fRandomDestory) {
    RemoveSelf();
    return;
  }
  m_vGeneratorPos = transform().position();
  m_iId = GameUtil::IdFromPosition(m_vGeneratorPos);
  // Saved keys name generators by id: a later generator whose sum meets an earlier one's takes
  // the next free id, so one key never stands for two generators.
  auto& ids = SceneIds();
  // The search goes upward from the taken id: with 100 and 101 held, the newcomer gets 102.
  if (const auto held = ids.find(m_iId); held != ids.end()) {
    std::int32_t id = m_iId;
    while (ids.contains(id)) id = GameUtil::SaturatingAdd(id, 1);
    eng::Log::Warning("generator '", gameObject().name(), "' has the id ", m_iId, " of '", held->second,
                      "'; it takes ", id);
    m_iId = id;
  }
  ids.emplace(m_iId, gameObject().name());
  m_pSpawnPositions.clear();
  m_pSpawnRotations.clear();
  CollectSpawnPoints(transform(), m_pSpawnPositions, m_pSpawnRotations);
  m_iCheckSlot = GameUtil::NextSpreadSlot(31);
  // Squared once so the range checks can compare squared distances: 50 becomes 2500. Zero or below
  // stays as it is and means no range limit.
  if (m_fActiveDistance > 0.f) m_fActiveDistance *= m_fActiveDistance;
}

void UnitGenerator::RemoveSelf() {
  // The flag makes a second call harmless, and OnStart and OnUpdate test it so a removed generator
  // does no more work.
  if (m_bRemoved) return;
  m_bRemoved = true;
  if (HandleSet<eng::Component>* set = MatchGeneratorSet()) set->Remove(eng::Handle<eng::Component>(this));
  eng::GetEngine().Destroy(&gameObject());
}

void UnitGenerator::OnStart() {
  if (m_bRemoved) return;
  const float now = GameManager::m_fTime;
  // The lifetime starts at the first generation time, not at creation: at time 100 with a first
  // delay of 5 and a lifetime of 60 it ends at 165.
  m_fDestoryTime = now + m_fFirstGenerateTime + m_fMaxDestoryTime;
  m_fGenerateTime = now + m_fFirstGenerateTime;
  if (m_bFirstGenerateRandom) m_fGenerateTime += eng::GetEngine().random().Range(m_fMimGenerateTime, m_fMaxGenerateTime);
  if (m_fActiveDistance > 0.f) {
    const IMatch* match = IMatch::Instance();
    if (Character* player = match ? match->m_pPlayer.Get() : nullptr)
      m_bInRange = GameUtil::SqrDistance(m_vGeneratorPos, player->LocalPosCache()) <= m_fActiveDistance;
  } else {
    m_bInRange = true;
  }
  if (HandleSet<eng::Component>* set = MatchGeneratorSet()) set->Add(eng::Handle<eng::Component>(this));
}

void UnitGenerator::OnUpdate() {
  if (m_bRemoved) return;
  if (m_fActiveDistance > 0.f) {
    // The distance is measured only on the frame that matches this generator's slot; in between,
    // m_bInRange keeps the last answer.
    if (GameManager::m_iTimeframeCountRemainder31 == m_iCheckSlot) {
      const IMatch* match = IMatch::Instance();
      Character* player = match ? match->m_pPlayer.Get() : nullptr;
      if (!player) return;
      if (GameUtil::SqrDistance(m_vGeneratorPos, player->LocalPosCache()) > m_fActiveDistance) {
        // Leaving the range collects the units and stops spawning until a later check finds the
        // player near again.
        DistanceCollectUnit();
        m_bInRange = false;
        return;
      }
      m_bInRange = true;
    }
  } else if (GameManager::m_iTimeframeCountRemainder11 == m_iVisableSlot) {
    IsVisableCheck();
    // The visibility check can remove the generator, so the flag is tested again before anything
    // spawns.
    if (m_bRemoved) return;
  }

  if (m_bAutoRotate && m_bRotationAllowed && m_bInRange) {
    // The units turn 100 degrees per second, whatever the frame rate.
    const float angle = GameManager::m_fDeltaTime * 100.f;
    for (const eng::Handle<Unit>& h : m_pGeneratedHashSet)
      if (Unit* unit = h.Get()) unit->transform().Rotate(eng::vec3::up, angle, eng::Space::Self);
  }

  // Expiry takes more than one update while units remain: they are collected first, and the
  // generator removes itself once the set is empty. A lifetime of zero or below does not expire.
  if (m_fMaxDestoryTime > 0.f && GameManager::m_fTime >= m_fDestoryTime) {
    if (m_pGeneratedHashSet.empty()) {
      RemoveSelf();
      return;
    }
    DestoryCollectUnit();
  } else if (m_bInRange) {
    TryGenerate();
  }
}

void UnitGenerator::OnDestroy() {
  if (HandleSet<eng::Component>* set = MatchGeneratorSet()) set->Remove(eng::Handle<eng::Component>(this));
  if (m_vEntity) {
    IMatch* match = IMatch::Instance();
    // The match may have destroyed the entity already, so its existence is checked first.
    if (EntityManager* world = match ? match->m_pEntityManager : nullptr; world && world->Exists(m_vEntity))
      world->DestroyEntity(m_vEntity);
    m_vEntity = Entity{};
  }
  // The units outlive it; they no longer point here (their handle reads none once it is gone).
}

void UnitGenerator::TryGenerate() {
  const float now = GameManager::m_fTime;
  if (!(now > m_fGenerateTime)) return;
  if (m_bWaitBeforeCollected) {
    // Handles whose unit is gone do not count; one live unit is enough to hold back the next.
    for (const eng::Handle<Unit>& h : m_pGeneratedHashSet)
      if (h) return;
  }
  // A maximum of -1 means no limit.
  if (m_iMaxGenerateCount != -1 && m_iGenerateCount >= m_iMaxGenerateCount) return;
  ++m_iGenerateCount;
  // When waiting for collection the time is not moved on, so the next unit can come as soon as the
  // last one is gone.
  if (!m_bWaitBeforeCollected)
    m_fGenerateTime = now + eng::GetEngine().random().Range(m_fMimGenerateTime, m_fMaxGenerateTime);
  SpawnOne();
}

void UnitGenerator::AddToGenerator(Unit& unit) {
  // The link goes both ways: the set holds the unit, and the unit knows its generator so it can
  // leave the set.
  m_pGeneratedHashSet.Add(eng::Handle<Unit>(&unit));
  unit.SetUnitGenerator(this);
}

void UnitGenerator::RemoveGeneratedUnit(Unit& unit) {
  const eng::Handle<Unit> handle(&unit);
  // A unit no longer in the set is ignored, so its departure is traced once.
  if (!m_pGeneratedHashSet.Remove(handle)) return;
  if (TraceOn(TraceKind::Spawns))
    TraceLine("unspawn").Key("gen", m_iId).Key("what", WhatOf(unit)).Key("why", m_bCollecting ? "collected" : "left");
}

void UnitGenerator::CollectGenerated(Unit& unit) {
  // The flag is up only while the unit leaves, so the trace says "collected" instead of "left".
  // The unit is detached before it goes back to its pool or is destroyed.
  m_bCollecting = true;
  unit.RemoveFromGenerator();
  m_bCollecting = false;
  if (auto* pooled = dynamic_cast<PoolUnitBase*>(&unit))
    pooled->Collect();
  else
    eng::GetEngine().Destroy(&unit.gameObject());
}

std::int32_t UnitGenerator::NextPickIndex(std::size_t listSize) {
  if (listSize == 0) return -1;
  if (m_bOrderedArrange) {
    // The list can be shorter than on the last call, so an index outside it starts again at 0.
    // With three entries the order is 0, 1, 2, 0.
    if (m_iOrderedIndex < 0 || static_cast<std::size_t>(m_iOrderedIndex) >= listSize) m_iOrderedIndex = 0;
    const std::int32_t index = m_iOrderedIndex;
    m_iOrderedIndex = GameUtil::NextIndexWrap(m_iOrderedIndex, static_cast<std::int32_t>(listSize));
    return index;
  }
  return eng::GetEngine().random().Range(0, static_cast<int>(listSize));
}

std::int32_t UnitGenerator::RandomSpawnIndex() const {
  return m_pSpawnPositions.empty() ? -1
                                   : eng::GetEngine().random().Range(0, static_cast<int>(m_pSpawnPositions.size()));
}

std::string UnitGenerator::PrefsKey(char prefix) const {
  // Prefix 'a', town 2, scene 5 and id 100 give "a2_5_100"; without a game manager, town and scene
  // are 0.
  const GameManager* gm = GameManager::Instance();
  const std::int32_t town = gm ? static_cast<std::int32_t>(gm->m_eTown) : 0;
  const std::int32_t scene = gm ? gm->m_iSceneNumberName : 0;
  return FormatText(std::string(1, prefix) + "{0}_{1}_{2}", town, scene, m_iId);
}

void UnitGenerator::TraceSpawn(std::string_view what, const eng::Vector3& at) const {
  if (!TraceOn(TraceKind::Spawns)) return;
  TraceLine("spawn")
      .Key("gen", m_iId)
      .Key("kind", KindName())
      .Key("what", what)
      .Point("at", at.x, at.y, at.z)
      .Key("n", std::to_string(m_iGenerateCount) + "/" + std::to_string(m_iMaxGenerateCount));
}

std::string UnitGenerator::WhatOf(Unit& unit) const { return unit.gameObject().name(); }

void UnitGenerator::Reflect(eng::FieldTable& t) {
  // The base class adds its fields first. Runtime state such as m_bInRange and m_iGenerateCount
  // stays out of the table.
  Unit::Reflect(t);
  t.Add("m_fFirstGenerateTime", &UnitGenerator::m_fFirstGenerateTime);
  t.Add("m_bFirstGenerateRandom", &UnitGenerator::m_bFirstGenerateRandom);
  t.Add("m_fMaxGenerateTime", &UnitGenerator::m_fMaxGenerateTime);
  t.Add("m_fMimGenerateTime", &UnitGenerator::m_fMimGenerateTime);
  t.Add("m_fMaxDestoryTime", &UnitGenerator::m_fMaxDestoryTime);
  t.Add("m_iMaxGenerateCount", &UnitGenerator::m_iMaxGenerateCount);
  t.Add("m_fActiveDistance", &UnitGenerator::m_fActiveDistance);
  t.Add("m_bOrderedArrange", &UnitGenerator::m_bOrderedArrange);
  t.Add("m_bWaitBeforeCollected", &UnitGenerator::m_bWaitBeforeCollected);
  t.Add("m_bSingleton", &UnitGenerator::m_bSingleton);
  t.Add("m_eCondition", &UnitGenerator::m_eCondition);
  t.Add("m_fConditionData", &UnitGenerator::m_fConditionData);
  t.Add("m_bAutoRotate", &UnitGenerator::m_bAutoRotate);
  t.Add("m_fRandomDestory", &UnitGenerator::m_fRandomDestory);
}

}  // namespace hw
