#pragma once
// The base of every point that spawns units over time (characters, items, objects): when the
// first spawn comes, the interval between spawns, the generator's lifetime, the most spawns,
// waiting until the last spawn's units are gone, the activation distance to the player (checked
// on one frame in 31), the spinning of what it made and the bookkeeping of its live units. The
// kinds decide what one spawn makes (SpawnOne) and how their units are collected.
//
// A generator's id is the sum of its position's truncated coordinates, which the persistence
// keys "C{town}_{scene}_{id}" and "I{town}_{scene}_{id}" hold; two generators of one scene whose
// sums meet would share a key, so the later one takes the next id no generator of the scene holds.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "characters/entity.h"
#include "characters/world_objects.h"
#include "engine/core/math.h"
#include "foundation/handle_set.h"

namespace eng {
class FieldTable;
}

namespace hw {

class UnitGenerator : public Point, public IUnitGenerator {
 public:
  // ---- Designer values ----
  float m_fFirstGenerateTime = 0.f;  // seconds after start
  bool m_bFirstGenerateRandom = false;
  float m_fMaxGenerateTime = 8.f;  // bounds of the random interval between spawns, seconds
  float m_fMimGenerateTime = 0.f;
  float m_fMaxDestoryTime = -1.f;  // lifetime after the first spawn; -1 forever
  std::int32_t m_iMaxGenerateCount = -1;  // -1 unlimited
  float m_fActiveDistance = -1.f;  // metres to the player (squared on creation); -1 always active
  bool m_bOrderedArrange = false;
  bool m_bWaitBeforeCollected = true;
  bool m_bSingleton = false;  // a type at most once per match among generators of the kind
  EGenerateCondition m_eCondition = EGenerateCondition::None;
  float m_fConditionData = 0.f;  // seconds a killed one-time character keeps its generator away
  bool m_bAutoRotate = false;
  float m_fRandomDestory = -1.f;  // 0..1: chance-like threshold to remove the generator at once

  // ---- Running values ----
  HandleSet<Unit> m_pGeneratedHashSet;  // the live units it made
  float m_fGenerateTime = 0.f;          // game time the next spawn is due
  std::vector<eng::Vector3> m_pSpawnPositions;
  std::vector<eng::Quaternion> m_pSpawnRotations;
  std::int32_t m_iOrderedIndex = 0;
  bool m_bInRange = false;
  std::int32_t m_iCheckSlot = 0;  // 0..30
  eng::Vector3 m_vGeneratorPos{0.f};
  std::int32_t m_iGenerateCount = 0;
  bool m_bRotationAllowed = true;
  std::int32_t m_iVisableSlot = 0;  // 0..10; item generators set it
  Entity m_vEntity;                 // an entity of the match's world tied to it, or none
  bool m_bRemoved = false;          // removed on creation (random draw, persistence, mode)

  // ---- Life cycle ----
  // Random removal, id, spawn points, check slot, squared distance.
  void OnCreate() override;
  // The due times, the range flag, the match's generator set.
  void OnStart() override;
  // The distance or visibility slot, spinning, expiry and the spawns.
  void OnUpdate() override;
  // Leaves the match's set; its entity goes with it.
  void OnDestroy() override;

  // ---- Virtual operations ----
  // Collects one unit while the player is out of range; the base collects none.
  virtual void DistanceCollectUnit() {}
  // Collects one unit after the lifetime ended; the base collects none.
  virtual void DestoryCollectUnit() {}
  // Joins the unit to the generated set and links it here.
  virtual void AddToGenerator(Unit& unit);
  virtual void IsVisableCheck() {}
  // Makes one spawn; the base makes nothing.
  virtual void SpawnOne() {}
  // Spawns when due and the limits allow it.
  virtual void TryGenerate();
  // The kind's name as the trace gives it.
  virtual std::string_view KindName() const { return "UnitGenerator"; }

  // ---- What units ask (IUnitGenerator) ----
  void RemoveGeneratedUnit(Unit& unit) override;
  bool WaitBeforeCollected() const override { return m_bWaitBeforeCollected; }
  float MinGenerateTime() const override { return m_fMimGenerateTime; }
  float MaxGenerateTime() const override { return m_fMaxGenerateTime; }
  void SetNextGenerateTime(float gameTime) override { m_fGenerateTime = gameTime; }
  EGenerateCondition Condition() const override { return m_eCondition; }
  std::int32_t GeneratorId() const override { return m_iId; }
  float ConditionData() const override { return m_fConditionData; }

  // ---- Shared by the kinds ----
  // The index of the pick list to take: in ordered mode the ordered index (which then advances,
  // wrapping), else a uniform one; -1 for an empty list.
  std::int32_t NextPickIndex(std::size_t listSize);
  // A uniform index of the spawn points.
  std::int32_t RandomSpawnIndex() const;
  // "C{town}_{scene}_{id}" or "I..." for this generator.
  std::string PrefsKey(char prefix) const;
  // Removes the generator's object (persistence, refusals); it spawns nothing more.
  void RemoveSelf();
  // Takes a unit out and returns it to its pool, tracing it as collected.
  void CollectGenerated(Unit& unit);
  // The trace of a spawn (the count already counts it).
  void TraceSpawn(std::string_view what, const eng::Vector3& at) const;
  // What the trace names a generated unit by; the kinds tell.
  virtual std::string WhatOf(Unit& unit) const;

  // The ids the generators of the running scene hold, with the name of the one holding each;
  // emptied with the singleton sets when a match starts.
  static std::map<std::int32_t, std::string>& SceneIds();
  // Empties every kind's singleton set and the scene's ids: a match starts.
  static void ResetForMatch();
  // The kinds add their own set's reset here (once, when their class is first used).
  static void AddMatchReset(void (*reset)());

  static void Reflect(eng::FieldTable& t);

 private:
  bool m_bCollecting = false;  // a collection is taking a unit out (the trace says why)
};

}  // namespace hw
