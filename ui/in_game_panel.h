#pragma once
// The HUD of every map: the joystick and the action buttons through which the player's touches
// reach the selected role, the crosshairs, and button K's interaction label.
//
// The button table binds each HUD button's press, hold and release to the role's operations of
// a letter (F is a second A; the nine slot buttons are backpack slots 0 to 8, letters Z down to
// R). The match binds it through IPlayerInput when it selects a role and takes it off again
// before it selects another. Binding adds listeners: binding twice makes every press reach the
// role twice.
//
// The show/hide setters keep the last value and touch the object only on a change, since items
// and roles call them every frame. A scene whose HUD object brings no widgets gets them built
// in code, in the states the setters' caches start with.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/forward.h"
#include "data/enums/item_classes.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/settings/control_layout.h"
#include "foundation/singleton.h"
#include "foundation/team.h"
#include "match/player_input.h"
#include "match/quest_hud.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Canvas;
class Image;
class Joystick;
class RectTransform;
class Slider;
class Sprite;
class Text;
}  // namespace eng::ui

namespace hw {

class ActionClock;
class Character;
class CommandRoot;
class CommandTakerRoot;
class Role;
class SmartButton;
class StackItem;
enum class ETown : std::int32_t;

class InGamePanel : public SingletonComponent<InGamePanel>, public IPlayerInput, public QuestHud {
 public:
  static constexpr std::size_t kMagicButtonCount = 8;
  static constexpr std::size_t kSlotButtonCount = 9;

  // --- The widgets (from the template, or built in code). ---
  eng::Handle<SmartButton> m_pButtonA, m_pButtonB, m_pButtonC, m_pButtonD, m_pButtonE, m_pButtonF, m_pButtonG,
      m_pButtonH, m_pButtonI, m_pButtonJ, m_pButtonK, m_pButtonL, m_pButtonM, m_pButtonN, m_pButtonO, m_pButtonP,
      m_pButtonQ, m_pButtonR;
  eng::Handle<SmartButton> m_pButtonAA, m_pButtonAB, m_pButtonAC, m_pButtonAD, m_pButtonAE, m_pButtonAF, m_pButtonAG,
      m_pButtonAH;
  // Backpack slots 0 to 8.
  eng::Handle<SmartButton> m_pButtonSlotZ, m_pButtonSlotY, m_pButtonSlotX, m_pButtonSlotW, m_pButtonSlotV,
      m_pButtonSlotU, m_pButtonSlotT, m_pButtonSlotS, m_pButtonSlotR;
  eng::Handle<eng::GameObject> m_pEnterCityButton, m_pCombatButton;
  eng::Handle<eng::ui::Joystick> m_pFixedJoystick;
  eng::Handle<eng::GameObject> m_pNormalCrosshair, m_pAimCrosshair;
  eng::Handle<eng::ui::Text> m_pButtonKText, m_pButtonKTextFront;
  eng::Handle<eng::ui::Canvas> m_pCanvas;
  eng::Handle<eng::GameObject> m_pRootContainer;    // what full-screen panels hide
  eng::Handle<eng::GameObject> m_pCharacterHeadRoot;  // the characters' head labels live here
  // The current quest's text, and the quest mark with its distance text (its anchor moves).
  eng::Handle<eng::ui::Text> m_pQuestText, m_pQuestMarkText;
  eng::Handle<eng::ui::RectTransform> m_pQuestMarkRectTransform;

  // --- State. ---
  eng::Vector2 m_vAxis{0.f};  // the movement input read this frame
  bool m_bInit = false;       // the match has started with a player
  std::string m_sQuestText;   // what the quest text widget was last given

  // The magic button of index 0 to 7 (AA to AH) and the slot button of slot 0 to 8; none
  // beyond them or when the HUD lacks it.
  SmartButton* MagicButton(std::size_t index) const;
  SmartButton* SlotButton(std::size_t slot) const;

  // --- IPlayerInput. ---
  // Binds the button table to the role; nothing without a match or a role.
  void SetInPutListener(Role* role) override;
  // Takes every listener off every event the table binds.
  void RemoveAllInPutListener() override;

  // --- Change-only setters. ---
  void ActiveButtonB(bool active);
  void ActiveButtonC(bool active);
  void ActiveButtonH(bool active);
  // The magic button of index 0 to 7 (AA to AH); other indices are refused.
  void ActiveButtonMagic(std::size_t index, bool active);
  // Button K's label, not the button.
  void ActiveButtonK(bool active);
  // The front label's colour by grade; None is kept and leaves the colour.
  void GradeButtonK(EGrade grade);
  void ActiveAimCrosshair(bool active);
  void ActiveNormalCrosshair(bool active);
  void ActiveButtonEnterCity(bool active);
  void ActiveCombatButton(bool active);
  // The quest text's object and the quest mark.
  void ActiveQuestTextGo(bool active) override;
  void ActiveQuestMark(bool active) override;

