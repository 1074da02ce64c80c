#pragma once
// The component of everything a character can hold, carry, drop or find: weapons, shields,
// armour, bags, medicine, food, tools. It links the item table record and the backpack slot, knows
// its owner and the three places an item can be (on the ground, on the owner's body, in the
// owner's hand), runs its pooled life and the charge-and-attack cycle that the owner's button A
// drives, and the timed forces an attack's parameters put on the owner's body. The cycle's steps
// are virtual with small base forms; the weapon kinds fill them in.
//
// An item in a backpack slot does not tick: its per-frame behaviour is on only in the hand, and on
// the ground while it waits to be collected.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "characters/character.h"
#include "characters/role_item.h"
#include "data/complex_param.h"
#include "data/enums/item_types.h"
#include "data/item_initial.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/clock.h"
#include "foundation/pool/pooled.h"

namespace eng {
class AnimatorOverrideController;
class AudioClip;
class AudioSource;
class Collider;
class FieldTable;
class GameObject;
class Renderer;
class Rigidbody;
}  // namespace eng

namespace hw {

class Role;
class StackItem;

enum class EAimType : std::int32_t { None = 0, Item = 1, Character = 2 };

using AudioClipArray = std::vector<std::shared_ptr<const eng::AudioClip>>;

class Item : public PoolUnitBase, public IItemAttackParams, public IRoleItem {
 public:
  Item();

  // What the role's buttons and movement read.
  const ItemInitial* RoleItemInitial() const override { return m_pInitialData; }
  bool PlaysFullBodyAnimation() const override { return m_bFullBodyAnimation; }
  // What the role's action triggers and animation events read and do.
  void PlayReloadAudio() override { PlayAudio(m_pReloadAudioClipArray); }
  std::int32_t AimTypeValue() const override { return static_cast<std::int32_t>(m_eAimType); }
  std::int32_t CurrentAimTypeValue() const override { return static_cast<std::int32_t>(m_eCurrentAimType); }
  bool FocusIK() const override { return m_bFocusIK; }
  StackItem* RoleItemSlot() const override { return m_pStackItem; }
  bool LiesLoose() const override;
  bool UsedImmediately() const override { return m_bUseImmediate; }
  void UsedUpOnPickUp() override;
  // What the owner's switch and reload read and set (the magazine and reload time of its current
  // data, its own aim and hand points and controller).
  float CurrentReloadTime() const override { return m_pCurrentData->m_fReloadTime; }
  void SetCurrentReloadTime(float seconds) override { m_pCurrentData->m_fReloadTime = seconds; }
  int MagazineSize() const override { return m_pInitialData ? m_pInitialData->m_iMagAmmo : 0; }
  int MagazineAmmo() const override { return m_pCurrentData->m_iMagAmmo; }
  void SetMagazineAmmo(int count) override { m_pCurrentData->m_iMagAmmo = count; }
  EGrade AmmoGrade() const override { return m_eAmmoPenetrationGrade; }
  void SetAmmoGrade(EGrade grade) override { m_eAmmoPenetrationGrade = grade; }
  eng::GameObject* AimPoint() const override { return m_pAim.Get(); }
  eng::GameObject* LeftHandIkPoint() const override { return m_pLeftIkPos.Get(); }
  std::shared_ptr<const eng::AnimatorOverrideController> OverrideController() const override {
    return m_pAnimatorOverrideController;
  }

  // ---- Virtual operations, in slot order ----------------------------------------------------
  void RemoveFromGenerator() override;
  void OnCreate() override;
  void SetToInactive() override;
  bool IsDie() const override;
  void OnUpdate() override;
  void OnNewGameObject() override;
  void OnPop() override;
  void OnPush() override;
  virtual void Optimize(bool visible);
  void UnEquip() override {}
  virtual void OnCharging() {}
  virtual void DetachFromOwner();
  virtual void SkillEndAEvent() {}
  virtual void OnChargeEnd();
  virtual void ResetCurrentData();
  virtual void EndureHandle() {}
  virtual void SetToGroundActive();
  virtual void OnDamage() {}
  virtual void SetEnabledCollider(bool on);
  virtual float Attack() const;
  virtual void InViewBeThrow(const eng::Vector3& force, std::int32_t count);
  virtual void OnChargePrepare();
  virtual void OnAim();
  virtual void OnSwitch(bool toHand);
  void Equip() override {}
  virtual void Init(std::int32_t id, EItemType itemType, Role* role, StackItem* slot);
  virtual void OnChargeStart();
  virtual void InSlot();
  virtual void BePickUp(Role& role, StackItem& slot, bool keepInOwnerlessSet);
  virtual void OutSlot();

  // ---- Non-virtual operations ----------------------------------------------------------------
  // Detaches, then takes n from the slot's count (-1: all of it); an emptied slot is cleared
  // (type None, no record, not equipped, wear 0, count 0).
  void ConsumeFromStack(std::int32_t count);
  // ConsumeFromStack, then back into the pool.
  void CollectBeThrow(std::int32_t count);
  // Detaches, then back into the pool (a slot that is cleared, the backpack cells).
  void CollectInBackPack();
  void UseImmediateAndBePickUp(bool keepInOwnerlessSet);
  // Picks one clip at random and plays it on the audio sources (see the cpp).
  void PlayAudio(const AudioClipArray& clips);
  // Flat sound for the local player's items, mostly positional for everyone else's.
  void SetAudioSpatialBlend(const Role& role);
  // Starts the attack's timed forces on the owner (charge start, the magic state).
  void ComplexParamMotion();
  // One frame of the running force step; the weapons call it from their per-frame work.
  void UpdateComplexParamMotion();
  // The hit sweep's size and origins for the attack's parameters.
  void ComplexParamCastSize();
  void ApplyForceImpulse();
  void NextForceParam();
  void AddOwnerForce();
  void SetOwnerVelocity();

