// The blasts: the sphere's hits, the pushes, the effect's culling and the self explosion.
#include "combat/projectiles/explosion.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/character_trace.h"
#include "characters/hit_road.h"
#include "characters/world_objects.h"
#include "combat/magic/buff_units.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "foundation/optimize_group.h"
#include "foundation/pool/pools.h"
#include "foundation/trace.h"

namespace hw {
namespace {

// Deals blasts and shows them. Blast collects the colliders in a sphere, hurts each character or
// vehicle root once, pushes characters through the virtual ApplyPush and ends with the virtual
// PlayEffect. The kinds differ by overriding those two or by passing another BlastRule. The owner
// and centre stored at the start of Blast are what the effect's distance test reads later.
// SelfExplosion turns the kills in the outcome into healing.
constexpr float kRagdollSeconds = 0.04f;
constexpr float kEventEffectSqrDistance = 5.f;
constexpr float kControllerSeconds = 3.f;
constexpr float kLoseControlSeconds = 1.f;

// Looks only at the first count entries; the rest of the array is unused null space.
template <class T, std::size_t N>
bool SeenBefore(const std::array<const T*, N>& seen, std::size_t count, const T* item) {
  return std::find(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(count), item) !=
         seen.begin() + static_cast<std::ptrdiff_t>(count);
}

}  // namespace

const std::string& ExplosionPoolPath(ExplosionPool pool) {
  static const std::string paths[] = {"Explosion/Explosion", AssetPathTool::GetProjectilePath("TimeBombImpact"),
                                      AssetPathTool::GetProjectilePath("PushBombHit"),
                                      AssetPathTool::GetProjectilePath("SelfExplosion")};
  // The pool's value is the index, so the order of the paths must match the enum.
  return paths[static_cast<std::size_t>(pool)];
}

Explosion* TakeExplosion(ExplosionPool pool, float lifetime) {
  // A template without a blast on it lives out its lifetime unstarted.
  return dynamic_cast<Explosion*>(TakePoolUnit(ExplosionPoolPath(pool), lifetime));
}

// The controller is enabled before the force is added to its body. Control is lost for 1 s, while
// the controller clock runs for 3 s.
void PushBody(Character& body, const eng::Vector3& force) {
  body.m_pActiveCharacterControllerClock.StartFor(kControllerSeconds);
  body.CharacterControllerEnable(true);
  if (eng::Rigidbody* rb = body.m_pCharacterController.Get()) rb->AddForce(force);
  body.m_pLoseControlClock.StartFor(kLoseControlSeconds);
}

// ---- The blast ---------------------------------------------------------------------------------

void Explosion::CastDamage(Character& owner, const eng::Vector3& centre, float attack, float radius, EGrade grade) {
  Blast(owner, centre, attack, radius, grade, BlastRule{});
}

Explosion::BlastOutcome Explosion::Blast(Character& owner, const eng::Vector3& centre, float attack, float radius,
                                         EGrade grade, const BlastRule& rule) {
  m_pOwner = &owner;
  m_vCenter = centre;
  BlastOutcome outcome;
  const int found = eng::Physics::OverlapSphere(centre, radius, m_pOverlapResults, StaticInfo::VehicleWholeBodyLayerMask);
  // A body or vehicle of several colliders is hurt once.
  std::array<const Character*, kOverlapCapacity> hurtCharacters{};
  std::array<const IVehicle*, kOverlapCapacity> hurtVehicles{};
  std::size_t characterCount = 0, vehicleCount = 0;
  const bool byPlayer = owner.IsLocalPlayer();
  const HitSource source(KindName());
  for (int i = 0; i < found; ++i) {
    eng::Collider* collider = m_pOverlapResults[static_cast<std::size_t>(i)].Get();
    if (!collider) continue;
    const std::int32_t bit = eng::Layers::Bit(collider->gameObject().layer());
    eng::GameObject& root = collider->transform().root().gameObject();
    if (bit & StaticInfo::WholeBodyLayerMask) {
      Character* c = root.GetComponent<Character>();
      if (!c || SeenBefore(hurtCharacters, characterCount, c)) continue;
      // Noted before the tests below, so the other colliders of a spared or invincible character
      // are skipped at once.
      hurtCharacters[characterCount++] = c;
      const bool isOwner = c == &owner;
      // The owner is exempt from the sparing and is hurt by its own blast, scaled by ownerFactor.
      if (rule.spareMates && !isOwner && c->m_eTeam == owner.m_eTeam) continue;
      if (!c->m_pInvincibleClock.IsUp() || c->IsDie()) continue;
      const eng::Vector3 diff = c->LocalPosCache() - centre;
      // Falls off linearly: at distance 2 in a radius of 5 the factor is 0.6, so an attack of 100
      // deals 60. A radius of 0 or less takes the full factor and avoids the division.
      const float k =
          m_bIgnoreDistanceAttenuation || radius <= 0.f ? 1.f : std::clamp(1.f - eng::Magnitude(diff) / radius, 0.f, 1.f);
      const float damage = k * attack * (isOwner ? rule.ownerFactor : 1.f);
      const bool headHit = c->BeHit(owner, damage, StaticInfo::CharacterLayerMask, grade);
      // The difference is not normalized, so with falloff the push is zero at the centre and at
      // the edge and strongest halfway: in a radius of 4, distances 1, 2 and 3 give 0.75, 1 and
      // 0.75 times kPushFactor.
      const eng::Vector3 force = diff * (k * kPushFactor);
      ApplyPush(*c, force);
      if (byPlayer || c->m_bIsVisable) c->BeHitEffect(nullptr, byPlayer, c->LocalPosCache(), force, headHit);
      ++outcome.hurt;
      // The dead were skipped above, so a death found here comes from this blast. The owner's own
      // death is no kill.
      if (c->IsDie()) {
        if (!isOwner) ++outcome.kills;
        if (c->m_bIsVisable) {
          // The ragdoll has to be switched on before its bodies can take the force.
          c->UseRagdoll(true);
          c->RagdollWholeBodyAddForce(force, kRagdollSeconds, c->ActiveItemForHits());
        }
      }
    } else if (bit & StaticInfo::VehicleLayerMask) {
      IVehicle* vehicle = root.GetComponent<IVehicle>();
      if (!vehicle || SeenBefore(hurtVehicles, vehicleCount, vehicle)) continue;
      hurtVehicles[vehicleCount++] = vehicle;
      const Character* driver = vehicle->VehicleOwner();
      // Vehicles take no falloff. The reduced share needs a driver of the owner's team; an empty
      // vehicle takes the full attack.
      vehicle->BeHit(driver && driver->m_eTeam == owner.m_eTeam ? attack * kFriendlyVehicleShare : attack);
      ++outcome.hurt;
    }
  }
  if (TraceOn(TraceKind::Blasts))
    TraceLine("blast")
        .Key("kind", KindName())
        .Key("cause", m_sCause.empty() ? KindName() : m_sCause)
        .Key("owner", TraceWho(owner))
        .Point("at", centre.x, centre.y, centre.z)
        .Time("radius", radius)
        .Key("hurt", outcome.hurt);
  // Comes last because it may collect this object; the outcome is a local and survives that.
  PlayEffect();
  return outcome;
}

// ---- Showing it ----------------------------------------------------------------------------------

float Explosion::EffectSqrDistance() const {
  const Character* owner = m_pOwner.Get();
  // The local player's own blasts count as distance 0 and are not culled.
  if (owner && owner->IsLocalPlayer()) return 0.f;
  const eng::Vector3 toCentre = m_vCenter - CameraView::Position();
  const float d2 = eng::Dot(toCentre, toCentre);
  // Nearer than the cull distance a blast counts even behind the camera; beyond it the centre must
  // lie within the view angle. The -1 tells callers to show nothing, as a squared distance cannot
  // be negative.
  if (d2 >= kCullSqrDistance && !(eng::Angle(toCentre, CameraView::Forward()) < StaticInfo::FOV)) return -1.f;
  return d2;
}

void Explosion::PlayRandomSound() {
  eng::AudioSource* source = m_pAudioSource.Get();
  if (!source) return;
  if (!m_pExplosionSounds.empty()) {
    const int i = eng::GetEngine().random().Range(0, static_cast<int>(m_pExplosionSounds.size()));
    // On a repeated index the source still holds that clip and just plays it again. An empty list
    // plays whatever clip the source already has.
    if (i != m_iLastSoundIndex) {
      source->SetClip(m_pExplosionSounds[static_cast<std::size_t>(i)]);
      m_iLastSoundIndex = i;
    }
  }
  source->Play();
}

void Explosion::PlayEffect() {
  const float d2 = EffectSqrDistance();
  if (d2 < 0.f) {
    // An effect nobody sees is given up at once instead of waiting out its lifetime.
    Collect();
    return;
  }
  if (OptimizeGroup* group = m_pOptimizeGroup.Get()) group->PlayByDistance(d2);
  PlayRandomSound();
}

// Shows the effect without a blast: nothing is hurt, and a fixed squared distance replaces the
// camera test, so it is not culled.
void Explosion::ShowEventEffect() {
  PlayRandomSound();
  if (OptimizeGroup* group = m_pOptimizeGroup.Get()) group->PlayByDistance(kEventEffectSqrDistance);
}

void Explosion::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &Explosion::m_pOptimizeGroup);
  t.Add("m_pExplosionSounds", &Explosion::m_pExplosionSounds);
  t.Add("m_pAudioSource", &Explosion::m_pAudioSource);
  t.Add("m_bIgnoreDistanceAttenuation", &Explosion::m_bIgnoreDistanceAttenuation);
}

