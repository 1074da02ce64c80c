// The character's record, stat queries, toggles and pooled life cycle.
#include "characters/character.h"

#include <algorithm>
#include <cmath>

#include "characters/event_receiver.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/magic/magic.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/bt/behavior_tree.h"
#include "engine/bt/tree_asset.h"
#include "engine/bt/tree_host.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/rig/ik.h"
#include "engine/rig/secondary_motion.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/settings/game_settings.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

// The offset counter's value modulo the period, then the counter grows.
std::int32_t TakeSlot(std::int32_t& counter, std::int32_t period) {
  // With a period of 3, successive calls give 0, 1, 2, 0, so characters created one after another
  // get different slots instead of sharing one.
  const std::int32_t slot = counter % period;
  ++counter;
  return slot;
}

template <class T>
void SetComponentEnabled(const eng::Handle<T>& h, bool on) {
  if (T* t = h.Get()) t->SetEnabled(on);
}

// Stores the value; true when it differs from the cached one, so the engine is told.
template <class V>
bool Changed(V& cached, V value) {
  // The cache stands for the component's state. Where the two differ, a call that asks for the
  // cached value is dropped and the component keeps its own, so code that writes a component
  // directly must update the cache too.
  if (cached == value) return false;
  cached = value;
  return true;
}

// Walks the whole subtree, the given node included, and overwrites each layer it meets. Exceptions
// such as head and limbs therefore have to be set after this call.
void SetLayerRecursive(eng::Transform& t, int layer) {
  t.gameObject().SetLayer(layer);
  for (eng::Transform* child : t.children()) SetLayerRecursive(*child, layer);
}

void SetLayerOf(const eng::Handle<eng::GameObject>& h, int layer) {
  if (eng::GameObject* o = h.Get()) o->SetLayer(layer);
}

}  // namespace

Character::Character() = default;
Character::~Character() = default;

// ---- Life cycle ---------------------------------------------------------------------------------

void Character::OnCreate() {
  PoolUnitBase::OnCreate();
  eng::Engine& engine = eng::GetEngine();
  if (!InMatch()) {
    // A display body in the lobby: no physics, nothing else.
    if (eng::Rigidbody* body = m_pCharacterController.Get()) engine.DestroyImmediate(body);
    // m_pCurrentData stays null on this path. OnStart takes that as its sign to do nothing, and
    // IsDie reports such a body as dead.
    return;
  }
  m_pCurrentData = std::make_shared<CharacterData>();
  if (eng::GameObject* model = m_pModel.Get()) m_pTransform = &model->transform();
  if (eng::AimIK* aim = m_pAimIK.Get()) m_bEnabledAimIK = aim->enabled();
  if (eng::GrounderIK* grounder = m_pGrounderIK.Get()) m_bEnabledGrounderIK = grounder->enabled();
  if (eng::FullBodyIK* full = m_pFullBodyBipedIK.Get()) m_bEnabledFullBodyBipedIK = full->enabled();
  if (eng::GameObject* lod = m_pModelLod.Get()) m_bActiveModelLod = lod->activeSelf();
  if (eng::Puppet* puppet = m_pPuppet.Get()) m_bActivePuppetGO = puppet->gameObject().activeSelf();
  // The body's and the agent's switches as the template has them, so that the first change
  // (a death's ResetScript) reaches them.
  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) {
    m_bEnabledNavMeshAgent = agent->enabled();
    m_bUpdatePositionNavMeshAgent = agent->updatePosition;
    m_bIsStoppedNavMeshAgent = agent->isStopped();
  }
  if (eng::CapsuleCollider* capsule = m_pCapsuleCollider.Get()) m_bIsTriggerCapsuleCollider = capsule->isTrigger();
  if (eng::Rigidbody* body = m_pCharacterController.Get()) m_bIsKinematicCharacterController = body->isKinematic();
  // Only a receiver without an owner is adopted; one that already names a character keeps it.
  if (EventReceiver* receiver = m_pEventReceiver.Get(); receiver && !receiver->m_pCharacter)
    receiver->m_pCharacter = this;
  m_iClothCount = static_cast<std::int32_t>(m_pClothArray.size());
  m_bHasCloth = m_iClothCount > 0;
  m_bHasSpringBone = static_cast<bool>(m_pSpringBone);
  // Each counter is shared by all characters and has its own period. With every counter at 20,
  // this character gets ground slot 2, interactive slot 3, move slot 0, focus slot 1 and visible
  // slot 6.
  m_iGroundSlot = TakeSlot(GameManager::m_iGroundStateOffsetCounter, 3);
  m_iInteractiveSlot = TakeSlot(GameManager::m_iInteractiveCheckOffsetCounter, 17);
  m_iMovePosSlot = TakeSlot(GameManager::m_iCalculateMovePosOffsetCounter, 10);
  m_iFocusPosSlot = TakeSlot(GameManager::m_iCalculateFocusPosOffsetCounter, 19);
  m_iVisibleSlot = TakeSlot(GameManager::m_iVisableTickOffsetCounter, 7);
  // The revive rotation the match uses later; drawn once, so a revived body faces as it did.
  m_fReviveRotationY = static_cast<float>(engine.random().Range(0, 360));
  // The ground record lives as long as the object: made here, switched on by Init, switched off by
  // SetToInactive and destroyed in OnDestroy. Pooling only switches it.
  MakeGroundRecord();
}

