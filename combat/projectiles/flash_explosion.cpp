// The flash: who sees it and how long each is blinded.
#include "combat/projectiles/flash_explosion.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "combat/magic/buff_kinds.h"
#include "data/magic/magic.h"
#include "data/static_info.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "foundation/pool/pools.h"

namespace hw {

// Takes a flash from its pool and blinds the characters who can see it. The caller must place the
// unit before CastDamage, which reads the flash point from its transform. CastDamage picks the
// candidates by team, state and range; Blind then tests each one's line of sight, plays the sound
// and works out the seconds of blindness. The magic record those seconds come from is looked up
// once, when the object is made.
FlashExplosion* TakeFlashExplosion() {
  static const std::string path = FlashExplosion::kPoolPath;
  return dynamic_cast<FlashExplosion*>(TakePoolUnit(path, FlashExplosion::kLifetime));
}

void FlashExplosion::OnNewGameObject() {
  if (const auto* found = StaticInfo::Instance().m_pMagicInitialData.Find(EMagicType::SkillFlashbang))
    m_pMagic = *found;
}

void FlashExplosion::CastDamage(Character& owner) {
  // Without a record the attack is 0, and so is every duration worked out from it.
  const float attack = m_pMagic ? m_pMagic->m_fAttack : 0.f;
  IMatch* match = IMatch::Instance();
  if (!match) return;
  const eng::Vector3 flash = transform().position();
  const float sqrRange = kRange * kRange;
  auto inRange = [&](Character& c) {
    // Squared distances spare a square root; the limit is strict, so someone exactly 15 m away is
    // out of range.
    return c.m_bActiveGo && !c.IsDie() && eng::SqrDistance(c.LocalPosCache(), flash) < sqrRange;
  };
  // The other teams, invisible characters included, then the thrower.
  for (std::size_t team = 0; team < match->m_pAllCharacterDict.size(); ++team) {
    // The dictionary is indexed by team, so this skips the thrower's mates.
    if (team == static_cast<std::size_t>(owner.m_eTeam)) continue;
    for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[team])
      if (Character* c = h.Get(); c && c != &owner && inRange(*c)) Blind(*c, owner, attack);
  }
  if (inRange(owner)) Blind(owner, owner, attack);
}

void FlashExplosion::Blind(Character& candidate, const Character& owner, float attack) {
  const eng::Vector3 flash = transform().position();
  const eng::Vector3 head = candidate.OffsetHeadPos();
  if (eng::Physics::Linecast(head, flash, StaticInfo::GroundLayerMask, eng::QueryTriggers::Ignore)) return;
  const float angle = eng::Angle(candidate.m_vLookAtPos - head, flash - head);
  const float t = angle < 90.f ? attack : attack * kAwayShare;
  if (eng::AudioSource* source = m_pAudioSource.Get()) source->Play();
  // With an attack of 4, the thrower gets 4 s facing the flash or 1.6 s facing away; anyone else
  // gets 7 s or 2.8 s. An angle of exactly 90 degrees counts as away.
  const float seconds = &candidate == &owner ? t : t * kOthersFactor;
  if (BlindnessBuff* buff = TakeBuffFor<BlindnessBuff>(candidate, seconds)) buff->CastDamage(candidate);
}

void FlashExplosion::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_pAudioSource", &FlashExplosion::m_pAudioSource);
}

}  // namespace hw