  // ---- Cached setters: each touches the engine only when the value changes -------------------
  bool Enabled() const { return m_bEnabled; }
  void SetEnabled(bool on);
  bool EnabledMeshRenderer() const { return m_bEnabledMeshRenderer; }
  void SetEnabledMeshRenderer(bool on);
  bool EnabledCollider() const { return m_bEnabledCollider; }
  bool IsKinematicRigidbody() const { return m_bIsKinematicRigidbody; }
  void SetIsKinematicRigidbody(bool on);
  bool IsTriggerCollider() const { return m_bIsTriggerCollider; }
  void SetIsTriggerCollider(bool on);

  // The attack parameters the animation setters choose for the item in hand.
  std::shared_ptr<ComplexParam> FindComplexParam(std::int32_t key) const override;
  void SetComplexParam(std::shared_ptr<ComplexParam> param) override { m_pComplexParam = std::move(param); }

  // The owner as a role, none on the ground.
  Role* Owner() const;
  bool HasRootItemType(ERootItemType type) const { return (m_iRootItemType & (1 << static_cast<int>(type))) != 0; }

  // ---- Fields, in declaration order ---------------------------------------------------------
  eng::Handle<Role> m_pPreOwner;
  eng::Handle<Role> m_pOwner;
  const ItemInitial* m_pInitialData = nullptr;
  std::unique_ptr<ItemData> m_pCurrentData;
  eng::Vector3 m_vPosOffset{0.f};
  eng::Vector3 m_vRotOffset{0.f};  // degrees
  eng::Vector3 m_vGeneratorPosOffset{0.f};
  EItemType m_eItemType = EItemType::None;
  bool m_pUseSight = true;
  bool m_bLeft = false;
  EAimType m_eAimType = EAimType::None;
  EAimType m_eCurrentAimType = EAimType::None;
  eng::Handle<eng::GameObject> m_pAim;
  eng::Handle<eng::Collider> m_pCollider;
  eng::Handle<eng::Rigidbody> m_pRigidbody;
  eng::Handle<eng::GameObject> m_pLeftIkPos, m_pRightIkPos;
  eng::Handle<eng::Renderer> m_pMeshRenderer;
  eng::Handle<eng::GameObject> m_pModel;
  std::shared_ptr<const eng::AnimatorOverrideController> m_pAnimatorOverrideController;
  eng::Handle<eng::GameObject> m_pScopePos;
  Clock m_pFrequencyClock{0.f};
  EGrade m_eAmmoPenetrationGrade = EGrade::None;
  AudioClipArray m_pReloadAudioClipArray, m_pSkillAAudioClipArray, m_pChargeStartAudioClipArray;
  bool m_bUseImmediate = false;
  bool m_bFullBodyAnimation = false;
  bool m_bStrafe = false;
  std::vector<eng::Handle<eng::AudioSource>> m_pAudioSourceList;
  eng::Quaternion m_qRotOffset{1.f, 0.f, 0.f, 0.f};
  std::int32_t m_iRootItemType = 0;
  StackItem* m_pStackItem = nullptr;
  bool m_bFocusIK = false;
  const ComplexParamDict* m_pComplexParamDict = nullptr;
  std::shared_ptr<ComplexParam> m_pComplexParam;
  std::int32_t m_iForceParamIndex = -1;
  bool m_bRigidbodyIsNull = false;
  eng::Handle<eng::GameObject> m_pCastStart;
  eng::Vector3 m_vPhysicalSize{0.05f, 0.05f, 0.05f};
  eng::Vector3 m_vDefaultPhysicalSize{0.f};
  std::vector<eng::Handle<eng::GameObject>> m_pCastStartList;
  eng::Handle<eng::GameObject> m_pDefaultCastStart;
  std::unordered_set<std::int32_t> m_pPenetrateUnitHashSet;
  bool m_bSkipFrame = false;
  bool m_bIsTriggerCollider = false;
  bool m_bEnabledCollider = true;
  bool m_bEnabled = true;
  eng::Handle<eng::Component> m_pConveyorBelt;
  std::shared_ptr<const eng::AudioClip> m_pLastAudioClip;
  bool m_bEnabledMeshRenderer = true;
  bool m_bIsKinematicRigidbody = false;
  EComplexMotionType m_eComplexMotionType = EComplexMotionType::None;
  Clock m_pDelayClock{0.f};
  Clock m_pMotionClock{0.f};
  // Set while a role's pick-up takes the item out of its generator, so the generator can tell a
  // taken item from one that merely left.
  bool m_bBeingPickedUp = false;

  // What a conveyor belt (a world object) does when an item leaves it; unbound, nothing.
  static inline void (*s_removeFromConveyorBelt)(eng::Component& belt, Item& item) = nullptr;

  static void Reflect(eng::FieldTable& t);

 protected:
  void AddToOwnerlessSet();
  void RemoveFromOwnerlessSet();

 private:
  void StartForceStep(const ForceParam& step);
  eng::Rigidbody* OwnerBody() const;
};

}  // namespace hw
