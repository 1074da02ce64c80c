// The hit road's end on a character: damage by body zone, life steal, hostility and the kill
// credit (BeHit, OnKillCredit), blood, hit sound and flinch (BeHitEffect), the stun, and the
// ragdoll reactions a hit stores for the per-frame step.
#include <cmath>
#include <string>

#include "characters/character.h"
#include "characters/character_combat.h"
#include "characters/character_trace.h"
#include "characters/drivable.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/enums/buff_types.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/prefs/prefs.h"
#include "foundation/game_manager.h"
#include "foundation/match_settle_data.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/trace.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

// Any hook may be unbound, and calling an empty std::function throws, so callers test a hook
// before they use it.
const CharacterCombatHooks& Hooks() { return CharacterCombat::s_hooks; }

// A unit from the match's pool of the named unit kind; the path is worked out once per name.
PoolUnitBase* TakeUnit(const std::string& path, float lifetime) {
  // Gives null without a match or without a pool for the path; callers then skip the effect and
  // carry on.
  IMatch* match = IMatch::Instance();
  UnitPool<PoolUnitBase>* pool = match ? match->PoolOf(path) : nullptr;
  return pool ? pool->Get(lifetime) : nullptr;
}

const std::string& HealBuffPath() {
  static const std::string path = AssetPathTool::GetProjectilePath("HealBuff");
  return path;
}
const std::string& StunStarPath() {
  static const std::string path = AssetPathTool::GetProjectilePath("StunStar");
  return path;
}
const std::string& LevelUpPath() {
  static const std::string path = AssetPathTool::GetProjectilePath("LevelUp");
  return path;
}
// Kept as a std::string because TakeUnit takes one, which saves building it from the literal on
// every hit.
const std::string& BloodPath() {
  static const std::string path = HitPools::kBlood;
  return path;
}
const std::string& HeadBloodPath() {
  static const std::string path = HitPools::kHeadBlood;
  return path;
}

// The upper bound is exclusive, so the draw is 0 or 1 and both signs are equally likely.
float RandomSign() { return eng::GetEngine().random().Range(0, 2) == 0 ? -1.f : 1.f; }

}  // namespace

Item* Character::ActiveItemForHits() { return Hooks().activeItem ? Hooks().activeItem(*this) : nullptr; }

bool Character::BeHit(Character& attacker, float damage, std::int32_t layer, EGrade) {
  // Read before the damage is applied, so that a hit on a corpse can be told from the hit that
  // kills.
  const bool wasDead = IsDie();
  // Callers without a collider pass a mask: only its low five bits count.
  const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(layer) & 31u);
  bool headHit = false;
  float factor = m_fBodyArmor;
  std::string_view zone = "body";
  // Limb is tested before head, so a bit present in both masks counts as a limb hit. A bit in
  // neither leaves the body factor.
  if ((bit & static_cast<std::uint32_t>(StaticInfo::LimbLayerMask)) != 0) {
    factor = m_fLimbArmor;
    zone = "limb";
  } else if ((bit & static_cast<std::uint32_t>(StaticInfo::HeadLayerMask)) != 0) {
    factor = m_fHeadArmor;
    headHit = true;
    zone = "head";
  }
  // The armor values are multipliers, so a smaller one protects more: damage 40 with factor 0.5
  // and a clock value of 1 takes 20. The result is not capped at the health left, and life steal,
  // the flow text and the shake use it as it is.
  const float taken = damage * factor * m_pTemporaryArmorClock.Value();
  if (m_pCurrentData) m_pCurrentData->SetHealth(m_pCurrentData->Health() - taken);
  if (TraceOn(TraceKind::Hits)) {
    TraceLine line("hit");
    line.Key("source", HitSource::Current());
    if (HitSource::Shot() != 0) line.Key("shot", HitSource::Shot());
    line.Key("by", TraceWho(attacker))
        .Key("on", TraceWho(*this))
        .Time("damage", taken)
        .Key("zone", zone)
        .Key("dead", IsDie() ? 1 : 0);
  }

  // Life steal: a dead body feeds no one.
  const float suck = attacker.MaxSuckBlood();
  // An attacker whose heal buff is still playing gets no second one. The heal is a single tick: 20
  // taken with a suck rate of 0.1 heals 2.
  if (!wasDead && suck != 0.f && !attacker.m_pPlayingBuffHashSet.contains(BuffType::Heal))
    if (PoolUnitBase* heal = TakeUnit(HealBuffPath(), 2.f); heal && Hooks().castHeal)
      Hooks().castHeal(*heal, attacker, 1.f, 1, taken * suck, false);

  // Damage to oneself sets neither hostility.
  if (attacker.m_eTeam != m_eTeam)
    m_pRivalHostility = &attacker;
  else if (&attacker != this)
    m_pMateHostility = &attacker;

  const bool nowDead = IsDie();
  SetPressAAnimator(1);
  if (Item* item = ActiveItemForHits(); item && Hooks().endSkillOnHit) Hooks().endSkillOnHit(*item);
  m_fBeAttackedTime = GameManager::m_fTime;

  // True only on the step from alive to dead, so the credit, the flag and the respawn block are
  // not repeated by later hits on the body.
  if (nowDead && !wasDead) {
    attacker.OnKillCredit(headHit, *this);
    if (const IUnitGenerator* generator = UnitGenerator()) {
      // KillWriteToPrefs leaves a lasting flag, while Kill only blocks the generator until a time.
      // Town 1, scene 2 and generator 7 give the key "C1_2_7".
      if (generator->Condition() == EGenerateCondition::KillWriteToPrefs) {
        if (const GameManager* gm = GameManager::Instance())
          eng::Prefs::Current().SetInt(FormatText("C{0}_{1}_{2}", static_cast<std::int32_t>(gm->m_eTown),
                                                  gm->m_iSceneNumberName, generator->GeneratorId()),
                                       1);
      } else if (generator->Condition() == EGenerateCondition::Kill) {
        if (GameManager* gm = GameManager::Instance())
          gm->m_pGenerateIdTimeDict[generator->GeneratorId()] = GameManager::m_fTime + generator->ConditionData();
      }
    }
  }

  if (attacker.IsLocalPlayer())
    if (UIManager* ui = UIManager::Instance()) ui->ShowBeHitFlowText(taken);
  if (IsLocalPlayer()) {
    if (CharacterServices::s_ui.refreshInfoHealth) CharacterServices::s_ui.refreshInfoHealth();
    // The two signs are drawn separately. A hit that takes 40 turns the camera by 5 and moves its
    // depth by 0.12, each either way.
    const float rotation = taken * 0.125f * RandomSign();
    const float depth = taken * 0.003f * RandomSign();
    if (Hooks().setCameraShake) Hooks().setCameraShake(rotation, depth);
  }
  return headHit;
}

