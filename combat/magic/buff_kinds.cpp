// The timed buffs: their starts, their own steps and their undos.
#include "combat/magic/buff_kinds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/drivable.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "combat/magic/body_change.h"
#include "combat/magic/buff_presentation.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "data/stack_item.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/optimize_group.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

constexpr float kSmokeSeconds = 2.f;
// Compared with a squared distance, so 400 means 20 units from the camera; at exactly 20 the
// shield stays silent.
constexpr float kShieldSoundSqrDistance = 400.f;

float Now() { return GameManager::m_fTime; }

// A null character counts as not alive, so the steps below treat an emptied handle and a dead
// character alike.
bool Alive(const Character* c) { return c && !c->IsDie(); }

// The addition and its clock are separate, so ending the change early means zeroing the field as
// well as stopping the clock, as DecelerationAreaBuff::Undo does.
void SetSpeed(Character& c, float addition, float seconds) {
  c.m_fTemporarySpeed = addition;
  c.m_pTemporarySpeedClock.StartFor(seconds);
}

// The animation-speed and recoil-speed factors for the seconds.
void SetPace(Character& c, float animation, float recoil, float seconds) {
  // SetTemporary takes the seconds before the value, while SetPace takes its seconds last; all are
  // floats, so a swapped pair would still compile.
  c.m_pTemporaryAnimationSpeedClock.SetTemporary(seconds, animation);
  c.m_pTemporaryGunRecoilSpeedClock.SetTemporary(seconds, recoil);
}

void SmokeAt(const eng::Vector3& point) {
  // The path is built on the first call and kept for later ones. When the pool yields no unit, no
  // smoke is shown.
  static const std::string path = BuffPoolPath("Smoke");
  if (PoolUnitBase* smoke = TakePoolUnit(path, kSmokeSeconds)) smoke->transform().SetPosition(point);
}

}  // namespace

// ---- Assault -------------------------------------------------------------------------------------

void AssaultBuff::CastDamage(const MagicCastArgs& args) {
  if (args.caster) CastDamage(*args.caster);
}

void AssaultBuff::CastDamage(Character& owner) {
  if (!StartOn(owner)) return;
  const float r = Remaining();
  SetPace(owner, 2.f, 0.5f, r);
  const float stamina = owner.MaxStamina();
  owner.m_pTemporaryStaminaClock.SetTemporary(r, 10.f * stamina);
  // The maximum is asked for again after the stamina clock is set, instead of reusing `stamina`,
  // so the fill takes in whatever the clock does to it.
  if (owner.m_pCurrentData) owner.m_pCurrentData->m_fStamina = owner.MaxStamina();
  if (Item* item = owner.m_pAcitveItem.Get(); item && item->IsGun() && item->m_pCurrentData) {
    const int size = item->MagazineSize();
    // Adds one full magazine to the loaded rounds but caps the result at two. With a size of 30,
    // 12 rounds become 42, while 45 become 60 and not 75.
    item->SetMagazineAmmo(std::min(item->MagazineAmmo() + size, 2 * size));
  }
  PlayGroup(m_pOptimizeGroup.Get(), owner, EffectDistance::Plain);
}

void AssaultBuff::Reflect(eng::FieldTable& t) {
  BuffUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &AssaultBuff::m_pOptimizeGroup);
}

// ---- Blindness -----------------------------------------------------------------------------------

void BlindnessBuff::CastDamage(Character& owner) {
  if (!StartOn(owner)) return;
  eng::Random& random = eng::GetEngine().random();
  const int x = random.Range(-10, 10);
  const int z = random.Range(-10, 10);
  // Drawn once per cast and kept, so the owner wanders in one direction for the whole buff instead
  // of jittering each frame.
  m_vWanderOffset = eng::Vector3(static_cast<float>(x), 0.f, static_cast<float>(z));
  if (owner.IsLocalPlayer()) {
    BuffPresentation::PlayBlindness(Now(), Remaining());
    BuffPresentation::Mute(Now(), Remaining());
  }
}

