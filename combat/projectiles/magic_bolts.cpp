// The dog-magic bolt's transformation and the thunder bolt with its flash.
#include "combat/projectiles/magic_bolts.h"

#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/role.h"
#include "combat/items/slot_lists.h"
#include "combat/magic/body_change.h"
#include "combat/magic/buff_kinds.h"
#include "combat/magic/buff_units.h"
#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "data/stack_item.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "foundation/enum_traits.h"
#include "foundation/optimize_group.h"

namespace hw {

// ---- DogMagicBolt --------------------------------------------------------------------------------

void DogMagicBolt::OnNewGameObject() {
  MagicProjectile::OnNewGameObject();
  // An unknown or unset name falls back to None here, and to the default character type below,
  // which Transform takes as "do nothing".
  m_eBoltItemType = EnumFromName<EItemType>(m_sItemType).value_or(EItemType::None);
  m_eBoltCharacterType = EnumFromName<ECharacterType>(m_sCharacterType).value_or(ECharacterType{});
}

void DogMagicBolt::OnImpact() {
  const MagicHitLayer layer = HitLayer();
  if (layer != MagicHitLayer::Character) {
    // Without a character hit, the layer decides whether the bolt ends or flies on.
    if (WorldEnds(layer)) End();
    return;
  }
  Character* target = HitEnemyOf();
  // A character that is no valid enemy leaves the bolt in flight.
  if (!target) return;
  if (!target->m_pPlayingBuffHashSet.contains(BuffType::DogMagicBuff)) Transform(*target);
  End();
}

void DogMagicBolt::Transform(Character& target) {
  if (m_eBoltCharacterType == ECharacterType{}) return;
  // Type, team and name are copied out before ChangeBody replaces the body, because the buff needs
  // them afterwards.
  const ECharacterType formerType = target.m_eCharacterType;
  const ETeam team = target.m_eTeam;
  const auto* role = dynamic_cast<const Role*>(&target);
  const std::string name = role && role->m_pInfoUICharacter ? role->m_sInfoName : std::string();

  // The backpack as it is saved, without the live items: the old body's items leave with it, and
  // a swap must not move them. The dog's paw goes first; a full backpack stays as it is.
  std::vector<StackItem> slots;
  slots.reserve(target.m_pBackPackDataList.size());
  for (const StackItem& held : target.m_pBackPackDataList) {
    // The argument is evaluated before the slot is added, so the copies are numbered 0, 1, 2 and
    // so on.
    StackItem& copy = slots.emplace_back(static_cast<std::int32_t>(slots.size()));
    copy.SetItemType(held.m_eItemType);
    copy.m_iCount = held.m_iCount;
    copy.m_iEndure = held.m_iEndure;
    copy.m_bEquip = held.m_bEquip;
  }
  // If the paw lands in slot 2, it trades places with slot 0. Nothing is swapped when it is
  // already first or when slot 0 holds the same item type.
  if (StackItem* paw = StackItem::AddToList(slots, m_eBoltItemType, 1, 0);
      paw && !slots.empty() && paw != &slots.front() && slots.front().ItemType() != m_eBoltItemType)
    SlotLists::SwapSlots(&slots.front(), paw);

  Character* dog = ChangeBody(target, m_eBoltCharacterType, team, slots, name);
  if (!dog) return;
  // The buff sits on the new body and carries what is needed to restore the old one.
  if (DogMagicBuff* form = TakeBuffFor<DogMagicBuff>(*dog, kDogFormSeconds)) form->CastDamage(*dog, formerType, team, name);
}

void DogMagicBolt::Reflect(eng::FieldTable& t) {
  Projectile::Reflect(t);
  t.Add("m_sItemType", &DogMagicBolt::m_sItemType);
  t.Add("m_sCharacterType", &DogMagicBolt::m_sCharacterType);
}

// ---- ThunderRollingBolt --------------------------------------------------------------------------

void ThunderRollingBolt::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  MagicProjectile::Shot(shooter, start, direction);
  // Set after the base shot, so the magic's attack is the value that stands.
  m_fAttack = m_fMagicAttack;
  // The bolt is pooled, so the target of its previous flight must be forgotten.
  m_pStruck.Reset();
  m_bShot = true;
}

void ThunderRollingBolt::OnImpact() {
  // Recorded before the base impact, so OnPush finds it should that impact send the bolt back to
  // its pool. A later hit on something other than a character clears it.
  m_pStruck = HitCharacterOf();
  MagicProjectile::OnImpact();
}

void ThunderRollingBolt::OnPush() {
  MagicProjectile::OnPush();
  if (!m_bShot) return;
  // Cleared at once, so one shot yields at most one flash.
  m_bShot = false;
  const IMatch* match = IMatch::Instance();
  if (!match || match->m_bTornDown) return;
  const Character* struck = m_pStruck.Get();
  // A struck character that has moved since the hit is flashed where it stands now; if it is gone
  // or inactive, the bolt's last flight position serves.
  const eng::Vector3 at = struck && struck->m_bActiveGo ? struck->transform().position() : m_vFlightPosition;
  m_pStruck.Reset();
  if (!ImpactSeen(at)) return;
  if (auto* impact = dynamic_cast<ThunderRollingImpact*>(TakePoolUnit(BuffPoolPath(kImpactPool), kImpactSeconds)))
    impact->CastDamage(eng::SqrDistance(at, CameraView::Position()), at);
}

// ---- ThunderRollingImpact ------------------------------------------------------------------------

void ThunderRollingImpact::CastDamage(float sqrDistance, const eng::Vector3& position) {
  // The distance is squared, like the group's limits: 30 m from the camera arrives as 900, beyond
  // the template's near limit of 100 and within its far limit of 2500.
  if (OptimizeGroup* group = m_pOptimizeGroup.Get()) group->PlayByDistance(sqrDistance);
  transform().SetPosition(position);
}

void ThunderRollingImpact::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &ThunderRollingImpact::m_pOptimizeGroup);
}

}  // namespace hw
