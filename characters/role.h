#pragma once
// The body that both the player and the computer drive: one press, hold and release operation
// per button letter, the pick-up cells, the switch and magic checks, and the movement step that
// follows a target point. Work of later subsystems (switching, aiming, reload, interaction,
// casting, equipment, guns) enters through the virtual operations at the bottom, which do
// nothing here.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "characters/character.h"

namespace hw {

class IRoleItem;
class StackItem;

class Role : public Character {
 public:
  // One button of the interface: its letter and its three operations.
  struct Button {
    const char* letter;
    void (Role::*press)();
    void (Role::*hold)();
    void (Role::*release)();
  };
  static constexpr std::size_t kButtonCount = 31;
  static const std::array<Button, kButtonCount>& Buttons();
  // The button of a letter ("A", "AH"), or none.
  static const Button* FindButton(std::string_view letter);

  // ---- Buttons ----
  virtual void OnTouchDownA();
  virtual void OnPressedA();
  virtual void OnTouchUpA();
  virtual void OnTouchDownB();
  virtual void OnPressedB() { m_bPressB = true; }
  virtual void OnTouchUpB();
  virtual void OnTouchDownC();
  virtual void OnPressedC() {}
  virtual void OnTouchUpC() {}
  virtual void OnTouchDownD();
  virtual void OnPressedD() { m_bPressD = true; }
  virtual void OnTouchUpD() { m_bPressD = false; }
  virtual void OnTouchDownE();
  virtual void OnPressedE() { m_bPressE = true; }
  virtual void OnTouchUpE() { m_bPressE = false; }
  virtual void OnTouchDownG();
  virtual void OnPressedG() {}
  virtual void OnTouchUpG() {}
  virtual void OnTouchDownH();
  virtual void OnPressedH() {}
  virtual void OnTouchUpH() {}
  virtual void OnTouchDownI() {}
  virtual void OnPressedI() {}
  virtual void OnTouchUpI() {}
  virtual void OnTouchDownJ();
  virtual void OnPressedJ() {}
  virtual void OnTouchUpJ() {}
  virtual void OnTouchDownK();
  virtual void OnPressedK() {}
  virtual void OnTouchUpK() {}
  virtual void OnTouchDownL() { m_bRun = true; }
  virtual void OnPressedL() {}
  virtual void OnTouchUpL() {}
  virtual void OnTouchDownM();
  virtual void OnPressedM() {}
  virtual void OnTouchUpM() {}
  virtual void OnTouchDownN() {}
  virtual void OnPressedN() {}
  virtual void OnTouchUpN() {}
  virtual void OnTouchDownP() {}
  virtual void OnPressedP() {}
  virtual void OnTouchUpP() {}
  virtual void OnTouchDownR() { SlotPress(8); }
  virtual void OnPressedR() {}
  virtual void OnTouchUpR() {}
  virtual void OnTouchDownS() { SlotPress(7); }
  virtual void OnPressedS() {}
  virtual void OnTouchUpS() {}
  virtual void OnTouchDownT() { SlotPress(6); }
  virtual void OnPressedT() {}
  virtual void OnTouchUpT() {}
  virtual void OnTouchDownU() { SlotPress(5); }
  virtual void OnPressedU() {}
  virtual void OnTouchUpU() {}
  virtual void OnTouchDownV() { SlotPress(4); }
  virtual void OnPressedV() {}
  virtual void OnTouchUpV() {}
  virtual void OnTouchDownW() { SlotPress(3); }
  virtual void OnPressedW() {}
  virtual void OnTouchUpW() {}
  virtual void OnTouchDownX() { SlotPress(2); }
  virtual void OnPressedX() {}
  virtual void OnTouchUpX() {}
  virtual void OnTouchDownY() { SlotPress(1); }
  virtual void OnPressedY() {}
  virtual void OnTouchUpY() {}
  virtual void OnTouchDownZ() { SlotPress(0); }
  virtual void OnPressedZ() {}
  virtual void OnTouchUpZ() {}
  virtual void OnTouchDownAA() { MagicPress(0); }
  virtual void OnPressedAA() { MagicHold(0); }
  virtual void OnTouchUpAA() {}
  virtual void OnTouchDownAB() { MagicPress(1); }
  virtual void OnPressedAB() { MagicHold(1); }
  virtual void OnTouchUpAB() {}
  virtual void OnTouchDownAC() { MagicPress(2); }
  virtual void OnPressedAC() { MagicHold(2); }
  virtual void OnTouchUpAC() {}
  virtual void OnTouchDownAD() { MagicPress(3); }
  virtual void OnPressedAD() { MagicHold(3); }
  virtual void OnTouchUpAD() {}
  virtual void OnTouchDownAE() { MagicPress(4); }
  virtual void OnPressedAE() { MagicHold(4); }
  virtual void OnTouchUpAE() {}
  virtual void OnTouchDownAF() { MagicPress(5); }
  virtual void OnPressedAF() { MagicHold(5); }
  virtual void OnTouchUpAF() {}
  virtual void OnTouchDownAG() { MagicPress(6); }
  virtual void OnPressedAG() { MagicHold(6); }
  virtual void OnTouchUpAG() {}
  virtual void OnTouchDownAH() { MagicPress(7); }
  virtual void OnPressedAH() { MagicHold(7); }
  virtual void OnTouchUpAH() {}

