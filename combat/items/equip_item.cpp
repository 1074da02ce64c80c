// Wearing and taking off armour and other worn pieces.
#include "combat/items/equip_item.h"

#include "characters/role.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace hw {
namespace {

// A shield has no field of its own and gives null; callers must test for that.
eng::Handle<Item>* FieldOf(Role& owner, EEquipType type) {
  switch (type) {
    case EEquipType::Head: return &owner.m_pHeadEquip;
    case EEquipType::Arm: return &owner.m_pArmEquip;
    case EEquipType::Chest: return &owner.m_pChestEquip;
    case EEquipType::Foot: return &owner.m_pFootEquip;
    case EEquipType::Bag: return &owner.m_pBagEquip;
    default: return nullptr;
  }
}

// Boots and bags give null, so their record's armour is never applied.
float* ArmorOf(Role& owner, EEquipType type) {
  switch (type) {
    case EEquipType::Head: return &owner.m_fHeadArmor;
    case EEquipType::Arm: return &owner.m_fLimbArmor;
    case EEquipType::Chest: return &owner.m_fBodyArmor;
    default: return nullptr;
  }
}

eng::Transform* NodeOr(const eng::Handle<eng::GameObject>& node, Role& owner) {
  eng::GameObject* o = node.Get();
  return o ? &o->transform() : owner.m_pTransform;
}

}  // namespace

bool EquipItem::IsShieldPiece() const {
  return m_pInitialData && m_pInitialData->m_eEquipType == EEquipType::Shield;
}

void EquipItem::Equip() {
  Role* owner = Owner();
  if (!owner || !m_pInitialData) return;
  // Worn already on this role: the bonuses are on, only the placement is refreshed.
  if (m_bWorn && m_pWearer.Get() != owner) ForgetWorn();
  if (!m_bWorn) {
    const ItemInitial& r = *m_pInitialData;
    Applied a;
    a.attack = r.m_fAttack;
    a.speed = r.m_fBoltFlySpeed;
    a.reload = r.m_fReloadTime;
    // Without current data nothing is added, and the recorded amount becomes 0 so that UnEquip
    // doesn't take away what was never given.
    if (owner->m_pCurrentData) owner->m_pCurrentData->m_fAttack += a.attack;
    else a.attack = 0.f;
    owner->m_fAdditionalSpeed += a.speed;
    owner->m_fAdditionalReloadTime += a.reload;
    // A shield stops at attack, speed and reload time; health, armour and the rest are for the
    // other pieces.
    if (!IsShieldPiece()) {
      a.health = r.m_fHealth;
      owner->m_fAdditionalHealth += a.health;
      // Armour is subtracted from the role's value when put on and added back when taken off: 1.0
      // with a 0.2 piece becomes 0.8, then 1.0 again.
      if (float* armor = ArmorOf(*owner, r.m_eEquipType)) {
        a.armor = r.m_fArmor;
        *armor -= a.armor;
      }
      if (r.m_eEquipType == EEquipType::Head) {
        a.heal = r.m_fHealOrLossRate;
        owner->m_fAdditionalHeal += a.heal;
      }
      if (r.m_eEquipType == EEquipType::Foot && owner->m_pCurrentData) {
        a.jump = r.m_fJumpForce;
        owner->m_pCurrentData->m_fJumpForce += a.jump;
      }
    }
    // Recorded together with the wearer, because UnEquip works from these amounts and that role
    // rather than from the record's bonuses and the present owner.
    m_applied = a;
    m_bWorn = true;
    m_pWearer = owner;
  }
  if (!IsShieldPiece())
    if (eng::Handle<Item>* field = FieldOf(*owner, m_pInitialData->m_eEquipType)) *field = this;
  PlaceOnBody(*owner);
  // A piece put on straight from the hand stops being the active item.
  if (owner->m_pAcitveItem.Get() == this) owner->m_pAcitveItem.Reset();
}

// Relies on Equip having checked the record. Shields, helmets and bags are shown on the body; arm,
// chest and foot pieces go to the hidden slot.
void EquipItem::PlaceOnBody(Role& owner) {
  const EEquipType type = m_pInitialData->m_eEquipType;
  eng::Transform& t = *m_pTransform;
  if (type == EEquipType::Shield || type == EEquipType::Head || type == EEquipType::Bag) {
    const eng::Handle<eng::GameObject>& node = type == EEquipType::Shield ? owner.m_pLeftHand
                                               : type == EEquipType::Head ? owner.m_pHeadAim
                                                                          : owner.m_pBackPack0;
    t.SetParent(NodeOr(node, owner), false);
    t.SetLocalPosition(m_vPosOffset);
    t.SetLocalRotation(m_qRotOffset);
    if (type == EEquipType::Head) t.SetLocalScale(eng::vec3::one);
  } else {
    t.SetParent(NodeOr(owner.m_pHiddenSlot, owner), false);
  }
}

void EquipItem::UnEquip() {
  if (!m_bWorn) return;
  Role* owner = m_pWearer.Get();
  // Copied before ForgetWorn clears it. Clearing first also makes a repeated call return at the
  // top, so the bonuses come off once.
  const Applied a = m_applied;
  ForgetWorn();
  if (!owner || !m_pInitialData) return;
  if (owner->m_pCurrentData) owner->m_pCurrentData->m_fAttack -= a.attack;
  owner->m_fAdditionalSpeed -= a.speed;
  owner->m_fAdditionalReloadTime -= a.reload;
  owner->m_fAdditionalHealth -= a.health;
  const EEquipType type = m_pInitialData->m_eEquipType;
  if (float* armor = ArmorOf(*owner, type)) *armor += a.armor;
  owner->m_fAdditionalHeal -= a.heal;
  if (owner->m_pCurrentData) owner->m_pCurrentData->m_fJumpForce -= a.jump;
  // Only the role's record of the worn piece is conditional: another piece may have taken it.
  if (eng::Handle<Item>* field = FieldOf(*owner, type); field && field->Get() == this) field->Reset();
  // A piece that has since passed to another owner, or to none, keeps its present place.
  if (Owner() == owner) {
    m_pTransform->SetParent(NodeOr(owner->m_pHiddenSlot, *owner), false);
    if (type == EEquipType::Head) m_pTransform->SetLocalScale(eng::vec3::one);
  }
}

void EquipItem::DetachFromOwner() {
  if (m_bWorn) {
    const Role* wearer = m_pWearer.Get();
    // Must come before the base call, which clears the owner that UnEquip compares with the
    // wearer. A dead wearer's values are left alone.
    if (wearer && !wearer->IsDie()) UnEquip();
    else ForgetWorn();
  }
  Item::DetachFromOwner();
}

void EquipItem::OnPush() {
  // Pooled while worn: a living wearer gets its values back.
  const Role* wearer = Wearer();
  if (wearer && !wearer->IsDie()) UnEquip();
  // Changes nothing after UnEquip; it matters for a wearer that is dead or gone, whose record
  // would otherwise follow the item into its next use.
  ForgetWorn();
  Item::OnPush();
}

void EquipItem::ForgetWorn() {
  m_bWorn = false;
  m_pWearer.Reset();
  m_applied = {};
}

void EquipItem::Reflect(eng::FieldTable& t) { Item::Reflect(t); }

}  // namespace hw