void Character::OnStart() {
  // A lobby body skips what its creation removed; a template without an agent has no start.
  if (!InMatch() || !m_pCurrentData) return;
  eng::NavMeshAgent* agent = m_pNavMeshAgent.Get();
  if (!agent) return;
  const CharacterInitial* table = m_pInitialData.get();
  // Init normally supplies the record. A character started without it looks its type up here, and
  // the row may be absent or hold a null pointer, so the code below still tests the table.
  if (!table) {
    const auto* row = StaticInfo::Instance().m_pCharacterInitialData.Find(m_eCharacterType);
    table = row && *row ? row->get() : nullptr;
  }
  agent->autoBraking = true;
  agent->autoRepath = false;
  agent->updateRotation = false;
  // This writes to the agent directly, past SetUpdatePositionNavMeshAgent, so the cached flag is
  // set by hand on the next line. Left at true, it would make a later request for true look
  // unchanged and be dropped.
  agent->updatePosition = false;
  m_bUpdatePositionNavMeshAgent = false;
  if (table) {
    agent->stoppingDistance = table->m_fRadius;
    agent->height = table->m_fHeight;
    agent->radius = table->m_fRadius;
  }
  // Only an offset of exactly 0 is replaced; any other value set in the template is kept.
  if (agent->baseOffset == 0.f) agent->baseOffset = -0.07f;
  eng::CapsuleCollider* capsule = m_pCapsuleCollider.Get();
  // The centre sits at half the height so that the capsule stands on the origin: a height of 1.8
  // puts it at 0.9 and the capsule spans 0 to 1.8. With m_bUseModelHeightRadius the template's own
  // capsule stays.
  if (capsule && table && !m_bUseModelHeightRadius) {
    capsule->SetHeight(table->m_fHeight);
    capsule->SetCenter({0.f, table->m_fHeight / 2.f, 0.f});
    capsule->SetRadius(table->m_fRadius);
  }
  // A table mass of exactly 0 counts as not given and falls back to 65, as does a missing record.
  if (eng::Rigidbody* body = m_pCharacterController.Get())
    body->SetMass(table && table->m_fMass != 0.f ? table->m_fMass : 65.f);
  BuildTransitionTable();
  SetActivePuppetGO(false);
  m_bIsVisable = false;
  m_vAIDestination = LocalPosCache();
  if (eng::SkinnedMeshRenderer* body = m_pSkinnedMeshRenderer.Get())
    body->SetShadowCastingMode(GameSettings::QualityLevel > 1 ? eng::ShadowCastingMode::On
                                                             : eng::ShadowCastingMode::Off);
  // The list is rebuilt from empty, so a second start adds no duplicates. ResolveMuscles has to
  // run before the loop reads the muscles' targets and receivers.
  m_pMuscleHitReceiverDict.clear();
  if (eng::Puppet* puppet = m_pPuppet.Get()) {
    puppet->ResolveMuscles();
    for (const eng::Muscle& muscle : puppet->muscles) m_pMuscleHitReceiverDict.emplace_back(muscle.target, muscle.hitReceiver);
    if (!puppet->muscles.empty()) m_pFirstMuscle = puppet->muscles.front();
    BindPuppetBalance(*puppet);
  }
}

// Prepares a new or reused character for one life. The type and its record come first, the id is
// set before the tree and the solvers are chosen because both ask IsLocalPlayer, and the object is
// activated only after it has been placed.
void Character::Init(const CharacterSpawn& spawn) {
  StaticInfo& info = StaticInfo::Instance();
  m_eCharacterType = spawn.type;
  const auto* row = info.m_pCharacterInitialData.Find(spawn.type);
  m_pInitialData = row ? *row : nullptr;
  if (!m_pCurrentData) m_pCurrentData = std::make_shared<CharacterData>();

  // Team magics: the lobby's choice, else the type's own defaults.
  if (GameManager* gm = GameManager::Instance()) {
    // Any team other than TeamA, None included, reads team B's choices.
    const bool teamA = spawn.team == ETeam::TeamA;
    EMagicType magics[3] = {teamA ? gm->m_eLevelSelectTeamAMagicAA : gm->m_eLevelSelectTeamBMagicAA,
                            teamA ? gm->m_eLevelSelectTeamAMagicAB : gm->m_eLevelSelectTeamBMagicAB,
                            teamA ? gm->m_eLevelSelectTeamAMagicAC : gm->m_eLevelSelectTeamBMagicAC};
    if (spawn.type == ECharacterType::GolemRockRune) {
      const EMagicType golem[3] = {EMagicType::PushBomb, EMagicType::Earthshatter, EMagicType::TimeBomb};
      // Only empty slots are filled. A lobby choice of None, Jet, None becomes PushBomb, Jet,
      // TimeBomb, whereas the engineer below has a default for the first slot alone.
      for (int i = 0; i < 3; ++i)
        if (magics[i] == EMagicType::None) magics[i] = golem[i];
    } else if (spawn.type == ECharacterType::AlienEngineer && magics[0] == EMagicType::None) {
      magics[0] = EMagicType::Jet;
    }
    for (EMagicType magic : magics)
      if (magic != EMagicType::None && s_magic.grantMagic) s_magic.grantMagic(*this, magic);
  }

  m_bRevive = spawn.revive;
  m_iId = spawn.id;
  m_bStartFocusIK = false;
  m_vAIDestination = spawn.position;
  // A time far before the start of the clock, so that a new life does not look recently attacked.
  m_fBeAttackedTime = -9999.f;
  // This flag compares the spawn id with the id in the player's progress, while IsLocalPlayer
  // compares it with StaticInfo::PlayerId. The two answers are opposites only as long as both ids
  // are equal.
  m_bIsAi = PlayerProgress::Instance().m_iPlayerId != spawn.id;

  eng::GameObject* model = m_pModel.Get();
  eng::Transform& node = model ? model->transform() : transform();
  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) {
    // The agent is warped as well as the node being placed, so that its own position does not
    // remain where the last life ended.
    agent->Warp(spawn.position);
    node.SetPositionAndRotation(spawn.position, spawn.rotation);
  } else {
    node.SetPositionAndRotation(spawn.position, spawn.rotation);
    // The node is placed before the agent is added, so the agent is created at the spawn point.
    // The caches below are then set by hand to a running agent that updates its position.
    eng::NavMeshAgent* added = node.gameObject().AddComponent<eng::NavMeshAgent>();
    added->agentTypeID = 0;
    m_pNavMeshAgent = added;
    m_bUpdatePositionNavMeshAgent = true;
    m_bIsStoppedNavMeshAgent = false;
    m_bEnabledNavMeshAgent = true;
  }
  // The placement changed under the caches.
  m_iLocalPosFrameCount = m_iLocalQuaternionFrameCount = kStaleFrame;

  gameObject().SetActive(true);
  m_eTeam = spawn.team;
  SetEnabledSkinnedMeshRenderer(true);

  ChooseBehaviorTree(spawn);
  SetupSolvers();
  SetupBlip();
  // SetToInactive reads the rival as the killer. Without this reset, a reused character could have
  // its death put down to a rival from its last life.
  m_pMateHostility.Reset();
  m_pRivalHostility.Reset();
  SwitchGroundRecord(true);
}

