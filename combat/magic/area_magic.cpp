// The area magic units, their filing and their pools' templates.
#include "combat/magic/area_magic.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/character_trace.h"
#include "combat/json_templates.h"
#include "combat/magic/buff_kinds.h"
#include "combat/magic/buff_units.h"
#include "combat/magic/magic_unit.h"
#include "data/magic/magic.h"
#include "data/static_info.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "foundation/game_manager.h"
#include "foundation/optimize_group.h"
#include "foundation/trace.h"

namespace hw {

// ---- The common part ----------------------------------------------------------------------------

void AreaMagicUnit::Begin(const MagicCastArgs& args, const char* kind, const eng::Vector3& at, std::int32_t made) {
  m_pShooter = args.caster;
  m_pMagic = args.slot;
  // The team is kept by value because the caster's handle can go empty while the unit lives on;
  // filing and range searches rely on this copy.
  m_eSavedTeam = args.caster ? args.caster->m_eTeam : ETeam::None;
  m_sKind = kind;
  // Units are reused, so the mark of an earlier end must go, or the trace would give the wrong
  // reason.
  m_bEndedByLifetime = false;
  transform().SetPosition(at);
  if (TraceOn(TraceKind::Units)) {
    const float life = m_fCollectTime - GameManager::m_fTime;
    TraceLine line("unit");
    line.Key("id", static_cast<std::int64_t>(handleId().index))
        .Key("kind", kind)
        .Key("caster", args.caster ? TraceWho(*args.caster) : std::string("none"))
        .Time("life", life > 0.f ? life : 0.f)
        .Point("at", at.x, at.y, at.z);
    // A negative `made` means that the caller has no count to report, and the key is left out.
    if (made >= 0) line.Key("made", static_cast<std::int64_t>(made));
  }
}

void AreaMagicUnit::Register() {
  // Begin must have run, as the team and the magic slot come from there.
  if (!m_pMagic || !MagicUnitBase::s_registryList) return;
  if (auto* list = MagicUnitBase::s_registryList(m_eSavedTeam, m_pMagic->m_eMagic)) {
    list->emplace_back(this);
    // Where the unit was filed is noted only when a list took it. OnPush finds the same list again
    // by these two values, whatever happens to the slot in between.
    m_eFiledTeam = m_eSavedTeam;
    m_eFiledMagic = m_pMagic->m_eMagic;
  }
}

bool AreaMagicUnit::LifetimeOver() {
  // After Collect the unit may already have been through OnPush, which empties the shooter and the
  // slot. Updates that act once more on their last frame therefore read the caster before calling
  // this.
  if (m_fCollectTime >= GameManager::m_fTime) return false;
  m_bEndedByLifetime = true;
  Collect();
  return true;
}

std::vector<Character*>& AreaMagicUnit::InRange(const eng::Vector3& centre, bool mates, float range) {
  // One buffer serves all area units, so the next search overwrites the result. Loop over it at
  // once, and copy it when the loop body could start another search. Without the hook it is empty.
  static std::vector<Character*> found;
  found.clear();
  if (s_hooks.rangeCharacters) s_hooks.rangeCharacters(centre, m_eSavedTeam, mates, range, found);
  return found;
}

void AreaMagicUnit::PlayAtCaster(OptimizeGroup* group, const Character* caster) {
  // The effect level follows the caster's distance to the camera, not the unit's own.
  if (group && caster) group->PlayByDistance(caster->m_fCameraSqrDistance);
}

void AreaMagicUnit::OnPush() {
  // Only a filed unit is taken out, and this has to come before the handles are reset. Entries
  // whose unit is gone are swept out in the same pass.
  if (m_eFiledMagic != EMagicType::None && MagicUnitBase::s_registryList)
    if (auto* list = MagicUnitBase::s_registryList(m_eFiledTeam, m_eFiledMagic))
      std::erase_if(*list, [this](const eng::Handle<Unit>& h) { return !h.Get() || h.Get() == this; });
  // None marks the unit as not filed, so a later push does not search a list for it.
  m_eFiledMagic = EMagicType::None;
  if (TraceOn(TraceKind::Units))
    TraceLine("unit-end")
        .Key("id", static_cast<std::int64_t>(handleId().index))
        .Key("kind", m_sKind)
        .Key("why", m_bEndedByLifetime ? "lifetime" : "own");
  m_pMagic.reset();
  m_pShooter.Reset();
}

namespace {

// The clock runs while the protection lasts; once it is up, the character can be affected again.
bool Invincible(const Character& c) { return !c.m_pInvincibleClock.IsUp(); }

}  // namespace

// ---- Celerity spell ------------------------------------------------------------------------------

void CeleritySpell::CastDamage(const MagicCastArgs& args) {
  // The centre is fixed here and the area does not follow the caster. Without a caster the
  // position from the arguments is used.
  m_vCastPosition = args.caster ? args.caster->LocalPosCache() : args.position;
  Begin(args, "CeleritySpell", m_vCastPosition);
  PlayAtCaster(m_pOptimizeGroup.Get(), args.caster);
  Register();
}

void CeleritySpell::OnUpdate() {
  // The frame the lifetime runs out still acts once.
  Character* caster = m_pShooter.Get();
  LifetimeOver();
  // Once the caster is gone the unit has no more effect and only waits for its lifetime to end.
  if (!caster) return;
  // The buff is asked for anew each frame, so mates who walk in later get it too, and those who
  // leave are no longer renewed.
  for (Character* mate : InRange(m_vCastPosition, true, kRange))
    if (auto* buff = TakeBuffFor<CelerityBuff>(*mate, kBuffSeconds)) buff->CastDamage(*mate);
  // The caster is sped up wherever it stands.
  if (auto* buff = TakeBuffFor<CelerityBuff>(*caster, kBuffSeconds)) buff->CastDamage(*caster);
}

void CeleritySpell::Reflect(eng::FieldTable& t) { t.Add("m_pOptimizeGroup", &CeleritySpell::m_pOptimizeGroup); }

// ---- Deceleration area ----------------------------------------------------------------------------

void DecelerationArea::CastDamage(const MagicCastArgs& args) {
  // This area lies where the cast points, not at the caster, and takes over the cast's rotation as
  // well.
  m_vCastPosition = args.position;
  Begin(args, "DecelerationArea", m_vCastPosition);
  transform().SetRotation(args.rotation);
  Register();
}

void DecelerationArea::OnUpdate() {
  // Read before LifetimeOver, because collecting the unit can empty the handle.
  const bool caster = m_pShooter.Get() != nullptr;
  LifetimeOver();
  if (!caster) return;
  for (Character* enemy : InRange(m_vCastPosition, false, kRange)) {
    if (Invincible(*enemy)) continue;
    if (auto* buff = TakeBuffFor<DecelerationAreaBuff>(*enemy, kBuffSeconds))
      buff->CastDamage(*enemy, *this, m_vCastPosition);
  }
}

// ---- Heal circle -----------------------------------------------------------------------------------

void HealCircle::CastDamage(const MagicCastArgs& args) {
  // Starting the count at the cast puts the first heal one full interval later.
  m_fLastTickTime = GameManager::m_fTime;
  Begin(args, "HealCircle", args.caster ? args.caster->LocalPosCache() : args.position);
  PlayAtCaster(m_pOptimizeGroup.Get(), args.caster);
  Register();
}

void HealCircle::OnUpdate() {
  // Unlike the buff areas, this one does nothing more on the frame its time runs out, so the slot
  // is still there when the heal is read below.
  if (LifetimeOver()) return;
  if (GameManager::m_fTime - m_fLastTickTime <= kTickSeconds) return;
  // The count restarts from the current time, not from the moment the tick was due: a frame 0.02 s
  // late moves the later ticks back by 0.02 s, and missed ticks are not made up.
  m_fLastTickTime = GameManager::m_fTime;
  const float heal = m_pMagic ? m_pMagic->m_fHeal : 0.f;
  for (Character* mate : InRange(transform().position(), true, kRange)) {
    mate->StartHealOrInjury(kHealInterval, 1, heal);
    // Only the local player's health is shown in this display, so healing others does not redraw
    // it.
    if (mate->IsLocalPlayer() && CharacterServices::s_ui.refreshInfoHealth) CharacterServices::s_ui.refreshInfoHealth();
  }
}

void HealCircle::Reflect(eng::FieldTable& t) { t.Add("m_pOptimizeGroup", &HealCircle::m_pOptimizeGroup); }

// ---- Silence spell ---------------------------------------------------------------------------------

void SilenceSpell::CastDamage(const MagicCastArgs& args) {
  // This spell is not filed under its magic type, so its push finds nothing to take out of the
  // registry.
  Begin(args, "SilenceSpell", args.caster ? args.caster->LocalPosCache() : args.position);
  PlayAtCaster(m_pOptimizeGroup.Get(), args.caster);
}

void SilenceSpell::OnUpdate() {
  const bool caster = m_pShooter.Get() != nullptr;
  LifetimeOver();
  if (!caster) return;
  // Invincibility does not keep the silence off.
  for (Character* enemy : InRange(transform().position(), false, kRange))
    if (auto* buff = TakeBuffFor<SilenceBuff>(*enemy, kBuffSeconds)) buff->CastDamage(*enemy);
}

void SilenceSpell::Reflect(eng::FieldTable& t) { t.Add("m_pOptimizeGroup", &SilenceSpell::m_pOptimizeGroup); }

// ---- Taunt -----------------------------------------------------------------------------------------

void TauntSpell::CastDamage(const MagicCastArgs& args) {
  Character* caster = args.caster;
  // Centred on the caster's hip, and the search below starts from this same point.
  Begin(args, "TauntSpell", caster ? caster->OffsetHipPos() : args.position);
  if (!caster) return;
  PlayAtCaster(m_pOptimizeGroup.Get(), caster);
  // Compared as a squared distance; a caster too far from the camera taunts without sound.
  if (caster->m_fCameraSqrDistance < kSoundSqrDistance)
    if (eng::AudioSource* source = m_pAudioSource.Get()) source->Play();
  // The whole effect happens once, at the cast. OnUpdate only waits for the end, so enemies who
  // come into range later are not taunted.
  for (Character* enemy : InRange(transform().position(), false, kRange)) {
    if (Invincible(*enemy)) continue;
    if (auto* buff = TakeBuffFor<TauntBuff>(*enemy, kBuffSeconds)) buff->CastDamage(*enemy, *caster);
  }
  // The armour is the caster's own gain and comes even when no enemy was in range.
  caster->m_pTemporaryArmorClock.SetTemporary(kArmorSeconds, kArmorFactor);
}

void TauntSpell::OnUpdate() { LifetimeOver(); }

void TauntSpell::Reflect(eng::FieldTable& t) {
  t.Add("m_pOptimizeGroup", &TauntSpell::m_pOptimizeGroup);
  t.Add("m_pAudioSource", &TauntSpell::m_pAudioSource);
}

// ---- Shielding field -------------------------------------------------------------------------------

void ShieldingField::CastDamage(const MagicCastArgs& args) {
  m_vCastPosition = args.caster ? args.caster->LocalPosCache() : args.position;
  Begin(args, "ShieldingField", m_vCastPosition);
  // The walls carry the team of this cast. It must be set every time, since a reused field still
  // holds the team of its last caster. A wall the template lacks is skipped.
  for (BulletBlock* block : {m_pBulletBlock0.Get(), m_pBulletBlock1.Get()})
    if (block) block->m_eTeam = m_eSavedTeam;
  // Stunning begins only after this moment, while the walls have their team at once.
  m_fActiveTime = GameManager::m_fTime + kDelay;
  PlayAtCaster(m_pOptimizeGroup.Get(), args.caster);
}

void ShieldingField::OnUpdate() {
  const bool caster = m_pShooter.Get() != nullptr;
  LifetimeOver();
  if (!caster || GameManager::m_fTime <= m_fActiveTime) return;
  for (Character* enemy : InRange(transform().position(), false, kRange)) {
    // Together with the range this leaves a ring: enemies close to the centre are not stunned,
    // only those between the inner distance and kRange.
    if (eng::SqrDistance(enemy->LocalPosCache(), m_vCastPosition) < kInnerSqrDistance) continue;
    // In a vehicle, seat or house the body is out of reach: nothing is stunned.
    if (Character* body = enemy->GetDrivableOrSelf()) body->Stun(kStunSeconds);
  }
}

void ShieldingField::Reflect(eng::FieldTable& t) {
  t.Add("m_pOptimizeGroup", &ShieldingField::m_pOptimizeGroup);
  t.Add("m_pBulletBlock0", &ShieldingField::m_pBulletBlock0);
  t.Add("m_pBulletBlock1", &ShieldingField::m_pBulletBlock1);
}

void BulletBlock::Reflect(eng::FieldTable& t) { t.Add("m_eTeam", &BulletBlock::m_eTeam); }

// ---- Echo stomp ------------------------------------------------------------------------------------

void EchoStomp::CastDamage(const MagicCastArgs& args) {
  Character* caster = args.caster;
  eng::Vector3 point = caster ? caster->LocalPosCache() : args.position;
  eng::RaycastHit hit;
  // The point is dropped to the ground before Begin places the unit there. When the ray meets no
  // ground within its length, the caster's own position stays.
  if (eng::Physics::Raycast(point, eng::vec3::down, hit, kGroundRay, StaticInfo::GroundLayerMask)) point = hit.point;
  Begin(args, "EchoStomp", point);
  if (!caster) return;
  const float attack = m_pMagic ? m_pMagic->m_fAttack : 0.f;
  const bool byPlayer = caster->IsLocalPlayer();
  // The hits below may send characters back to their pools: work on a copy of the list.
  const std::vector<Character*> enemies = InRange(point, false, kRange);
  for (Character* enemy : enemies) {
    // An enemy can die from an earlier hit in this loop while still on the copied list, so death
    // is tested anew for each one.
    if (enemy->IsDie() || Invincible(*enemy)) continue;
    const HitSource source("EchoStomp");
    const bool headHit = enemy->BeHit(*caster, attack, StaticInfo::CharacterLayerMask, EGrade::None);
    // The offset is not normalised, so the push grows with distance: an enemy 3 m away is pushed
    // three times as hard as one at 1 m, and one standing on the point not at all.
    const eng::Vector3 push = (enemy->LocalPosCache() - point) * kPush;
    // Hits by the local player show their effect even on an enemy who is not visible; other
    // casters' hits show only on visible ones.
    if (byPlayer || enemy->m_bIsVisable) enemy->BeHitEffect(nullptr, byPlayer, enemy->LocalPosCache(), push, headHit);
    // Asked again after BeHit, since the ragdoll is only for those this hit has killed and who can
    // be seen.
    if (enemy->IsDie() && enemy->m_bIsVisable) {
      enemy->UseRagdoll(true);
      enemy->RagdollWholeBodyAddForce(push, kRagdollFactor, enemy->ActiveItemForHits());
    }
  }
  if (caster->m_bIsVisable) PlayAtCaster(m_pOptimizeGroup.Get(), caster);
}

void EchoStomp::OnUpdate() { LifetimeOver(); }

void EchoStomp::Reflect(eng::FieldTable& t) { t.Add("m_pOptimizeGroup", &EchoStomp::m_pOptimizeGroup); }

// ---- Poison gas ------------------------------------------------------------------------------------

void PoisonGas::CastDamage(const MagicCastArgs& args) {
  m_pOwner = args.caster;
  m_fLastTickTime = GameManager::m_fTime;
  Begin(args, "PoisonGas", args.caster ? args.caster->LocalPosCache() : args.position);
  // The gas deals no harm here; it enters the set of damage units and stays in it until OnPush.
  if (HandleSet<Unit>* set = s_hooks.damageUnits ? s_hooks.damageUnits() : nullptr) set->Add(this);
  PlayEffect();
}

void PoisonGas::PlayEffect() {
  // A fixed squared distance of 1, well under the 100 of the near level, so the cloud looks the
  // same wherever the caster is.
  if (OptimizeGroup* group = m_pOptimizeGroup.Get()) group->PlayByDistance(1.f);
  const Character* owner = m_pOwner.Get();
  eng::AudioSource* source = m_pAudioSource.Get();
  if (!owner || !source || m_pExplosionSounds.empty() || owner->m_fCameraSqrDistance >= kSoundSqrDistance) return;
  const int index = eng::GetEngine().random().Range(0, static_cast<int>(m_pExplosionSounds.size()));
  // The clip is changed only when the draw differs from the last one; otherwise the source still
  // holds the right clip and is simply played again.
  if (index != m_iLastSoundIndex) {
    source->SetClip(m_pExplosionSounds[static_cast<std::size_t>(index)]);
    m_iLastSoundIndex = index;
  }
  source->Play();
}

void PoisonGas::OnUpdate() { LifetimeOver(); }

void PoisonGas::OnPush() {
  // Taken out of the set before the base push, so that no pooled unit stays listed as a source of
  // damage.
  if (HandleSet<Unit>* set = s_hooks.damageUnits ? s_hooks.damageUnits() : nullptr) set->Remove(this);
  m_pOwner.Reset();
  AreaMagicUnit::OnPush();
}

void PoisonGas::Reflect(eng::FieldTable& t) {
  // These names must match the keys the template writes, or the references and sounds are not
  // filled in.
  t.Add("m_pOptimizeGroup", &PoisonGas::m_pOptimizeGroup);
  t.Add("m_pExplosionSounds", &PoisonGas::m_pExplosionSounds);
  t.Add("m_pAudioSource", &PoisonGas::m_pAudioSource);
}

// ---- Registration and templates -------------------------------------------------------------------

namespace {

using nlohmann::json;

// The field's two walls: a bullet block each, on a collider that projectiles meet.
json FieldWall(const char* name, float radius) {
  return {{"name", name},
          {"layer", eng::Layers::NameToLayer("BulletBlock")},
          {"components", json::array({{{"type", "ShieldingFieldCollider"}},
                                      {{"type", "BulletBlock"}},
                                      {{"type", "SphereCollider"}, {"radius", radius}, {"isTrigger", true}}})}};
}

std::optional<json> TemplateOf(std::string_view path) {
  // The path chooses the template, and the second name is the component class. The two can differ:
  // the pool path "Silence" makes a SilenceSpell. A path that fits nothing gives nullopt, so this
  // factory declines it.
  if (path == MagicPoolPath("CeleritySpell")) return EffectUnitJson("CeleritySpell", "CeleritySpell", true, "");
  if (path == MagicPoolPath("DecelerationArea")) return EffectUnitJson("DecelerationArea", "DecelerationArea", false, "");
  if (path == MagicPoolPath("HealCircle"))
    return EffectUnitJson("HealCircle", "HealCircle", true, "", json::object(),
                    json::array({{{"name", "Heal"}, {"components", json::array({{{"type", "HealMagic"}}})}}}));
  if (path == MagicPoolPath("Silence")) return EffectUnitJson("SilenceSpell", "SilenceSpell", true, "");
  if (path == MagicPoolPath("TauntSpell")) return EffectUnitJson("TauntSpell", "TauntSpell", true, "Sound/Magic/Taunt");
  if (path == MagicPoolPath("ShieldingField"))
    return EffectUnitJson("ShieldingField", "ShieldingField", true, "",
                    json{{"m_pBulletBlock0", "Wall0"}, {"m_pBulletBlock1", "Wall1"}},
                    json::array({FieldWall("Wall0", 4.5f), FieldWall("Wall1", 4.4f)}));
  if (path == MagicPoolPath("EchoStomp")) return EffectUnitJson("EchoStomp", "EchoStomp", true, "");
  if (path == "Explosion/PoisonGas") {
    // No sound is passed because the clip is drawn at each cast. The audio source is therefore
    // added by hand below, without a clip, and the unit gets a list of three, numbered 1 to 3.
    json gas = EffectUnitJson("PoisonGas", "PoisonGas", true, "");
    json clips = json::array();
    for (int i = 1; i <= 3; ++i) clips.push_back("Sound/Explosion/PoisonGas" + std::to_string(i));
    // Index 0 is the unit itself, which EffectUnitJson adds first.
    gas["components"][0]["m_pExplosionSounds"] = clips;
    gas["components"][0]["m_pAudioSource"] = "";
    gas["components"].push_back({{"type", "AudioSource"}, {"spatialBlend", 1.f}});
    return gas;
  }
  return std::nullopt;
}

}  // namespace

void RegisterAreaMagicComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  // Each name has to equal the "type" text used in the templates of this file, helper components
  // such as the walls' included; a template naming an unregistered type could not create its
  // component.
  r.Register<CeleritySpell>("CeleritySpell");
  r.Register<DecelerationArea>("DecelerationArea");
  r.Register<HealCircle>("HealCircle");
  r.Register<SilenceSpell>("SilenceSpell");
  r.Register<TauntSpell>("TauntSpell");
  r.Register<ShieldingField>("ShieldingField");
  r.Register<EchoStomp>("EchoStomp");
  r.Register<PoisonGas>("PoisonGas");
  r.Register<BulletBlock>("BulletBlock");
  r.Register<ShieldingFieldCollider>("ShieldingFieldCollider");
  r.Register<HealMagic>("HealMagic");
}

void RegisterAreaMagicTemplates(eng::Resources& resources) {
  AddJsonTemplateFactory(resources, &TemplateOf, "area magic template factory");
}

}  // namespace hw