  // The treasure-box panel's cell click and its pick-all.
  void OnTouchDownPickCell(StackItem& stack);
  void OnTouchDownPickAllOrCell();

  // True when switching to the slot (-1: any) is refused now.
  bool LoseSwitch(std::int32_t slot);
  // True when the magic of the key may be cast now; with messages the local player hears why not.
  bool MagicCheck(EMagicType key, bool showMessages);

  // A new body looks ahead and has sent no destination until its AI chooses one.
  void Init(const CharacterSpawn& spawn) override;

  // ---- Movement ----
  void Move(const eng::Vector3& target) override;
  virtual void RotateHandle();
  virtual float CalculateSpeed();
  virtual void CalculateCharacterPos();
  void StopMove() override;
  void StopForAttack() override;
  void StopForInteractive() override;
  void FootStepSoundHandle();
  void LockHandle();
  virtual void UpdateLookAtPos();
  virtual void UpdateAimIKWeight();
  void UpdateJumpAnimator();
  // The role's frame: the steps that drive movement and looking.
  void AllExecute() override;
  void OnlyLocalAIExecute() override;

  // ---- The AI frame and upkeep (role_ai.cpp) ----
  // Whether the role's tree ticks in this frame: only while the match's round runs, on the
  // frames whose count modulo m_iAITick equals m_iAITickOffset (an interval of 0 compares the
  // count itself, -1 compares 0), and on every frame while a task asks for it.
  bool IsAITickFrame(std::int32_t frame) const;
  // Asks the match's behaviour manager for one tick of the role's tree on its tick frames.
  void TickBehaviorOnSlot();
  // A computer role follows the player on the player's team and the first of its team's
  // characters elsewhere (none when that is itself); the player makes its mates choose.
  void SetLeader() override;
  // The animals' health regained every 2 s, once 30 s have passed since the last hit.
  void SelfHealTick();
  static constexpr float kSelfHealQuietSeconds = 30.f;
  // Places the info label of a visible mate of the player over its head; hides it otherwise,
  // and while no camera projects it.
  void UpdateInfoUIPosition();
  // Empties the caches that live at most six frames.
  void ClearFrameCaches();
  // The untimed noise cache; unset once its marker is back in its pool.
  PoolUnitBase* NearestNoise();

  // The camera as the info labels see it: a world point's viewport point (x and y 0 to 1, z
  // its depth in front of the camera) and the label canvas's size. Unbound: no camera, and
  // every label stays hidden.
  struct LabelCamera {
    std::function<eng::Vector3(const eng::Vector3&)> worldToViewportPoint;
    std::function<eng::Vector2()> canvasSize;
  };
  static inline LabelCamera s_labelCamera;

