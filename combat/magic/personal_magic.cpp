// The energy shield, the stealth, the coin theft and the meditation.
#include "combat/magic/personal_magic.h"

#include <algorithm>
#include <string>

#include "characters/character.h"
#include "characters/character_services.h"
#include "combat/magic/placed_magic.h"
#include "data/character_initial.h"
#include "data/magic/magic.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "foundation/game_manager.h"
#include "foundation/optimize_group.h"
#include "foundation/persist/player_progress.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

// Runs the magics that act on their caster or on the character nearest to it. Each CastDamage
// begins the unit at the caster and applies the immediate part, such as the shield's slowdown, the
// stealth state or the stolen coins. OnUpdate then watches the lifetime, and for the shield and
// the stealth also the caster. The meditation works the other way round: its reward is paid in
// OnPush, when the unit returns. Rivals are found through the hook in SlotMagicUnit, which may be
// unset.
void PopToLocalPlayer(const std::string& text) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text);
}

}  // namespace

// ---- Energy shield ---------------------------------------------------------------------------------

eng::Vector3 EnergyShield::PlaceFor(Character& caster) {
  // The height scales with the character's own m_fFocusOffset, so the shield sits in proportion on
  // bodies of different size.
  const eng::Vector3 guard = caster.LocalPosCache() + eng::Vector3(0.f, kGuardHeight * caster.m_fFocusOffset, 0.f);
  return guard + caster.ForwardCache() * kAhead;
}

void EnergyShield::CastDamage(const MagicCastArgs& args) {
  Character* caster = args.caster;
  Begin(args, "EnergyShield", caster ? PlaceFor(*caster) : args.position);
  if (!caster) return;
  if (BulletBlock* block = m_pBulletBlock.Get()) block->m_eTeam = m_eSavedTeam;
  caster->m_fTemporarySpeed = kSlow;
  // The slowdown lasts as long as the shield has left: with a collect time of 25 and the clock at
  // 20 it runs 5 seconds. The lower bound keeps a time already past from giving a negative
  // duration.
  caster->m_pTemporarySpeedClock.StartFor(std::max(m_fCollectTime - GameManager::m_fTime, 0.f));
  PlayAtCaster(m_pOptimizeGroup.Get(), caster);
}

void EnergyShield::OnUpdate() {
  if (LifetimeOver()) return;
  Character* caster = m_pShooter.Get();
  if (!caster) return;
  if (caster->IsDie()) Collect();
  const eng::Vector3 at = transform().position();
  // The shield covers this share of the remaining way each frame: at 0.25 and 4 m off it moves 1
  // m. The clamp to 1 makes a long frame land on the place instead of overshooting it.
  const float share = std::clamp(eng::GetEngine().time().deltaTime * kFollowRate, 0.f, 1.f);
  transform().SetPosition(at + (PlaceFor(*caster) - at) * share);
  transform().SetRotation(eng::LookRotation(-caster->ForwardCache()));
}

void EnergyShield::Reflect(eng::FieldTable& t) {
  t.Add("m_pOptimizeGroup", &EnergyShield::m_pOptimizeGroup);
  t.Add("m_pBulletBlock", &EnergyShield::m_pBulletBlock);
}

// ---- Stealth ---------------------------------------------------------------------------------------

void Stealth::OnNewGameObject() {
  if (m_bShadersLoaded) return;
  // Set before the loading, so a shader that was not found is reported once and not looked for
  // again.
  m_bShadersLoaded = true;
  // A shader comes by path as the material file that draws with it.
  if (const auto file = ResourceCache::Load<eng::MaterialAsset>(kTranslucentShaderPath))
    if (file->material()) m_pTranslucentShader = file->material()->shader();
  m_pItemShader = eng::Shader::Find("Harlowin/Item");
  m_pCharacterShader = eng::Shader::Find("Harlowin/Character");
  m_pStylizedSurfaceShader = eng::Shader::Find("Harlowin/StylizedSurface");
  // Without a shader the bodies keep the materials they have.
  if (!m_pTranslucentShader || !m_pItemShader || !m_pCharacterShader || !m_pStylizedSurfaceShader)
    eng::Log::Warning("stealth: shaders missing (", m_pTranslucentShader ? "" : "translucent ",
                      m_pItemShader ? "" : "item ", m_pCharacterShader ? "" : "character ",
                      m_pStylizedSurfaceShader ? "" : "stylized surface", "); materials stay as they are");
}

