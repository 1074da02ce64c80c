// The strike aura and the passive magics.
#include "combat/magic/buff_passives.h"

#include "characters/character.h"
#include "combat/items/item.h"
#include "combat/magic/buff_kinds.h"
#include "data/magic/magic.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace hw {

// ---- Strike aura -----------------------------------------------------------------------------------

void StrikeAura::CastDamage(Character& owner, const Magic& magic) {
  // Kind() is None here, so StartOn takes the owner without marking it, and its refusal of a
  // duplicate kind can't happen.
  if (!StartOn(owner)) return;
  m_fMagicAttack = magic.m_fAttack;
}

void StrikeAura::OnUpdate() {
  Character* owner = m_pOwner.Get();
  // This step never reaches the pooled lifetime check, so the loss or death of the carrier is what
  // ends the aura here.
  if (!owner || owner->IsDie()) {
    Collect();
    return;
  }
  FollowOwner();
  IMatch* match = IMatch::Instance();
  const auto team = static_cast<std::size_t>(owner->m_eTeam);
  // A team without a list skips only the mates; the carrier's own buff further down is still
  // given.
  if (match && team < match->m_pAllCharacterDict.size()) {
    const eng::Vector3 centre = owner->LocalPosCache();
    // Every frame, without frame spreading: the aura spreads to a mate the moment it comes near.
    for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[team]) {
      Character* mate = h.Get();
      if (!mate || mate == owner || mate->IsDie() || !mate->m_bActiveGo) continue;
      // Both sides are squared metres: a mate 6 m off on one axis and 8 m on another gives 36 + 64
      // = 100, which is still in reach.
      if (eng::SqrDistance(mate->LocalPosCache(), centre) > kSqrReach) continue;
      if (StrikeAuraBuff* buff = TakeBuffFor<StrikeAuraBuff>(*mate, StrikeAuraBuff::kLifetime))
        buff->CastDamage(*mate, m_fMagicAttack, *owner);
    }
  }
  // The loop passes over the carrier, so it gets its buff here, as both owner and source.
  if (StrikeAuraBuff* own = TakeBuffFor<StrikeAuraBuff>(*owner, StrikeAuraBuff::kLifetime))
    own->CastDamage(*owner, m_fMagicAttack, *owner);
}

// ---- Passives --------------------------------------------------------------------------------------

void PassiveUnit::CastDamage(Character& owner, const Magic& magic) {
  m_pOwner = &owner;
  m_fMagicAttack = magic.m_fAttack;
}

void PassiveUnit::OnUpdate() {
  Character* owner = m_pOwner.Get();
  if (!owner || owner->IsDie()) {
    Collect();
    return;
  }
  Renew(*owner);
}

void FasterAttack::CastDamage(Character& owner, const Magic& magic) {
  // The base call stores the owner; without it the first OnUpdate would find none and collect the
  // unit.
  PassiveUnit::CastDamage(owner, magic);
  m_fSpeedFactor = magic.m_fAttack;
}

void FasterAttack::Renew(Character& owner) {
  // A factor of 1.25 gives animation speed x 1.25 and recoil speed x 1 / 1.25 = 0.8.
  owner.m_pTemporaryAnimationSpeedClock.SetTemporary(kSeconds, m_fSpeedFactor);
  // A factor of 0 has no inverse: the recoil keeps its speed.
  if (m_fSpeedFactor != 0.f) owner.m_pTemporaryGunRecoilSpeedClock.SetTemporary(kSeconds, 1.f / m_fSpeedFactor);
}

void AmmoRecovery::Renew(Character& owner) {
  Item* item = owner.m_pAcitveItem.Get();
  if (!item || !item->IsGun() || !item->m_pCurrentData) return;
  const int count = item->MagazineAmmo();
  // The reset value of -1 makes the first look at a gun count as a change; a reload or a switch to
  // a gun with another count does too.
  if (count == m_iLastMagAmmo) return;
  if (eng::GetEngine().random().Value() < m_fMagicAttack) item->SetMagazineAmmo(count + 1);
  // Read back after the possible gift, so that the gift is not taken for a new change: from 30, a
  // shot leaves 29, a won roll makes it 30, and the next frame sees 30 again.
  m_iLastMagAmmo = item->MagazineAmmo();
}

void BloodFrenzy::Renew(Character& owner) { owner.m_pTemporarySuckBloodClock.SetTemporary(kSeconds, m_fMagicAttack); }

}  // namespace hw
