#pragma once
// The living body of the world: the player's hero, soldiers, partners, villagers, monsters,
// animals and mounts. It holds what all of them share (team, type and stats, equipment and magic
// slots, the clocks of timed effects, the links of the computer control and the engine parts of
// the body) and runs the pooled life cycle: taken from its template's pool, initialised, in play
// until it dies, lying dead a while, back in the pool. The per-frame step, visibility and level
// of detail are in character_update.cpp.
//
// Engine toggles (renderers, solvers, agent flags, animator values) are cached here and sent to
// the engine only when the value changes.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "characters/character_services.h"
#include "characters/character_types.h"
#include "characters/entity.h"
#include "data/enums/forward.h"
#include "data/enums/item_classes.h"
#include "data/enums/magics.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/rig/puppet.h"
#include "foundation/action/action_clock.h"
#include "foundation/clock.h"
#include "foundation/pool/pooled.h"
#include "foundation/team.h"

namespace eng {
namespace bt {
class TreeAsset;
}
class Animator;
class AimIK;
class AudioClip;
class AudioSource;
class BehaviorTree;
class CapsuleCollider;
class Cloth;
class FieldTable;
class FullBodyIK;
class GameObject;
class GrounderIK;
class InertiaSolver;
class Material;
class NavMeshAgent;
class Rigidbody;
class Shader;
class SkinnedMeshRenderer;
class SpringBone;
}  // namespace eng

namespace hw {

class CharacterData;
class CharacterInitial;
class CharacterPersist;
class ComplexParam;
class EventReceiver;
class IDrivable;
class Item;
class Magic;
class Shield;
class StackItem;

// The attack parameters of the item a character holds, as the animation setters choose them;
// the items implement it.
class IItemAttackParams {
 public:
  virtual ~IItemAttackParams() = default;
  // The item type's attack parameters under the key (skill group + direction), or none.
  virtual std::shared_ptr<ComplexParam> FindComplexParam(std::int32_t key) const = 0;
  // The parameters the running attack uses (none: the weapon's own).
  virtual void SetComplexParam(std::shared_ptr<ComplexParam> param) = 0;
};

// What the animation setters ask of the items layer; unbound, no item is in hand.
struct CharacterItemHooks {
  std::function<IItemAttackParams*(class Character&)> attackParamsInHand;
};

// Work that later subsystems hand to every character (the magic table's granting, the buffs'
// start); unbound, nothing happens.
struct CharacterMagicHooks {
  // Grants the magic's table record to the character.
  std::function<void(class Character&, EMagicType)> grantMagic;
  // Starts an aura or passive effect unit on the character.
  std::function<void(PoolUnitBase& unit, class Character&, const Magic&)> startAura;
  // The shader that makes a body translucent (the stealth magic holds it); none: the material
  // keeps its shader.
  std::function<std::shared_ptr<const eng::Shader>()> translucentShader;
};

class alignas(64) Character : public PoolUnitBase {
 public:
  Character();
  ~Character() override;