  bool activeButtonB() const { return m_bActiveButtonB; }
  bool activeButtonC() const { return m_bActiveButtonC; }
  bool activeButtonH() const { return m_bActiveButtonH; }
  bool activeButtonK() const { return m_bActiveButtonK; }
  bool activeButtonMagic(std::size_t index) const { return index < kMagicButtonCount && m_bActiveButtonMagic[index]; }
  bool activeAimCrosshair() const { return m_bActiveAimCrosshair; }
  bool activeNormalCrosshair() const { return m_bActiveNormalCrosshair; }
  EGrade gradeButtonK() const { return m_eGradeButtonK; }
  bool activeQuestTextGo() const { return m_bActiveQuestTextGo; }
  bool activeQuestMark() const { return m_bActiveQuestMark; }

  // --- QuestHud. ---
  const std::string& QuestText() const override { return m_sQuestText; }
  void SetQuestText(std::string_view text) override;
  void SetQuestMarkText(std::string_view text) override;
  eng::Vector2 QuestMarkAnchor() const override;
  void SetQuestMarkAnchor(eng::Vector2 anchor) override;

  // The touch platforms read the on-screen joystick; the others the game manager's left stick.
  static bool IsTouchPlatform();
  // The HUD's controls of the editable layout, in the layout table's order.
  LayoutControls Controls();

  // Builds what the object lacks, reads button K's label state, applies the saved control
  // layout and binds the HUD's hooks.
  void OnCreate() override;
  void OnStart() override;
  // Waits for the started match with a player, then the movement step each frame.
  void OnUpdate() override;
  void OnDestroy() override;

  static void Reflect(eng::FieldTable& t);

  // --- The status display (ui/hud_status.cpp). ---
  // Filled images: the bars, the reload ring and one cool-down overlay per magic button.
  eng::Handle<eng::ui::Image> m_pHealthBarImage, m_pManaBarImage, m_pOverHealthBarImage1, m_pOverHealthBarImage2;
  eng::Handle<eng::ui::Image> m_pHungerImage, m_pThirstImage;  // optional: maps without them have no needs
  eng::Handle<eng::ui::Image> m_pReloadTickerImage;
  std::array<eng::Handle<eng::ui::Image>, kMagicButtonCount> m_pMagicCDImage;  // AA to AH
  // The images of the first six magic buttons and their own sprites: the silence covers these.
  std::vector<eng::Handle<eng::ui::Image>> m_pMagicImageList;
  std::vector<std::shared_ptr<const eng::ui::Sprite>> m_pMagicSpriteList;
  std::shared_ptr<const eng::ui::Sprite> m_pSilenceSprite;
  eng::Handle<eng::ui::Text> m_pRoundTimeText, m_pCoinText, m_pRankText;
  eng::Handle<eng::GameObject> m_pHeadHitGo;
  std::unique_ptr<ActionClock> m_pHeadHitActionClock;  // hides the head-hit marker
  // A driven vehicle's health over its record's; unset or empty: the player's own health shows.
  static inline std::function<bool(eng::Component& drivable, float& fill)> s_vehicleHealthFill;

  InGamePanel();
  ~InGamePanel() override;
  // The player's health over its maximum, or the driven vehicle's.
  void RefreshInfoHealth();
  void FillAmountOverHealthBarImage1(float fill);
  void FillAmountOverHealthBarImage2(float fill);
  // The cool-down overlay of magic button 0 to 7 (AA to AH); other indices have none.
  void FillAmountMagicCDImage(std::size_t index, float fill);
  void FillAmountMagicAACDImage(float fill) { FillAmountMagicCDImage(0, fill); }
  void FillAmountMagicABCDImage(float fill) { FillAmountMagicCDImage(1, fill); }
  void FillAmountMagicACCDImage(float fill) { FillAmountMagicCDImage(2, fill); }
  void FillAmountMagicADCDImage(float fill) { FillAmountMagicCDImage(3, fill); }
  void FillAmountMagicAECDImage(float fill) { FillAmountMagicCDImage(4, fill); }
  void FillAmountMagicAFCDImage(float fill) { FillAmountMagicCDImage(5, fill); }
  void FillAmountMagicAGCDImage(float fill) { FillAmountMagicCDImage(6, fill); }
  void FillAmountMagicAHCDImage(float fill) { FillAmountMagicCDImage(7, fill); }
  void FillAmountReloadTickerImage(float fill);
  void ActiveReloadTickerImage(bool active);
  void CoinText(std::int32_t coins);
  void RankText(std::int32_t rank);
  // Shows the buttons of the character's magics of index 0 to 7 with their sprites, auras and
  // passives excepted; hides the rest.
  void RefreshMagicSprite(Character& character);
  void ShowSilenceSprites();
  void ShowHeadHit();
  void HideHeadHit();
  // The frame's status work after the movement: reload ring, round timer, needs, cool-downs.
  void StatusStep();

