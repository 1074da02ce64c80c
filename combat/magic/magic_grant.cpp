// Granting magics to characters.
#include "combat/magic/magic_grant.h"

#include <memory>
#include <vector>

#include "characters/character.h"
#include "data/character_initial.h"
#include "data/magic/magic.h"
#include "data/static_info.h"
#include "foundation/pool/pooled.h"

namespace hw {
namespace {
// Fills a character's four magic slots in order and, for a full set, empties one slot to refill
// it. GrantMagic copies a template into the slot at m_iMagicEmptyIndex and enters that same object
// in the dictionary. GrantReplacingMagic first ends the old slot's units and removes its entry,
// then lets GrantMagic do the filling.
constexpr std::int32_t kSlots = 4;

// The slot's units end: placed units go back to their pools, summoned bodies die.
void EndUnits(Magic& slot) {
  if (!slot.m_pMagicUnitList) return;
  // Iterates over a copy, because a collected unit's OnPush can erase it from the slot's own list
  // during the loop.
  const std::vector<eng::Handle<PoolUnitBase>> units = *slot.m_pMagicUnitList;
  for (const eng::Handle<PoolUnitBase>& h : units) {
    PoolUnitBase* unit = h.Get();
    if (auto* c = dynamic_cast<Character*>(unit)) {
      if (c->m_pCurrentData) c->m_pCurrentData->SetHealth(0.f);
    } else if (unit) {
      unit->Collect();
    }
  }
  slot.m_pMagicUnitList->clear();
}
}  // namespace

void GrantMagic(Character& character, const Magic& tmpl) {
  if (character.m_iMagicEmptyIndex >= kSlots || character.m_pCurrentMagicDict.contains(tmpl.m_eAssetMagicType))
    return;
  if (character.m_pMagicCacheList.size() < kSlots) {
    character.m_pMagicCacheList.clear();
    for (std::int32_t i = 0; i < kSlots; ++i) character.m_pMagicCacheList.push_back(std::make_shared<Magic>(EMagicType::None, i));
  }
  const std::int32_t index = character.m_iMagicEmptyIndex;
  const std::shared_ptr<Magic>& slot = character.m_pMagicCacheList[static_cast<std::size_t>(index)];
  slot->CopyFrom(tmpl, index);
  if (!slot->m_pMagicUnitList) slot->m_pMagicUnitList.emplace();
  character.m_bHaveMagic = true;
  // The dictionary and the cache list share one Magic object, so a change through either shows in
  // both.
  character.m_pCurrentMagicDict[tmpl.m_eAssetMagicType] = slot;
  ++character.m_iMagicEmptyIndex;
  if (slot->m_bAuraOrPassive) character.AuraOrPassive(tmpl);
}

void GrantMagicOfType(Character& character, EMagicType type) {
  const auto* found = StaticInfo::Instance().m_pMagicInitialData.Find(type);
  if (found && *found) GrantMagic(character, **found);
}

void GrantReplacingMagic(Character& character, const Magic& tmpl) {
  // Tested before the eviction, so that a slot is not emptied for a magic the character already
  // holds.
  if (character.m_pCurrentMagicDict.contains(tmpl.m_eAssetMagicType)) return;
  if (character.m_pCurrentMagicDict.size() >= kSlots) {
    // A full set has the index at 4, so slot 0 is refilled and GrantMagic moves the index to 1;
    // the next replacement takes slot 1.
    if (character.m_iMagicEmptyIndex >= kSlots) character.m_iMagicEmptyIndex = 0;
    const std::int32_t index = character.m_iMagicEmptyIndex;
    // The entry of the refilled slot, by its index: the dictionary's order is not the slots'.
    for (auto it = character.m_pCurrentMagicDict.begin(); it != character.m_pCurrentMagicDict.end(); ++it)
      if (it->second && it->second->m_iIndex == index) {
        EndUnits(*it->second);
        character.m_pCurrentMagicDict.erase(it);
        break;
      }
  }
  GrantMagic(character, tmpl);
}

}  // namespace hw