void BlindnessBuff::OnUpdate() {
  StandardStep();
  Character* owner = Owner();
  // StandardStep may have collected this unit, so the active flag is tested again before the owner
  // is steered.
  if (!m_bActiveGo || !owner) return;
  // The offset is added to the current position every frame, so the destination moves ahead of the
  // owner and is not reached. With an offset of (6, 0, -3), an owner at (100, 0, 50) heads for
  // (106, 0, 47).
  owner->m_vAIDestination = owner->LocalPosCache() + m_vWanderOffset;
  owner->m_vAIFocusPos = m_vWanderOffset;
}

// ---- Celerity ------------------------------------------------------------------------------------

void CelerityBuff::CastDamage(Character& owner) {
  if (!StartOn(owner)) return;
  const float r = Remaining();
  SetSpeed(owner, 4.f, r);
  SetPace(owner, 2.f, 0.75f, r);
  PlayGroup(m_pOptimizeGroup.Get(), owner, EffectDistance::Scaled);
}

void CelerityBuff::Reflect(eng::FieldTable& t) {
  BuffUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &CelerityBuff::m_pOptimizeGroup);
}

// ---- Deceleration area ------------------------------------------------------------------------------

void DecelerationAreaBuff::CastDamage(Character& owner, PoolUnitBase& area, const eng::Vector3& centre) {
  if (!StartOn(owner)) return;
  m_pArea = &area;
  // Reach is measured from this stored centre, while the area's handle only tells whether the area
  // is still active.
  m_vAreaPosition = centre;
  owner.StopMove();
  const float r = Remaining();
  SetSpeed(owner, -3.f, r);
  SetPace(owner, 0.6f, 2.5f, r);
}

// The slow lasts as long as the owner lives, the area is active and the owner stands within reach,
// the edge included. Each such step restarts the three clocks, so they do not run out in the
// meantime; the first step that fails a condition collects the buff.
void DecelerationAreaBuff::OnUpdate() {
  Character* owner = Owner();
  const PoolUnitBase* area = m_pArea.Get();
  if (Alive(owner) && area && area->m_bActiveGo &&
      eng::SqrDistance(owner->LocalPosCache(), m_vAreaPosition) <= kSqrReach) {
    owner->m_pTemporarySpeedClock.Restart();
    owner->m_pTemporaryAnimationSpeedClock.Restart();
    owner->m_pTemporaryGunRecoilSpeedClock.Restart();
    return;
  }
  Collect();
}

// The clocks were restarted as late as the previous step, so without these stops the slow would
// linger after the owner leaves the area. The area handle is dropped even when there is no owner
// left.
void DecelerationAreaBuff::Undo(Character* owner) {
  m_pArea.Reset();
  if (!owner) return;
  owner->m_fTemporarySpeed = 0.f;
  owner->m_pTemporarySpeedClock.Stop();
  owner->m_pTemporaryAnimationSpeedClock.Stop();
  owner->m_pTemporaryGunRecoilSpeedClock.Stop();
}

// ---- Dog form --------------------------------------------------------------------------------------

void DogMagicBuff::OnNewGameObject() {
  BuffUnitBase::OnNewGameObject();
  // A name that matches no item type gives None, and TurnBack then leaves every backpack slot as
  // it is.
  m_eDogItemType = EnumFromName<EItemType>(m_sItemType).value_or(EItemType::None);
}

void DogMagicBuff::CastDamage(Character& dog, ECharacterType formerType, ETeam formerTeam,
                              const std::string& formerName) {
  if (!StartOn(dog)) return;
  // The dog is a separate character, so the former type, team and name are kept here until
  // TurnBack hands them to ChangeBody.
  m_eFormerCharacterType = formerType;
  m_eSavedTeam = formerTeam;
  m_sFormerName = formerName;
  if (dog.m_bIsVisable) SmokeAt(dog.OffsetHipPos());
}

void DogMagicBuff::OnUpdate() {
  PoolUnitBase::OnUpdate();
  // The dog's death ends the form early, without waiting for the unit's lifetime.
  if (const Character* dog = Owner(); dog && dog->IsDie()) Collect();
}