// Moves the unit to the hip first, because it was begun at the caster's base position and the
// caster may have walked on since. It runs at the start for a visible caster and again when the
// stealth ends.
void Stealth::PlayEffect(Character& caster) {
  transform().SetPosition(caster.OffsetHipPos());
  PlayAtCaster(m_pOptimizeGroup.Get(), &caster);
}

void Stealth::CastDamage(const MagicCastArgs& args) {
  Character* caster = args.caster;
  Begin(args, "Stealth", caster ? caster->LocalPosCache() : args.position);
  // A reused unit may still carry the flag from its last stealth, and would then skip the closing
  // effect and its clock.
  m_bEnded = false;
  if (!caster) return;
  const IMatch* match = IMatch::Instance();
  const bool playerSide = match && caster->m_eTeam == match->m_ePlayerTeam;
  // The player's own side still sees a translucent body, while others disappear. Without a match
  // the caster counts as the other side.
  caster->SetStealthState(playerSide ? StealthState::Translucent : StealthState::Disappear);
  if (caster->m_bIsVisable) PlayEffect(*caster);
}

void Stealth::OnUpdate() {
  Character* caster = m_pShooter.Get();
  // Without its caster the unit has nothing left to hide.
  if (!caster) {
    Collect();
    return;
  }
  if (caster->IsDie()) {
    caster->SetStealthState(StealthState::None);
    Collect();
  }
  if (caster->GetStealthState() != StealthState::None) {
    // A recent hit ends the stealth by itself, and the search for a rival is then skipped.
    // Otherwise the nearest rival decides, compared by squared distance to spare the root.
    bool broken = GameManager::m_fTime - caster->m_fBeAttackedTime < kBreakAfterHit;
    if (!broken && SlotMagicUnit::s_hooks.nearestCharacter)
      if (Character* rival = SlotMagicUnit::s_hooks.nearestCharacter(*caster, false))
        broken = eng::SqrDistance(rival->LocalPosCache(), caster->LocalPosCache()) < kBreakSqrDistance;
    if (!broken) return;
    caster->SetStealthState(StealthState::None);
  }
  // Reached once the state is None, whether it was broken here or cleared elsewhere. The first
  // pass plays the closing effect and starts the clock; later frames only wait for the clock
  // before the unit is collected.
  if (!m_bEnded) {
    m_bEnded = true;
    PlayEffect(*caster);
    m_pEndClock.Restart();
  }
  if (m_pEndClock.ConsumeUp()) Collect();
}

void Stealth::Reflect(eng::FieldTable& t) { t.Add("m_pOptimizeGroup", &Stealth::m_pOptimizeGroup); }

// ---- Coin theft ------------------------------------------------------------------------------------

int StealCoin::Bound(float aiLevel, int price, int fortune) {
  // Both factors run from 1 to 2, so the bound is between one and four times the price. A level of
  // 0.5, a price of 100 and a fortune of half kFortuneScale give 1.5 x 100 x 1.5 = 225.
  const float level = std::clamp(aiLevel, 0.f, 1.f) + 1.f;
  const float luck = std::clamp(static_cast<float>(fortune) / kFortuneScale, 0.f, 1.f) + 1.f;
  const int bound = static_cast<int>(level * static_cast<float>(price) * luck);
  // A price of 0, which PriceOf also returns without table data, would leave nothing to draw from,
  // so a fixed bound replaces it.
  return bound == 0 ? kNoPriceBound : bound;
}

namespace {

int PriceOf(const Character& c) { return c.m_pInitialData ? c.m_pInitialData->m_iPrice : 0; }
int FortuneOf(const Character& c) { return c.m_pCurrentData ? c.m_pCurrentData->m_iFortune : 0; }

}  // namespace

