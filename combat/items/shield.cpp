// The shield: wearing it, its blocks and its break.
#include "combat/items/shield.h"

#include "characters/role.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/field_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

void Shield::Init(std::int32_t id, EItemType itemType, Role* role, StackItem* slot) {
  Item::Init(id, itemType, role, slot);
  SetEnabledCollider(true);
}

void Shield::Equip() {
  EquipItem::Equip();
  Role* owner = Wearer();
  if (!owner) return;
  owner->m_pAcitveShield = this;
  // The collider is a trigger only while the shield is worn; UnEquip turns this back.
  SetIsTriggerCollider(true);
}

void Shield::UnEquip() {
  // Fetched before the base class takes the shield off, since the reference to clear belongs to
  // the role that wore it.
  Role* owner = Wearer();
  if (!IsWorn()) return;
  EquipItem::UnEquip();
  // Clears the reference only if it still names this shield, so another one put on meanwhile is
  // kept.
  if (owner && owner->m_pAcitveShield.Get() == this) owner->m_pAcitveShield.Reset();
  SetIsTriggerCollider(false);
}

void Shield::ForgetOn(Character& owner) {
  if (owner.m_pPreShield.Get() == this) owner.m_pPreShield.Reset();
  if (owner.m_pAcitveShield.Get() == this) owner.m_pAcitveShield.Reset();
}

void Shield::OnPush() {
  // The owner's references go first, so the role does not keep pointing at a shield that is back
  // in its pool.
  if (Role* owner = Owner()) ForgetOn(*owner);
  EquipItem::OnPush();
  // A handle yields null for a unit that is already gone, so such entries are skipped.
  for (const eng::Handle<PoolUnitBase>& stuck : m_pArrowList)
    if (PoolUnitBase* unit = stuck.Get()) unit->Collect();
  m_pArrowList.clear();
}

void Shield::Block(float damage, const Character* attacker) {
  Role* owner = Owner();
  if (!owner) return;
  m_pCurrentData->m_fHealth -= damage;
  // With 30 health, blows of 12 leave 18, then 6, and the third breaks the shield. The breaking
  // blow returns early, without block sound or recoil.
  if (m_pCurrentData->m_fHealth <= 0.f) {
    ForgetOn(*owner);
    owner->SetPressBAnimator(1);
    CollectBeThrow(-1);
    if (owner->IsLocalPlayer() && UIManager::s_screenParts.inGamePanelRefresh) UIManager::s_screenParts.inGamePanelRefresh();
    return;
  }
  if (owner->CameraSqrDistance() < kBlockSoundSqrDistance || (attacker && attacker->IsLocalPlayer()))
    PlayAudio(m_pBeBlockAudioClipArray);
  if (owner->m_bIsVisable) owner->SynchronizeTriggerToOthers(CharacterState::BlockRecoil, 1, -1, CharacterState::None);
}

void Shield::Reflect(eng::FieldTable& t) {
  EquipItem::Reflect(t);
  t.Add("m_pBeBlockAudioClipArray", &Shield::m_pBeBlockAudioClipArray);
}

}  // namespace hw