void Character::OnKillCredit(bool headHit, Character& victim) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Without a settle record the kill gives no counts, no message and no marker.
  const auto it = gm->m_pMatchSettleDataDict.find(m_iId);
  if (it == gm->m_pMatchSettleDataDict.end() || !it->second) return;
  MatchSettleData& settle = *it->second;
  // The counters overlap: a melee head kill on a rival raises all four. A kill within the team
  // still raises the total.
  if (headHit) ++settle.m_iHeadShotCount;
  if (victim.m_eTeam != m_eTeam) ++settle.m_iRivalKillCount;
  // Judged by the item in hand at the moment of the kill, which need not be the one that dealt the
  // damage.
  if (const Item* item = ActiveItemForHits(); item && Hooks().isMeleeFamily && Hooks().isMeleeFamily(*item))
    ++settle.m_iMeleeKillCount;
  // Raised before the message is built, so the number shown includes this kill.
  ++settle.m_iKillCount;
  const IMatch* match = IMatch::Instance();
  if (IsLocalPlayer() && (!match || victim.m_eTeam != match->m_ePlayerTeam)) {
    if (UIManager* ui = UIManager::Instance())
      ui->ShowPopMessage(FormatText(TextTable::Text_KillFormat(), settle.m_iKillCount));
    if (headHit && Hooks().showHeadHitMarker) Hooks().showHeadHitMarker();
  }
}

bool Character::ShowHitBlood(Item* item, bool byLocalPlayer, const eng::Vector3& point, const eng::Vector3& direction,
                             bool headHit) {
  // False tells BeHitEffect to skip the flinch as well, even when the player's hit has just made
  // the body visible.
  if (!m_bIsVisable) {
    if (byLocalPlayer) {
      // Hit by the player: shown at once, without blood.
      m_bIsVisable = true;
      SetActiveModelLod(false);
      Optimize(true);
    }
    return false;
  }
  // Head blood comes on top of the common blood, with its forward axis turned against the hit
  // direction.
  if (headHit)
    if (PoolUnitBase* head = TakeUnit(HeadBloodPath(), 1.f))
      head->transform().SetPositionAndRotation(point, eng::FromToRotation(eng::vec3::forward, -direction));
  if (PoolUnitBase* blood = TakeUnit(BloodPath(), 1.f)) {
    blood->transform().SetPosition(point);
    // Squared distance again: 20 is about 4.5 units from the camera. Farther hits between other
    // characters bleed silently.
    if (IsLocalPlayer() || byLocalPlayer || m_fCameraSqrDistance < 20.f) {
      const bool blade = item && Hooks().isBladeWeapon && Hooks().isBladeWeapon(*item);
      if (Hooks().bloodPlayAudio) Hooks().bloodPlayAudio(*blood, blade ? EHitKind::Melee : EHitKind::Bullet);
    }
  }
  return true;
}