  // ---- Virtual operations, in slot order ---------------------------------------------------
  void OnCreate() override;
  void SetToInactive() override;
  bool IsDie() const override;
  void OnUpdate() override;
  void OnPop() override;
  void OnPush() override;
  virtual void OnReGrounded();
  virtual void StopForAttack() {}
  virtual void OnLargeMapDeployArmy() {}
  void OnStart() override;
  virtual void OnKillCredit(bool headHit, Character& victim);
  virtual void StopMove() {}
  void OnDestroy() override;
  virtual void ResetCurrentData(const std::shared_ptr<CharacterPersist>& persist, bool keepCurrent);
  virtual void SetMight() {}
  virtual void BeHitEffect(Item* item, bool byLocalPlayer, const eng::Vector3& point, const eng::Vector3& direction,
                           bool headHit);
  virtual void UpdateMovementAnimation(const eng::Vector3& velocity);
  virtual float MaxMana();
  virtual void OnLargeMapConscription() {}
  virtual void OnlyLocalPlayerExecute() {}
  virtual void Climb(const eng::Vector3& target);
  virtual void SetLeader() {}
  virtual float MaxSuckBlood();
  virtual void AllExecute() {}
  virtual void AuraOrPassive(const Magic& magic);
  virtual void BeforeReciveTrigger(CharacterState /*target*/, std::int32_t /*argument*/) {}
  virtual void ResetScript(bool on);
  virtual void ManaHandle();
  virtual void Move(const eng::Vector3& /*target*/) {}
  virtual void ReceiverAnimIK();
  virtual void Stun(float seconds);
  virtual void OnlyLocalAIExecute() {}
  virtual float MaxHealth();
  virtual void UpdateGroundState();
  virtual void LevelUp(std::int32_t exp);
  virtual void Optimize(bool visible);
  virtual void ReassignLeader() {}
  virtual void OnLargeMapCombat(Character& /*other*/) {}
  virtual bool BeHit(Character& attacker, float damage, std::int32_t layer, EGrade grade);
  virtual void Init(const CharacterSpawn& spawn);
  virtual void OnLargeMapSiege(Unit& /*town*/) {}
  virtual void OnLargeMapTrade() {}
  virtual void InactiveImmediateThing();
  virtual float MaxSpeed();
  virtual float MaxStamina();
  virtual void StopForInteractive() {}
  virtual void StaminaHandle();
  virtual void FullBodyBipedIKHandle();
  virtual void ReceiverAnimEvent(std::int32_t /*code*/) {}
  virtual void GrounderIKHandle();

  // ---- Queries -----------------------------------------------------------------------------
  bool IsLocalPlayer() const;
  bool IsMateAI() const { return m_iId < 0; }
  static bool PreIsMateAI(std::int32_t id) { return id < 0; }
  bool IsMateAIOrIsLocalPlayer() const { return m_iId <= 0; }
  bool IsCommand(std::int32_t bits) const { return (bits & m_iCommand) != 0; }
  // Inline: every effect that follows a character reads one of them every frame.
  eng::Vector3 OffsetHipPos() { return LocalPosCache() + eng::Vector3(0.f, 0.55f * m_fFocusOffset, 0.f); }
  eng::Vector3 OffsetHeadPos() {
    return LocalPosCache() + eng::Vector3(0.f, m_bIsCrouch ? 0.65f * m_fFocusOffset : m_fFocusOffset, 0.f);
  }
  bool LoseControl() const { return !m_pLoseControlClock.IsUp(); }
  bool IsLowQuality(float maxSqrDistance, float maxFrameRate = 60.f) const;
  bool IsMate(const Character& other) const { return other.m_eTeam == m_eTeam; }

  // ---- Operations --------------------------------------------------------------------------
  void HealthClamp();
  void SetCommand(std::int32_t bits, bool on);
  void SetLockCharacter(Character* target);
  StealthState GetStealthState() const { return m_eStealthState; }
  void SetStealthState(StealthState state);
  void SetFullBodyLayer(ETeam team);
  void DestroyFullBodyCollider();
  // Heal or injury ticks (character_update.cpp).
  void OnHealOrInjury();
  void StopBleeding();
  // Starts a series of ticks: `count` changes of `amount` health, `interval` seconds apart.
  void StartHealOrInjury(float interval, std::int32_t count, float amount);
  void UpdateVisibility();
  void SpringBoneHandle();
  void ClothHandle();
  // Ragdoll use: the puppet shown in active mode, or hidden and disabled.
  void UseRagdoll(bool on);
  // The pending ragdoll hit: pushes the struck bone's muscle, or the whole body by muscle 0.
  void ApplyMuscleHit();
  void ApplyWholeBodyHit();
  // The hip position's squared distance to the camera, as the visibility step measures it.
  float CameraSqrDistance() const { return m_fCameraSqrDistance; }

