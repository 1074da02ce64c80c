// The shared calling order of a hit on a character.
#include "characters/hit_road.h"

#include <cstdio>
#include <string>

#include "characters/character.h"
#include "characters/character_trace.h"
#include "foundation/game_util_geometry.h"
#include "foundation/trace.h"

namespace hw {
namespace {

const char* g_cause = nullptr;  // main thread only, as hits are

std::string Decimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

void TraceHit(const HitRequest& hit, const HitResult& result) {
  TraceLine line("hit");
  line.Key("attacker", TraceWho(*hit.attacker)).Key("target", TraceWho(*hit.target)).Key("damage", Decimals(hit.damage));
  if (const char* cause = hit.cause ? hit.cause : g_cause) line.Key("cause", cause);
  if (hit.shot != 0) line.Key("shot", hit.shot);
  if (result.headHit) line.Key("head", 1);
  if (result.killed) line.Key("killed", 1);
}

}  // namespace

HitCauseScope::HitCauseScope(const char* cause) : previous_(g_cause) { g_cause = cause; }
HitCauseScope::~HitCauseScope() { g_cause = previous_; }

HitResult ApplyHit(const HitRequest& hit) {
  HitResult result;
  Character* target = hit.target;
  Character* attacker = hit.attacker;
  if (!target || !attacker) return result;
  if (hit.skipInvincible && !target->m_pInvincibleClock.IsUp()) return result;
  result.landed = true;
  const bool wasDead = target->IsDie();
  result.headHit = target->BeHit(*attacker, hit.damage, hit.layer, hit.grade);
  result.killed = !wasDead && target->IsDie();
  if (TraceOn(TraceKind::Hits)) TraceHit(hit, result);
  const bool byPlayer = attacker->IsLocalPlayer();
  if (byPlayer || target->m_bIsVisable) target->BeHitEffect(hit.item, byPlayer, hit.point, hit.direction, result.headHit);
  if (hit.ragdollPush && target->IsDie() && target->m_bIsVisable) {
    const eng::Vector3& along = hit.ownPush ? hit.pushDirection : hit.direction;
    const float length = eng::Magnitude(along);
    const eng::Vector3 u = length > 1e-5f ? along / length : eng::vec3::zero;
    target->RagdollMuscleAddForce(hit.struckNode, u * GameUtil::RagdollHitForce(hit.layer, hit.damage),
                                  hit.ownPush ? hit.pushPoint : hit.point, kRagdollPushDelay);
    result.ragdollPushed = true;
  }
  return result;
}

}  // namespace hw