// Maps a type to its tree's resource path; related types share one. NinjaA gives
// "BehaviorTree/Swordman", or "BehaviorTree/MagicSwordman" with custom magic, while the golem, the
// engineer and the animals have one tree for both cases.
std::string Character::BehaviorTreePathOf(ECharacterType type, bool customMagic) {
  using C = ECharacterType;
  const char* plain = nullptr;
  const char* magic = nullptr;
  switch (type) {
    case C::KnightTeamA:
    case C::KnightTeamB: plain = "BehaviorTree/Knight", magic = "BehaviorTree/MagicKnight"; break;
    case C::SwordmanA:
    case C::SwordmanB:
    case C::NinjaA:
    case C::NinjaB: plain = "BehaviorTree/Swordman", magic = "BehaviorTree/MagicSwordman"; break;
    case C::ArcherTeamA:
    case C::ArcherTeamB: plain = "BehaviorTree/Archer", magic = "BehaviorTree/MagicArcher"; break;
    case C::Soldier:
    case C::EriSchooluniform:
    case C::BlackSwat:
    case C::Naoko:
    case C::Riko: plain = "BehaviorTree/Soldier", magic = "BehaviorTree/MagicSoldier"; break;
    case C::Zombie: plain = "BehaviorTree/SmartZombie", magic = "BehaviorTree/MagicSmartZombie"; break;
    case C::GolemRockRune: plain = magic = "BehaviorTree/HarlowinGolemRockRune"; break;
    case C::AlienEngineer: plain = magic = "BehaviorTree/AlienEngineer"; break;
    case C::GermanShepherd:
    case C::Crocodile0:
    case C::Crocodile1: plain = magic = "BehaviorTree/AnimalDrivable"; break;
    default: break;
  }
  if (plain) return customMagic ? magic : plain;
  // A type outside the switch uses the tree named after its enumerator, and customMagic makes no
  // difference to it.
  return "BehaviorTree/" + std::string(EnumName(type));
}

void Character::ChooseBehaviorTree(const CharacterSpawn& spawn) {
  eng::BehaviorTree* tree = m_pBehaviourTree.Get();
  // A new life thinks from the root, and no calculator of the last one steers it.
  m_pCalculateFocusPos = nullptr;
  m_pCalculateMovePos = nullptr;
  if (tree) tree->host().Restart();
  if (tree) {
    // The local player is steered by input, so its tree is switched off. An AI loads a tree only
    // if it has none yet: a reused character keeps the one from its first life, even when custom
    // magic has changed since.
    if (IsLocalPlayer()) {
      tree->SetEnabled(false);
    } else if (m_bIsAi && !tree->externalBehavior()) {
      const IMatch* match = IMatch::Instance();
      const bool custom = match && match->m_bHaveCustomMagic;
      // A missing tree asset leaves the character without behaviour.
      m_pExternalBehavior = ResourceCache::Load<eng::bt::TreeAsset>(BehaviorTreePathOf(spawn.type, custom));
      tree->SetExternalBehavior(m_pExternalBehavior);
      tree->SetEnabled(true);
    }
  }
  m_bIsInConsole = spawn.inConsole;
  m_bIsSummon = spawn.summon;
  // Acts only when the clone state changes. m_pExternalBehavior is left untouched while the clone
  // tree runs, so the same object can get its ordinary tree back when it next spawns as a normal
  // character.
  if (spawn.clone && !m_bIsClone) {
    m_bIsClone = true;
    m_bIsBehaviorRunning = true;
    if (tree) tree->SetExternalBehavior(ResourceCache::Load<eng::bt::TreeAsset>("BehaviorTree/Clone"));
  } else if (!spawn.clone && m_bIsClone) {
    m_bIsClone = false;
    m_bIsBehaviorRunning = false;
    if (tree) tree->SetExternalBehavior(m_pExternalBehavior);
  }
}

// The local player's body gets more solver work than the others: 4 aim iterations against 1, and 2
// full-body and puppet iterations against 1. Runs after the id is set, since IsLocalPlayer depends
// on it.
void Character::SetupSolvers() {
  const bool local = IsLocalPlayer();
  if (eng::GrounderIK* grounder = m_pGrounderIK.Get()) grounder->quality = local ? 1 : 0;
  SetEnabledGrounderIK(false);
  if (eng::FullBodyIK* full = m_pFullBodyBipedIK.Get()) full->iterations = local ? 2 : 1;
  if (eng::Puppet* puppet = m_pPuppet.Get()) puppet->solverIterations = local ? 2 : 1;
  const bool newItem = CharacterServices::s_ad.newItemRewardPending && CharacterServices::s_ad.newItemRewardPending();
  // Full-body IK starts switched on only for the local player, and only while a new item reward is
  // pending.
  SetEnabledFullBodyBipedIK(local && newItem);
  if (eng::AimIK* aim = m_pAimIK.Get()) {
    aim->SetIterations(local ? 4 : 1);
    // With a weight of 0 the aim solver has no pull on the pose until something raises it.
    aim->IKPositionWeight = 0.f;
    aim->clampWeight = 0.65f;
  }
  SetComponentEnabled(m_pInertia, false);
}