void DogMagicBuff::Undo(Character* owner) {
  // TurnBack needs the dog, so the owner handle is cleared only afterwards.
  if (owner) TurnBack(*owner);
  m_pOwner.Reset();
}

void DogMagicBuff::TurnBack(Character& dog) {
  IMatch* match = IMatch::Instance();
  // No character is made while the match goes, nor for a dog that is back in its pool already.
  if (!match || match->m_bTornDown || !dog.m_bActiveGo) return;
  if (dog.m_bIsVisable) SmokeAt(dog.OffsetHipPos());
  // Slots holding the dog's own item are emptied before the list is copied, so the restored
  // character does not carry that item.
  for (StackItem& slot : dog.m_pBackPackDataList)
    if (m_eDogItemType != EItemType::None && slot.ItemType() == m_eDogItemType) slot.SetItemType(EItemType::None);
  // Everything the new body takes is copied before the dog returns to its pool, which resets it.
  const std::vector<StackItem> slots = dog.m_pBackPackDataList;
  ChangeBody(dog, m_eFormerCharacterType, m_eSavedTeam, slots, m_sFormerName);
}

void DogMagicBuff::Reflect(eng::FieldTable& t) {
  BuffUnitBase::Reflect(t);
  // Only the text name is reflected; m_eDogItemType is derived from it in OnNewGameObject.
  t.Add("m_sItemType", &DogMagicBuff::m_sItemType);
}

// ---- Nothingness -----------------------------------------------------------------------------------

void Nothingness::CastDamage(const MagicCastArgs& args) {
  if (args.caster) CastDamage(*args.caster);
}

void Nothingness::CastDamage(Character& owner) {
  if (!StartOn(owner)) return;
  const float r = Remaining();
  owner.m_pInvincibleClock.StartFor(r);
  // Invincibility covers the whole buff but the speed only its first half: with 6 seconds
  // remaining, the owner is faster for 3.
  SetSpeed(owner, 10.f, r * 0.5f);
  PlayGroup(m_pOptimizeGroup.Get(), owner, EffectDistance::Plain);
}

void Nothingness::Reflect(eng::FieldTable& t) {
  BuffUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &Nothingness::m_pOptimizeGroup);
}

// ---- Poison ----------------------------------------------------------------------------------------

void PoisonBuff::CastDamage(Character& owner, bool alwaysShown) {
  if (!StartOn(owner)) return;
  SetSpeed(owner, kSlow, kSlowSeconds);
  // One tick for each whole second left: 5.8 seconds give 5 ticks. The clamp turns a negative
  // remainder into 0 ticks instead of a negative count.
  const auto ticks = static_cast<std::int32_t>(std::floor(std::max(Remaining(), 0.f)));
  owner.StartHealOrInjury(1.f, ticks, kTick);
  PlayGroup(m_pOptimizeGroup.Get(), owner, EffectDistance::Scaled, alwaysShown);
}

void PoisonBuff::Reflect(eng::FieldTable& t) {
  BuffUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &PoisonBuff::m_pOptimizeGroup);
}

// ---- Shield ----------------------------------------------------------------------------------------

void ShieldBuff::CastDamage(Character& owner, bool alwaysShown) {
  if (!StartOn(owner)) return;
  owner.m_pInvincibleClock.StartFor(Remaining());
  if (owner.m_fCameraSqrDistance < kShieldSoundSqrDistance)
    if (eng::AudioSource* source = m_pAudioSource.Get()) source->Play();
  PlayGroup(m_pOptimizeGroup.Get(), owner, EffectDistance::Scaled, alwaysShown);
}

void ShieldBuff::Reflect(eng::FieldTable& t) {
  BuffUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &ShieldBuff::m_pOptimizeGroup);
  t.Add("m_pAudioSource", &ShieldBuff::m_pAudioSource);
}

// ---- Silence ---------------------------------------------------------------------------------------

void SilenceBuff::CastDamage(Character& owner) {
  if (!StartOn(owner)) return;
  owner.m_pSilenceClock.StartFor(Remaining());
  if (owner.IsLocalPlayer()) BuffPresentation::ShowSilenceSprites();
  PlayGroup(m_pOptimizeGroup.Get(), owner, EffectDistance::Scaled);
}

