#pragma once
// The body that both the player and the computer drive: one press, hold and release operation
// per button letter, the pick-up cells, the switch and magic checks, and the movement step that
// follows a target point. Work of later subsystems (switching, aiming, reload, interaction,
// casting, equipment, guns) enters through the virtual operations at the bottom, which do
// nothing here.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/character.h"
#include "data/enums/item_types.h"
#include "foundation/persist/save_sources.h"

namespace eng {
class AnimatorOverrideController;
}

namespace hw {

class IDrivable;
class IInteractiveBuild;
class IRoleItem;
class Interact;
class ItemInitial;
class StackItem;
class Role;
struct MagicCastRow;

// What a role's loadout asks of the items layer; unbound, no live item is made and none is seen.
struct RoleLoadoutHooks {
  // A live item for the slot: from the match's pool of the slot's type, initialised with a new
  // unique id, the role and the slot (the slot keeps it); none without a pool or template.
  std::function<IRoleItem*(Role&, StackItem&)> makeLiveItem;
  // The slot's live item; none when it has none.
  std::function<IRoleItem*(StackItem&)> liveItem;
};

// The display item of a lobby model, as the items layer places it; unbound, nothing is made.
struct RoleDisplayHooks {
  // Instantiates the template of the type and answers the item's object, or none.
  std::function<eng::GameObject*(Role&, EItemType)> instantiate;
  // The item's hand and offsets: left-handed, position offset, rotation offset (degrees), equip
  // type, and the override controller's application to the role's animator.
  std::function<bool(eng::GameObject&)> isLeft;
  std::function<eng::Vector3(eng::GameObject&)> posOffset;
  std::function<eng::Vector3(eng::GameObject&)> rotOffset;
  std::function<EEquipType(eng::GameObject&)> equipType;
  std::function<void(eng::GameObject&, Role&)> applyOverrideController;
};

// The HUD parts a role's creation uses; unbound, no label exists.
struct RoleHudHooks {
  // Makes the role's info label ("UI/InfoUICharacter") under the HUD's character-head root and
  // answers its component; none when there is no HUD.
  std::function<eng::Component*(Role&)> makeInfoLabel;
  // Gives the label its team colour.
  std::function<void(eng::Component& label, ETeam)> setInfoTeamColor;
  // Shows magic button index (0 to 7) with the magic's sprite, or hides it.
  std::function<void(std::int32_t index, bool show, EMagicType)> showMagicButton;
  std::function<void()> refreshHealth;
  // The match offers the roguelike choice panel after the seconds.
  std::function<void(float seconds)> delayRoguelikeChoosePanel;
  // Shows or hides the exit button (button J) while the local player is inside a drivable.
  std::function<void(bool shown)> showExitButton;
};

class Role : public Character, public SaveCharacter {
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

  // The match's initialisation: the body, its backpack from the given slots or the type's
  // loadout, its team list, the player's HUD and the stats; the item of the desired slot drawn.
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
  // Switching, equipment and reload are in role_switch.cpp.
  virtual bool EquipItem(StackItem& slot, bool keepOthers);
  virtual bool UnEquipItem(StackItem& slot);
  virtual void SwitchCMV(bool forceNormal);
  virtual bool BackPackHaveConsumeItemType(const IRoleItem& item) const;
  virtual void SingleShellReload();
  virtual void UpdateReloadTimer();
  // ---- Interaction with the world (role_interaction.cpp); true: only offer, do not act ----
  // The look-ray scan: seats and vehicles, a wounded mate, items, props, buildings, ladders.
  virtual void ScanInteraction(bool offersOnly);
  // The nearest loose item within 1 m.
  virtual void AutoPickUpNearestItem(bool offersOnly);
  // The nearest prop within its reach.
  virtual void TryInteractNearestProp(bool offersOnly);
  void OfferPickUp(IRoleItem& item, bool offersOnly);
  void InteractProp(eng::Component& prop, bool offersOnly);
  void OfferInteract(Interact& object, bool offersOnly);
  void OfferBuildInteract(IInteractiveBuild& building, bool offersOnly);
  void TryEnterDrivable(IDrivable& drivable);
  // The gather clock's end: the desired prop is gathered.
  void FinishGather();
  // Onto the ladder the scan hit at the point with the surface normal, or off it.
  void StartClimb(const eng::Vector3& point, const eng::Vector3& normal);
  void StopClimb();
  // The HUD's full refresh (health, slots, shield button, magics) after an inventory change;
  // only the local player's role has one.
  virtual void RefreshHudInfo();

