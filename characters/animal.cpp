#include "characters/animal.h"

#include "data/character_initial.h"
#include "foundation/game_manager.h"

namespace hw {

void Animal::OnStart() {
  Role::OnStart();
  m_pEnableFullBodyBipedIKClock.Stop();
}

void Animal::AllExecute() {
  // The character's frame has already run the stamina step once: an animal's stamina thus moves
  // twice as fast as a person's.
  StaminaHandle();
  SelfHealTick();
  if (m_pInfoUICharacter) UpdateInfoUIPosition();
  if (GameManager::m_bTimeframeCountRemainder6) ClearFrameCaches();
  UpdateLookAtPos();
  if (m_bIsVisable) UpdateJumpAnimator();
  if (m_pRagdollClock.ConsumeUp()) UseRagdoll(false);
}

void Animal::StaminaHandle() {
  Character::StaminaHandle();
  if (!m_pCurrentData) return;
  const float stamina = m_pCurrentData->m_fStamina;
  if (stamina >= MaxStamina())
    m_bRun = true;
  else if (stamina <= 0.f)
    m_bRun = false;
}

}  // namespace hw
