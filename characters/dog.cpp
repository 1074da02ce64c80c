/*
 * Adds item scanning and pick-up to the animal's frame and limits riding by the time left in the
 * round. The scan and the rider check read the same clock, but exactly 60 seconds already admits a
 * rider while the scan needs less.
 */
#include "characters/dog.h"

#include "characters/character_services.h"
#include "characters/role_interaction.h"
#include "foundation/game_manager.h"

namespace hw {

float Dog::RoundTimeLeft() {
  const IMatch* match = IMatch::Instance();
  return match ? match->RoundTimeLeft() : IMatch::kUntimedRoundSeconds;
}

void Dog::AllExecute() {
  Animal::AllExecute();
  const bool local = IsLocalPlayer();
  if ((local || RoundTimeLeft() < kLastMinute) && !LoseControl()) ScanInteraction(true);
  if (!local) return;
  AutoPickUpNearestItem(true);
  if (!RoleInteraction::s_bTreasureBoxShow && RoleInteraction::s_world.hideTreasureBox)
    RoleInteraction::s_world.hideTreasureBox();
  UpdateReloadTimer();
  if (GameManager::m_bTimeframeCountRemainder6) m_pNearestItem.Reset();
}

bool Dog::AcceptsRider() const { return RoundTimeLeft() <= kLastMinute; }

void Dog::DriverEnter(Character& role, bool keep) {
  // Checked here again, so a caller that did not ask AcceptsRider first still cannot mount early.
  if (!AcceptsRider()) return;
  AnimalDrivable::DriverEnter(role, keep);
}

}  // namespace hw
