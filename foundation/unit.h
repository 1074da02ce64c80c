#pragma once
// The base of every world object that others find, aim at or count: its id, the height others
// aim at, its placement cached once per frame (position, rotation, forward), the generator that
// spawned it and where it stands in its removal cycle. Pools, timed helpers, characters and
// items derive from it.
//
// The caches exist because hundreds of units ask for each other's placement many times a frame;
// the first read of a frame reads the node, later reads return the stored value. A rotation
// written through the caches marks the rotation stale so the next read sees it; nothing marks
// the position stale.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class FieldTable;
class Transform;
}  // namespace eng

namespace hw {

class CharacterData;
class Unit;

enum class ECollectState : std::int32_t { None = 0, Active = 1, Inactive = 2, Destory = 3 };

// A generator's persistence rule (stored as one byte).
enum class EGenerateCondition : std::uint8_t {
  None = 0,
  GenerateWriteToPrefs = 1,
  BePickUpWriteToPrefs = 2,
  Kill = 3,
  KillWriteToPrefs = 4,
  InTeam = 5
};

// What a unit knows of the generator that spawned it. The generators (their own subsystem)
// implement it on their component.
class IUnitGenerator {
 public:
  virtual ~IUnitGenerator() = default;
  // Takes the unit out of the set of units it generated and still counts.
  virtual void RemoveGeneratedUnit(Unit& unit) = 0;
  // Whether it waits before counting a unit as collected (and then draws its next time).
  virtual bool WaitBeforeCollected() const = 0;
  virtual float MinGenerateTime() const = 0;  // seconds
  virtual float MaxGenerateTime() const = 0;
  virtual void SetNextGenerateTime(float gameTime) = 0;
  // What the killing blow on a generated character reads: the rule, the generator's id and the
  // rule's value (seconds for Kill).
  virtual EGenerateCondition Condition() const { return EGenerateCondition::None; }
  virtual std::int32_t GeneratorId() const { return 0; }
  virtual float ConditionData() const { return 0.f; }
};

class Unit : public eng::Component {
 public:
  static constexpr std::int32_t kStaleFrame = -9999;

  Unit();
  ~Unit() override;

  // Virtual operations, in slot order.
  // Leaves the generator's set; a waiting generator draws its next generation time.
  virtual void RemoveFromGenerator();
  // Caches the node and marks the unit active. Derived classes that override this call it first.
  void OnCreate() override;
  virtual void SetToInactive();
  virtual bool IsDie() const;

  // The node's local position, read at most once per frame. The registry asks it for every
  // candidate of every query, so the check of the frame is inline.
  const eng::Vector3& LocalPosCache() {
    return m_iLocalPosFrameCount == *s_frameCount ? m_vLocalPosCache : RefreshLocalPosCache();
  }
  // The node's local rotation, read at most once per frame; a write goes to the node at once.
  const eng::Quaternion& LocalQuaternionCache();
  void SetLocalQuaternionCache(const eng::Quaternion& rotation);
  // The cached rotation applied to the world forward; a write turns the node to face it.
  eng::Vector3 ForwardCache();
  void SetForwardCache(const eng::Vector3& forward);

  // The generator, when it still exists and is one.
  IUnitGenerator* UnitGenerator() const;
  // The generator's component (it implements IUnitGenerator), or none.
  void SetUnitGenerator(eng::Component* generator) { m_pUnitGenerator = generator; }

  eng::Transform* m_pTransform = nullptr;  // its placement node, cached when created
  std::int32_t m_iId = 0;
  float m_fFocusOffset = 0.f;  // metres: height of the aim point above the position
  float m_fDestoryTime;        // game time of the final removal; minus the largest float: none
  ECollectState m_eCollectState = ECollectState::None;
  eng::Handle<eng::Component> m_pUnitGenerator;
  bool m_bIsCrouch = false;
  eng::Vector3 m_vLocalPosCache{0.f};
  std::int32_t m_iLocalPosFrameCount = kStaleFrame;
  eng::Quaternion m_qLocalQuaternionCache{1.f, 0.f, 0.f, 0.f};
  std::int32_t m_iLocalQuaternionFrameCount = kStaleFrame;
  // A character's visibility and death, kept beside its position because hundreds of effects
  // read all three every frame. The character's step writes the visibility. The death flag is
  // written by the health record named beside it on every change of its health; a reader whose
  // character's current record is another one (or none) links the current one first.
  bool m_bIsVisable = false;
  bool m_bDeadCache = true;
  CharacterData* m_pDeathRecord = nullptr;

  // Names the record as the one whose health the death flag follows (the last one stops
  // writing it) and answers whether the unit is dead by it; none reads dead.
  bool LinkDeathRecord(CharacterData* record);
  // The death flag of the current record, linking it when it is not yet the linked one.
  bool DeadBy(CharacterData* record) {
    if (record && record == m_pDeathRecord) [[likely]]
      return m_bDeadCache;
    return LinkDeathRecord(record);
  }

  static void Reflect(eng::FieldTable& t);

 private:
  const eng::Vector3& RefreshLocalPosCache();
  // The game manager's frame counter, which every cache compares with.
  static const std::int32_t* const s_frameCount;
};

}  // namespace hw