  // Caches of the registry's queries; an empty one makes the next query search anew. Cleared
  // every sixth frame:
  eng::Handle<Unit> m_pNearestMateFlag, m_pNearestRivalFlag;
  eng::Handle<Character> m_pNearestMateCharacter, m_pNearestRivalCharacter, m_pFarthestMateCharacter,
      m_pFarthestRivalCharacter, m_pHealthRateCharacter;
  eng::Handle<Unit> m_pNearestCoverPoint, m_pNearestAdvantagePoint, m_pNearestPathPoint, m_pNearestDamageUnit,
      m_pNearestVehicle;
  eng::Handle<Character> m_pNearestAnimalDrivable;
  eng::Handle<Character> m_pOtherMateLookAtCharacter, m_pOtherRivalLookAtCharacter;
  eng::Handle<Item> m_pNearestItem;
  eng::Handle<Character> m_pLookAtMateCharacter, m_pLookAtRivalCharacter;
  // Kept with their own times (the query refreshes them when older than its maximum age):
  eng::Handle<Item> m_pNearestPrimaryAmmo;
  float m_fNearestPrimaryAmmoCacheTime = 0.f;
  eng::Handle<Unit> m_pFarthestCoverPoint;
  float m_fFarthestCoverPointCacheTime = 0.f;
  eng::Handle<Item> m_pFarthestNoOwnerItem;
  float m_fFarthestNoOwnerItemCacheTime = 0.f;
  eng::Handle<Item> m_pNearestPrimary;
  float m_fNearestPrimaryCacheTime = 0.f;
  eng::Handle<Item> m_pNearestMelee;
  float m_fNearestMeleeCacheTime = 0.f;
  eng::Handle<Item> m_pNearestMedicine;
  float m_fNearestMedicineCacheTime = 0.f;
  eng::Handle<Unit> m_pNearestRivalTown;
  float m_fNearestRivalTownCacheTime = 0.f;
  eng::Handle<Unit> m_pNearestMateTown;
  float m_fNearestMateTownCacheTime = 0.f;
  // Kept until replaced (the noise: read it through NearestNoise):
  eng::Handle<PoolUnitBase> m_pNearestNoise;
  eng::Handle<Unit> m_pRangeAdvantagePoint;
  // Result lists the role owns.
  std::vector<eng::Handle<Character>> m_pRangeCharacterList;
  std::vector<eng::Handle<Unit>> m_pRangeAdvantagePointList, m_pPathPointList;

  // ---- Work of later subsystems; nothing here until it lands ----
  virtual bool EquipItem(StackItem& /*slot*/, bool /*keepOthers*/) { return false; }
  virtual bool UnEquipItem(StackItem& /*slot*/) { return false; }
  virtual void SwitchCMV(bool /*on*/) {}
  virtual bool BackPackHaveConsumeItemType(const IRoleItem& /*gun*/) const { return false; }
  virtual void SingleShellReload() {}
  virtual void UpdateReloadTimer() {}
  virtual void ScanInteraction(bool /*offersOnly*/) {}
  virtual void AutoPickUpNearestItem(bool /*offersOnly*/) {}
  virtual void TryInteractNearestProp(bool /*offersOnly*/) {}
  virtual void RefreshHudInfo() {}

  // The item in the role's hand as the role sees it (the items bind it); none when unbound.
  static inline std::function<IRoleItem*(Character&)> s_itemInHand;
  // Wears or takes off a slot's equipment (the slot lists bind it); unbound, nothing.
  static inline std::function<void(StackItem&, std::vector<StackItem>&, Role*)> s_toggleEquip;
  // The match moves the camera's follow point to the height (the local player's crouch).
  static inline std::function<void(float)> s_cameraFollowHeight;
  // Turns the placement rotation every building shares by the degrees; unbound, nothing.
  static inline std::function<void(float)> s_rotateBuildings;

  IRoleItem* ActiveRoleItem();

  std::int32_t m_iEmotionIndex = 1;
  float m_fMagicDescriptionTimer = 0.f;
  bool m_bSingleShellReloading = false;
  std::unique_ptr<ActionClock> m_pSingleShellReloadClock;
  ActionClock m_pReloadSlotActionClock{std::function<void()>{}};
  StackItem* m_pClickCellStackItem = nullptr;
  float m_fNoPathTime = 0.f;
  eng::Vector3 m_vPreviousForward{0.f, 0.f, 1.f};
  float m_fJumpLegValue = 0.f;
  float m_fLastSpeed = 0.f;  // the last CalculateSpeed

 protected:
  void SlotPress(std::int32_t slot);
  void MagicPress(std::int32_t index);
  void MagicHold(std::int32_t index);
  void PopToPlayer(std::string_view text, float seconds, bool immediate) const;
};

}  // namespace hw