  float fillMagicCD(std::size_t index) const { return index < kMagicButtonCount ? m_fMagicCDFill[index] : 0.f; }
  bool activeMagicCD(std::size_t index) const { return index < kMagicButtonCount && m_bActiveMagicCD[index]; }
  bool activeReloadTicker() const { return m_bActiveReloadTicker; }
  float fillReloadTicker() const { return m_fReloadTickerFill; }
  bool roundTimeWarned() const { return m_bRoundTimeWarned; }

  // --- The item slots (ui/hud_slots.cpp). ---
  std::int32_t m_iSlotIndex = 0;  // the highlighted slot, 0 to 8
  // The health bar, the nine slots, button B by the shield, the magic buttons; nothing without a
  // player.
  void RefreshInfo();
  // Slot 0 to 8 from the stack (none: an empty slot); other indices are ignored.
  void RefreshInfoSlot(const StackItem* stack, std::int32_t index);
  // The button's sprite and label for the stack; whether the button shows.
  bool RefreshSlotButton(SmartButton& button, const StackItem* stack);
  // The player's backpack count of the ammunition the stack's item uses.
  std::int32_t CountBackPackAmmo(const StackItem& stack) const;
  void RefreshSlotHighlight();
  bool activeSlot(std::size_t i) const { return i < kSlotButtonCount && m_bActiveSlot[i]; }
  bool activeButtonText(std::size_t i) const { return i < kSlotButtonCount && m_bActiveButtonTextGo[i]; }

  // Buttons D and E: up and down while the local player flies, jump and crouch otherwise.
  std::shared_ptr<const eng::ui::Sprite> m_pVehicleUpSprite, m_pVehicleDownSprite, m_pJumpSprite, m_pCrouchSprite;
  void ShowFlightButtons(bool flying);

  // --- The control layout editor (ui/hud_layout.cpp). ---
  // The scale slider that sits above the selected control, the two editor buttons and their
  // captions; hidden until the settings open the editor.
  eng::Handle<eng::ui::Slider> m_pCustomInputScaleSlider;
  eng::Handle<eng::GameObject> m_pCustomInputResetButton, m_pCustomInputConfirmButton;
  eng::Handle<eng::ui::Text> m_pCustomInputResetText, m_pCustomInputConfirmText;
  // Shows the two editor buttons and starts editing.
  void OpenLayoutEditor();
  // A press on a control while editing: it becomes the selection and the slider sits above it.
  void SelectLayoutControl(eng::ui::RectTransform& control);
  // A drag on a control while editing.
  void MoveLayoutControl(eng::ui::RectTransform& control, eng::Vector2 delta);
  void PlaceCustomInputSlider(const eng::ui::RectTransform& control);
  void OnCustomInputScaleChanged(float scale);
  void OnCustomInputResetButton();
  void OnCustomInputConfirmButton();

 private:
  void Build();
  void BindHooks();
  void UnbindHooks();
  void Movement();
  void BuildQuestParts();

  bool m_bActiveButtonB = false, m_bActiveButtonC = true, m_bActiveButtonH = true, m_bActiveButtonK = false;
  std::array<bool, kMagicButtonCount> m_bActiveButtonMagic{};
  bool m_bActiveAimCrosshair = false, m_bActiveNormalCrosshair = true;
  bool m_bActiveEnterCityButton = false, m_bActiveCombatButton = false;
  EGrade m_eGradeButtonK = EGrade::None;
  bool m_bActiveQuestTextGo = false, m_bActiveQuestMark = false;

