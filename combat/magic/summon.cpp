// The summon unit and the creation of magic characters.
#include "combat/magic/summon.h"

#include <algorithm>

#include "characters/character.h"
#include "data/magic/magic.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "foundation/optimize_group.h"
#include "foundation/game_util_ids.h"

namespace hw {

// The spawn is taken by value, so the new id does not reach the caller's copy.
Character* CreateMagicCharacter(CharacterSpawn spawn) {
  IMatch* match = IMatch::Instance();
  if (!match || match->m_bTornDown) return nullptr;
  spawn.id = GameUtil::NextUniqueId();
  return match->CreateCharacter(spawn);
}

bool MadeCharacterGone(const eng::Handle<Character>& made, eng::Handle<Character> Character::*link,
                       const eng::Handle<Character>& caster) {
  // The link is a member pointer so that each kind of unit can name its own: the summon passes the
  // leader.
  const Character* c = made.Get();
  return !c || c->IsDie() || !c->m_bActiveGo || !(c->*link == caster);
}

void LeaveSlotList(Magic* slot, const Character* character) {
  if (!slot || !slot->m_pMagicUnitList) return;
  // Dead handles go too, so the call is useful even with a null character.
  std::erase_if(*slot->m_pMagicUnitList, [character](const eng::Handle<PoolUnitBase>& h) {
    return !h.Get() || h.Get() == static_cast<const PoolUnitBase*>(character);
  });
}

void Summon::CastDamage(const MagicCastArgs& args) {
  Character* caster = args.caster;
  // Without a caster the unit is only placed at the aimed point and no character is made.
  const eng::Vector3 at = caster ? caster->LocalPosCache() + caster->ForwardCache() * kAhead : args.position;
  Character* made = nullptr;
  if (caster) {
    CharacterSpawn spawn;
    spawn.type = args.summon;
    spawn.team = caster->m_eTeam;
    spawn.position = at;
    spawn.rotation = caster->LocalQuaternionCache();
    spawn.summon = true;
    made = CreateMagicCharacter(spawn);
  }
  m_pSpawned = made;
  Begin(args, "Summon", at, made ? 1 : 0);
  if (made) {
    // OnUpdate compares this link with the unit's shooter; left unset, the summon would count as
    // gone at the next update.
    made->m_pLeaderCharacter = caster;
    if (m_pMagic) {
      if (!m_pMagic->m_pMagicUnitList) m_pMagic->m_pMagicUnitList.emplace();
      // The character itself takes the place in the slot, not this unit.
      m_pMagic->m_pMagicUnitList->emplace_back(made);
    }
  }
  PlayAtCaster(m_pOptimizeGroup.Get(), caster);
}

void Summon::OnUpdate() {
  // A failed creation leaves m_pSpawned null, which also counts as gone, so the unit collects
  // itself.
  if (!MadeCharacterGone(m_pSpawned, &Character::m_pLeaderCharacter, m_pShooter)) return;
  // Must come before Collect, because OnPush clears m_pSpawned.
  LeaveSlotList(m_pMagic.get(), m_pSpawned.Get());
  Collect();
}

void Summon::OnPush() {
  m_pSpawned.Reset();
  AreaMagicUnit::OnPush();
}

void Summon::Reflect(eng::FieldTable& t) { t.Add("m_pOptimizeGroup", &Summon::m_pOptimizeGroup); }

}  // namespace hw
