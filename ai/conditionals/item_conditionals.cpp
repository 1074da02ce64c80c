// The item members: the role's own active item, other characters' items, ammunition and mana.
#include "ai/conditionals/item_conditionals.h"

#include <algorithm>

#include "ai/conditionals/angle_conditionals.h"
#include "ai/conditionals/backpack_conditionals.h"
#include "ai/world_query.h"
#include "characters/character.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/character_initial.h"
#include "data/game_util_builders.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "foundation/unit.h"

namespace hw {
namespace {

// Tests the item a character holds, and whether its ammunition or mana is spent. For the role's
// own item, the shared ActiveItemConditional update finds the record and passes it to the Holds of
// the concrete class; for other characters, OtherItemRootTest takes the character, a mask of root
// types and a flag saying whether empty hands count. Type lists from the tree become masks, sets
// or moved lists in OnAwake, which therefore has to run before the first OnUpdate. The ammunition
// tests at the end combine magazine, backpack and mana according to the kind of weapon.
template <class E>
std::int32_t MaskOf(const std::vector<E>& types) {
  std::int32_t mask = 0;
  // Bits are joined with OR, so a type listed twice changes nothing and an empty list gives 0.
  for (E type : types) mask |= GameUtil::MaskBit(static_cast<std::int32_t>(type));
  return mask;
}

bool Contains(const std::vector<EItemType>& list, EItemType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

// Null means either empty hands or an item without a record; callers that must tell the two apart
// ask ItemInHand first.
const ItemInitial* RecordInHand(Character& character) {
  const IRoleItem* item = ItemInHand(character);
  return item ? item->RoleItemInitial() : nullptr;
}

}  // namespace

IRoleItem* ItemInHand(Character& character) {
  // The lookup is a hook on Role. While it is not set, every character appears empty-handed, and
  // IsActiveItemEmpty succeeds for any role.
  return Role::s_itemInHand ? Role::s_itemInHand(character) : nullptr;
}

// The body lives in this source file, so a Self used only from another one would lack it at link
// time.
template <class Self>
TaskStatus ActiveItemConditional<Self>::OnUpdate() {
  Role* r = role();
  const ItemInitial* record = r ? RecordInHand(*r) : nullptr;
  // The cast reaches the Holds of the deriving class, which can rely on a record being there:
  // empty hands and items without a record have already failed.
  return PassOrFail(record && static_cast<const Self&>(*this).Holds(*record));
}

TaskStatus IsActiveItemEmpty::OnUpdate() {
  Role* r = role();
  // An item without a record still fills the hand, so it does not count as empty.
  return PassOrFail(r && !ItemInHand(*r));
}

void IsActiveItemTypeIn::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pItemTypesList", &IsActiveItemTypeIn::m_pItemTypesList);
}
void IsActiveItemTypeIn::OnAwake() {
  BaseConditional::OnAwake();
  // The list is moved, not copied, so this must run once: a second call would replace the types
  // with the emptied parameter and nothing would match.
  m_pItemTypeList = std::move(m_pItemTypesList);
  m_pItemTypesList.clear();
}
bool IsActiveItemTypeIn::Holds(const ItemInitial& record) const { return Contains(m_pItemTypeList, record.m_eItemType); }

void IsActiveAssetItemTypeIn::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pItemTypesList", &IsActiveAssetItemTypeIn::m_pItemTypesList);
}
void IsActiveAssetItemTypeIn::OnAwake() {
  BaseConditional::OnAwake();
  m_pItemTypeList = std::move(m_pItemTypesList);
  m_pItemTypesList.clear();
}
bool IsActiveAssetItemTypeIn::Holds(const ItemInitial& record) const {
  // Compares the record's asset item type, a separate field from the item type that
  // IsActiveItemTypeIn looks at.
  return Contains(m_pItemTypeList, record.m_eAssetItemType);
}