  void BuildStatusParts();
  void BindStatusHooks();
  void UnbindStatusHooks();
  void AwakeStatus();
  void RoundTimer();
  void Needs(Character& player);
  void MagicCoolDowns(Character& player);
  std::array<float, kMagicButtonCount> m_fMagicCDFill{-1.f, -1.f, -1.f, -1.f, -1.f, -1.f, -1.f, -1.f};
  std::array<bool, kMagicButtonCount> m_bActiveMagicCD{};
  float m_fOverHealthFill1 = -1.f, m_fOverHealthFill2 = -1.f;
  bool m_bActiveOverHealth1 = false, m_bActiveOverHealth2 = false;
  float m_fReloadTickerFill = 1.f;
  bool m_bActiveReloadTicker = false;
  std::int32_t m_iCoinText = 0, m_iRankText = 0;
  std::int32_t m_iRoundTimeSecond = -1;  // the whole second the timer shows
  bool m_bRoundTimeWarned = false;
  // Per magic button, the magic whose sprite it was last given and that sprite: the sprite is
  // looked up again only when the magic changes or something else replaced the image's sprite.
  std::array<EMagicType, kMagicButtonCount> m_eMagicSpriteType{};
  std::array<const eng::ui::Sprite*, kMagicButtonCount> m_pMagicSpriteShown{};

  void AwakeSlots();
  void ActiveSlot(std::size_t i, bool active);
  void ActiveButtonTextGo(std::size_t i, bool active);
  std::array<bool, kSlotButtonCount> m_bActiveSlot{true, true, true, true, true, true, true, true, true};
  std::array<bool, kSlotButtonCount> m_bActiveButtonTextGo{};

 public:
  // --- The menu buttons: panel openers, town and boss entries, adverts, squad menus
  // (ui/hud_menus.cpp). Each opener checks its guards first; a refusal is one pop message and
  // changes nothing else. ---
  static constexpr float kTransmitQuietSeconds = 12.f;  // game time since the player was last hit
  static constexpr std::int32_t kCityInterstitialEvery = 3;
  static constexpr float kChallengeBossInterstitialDelay = 0.5f;
  // The captions written when the HUD awakes (button J's is required, the others optional).
  eng::Handle<eng::ui::Text> m_pShowBackPackText, m_pShowQuestText, m_pShowCommandText, m_pShowTransmitText,
      m_pShowLeaveText, m_pShowCityInfoText, m_pShowWorkTableText, m_pChallengeBossText, m_pADCoinText,
      m_pADNewItemText, m_pADHealthText, m_pJText, m_pShowPartnerPanelText, m_pEnterCityText, m_pCombatText;
  // The tip of the build level; hidden outside building and playing a built level.
  eng::Handle<eng::ui::Text> m_pLevelTipsText;
  eng::Handle<CommandRoot> m_pCommandRoot;            // the command menu
  eng::Handle<CommandTakerRoot> m_pCommandTakerRoot;  // the taker menu (button O opens it)
  // The advert requests of the menu, which the platform binds; unbound, none is asked.
  struct MenuAdverts {
    std::function<void(std::int32_t everyN)> enterCityInterstitial, leaveCityInterstitial;
    std::function<void(float seconds)> playerDieInterstitialAfter;
    std::function<void()> health, coin;
  };
  static inline MenuAdverts s_adverts;
  // The scene changes of the menu; unset, the game manager's (saving, then loading the world
  // with the scene and town; the world reload of the boss challenge).
  struct MenuScenes {
    std::function<void(const std::string& sceneName, ETown town)> loadSceneAndSave;
    std::function<void()> reloadWorld;
  };
  static inline MenuScenes s_scenes;
  static void LoadSceneAndSave(const std::string& sceneName, ETown town);

  void WriteMenuCaptions();
  void ShowBackPackPanel();
  void ShowTransmitPanel();
  void ShowQuestPanel();
  void ShowWorkTablePanel();
  void ShowPartnerPanel();
  void ShowSettingPanel();
  void ShowCityInfoPanel();
  void ShowEnterCity();
  void ShowLeave();
  void OnLeaveConfirm();
  void OnLeaveCancel();
  void OnChallengeBoss();
  void OnADHealth();
  void OnADCoin();
  void ShowNewItemAD();
  // The squad menus' buttons ("Taker_<kind>", "Command_<command>" with the label as child); a
  // name without "_" or with a suffix that names no value is ignored (logged).
  void OnCommandTaker(const eng::GameObject& button);
  void OnCommandTaker(ESpecialCharacter kind, ETeam team);
  void OnCommand(const eng::GameObject& button);
  void OnCommand(ECommandType command, ETeam team, std::string_view label);
  void ActiveCommandRoot(bool active);
  void ActiveCommandTakerRoot(bool active);
  bool activeCommandRoot() const;
  bool activeCommandTakerRoot() const;

 private:
  void BuildMenuParts();
  std::function<void()> m_pLeaveConfirm, m_pLeaveCancel;  // made once, kept for every dialog
  void BuildLayoutParts();
  void AwakeLayout();
};

}  // namespace hw
