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
struct MagicCastRow;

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

  // ---- Action triggers and animation events (role_events.cpp) ----
  // What an accepted action does at once, by its state; the argument is the state's own (the
  // slot to draw, the emotion, the magic).
  void BeforeReciveTrigger(CharacterState state, std::int32_t argument) override;
  // What a frame of an action's animation does, by the clip's event number.
  void ReceiverAnimEvent(std::int32_t code) override;
  std::int32_t WantedSlotIndex() const override { return m_iDesireSlotIndex; }
  // One step of switching the item in hand (later work; nothing yet).
  virtual void SwitchItem() {}
  // The magic cast's trigger and its animation frame (role_magic.cpp).
  virtual void CastMagicTrigger(std::int32_t magicKey);
  virtual void MagicAnimEvent();

  // The slot the next switch step draws; kNoWantedSlot: none.
  std::int32_t m_iDesireSlotIndex = kNoWantedSlot;
  // The targets of the pick-up, gather, chop, dig or help that runs: set when the action starts,
  // forgotten once its animation frame has acted. The prop is an IInteractiveProp's component.
  eng::Handle<Item> m_pDesireInteractiveItem;
  eng::Handle<eng::Component> m_pDesireInteractiveProp;
  eng::Handle<Character> m_pDesireInteractiveCharacter;

  // The slot lists' rules the pick-up uses (the items bind them): whether a slot just filled is
  // worn, and moving a whole list into another (answers how many items were placed). Unbound:
  // nothing is worn, nothing moves.
  static inline std::function<bool(const std::vector<StackItem>&, const StackItem&, bool)> s_shouldAutoEquip;
  static inline std::function<std::int32_t(Role*, std::vector<StackItem>&, std::vector<StackItem>&)> s_moveAllInto;

  // ---- Magic casting and timed skills (role_magic.cpp) ----
  // The timed steps: a missile of the barrage, a phantom step, a thrown time bomb.
  void FireTimedMissile();
  void BlinkStep();
  void ThrowTimedBomb();
  // A body back in its pool ends its timed skills; a reused body starts a new life.
  void OnPush() override;

  // A meteor shower's drop: a bolt straight down over a random point of the disc around the
  // cast point.
  struct MeteorShowerStep {
    eng::Handle<Character> caster;
    eng::Vector3 fallHeight{0.f, 5.f, 0.f};
    float radius = 0.f;
    std::uint32_t life = 0;
    void DropAt(eng::Vector3 point);
  };
  // Made on first use; each firing checks that its caster lives the life it was cast in.
  std::unique_ptr<ActionClock> m_pBarrageActionClock, m_pPhantomStepActionClock, m_pTimeBombActionClock;
  std::unique_ptr<ActionClock1<eng::Vector3>> m_pMeteoriteActionClock;
  MeteorShowerStep m_pMeteorShowerStep;
  // Counts the body's returns to its pool; a timed skill belongs to the life it was cast in.
  std::uint32_t m_iMagicLife = 0;
  std::uint32_t m_iBarrageLife = 0, m_iPhantomStepLife = 0, m_iTimeBombLife = 0;
  // Knocks an item out of a holder's hand (the items bind it): out of its slot through the item's
  // drop, then pushed with the force. Unbound: nothing.
  static inline std::function<void(Character& holder, IRoleItem& item, const eng::Vector3& force)> s_knockOutOfHand;

 protected:
  void SlotPress(std::int32_t slot);
  void MagicPress(std::int32_t index);
  void MagicHold(std::int32_t index);
  void PopToPlayer(std::string_view text, float seconds, bool immediate) const;

  // The steps of a cast (role_magic.cpp).
  void StartCastRow(const MagicCastRow& row);
  void CastRoleStep(const MagicCastRow& row, float life);
  void CastPortals(const MagicCastRow& row, float life);
  // The nearest usable character of the team (mates) or of the other teams, never the role.
  Character* NearestOf(ETeam team, bool mates);
  Character* MateNearestLookLine();
  void ArmTimed(std::unique_ptr<ActionClock>& clock, std::uint32_t& life, void (Role::*step)(), const MagicCastRow& row);
  // False, and the clock stopped, once the caster is dead, back in its pool or in a later life.
  bool TimedStepGoesOn(ActionClockBase& clock, std::uint32_t life);

  // The steps of the animation events (role_events.cpp).
  enum class TakeResult : std::uint8_t { Nothing, Taken, Full, PartlyFull };
  void KnockDoor();
  void HitFrameEvent();
  void InteractionEvent(std::int32_t code);
  void PickUpLooseItem(IRoleItem& item);
  TakeResult TakeClickedCell();
  void AutoEquipTaken(StackItem& slot);
};

}  // namespace hw
