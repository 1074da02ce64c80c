#pragma once
// The one operation every damage source ends in: the calling order of a hit on a character,
// shared by melee weapons, guns, projectiles, blasts and damaging magic.
//
//   1. a target whose invincible clock runs is skipped (unless the source says otherwise);
//   2. the hit itself (BeHit: zone, armour, health, life steal, hostility, kill credit);
//   3. when the attacker is the local player or the target is visible, the hit's effect
//      (BeHitEffect: blood, sound, flinch);
//   4. when the target is now dead and visible, the ragdoll push the source asks for: the struck
//      bone's muscle, along the blow, with the force of the hit layer and damage, 0.05 s later.

#include <cstdint>

#include "data/enums/item_classes.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class GameObject;
}

namespace hw {

class Character;
class Item;

struct HitRequest {
  Character* attacker = nullptr;  // never null for a hit that lands
  Character* target = nullptr;
  float damage = 0.f;
  std::int32_t layer = 0;  // the struck collider's layer, or a mask (its low five bits count)
  EGrade grade{};
  Item* item = nullptr;  // the hitting item, or none (blasts, magic, vehicles)
  eng::Vector3 point{0.f};
  eng::Vector3 direction{0.f};
  bool skipInvincible = true;
  // The struck collider's node; with `ragdollPush`, a kill pushes its muscle.
  eng::Handle<eng::GameObject> struckNode;
  bool ragdollPush = false;
  // A push along its own direction from its own point, in place of the blow's (a body's sweep
  // pushes back along its path from where it touched; a zero direction pushes nothing).
  bool ownPush = false;
  eng::Vector3 pushDirection{0.f};
  eng::Vector3 pushPoint{0.f};
};

struct HitResult {
  bool landed = false;  // not skipped
  bool headHit = false;
  bool killed = false;  // this hit was the killing blow
  bool ragdollPushed = false;
};

// The weapons' delay before a kill's push lands.
inline constexpr float kRagdollPushDelay = 0.05f;

HitResult ApplyHit(const HitRequest& hit);

}  // namespace hw