void IsActiveItemRootType::Describe(eng::bt::ParamTable& t) {
  t.Add("m_eRootItemType", &IsActiveItemRootType::m_eRootItemType);
}
TaskStatus IsActiveItemRootType::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // Empty hands match None and nothing else; below, an item in hand never matches None.
  if (!ItemInHand(*r)) return PassOrFail(m_eRootItemType == ERootItemType::None);
  const ItemInitial* record = RecordInHand(*r);
  return PassOrFail(record && m_eRootItemType != ERootItemType::None &&
                    GameUtil::HasRootItemType(record->m_iRootItemType, m_eRootItemType));
}

void IsActiveItemRootTypeIn::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pRootItemTypeList", &IsActiveItemRootTypeIn::m_pRootItemTypeList);
}
void IsActiveItemRootTypeIn::OnAwake() {
  BaseConditional::OnAwake();
  // Built once, so later changes to the list have no effect on the test.
  m_iRootItemMask = MaskOf(m_pRootItemTypeList);
}
bool IsActiveItemRootTypeIn::Holds(const ItemInitial& record) const {
  // One shared bit is enough: with two types listed, an item of either passes.
  return GameUtil::HasAnyRootItemType(record.m_iRootItemType, m_iRootItemMask);
}

void IsActiveItemTrunkType::Describe(eng::bt::ParamTable& t) {
  t.Add("m_eTrunkItemType", &IsActiveItemTrunkType::m_eTrunkItemType);
}
bool IsActiveItemTrunkType::Holds(const ItemInitial& record) const {
  return GameUtil::HasTrunkItemType(record.m_iTrunkItemType, m_eTrunkItemType);
}

void IsActiveItemTrunkTypeIn::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pTrunkItemTypeList", &IsActiveItemTrunkTypeIn::m_pTrunkItemTypeList);
}
void IsActiveItemTrunkTypeIn::OnAwake() {
  BaseConditional::OnAwake();
  m_iTrunkItemMask = MaskOf(m_pTrunkItemTypeList);
}
bool IsActiveItemTrunkTypeIn::Holds(const ItemInitial& record) const {
  return GameUtil::HasAnyFlag(record.m_iTrunkItemType, m_iTrunkItemMask);
}

// One body for conditionals that differ only in their trunk type, which is fixed as a template
// argument instead of being read from the tree.
template <ETrunkItemType Family>
bool ActiveItemFamily<Family>::Holds(const ItemInitial& record) const {
  return GameUtil::HasTrunkItemType(record.m_iTrunkItemType, Family);
}

void IsActiveItemMountDeployed::Describe(eng::bt::ParamTable& t) {
  t.Add("m_eMountedDeployType", &IsActiveItemMountDeployed::m_eMountedDeployType);
}
TaskStatus IsActiveItemMountDeployed::OnUpdate() {
  Role* r = role();
  // A cast across from the item interface to Unit; it gives null for empty hands and for an item
  // that is not a Unit, and both fail.
  const auto* item = r ? dynamic_cast<const Unit*>(ItemInHand(*r)) : nullptr;
  const WorldQuery* query = WorldQuery::Instance();
  return PassOrFail(item && query && query->IsMountDeployed(*item, m_eMountedDeployType));
}

TaskStatus IsActiveItemNoHaveDamage::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // Bare hands count as doing no damage, so this has to come before the record lookup, which
  // cannot tell them from an item without a record.
  if (!ItemInHand(*r)) return TaskStatus::Success;
  const ItemInitial* record = RecordInHand(*r);
  // An item without a record passes too; any other passes only when its root types share nothing
  // with the mask.
  return PassOrFail(!record ||
                    !GameUtil::HasAnyRootItemType(record->m_iRootItemType, StaticInfo::PrimarySecondaryMeleeThrowMask));
}

TaskStatus IsHaveActiveShield::OnUpdate() {
  const Role* r = role();
  // The id is looked up in the handle table, so a shield whose id no longer resolves counts as
  // none.
  return PassOrFail(r && eng::Handles().Resolve(r->m_pAcitveShield.id()) != nullptr);
}

