// The role's creation and initialisation: what a new body sets up once, what each spawn, revive
// or saved character sets up again, the default loadout from the type's item lists, the saved
// slots' live items, the stat bonuses of saved points, the lobby's display item, and the save's
// view of a live role.
#include <algorithm>
#include <cmath>

#include "characters/drivable.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/character_initial.h"
#include "data/enums/buff_types.h"
#include "data/enums/character_types.h"
#include "data/game_util_slots.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/magic/magic.h"
#include "data/random_name_table.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/rig/ik.h"
#include "engine/rig/puppet.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/match_settle_data.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/pool/resource_cache.h"

namespace hw {

namespace {

// Slots 0 to 8, the ones the slot buttons reach, are the only ones with live items.
constexpr std::int32_t kLastLiveSlot = 8;
// The large map's scene number: only there does might count.
constexpr std::int32_t kLargeMapScene = 3;
// Saved points add to values that never exceed a byte.
constexpr std::int32_t kMaxPointSum = 255;

// The mask holds one bit per root type, at the enum's value: a type with value 3 is tested with 1
// << 3, that is 8. One record can therefore match several types, and a null record matches none.
bool HasRoot(const ItemInitial* record, ERootItemType type) {
  return record && (record->m_iRootItemType & (1 << static_cast<int>(type))) != 0;
}
bool IsTwoHanded(const ItemInitial* record) { return record && GameUtil::TakesShieldsOff(record); }
// Both None and End mean that the item uses no ammunition, and so does a null record, so callers
// may pass a failed lookup straight in.
bool ConsumesAmmunition(const ItemInitial* record) {
  return record && record->m_eConsumeItemType != EItemType::None && record->m_eConsumeItemType != EItemType::End;
}
bool IsEquipment(const ItemInitial* record) { return record && record->m_eEquipType != EEquipType::None; }

// Null comes back both for a type without a row and for a row that holds nothing, so each caller
// tests the result before reading it.
const CharacterInitial* InitialOf(ECharacterType type) {
  const auto* row = StaticInfo::Instance().m_pCharacterInitialData.Find(type);
  return row && *row ? row->get() : nullptr;
}

// A uniform pick of the list; None for a missing or empty list.
EItemType Pick(const std::optional<std::vector<EItemType>>& list) {
  if (!list || list->empty()) return EItemType::None;
  // The draw indexes the list unchecked, so it has to stay below n: a list of 3 gives index 0, 1
  // or 2. An entry listed twice is twice as likely.
  const int n = static_cast<int>(list->size());
  return (*list)[static_cast<std::size_t>(eng::GetEngine().random().Range(0, n))];
}

// Fills an empty slot with the pick: the count, worn when it is equipment, full wear.
void FillSlot(StackItem& slot, EItemType type, std::int32_t count) {
  // The type goes in first, because the worn flag is then read from the slot's record and the wear
  // from MaxEndure.
  slot.SetItemType(type);
  slot.m_iCount = count;
  slot.m_bEquip = IsEquipment(slot.m_pItemInitial);
  slot.m_iEndure = slot.MaxEndure();
}

// Makes the list exactly `length` slots long: surplus slots are emptied and removed, missing ones
// appended with their index; with `clear` every kept slot is emptied as well.
void ResizeSlots(std::vector<StackItem>& slots, std::size_t length, bool clear) {
  // A surplus slot is emptied before it is popped, so it goes through SetItemType like any other
  // slot that loses its item. Appending can move the vector's elements, so no slot reference taken
  // before this call may be used after it.
  while (slots.size() > length) {
    slots.back().SetItemType(EItemType::None);
    slots.pop_back();
  }
  if (clear)
    for (StackItem& slot : slots) slot.SetItemType(EItemType::None);
  while (slots.size() < length) slots.emplace_back(static_cast<std::int32_t>(slots.size()));
}

// Only the top is capped: 250 plus 10 gives 255, while 3 minus 5 would stay -2.
std::int32_t SaturatedPoints(std::int32_t value, std::int32_t points) {
  return std::min(kMaxPointSum, value + points);
}

}  // namespace

Role::Role() = default;

// A higher level thinks more often: level 1 gives a tick every 2 frames, 0.5 every 21 and 0 every
// 40. The clamp keeps the result within 2 to 40 for levels outside 0 to 1, so it never yields the
// 0 or -1 that IsAITickFrame treats specially.
std::int32_t Role::AITickOfLevel(float level) {
  return static_cast<std::int32_t>(2.0001f + 37.9999f * eng::Clamp(1.f - level, 0.f, 1.f));
}

// ---- Creation -------------------------------------------------------------------------------------

void Role::OnCreate() {
  Character::OnCreate();
  if (eng::Animator* animator = m_pAnimator.Get()) {
    // The default is noted only when the animator already runs an override controller; with a
    // plain one m_pDefaultAOT stays as it was.
    if (const eng::Asset* controller = animator->controller();
        controller && dynamic_cast<const eng::AnimatorOverrideController*>(controller))
      m_pDefaultAOT = ResourceCache::Load<eng::AnimatorOverrideController>(controller->path());
    animator->updateMode = eng::AnimatorUpdateMode::Normal;
  }
  if (const eng::GameObject* head = m_pHead.Get())
    m_fFocusOffset = head->transform().position().y - transform().localPosition().y;
  // The label floats 0.9 above the head: a focus offset of 1.6 gives a height of 2.5, which
  // UpdateInfoUIPosition adds to the body's position each time it places the label.
  m_fInfoUIHeight = m_fFocusOffset + 0.9f;

  const float progress = PlayerProgress::Instance().LadderProgress();
  // The ladder raises the floor of a random level. With a progress of 0.3 the level lies between
  // 0.3 and 1, and each draw above 0.7 is cut to 1; from a progress of 1 upward every role gets
  // the shortest interval.
  m_fAILevel = eng::Clamp(progress + eng::GetEngine().random().Range(0.f, 1.f), 0.f, 1.f);
  m_iAITick = AITickOfLevel(m_fAILevel);
  // The interval must be known first, since the offset is a remainder of it. With an interval of
  // 21 and an offset of 4, IsAITickFrame lets the role think on frames 4, 25, 46 and so on.
  m_iAITickOffset = IMatch::AddAITickOffset(m_iAITick);

  IDrivable* asDrivable = dynamic_cast<IDrivable*>(this);
  // A drivable gets no label. The random name is drawn only together with a label, and
  // SetMatchSettleData later copies it into the settle record.
  if (!asDrivable && s_hud.makeInfoLabel) {
    if (eng::Component* label = s_hud.makeInfoLabel(*this)) {
      m_pInfoUICharacter = label;
      m_pInfoUIGo = &label->gameObject();
      m_pInfoUIRect = m_pInfoUIGo;
      // The flag takes the object's real state before the label is hidden, so the two agree when
      // SetActiveInfoUIGO runs.
      m_bActiveInfoUIGO = label->gameObject().activeSelf();
      m_sInfoName = std::string(RandomNameTable::GetRandomName());
      SetActiveInfoUIGO(false);
    }
  }

  if (InMatch()) {
    // The callback looks the match up when it fires instead of holding on to the one present now,
    // so a revive that comes due after the match is gone does nothing.
    m_pReviveActionClock = std::make_unique<ReviveClock>(
        [](std::int32_t id, ECharacterType type, ETeam team, eng::Vector3 position, eng::Quaternion rotation,
           const std::vector<StackItem>* slots) {
          if (IMatch* match = IMatch::Instance()) match->Revive(id, type, team, position, rotation, slots);
        },
        this);
  }
  // A timed gather ends through this clock.
  m_pGatherActionClock = std::make_unique<ActionClock>(this, &Role::FinishGather);
  if (eng::AudioSource* footsteps = m_pFootstepAudioSource.Get()) footsteps->SetVolume(0.5f);

  // Roles are dealt over five move slots in turn: a counter at 7 gives slot 2 and then stands at
  // 8. An animal mount takes no number, so it does not disturb the spread of the others.
  if (!asDrivable || asDrivable->Kind() != DrivableKind::AnimalDrivable)
    m_iMoveSlot = GameManager::m_iRoleMoveOffsetCounter++ % 5;
}

void Role::OnStart() {
  Character::OnStart();
  if (eng::FullBodyIK* full = m_pFullBodyBipedIK.Get()) full->leftHandEffector.positionWeight = 0.f;
  if (eng::Puppet* puppet = m_pPuppet.Get()) {
    puppet->getUpProneHash = StaticInfo::GetUpProneHash;
    puppet->getUpSupineHash = StaticInfo::GetUpSupineHash;
  }
}

// ---- Initialisation -------------------------------------------------------------------------------

void Role::Init(const CharacterSpawn& spawn) {
  // SetMight reads this record later. It is overwritten even with null, so a reused body does not
  // keep the saved character of its earlier life.
  m_pCharacterPersist = spawn.persist;
  m_vGeneratorPos = spawn.position;
  Character::Init(spawn);
  ResetMovementForSpawn(spawn);
  // Both values are cleared before any loading, because the loaders fill them. A mount type left
  // from an earlier life would also stop LoadAllBackPackItem from noting the new one, as it writes
  // only over None.
  m_iDesireSlotIndex = kNoWantedSlot;
  m_eDriveCharacterTypeTemp = ECharacterType::None;

  if (spawn.slots) {
    // The given list may be this backpack itself (a revive of what the body carried).
    const std::vector<StackItem> given = *spawn.slots;
    // The flag is up only while the saved slots and their mount are being restored.
    m_bCreateByPersist = true;
    // Every kept slot is emptied first, so no live item of an earlier life stays bound to a slot
    // that now holds another type.
    ResizeSlots(m_pBackPackDataList, given.size(), true);
    for (std::size_t i = 0; i < given.size(); ++i) {
      StackItem& slot = m_pBackPackDataList[i];
      // Count, wear and worn flag are in place before the type is set, so SetItemType already
      // finds the saved values in the slot.
      slot.m_iCount = given[i].m_iCount;
      slot.m_iEndure = given[i].m_iEndure;
      slot.m_bEquip = given[i].m_bEquip;
      slot.SetItemType(given[i].m_eItemType);
    }
    LoadAllBackPackItem();
    // LoadAllBackPackItem only notes the mount's type, so it is created here. LoadAllDefaultItem
    // creates its own, which is why the other branch has no such step.
    if (m_eDriveCharacterTypeTemp != ECharacterType::None) {
      LoadDrive(m_eDriveCharacterTypeTemp);
      m_eDriveCharacterTypeTemp = ECharacterType::None;
    }
    m_bCreateByPersist = false;
  } else {
    const std::int32_t length = m_pInitialData ? m_pInitialData->m_iBackPackCount : 0;
    // The lower bound of 0 matters for the cast: -1 turned into an unsigned length would ask for
    // an enormous list.
    ResizeSlots(m_pBackPackDataList, static_cast<std::size_t>(std::max(0, length)), true);
    LoadAllDefaultItem();
  }

  IMatch* match = IMatch::Instance();
  // A type with no backpack slots stays out of the team list, which SetLeader walks. The search
  // before the insert keeps a body that is initialised again from being listed twice.
  if (match && m_pInitialData && m_pInitialData->m_iBackPackCount != 0) {
    const auto team = static_cast<std::size_t>(m_eTeam);
    if (team < match->m_pAllCharacterDict.size()) {
      auto& list = match->m_pAllCharacterDict[team];
      if (std::find(list.begin(), list.end(), static_cast<Character*>(this)) == list.end()) list.emplace_back(this);
    }
  }

  if (IsLocalPlayer()) {
    PlayerProgress::Instance().m_eCurrentCharacterType = m_eCharacterType;
    if (match) match->SetSelectedRole(*this);
    m_fCameraSqrDistance = 0.f;
    RefreshHudInfo();
    SwitchCMV(true);
    // Only magic with an index from 0 to 7 has a button. The second argument is false for an aura
    // or passive one.
    if (m_bHaveMagic && s_hud.showMagicButton)
      for (const auto& [type, magic] : m_pCurrentMagicDict)
        if (magic && magic->m_iIndex >= 0 && magic->m_iIndex <= 7)
          s_hud.showMagicButton(magic->m_iIndex, !magic->m_bAuraOrPassive, magic->m_eAssetMagicType);
  }

  // The body has to be in its team list by now. The first of a rival team then finds itself at the
  // front and gets no leader, and the next one gets that first body. For the player this call
  // makes the mates choose again.
  SetLeader();
  SetMatchSettleData();
  ResetCurrentData(spawn.persist, false);
  // The loaders only noted a wanted slot, so the switch comes after them, and the item that is
  // active afterwards is the one reloaded.
  SwitchItem();
  if (IRoleItem* active = ActiveRoleItem()) ReloadFromBackPack(*active, true);
  // RefreshHudInfo ran before the stats were reset, so the health display is refreshed again with
  // the final value.
  if (IsLocalPlayer() && s_hud.refreshHealth) s_hud.refreshHealth();
  SetCommand(SquadCommand::FollowMe, true);
  if (IsLocalPlayer() && s_hud.delayRoguelikeChoosePanel) s_hud.delayRoguelikeChoosePanel(1.f);
}

// ---- Live items -----------------------------------------------------------------------------------

IRoleItem* Role::LiveItemOf(StackItem& slot) {
  return s_loadout.liveItem ? s_loadout.liveItem(slot) : nullptr;
}

// Calling this again for the same slot is harmless to the count of live items: one that exists is
// returned instead of a second being made. Null means an empty slot, no factory hook or a factory
// that made nothing.
IRoleItem* Role::MakeLiveItem(StackItem& slot) {
  if (slot.m_eItemType == EItemType::None) return nullptr;
  if (IRoleItem* live = LiveItemOf(slot)) return live;
  return s_loadout.makeLiveItem ? s_loadout.makeLiveItem(*this, slot) : nullptr;
}

// ---- The default loadout --------------------------------------------------------------------------

void Role::LoadAllDefaultItem() {
  // Slot 0 is indexed below without another check, so an empty list has to end the method here.
  if (!m_pInitialData || m_pInitialData->m_iBackPackCount == 0 || m_pBackPackDataList.empty()) return;
  const CharacterInitial& table = *m_pInitialData;
  m_pAmmoWeaponTypeList.clear();
  // s is the next slot to fill and chosen tells whether the wanted slot is settled.
  // LoadRandomDefaultItem advances both by reference, so the order of the calls decides which item
  // lands in which slot.
  std::int32_t s = 0;
  bool chosen = false;

  // Slot 0: the Z list (the trial list while the player's new-item reward is granted), unless
  // the team's chosen primary weapon replaces it.
  const std::optional<std::vector<EItemType>>* zList = &table.m_pItemZList;
  const CharacterAdHooks& ad = CharacterServices::s_ad;
  if (IsLocalPlayer() && ad.newItemRewardPending && ad.newItemRewardPending())
    if (const CharacterInitial* trial = InitialOf(ECharacterType::TrialItem)) zList = &trial->m_pItemZList;
  EItemType pick = Pick(*zList);
  // The forced weapon applies even when the Z list gave nothing. Every team other than TeamA reads
  // TeamB's choice, a choice of None keeps the random pick, and the two crocodile types keep
  // theirs in any case.
  if (const GameManager* gm = GameManager::Instance()) {
    const EItemType forced = m_eTeam == ETeam::TeamA ? gm->m_eLevelSelectPrimaryItemTypeTeamA
                                                     : gm->m_eLevelSelectPrimaryItemTypeTeamB;
    if (forced != EItemType::None && m_eCharacterType != ECharacterType::Crocodile0 &&
        m_eCharacterType != ECharacterType::Crocodile1)
      pick = forced;
  }
  if (pick != EItemType::None) {
    StackItem& slot = m_pBackPackDataList[0];
    const ItemInitial* record = FindItemInitial(pick);
    // These three throwables start with a fixed count; other picks take the record's pick-up
    // count, or 1 without a record.
    std::int32_t count = record ? record->m_ustPickUpCount : 1;
    if (pick == EItemType::Grenade) count = 18;
    if (pick == EItemType::ThrowingAxe || pick == EItemType::Javelin) count = 36;
    FillSlot(slot, pick, count);
    MakeLiveItem(slot);
    // Equipment in slot 0 is worn, not held, so the choice stays open and passes to the next list
    // that fills a slot.
    if (!slot.m_bEquip) {
      m_iDesireSlotIndex = 0;
      chosen = true;
    }
    // Only a successful pick uses slot 0 up; otherwise the Y list's item goes there.
    s = 1;
    if (ConsumesAmmunition(slot.m_pItemInitial)) m_pAmmoWeaponTypeList.push_back(pick);
  }

  // Of the lists loaded this way only Y registers its weapon for ammunition. A count of -1 stands
  // for the record's pick-up count, while the W item always starts with 4.
  IRoleItem* y = LoadRandomDefaultItem(table.m_pItemYList, s, chosen, true, -1);
  IRoleItem* x = LoadRandomDefaultItem(table.m_pItemXList, s, chosen, false, -1);
  LoadRandomDefaultItem(table.m_pItemWList, s, chosen, false, 4);
  // A two-handed X item rules out the V list. If X gave no live item, V is loaded.
  if (!x || !IsTwoHanded(x->RoleItemInitial())) LoadRandomDefaultItem(table.m_pItemVList, s, chosen, false, -1);
  for (const auto* list : {&table.m_pItemUList, &table.m_pItemTList, &table.m_pItemSList, &table.m_pItemRList,
                           &table.m_pItemQList, &table.m_pItemPList, &table.m_pItemOList, &table.m_pItemKList})
    LoadRandomDefaultItem(*list, s, chosen, false, -1);

  // The ammunition of the weapons, in full stacks and one of the rest. A stack merged into an
  // earlier slot of its type gets its live item there.
  for (const EItemType weapon : m_pAmmoWeaponTypeList) {
    // Each weapon adds its own total, so two weapons that share an ammunition type bring both
    // amounts.
    const ItemInitial* record = FindItemInitial(weapon);
    if (!record) continue;
    const EItemType ammo = record->m_eConsumeItemType;
    const std::int32_t limit = StackItem::StackLimitOf(FindItemInitial(ammo));
    const std::int32_t total = record->m_iTotalAmmo;
    // With a limit of 30 and a total of 100 this gives three stacks of 30 and a rest of 10; a
    // total of 90 leaves no rest. The limit is a divisor, so it must not be 0.
    std::vector<std::int32_t> stacks(static_cast<std::size_t>(total / limit), limit);
    if (const std::int32_t rest = total - limit * (total / limit); rest != 0) stacks.push_back(rest);
    for (const std::int32_t count : stacks) {
      StackItem* landed = StackItem::AddToList(m_pBackPackDataList, ammo, count, 0);
      if (!landed) continue;
      // From here s counts landed stacks, including those merged into an earlier slot. A live item
      // needs both that count and the stack's own index to be 8 or less.
      if (s <= kLastLiveSlot && landed->m_iIndex <= kLastLiveSlot) MakeLiveItem(*landed);
      ++s;
    }
  }

  // This reload waits until the ammunition stacks are in the backpack.
  if (y) ReloadFromBackPack(*y, false);
  if (m_eDriveCharacterTypeTemp != ECharacterType::None) {
    LoadDrive(m_eDriveCharacterTypeTemp);
    m_eDriveCharacterTypeTemp = ECharacterType::None;
  }
}

// Returns null without touching s or chosen when the list gives no pick or the backpack is full.
// Null can also follow a filled slot: at s = 9 the item is stored but gets no live item, so the
// result does not tell whether something was loaded.
IRoleItem* Role::LoadRandomDefaultItem(const std::optional<std::vector<EItemType>>& list, std::int32_t& s,
                                       bool& chosen, bool recordAmmo, std::int32_t count) {
  const EItemType pick = Pick(list);
  if (pick == EItemType::None || s < 0 || s >= static_cast<std::int32_t>(m_pBackPackDataList.size())) return nullptr;
  StackItem& slot = m_pBackPackDataList[static_cast<std::size_t>(s)];
  const ItemInitial* record = FindItemInitial(pick);
  FillSlot(slot, pick, count == -1 ? (record ? record->m_ustPickUpCount : 1) : count);
  IRoleItem* live = s <= kLastLiveSlot ? MakeLiveItem(slot) : nullptr;
  EquipItem(slot, true);
  // A later list overwrites the mount noted by an earlier one, so the last such item wins; among
  // saved slots it is the first.
  if (record && record->m_eDriveCharacterType != ECharacterType::None)
    m_eDriveCharacterTypeTemp = record->m_eDriveCharacterType;
  // The first slot filled here becomes the wanted one, whatever it holds, unless slot 0 settled
  // the choice before.
  if (!chosen) {
    m_iDesireSlotIndex = s;
    chosen = true;
  }
  ++s;
  if (recordAmmo && ConsumesAmmunition(record)) m_pAmmoWeaponTypeList.push_back(pick);
  return live;
}

// ---- Saved slots ----------------------------------------------------------------------------------

void Role::LoadAllBackPackItem() {
  if (!m_pInitialData || m_pInitialData->m_iBackPackCount == 0) return;
  const CharacterInitial& table = *m_pInitialData;
  // At most nine slots, 0 to 8, are visited; a shorter backpack ends the pass sooner.
  const std::size_t liveEnd = std::min<std::size_t>(m_pBackPackDataList.size(), kLastLiveSlot + 1);
  bool weaponChosen = false;
  IRoleItem* secondary = nullptr;
  for (std::size_t i = 0; i < liveEnd; ++i) {
    StackItem& slot = m_pBackPackDataList[i];
    if (slot.m_eItemType == EItemType::None) continue;
    IRoleItem* live = MakeLiveItem(slot);
    // The wanted slot moves along the unworn items until a weapon stops it. With a grenade in slot
    // 0, a primary weapon in 1 and a melee weapon in 2 it ends at 1; with no weapon at all it
    // rests on the last unworn item. An animal's weapon is the first entry of its X list.
    if (!weaponChosen && !slot.m_bEquip) {
      m_iDesireSlotIndex = static_cast<std::int32_t>(i);
      const bool weapon = m_bAnimal ? table.m_pItemXList && !table.m_pItemXList->empty() &&
                                          slot.m_eItemType == table.m_pItemXList->front()
                                    : HasRoot(slot.m_pItemInitial, ERootItemType::Primary) ||
                                          HasRoot(slot.m_pItemInitial, ERootItemType::Melee);
      weaponChosen = weapon;
    }
    if (!secondary && live && HasRoot(live->RoleItemInitial(), ERootItemType::Secondary)) secondary = live;
  }

  const auto isShield = [](const StackItem& slot) {
    return slot.m_pItemInitial && slot.m_pItemInitial->m_eEquipType == EEquipType::Shield;
  };
  // A shield saved as worn counts at once, wherever it lies, so that no other shield is put on in
  // its place.
  bool shieldNoted = std::any_of(m_pBackPackDataList.begin(), m_pBackPackDataList.end(),
                                 [&](const StackItem& slot) { return slot.m_bEquip && isShield(slot); });
  // The active item and the riding state are read once, so every slot below is judged against the
  // same situation.
  GameUtil::ShieldRole shieldRole;
  const IRoleItem* active = ActiveRoleItem();
  shieldRole.activeItemRecord = active ? active->RoleItemInitial() : nullptr;
  shieldRole.rides = static_cast<bool>(m_pDrivable);
  for (StackItem& slot : m_pBackPackDataList) {
    if (slot.m_eItemType == EItemType::None) continue;
    const ItemInitial* record = slot.m_pItemInitial;
    if (record && record->m_eDriveCharacterType != ECharacterType::None &&
        m_eDriveCharacterTypeTemp == ECharacterType::None)
      m_eDriveCharacterTypeTemp = record->m_eDriveCharacterType;
    // An item that fails the test loses its saved worn flag and is never passed to EquipItem.
    if (!GameUtil::CanEquipShield(record, &shieldRole)) {
      slot.m_bEquip = false;
      continue;
    }
    // When no shield was saved as worn, the first one that passes the test is put on, and only
    // that one.
    if (!shieldNoted && isShield(slot)) {
      slot.m_bEquip = true;
      shieldNoted = true;
    }
    EquipItem(slot, false);
    // The wanted index can still be kNoWantedSlot, when the live slots are all empty or worn, so
    // it is checked against the list before use.
    const bool desired = m_iDesireSlotIndex >= 0 && m_iDesireSlotIndex < static_cast<std::int32_t>(m_pBackPackDataList.size());
    if (desired && IsTwoHanded(m_pBackPackDataList[static_cast<std::size_t>(m_iDesireSlotIndex)].m_pItemInitial))
      UnloadShield(slot);
  }
  if (secondary) ReloadFromBackPack(*secondary, false);
}

// The mount appears where the body stands, on its team and under a fresh id, with no saved record
// or slots. If nothing was created, or the new character is not a usable drivable, the role simply
// stays on foot.
void Role::LoadDrive(ECharacterType type) {
  IMatch* match = IMatch::Instance();
  if (!match) return;
  CharacterSpawn spawn;
  spawn.id = GameUtil::NextUniqueId();
  spawn.type = type;
  spawn.team = m_eTeam;
  spawn.position = LocalPosCache();
  spawn.rotation = LocalQuaternionCache();
  Character* mount = match->CreateCharacter(spawn);
  auto* drivable = dynamic_cast<IDrivable*>(mount);
  if (drivable && drivable->IsUsable()) drivable->DriverEnter(*this, true);
}

// ---- Stats ----------------------------------------------------------------------------------------

void Role::ResetCurrentData(const std::shared_ptr<CharacterPersist>& persist, bool keepCurrent) {
  if (!m_pCurrentData) return;
  CharacterData& d = *m_pCurrentData;
  // With keepCurrent the present values stay and the saved points are added on top of them, so
  // each such call adds the points again.
  if (!keepCurrent) {
    // The table's values are added to what the record holds, so a body back from its pool starts
    // from a fresh record instead of adding them twice.
    d = CharacterData{};
    // The fresh record has lost the type, so it is written back before the base class fills in the
    // rest.
    d.m_eCharacterType = m_eCharacterType;
    Character::ResetCurrentData(persist, keepCurrent);
  }
  // The points go in before the health is set, so MaxHealth is read with them applied. Four HlSP
  // points add 20 health, and two AgSP points add 0.07 agility and 0.1 speed.
  if (const CharacterPersist* p = persist.get()) {
    d.m_iIntellect = SaturatedPoints(d.m_iIntellect, p->ItSP);
    d.m_iGlamour = SaturatedPoints(d.m_iGlamour, p->GgSP);
    d.m_iFortune = SaturatedPoints(d.m_iFortune, p->FtSP);
    m_fAdditionalHealth += 5.f * p->HlSP;
    d.m_fAttack += p->SgSP;
    d.m_fAgility += 0.035f * p->AgSP;
    m_fAdditionalStamina += p->SmSP;
    m_fAdditionalMana += 15.f * p->MaSP;
    m_fAdditionalSpeed += 0.05f * p->AgSP;
    d.m_fCloseness += p->CL;
    d.m_fHunger = p->Hunger;
    d.m_fThirst = p->Thirst;
    // A character saved with no health left comes back with 1, not dead; with keepCurrent the
    // saved health is ignored and the bar is filled.
    d.SetHealth(keepCurrent ? MaxHealth() : (p->Hl <= 0.f ? 1.f : p->Hl));
  } else {
    // Without a saved record the bar is filled whatever keepCurrent says, and hunger and thirst
    // start from the type's table, or 0 without one.
    d.SetHealth(MaxHealth());
    d.m_fHunger = m_pInitialData ? m_pInitialData->m_fHunger : 0.f;
    d.m_fThirst = m_pInitialData ? m_pInitialData->m_fThirst : 0.f;
  }
  const IMatch* match = IMatch::Instance();
  // The bonus comes after both branches, so it reaches saved and new mates alike, on top of the
  // health just set; the player gets none.
  if (!IsLocalPlayer() && match && m_eTeam == match->m_ePlayerTeam && StaticInfo::PlayerHPAdjustment > 5.5f)
    d.SetHealth(d.Health() + 100.f);
  d.m_iBackPackCount = m_pInitialData ? m_pInitialData->m_iBackPackCount : 0;
}

void Role::SetMight() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || gm->m_iSceneNumberName != kLargeMapScene || !m_pCurrentData) return;
  float might = 0.f;
  // A saved character is measured by its own FlLi list, and an empty one gives 0 with no fallback
  // to the army. Types are summed per entry, so a type listed twice counts twice, and one without
  // a table row adds nothing.
  if (const CharacterPersist* p = m_pCharacterPersist.get()) {
    for (const ECharacterType type : p->FlLi)
      if (const CharacterInitial* t = InitialOf(type)) might += t->m_fMight;
  } else if (m_pInitialData) {
    const auto* army = StaticInfo::Instance().m_pArmyInitialData.Find(m_pInitialData->m_eArmyType);
    if (army && *army)
      for (const ECharacterType type : (*army)->m_pCharacterTypeList)
        if (type != ECharacterType::None)
          if (const CharacterInitial* t = InitialOf(type)) might += t->m_fMight;
  }
  m_pCurrentData->m_fMight = might;
}