  // The item in the role's hand as the role sees it (the items bind it); none when unbound.
  static inline std::function<IRoleItem*(Character&)> s_itemInHand;
  // Wears or takes off a slot's equipment (the slot lists bind it); unbound, nothing.
  static inline std::function<void(StackItem&, std::vector<StackItem>&, Role*)> s_toggleEquip;
  // Turns the placement rotation every building shares by the degrees; unbound, nothing.
  static inline std::function<void(float)> s_rotateBuildings;

  IRoleItem* ActiveRoleItem();

  // ---- Items in hand, equipment and reload (role_switch.cpp) ----
  // One step of a switch: puts the item in hand away, or, with empty hands, draws the desired
  // slot. A switch animation runs it twice.
  virtual void SwitchItem();
  // Takes the slot's shield off for a two-handed weapon and remembers it; false for anything
  // else.
  bool UnloadShield(StackItem& slot);
  // Puts the remembered shield on again when the rules allow it now.
  void ReloadPreShield();
  // Loads the item's magazine from the backpack's ammunition, from the last slot up; a
  // single-shell gun takes one shot unless `fillCompletely`.
  void ReloadFromBackPack(IRoleItem& item, bool fillCompletely);
  // The active item's reload time with the role's additional time; the additional time alone
  // with empty hands.
  virtual float MaxReloadTime();
  // Draws the slot again (the reload-slot clock's call after a throw or a use).
  void ReloadSlot(std::int32_t slot);
  // `ammoType` receives the item type of the ammunition found, searched from the last slot.
  bool BackPackHaveConsumeItemType(const IRoleItem& item, EItemType& ammoType) const;
  // True for no ammunition, or when some slot holds a weapon that consumes it.
  bool BackPackConsumeHaveOwnerItemType(EItemType ammo) const;
  // As for a live item, for a slot's record (slots past the hands' reach have no live item).
  bool BackPackHaveConsumeRecordType(const ItemInitial* record) const;
  // Counts of the slots whose items have the root type, or exactly the type.
  std::int32_t BackPackHaveRootItemTypeCount(ERootItemType rootType) const;
  std::int32_t BackPackHaveItemTypeCount(EItemType itemType) const;
  // Every live item of the backpack back to its pool, with nothing in hand and no shield kept.
  void UnLoadAllItem();
  // The low-detail flag for the body and every live item of the backpack.
  void Optimize(bool visible) override;
  std::int32_t WantedSlotIndex() const override { return m_iDesireSlotIndex; }

  // Replaces the local player's HUD button sprites for the item now in hand; unbound, nothing.
  static inline std::function<void(Role&)> s_hudButtonSprites;

  // The slot the next switch step draws; kNoWantedSlot: none.
  std::int32_t m_iDesireSlotIndex = kNoWantedSlot;
  // The model's own controller, back whenever the hands are empty.
  std::shared_ptr<const eng::AnimatorOverrideController> m_pDefaultAOT;
  // ---- Creation, initialisation and loadout (role_create.cpp) ----
  Role();
  void OnCreate() override;
  void OnStart() override;
  void ResetCurrentData(const std::shared_ptr<CharacterPersist>& persist, bool keepCurrent) override;
  void SetMight() override;
  // Fills the backpack from the type's item lists.
  void LoadAllDefaultItem();
  // Makes live items for the given slots and wears what they say.
  void LoadAllBackPackItem();
  // Places a random pick of the list in slot s; answers its live item or none.
  IRoleItem* LoadRandomDefaultItem(const std::optional<std::vector<EItemType>>& list, std::int32_t& s, bool& chosen, bool recordAmmo,
                                   std::int32_t count);
  // Creates a mount of the type beside the role and drives it.
  void LoadDrive(ECharacterType type);
  // The lobby model's display item in hand, worn or on the back; answers its object.
  eng::GameObject* SimpleLoadOrEquipOrBackPackItem(bool useOverrideController);
  void SetMatchSettleData();
  float MaxHeal() const { return m_fAdditionalHeal; }
  // The slot's live item, made when missing; none for an empty slot or without the items layer.
  IRoleItem* MakeLiveItem(StackItem& slot);
  static IRoleItem* LiveItemOf(StackItem& slot);
  // The AI tick interval of an AI level: 40 frames at level 0 down to 2 at level 1.
  static std::int32_t AITickOfLevel(float level);

  // The save's view of the role.
  std::int32_t SaveId() const override { return m_iId; }
  bool IsSaveRole() const override { return true; }
  bool IsTurnedIntoDog() const override;
  bool IsLocalPlayer() const override { return Character::IsLocalPlayer(); }
  float SaveHealth() const override;
  float SaveStamina() const override;
  float SaveMana() const override;
  float SaveHunger() const override;
  float SaveThirst() const override;
  eng::Vector3 SavePosition() override { return LocalPosCache(); }
  float SaveYaw() const override;
  std::vector<StackItem>* SaveBackPack() override { return &m_pBackPackDataList; }
  std::int32_t SaveBaseBackPackCount() const override;