  // ---- Toggles: each stores the value and touches the engine only on change ----------------
  bool EnabledSkinnedMeshRenderer() const { return m_bEnabledSkinnedMeshRenderer; }
  void SetEnabledSkinnedMeshRenderer(bool on);
  bool EnabledFullBodyBipedIK() const { return m_bEnabledFullBodyBipedIK; }
  void SetEnabledFullBodyBipedIK(bool on);
  bool EnabledGrounderIK() const { return m_bEnabledGrounderIK; }
  void SetEnabledGrounderIK(bool on);
  bool EnabledAimIK() const { return m_bEnabledAimIK; }
  void SetEnabledAimIK(bool on);
  bool EnabledSpringBone() const { return m_bEnabledSpringBone; }
  void SetEnabledSpringBone(bool on);
  bool EnabledCloth() const { return m_bEnabledCloth; }
  void SetEnabledCloth(bool on);
  bool ActiveModelLod() const { return m_bActiveModelLod; }
  void SetActiveModelLod(bool on);
  bool ActiveInfoUIGO() const { return m_bActiveInfoUIGO; }
  void SetActiveInfoUIGO(bool on);
  bool ActivePuppetGO() const { return m_bActivePuppetGO; }
  void SetActivePuppetGO(bool on);
  void SetIsTriggerCapsuleCollider(bool on);
  void SetIsKinematicCharacterController(bool on);
  void SetUpdatePositionNavMeshAgent(bool on);
  void SetEnabledNavMeshAgent(bool on);
  bool IsStoppedNavMeshAgent() const { return m_bIsStoppedNavMeshAgent; }
  void SetIsStoppedNavMeshAgent(bool on);
  // Animator values.
  void SetPressAAnimator(std::int32_t value);
  void SetAnimationSpeed(float value);
  void SetPressBAnimator(std::int32_t value);
  void SetHitForceAnimator(std::int32_t value);
  void SetEmotionIndexAnimator(std::int32_t value);
  void SetGroundedAnimator(bool value);
  void SetRideAnimator(bool value);
  void SetLayerWeightFullBodyAnimator(std::int32_t value);
  void SynchronizeBooleanToOthers(std::int32_t hash, bool value);

  // The tree asset path the table gives a character type, with or without custom team magics.
  static std::string BehaviorTreePathOf(ECharacterType type, bool customMagic);
  // The rotation about the vertical axis, whole degrees in [0, 360), drawn at creation; the
  // match revives with it.
  float ReviveRotationY() const { return m_fReviveRotationY; }

  static inline CharacterMagicHooks s_magic;

  // ---- Hits and ragdoll reactions (character_hits.cpp) -------------------------------------
  // Stores a pending push of the struck bone's muscle, applied once `seconds` have passed;
  // forces of several pushes within the delay add up.
  void RagdollMuscleAddForce(const eng::Handle<eng::GameObject>& bone, const eng::Vector3& force,
                             const eng::Vector3& point, float seconds);
  // Stores a pending push of the whole body (by muscle 0); the item is not used.
  void RagdollWholeBodyAddForce(const eng::Vector3& force, float seconds, Item* item);
  // The puppet's balance events: lost (the ragdoll holds 7 s) and regained (the body walks on).
  void PinRagdoll();
  void EndRagdoll();
  // Leaves what the character drives or rides.
  void IfHaveDrivableExit();
  // The item in hand as the hits read it; none until items exist.
  Item* ActiveItemForHits();
  // The level-up effect from the match's pool, 4 s, on this character.
  void StartLevelUpEffect();
  // Binds the puppet's balance events to PinRagdoll and EndRagdoll once.
  void BindPuppetBalance(eng::Puppet& puppet);
  // The blood of a hit where the body is seen (false: unseen, shown at once when the player hit it).
  bool ShowHitBlood(Item* item, bool byLocalPlayer, const eng::Vector3& point, const eng::Vector3& direction,
                    bool headHit);