void Role::SetMatchSettleData() {
  // The colour is set on each call, before the early return, because a reused body may come back
  // on another team.
  if (eng::Component* label = m_pInfoUICharacter.Get(); label && s_hud.setInfoTeamColor)
    s_hud.setInfoTeamColor(*label, m_eTeam);
  GameManager* gm = GameManager::Instance();
  // An id that already has a settle record keeps it, so a revive under the same id does not start
  // a new one. Drivables never get one.
  if (!gm || gm->m_pMatchSettleDataDict.contains(m_iId) || dynamic_cast<IDrivable*>(this)) return;
  auto record = std::make_shared<MatchSettleData>();
  record->m_iId = m_iId;
  record->m_eTeam = m_eTeam;
  record->m_sName = m_sInfoName;
  gm->m_pMatchSettleDataDict.emplace(m_iId, std::move(record));
}

// ---- The lobby's display item ---------------------------------------------------------------------

eng::GameObject* Role::SimpleLoadOrEquipOrBackPackItem(bool useOverrideController) {
  const RoleDisplayHooks& h = s_display;
  eng::GameObject* item = h.instantiate ? h.instantiate(*this, m_eSimpleLoadItem) : nullptr;
  if (!item) return nullptr;
  eng::Transform& t = item->transform();
  bool offsets = false;
  // The three display flags are tried in this order and the first one set wins.
  if (m_bSimpleLoadItem) {
    const bool left = h.isLeft && h.isLeft(*item);
    eng::GameObject* hand = left ? m_pLeftHand.Get() : m_pRightHand.Get();
    if (hand) {
      // The loop runs over a copy of the child list, since destroying a child at once changes the
      // original. The new item itself is spared in case it already hangs there.
      if (!m_bDontDestorySimpleLoadItem) {
        // What the hand held before goes, so one display item shows.
        for (eng::Transform* child : std::vector<eng::Transform*>(hand->transform().children()))
          if (&child->gameObject() != item) eng::GetEngine().DestroyImmediate(&child->gameObject());
      }
      t.SetParent(&hand->transform(), false);
    }
    offsets = true;
  } else if (m_bSimpleEquipItem) {
    const EEquipType equip = h.equipType ? h.equipType(*item) : EEquipType::None;
    eng::GameObject* target = nullptr;
    if (equip == EEquipType::Bag) target = m_pBackPack0.Get();
    else if (equip == EEquipType::Shield) target = m_pLeftHand.Get();
    else if (equip == EEquipType::Head) target = m_pHeadAim.Get();
    else eng::Log::Warning("EquipHangPos 没有设置");
    // Without a target the item stays where it was created and its offsets are skipped.
    if (target) {
      t.SetParent(&target->transform(), false);
      if (equip == EEquipType::Head) t.SetLocalScale(eng::Vector3(1.f));
      offsets = true;
    }
  } else if (m_bSimpleBackPackItem) {
    if (eng::GameObject* back = m_pBackPack0.Get()) t.SetParent(&back->transform(), false);
    t.SetLocalPosition(eng::vec3::zero);
    t.SetLocalRotation(eng::kIdentity);
  }
  // The offsets are local to the parent, so they are applied after the item has been attached.
  if (offsets) {
    if (h.posOffset) t.SetLocalPosition(h.posOffset(*item));
    if (h.rotOffset) t.SetLocalRotation(eng::Euler(h.rotOffset(*item)));
  }
  if (useOverrideController && h.applyOverrideController) h.applyOverrideController(*item, *this);
  return item;
}