  static inline RoleLoadoutHooks s_loadout;
  static inline RoleDisplayHooks s_display;
  static inline RoleHudHooks s_hud;

  EItemType m_eSimpleLoadItem = EItemType::AK47;
  bool m_bDontDestorySimpleLoadItem = false;
  bool m_bCreateByPersist = false;
  eng::Vector3 m_vGeneratorPos{0.f};
  ECharacterType m_eDriveCharacterTypeTemp{};
  std::vector<EItemType> m_pAmmoWeaponTypeList;
  // Made once when the object is created; the revive clock only when a match runs. Death arms
  // the revive clock, gathering the gather clock.
  using ReviveClock = ActionClock6<std::int32_t, ECharacterType, ETeam, eng::Vector3, eng::Quaternion,
                                   const std::vector<StackItem>*>;
  std::unique_ptr<ActionClock> m_pGatherActionClock;
  std::unique_ptr<ReviveClock> m_pReviveActionClock;
  std::string m_sInfoName;  // the label's name

  std::int32_t m_iEmotionIndex = 1;
  float m_fMagicDescriptionTimer = 0.f;
  bool m_bSingleShellReloading = false;
  std::unique_ptr<ActionClock> m_pSingleShellReloadClock;
  ActionClock1<std::int32_t> m_pReloadSlotActionClock{this, &Role::ReloadSlot};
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
  // The magic cast's trigger and its animation frame (role_magic.cpp).
  virtual void CastMagicTrigger(std::int32_t magicKey);
  virtual void MagicAnimEvent();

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
  // ---- Death, revive scheduling and the return to the pool (role_death.cpp) ----
  // Once per life: out of what it drives, out of its team's list, and its loot dropped.
  void InactiveImmediateThing() override;
  // The settlement's streak and the revive of the match kinds that revive, then the character's
  // steps.
  void SetToInactive() override;
  // Back in the pool the role forgets what its life filled in, so the next Init starts it fresh;
  // its timed skills end and a reused body starts a new life.
  void OnPush() override;
  void ResetScript(bool on) override;
  // The revive delay of a death now: fixed for the local player; for a computer role longer
  // when it dies soon after its last planned revive, which it then plans anew.
  float PlanReviveDelay();
  static constexpr float kPlayerReviveDelay = 10.f, kReviveDelay = 25.f, kQuickDeathReviveDelay = 40.f;
  static constexpr float kQuickDeathSeconds = 10.f, kTakeOverDelay = 4.f, kTreasureBoxLife = 8.f;
  // Drops a treasure box from the match's pool holding the owner's slots at the position, with
  // the id and the lifetime (the match binds it); unbound, nothing drops.
  static inline std::function<void(Role& owner, std::int32_t id, const std::vector<StackItem>& slots,
                                   const eng::Vector3& position, float lifetime)>
      s_dropTreasureBox;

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
  // Ends the timed skills of this life (the return to the pool).
  void EndTimedSkills();
  // Counts the body's returns to its pool; a timed skill belongs to the life it was cast in.
  std::uint32_t m_iMagicLife = 0;
  std::uint32_t m_iBarrageLife = 0, m_iPhantomStepLife = 0, m_iTimeBombLife = 0;
  // Knocks an item out of a holder's hand (the items bind it): out of its slot through the item's
  // drop, then pushed with the force. Unbound: nothing.
  static inline std::function<void(Character& holder, IRoleItem& item, const eng::Vector3& force)> s_knockOutOfHand;
  // The arrow a bow's draw shows in the hand; none for a body without one.
  eng::Handle<eng::GameObject> m_pArrowModel;

  // ---- Large-map operations: the tasks pace them; what they do is not the body's yet ----
  void OnLargeMapCombat(Character& /*other*/) override {}
  void OnLargeMapSiege(Unit& /*town*/) override {}
  void OnLargeMapDeployArmy() override {}
  void OnLargeMapConscription() override {}
  void OnLargeMapTrade() override {}

 protected:
  // A new body looks ahead and has sent no destination until its AI chooses one.
  void ResetMovementForSpawn(const CharacterSpawn& spawn);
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

  // The movement step. The third-person kind sets its facing and turns in its own frame and
  // always caps its speed by the slope; the plain role does both here and caps only on slopes.
  void MoveStep(const eng::Vector3& target, bool thirdPerson);
  // The facing wish: toward the AI's focus for a computer role (none when the focus is at the
  // role), the camera's forward for the player.
  void SetFacingWish();
};

}  // namespace hw