  // ---- Fields, in declaration order ---------------------------------------------------------
  ETeam m_eTeam = ETeam::None;
  bool m_bIsAi = false;
  bool m_bAnimal = false;
  ECharacterType m_eCharacterType{};
  std::shared_ptr<const CharacterInitial> m_pInitialData;
  CurrentRecord m_pCurrentData{*this};
  std::shared_ptr<CharacterPersist> m_pCharacterPersist;
  float m_fCameraSqrDistance = std::numeric_limits<float>::max();
  eng::Handle<Character> m_pOwner;
  eng::Handle<eng::Component> m_pDrivable;  // an IDrivable's component
  bool m_bOnSlope = false;
  float m_fGroundSlopeDot = 1.f;
  bool m_bIsGrounded = false, m_bOnReGrounded = false;
  bool m_bRun = false;
  std::vector<StackItem> m_pBackPackDataList;
  eng::Handle<Item> m_pAcitveItem, m_pPreAcitveItem;
  eng::Handle<Item> m_pPreShield;
  eng::Handle<Shield> m_pAcitveShield;
  float m_fReviveTime = -9999.f;
  bool m_bRevive = false;
  bool m_bIsClone = false, m_bIsSummon = false, m_bIsInConsole = false;
  bool m_bStaminaRecovered = true;
  ActionClock m_pCombatActionClock{std::function<void()>{}}, m_pSiegeActionClock{std::function<void()>{}};
  bool m_bCreateForPool = false;
  eng::Handle<Item> m_pHeadEquip, m_pArmEquip, m_pChestEquip, m_pFootEquip, m_pBagEquip;
  float m_fAdditionalSpeed = 0.f, m_fAdditionalReloadTime = 0.f, m_fAdditionalHealth = 0.f,
        m_fAdditionalStamina = 0.f, m_fAdditionalMana = 0.f, m_fAdditionalHeal = 0.f;
  float m_fHeadArmor = 2.5f, m_fLimbArmor = 0.7f, m_fBodyArmor = 1.f;
  TemporaryValueClock m_pTemporaryStaminaClock{0.f, 0.f}, m_pTemporaryManaClock{0.f, 0.f};
  TemporaryValueClock m_pTemporaryArmorClock{0.f, 1.f}, m_pTemporaryAttackClock{0.f, 1.f};
  TemporaryValueClock m_pTemporarySuckBloodClock{0.f, 0.f};
  Clock m_pTemporarySpeedClock{0.f};
  float m_fTemporarySpeed = 0.f;
  TemporaryValueClock m_pTemporaryAnimationSpeedClock{0.f, 1.f}, m_pTemporaryGunRecoilSpeedClock{0.f, 1.f};
  Clock m_pInvincibleClock{0.f};
  Clock m_pSilenceClock{0.f};
  std::map<EMagicType, std::shared_ptr<Magic>> m_pCurrentMagicDict;
  std::int32_t m_iMagicEmptyIndex = 0;
  bool m_bHaveMagic = false;
  std::vector<std::shared_ptr<Magic>> m_pMagicCacheList;
  std::shared_ptr<Magic> m_pCurrentMagic, m_pInitialMagic;
  float m_fNormalCameraDistance = 2.f;
  float m_fInfoUIHeight = 0.f;
  eng::Handle<eng::GameObject> m_pInfoUIRect;
  eng::Handle<eng::GameObject> m_pInfoUIGo;
  eng::Handle<eng::Component> m_pInfoUICharacter;
  bool m_bPressA = false, m_bPressB = false, m_bPressD = false, m_bPressE = false;
  eng::Handle<eng::Component> m_pCharacterBlip;
  std::vector<eng::Handle<PoolUnitBase>> m_pArrowList;
  eng::Vector2 m_vTempVector2{0.f};
  eng::Vector3 m_vTempVector3{0.f};
  float m_fMovementZVelocity = 0.f, m_fMovementXVelocity = 0.f;
  std::set<BuffType> m_pPlayingBuffHashSet;
  std::int32_t m_iAITickOffset = 0, m_iAITick = 0;
  std::int32_t m_iCommand = 0;
  bool m_bInJumpTrigger = false, m_bInWaitTrigger = false;
  eng::Vector3 m_vLastNavDestination{0.f};
  std::int32_t m_iPreAttackDirection = 0, m_iAIAttackDirection = 0;
  bool m_bIsLock = false;
  eng::Handle<Character> m_pLockCharacter;
  eng::Handle<Character> m_pCloneMother, m_pLeaderCharacter;
  eng::Handle<Character> m_pMateHostility, m_pRivalHostility;
  eng::Handle<eng::BehaviorTree> m_pBehaviourTree;
  std::shared_ptr<const eng::bt::TreeAsset> m_pExternalBehavior;
  bool m_bIsBehaviorRunning = false;
  float m_fAILevel = 0.f;
  eng::Vector3 m_vLastMoveDirection{0.f};
  eng::Vector3 m_vAIDestination{0.f}, m_vAIFocusPos{0.f};
  eng::Handle<Unit> m_pAiDestUnit;
  float m_fBeAttackedTime = 0.f;
  std::function<void()> m_pCalculateMovePos, m_pCalculateFocusPos;
  std::vector<std::function<void()>> m_pCalculateActionList;
  bool m_bHyper = false, m_bHearKnockDoor = false;
  eng::Handle<eng::GrounderIK> m_pGrounderIK;
  eng::Handle<eng::FullBodyIK> m_pFullBodyBipedIK;
  eng::Handle<eng::AimIK> m_pAimIK;
  eng::Handle<eng::InertiaSolver> m_pInertia;
  Clock m_pVisibleHoldClock{7.f};
  Clock m_pJumpClock{0.5f};
  Clock m_pExitDrivableClock{2.f}, m_pTouchDownKClock{0.5f}, m_pLoseControlClock{0.f}, m_pCrouchClock{0.5f},
      m_pActiveCharacterControllerClock{0.f}, m_pRagdollClock{3.f}, m_pEnableFullBodyBipedIKClock{2.f},
      m_pBeBlockClock{0.f}, m_pAttackEndClock{0.9f}, m_pRunForbidClock{2.f}, m_pRagdollHitClock{0.f},
      m_pHealOrInjuryClock{0.f}, m_pSelfHealClock{2.f};
  bool m_bStrafe = false, m_bAim = false, m_bIsClimb = false;
  Clock m_pClimbStartClock{2.f}, m_pClimbEndClock{2.f};
  eng::Handle<eng::NavMeshAgent> m_pNavMeshAgent;
  bool m_bRagdollActive = false;
  eng::Handle<eng::Rigidbody> m_pCharacterController;
  eng::Handle<eng::CapsuleCollider> m_pCapsuleCollider;
  eng::Vector3 m_vVelocity{0.f};
  bool m_bIsJump = false;
  eng::Vector3 m_vToWardDir{0.f};
  bool m_bStartFocusIK = false;
  float m_fMovementX = 0.f, m_fMovementZ = 0.f;
  ESkillGroup m_eSkillGroup = ESkillGroup::None;
  bool m_bHasCloth = false;
  std::int32_t m_iClothCount = 0;
  std::vector<eng::Handle<eng::Cloth>> m_pClothArray;
  bool m_bHasSpringBone = false;
  eng::Handle<eng::SpringBone> m_pSpringBone;
  std::vector<std::pair<eng::Handle<eng::GameObject>, eng::Handle<eng::MuscleHitReceiver>>> m_pMuscleHitReceiverDict;
  eng::Handle<EventReceiver> m_pEventReceiver;
  eng::Handle<eng::GameObject> m_pModel;
  eng::Handle<eng::Puppet> m_pPuppet;
  eng::Muscle m_pFirstMuscle;
  eng::Handle<eng::GameObject> m_pHip, m_pHead, m_pHeadAim;
  eng::Handle<eng::SkinnedMeshRenderer> m_pSkinnedMeshRenderer;
  eng::Vector3 m_vLookAtPos{0.f};
  eng::Handle<eng::Animator> m_pAnimator;
  eng::Handle<eng::GameObject> m_pModelLod;
  EChargeState m_eChargeState = EChargeState::End;
  eng::Handle<eng::GameObject> m_pRightHand, m_pLeftHand, m_pBackPack0, m_pMouthSlot, m_pTailSlot, m_pOtherSlot;
  std::vector<eng::Handle<eng::GameObject>> m_pChainSlot;
  eng::Handle<eng::GameObject> m_pHiddenSlot;
  std::vector<std::shared_ptr<const eng::AudioClip>> m_pFootStepAudioClipArray;
  eng::Handle<eng::AudioSource> m_pAudioSource, m_pFootstepAudioSource;
  float m_fFootstepSoundTime = 0.f;
  std::int32_t m_iGroundSlot = 0, m_iInteractiveSlot = 0, m_iMovePosSlot = 0, m_iFocusPosSlot = 0,
               m_iVisibleSlot = 0, m_iMoveSlot = 0;
  Clock m_pInUseSlotUClock{8.f};
  bool m_bSimpleLoadItem = false, m_bSimpleEquipItem = false, m_bSimpleBackPackItem = false;
  bool m_bUseModelHeightRadius = false;
  Entity m_vGroundEntity;  // the ground record in the match's entity world
  bool m_bEnabledCloth = true, m_bEnabledSpringBone = true, m_bEnabledSkinnedMeshRenderer = true;
  bool m_bEnabledAimIK = false, m_bEnabledFullBodyBipedIK = false, m_bEnabledGrounderIK = false;
  bool m_bActiveModelLod = false, m_bActiveInfoUIGO = false, m_bActivePuppetGO = false;
  bool m_bIsTriggerCapsuleCollider = false, m_bIsKinematicCharacterController = false;
  bool m_bUpdatePositionNavMeshAgent = false, m_bIsStoppedNavMeshAgent = false, m_bEnabledNavMeshAgent = false;
  bool m_bGroundedAnimator = true, m_bGroundedAnimatorInit = true;
  std::int32_t m_iPressAAnimator = 1, m_iPressAAnimatorInit = 1, m_iPressBAnimator = 1, m_iPressBAnimatorInit = 1;
  float m_fAnimationSpeedValue = 1.f;
  std::int32_t m_iEmotionIndexAnimator = 0, m_iMagicDirectionAnimator = -1, m_iAttackDirectionAnimator = -1,
               m_iHitForceAnimator = 0;
  std::int32_t m_iSetLayerWeightFullBodyAnimator = 0, m_iSetLayerWeightFullBodyAnimatorInit = 0;
  bool m_bSetRideAnimator = false;
  StealthState m_eStealthState = StealthState::None;
  eng::Handle<eng::Material> m_pBodyMaterial;
  bool m_bInactiveThingsDone = false;
  std::int32_t m_iHealOrInjuryCout = 0;
  float m_fHealOrInjury = 0.f;
  RagdollHitKind m_eRagdollHitKind = RagdollHitKind::None;
  eng::Handle<eng::GameObject> m_pMuscleHitTarget;
  eng::Vector3 m_vMuscleHitForce{0.f}, m_vMuscleHitPoint{0.f}, m_vWholeBodyHitForce{0.f};