void SilenceBuff::OnUpdate() {
  Character* owner = Owner();
  // The expiry and death tests are made here, ahead of StandardStep, so that the local player's
  // magic buttons are refreshed while the owner can still be looked up. The return then keeps
  // StandardStep from running on a collected unit.
  if (m_fCollectTime < Now() || (owner && owner->IsDie())) {
    // Another character's silence leaves the player's buttons as they are.
    if (owner && owner->IsLocalPlayer()) BuffPresentation::RefreshMagicSprite();
    Collect();
    return;
  }
  StandardStep();
}

void SilenceBuff::Reflect(eng::FieldTable& t) {
  BuffUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &SilenceBuff::m_pOptimizeGroup);
}

// ---- Taunt -----------------------------------------------------------------------------------------

void TauntBuff::CastDamage(Character& owner, Character& taunter) {
  if (!StartOn(owner)) return;
  m_pSourceCharacter = &taunter;
  if (owner.IsLocalPlayer())
    if (UIManager* ui = UIManager::Instance())
      ui->ShowPopMessage(FormatText(TextTable::Text_DebuffAppliedFormat(), TextTable::Text_Taunt()));
  PlayGroup(m_pOptimizeGroup.Get(), owner, EffectDistance::Scaled);
}

void TauntBuff::OnUpdate() {
  StandardStep();
  Character* taunter = m_pSourceCharacter.Get();
  // StandardStep may already have collected the unit, hence the active test before collecting. A
  // taunter that has died or gone ends the taunt at once.
  if (m_bActiveGo && !Alive(taunter)) Collect();
  Character* owner = Owner();
  // Tested again because either the standard step or the line above may have ended the buff.
  if (!m_bActiveGo || !owner || !taunter) return;
  const eng::Vector3 target = taunter->LocalPosCache();
  // An AI owner is given a destination, while the local player is moved directly, with climbing
  // taking precedence over driving and driving over walking. An owner that is neither is not
  // steered here.
  if (owner->m_bIsAi) {
    owner->m_vAIDestination = target;
  } else if (owner->IsLocalPlayer()) {
    if (owner->m_bIsClimb)
      owner->Climb(target);
    else if (IDrivable* drivable = owner->Drivable())
      drivable->Move(target);
    else
      owner->Move(target);
  }
}

// Drops the taunter so that the pooled unit does not carry it into its next use.
void TauntBuff::Undo(Character*) { m_pSourceCharacter.Reset(); }

void TauntBuff::Reflect(eng::FieldTable& t) {
  BuffUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &TauntBuff::m_pOptimizeGroup);
}

// ---- Strike aura's buff -------------------------------------------------------------------------------

void StrikeAuraBuff::CastDamage(Character& owner, float magicAttack, Character& carrier) {
  if (!StartOn(owner)) return;
  m_pSourceCharacter = &carrier;
  m_fMagicAttack = magicAttack;
  owner.m_pTemporaryAttackClock.SetTemporary(Remaining(), magicAttack);
}

// The attack boost is held, not timed: each step with both characters alive and within reach, the
// edge included, restarts the attack clock. When the owner or carrier dies, or they move too far
// apart, the buff is collected on that step.
void StrikeAuraBuff::OnUpdate() {
  Character* owner = Owner();
  Character* carrier = m_pSourceCharacter.Get();
  if (Alive(owner) && Alive(carrier) &&
      eng::SqrDistance(owner->LocalPosCache(), carrier->LocalPosCache()) <= kSqrReach) {
    FollowOwner();
    owner->m_pTemporaryAttackClock.Restart();
    return;
  }
  Collect();
}

void StrikeAuraBuff::Undo(Character* owner) {
  m_pSourceCharacter.Reset();
  // The clock may have been restarted one step ago, so it is stopped here; otherwise the boost
  // would outlast the aura's reach.
  if (owner) owner->m_pTemporaryAttackClock.Stop();
}

}  // namespace hw