void StealCoin::CastDamage(const MagicCastArgs& args) {
  Character* caster = args.caster;
  Begin(args, "StealCoin", caster ? caster->LocalPosCache() : args.position);
  Character* rival = caster && SlotMagicUnit::s_hooks.nearestCharacter
                         ? SlotMagicUnit::s_hooks.nearestCharacter(*caster, false)
                         : nullptr;
  // A missing caster leaves rival null, so the test stops before it dereferences either, and the
  // code after this block can rely on both.
  if (!rival || eng::SqrDistance(rival->LocalPosCache(), caster->LocalPosCache()) >= kSqrReach) {
    if (caster && caster->IsLocalPlayer())
      PopToLocalPlayer(FormatText(TextTable::Text_DistanceExceededFormat(), kReachMetres));
    Collect();
    return;
  }
  if (rival->m_bIsVisable) {
    transform().SetPosition(rival->OffsetHeadPos());
    if (eng::ParticleSystem* particles = m_pParticleSystem.Get()) particles->Play();
  }
  PlayerProgress& progress = PlayerProgress::Instance();
  auto& random = eng::GetEngine().random();
  // Coins move only when the local player is the victim or the thief; between two other characters
  // just the effect plays.
  if (rival->IsLocalPlayer()) {
    const int amount = random.Range(0, Bound(caster->m_fAILevel, PriceOf(*caster), FortuneOf(*caster)));
    const int coins = progress.GetCoin();
    // The message tells what was taken: never more than the player had.
    const int taken = std::min(amount, coins);
    // The balance cannot drop below zero through the theft: with 30 coins and a draw of 50, 30 are
    // taken and 0 remain.
    progress.SetCoin(coins - taken);
    PopToLocalPlayer(FormatText(TextTable::Text_CoinsStolenFormat(), taken));
  } else if (caster->IsLocalPlayer()) {
    // Level and price are the victim's here, but the fortune is still the thief's. The rival's
    // side has no balance to reduce, so the amount is only added.
    const int amount = random.Range(0, Bound(rival->m_fAILevel, PriceOf(*rival), FortuneOf(*caster)));
    progress.SetCoin(progress.GetCoin() + amount);
    PopToLocalPlayer(FormatText(TextTable::Text_YouStoleCoinsFormat(), amount));
  }
}

void StealCoin::OnUpdate() { LifetimeOver(); }

void StealCoin::Reflect(eng::FieldTable& t) { t.Add("m_pParticleSystem", &StealCoin::m_pParticleSystem); }

// ---- Meditation ------------------------------------------------------------------------------------

void Meditate::CastDamage(const MagicCastArgs& args) {
  Character* owner = args.caster;
  // Kept in the unit's own handle, because OnPush needs the owner to pay the reward.
  m_pOwner = owner;
  Begin(args, "Meditate", owner ? owner->OffsetHipPos() : args.position);
  if (owner && owner->m_bIsVisable) PlayAtCaster(m_pOptimizeGroup.Get(), owner);
}

void Meditate::OnUpdate() { LifetimeOver(); }

// The reward comes with the return to the pool, whatever caused it, and is skipped when the owner
// no longer resolves.
void Meditate::OnPush() {
  if (Character* owner = m_pOwner.Get()) {
    // The meditation's own slot is left out, or it would make itself ready again each time it
    // ends.
    for (auto& [asset, slot] : owner->m_pCurrentMagicDict)
      if (slot && asset != EMagicType::Meditate) slot->m_fCD = Magic::kReadyCD;
    // One below the maximum, and never below nothing.
    if (owner->m_pCurrentData) owner->m_pCurrentData->m_fMana = std::max(owner->MaxMana() - 1.f, 0.f);
    // Called after the cooldowns and the mana are written, so the panel reads the new values.
    if (owner->IsLocalPlayer() && UIManager::s_screenParts.inGamePanelRefresh) UIManager::s_screenParts.inGamePanelRefresh();
  }
  m_pOwner.Reset();
  AreaMagicUnit::OnPush();
}

void Meditate::Reflect(eng::FieldTable& t) { t.Add("m_pOptimizeGroup", &Meditate::m_pOptimizeGroup); }

// ---- Revive ----------------------------------------------------------------------------------------

void Revive::CastDamage(const MagicCastArgs& args) { m_pCharacter = args.caster; }

}  // namespace hw