  // Shared by all characters for the run; the animation-state machine fills them from the first
  // character's animator.
  static inline std::map<std::int32_t, CharacterState> m_pStateHashToStringDict;
  static inline std::map<std::string, std::int32_t, std::less<>> m_pStateStringToHashDict;
  static inline std::vector<std::vector<std::int32_t>> m_pTransionArray;

  static void Reflect(eng::FieldTable& t);

  // ---- The animation-state machine (character_states.cpp) ----------------------------------
  // Actions are animator states: the game asks for a target state on a layer, and the shared
  // transition table names the trigger that leads there from the layer's current state.
  static constexpr int kFullBodyLayer = 3;
  static constexpr std::int32_t kNoWantedSlot = -9999;
  // The layer's current state; None when the table knows no state of that name (or no animator).
  CharacterState CurrentState(int layer) const;
  // The trigger hash that leads from the layer's current state to the target; 0 when none. A hit
  // takes "AnyStateToBeHit" from every state that has a row.
  std::int32_t GetDesireStateTransition(CharacterState target, int layer) const;
  // Asks for the target state: `current` (when not None) stands for the current state in the test
  // whether the layer is there already. The character's own code hears of the action first
  // (BeforeReciveTrigger), and only when this animator can take the trigger now.
  void SynchronizeTriggerToOthers(CharacterState target, int layer, std::int32_t argument = 0,
                                  CharacterState current = CharacterState::None);
  // The magic cast: out of stealth, then the full-body cast state with the magic's key.
  void SpellMagic(std::int32_t magicKey);
  // The attack direction: the item in hand takes the attack parameters of direction + skill group
  // and the attack plays at their speed. Nothing without an item in hand.
  void SetAttackDirectionAnimator(std::int32_t direction);
  // The cast's animation while an item is in hand: the current magic's attack parameters apply.
  void SetMagicDirectionAnimator(std::int32_t magicType);
  // The slot the switch chain draws next; the role keeps it. kNoWantedSlot: the chain ends.
  virtual std::int32_t WantedSlotIndex() const { return kNoWantedSlot; }
  // Merges the triggers of an animator's parameters into the shared table (a controller already
  // merged adds nothing). Every character's start calls it with its own animator.
  static void MergeTransitionTable(const eng::Animator& animator);
  static inline CharacterItemHooks s_items;

