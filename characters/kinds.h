#pragma once
// The role kinds whose templates carry their kind: the third-person role, which faces where the
// camera (the player) or its AI looks and turns in its own frame, and the plain kinds
// (villagers, the zombie, the platform role) that behave as roles.

#include "characters/role.h"

namespace hw {

class TPSRole : public Role {
 public:
  // The role's frame; then, unless it climbs, has lost control or drives, it sets its facing and
  // turns, also while it stands still.
  void AllExecute() override;
  // The role's step without the facing and the turn, the speed always capped by the slope.
  void Move(const eng::Vector3& target) override { MoveStep(target, true); }
};

// Their templates' own fields (a body detail, a talk count, idle and scream sounds) are read by
// nothing.
class Villager : public Role {};
class VillagerChild : public Villager {};
class VillagerSpecial : public Villager {};
class Zombie : public Role {};
class PlatformRole : public Role {};

// Names the kinds, and the animals, for content files.
void RegisterRoleKinds();

}  // namespace hw