void Character::SetupBlip() {
  const CharacterUIHooks& ui = CharacterServices::s_ui;
  if (eng::Component* blip = m_pCharacterBlip.Get()) {
    blip->gameObject().SetActive(true);
  } else if (ui.createCharacterBlip) {
    m_pCharacterBlip = ui.createCharacterBlip(*this);
  }
  // A reused blip and a newly created one both pass through the setup hook, so a blip kept from an
  // earlier life is brought up to date with the new spawn.
  if (eng::Component* blip = m_pCharacterBlip.Get())
    if (ui.setupCharacterBlip) ui.setupCharacterBlip(*blip, *this);
}

// Ends a life in one of two ways. A character that is visible or was killed by the local player
// leaves a body and gets a time at which it is due for removal; any other goes straight back
// through Collect. Both ways end with the ground record switched off.
void Character::SetToInactive() {
  PoolUnitBase::SetToInactive();
  IMatch* match = IMatch::Instance();
  if (IsLocalPlayer() && match) match->RemoveSelectedRole();
  const Character* killer = m_pRivalHostility.Get();
  const bool byPlayer = killer && killer->IsLocalPlayer();
  RemoveFromGenerator();
  if (byPlayer || m_bIsVisable) {
    InactiveImmediateThing();
    // With false this turns off the agent, the event receiver and the full-body IK but leaves the
    // animator running, which the death animation below needs.
    ResetScript(false);
    const float fps = match ? match->m_fFPS : 0.f;
    // The player's own kill gets the ragdoll at any frame rate; other visible deaths get it only
    // above 25 frames per second. At exactly 25, or without a match, where fps is 0, the death
    // animation plays instead.
    if (byPlayer || fps > 25.f) {
      SetActivePuppetGO(true);
      if (eng::Puppet* puppet = m_pPuppet.Get()) {
        puppet->mode = eng::PuppetMode::Active;
        puppet->state = eng::PuppetState::Dead;
      }
    } else {
      SynchronizeBooleanToOthers(StaticInfo::DieHash, true);
    }
    m_fDestoryTime = GameManager::m_fTime + StaticInfo::CharacterDestoryTime;
  } else {
    // Nobody sees it: no body lies on the ground.
    Collect();
  }
  SwitchGroundRecord(false);
}

void Character::OnPop() {
  if (eng::Puppet* puppet = m_pPuppet.Get()) puppet->state = eng::PuppetState::Alive;
  m_eCollectState = ECollectState::Active;
  // Allows InactiveImmediateThing to run again; it works once per life and would otherwise skip
  // the cleanup of this one.
  m_bInactiveThingsDone = false;
}

void Character::OnPush() {
  // The running branch ends here, so that a held button is released before the pool keeps it.
  if (eng::BehaviorTree* tree = m_pBehaviourTree.Get()) tree->host().Stop();
  // Clears the flag that an animated death sets in SetToInactive, so that the next life does not
  // begin in the death state.
  SynchronizeBooleanToOthers(StaticInfo::DieHash, false);
  UseRagdoll(false);
  ResetScript(true);
  // The cache and the animator are both written directly here. SetLayerWeightFullBodyAnimator
  // would send nothing if the cache already held the initial weight.
  m_iSetLayerWeightFullBodyAnimator = m_iSetLayerWeightFullBodyAnimatorInit;
  // A reused character starts as a fresh one: the animator gets the reset weight as well.
  if (eng::Animator* animator = AnimatorIfBound())
    animator->SetLayerWeight(3, static_cast<float>(m_iSetLayerWeightFullBodyAnimatorInit));
  // Does nothing if the death has already run it. A character collected unseen skipped it in
  // SetToInactive and is cleaned up here.
  InactiveImmediateThing();
  for (const eng::Handle<PoolUnitBase>& arrow : m_pArrowList)
    if (PoolUnitBase* unit = arrow.Get()) unit->Collect();
  m_pArrowList.clear();
  m_bRagdollActive = false;
  m_vLastNavDestination = StaticInfo::InvalidPos;
  m_pHealOrInjuryClock.Stop();
  m_iHealOrInjuryCout = 0;
  m_fHealOrInjury = 0.f;
  SetRideAnimator(false);
  // What a fresh character starts with and play may have changed.
  for (TemporaryValueClock* c : {&m_pTemporaryStaminaClock, &m_pTemporaryManaClock, &m_pTemporaryArmorClock,
                                 &m_pTemporaryAttackClock, &m_pTemporarySuckBloodClock,
                                 &m_pTemporaryAnimationSpeedClock, &m_pTemporaryGunRecoilSpeedClock})
    c->Stop();
  m_pTemporarySpeedClock.Stop();
  m_fTemporarySpeed = 0.f;
  m_pInvincibleClock.Stop();
  m_pSilenceClock.Stop();
  m_pLoseControlClock.Stop();
  m_fAdditionalHeal = 0.f;
  m_iCommand = 0;
}

// Releases what the character keeps in the world: the units of its magics, its label and its blip.
// The flag limits this to one run per life, since both a visible death and the return to the pool
// call it.
void Character::InactiveImmediateThing() {
  if (m_bInactiveThingsDone) return;
  if (m_bHaveMagic) {
    for (auto& [type, magic] : m_pCurrentMagicDict) {
      if (!magic || !magic->m_pMagicUnitList) continue;
      // Collected units leave the list by themselves: walk a copy.
      const std::vector<eng::Handle<PoolUnitBase>> units = *magic->m_pMagicUnitList;
      for (const eng::Handle<PoolUnitBase>& h : units) {
        PoolUnitBase* unit = h.Get();
        if (!unit) continue;
        // A summoned character has its health set to 0, which IsDie reads as death, so it can die
        // in its own way. Other units are collected at once.
        if (auto* c = dynamic_cast<Character*>(unit)) {
          if (c->m_pCurrentData) c->m_pCurrentData->SetHealth(0.f);
        } else {
          unit->Collect();
        }
      }
      magic->m_pMagicUnitList->clear();
    }
    m_pCurrentMagicDict.clear();
    m_iMagicEmptyIndex = 0;
    m_bHaveMagic = false;
  }
  if (m_pInfoUIGo) SetActiveInfoUIGO(false);
  m_bInactiveThingsDone = true;
  if (eng::Component* blip = m_pCharacterBlip.Get()) blip->gameObject().SetActive(false);
}

