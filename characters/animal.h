#pragma once
// The animals: roles that run until their stamina is spent and walk until it is full again, with
// no aim, grounder or full-body IK of their own, and a frame of their own that leaves out the
// reload timer, the aim, the interaction scan and the player's pick-up.

#include "characters/role.h"

namespace hw {

class Animal : public Role {
 public:
  // The role's start; the full-body IK never wakes on its own afterwards.
  void OnStart() override;
  void AllExecute() override;
  // The character's rule, and the run flag follows the stamina: on when full, off when spent.
  void StaminaHandle() override;
  void UpdateAimIKWeight() override {}
  void GrounderIKHandle() override {}
  void FullBodyBipedIKHandle() override {}
};

}  // namespace hw