// ---- Another character's item ----

bool OtherItemRootTest::Holds(Character* other, std::int32_t mask, bool noneCounts) const {
  // The order of the cases matters: a missing character fails even when noneCounts is set, empty
  // hands answer with noneCounts alone, and only an actual item is tested against the mask.
  if (!other) return false;
  if (!ItemInHand(*other)) return noneCounts;
  const ItemInitial* record = RecordInHand(*other);
  return record && GameUtil::HasAnyRootItemType(record->m_iRootItemType, mask);
}

namespace {
// Empty hands are decided by a flag apart from the mask, so the list itself is searched for None.
bool NamesNone(const std::vector<ERootItemType>& list) {
  return std::find(list.begin(), list.end(), ERootItemType::None) != list.end();
}
std::int32_t SingleMask(ERootItemType type) {
  // None stands for empty hands only: no item belongs to it.
  return type == ERootItemType::None ? 0 : GameUtil::MaskBit(static_cast<std::int32_t>(type));
}
}  // namespace

void IsNearestActiveItemRootType::Describe(eng::bt::ParamTable& t) {
  t.Add("m_eRootItemType", &IsNearestActiveItemRootType::m_eRootItemType);
  t.Add("m_bMate", &IsNearestActiveItemRootType::m_bMate);
}
TaskStatus IsNearestActiveItemRootType::OnUpdate() {
  Role* r = role();
  Character* other = r ? NearestSideCharacter(*r, m_bMate) : nullptr;
  // With None configured the mask is 0 and the flag true, so an empty-handed character passes.
  // With any other type the flag is false and empty hands fail.
  return PassOrFail(Holds(other, SingleMask(m_eRootItemType), m_eRootItemType == ERootItemType::None));
}

void IsNearestActiveItemRootTypeIn::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pRootItemTypeList", &IsNearestActiveItemRootTypeIn::m_pRootItemTypeList);
  t.Add("m_bMate", &IsNearestActiveItemRootTypeIn::m_bMate);
}
void IsNearestActiveItemRootTypeIn::OnAwake() {
  BaseConditional::OnAwake();
  m_iRootItemMask = MaskOf(m_pRootItemTypeList);
}
TaskStatus IsNearestActiveItemRootTypeIn::OnUpdate() {
  Role* r = role();
  Character* other = r ? NearestSideCharacter(*r, m_bMate) : nullptr;
  // The list is read again on each update to look for None, so OnAwake must leave it filled,
  // unlike the lists that are moved away after use.
  return PassOrFail(Holds(other, m_iRootItemMask, NamesNone(m_pRootItemTypeList)));
}

void IsOtherLookAtActiveItemRootType::Describe(eng::bt::ParamTable& t) {
  t.Add("m_eRootItemType", &IsOtherLookAtActiveItemRootType::m_eRootItemType);
  t.Add("m_bMate", &IsOtherLookAtActiveItemRootType::m_bMate);
}
TaskStatus IsOtherLookAtActiveItemRootType::OnUpdate() {
  Role* r = role();
  // Only the choice of character differs from the nearest-character version; the item test and its
  // treatment of None are the same.
  Character* other = r ? OtherLookAtSideCharacter(*r, m_bMate) : nullptr;
  return PassOrFail(Holds(other, SingleMask(m_eRootItemType), m_eRootItemType == ERootItemType::None));
}

void IsOtherLookAtActiveItemRootTypeIn::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pRootItemTypeList", &IsOtherLookAtActiveItemRootTypeIn::m_pRootItemTypeList);
  t.Add("m_bMate", &IsOtherLookAtActiveItemRootTypeIn::m_bMate);
}
void IsOtherLookAtActiveItemRootTypeIn::OnAwake() {
  BaseConditional::OnAwake();
  m_iRootItemMask = MaskOf(m_pRootItemTypeList);
}
TaskStatus IsOtherLookAtActiveItemRootTypeIn::OnUpdate() {
  Role* r = role();
  Character* other = r ? OtherLookAtSideCharacter(*r, m_bMate) : nullptr;
  return PassOrFail(Holds(other, m_iRootItemMask, NamesNone(m_pRootItemTypeList)));
}

