// The guard, the landmine and the rolling stone, the slot's unit list, and the classes and pool
// templates of every unit of the placed, personal, movement, portal, clone and summon magics.
#include "combat/magic/placed_magic.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "characters/character.h"
#include "characters/character_trace.h"
#include "combat/json_templates.h"
#include "combat/magic/clone.h"
#include "combat/magic/movement_magic.h"
#include "combat/magic/personal_magic.h"
#include "combat/magic/portal.h"
#include "combat/magic/summon.h"
#include "combat/projectiles/explosion.h"
#include "data/magic/magic.h"
#include "data/static_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/layers.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/rig/puppet.h"
#include "foundation/game_manager.h"

namespace hw {

// ---- The slot's unit list ------------------------------------------------------------------------

void SlotMagicUnit::JoinSlot() {
  // A unit cast without a slot magic still works; it just counts against no limit.
  if (!m_pMagic) return;
  if (!m_pMagic->m_pMagicUnitList) m_pMagic->m_pMagicUnitList.emplace();
  m_pMagic->m_pMagicUnitList->emplace_back(this);
}

// Undoes JoinSlot when the unit goes back to its pool. The same pass drops handles whose unit no
// longer exists, so the list doesn't fill up with dead entries.
void SlotMagicUnit::OnPush() {
  if (m_pMagic && m_pMagic->m_pMagicUnitList)
    std::erase_if(*m_pMagic->m_pMagicUnitList,
                  [this](const eng::Handle<PoolUnitBase>& h) { return !h.Get() || h.Get() == this; });
  // The unit will be used again by another cast, which must not start from the character this one
  // had found.
  m_pNearestCache.Reset();
  AreaMagicUnit::OnPush();
}

// A caster that is dead but still active does not count as gone. The guard and the portal test
// IsDie themselves; a landmine stays armed.
bool SlotMagicUnit::CasterGone() const {
  const Character* caster = m_pShooter.Get();
  return !caster || !caster->m_bActiveGo;
}

// Searches by the team saved in the unit, not by the caster's current one. The cache and its time
// go in by reference and do not record which kind of search filled them, so a unit has to keep to
// one combination of flags.
Character* SlotMagicUnit::NearestCached(bool mates, bool keepInvisible, float maxAge) {
  if (!s_hooks.nearestCached) return nullptr;
  return s_hooks.nearestCached(*this, m_eSavedTeam, mates, keepInvisible, m_pNearestCache, m_fNearestCacheTime,
                               maxAge);
}

namespace {

// Invincibility lasts as long as the clock is still running.
bool Invincible(const Character& c) { return !c.m_pInvincibleClock.IsUp(); }

// Writes the same point to the transform and to the position cache, so code that reads either
// finds the unit where it was cast. The stale frame mark keeps the cached value from passing as
// one taken in a real frame.
void SetCachedPosition(Unit& unit, const eng::Vector3& at) {
  unit.transform().SetPosition(at);
  unit.m_vLocalPosCache = at;
  unit.m_iLocalPosFrameCount = Unit::kStaleFrame;
}

}  // namespace

// ---- Electronic guard ------------------------------------------------------------------------------

void ElectronicGuard::SetEnabledLineRenderer(bool on) {
  if (on == m_bEnabledLineRenderer) return;
  m_bEnabledLineRenderer = on;
  if (eng::LineRenderer* beam = m_pLineRenderer.Get()) beam->SetEnabled(on);
}

void ElectronicGuard::OnCreate() {
  SlotMagicUnit::OnCreate();
  // The beam starts hidden, as the property says.
  if (eng::LineRenderer* beam = m_pLineRenderer.Get()) {
    // Point 0 is the guard's end of the beam and point 1 the target's hip; OnUpdate fills both.
    beam->SetPositionCount(2);
    beam->SetEnabled(m_bEnabledLineRenderer);
  }
}

void ElectronicGuard::CastDamage(const MagicCastArgs& args) {
  Begin(args, "ElectronicGuard", args.position);
  SetCachedPosition(*this, args.position);
  JoinSlot();
  Register();
}

// The beam follows its target on every update, while damage is dealt at most once in kHitSeconds.
void ElectronicGuard::OnUpdate() {
  if (LifetimeOver()) return;
  if (CasterGone()) {
    Collect();
    return;
  }
  Character* caster = m_pShooter.Get();
  if (caster->IsDie()) Collect();
  const eng::Vector3 at = LocalPosCache();
  // Rivals only, without those invisible to the team: a stealthed enemy is not beamed, though it
  // does set off a landmine, which asks with keepInvisible true.
  Character* target = NearestCached(false, false, kCacheAge);
  // The cached choice may be old, so the distance is measured again from the current positions: 25
  // squared is a reach of 5 m. Only the nearest character is considered; if it is invincible, the
  // guard does not turn to the next one.
  const bool aimed = target && !Invincible(*target) && eng::SqrDistance(target->LocalPosCache(), at) < kSqrReach;
  if (aimed) {
    const eng::Vector3 hip = target->OffsetHipPos();
    if (eng::LineRenderer* beam = m_pLineRenderer.Get()) {
      beam->SetPosition(0, at);
      beam->SetPosition(1, hip);
    }
    if (GameManager::m_fTime > m_fNextHitTime) {
      // The time belongs to the guard, not to the target, so changing targets brings no early hit.
      // After a hit at 12.3 s the next one comes after 13.3 s, whoever is nearest then.
      m_fNextHitTime = GameManager::m_fTime + kHitSeconds;
      const float attack = m_pMagic ? m_pMagic->m_fAttack : 0.f;
      const eng::Vector3 direction = target->LocalPosCache() - at;
      // A named local, so it stays alive through BeHit and the effect below.
      const HitSource source("ElectronicGuard");
      const bool headHit = target->BeHit(*caster, attack, StaticInfo::CharacterLayerMask, EGrade::None);
      const bool byPlayer = caster->IsLocalPlayer();
      // The damage is already done; only the effect is saved when the player neither dealt the hit
      // nor can see the target.
      if (byPlayer || target->m_bIsVisable) target->BeHitEffect(nullptr, byPlayer, hip, direction, headHit);
    }
  }
  // Runs with or without a target, so the beam goes dark in the same update that loses it.
  SetEnabledLineRenderer(aimed);
}

void ElectronicGuard::Reflect(eng::FieldTable& t) { t.Add("m_pLineRenderer", &ElectronicGuard::m_pLineRenderer); }

// ---- Landmine --------------------------------------------------------------------------------------

void SkillLandmine::OnNewGameObject() {
  // Spreads the mines over six frame slots so that they do not all search in the same frame:
  // counter values 5, 6 and 7 give slots 5, 0 and 1.
  m_iTriggerSlot = GameManager::m_iSkillLandmineOffsetCounter % 6;
  ++GameManager::m_iSkillLandmineOffsetCounter;
}

void SkillLandmine::CastDamage(const MagicCastArgs& args) {
  Begin(args, "SkillLandmine", args.position);
  SetCachedPosition(*this, args.position);
  // Turns the mine's up axis onto the surface normal, so it lies flat on a slope too.
  transform().SetRotation(eng::FromToRotation(eng::vec3::up, args.normal));
  JoinSlot();
}

void SkillLandmine::OnUpdate() {
  if (CasterGone()) {
    Collect();
    return;
  }
  // The caster is checked on every update, the search for enemies only on the mine's own slot.
  if (GameManager::m_iTimeframeCountRemainder6 != m_iTriggerSlot) return;
  const eng::Vector3 at = LocalPosCache();
  Character* enemy = NearestCached(false, true, kCacheAge);
  // The limit is squared: 2 means about 1.41 m, much closer than the 5 m radius of the blast.
  if (!enemy || eng::SqrDistance(enemy->LocalPosCache(), at) >= kSqrTrigger) return;
  // If no explosion is to be had, the mine is still used up. The shooter can be dereferenced here
  // because CasterGone has returned false in this same update.
  if (Explosion* blast = TakeExplosion(ExplosionPool::Explosion, kBlastSeconds)) {
    blast->transform().SetPosition(at);
    blast->CastDamage(*m_pShooter.Get(), at, m_pMagic ? m_pMagic->m_fAttack : 0.f, kBlastRadius, EGrade::None);
  }
  Collect();
}

// ---- Rolling stone ---------------------------------------------------------------------------------

void KnockDownStone::CastDamage(const MagicCastArgs& args) {
  Begin(args, "KnockDownStone", args.position);
  // A stone from the pool may still carry the motion of its last roll, which would add to the new
  // push.
  if (eng::Rigidbody* body = m_pRigidbody.Get()) {
    body->SetVelocity(eng::vec3::zero);
    body->SetAngularVelocity(eng::vec3::zero);
    body->AddForce(args.direction * kForce);
  }
  // Stopped, the clock is up: the stone may hit at once.
  m_pHitClock.Stop();
}

// The stone rolls by physics alone, so only its lifetime is handled here. It keeps rolling after
// its caster is gone, but HitCharacter then does nothing.
void KnockDownStone::OnUpdate() { LifetimeOver(); }

// The collider that was met may sit deep in a body, so the character is looked up on the root of
// its hierarchy.
void KnockDownStone::OnCollisionEnter(const eng::Collision& collision) {
  if (!m_pHitClock.IsUp()) return;
  eng::GameObject* other = collision.gameObject();
  HitCharacter(other ? other->transform().root().gameObject().GetComponent<Character>() : nullptr);
}

void KnockDownStone::OnTriggerEnter(eng::Collider& other) {
  if (!m_pHitClock.IsUp()) return;
  HitCharacter(other.transform().root().gameObject().GetComponent<Character>());
}

void KnockDownStone::HitCharacter(Character* character) {
  Character* caster = m_pShooter.Get();
  if (!character || !caster || Invincible(*character)) return;
  const eng::Rigidbody* body = m_pRigidbody.Get();
  const eng::Vector3 velocity = body ? body->velocity() : eng::vec3::zero;
  const float sqrSpeed = eng::SqrMagnitude(velocity);
  // Below 3 m/s (9 squared) the stone is harmless, so one that has come to rest can be touched.
  if (sqrSpeed < kSqrSlowest) return;
  // Mates are knocked down unhurt; the caster itself is not spared.
  const bool mate = character != caster && character->m_eTeam == caster->m_eTeam;
  bool headHit = false;
  if (!mate) {
    const HitSource source("KnockDownStone");
    const float attack = m_pMagic ? m_pMagic->m_fAttack : 0.f;
    // Damage grows with the square of the speed and is capped at the full attack. At 20 m/s it is
    // 400 / 1000, so 0.4 of the attack; the cap is reached at about 31.6 m/s.
    headHit = character->BeHit(*caster, std::min(sqrSpeed / kFullSqrSpeed, 1.f) * attack,
                               StaticInfo::CharacterLayerMask, EGrade::None);
    // Restarted only by a hit that hurts: after knocking down a mate the stone can still hit a
    // rival at once.
    m_pHitClock.Restart();
  }
  const bool byPlayer = caster->IsLocalPlayer();
  if (byPlayer || character->m_bIsVisable)
    character->BeHitEffect(nullptr, byPlayer, character->OffsetHeadPos(),
                           character->LocalPosCache() - transform().position(), headHit);
  // Only a visible character is thrown as a ragdoll and loses control for kKnockSeconds; an unseen
  // one has taken its damage above and skips the physics.
  if (character->m_bIsVisable) {
    character->UseRagdoll(true);
    character->m_pLoseControlClock.StartFor(kKnockSeconds);
    // With no pin weight the puppet stops holding to its animated pose and the body falls freely.
    if (eng::Puppet* puppet = character->m_pPuppet.Get()) puppet->pinWeight = 0.f;
    character->RagdollWholeBodyAddForce(velocity * kForce, kRagdollFactor, character->ActiveItemForHits());
  } else {
    character->IfHaveDrivableExit();
  }
}

void KnockDownStone::Reflect(eng::FieldTable& t) { t.Add("m_pRigidbody", &KnockDownStone::m_pRigidbody); }

// ---- Registration and templates -------------------------------------------------------------------

namespace {

using nlohmann::json;

// The face of the energy shield: a bullet block on a collider that projectiles meet.
json ShieldFace() {
  // The name is what the energy shield's template gives for m_pBulletBlock, so the two must change
  // together. As a trigger the box reports contacts without pushing anything.
  return {{"name", "Block"},
          {"layer", eng::Layers::NameToLayer("BulletBlock")},
          {"components", json::array({{{"type", "BulletBlock"}},
                                      {{"type", "BoxCollider"},
                                       {"size", json::array({1.6f, 2.f, 0.2f})},
                                       {"isTrigger", true}}})}};
}

// A unit of the class whose field names its own component of the given type.
json WithOwn(std::string_view kind, const char* field, json component) {
  json unit = EffectUnitJson(kind, kind, false, "", json{{field, ""}});
  // The component goes on the unit's own object, next to the unit itself, not on a child.
  unit["components"].push_back(std::move(component));
  return unit;
}

// Builds the template for an exact pool path and answers nothing for any other path.
std::optional<json> TemplateOf(std::string_view path) {
  for (const char* kind : {"SkillLandmine", "Jet", "Flight", "Propulsion", "Portal"})
    if (path == MagicPoolPath(kind)) return EffectUnitJson(kind, kind, false, "");
  for (const char* kind : {"Stealth", "Meditate", "Clone", "Summon"})
    if (path == MagicPoolPath(kind)) return EffectUnitJson(kind, kind, true, "");
  if (path == MagicPoolPath("ElectronicGuard"))
    return WithOwn("ElectronicGuard", "m_pLineRenderer", {{"type", "LineRenderer"}});
  if (path == MagicPoolPath("KnockDownStone")) {
    // About 20 m/s from the cast's push over one physics step.
    json stone = WithOwn("KnockDownStone", "m_pRigidbody", {{"type", "Rigidbody"}, {"mass", 1.f}});
    // A solid sphere, not a trigger, so the stone rolls on the ground and meets bodies through
    // OnCollisionEnter.
    stone["components"].push_back({{"type", "SphereCollider"}, {"radius", 0.6f}});
    return stone;
  }
  if (path == MagicPoolPath("StealCoin"))
    return WithOwn("StealCoin", "m_pParticleSystem", {{"type", "ParticleSystem"}, {"duration", 1.f}});
  if (path == MagicPoolPath("EnergyShield"))
    return EffectUnitJson("EnergyShield", "EnergyShield", true, "", json{{"m_pBulletBlock", "Block"}},
                          json::array({ShieldFace()}));
  // Revive ends up here as well: its class is registered, but it has no template.
  return std::nullopt;
}

}  // namespace

// The names must stay equal to the kinds and component types that TemplateOf writes, since
// templates refer to classes by string.
void RegisterMagicUnitComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<ElectronicGuard>("ElectronicGuard");
  r.Register<SkillLandmine>("SkillLandmine");
  r.Register<KnockDownStone>("KnockDownStone");
  r.Register<EnergyShield>("EnergyShield");
  r.Register<Stealth>("Stealth");
  r.Register<StealCoin>("StealCoin");
  r.Register<Meditate>("Meditate");
  r.Register<Revive>("Revive");
  // The translucent body of a stealthed mate is drawn with the stealth's shader.
  Character::s_magic.translucentShader = [] { return Stealth::m_pTranslucentShader; };
  r.Register<Jet>("Jet");
  r.Register<Flight>("Flight");
  r.Register<Propulsion>("Propulsion");
  r.Register<Portal>("Portal");
  r.Register<Clone>("Clone");
  r.Register<Summon>("Summon");
}

void RegisterMagicUnitTemplates(eng::Resources& resources) {
  AddJsonTemplateFactory(resources, &TemplateOf, "magic unit template factory");
}

}  // namespace hw