void Character::BeHitEffect(Item* item, bool byLocalPlayer, const eng::Vector3& point, const eng::Vector3& direction,
                            bool headHit) {
  if (!ShowHitBlood(item, byLocalPlayer, point, direction, headHit)) return;
  // A dead body still bleeds but doesn't flinch.
  if (IsDie()) return;
  if (item) {
    // The flinch is a roll: stiffness 0.5 with rate 0.6 gives a chance of about 30 percent. An
    // unbound hook or missing initial data makes the product 0, so nothing passes. Without an item
    // there is no roll and the flinch always follows.
    const float r = eng::GetEngine().random().Value();
    const float stiff = Hooks().stiffOf ? Hooks().stiffOf(*item) : 0.f;
    const float rate = m_pInitialData ? m_pInitialData->m_fStiffRate : 0.f;
    if (!(r < stiff * rate)) return;
  }
  SetHitForceAnimator(headHit ? 1 : 0);
  eng::Vector3 flat(direction.x, 0.f, direction.z);
  const float length = eng::Magnitude(flat);
  // A hit from straight above or below has no flat part; zero avoids dividing by a near-zero
  // length.
  flat = length > 1e-5f ? flat / length : eng::vec3::zero;
  const eng::Vector3 local = eng::Inverse(LocalQuaternionCache()) * flat;
  // Turned into the body's own frame and negated, the vector points to where the hit came from: a
  // hit from the front travels along local -z and sends HitZ as 1.
  SendFloat(StaticInfo::HitX, -local.x);
  SendFloat(StaticInfo::HitZ, -local.z);
  // The hit state on the action layer, by the any-state trigger.
  SynchronizeTriggerToOthers(CharacterState::BeHit, 2);
  StopMove();
  if (IsLocalPlayer() && Hooks().startCameraShakeClock) Hooks().startCameraShakeClock(0.2f);
}

void Character::Stun(float seconds) {
  // A stun star still playing blocks a new stun, so repeated stuns neither stack nor extend.
  if (!m_pInvincibleClock.IsUp() || m_pPlayingBuffHashSet.contains(BuffType::StunStar)) return;
  if (PoolUnitBase* star = TakeUnit(StunStarPath(), seconds); star && Hooks().castStunStar)
    Hooks().castStunStar(*star, *this);
  // Control is lost even if no star could be taken from the pool.
  m_pLoseControlClock.StartFor(seconds);
  StopForInteractive();
}

void Character::StartLevelUpEffect() {
  if (PoolUnitBase* effect = TakeUnit(LevelUpPath(), 4.f); effect && Hooks().castLevelUp)
    Hooks().castLevelUp(*effect, *this);
}

// ---- Ragdoll reactions ------------------------------------------------------------------------

void Character::RagdollMuscleAddForce(const eng::Handle<eng::GameObject>& bone, const eng::Vector3& force,
                                      const eng::Vector3& point, float seconds) {
  m_eRagdollHitKind = RagdollHitKind::Muscle;
  m_pMuscleHitTarget = bone;
  // Forces add up, while bone, point and clock come from the latest hit: 5 and then 3 along one
  // axis act as 8 at the second point.
  m_vMuscleHitForce += force;
  m_vMuscleHitPoint = point;
  m_pRagdollHitClock.StartFor(seconds);
  IfHaveDrivableExit();
}

void Character::RagdollWholeBodyAddForce(const eng::Vector3& force, float seconds, Item*) {
  // Unlike the muscle force, this replaces the one stored before.
  m_vWholeBodyHitForce = force;
  m_eRagdollHitKind = RagdollHitKind::WholeBody;
  m_pRagdollHitClock.StartFor(seconds);
  IfHaveDrivableExit();
}

void Character::PinRagdoll() {
  m_bRagdollActive = true;
  m_pRagdollClock.StartFor(7.f);
  if (eng::Puppet* puppet = m_pPuppet.Get()) puppet->pinWeight = 1.f;
}

void Character::EndRagdoll() {
  m_bRagdollActive = false;
  if (eng::Puppet* puppet = m_pPuppet.Get()) puppet->mode = eng::PuppetMode::Disabled;
  if (m_bIsGrounded) m_pRagdollClock.StartFor(1.f);
  // The ragdoll may have carried the body away from its agent, so the agent is put back where the
  // body lies.
  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) agent->Warp(LocalPosCache());
}

void Character::IfHaveDrivableExit() {
  // The cast gives null when there is no drivable or it isn't an IDrivable, so this can be called
  // on any hit.
  if (auto* drivable = dynamic_cast<IDrivable*>(m_pDrivable.Get())) drivable->DriverExit(*this);
}

void Character::BindPuppetBalance(eng::Puppet& puppet) {
  // The callbacks belong to the puppet and may outlive the character, so they hold a handle and
  // check it rather than a raw this. Each call appends another pair, so bind a puppet once.
  const eng::Handle<Character> self(this);
  puppet.onLoseBalance.emplace_back([self] {
    if (Character* c = self.Get()) c->PinRagdoll();
  });
  puppet.onRegainBalance.emplace_back([self] {
    if (Character* c = self.Get()) c->EndRagdoll();
  });
}

}  // namespace hw