void IsRefActiveItemRootTypeIn::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pRootItemTypeList", &IsRefActiveItemRootTypeIn::m_pRootItemTypeList);
  t.Add("m_pBaseConditional", &IsRefActiveItemRootTypeIn::m_pBaseConditional);
}
void IsRefActiveItemRootTypeIn::OnAwake() {
  BaseConditional::OnAwake();
  m_iRootItemMask = MaskOf(m_pRootItemTypeList);
}
TaskStatus IsRefActiveItemRootTypeIn::OnUpdate() {
  // An unset reference and a reference without a character result both end as null, which Holds
  // rejects.
  Character* other = m_pBaseConditional ? m_pBaseConditional->GetResult<Character>() : nullptr;
  return PassOrFail(Holds(other, m_iRootItemMask, NamesNone(m_pRootItemTypeList)));
}

void IsRefActiveAssetItemTypeIn::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pItemTypeList", &IsRefActiveAssetItemTypeIn::m_pItemTypeList);
  t.Add("m_pBaseConditional", &IsRefActiveAssetItemTypeIn::m_pBaseConditional);
}
void IsRefActiveAssetItemTypeIn::OnAwake() {
  BaseConditional::OnAwake();
  // Duplicates collapse in the set. As this inserts instead of assigning, a second call with the
  // cleared list would keep the earlier types.
  m_pAssetItemTypeHashSet.insert(m_pItemTypeList.begin(), m_pItemTypeList.end());
  m_pItemTypeList.clear();
}
TaskStatus IsRefActiveAssetItemTypeIn::OnUpdate() {
  Character* other = m_pBaseConditional ? m_pBaseConditional->GetResult<Character>() : nullptr;
  const ItemInitial* record = other ? RecordInHand(*other) : nullptr;
  // There is no None case here: empty hands always fail, whatever the list names.
  return PassOrFail(record && m_pAssetItemTypeHashSet.contains(record->m_eAssetItemType));
}

// ---- Ammunition and mana ----

TaskStatus IsTotalAmmoUseUp::OnUpdate() {
  Role* r = role();
  const IRoleItem* item = r ? ItemInHand(*r) : nullptr;
  // Empty hands fail here, whereas IsRivalAmmoUseUp takes them as success. Staffs are left out
  // because they draw on mana.
  if (!item || item->IsStaff()) return TaskStatus::Failure;
  // Both supplies must be gone: 3 rounds in the magazine with an empty backpack still fail, and so
  // does an empty magazine with rounds in the backpack.
  return PassOrFail(!r->BackPackHaveConsumeItemType(*item) && item->MagazineAmmo() <= 0);
}

TaskStatus IsBackPackAmmoUseUp::OnUpdate() {
  Role* r = role();
  const IRoleItem* item = r ? ItemInHand(*r) : nullptr;
  if (!item || item->IsStaff()) return TaskStatus::Failure;
  // The magazine is ignored, so this can succeed while loaded rounds remain.
  return PassOrFail(!r->BackPackHaveConsumeItemType(*item));
}

TaskStatus IsBackPackAmmoFull::OnUpdate() {
  Role* r = role();
  const ItemInitial* record = r ? RecordInHand(*r) : nullptr;
  if (!record) return TaskStatus::Failure;
  std::int32_t sum = 0;
  // Sums the stacks whose asset type is the one the held item consumes. Slots without a record are
  // skipped before the record is read.
  for (const StackItem& slot : r->m_pBackPackDataList)
    if (slot.ItemType() != EItemType::None && slot.m_pItemInitial &&
        slot.m_pItemInitial->m_eAssetItemType == record->m_eConsumeItemType)
      sum += slot.m_iCount;
  // With a total of 90, stacks of 30 and 60 pass and a sum of 89 fails. An item whose total is 0
  // passes with an empty backpack.
  return PassOrFail(sum >= record->m_iTotalAmmo);
}

