// The unit base: placement caches, generator bookkeeping, collect state.
#include "foundation/unit.h"

#include <limits>

#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"

namespace hw {

Unit::Unit() : m_fDestoryTime(-std::numeric_limits<float>::max()) {}

// While linked, the record holds the addresses of this unit's m_bDeadCache and m_pDeathRecord, so
// the link is cut before they go. A unit whose record was taken over has a null m_pDeathRecord and
// leaves the new owner's link alone.
Unit::~Unit() {
  if (m_pDeathRecord) m_pDeathRecord->m_deathLink.Clear();
}

bool Unit::LinkDeathRecord(CharacterData* record) {
  if (m_pDeathRecord) m_pDeathRecord->m_deathLink.Clear();
  m_pDeathRecord = record;
  if (record) {
    // A record followed by another unit stops writing that one's flag, which reads dead until
    // that unit links again.
    if (record->m_deathLink.record) *record->m_deathLink.record = nullptr;
    if (record->m_deathLink.dead) *record->m_deathLink.dead = true;
    // The record keeps addresses of members, so the unit must stay at one address while linked.
    record->m_deathLink.dead = &m_bDeadCache;
    record->m_deathLink.record = &m_pDeathRecord;
  }
  // Written as a negated comparison so that a NaN health reads dead, as 0 does; 0.5 reads alive.
  m_bDeadCache = !record || !(record->Health() > 0.f);
  return m_bDeadCache;
}

void Unit::RemoveFromGenerator() {
  IUnitGenerator* generator = UnitGenerator();
  if (!generator) {
    m_pUnitGenerator.Reset();
    return;
  }
  generator->RemoveGeneratedUnit(*this);
  // The next time counts from now: at game time 100 with a range of 5 to 10 it falls between 105
  // and 110.
  if (generator->WaitBeforeCollected())
    generator->SetNextGenerateTime(
        GameManager::m_fTime +
        eng::GetEngine().random().Range(generator->MinGenerateTime(), generator->MaxGenerateTime()));
  m_pUnitGenerator.Reset();
}

void Unit::OnCreate() {
  m_pTransform = &transform();
  m_eCollectState = ECollectState::Active;
}

void Unit::SetToInactive() { m_eCollectState = ECollectState::Inactive; }

// Does not consult m_bDeadCache, which reads true for a unit without a record.
bool Unit::IsDie() const { return false; }

// Holds the counter's address, not its value, so the inline LocalPosFresh sees the current frame.
const std::int32_t* const Unit::s_frameCount = &GameManager::m_iTimeframeCount;

const eng::Vector3& Unit::RefreshLocalPosCache() {
  m_iLocalPosFrameCount = GameManager::m_iTimeframeCount;
  m_vLocalPosCache = (m_pTransform ? *m_pTransform : transform()).localPosition();
  return m_vLocalPosCache;
}

const eng::Quaternion& Unit::LocalQuaternionCache() {
  if (m_iLocalQuaternionFrameCount != GameManager::m_iTimeframeCount) {
    m_iLocalQuaternionFrameCount = GameManager::m_iTimeframeCount;
    m_qLocalQuaternionCache = (m_pTransform ? *m_pTransform : transform()).localRotation();
  }
  return m_qLocalQuaternionCache;
}

void Unit::SetLocalQuaternionCache(const eng::Quaternion& rotation) {
  m_qLocalQuaternionCache = rotation;
  m_iLocalQuaternionFrameCount = kStaleFrame;
  (m_pTransform ? *m_pTransform : transform()).SetLocalRotation(rotation);
}

eng::Vector3 Unit::ForwardCache() { return LocalQuaternionCache() * StaticInfo::m_vForward; }

void Unit::SetForwardCache(const eng::Vector3& forward) {
  // Without this mark, a ForwardCache call later in the same frame could still return the old
  // direction.
  m_iLocalQuaternionFrameCount = kStaleFrame;
  (m_pTransform ? *m_pTransform : transform()).SetForward(forward);
}

IUnitGenerator* Unit::UnitGenerator() const { return dynamic_cast<IUnitGenerator*>(m_pUnitGenerator.Get()); }

void Unit::Reflect(eng::FieldTable& t) { t.Add("m_fFocusOffset", &Unit::m_fFocusOffset); }

}  // namespace hw