// Called with true on the way into the pool and with false at a visible death. Some steps ignore
// the argument: the grounder and the model LOD go off, the capsule becomes a trigger and the body
// kinematic in both cases. The animator is only ever switched on here.
void Character::ResetScript(bool on) {
  SetEnabledFullBodyBipedIK(on);
  if (m_pGrounderIK) SetEnabledGrounderIK(false);
  SetEnabledNavMeshAgent(on);
  SetComponentEnabled(m_pEventReceiver, on);
  if (on)
    if (eng::Animator* animator = m_pAnimator.Get()) animator->SetEnabled(true);
  SetIsTriggerCapsuleCollider(true);
  SetIsKinematicCharacterController(true);
  SetActiveModelLod(false);
}

void Character::OnDestroy() {
  DestroyGroundRecord();
}

// ---- Stats --------------------------------------------------------------------------------------

bool Character::IsDie() const { return !m_pCurrentData || m_pCurrentData->Health() <= 0.f; }

bool Character::IsLocalPlayer() const { return m_iId == StaticInfo::PlayerId; }

// The player's adjustment scales the table value but not the additional health: a table value of
// 100, an adjustment of 1.5 and 20 additional give 170, not 180. Without a record only the
// additional part remains.
float Character::MaxHealth() {
  if (!m_pInitialData) return m_fAdditionalHealth;
  float health = m_pInitialData->m_fHealth;
  if (m_iId == StaticInfo::PlayerId) health *= StaticInfo::PlayerHPAdjustment;
  return health + m_fAdditionalHealth;
}

float Character::MaxStamina() {
  return m_fAdditionalStamina + (m_pInitialData ? m_pInitialData->m_fStamina : 0.f) + m_pTemporaryStaminaClock.Value();
}

float Character::MaxMana() {
  return m_fAdditionalMana + (m_pInitialData ? m_pInitialData->m_fMana : 0.f) + m_pTemporaryManaClock.Value();
}

float Character::MaxSuckBlood() {
  return (m_pInitialData ? m_pInitialData->m_fSuckBlood : 0.f) + m_pTemporarySuckBloodClock.Value();
}

float Character::MaxSpeed() {
  const float speed = (m_pInitialData ? m_pInitialData->m_fSpeed : 0.f) + m_fAdditionalSpeed + m_fTemporarySpeed;
  // Slowing effects can push the sum below zero: 4 - 6 gives -2, which becomes 0.01, so the speed
  // is never negative. A sum of exactly 0 is returned as 0.
  return speed < 0.f ? 0.01f : speed;
}

// True for a visible character within the distance while the frame rate is at or below the limit.
// The local player skips the frame rate test, and for the others a missing match gives false.
bool Character::IsLowQuality(float maxSqrDistance, float maxFrameRate) const {
  const IMatch* match = IMatch::Instance();
  return m_bIsVisable && m_fCameraSqrDistance <= maxSqrDistance &&
         (IsLocalPlayer() || (match && match->m_fFPS <= maxFrameRate));
}

void Character::HealthClamp() {
  if (!m_pCurrentData) return;
  float max = MaxHealth();
  const IMatch* match = IMatch::Instance();
  // When the player's adjustment exceeds 5.5, teammates get 100 more headroom: a maximum of 200
  // lets their health stand at up to 300. The player is left out because MaxHealth already scales
  // its value.
  if (!IsLocalPlayer() && StaticInfo::PlayerHPAdjustment > 5.5f && match && m_eTeam == match->m_ePlayerTeam)
    max += 100.f;
  if (m_pCurrentData->Health() > max) m_pCurrentData->SetHealth(max);
}

// Sets or clears the given bits and keeps the rest: with 1 stored, switching 4 on gives 5 and
// switching it off gives 1 again.
void Character::SetCommand(std::int32_t bits, bool on) {
  if (on)
    m_iCommand |= bits;
  else
    m_iCommand &= ~bits;
}

// A target locks onto that character; null releases the lock. The label hook is called only when
// the character has a label.
void Character::SetLockCharacter(Character* target) {
  const auto setState = [](Character& c, InfoUIState state) {
    eng::Component* label = c.m_pInfoUICharacter.Get();
    if (label && CharacterServices::s_ui.setInfoState) CharacterServices::s_ui.setInfoState(*label, state);
  };
  if (target) {
    m_pLockCharacter = target;
    m_bIsLock = true;
    setState(*target, InfoUIState::Lock);
  } else if (Character* locked = m_pLockCharacter.Get()) {
    setState(*locked, InfoUIState::None);
    m_pLockCharacter.Reset();
    m_bIsLock = false;
  } else {
    // Reached when nothing was locked or the locked character no longer exists, so there is no
    // label to change.
    m_pLockCharacter.Reset();
    m_bIsLock = false;
  }
}

void Character::ResetCurrentData(const std::shared_ptr<CharacterPersist>&, bool) {
  if (!m_pCurrentData || !m_pInitialData) return;
  CharacterData& d = *m_pCurrentData;
  const CharacterInitial& t = *m_pInitialData;
  // Speed, stamina and mana are set outright, but the values from attack down are added to what
  // the record already holds: with 5 in the record and 10 in the table, attack becomes 15.
  d.m_fSpeed = 0.f;
  d.m_fStamina = t.m_fStamina;
  d.m_fMana = t.m_fMana;
  d.m_fAttack += t.m_fAttack;
  d.m_fAgility += t.m_fAgility;
  d.m_iIntellect += t.m_iIntellect;
  d.m_iGlamour += t.m_iGlamour;
  d.m_iFortune += t.m_iFortune;
  d.m_fJumpForce += t.m_fJumpForce;
  d.m_fCloseness += t.m_fCloseness;
  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) agent->acceleration = t.m_fAcceleration;
}

