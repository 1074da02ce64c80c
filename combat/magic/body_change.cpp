// Putting a character of another type in a body's place.
#include "combat/magic/body_change.h"

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "data/stack_item.h"
#include "foundation/game_util_ids.h"

namespace hw {

// Health, stamina and mana are read into locals first, because the body is collected before its
// successor exists, and they overwrite the new character's own values once it is made. `slots` is
// handed on by address and used after that collect, so it must not be the body's own backpack
// list; DogMagicBuff::TurnBack passes a copy.
Character* ChangeBody(Character& body, ECharacterType type, ETeam team, const std::vector<StackItem>& slots,
                      const std::string& name) {
  IMatch* match = IMatch::Instance();
  if (!match || match->m_bTornDown) return nullptr;
  const CharacterData* data = body.m_pCurrentData.get();
  const float health = data ? data->Health() : 0.f;
  const float stamina = data ? data->m_fStamina : 0.f;
  const float mana = data ? data->m_fMana : 0.f;
  CharacterSpawn spawn;
  spawn.id = body.m_iId;
  spawn.type = type;
  spawn.team = team;
  spawn.revive = body.m_bRevive;
  spawn.slots = &slots;
  spawn.persist = body.m_pCharacterPersist;
  spawn.position = body.LocalPosCache();
  spawn.rotation = body.LocalQuaternionCache();
  spawn.clone = body.m_bIsClone;
  spawn.summon = body.m_bIsSummon;
  // The body leaves before the new character comes under the same id.
  body.m_bCreateForPool = true;
  body.Collect();
  Character* made = match->CreateCharacter(spawn);
  // The old body has already been collected here, so a null result leaves the caller with neither
  // character.
  if (!made) return nullptr;
  if (CharacterData* d = made->m_pCurrentData.get()) {
    d->SetHealth(health);
    d->m_fStamina = stamina;
    d->m_fMana = mana;
  }
  auto* role = dynamic_cast<Role*>(made);
  // The name is applied only to a Role that has its info label.
  if (role && role->m_pInfoUICharacter) role->m_sInfoName = name;
  if (GameUtil::IsPlayerId(made->m_iId)) {
    match->SetSelectedRole(*made);
    if (role && Role::s_hudButtonSprites) Role::s_hudButtonSprites(*role);
    if (Role::s_hud.refreshHealth) Role::s_hud.refreshHealth();
  }
  return made;
}

}  // namespace hw