void IsRivalAmmoUseUp::Describe(eng::bt::ParamTable& t) { t.Add("m_bMate", &IsRivalAmmoUseUp::m_bMate); }
TaskStatus IsRivalAmmoUseUp::OnUpdate() {
  Role* r = role();
  // The flag picks the side, so with m_bMate set a mate is examined.
  Character* other = r ? NearestSideCharacter(*r, m_bMate) : nullptr;
  if (!other) return TaskStatus::Failure;
  const IRoleItem* item = ItemInHand(*other);
  if (!item) return TaskStatus::Success;
  const ItemInitial* record = item->RoleItemInitial();
  // Bolt weapons are judged by the backpack slots alone and must return before the magazine test
  // at the end. Without a record they count as used up.
  if (item->IsBoltWeapon()) return PassOrFail(!record || !SlotsHaveAmmoFor(other->m_pBackPackDataList, *record));
  if (item->IsStaff()) {
    const float mana = other->m_pCurrentData ? other->m_pCurrentData->m_fMana : 0.f;
    // At a cost of 10, mana 9 passes and 10 fails. Without a record the limit is 0, which mana of
    // 0 or more never falls below.
    return PassOrFail(mana < (record ? record->m_fMana : 0.f));
  }
  return PassOrFail(item->MagazineAmmo() <= 0);
}

// Naming the types here also makes the compiler instantiate the template bodies defined above, so
// a new conditional built on them needs its line in this function.
void RegisterItemConditionals() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  r.Register<IsActiveItemEmpty>("IsActiveItemEmpty");
  r.Register<IsActiveItemTypeIn>("IsActiveItemTypeIn");
  r.Register<IsActiveAssetItemTypeIn>("IsActiveAssetItemTypeIn");
  r.Register<IsActiveItemRootType>("IsActiveItemRootType");
  r.Register<IsActiveItemRootTypeIn>("IsActiveItemRootTypeIn");
  r.Register<IsActiveItemTrunkType>("IsActiveItemTrunkType");
  r.Register<IsActiveItemTrunkTypeIn>("IsActiveItemTrunkTypeIn");
  r.Register<IsActiveItemSniper>("IsActiveItemSniper");
  r.Register<IsActiveItemShotgun>("IsActiveItemShotgun");
  r.Register<IsActiveItemMounted>("IsActiveItemMounted");
  r.Register<IsActiveItemHeal>("IsActiveItemHeal");
  r.Register<IsActiveItemStaff>("IsActiveItemStaff");
  r.Register<IsActiveItemMountDeployed>("IsActiveItemMountDeployed");
  r.Register<IsActiveItemNoHaveDamage>("IsActiveItemNoHaveDamage");
  r.Register<IsHaveActiveShield>("IsHaveActiveShield");
  r.Register<IsNearestActiveItemRootType>("IsNearestActiveItemRootType");
  r.Register<IsNearestActiveItemRootTypeIn>("IsNearestActiveItemRootTypeIn");
  r.Register<IsOtherLookAtActiveItemRootType>("IsOtherLookAtActiveItemRootType");
  r.Register<IsOtherLookAtActiveItemRootTypeIn>("IsOtherLookAtActiveItemRootTypeIn");
  r.Register<IsRefActiveItemRootTypeIn>("IsRefActiveItemRootTypeIn");
  r.Register<IsRefActiveAssetItemTypeIn>("IsRefActiveAssetItemTypeIn");
  r.Register<IsTotalAmmoUseUp>("IsTotalAmmoUseUp");
  r.Register<IsBackPackAmmoUseUp>("IsBackPackAmmoUseUp");
  r.Register<IsBackPackAmmoFull>("IsBackPackAmmoFull");
  r.Register<IsRivalAmmoUseUp>("IsRivalAmmoUseUp");
}

}  // namespace hw