void Character::ManaHandle() {
  if (!m_pCurrentData) return;
  const float max = MaxMana();
  // Restores half a percent of the maximum per second: a maximum of 200 gives 1 mana per second at
  // any frame rate. The clamp also pulls mana down when the maximum has dropped, for instance
  // after a temporary bonus ends.
  m_pCurrentData->m_fMana = eng::Clamp(m_pCurrentData->m_fMana + max * GameManager::m_fDeltaTime * 0.005f, 0.f, max);
  // The bar is refreshed only while mana is below the maximum, and the test for a positive maximum
  // keeps the division from dividing by zero.
  if (IsLocalPlayer() && m_pCurrentData->m_fMana < max && CharacterServices::s_ui.manaBar && max > 0.f)
    CharacterServices::s_ui.manaBar(m_pCurrentData->m_fMana / max);
}

// Adds experience, with the intellect as a bonus on each call, and grants at most one level per
// call. From level 100 on nothing is added.
void Character::LevelUp(std::int32_t exp) {
  CharacterPersist* persist = m_pCharacterPersist.get();
  if (!persist || persist->Lv >= 100) return;
  persist->Ex += exp + (m_pCurrentData ? m_pCurrentData->m_iIntellect : 0);
  // A level the table does not hold gives no level-up.
  const std::int32_t* need = StaticInfo::Instance().m_pLevelUpExpDict.Find(persist->Lv);
  // The need must be exceeded, not just met. With a need of 100 and 90 stored, 20 experience and
  // an intellect of 5 give 115, which raises the level; the surplus of 15 is dropped when Ex
  // returns to 0.
  if (!need || !(*need < persist->Ex)) return;
  ++persist->Lv;
  persist->Ex = 0;
  ++persist->TaSP;
  if (IsLocalPlayer()) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(FormatText(TextTable::Text_UpgradedToLevelFormat(), persist->Lv));
    if (CharacterServices::s_ui.refreshInfoHealth) CharacterServices::s_ui.refreshInfoHealth();
  }
  StartLevelUpEffect();
}

// Handles four kinds of magic and ignores the rest. The enumerator's name selects the pool, so the
// projectile path has to match it; the pooled unit is then handed to the startAura hook.
void Character::AuraOrPassive(const Magic& magic) {
  IMatch* match = IMatch::Instance();
  if (!match) return;
  const EMagicType kind = magic.m_eAssetMagicType;
  if (kind != EMagicType::StrikeAura && kind != EMagicType::FasterAttack && kind != EMagicType::AmmoRecovery &&
      kind != EMagicType::BloodFrenzy)
    return;
  UnitPool<PoolUnitBase>* pool = match->PoolOf(AssetPathTool::GetProjectilePath(EnumName(kind)));
  PoolUnitBase* unit = pool ? pool->Get(0.f) : nullptr;
  if (unit && s_magic.startAura) s_magic.startAura(*unit, *this, magic);
}


// ---- Stealth and layers ------------------------------------------------------------------------

void Character::ApplyShaderOfState(StealthState state) {
  // SetStealthState fills m_pBodyMaterial before it calls this; without a material there is
  // nothing to change.
  eng::Material* material = m_pBodyMaterial.Get();
  if (!material) return;
  std::shared_ptr<const eng::Shader> shader;
  if (state == StealthState::Translucent) {
    if (s_magic.translucentShader) shader = s_magic.translucentShader();
  } else {
    const bool stylized = m_eCharacterType == ECharacterType::EriSchooluniform ||
                          m_eCharacterType == ECharacterType::Naoko || m_eCharacterType == ECharacterType::Riko;
    shader = eng::Shader::Find(stylized ? "Harlowin/StylizedSurface" : "Harlowin/Character");
  }
  // A missing shader leaves the material as it is.
  if (shader) material->SetShader(std::move(shader));
}

void Character::SetStealthState(StealthState state) {
  if (state == m_eStealthState) return;
  eng::SkinnedMeshRenderer* body = m_pSkinnedMeshRenderer.Get();
  // The material is taken from the renderer once and then kept, so that putBack can restore it
  // after a state in which the renderer shows something else.
  if (!m_pBodyMaterial && body) m_pBodyMaterial = body->sharedMaterial();
  IMatch* match = IMatch::Instance();
  const auto putBack = [&] {
    if (body && m_pBodyMaterial) body->SetSharedMaterial(m_pBodyMaterial.Get());
  };
  switch (state) {
    case StealthState::Disappear:
      m_pVisibleHoldClock.ExpireNow();
      if (match) match->InvisibleAddToOtherTeam(*this);
      break;
    case StealthState::Translucent:
      if (m_eStealthState != StealthState::None) putBack();
      ApplyShaderOfState(state);
      if (match) match->InvisibleAddToOtherTeam(*this);
      break;
    case StealthState::None:
      // Coming from Translucent, only the shader is changed back, since that state works on the
      // cached material itself. Coming from Disappear, the cached material is first assigned to
      // the renderer again.
      if (m_eStealthState != StealthState::Translucent) putBack();
      ApplyShaderOfState(state);
      if (match) match->InvisibleRemoveFromOtherTeam(*this);
      break;
  }
  // Stored last, because the branches above still need the state that is being left.
  m_eStealthState = state;
}

