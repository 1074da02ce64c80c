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

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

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
    return LocalPosFresh() ? m_vLocalPosCache : RefreshLocalPosCache();
  }
  // Whether the position was read from the node this frame.
  bool LocalPosFresh() const { return m_iLocalPosFrameCount == *s_frameCount; }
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
  ECollectState m_eCollectState = ECollectState::None;
  // From here to the death record: one cache line on a character (which is aligned to lines),
  // the fields hundreds of effects read every frame.
  float m_fFocusOffset = 0.f;  // metres: height of the aim point above the position
  bool m_bIsCrouch = false;
  eng::Vector3 m_vLocalPosCache{0.f};
  std::int32_t m_iLocalPosFrameCount = kStaleFrame;
  // A character's visibility and death, kept beside its position because hundreds of effects
  // read all three every frame. The character's step writes the visibility.
  // The death flag is written by the health record named beside it on every change of its
  // health; setting a character's current record names the new one (CurrentRecord). With no
  // record named (none, or another unit took the link) the flag reads dead, so a reader that
  // sees it alive needs no other test, and one that sees it dead with no record links the
  // current one.
  bool m_bIsVisable = false;
  bool m_bDeadCache = true;
  CharacterData* m_pDeathRecord = nullptr;
  float m_fDestoryTime;  // game time of the final removal; minus the largest float: none
  eng::Handle<eng::Component> m_pUnitGenerator;
  eng::Quaternion m_qLocalQuaternionCache{1.f, 0.f, 0.f, 0.f};
  std::int32_t m_iLocalQuaternionFrameCount = kStaleFrame;

  // Names the record as the one whose health the death flag follows (the last one stops
  // writing it) and answers whether the unit is dead by it; none reads dead. Pass only the
  // unit's current record: a named record is always the current one.
  bool LinkDeathRecord(CharacterData* record);

  static void Reflect(eng::FieldTable& t);

 private:
  const eng::Vector3& RefreshLocalPosCache();
  // The game manager's frame counter, which every cache compares with.
  static const std::int32_t* const s_frameCount;
};

// A character's current health record. Setting it names the new record to the unit's death
// flag at once, so the flag's readers need not look at the record to know it is still the one.
class CurrentRecord {
 public:
  explicit CurrentRecord(Unit& unit) : m_unit(&unit) {}
  CurrentRecord(const CurrentRecord&) = delete;
  CurrentRecord& operator=(const CurrentRecord&) = delete;

  CurrentRecord& operator=(std::shared_ptr<CharacterData> record) {
    m_record = std::move(record);
    m_unit->LinkDeathRecord(m_record.get());
    return *this;
  }
  CurrentRecord& operator=(std::nullptr_t) { return *this = std::shared_ptr<CharacterData>(); }

  CharacterData* get() const { return m_record.get(); }
  CharacterData* operator->() const { return m_record.get(); }
  CharacterData& operator*() const { return *m_record; }
  explicit operator bool() const { return m_record != nullptr; }
  operator const std::shared_ptr<CharacterData>&() const { return m_record; }
  friend bool operator==(const CurrentRecord& r, std::nullptr_t) { return r.m_record == nullptr; }

 private:
  std::shared_ptr<CharacterData> m_record;
  Unit* m_unit;
};

}  // namespace hw
