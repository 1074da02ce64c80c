// The clone unit.
#include "combat/magic/clone.h"

#include "characters/character.h"
#include "combat/magic/summon.h"
#include "data/magic/magic.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "foundation/optimize_group.h"

namespace hw {

// Spawns copies of the caster around it and keeps one pooled unit out until the last of them is
// gone. CastDamage asks RingAngles for as many places as LiveClones leaves under the cast's count,
// and files each new body both in m_pSpawned and in the slot's unit list. OnUpdate takes gone
// bodies out of both lists and collects the unit once m_pSpawned is empty.
std::vector<float> Clone::RingAngles(int count) {
  std::vector<float> angles;
  float angle = 0.f, step = kFirstStep;
  for (int i = 0; i < count; ++i) {
    angles.push_back(angle);
    // The exact float test holds because 90, 45 and 22.5 and their sums have no rounding error:
    // 270 + 90 is 360, so the fifth angle is 45.
    if (angle + step == 360.f) {
      step *= 0.5f;
      angle = step;
    } else {
      angle += step;
    }
  }
  return angles;
}

namespace {

// The slot's clones still standing (the dead leave the list in their unit's next frame).
int LiveClones(const Magic* slot) {
  if (!slot || !slot->m_pMagicUnitList) return 0;
  int n = 0;
  for (const eng::Handle<PoolUnitBase>& h : *slot->m_pMagicUnitList) {
    const auto* c = dynamic_cast<const Character*>(h.Get());
    if (c && c->m_bActiveGo && !c->IsDie()) ++n;
  }
  return n;
}

}  // namespace

void Clone::CastDamage(const MagicCastArgs& args) {
  Character* caster = args.caster;
  const eng::Vector3 at = caster ? caster->LocalPosCache() : args.position;
  m_pSpawned.clear();
  if (caster) {
    const eng::Vector3 forward = caster->ForwardCache();
    // LiveClones runs once, before the loop adds to the slot's list. With a count of 4 and 3
    // alive, one clone is made, at angle 0; a zero or negative rest makes none.
    for (float angle : RingAngles(args.count - LiveClones(args.slot.get()))) {
      CharacterSpawn spawn;
      spawn.type = caster->m_eCharacterType;
      spawn.team = caster->m_eTeam;
      spawn.slots = &caster->m_pBackPackDataList;
      spawn.position = at + (eng::AngleAxis(angle, eng::vec3::up) * forward) * kRing;
      spawn.rotation = caster->LocalQuaternionCache();
      spawn.clone = true;
      Character* made = CreateMagicCharacter(spawn);
      if (!made) continue;
      made->m_pCloneMother = caster;
      m_pSpawned.emplace_back(made);
      if (Magic* slot = args.slot.get()) {
        if (!slot->m_pMagicUnitList) slot->m_pMagicUnitList.emplace();
        slot->m_pMagicUnitList->emplace_back(made);
      }
    }
  }
  Begin(args, "Clone", at, static_cast<std::int32_t>(m_pSpawned.size()));
  PlayAtCaster(m_pOptimizeGroup.Get(), caster);
  if (m_pSpawned.empty()) Collect();
}

void Clone::OnUpdate() {
  // Walks backwards so that an erase does not shift the entries still to be visited.
  for (std::size_t i = m_pSpawned.size(); i-- > 0;) {
    if (!MadeCharacterGone(m_pSpawned[i], &Character::m_pCloneMother, m_pShooter)) continue;
    LeaveSlotList(m_pMagic.get(), m_pSpawned[i].Get());
    m_pSpawned.erase(m_pSpawned.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (m_pSpawned.empty()) Collect();
}

void Clone::OnPush() {
  m_pSpawned.clear();
  AreaMagicUnit::OnPush();
}

void Clone::Reflect(eng::FieldTable& t) { t.Add("m_pOptimizeGroup", &Clone::m_pOptimizeGroup); }

}  // namespace hw