void Character::SetFullBodyLayer(ETeam team) {
  // Compares with m_eTeam but does not write it, so the call has to come before the team is
  // changed. A character of no team is taken to wear team A's layers already.
  if (team == m_eTeam || (team == ETeam::TeamA && m_eTeam == ETeam::None)) return;
  eng::GameObject* model = m_pModel.Get();
  if (!model) return;
  const bool a = team == ETeam::TeamA;
  // The order matters: the recursion first gives every node the spine layer, then the model's
  // root, the head and the twelve limb bones are overwritten with their own. Run last, it would
  // wipe out those hit zones.
  SetLayerRecursive(model->transform(), a ? StaticInfo::SpineTeamALayer : StaticInfo::SpineTeamBLayer);
  model->SetLayer(a ? StaticInfo::WholeBodyALayer : StaticInfo::WholeBodyBLayer);
  SetLayerOf(m_pHead, a ? StaticInfo::HeadTeamALayer : StaticInfo::HeadTeamBLayer);
  if (eng::FullBodyIK* full = m_pFullBodyBipedIK.Get()) {
    const eng::FullBodyIK& r = *full;
    const int limb = a ? StaticInfo::LimbTeamALayer : StaticInfo::LimbTeamBLayer;
    for (const auto* bone : {&r.leftThigh, &r.leftCalf, &r.leftFoot, &r.rightThigh, &r.rightCalf, &r.rightFoot,
                             &r.leftUpperArm, &r.leftForearm, &r.leftHand, &r.rightUpperArm, &r.rightForearm,
                             &r.rightHand})
      SetLayerOf(*bone, limb);
  }
}

void Character::DestroyFullBodyCollider() {
  eng::GameObject* model = m_pModel.Get();
  if (!model) return;
  // The colliders are gathered first and destroyed afterwards. Those on the model object itself
  // are spared; the ones on its descendants all go.
  std::vector<eng::Collider*> colliders;
  model->GetComponentsInChildren(colliders, true);
  eng::Engine& engine = eng::GetEngine();
  for (eng::Collider* c : colliders)
    if (&c->gameObject() != model) engine.DestroyImmediate(c);
}

// ---- Toggles ------------------------------------------------------------------------------------

void Character::SetEnabledSkinnedMeshRenderer(bool on) {
  if (Changed(m_bEnabledSkinnedMeshRenderer, on)) SetComponentEnabled(m_pSkinnedMeshRenderer, on);
}

void Character::SetEnabledFullBodyBipedIK(bool on) {
  if (Changed(m_bEnabledFullBodyBipedIK, on)) SetComponentEnabled(m_pFullBodyBipedIK, on);
}

void Character::SetEnabledGrounderIK(bool on) {
  if (Changed(m_bEnabledGrounderIK, on)) SetComponentEnabled(m_pGrounderIK, on);
}

void Character::SetEnabledAimIK(bool on) {
  if (Changed(m_bEnabledAimIK, on)) SetComponentEnabled(m_pAimIK, on);
}

void Character::SetEnabledSpringBone(bool on) {
  if (Changed(m_bEnabledSpringBone, on)) SetComponentEnabled(m_pSpringBone, on);
}

void Character::SetEnabledCloth(bool on) {
  if (m_bEnabledCloth == on) return;
  m_bEnabledCloth = on;
  for (const auto& cloth : m_pClothArray) SetComponentEnabled(cloth, on);
}

void Character::SetActiveModelLod(bool on) {
  eng::GameObject* lod = m_pModelLod.Get();
  // The cache is updated only when there is an LOD object. The toggles built on Changed store the
  // new value even without a component.
  if (!lod || m_bActiveModelLod == on) return;
  m_bActiveModelLod = on;
  lod->SetActive(on);
}

void Character::SetActiveInfoUIGO(bool on) {
  if (!Changed(m_bActiveInfoUIGO, on)) return;
  if (eng::GameObject* label = m_pInfoUIGo.Get()) label->SetActive(on);
}

void Character::SetActivePuppetGO(bool on) {
  if (!Changed(m_bActivePuppetGO, on)) return;
  if (eng::Puppet* puppet = m_pPuppet.Get()) puppet->gameObject().SetActive(on);
}

void Character::SetIsTriggerCapsuleCollider(bool on) {
  if (!Changed(m_bIsTriggerCapsuleCollider, on)) return;
  if (eng::CapsuleCollider* capsule = m_pCapsuleCollider.Get()) capsule->SetTrigger(on);
}

void Character::SetIsKinematicCharacterController(bool on) {
  if (!Changed(m_bIsKinematicCharacterController, on)) return;
  if (eng::Rigidbody* body = m_pCharacterController.Get()) body->SetKinematic(on);
}

void Character::SetUpdatePositionNavMeshAgent(bool on) {
  if (!Changed(m_bUpdatePositionNavMeshAgent, on)) return;
  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) agent->updatePosition = on;
}

void Character::SetEnabledNavMeshAgent(bool on) {
  m_bIsStoppedNavMeshAgent = false;
  if (m_bEnabledNavMeshAgent == on) return;
  m_bEnabledNavMeshAgent = on;
  SetComponentEnabled(m_pNavMeshAgent, on);
}

void Character::SetIsStoppedNavMeshAgent(bool on) {
  eng::NavMeshAgent* agent = m_pNavMeshAgent.Get();
  // The request is dropped unless the agent is enabled and stands on the nav mesh. The cache stays
  // as it was, so the same request can take effect once the agent is back on the mesh.
  if (!agent || !m_bEnabledNavMeshAgent || !agent->isOnNavMesh() || m_bIsStoppedNavMeshAgent == on) return;
  agent->SetIsStopped(on);
  // Stores what the agent reports rather than what was asked, so a request it did not follow is
  // sent again on the next call.
  m_bIsStoppedNavMeshAgent = agent->isStopped();
}

eng::Animator* Character::AnimatorIfBound() const { return m_pAnimator.Get(); }

void Character::SendFloat(std::int32_t hash, float value) {
  if (eng::Animator* a = AnimatorIfBound()) a->SetFloat(hash, value);
}