// ---- The save's view ------------------------------------------------------------------------------

bool Role::IsTurnedIntoDog() const { return m_pPlayingBuffHashSet.contains(BuffType::DogMagicBuff); }
// This and the getters below give 0 when the role has no current data, so the save can read them
// at any time.
float Role::SaveHealth() const { return m_pCurrentData ? m_pCurrentData->Health() : 0.f; }
float Role::SaveStamina() const { return m_pCurrentData ? m_pCurrentData->m_fStamina : 0.f; }
float Role::SaveMana() const { return m_pCurrentData ? m_pCurrentData->m_fMana : 0.f; }
float Role::SaveHunger() const { return m_pCurrentData ? m_pCurrentData->m_fHunger : 0.f; }
float Role::SaveThirst() const { return m_pCurrentData ? m_pCurrentData->m_fThirst : 0.f; }
// Only the turn about the vertical axis is kept; pitch and roll are dropped. The rotation is taken
// from m_pTransform when there is one, otherwise from the object's own transform.
float Role::SaveYaw() const {
  const eng::Transform& node = m_pTransform ? *m_pTransform : transform();
  return eng::EulerAngles(node.localRotation()).y;
}
// This is the size from the type's table, not the length of the live list, which a restored
// backpack may have changed.
std::int32_t Role::SaveBaseBackPackCount() const { return m_pInitialData ? m_pInitialData->m_iBackPackCount : 0; }

}  // namespace hw