  // ---- Ground and locomotion (character_ground.cpp, character_locomotion.cpp) ---------------
  // The joystick's entry point: climbs, steers the drivable, or moves toward the stick.
  void OnLocomotion(float x, float y);
  bool Crouch() const { return m_bIsCrouch; }
  void SetCrouch(bool on);
  // Whether the physics body, not the agent, is to move the character this frame.
  bool IsChoseCharacterController() const;
  // Hands the body to physics (on) or back to the agent.
  void CharacterControllerEnable(bool on);
  bool LoseInteractive() const;
  // Teleports the character, or what it drives or rides.
  void DrivableOrSelfSetPos(const eng::Vector3& position);
  // Itself on foot, its mount when riding an animal; none in any other drivable.
  Character* GetDrivableOrSelf();
  // The current drivable, when it is one.
  IDrivable* Drivable() const;
  // Whether the ground record is switched on.
  bool GroundRecordEnabled() const;
  // Landings reported so far (calls of OnReGrounded).
  std::int32_t landingCount() const { return m_iLandingCount; }
  // The item layer's answer: the item in hand plays full-body animation. Unbound: no item does.
  static inline std::function<bool(const Character&)> s_activeItemFullBodyAnimation;

 protected:
  // The start's transition table from this character's animator (the animation-state machine).
  virtual void BuildTransitionTable();
  // Whether a match controller runs (lobby display bodies have none).
  static bool InMatch() { return IMatch::Instance() != nullptr; }

 private:
  void DriveDeath();
  void ChooseBehaviorTree(const CharacterSpawn& spawn);
  void SetupSolvers();
  void SetupBlip();
  void ApplyShaderOfState(StealthState state);
  eng::Animator* AnimatorIfBound() const;
  void SendFloat(std::int32_t hash, float value);

  float m_fReviveRotationY = 0.f;

  // Ground record steps of the life cycle.
  void MakeGroundRecord();
  void SwitchGroundRecord(bool on);
  void DestroyGroundRecord();
  std::int32_t m_iLandingCount = 0;
};

}  // namespace hw