void Character::SetPressAAnimator(std::int32_t value) {
  if (m_iPressAAnimator == value) return;
  m_iPressAAnimator = value;
  // PressA carries the product of the animation speed and the pressed value: a speed of 1.2 and a
  // value of 3 send 3.6. SetAnimationSpeed sends the same product, so a change to either factor
  // reaches the animator.
  if (eng::Animator* a = AnimatorIfBound()) a->SetFloat(StaticInfo::PressA, m_fAnimationSpeedValue * static_cast<float>(value));
}

void Character::SetAnimationSpeed(float value) {
  // The three factors multiply: a temporary factor of 1.5, a value of 1 and an agility of 1.2 give
  // 1.8. The clock is read only during this call, so the end of a bonus shows at the next one.
  const float v = m_pTemporaryAnimationSpeedClock.Value() * value * (m_pCurrentData ? m_pCurrentData->m_fAgility : 1.f);
  if (v == m_fAnimationSpeedValue) return;
  m_fAnimationSpeedValue = v;
  if (eng::Animator* a = AnimatorIfBound()) a->SetFloat(StaticInfo::PressA, v * static_cast<float>(m_iPressAAnimator));
}

void Character::SetPressBAnimator(std::int32_t value) {
  if (Changed(m_iPressBAnimator, value)) SendFloat(StaticInfo::PressB, static_cast<float>(value));
}

void Character::SetHitForceAnimator(std::int32_t value) {
  if (Changed(m_iHitForceAnimator, value)) SendFloat(StaticInfo::HitForce, static_cast<float>(value));
}

void Character::SetEmotionIndexAnimator(std::int32_t value) {
  if (Changed(m_iEmotionIndexAnimator, value)) SendFloat(StaticInfo::EmotionIndex, static_cast<float>(value));
}

void Character::SetGroundedAnimator(bool value) {
  if (Changed(m_bGroundedAnimator, value)) SynchronizeBooleanToOthers(StaticInfo::Grounded, value);
}

void Character::SetRideAnimator(bool value) {
  if (Changed(m_bSetRideAnimator, value)) SynchronizeBooleanToOthers(StaticInfo::Ride, value);
}

void Character::SetLayerWeightFullBodyAnimator(std::int32_t value) {
  if (m_iSetLayerWeightFullBodyAnimator == value) return;
  m_iSetLayerWeightFullBodyAnimator = value;
  if (eng::Animator* a = AnimatorIfBound()) a->SetLayerWeight(3, static_cast<float>(value));
}

void Character::SynchronizeBooleanToOthers(std::int32_t hash, bool value) {
  // Sets the flag on this character's own animator and compares with no cache. The grounded and
  // ride setters filter repeats themselves, while the death flag is sent each time.
  if (eng::Animator* a = AnimatorIfBound()) a->SetBool(hash, value);
}

// ---- Content ------------------------------------------------------------------------------------

void Character::Reflect(eng::FieldTable& t) {
  // Adds the base's fields first; without this call they would be absent from a character's table.
  // Below are the settings and component links, while state such as the id, the team or the clocks
  // is not registered.
  PoolUnitBase::Reflect(t);
  t.Add("m_bAnimal", &Character::m_bAnimal);
  t.Add("m_bUseModelHeightRadius", &Character::m_bUseModelHeightRadius);
  t.Add("m_bSimpleLoadItem", &Character::m_bSimpleLoadItem);
  t.Add("m_bSimpleEquipItem", &Character::m_bSimpleEquipItem);
  t.Add("m_bSimpleBackPackItem", &Character::m_bSimpleBackPackItem);
  t.Add("m_fNormalCameraDistance", &Character::m_fNormalCameraDistance);
  t.Add("m_fInfoUIHeight", &Character::m_fInfoUIHeight);
  t.Add("m_iSetLayerWeightFullBodyAnimatorInit", &Character::m_iSetLayerWeightFullBodyAnimatorInit);
  t.Add("m_pModel", &Character::m_pModel);
  t.Add("m_pHip", &Character::m_pHip);
  t.Add("m_pHead", &Character::m_pHead);
  t.Add("m_pHeadAim", &Character::m_pHeadAim);
  t.Add("m_pModelLod", &Character::m_pModelLod);
  t.Add("m_pRightHand", &Character::m_pRightHand);
  t.Add("m_pLeftHand", &Character::m_pLeftHand);
  t.Add("m_pBackPack0", &Character::m_pBackPack0);
  t.Add("m_pMouthSlot", &Character::m_pMouthSlot);
  t.Add("m_pTailSlot", &Character::m_pTailSlot);
  t.Add("m_pOtherSlot", &Character::m_pOtherSlot);
  t.Add("m_pChainSlot", &Character::m_pChainSlot);
  t.Add("m_pHiddenSlot", &Character::m_pHiddenSlot);
  t.Add("m_pInfoUIGo", &Character::m_pInfoUIGo);
  t.Add("m_pNavMeshAgent", &Character::m_pNavMeshAgent);
  t.Add("m_pCharacterController", &Character::m_pCharacterController);
  t.Add("m_pCapsuleCollider", &Character::m_pCapsuleCollider);
  t.Add("m_pAnimator", &Character::m_pAnimator);
  t.Add("m_pSkinnedMeshRenderer", &Character::m_pSkinnedMeshRenderer);
  t.Add("m_pGrounderIK", &Character::m_pGrounderIK);
  t.Add("m_pFullBodyBipedIK", &Character::m_pFullBodyBipedIK);
  t.Add("m_pAimIK", &Character::m_pAimIK);
  t.Add("m_pInertia", &Character::m_pInertia);
  t.Add("m_pPuppet", &Character::m_pPuppet);
  t.Add("m_pSpringBone", &Character::m_pSpringBone);
  t.Add("m_pClothArray", &Character::m_pClothArray);
  t.Add("m_pEventReceiver", &Character::m_pEventReceiver);
  t.Add("m_pBehaviourTree", &Character::m_pBehaviourTree);
  t.Add("m_pAudioSource", &Character::m_pAudioSource);
  t.Add("m_pFootstepAudioSource", &Character::m_pFootstepAudioSource);
}

}  // namespace hw