// ---- Push and absorb -------------------------------------------------------------------------------

void PushBombHit::PlayEffect() {
  // Culls as the base effect does but plays no sound.
  const float d2 = EffectSqrDistance();
  if (d2 < 0.f) {
    Collect();
    return;
  }
  if (OptimizeGroup* group = m_pOptimizeGroup.Get()) group->PlayByDistance(d2);
}

void PushBombHit::ApplyPush(Character& character, const eng::Vector3& force) {
  // What the character rides moves with it; a driver's vehicle stays where it is.
  if (Character* body = character.GetDrivableOrSelf()) PushBody(*body, force * kPushScale);
}

// Pushes the character itself even when it rides, where PushBombHit moves the mount instead.
void AbsorbBombHit::ApplyPush(Character& character, const eng::Vector3& force) {
  PushBody(character, force * kPushScale);
}

// ---- The self explosion ---------------------------------------------------------------------------

void SelfExplosion::CastDamage(const MagicCastArgs& args) {
  if (!args.caster) return;
  // Set before the blast, which writes the cause into its trace line.
  m_sCause = "SelfExplosion";
  CastDamage(*args.caster, args.position, args.amount, args.radius, EGrade::None);
}

// The grade passed in is ignored and the blast runs with EGrade::None.
void SelfExplosion::CastDamage(Character& owner, const eng::Vector3& centre, float attack, float radius, EGrade) {
  BlastRule rule;
  rule.spareMates = true;
  rule.ownerFactor = kOwnerFactor;
  const BlastOutcome outcome = Blast(owner, centre, attack, radius, EGrade::None, rule);
  // The heal needs at least one kill and an owner that outlived its own blast.
  if (outcome.kills == 0 || owner.IsDie() || !owner.m_pCurrentData) return;
  // Health drops to 1 first, and the heal then builds it up from there. If no buff can be taken,
  // it stays at 1.
  owner.m_pCurrentData->SetHealth(1.f);
  // Kills beyond kFullHealKills add nothing. Half that number on a maximum health of 100 heals 50
  // in all, split evenly over kHealTicks.
  const float share = std::clamp(static_cast<float>(outcome.kills) / kFullHealKills, 0.f, 1.f);
  const float perTick = share * owner.MaxHealth() / static_cast<float>(kHealTicks);
  if (HealBuff* heal = TakeBuffFor<HealBuff>(owner, kHealSeconds))
    heal->CastDamage(owner, kHealSeconds / static_cast<float>(kHealTicks), kHealTicks, perTick, false);
}

}  // namespace hw
