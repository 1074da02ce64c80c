// The shared calling order of a hit on a character.
#include "characters/hit_road.h"

#include "characters/character.h"
#include "foundation/game_util_geometry.h"

namespace hw {

HitResult ApplyHit(const HitRequest& hit) {
  HitResult result;
  Character* target = hit.target;
  Character* attacker = hit.attacker;
  // With either side missing, the result keeps its defaults and nothing is called.
  if (!target || !attacker) return result;
  if (hit.skipInvincible && !target->m_pInvincibleClock.IsUp()) return result;
  result.landed = true;
  // Must be read before BeHit, which may kill: a hit on a body already dead then reports killed as
  // false.
  const bool wasDead = target->IsDie();
  result.headHit = target->BeHit(*attacker, hit.damage, hit.layer, hit.grade);
  result.killed = !wasDead && target->IsDie();
  const bool byPlayer = attacker->IsLocalPlayer();
  if (byPlayer || target->m_bIsVisable) target->BeHitEffect(hit.item, byPlayer, hit.point, hit.direction, result.headHit);
  // This asks whether the target is dead, not whether this hit killed it, so a visible body struck
  // again is pushed again.
  if (hit.ragdollPush && target->IsDie() && target->m_bIsVisable) {
    const eng::Vector3& along = hit.ownPush ? hit.pushDirection : hit.direction;
    const float length = eng::Magnitude(along);
    // Dividing by a length near zero would blow up; such a direction becomes zero, and so does the
    // force.
    const eng::Vector3 u = length > 1e-5f ? along / length : eng::vec3::zero;
    target->RagdollMuscleAddForce(hit.struckNode, u * GameUtil::RagdollHitForce(hit.layer, hit.damage),
                                  hit.ownPush ? hit.pushPoint : hit.point, kRagdollPushDelay);
    result.ragdollPushed = true;
  }
  return result;
}

}  // namespace hw
