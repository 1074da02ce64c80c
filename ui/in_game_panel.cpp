/*
 * Runs the in-match HUD panel: it builds or adopts the widgets, ties the buttons to the player's
 * role, and lets other parts of the game switch its pieces on and off. OnCreate builds each group
 * that was not supplied, wakes the status, slot and layout parts, and binds the static hooks last.
 * Characters, quests and vehicles then reach the panel through those hooks and the change-only
 * setters. Once the match has started with a player, OnUpdate sends the movement axis to the
 * character and refreshes the status each frame.
 */
#include "ui/in_game_panel.h"

#include <string>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_interaction.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/settings/game_settings.h"
#include "foundation/ui/ui_manager.h"
#include "match/quest_manager.h"
#include "ui/hud_slots.h"
#include "ui/hud_widgets.h"
#include "ui/lenses.h"
#include "ui/camera_manager.h"
#include "ui/command_menus.h"
#include "ui/smart_button.h"
#include "world/vehicle_types.h"

namespace hw {
namespace {

using ButtonField = eng::Handle<SmartButton> InGamePanel::*;
using RoleOp = void (Role::*)();

// The position in this table is the magic index used across the HUD: 0 is AA and 7 is AH. Build
// derives the buttons' names from the same index, so a changed order would put names, sprites and
// cool-downs on different buttons.
constexpr ButtonField kMagicButtons[InGamePanel::kMagicButtonCount] = {
    &InGamePanel::m_pButtonAA, &InGamePanel::m_pButtonAB, &InGamePanel::m_pButtonAC, &InGamePanel::m_pButtonAD,
    &InGamePanel::m_pButtonAE, &InGamePanel::m_pButtonAF, &InGamePanel::m_pButtonAG, &InGamePanel::m_pButtonAH};
// Slots count down the alphabet: slot 0 is Z and slot 8 is R. Build computes the letter as 'Z'
// minus the index, so the two orders have to match.
constexpr ButtonField kSlotButtons[InGamePanel::kSlotButtonCount] = {
    &InGamePanel::m_pButtonSlotZ, &InGamePanel::m_pButtonSlotY, &InGamePanel::m_pButtonSlotX,
    &InGamePanel::m_pButtonSlotW, &InGamePanel::m_pButtonSlotV, &InGamePanel::m_pButtonSlotU,
    &InGamePanel::m_pButtonSlotT, &InGamePanel::m_pButtonSlotS, &InGamePanel::m_pButtonSlotR};

// One HUD button and the role operations its press, hold and release call (none: not bound).
struct BindingRow {
  // A pointer to a member, not to a button, so that one constant table serves whichever panel it
  // is applied to.
  ButtonField button;
  const char* name;
  // Decides only whether a missing button is logged as an error; in both cases the row is skipped.
  bool optional;
  // A null operation leaves that event alone both when binding and when removing.
  RoleOp down, held, up;
};

constexpr bool kOptional = true, kRequired = false;

// F drives letter A a second time; the role has no F, O or Q operations, and its letter R
// belongs to the last slot button, not to button R.
constexpr BindingRow kBindings[] = {
    {&InGamePanel::m_pButtonA, "ButtonA", kRequired, &Role::OnTouchDownA, &Role::OnPressedA, &Role::OnTouchUpA},
    {&InGamePanel::m_pButtonB, "ButtonB", kOptional, &Role::OnTouchDownB, &Role::OnPressedB, &Role::OnTouchUpB},
    {&InGamePanel::m_pButtonC, "ButtonC", kRequired, &Role::OnTouchDownC, &Role::OnPressedC, &Role::OnTouchUpC},
    {&InGamePanel::m_pButtonD, "ButtonD", kRequired, &Role::OnTouchDownD, &Role::OnPressedD, &Role::OnTouchUpD},
    {&InGamePanel::m_pButtonE, "ButtonE", kRequired, &Role::OnTouchDownE, &Role::OnPressedE, &Role::OnTouchUpE},
    {&InGamePanel::m_pButtonF, "ButtonF", kRequired, &Role::OnTouchDownA, &Role::OnPressedA, &Role::OnTouchUpA},
    {&InGamePanel::m_pButtonG, "ButtonG", kOptional, &Role::OnTouchDownG, &Role::OnPressedG, &Role::OnTouchUpG},
    {&InGamePanel::m_pButtonH, "ButtonH", kRequired, &Role::OnTouchDownH, &Role::OnPressedH, &Role::OnTouchUpH},
    {&InGamePanel::m_pButtonI, "ButtonI", kOptional, &Role::OnTouchDownI, &Role::OnPressedI, &Role::OnTouchUpI},
    {&InGamePanel::m_pButtonJ, "ButtonJ", kOptional, &Role::OnTouchDownJ, &Role::OnPressedJ, &Role::OnTouchUpJ},
    {&InGamePanel::m_pButtonK, "ButtonK", kOptional, &Role::OnTouchDownK, &Role::OnPressedK, &Role::OnTouchUpK},
    {&InGamePanel::m_pButtonL, "ButtonL", kOptional, &Role::OnTouchDownL, &Role::OnPressedL, &Role::OnTouchUpL},
    {&InGamePanel::m_pButtonM, "ButtonM", kOptional, &Role::OnTouchDownM, nullptr, nullptr},
    {&InGamePanel::m_pButtonP, "ButtonP", kOptional, &Role::OnTouchDownP, nullptr, nullptr},
    {&InGamePanel::m_pButtonAA, "ButtonAA", kOptional, &Role::OnTouchDownAA, &Role::OnPressedAA, nullptr},
    {&InGamePanel::m_pButtonAB, "ButtonAB", kOptional, &Role::OnTouchDownAB, &Role::OnPressedAB, nullptr},
    {&InGamePanel::m_pButtonAC, "ButtonAC", kOptional, &Role::OnTouchDownAC, &Role::OnPressedAC, nullptr},
    {&InGamePanel::m_pButtonAD, "ButtonAD", kOptional, &Role::OnTouchDownAD, &Role::OnPressedAD, nullptr},
    {&InGamePanel::m_pButtonAE, "ButtonAE", kOptional, &Role::OnTouchDownAE, &Role::OnPressedAE, nullptr},
    {&InGamePanel::m_pButtonAF, "ButtonAF", kOptional, &Role::OnTouchDownAF, &Role::OnPressedAF, nullptr},
    {&InGamePanel::m_pButtonAG, "ButtonAG", kOptional, &Role::OnTouchDownAG, &Role::OnPressedAG, nullptr},
    {&InGamePanel::m_pButtonAH, "ButtonAH", kOptional, &Role::OnTouchDownAH, &Role::OnPressedAH, nullptr},
    {&InGamePanel::m_pButtonSlotZ, "ButtonSlotZ", kRequired, &Role::OnTouchDownZ, &Role::OnPressedZ, &Role::OnTouchUpZ},
    {&InGamePanel::m_pButtonSlotY, "ButtonSlotY", kRequired, &Role::OnTouchDownY, &Role::OnPressedY, &Role::OnTouchUpY},
    {&InGamePanel::m_pButtonSlotX, "ButtonSlotX", kRequired, &Role::OnTouchDownX, &Role::OnPressedX, &Role::OnTouchUpX},
    {&InGamePanel::m_pButtonSlotW, "ButtonSlotW", kRequired, &Role::OnTouchDownW, &Role::OnPressedW, &Role::OnTouchUpW},
    {&InGamePanel::m_pButtonSlotV, "ButtonSlotV", kRequired, &Role::OnTouchDownV, &Role::OnPressedV, &Role::OnTouchUpV},
    {&InGamePanel::m_pButtonSlotU, "ButtonSlotU", kOptional, &Role::OnTouchDownU, &Role::OnPressedU, &Role::OnTouchUpU},
    {&InGamePanel::m_pButtonSlotT, "ButtonSlotT", kOptional, &Role::OnTouchDownT, &Role::OnPressedT, &Role::OnTouchUpT},
    {&InGamePanel::m_pButtonSlotS, "ButtonSlotS", kOptional, &Role::OnTouchDownS, &Role::OnPressedS, &Role::OnTouchUpS},
    {&InGamePanel::m_pButtonSlotR, "ButtonSlotR", kOptional, &Role::OnTouchDownR, &Role::OnPressedR, &Role::OnTouchUpR},
};

// The role's listener dies with the role: a destroyed role is never called.
void Bind(eng::ui::Event<>& event, Role& role, RoleOp op) {
  // The role and the operation are captured by value because the listener outlives this call.
  if (op) event.AddListener(&role, [r = &role, op] { (r->*op)(); });
}

void SetObjectActive(eng::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetButtonActive(const eng::Handle<SmartButton>& button, bool active) {
  if (SmartButton* b = button.Get()) b->gameObject().SetActive(active);
}

// Null for a missing component as well as for an object without a rectangle, so Controls can keep
// an empty entry in its place.
eng::ui::RectTransform* RectOf(const eng::Component* c) {
  return c ? c->gameObject().GetComponent<eng::ui::RectTransform>() : nullptr;
}

// Front label colours of button K by grade; None keeps the colour.
eng::ui::Color GradeColor(EGrade grade) {
  switch (grade) {
    case EGrade::Green: return eng::ui::colors::green;
    case EGrade::Blue: return eng::ui::colors::blue;
    case EGrade::Purple: {
      // Only the three colour components are taken; the alpha is fixed at 1.
      const eng::Vector4& p = StaticInfo::PurpleColor;
      return {p.x, p.y, p.z, 1.f};
    }
    case EGrade::Red: return eng::ui::colors::red;
    case EGrade::Yellow: return {1.f, 0.92156863f, 0.015686275f, 1.f};
    default: return eng::ui::colors::white;  // Gray and White
  }
}

// An action button with its hit image and its (empty) label.
SmartButton& MakeButton(eng::GameObject& parent, std::string name, eng::Vector2 at, float size = 110.f) {
  eng::GameObject& o = eng::ui::CreateUIObject(parent, std::move(name), at, eng::Vector2(size));
  o.AddComponent<eng::ui::Image>();
  SmartButton* b = o.AddComponent<SmartButton>();
  eng::ui::Text& label = eng::ui::CreateText(o, "Text", {});
  label.rectTransform().Stretch();
  b->m_pText = &label;
  return *b;
}

// A slot button: its highlight (hidden) first, then its label.
SmartButton& MakeSlotButton(eng::GameObject& frame, std::string name) {
  eng::GameObject& o = eng::ui::CreateUIObject(frame, std::move(name), {}, eng::Vector2(90.f));
  o.AddComponent<eng::ui::Image>();
  eng::ui::Image& highlight = eng::ui::CreateImage(o, "Highlight");
  highlight.rectTransform().Stretch();
  // The highlight and the label take no touches, so a press lands on the slot button's own image.
  highlight.SetRaycastTarget(false);
  highlight.gameObject().SetActive(false);
  SmartButton* b = o.AddComponent<SmartButton>();
  eng::ui::Text& label = eng::ui::CreateText(o, "Text", {});
  label.rectTransform().Stretch();
  label.SetRaycastTarget(false);
  b->m_pText = &label;
  return *b;
}

// A crosshair never stops a press meant for what lies under it.
eng::GameObject& MakeCrosshair(eng::GameObject& parent, std::string name, bool active) {
  eng::ui::Image& image = eng::ui::CreateImage(parent, std::move(name), eng::Vector2(0.f), eng::Vector2(48.f));
  image.SetRaycastTarget(false);
  // The caller passes its cached flag, so object and cache agree from the start.
  image.gameObject().SetActive(active);
  return image.gameObject();
}

}  // namespace

SmartButton* InGamePanel::MagicButton(std::size_t index) const {
  // Null means either an index out of range or an empty handle; callers do not need to tell them
  // apart.
  return index < kMagicButtonCount ? (this->*kMagicButtons[index]).Get() : nullptr;
}

SmartButton* InGamePanel::SlotButton(std::size_t slot) const {
  return slot < kSlotButtonCount ? (this->*kSlotButtons[slot]).Get() : nullptr;
}

// ---- The button table ----

void InGamePanel::SetInPutListener(Role* role) {
  // Does nothing without a match or a role. Listeners from an earlier call are not removed here;
  // RemoveAllInPutListener is the counterpart that clears them.
  if (!IMatch::Instance() || !role) return;
  for (const BindingRow& row : kBindings) {
    SmartButton* button = (this->*row.button).Get();
    if (!button) {
      if (!row.optional) eng::Log::Error("the HUD has no ", row.name, ": its operations are not bound");
      continue;
    }
    Bind(button->onDown(), *role, row.down);
    Bind(button->onPressed(), *role, row.held);
    Bind(button->onUp(), *role, row.up);
  }
}

void InGamePanel::RemoveAllInPutListener() {
  // Clears all listeners of an event, including any that did not come from SetInPutListener.
  // Events whose operation is null are left alone: button M loses its press listeners but keeps
  // those for hold and release. Buttons N, O, Q and R are not in the table and keep everything.
  for (const BindingRow& row : kBindings) {
    SmartButton* button = (this->*row.button).Get();
    if (!button) continue;
    if (row.down) button->onDown().RemoveAllListeners();
    if (row.held) button->onPressed().RemoveAllListeners();
    if (row.up) button->onUp().RemoveAllListeners();
  }
}

// ---- Change-only setters ----

void InGamePanel::ActiveButtonB(bool active) {
  // The cached flag is compared, not the object, so it must match the object's real state: once
  // they differ, a call with the cached value changes nothing. Build and OnCreate bring the two
  // together.
  if (eng::ui::ChangeField(m_bActiveButtonB, active)) SetButtonActive(m_pButtonB, active);
}
void InGamePanel::ActiveButtonC(bool active) {
  if (eng::ui::ChangeField(m_bActiveButtonC, active)) SetButtonActive(m_pButtonC, active);
}
void InGamePanel::ActiveButtonH(bool active) {
  if (eng::ui::ChangeField(m_bActiveButtonH, active)) SetButtonActive(m_pButtonH, active);
}

void InGamePanel::ActiveButtonMagic(std::size_t index, bool active) {
  // Checked before the cache and the table are indexed, since both have exactly this many entries.
  if (index >= kMagicButtonCount) {
    eng::Log::Warning("the HUD has no magic button ", index);
    return;
  }
  if (eng::ui::ChangeField(m_bActiveButtonMagic[index], active)) SetButtonActive(this->*kMagicButtons[index], active);
}

// Switches the interaction label, not button K itself. In a HUD built here the front label is a
// child of this one and goes with it.
void InGamePanel::ActiveButtonK(bool active) {
  if (!eng::ui::ChangeField(m_bActiveButtonK, active)) return;
  if (eng::ui::Text* label = m_pButtonKText.Get()) label->gameObject().SetActive(active);
}

void InGamePanel::GradeButtonK(EGrade grade) {
  // ChangeField runs first, so None is remembered although it changes no colour. After Red, None,
  // Red the colour is written again for the second Red.
  if (!eng::ui::ChangeField(m_eGradeButtonK, grade) || grade == EGrade::None) return;
  if (eng::ui::Text* front = m_pButtonKTextFront.Get()) front->SetColor(GradeColor(grade));
}

void InGamePanel::ActiveAimCrosshair(bool active) {
  if (eng::ui::ChangeField(m_bActiveAimCrosshair, active)) SetObjectActive(m_pAimCrosshair.Get(), active);
}
void InGamePanel::ActiveNormalCrosshair(bool active) {
  if (eng::ui::ChangeField(m_bActiveNormalCrosshair, active)) SetObjectActive(m_pNormalCrosshair.Get(), active);
}

void InGamePanel::ActiveButtonEnterCity(bool active) {
  if (!eng::ui::ChangeField(m_bActiveEnterCityButton, active)) return;
  SetObjectActive(m_pEnterCityButton.Get(), active);
  // The cursor is unlocked on a change in either direction, when the button is hidden as well as
  // when it is shown. A repeated call with the same value returns earlier and leaves the cursor
  // alone.
  if (GameManager* gm = GameManager::Instance()) gm->SetCursorLock(false);
}
void InGamePanel::ActiveCombatButton(bool active) {
  if (!eng::ui::ChangeField(m_bActiveCombatButton, active)) return;
  SetObjectActive(m_pCombatButton.Get(), active);
  if (GameManager* gm = GameManager::Instance()) gm->SetCursorLock(false);
}

void InGamePanel::ActiveQuestTextGo(bool active) {
  // BuildQuestParts starts the text object from this same flag, so a value set before the widget
  // exists still takes effect.
  if (!eng::ui::ChangeField(m_bActiveQuestTextGo, active)) return;
  if (eng::ui::Text* text = m_pQuestText.Get()) text->gameObject().SetActive(active);
}
void InGamePanel::ActiveQuestMark(bool active) {
  if (!eng::ui::ChangeField(m_bActiveQuestMark, active)) return;
  if (eng::ui::RectTransform* mark = m_pQuestMarkRectTransform.Get()) mark->gameObject().SetActive(active);
}

// ---- The quest parts ----

void InGamePanel::SetQuestText(std::string_view text) {
  // The string is kept even when there is no widget to show it.
  m_sQuestText = std::string(text);
  if (eng::ui::Text* widget = m_pQuestText.Get()) widget->SetText(m_sQuestText);
}

void InGamePanel::SetQuestMarkText(std::string_view text) {
  if (eng::ui::Text* widget = m_pQuestMarkText.Get()) widget->SetText(std::string(text));
}

eng::Vector2 InGamePanel::QuestMarkAnchor() const {
  const eng::ui::RectTransform* mark = m_pQuestMarkRectTransform.Get();
  // Without a mark the answer is the centre. Reading one corner is enough because
  // SetQuestMarkAnchor writes the same point to both.
  return mark ? mark->anchorMin() : eng::Vector2(0.5f);
}

void InGamePanel::SetQuestMarkAnchor(eng::Vector2 anchor) {
  // Equal minimum and maximum anchors pin the mark to a single point, given as a fraction of its
  // parent: 0 and 1 are the edges, 0.5 the middle.
  if (eng::ui::RectTransform* mark = m_pQuestMarkRectTransform.Get()) mark->SetAnchors(anchor, anchor);
}

// The quest text at the top left of the root, the mark (anchored at the centre until a target
// moves it) with its distance text below; both hidden until a quest shows them.
void InGamePanel::BuildQuestParts() {
  using namespace eng::ui;
  eng::GameObject* root = m_pRootContainer.Get();
  if (!root) root = &gameObject();
  Text& questText = CreateText(*root, "QuestText", {}, {-700.f, 420.f}, {420.f, 40.f});
  questText.gameObject().SetActive(m_bActiveQuestTextGo);
  m_pQuestText = &questText;
  // The mark hangs on the panel itself and not on the root, so its anchors are fractions of the
  // panel's rectangle. Its distance text is its child and is shown, hidden and moved with it.
  eng::GameObject& mark = CreateUIObject(gameObject(), "QuestMark", {}, eng::Vector2(60.f));
  RectTransform& markRect = RectTransform::Of(mark);
  markRect.SetAnchors(eng::Vector2(0.5f), eng::Vector2(0.5f));
  m_pQuestMarkRectTransform = &markRect;
  m_pQuestMarkText = &CreateText(mark, "QuestMarkText", {}, {0.f, -45.f}, {120.f, 30.f});
  mark.SetActive(m_bActiveQuestMark);
}

// ---- Movement ----

bool InGamePanel::IsTouchPlatform() {
  using P = eng::RuntimePlatform;
  // The web player counts as a touch platform here, so it reads the joystick and not the stick
  // values in GameManager.
  const P p = GameManager::m_eRuntimePlatform;
  return p == P::IPhonePlayer || p == P::Android || p == P::WebGLPlayer;
}

void InGamePanel::Movement() {
  // Stays zero when the joystick or the GameManager is missing, so the character is told to stand
  // still instead of keeping an old axis.
  eng::Vector2 axis{0.f};
  if (IsTouchPlatform()) {
    // The joystick snaps each axis that has its snap option on.
    if (const eng::ui::Joystick* stick = m_pFixedJoystick.Get()) axis = {stick->Horizontal(), stick->Vertical()};
  } else if (const GameManager* gm = GameManager::Instance()) {
    axis = {gm->m_fLeftStickHorizontal, gm->m_fLeftStickVertical};
  }
  m_vAxis = axis;
  // Called on each running frame, with a zero axis too, so letting go of the stick reaches the
  // character.
  if (IMatch* match = IMatch::Instance())
    if (Character* player = match->m_pPlayer.Get()) player->OnLocomotion(axis.x, axis.y);
}

void InGamePanel::OnUpdate() {
  // The panel waits for a match in its Start state with a player. The frame that finds both only
  // sets the flag and hides button O; movement and status begin with the next one. The state is
  // not tested again, so RoundTimer still sees the round end and the match end.
  if (!m_bInit) {
    const IMatch* match = IMatch::Instance();
    if (match && match->m_eMatchState == EMatchState::Start && match->m_pPlayer) {
      m_bInit = true;
      SetButtonActive(m_pButtonO, false);
    }
    return;
  }
  Movement();
  StatusStep();
}

// ---- Life cycle ----

LayoutControls InGamePanel::Controls() {
  LayoutControls c{};
  const ButtonField letters[] = {&InGamePanel::m_pButtonA, &InGamePanel::m_pButtonB, &InGamePanel::m_pButtonC,
                                 &InGamePanel::m_pButtonD, &InGamePanel::m_pButtonE, &InGamePanel::m_pButtonF,
                                 &InGamePanel::m_pButtonG, &InGamePanel::m_pButtonH, &InGamePanel::m_pButtonI,
                                 &InGamePanel::m_pButtonJ, &InGamePanel::m_pButtonK, &InGamePanel::m_pButtonL,
                                 &InGamePanel::m_pButtonM, &InGamePanel::m_pButtonN, &InGamePanel::m_pButtonO,
                                 &InGamePanel::m_pButtonP, &InGamePanel::m_pButtonQ, &InGamePanel::m_pButtonR};
  // The order is fixed: the joystick at 0, buttons A to R at 1 to 18, magic buttons AA to AH at 19
  // to 26. A missing control leaves a null at its place instead of moving the later ones up.
  std::size_t i = 0;
  c[i++] = RectOf(m_pFixedJoystick.Get());
  for (ButtonField f : letters) c[i++] = RectOf((this->*f).Get());
  for (ButtonField f : kMagicButtons) c[i++] = RectOf((this->*f).Get());
  return c;
}

void InGamePanel::Build() {
  using namespace eng::ui;
  // OnCreate calls this only when button A was not supplied, and it then makes the whole basic
  // panel. Objects are created from back to front, so the order of the calls below also decides
  // what lies over what.
  eng::GameObject& self = gameObject();
  RectTransform::Of(self).Stretch();
  // A canvas already supplied or present on the object is used before a new one is added.
  if (!m_pCanvas) {
    m_pCanvas = self.GetComponent<Canvas>();
    if (!m_pCanvas) m_pCanvas = self.AddComponent<Canvas>();
  }
  // Made before the root, so the character heads lie beneath the controls.
  eng::GameObject& heads = CreateUIObject(self, "CharacterHeadRoot");
  RectTransform::Of(heads).Stretch();
  m_pCharacterHeadRoot = &heads;
  eng::GameObject& root = CreateUIObject(self, "Root");
  RectTransform::Of(root).Stretch();
  m_pRootContainer = &root;

  // Starting from the cached flags matters for the change-only setters, which would otherwise
  // ignore the first call with the cached value.
  m_pNormalCrosshair = &MakeCrosshair(root, "NormalCrosshair", m_bActiveNormalCrosshair);
  m_pAimCrosshair = &MakeCrosshair(root, "AimCrosshair", m_bActiveAimCrosshair);
  m_pFixedJoystick = &CreateJoystick(root, "FixedJoystick", {-680.f, -280.f}, eng::Vector2(320.f));
  // The camera's drag area covers the screen beneath every control, so a drag that misses them
  // turns the view.
  eng::ui::TouchPad& pad = CreateTouchPad(root, "TouchPad");
  RectTransform::Of(pad.gameObject()).Stretch();
  RectTransform::Of(pad.gameObject()).SetAsFirstSibling();
  pad.gameObject().AddComponent<TouchPad>();

  struct Place {
    ButtonField field;
    const char* name;
    eng::Vector2 at;
  };
  const Place letters[] = {
      {&InGamePanel::m_pButtonA, "ButtonA", {790.f, -300.f}}, {&InGamePanel::m_pButtonB, "ButtonB", {640.f, -150.f}},
      {&InGamePanel::m_pButtonC, "ButtonC", {790.f, -150.f}}, {&InGamePanel::m_pButtonD, "ButtonD", {640.f, -440.f}},
      {&InGamePanel::m_pButtonE, "ButtonE", {490.f, -440.f}}, {&InGamePanel::m_pButtonF, "ButtonF", {-400.f, -100.f}},
      {&InGamePanel::m_pButtonG, "ButtonG", {490.f, -290.f}}, {&InGamePanel::m_pButtonH, "ButtonH", {840.f, 20.f}},
      {&InGamePanel::m_pButtonI, "ButtonI", {690.f, 20.f}},   {&InGamePanel::m_pButtonJ, "ButtonJ", {540.f, 20.f}},
      {&InGamePanel::m_pButtonK, "ButtonK", {340.f, -290.f}}, {&InGamePanel::m_pButtonL, "ButtonL", {-400.f, -300.f}},
      {&InGamePanel::m_pButtonM, "ButtonM", {840.f, 170.f}},  {&InGamePanel::m_pButtonN, "ButtonN", {690.f, 170.f}},
      {&InGamePanel::m_pButtonO, "ButtonO", {540.f, 170.f}},  {&InGamePanel::m_pButtonP, "ButtonP", {390.f, 170.f}},
      {&InGamePanel::m_pButtonQ, "ButtonQ", {240.f, 170.f}},  {&InGamePanel::m_pButtonR, "ButtonR", {90.f, 170.f}},
  };
  // The cast-free assignment through the member pointer fills the panel's own handle, so after
  // this loop all the letter buttons exist.
  for (const Place& p : letters) this->*p.field = &MakeButton(root, p.name, p.at);
  // Dereferences the handles of A and C, so it has to come after the loop that fills them.
  AddHudButtonSprites(*m_pButtonA, *m_pButtonC);
  for (std::size_t i = 0; i < kMagicButtonCount; ++i) {
    // Index 0 is ButtonAA at x 170 and index 7 is ButtonAH at x 835, in steps of 95 for buttons 85
    // wide, which leaves a gap of 10.
    SmartButton& b = MakeButton(root, "ButtonA" + std::string(1, static_cast<char>('A' + i)),
                                {170.f + 95.f * static_cast<float>(i), 320.f}, 85.f);
    b.gameObject().SetActive(m_bActiveButtonMagic[i]);
    this->*kMagicButtons[i] = &b;
  }
  // Each slot button sits in its frame, which shows while the backpack has that slot; its first
  // child is the highlight of the chosen slot.
  for (std::size_t i = 0; i < kSlotButtonCount; ++i) {
    // Index 0 gives Z at x -400 and index 8 gives R at x 400.
    const std::string letter(1, static_cast<char>('Z' - i));
    eng::GameObject& frame =
        CreateUIObject(root, "Slot" + letter, {-400.f + 100.f * static_cast<float>(i), 460.f}, eng::Vector2(90.f));
    this->*kSlotButtons[i] = &MakeSlotButton(frame, "ButtonSlot" + letter);
  }
  // B, C and H have change-only setters, so their new objects take over the cached flags.
  SetButtonActive(m_pButtonB, m_bActiveButtonB);
  SetButtonActive(m_pButtonC, m_bActiveButtonC);
  SetButtonActive(m_pButtonH, m_bActiveButtonH);

  // Button K's interaction label: the prompt's back text and, over it, the front text in the
  // grade's colour.
  Text& kText = CreateText(m_pButtonK->gameObject(), "KText", {}, {0.f, 90.f}, {320.f, 40.f});
  // A child of the back text, stretched over it, so a single switch on the back text shows or
  // hides both.
  Text& kFront = CreateText(kText.gameObject(), "KTextFront", {});
  kFront.rectTransform().Stretch();
  kText.gameObject().SetActive(m_bActiveButtonK);
  m_pButtonKText = &kText;
  m_pButtonKTextFront = &kFront;

  Button& enterCity = CreateButton(root, "EnterCityButton", {-120.f, 300.f}, {200.f, 70.f});
  enterCity.gameObject().SetActive(m_bActiveEnterCityButton);
  m_pEnterCityButton = &enterCity.gameObject();
  Button& combat = CreateButton(root, "CombatButton", {120.f, 300.f}, {200.f, 70.f});
  combat.gameObject().SetActive(m_bActiveCombatButton);
  m_pCombatButton = &combat.gameObject();
}

void InGamePanel::BindHooks() {
  // From here on, input and quest code talk to this panel. UnbindHooks compares both registrations
  // with this object before it clears them.
  IPlayerInput::s_pInstance = this;
  QuestHud::SetCurrent(this);
  // Hands the quest code the press event of a HUD object, or null when that object carries no
  // SmartButton.
  QuestManager::s_hudButtonDown = [](eng::GameObject& object) -> eng::ui::Event<>* {
    SmartButton* button = object.GetComponent<SmartButton>();
    return button ? &button->onDown() : nullptr;
  };
  UIManager::s_screenParts.inGamePanelRoot = []() -> eng::GameObject* {
    InGamePanel* hud = Instance();
    return hud ? hud->m_pRootContainer.Get() : nullptr;
  };
  UIManager::s_screenParts.characterHeadRoot = []() -> eng::GameObject* {
    InGamePanel* hud = Instance();
    return hud ? hud->m_pCharacterHeadRoot.Get() : nullptr;
  };
  CharacterUIHooks& ui = CharacterServices::s_ui;
  // The lambdas capture nothing and fetch the instance at each call, so they hold no pointer to a
  // panel that may be gone.
  ui.activeAimCrosshair = [](bool a) { if (InGamePanel* hud = Instance()) hud->ActiveAimCrosshair(a); };
  ui.activeNormalCrosshair = [](bool a) { if (InGamePanel* hud = Instance()) hud->ActiveNormalCrosshair(a); };
  ui.activeButtonC = [](bool a) { if (InGamePanel* hud = Instance()) hud->ActiveButtonC(a); };
  ui.activeButtonH = [](bool a) { if (InGamePanel* hud = Instance()) hud->ActiveButtonH(a); };
  RoleInteractionWorld& interaction = RoleInteraction::s_world;
  interaction.showButtonK = [](bool shown) { if (InGamePanel* hud = Instance()) hud->ActiveButtonK(shown); };
  interaction.buttonKShown = [] { const InGamePanel* hud = Instance(); return hud && hud->activeButtonK(); };
  interaction.setButtonK = [](std::string_view text, EGrade grade) {
    InGamePanel* hud = Instance();
    if (!hud) return;
    // The text goes to both labels because the front one lies exactly over the back one;
    // GradeButtonK then colours only the front.
    for (const auto& label : {hud->m_pButtonKText, hud->m_pButtonKTextFront})
      if (eng::ui::Text* t = label.Get()) t->SetText(std::string(text));
    hud->GradeButtonK(grade);
  };
  Role::s_hud.showMagicButton = [](std::int32_t index, bool show, EMagicType magic) {
    InGamePanel* hud = Instance();
    // A negative index must be turned away before the cast, which would make it a huge unsigned
    // number.
    if (!hud || index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    // The sprite is written only when the button is to be shown; hiding leaves it as it is. An
    // index that is too large gives no button here and is logged by ActiveButtonMagic below.
    if (SmartButton* button = hud->MagicButton(i); button && show)
      if (const UIManager* manager = UIManager::Instance())
        if (auto* image = button->gameObject().GetComponent<eng::ui::Image>())
          image->SetSprite(manager->GetMagicSprite(magic));
    hud->ActiveButtonMagic(i, show);
  };
  Role::s_hud.showExitButton = [](bool shown) {
    // Button J has no cached flag, so each call goes straight to its object.
    if (InGamePanel* hud = Instance()) SetButtonActive(hud->m_pButtonJ, shown);
  };
  Helicopter::s_flightButtons = [](bool flying) {
    if (InGamePanel* hud = Instance()) hud->ShowFlightButtons(flying);
  };
  BindStatusHooks();
}

void InGamePanel::ShowFlightButtons(bool flying) {
  const auto load = [](std::shared_ptr<const eng::ui::Sprite>& sprite, const char* name) {
    // Loaded on first use and kept in the panel's field, so later switches reuse it and a sprite
    // that is already set is not replaced.
    if (!sprite) sprite = eng::ui::Sprite::Create(name);
    return sprite;
  };
  const auto show = [](const eng::Handle<SmartButton>& button, const std::shared_ptr<const eng::ui::Sprite>& sprite) {
    if (SmartButton* b = button.Get())
      if (auto* image = b->gameObject().GetComponent<eng::ui::Image>()) image->SetSprite(sprite);
  };
  // Buttons D and E change only their picture here; the role operations bound to them stay the
  // same. The sprites for flying are not loaded until a flight begins.
  show(m_pButtonD, flying ? load(m_pVehicleUpSprite, "HUD/VehicleUp") : load(m_pJumpSprite, "HUD/Jump"));
  show(m_pButtonE, flying ? load(m_pVehicleDownSprite, "HUD/VehicleDown") : load(m_pCrouchSprite, "HUD/Crouch"));
}

void InGamePanel::UnbindHooks() {
  Helicopter::s_flightButtons = nullptr;
  // Cleared only while it still points here, so a panel that has registered since keeps its place.
  if (IPlayerInput::s_pInstance == this) IPlayerInput::s_pInstance = nullptr;
  if (QuestHud::Current() == this) {
    QuestHud::SetCurrent(nullptr);
    QuestManager::s_hudButtonDown = nullptr;
  }
  UnbindStatusHooks();
}

void InGamePanel::OnCreate() {
  SingletonComponent<InGamePanel>::OnCreate();
  // A second panel stops here, before it builds widgets or takes over the hooks.
  if (!IsAlive() || Instance() != this) return;
  // Each group is tested by one of its handles, so a supplied group is kept whole. The order
  // matters: the status parts need the root and the magic buttons that Build makes, because each
  // cool-down overlay is created inside its button.
  if (!m_pButtonA) Build();
  if (!m_pQuestText) BuildQuestParts();
  if (!m_pHealthBarImage) BuildStatusParts();
  if (!m_pCommandRoot) BuildMenuParts();
  // The lens, the toast and the hand are singletons. One that already exists is used; otherwise it
  // is created on a child of this panel.
  if (!LensEffect::Instance()) eng::ui::CreateUIObject(gameObject(), "LensEffect").AddComponent<LensEffect>();
  if (!StaminaToast::Instance()) eng::ui::CreateUIObject(gameObject(), "StaminaToast").AddComponent<StaminaToast>();
  if (!HandClickImage::Instance()) eng::ui::CreateUIObject(gameObject(), "HandClickImage").AddComponent<HandClickImage>();
  // Needs the overlays from BuildStatusParts, through which it finds the images of the magic
  // buttons.
  AwakeStatus();
  AwakeSlots();
  WriteMenuCaptions();
  // A supplied label can be active or not, so the cache takes the object's real state. Without
  // this the first ActiveButtonK call could be taken for no change.
  if (const eng::ui::Text* label = m_pButtonKText.Get()) m_bActiveButtonK = label->gameObject().activeSelf();
  AwakeLayout();
  // Comes last, so the hooks are set only when all the widgets they touch have been made.
  BindHooks();
}

// Sends OnUpdate back to waiting for a started match with a player.
void InGamePanel::OnStart() { m_bInit = false; }

void InGamePanel::OnDestroy() {
  // A duplicate panel must not clear the hooks of the one in use. The test comes before the base
  // class runs, while this panel can still be the instance.
  if (Instance() == this) UnbindHooks();
  SingletonComponent<InGamePanel>::OnDestroy();
}

void InGamePanel::Reflect(eng::FieldTable& t) {
  // Each member is registered under a text name of its own, which does not follow when the member
  // is renamed. A supplied button A makes OnCreate skip Build altogether, so the other basic
  // controls then have to be supplied with it.
  t.Add("m_pButtonA", &InGamePanel::m_pButtonA);
  t.Add("m_pButtonB", &InGamePanel::m_pButtonB);
  t.Add("m_pButtonC", &InGamePanel::m_pButtonC);
  t.Add("m_pButtonD", &InGamePanel::m_pButtonD);
  t.Add("m_pButtonE", &InGamePanel::m_pButtonE);
  t.Add("m_pButtonF", &InGamePanel::m_pButtonF);
  t.Add("m_pButtonG", &InGamePanel::m_pButtonG);
  t.Add("m_pButtonH", &InGamePanel::m_pButtonH);
  t.Add("m_pButtonI", &InGamePanel::m_pButtonI);
  t.Add("m_pButtonJ", &InGamePanel::m_pButtonJ);
  t.Add("m_pButtonK", &InGamePanel::m_pButtonK);
  t.Add("m_pButtonL", &InGamePanel::m_pButtonL);
  t.Add("m_pButtonM", &InGamePanel::m_pButtonM);
  t.Add("m_pButtonN", &InGamePanel::m_pButtonN);
  t.Add("m_pButtonO", &InGamePanel::m_pButtonO);
  t.Add("m_pButtonP", &InGamePanel::m_pButtonP);
  t.Add("m_pButtonQ", &InGamePanel::m_pButtonQ);
  t.Add("m_pButtonR", &InGamePanel::m_pButtonR);
  t.Add("m_pButtonAA", &InGamePanel::m_pButtonAA);
  t.Add("m_pButtonAB", &InGamePanel::m_pButtonAB);
  t.Add("m_pButtonAC", &InGamePanel::m_pButtonAC);
  t.Add("m_pButtonAD", &InGamePanel::m_pButtonAD);
  t.Add("m_pButtonAE", &InGamePanel::m_pButtonAE);
  t.Add("m_pButtonAF", &InGamePanel::m_pButtonAF);
  t.Add("m_pButtonAG", &InGamePanel::m_pButtonAG);
  t.Add("m_pButtonAH", &InGamePanel::m_pButtonAH);
  t.Add("m_pButtonSlotZ", &InGamePanel::m_pButtonSlotZ);
  t.Add("m_pButtonSlotY", &InGamePanel::m_pButtonSlotY);
  t.Add("m_pButtonSlotX", &InGamePanel::m_pButtonSlotX);
  t.Add("m_pButtonSlotW", &InGamePanel::m_pButtonSlotW);
  t.Add("m_pButtonSlotV", &InGamePanel::m_pButtonSlotV);
  t.Add("m_pButtonSlotU", &InGamePanel::m_pButtonSlotU);
  t.Add("m_pButtonSlotT", &InGamePanel::m_pButtonSlotT);
  t.Add("m_pButtonSlotS", &InGamePanel::m_pButtonSlotS);
  t.Add("m_pButtonSlotR", &InGamePanel::m_pButtonSlotR);
  t.Add("m_pEnterCityButton", &InGamePanel::m_pEnterCityButton);
  t.Add("m_pCombatButton", &InGamePanel::m_pCombatButton);
  t.Add("m_pFixedJoystick", &InGamePanel::m_pFixedJoystick);
  t.Add("m_pNormalCrosshair", &InGamePanel::m_pNormalCrosshair);
  t.Add("m_pAimCrosshair", &InGamePanel::m_pAimCrosshair);
  t.Add("m_pButtonKText", &InGamePanel::m_pButtonKText);
  t.Add("m_pButtonKTextFront", &InGamePanel::m_pButtonKTextFront);
  t.Add("m_pCanvas", &InGamePanel::m_pCanvas);
  t.Add("m_pRootContainer", &InGamePanel::m_pRootContainer);
  t.Add("m_pCharacterHeadRoot", &InGamePanel::m_pCharacterHeadRoot);
  // The quest text stands for its group: when it is supplied, BuildQuestParts is skipped and the
  // mark and its text are not created either.
  t.Add("m_pQuestText", &InGamePanel::m_pQuestText);
  t.Add("m_pQuestMarkText", &InGamePanel::m_pQuestMarkText);
  t.Add("m_pQuestMarkRectTransform", &InGamePanel::m_pQuestMarkRectTransform);
  // Likewise decides for the status group. Status parts left empty are tolerated, since the code
  // that writes them tests each handle first.
  t.Add("m_pHealthBarImage", &InGamePanel::m_pHealthBarImage);
  t.Add("m_pManaBarImage", &InGamePanel::m_pManaBarImage);
  t.Add("m_pOverHealthBarImage1", &InGamePanel::m_pOverHealthBarImage1);
  t.Add("m_pOverHealthBarImage2", &InGamePanel::m_pOverHealthBarImage2);
  t.Add("m_pHungerImage", &InGamePanel::m_pHungerImage);
  t.Add("m_pThirstImage", &InGamePanel::m_pThirstImage);
  t.Add("m_pReloadTickerImage", &InGamePanel::m_pReloadTickerImage);
  t.Add("m_pRoundTimeText", &InGamePanel::m_pRoundTimeText);
  t.Add("m_pCoinText", &InGamePanel::m_pCoinText);
  t.Add("m_pRankText", &InGamePanel::m_pRankText);
  t.Add("m_pHeadHitGo", &InGamePanel::m_pHeadHitGo);
  t.Add("m_pShowBackPackText", &InGamePanel::m_pShowBackPackText);
  t.Add("m_pShowQuestText", &InGamePanel::m_pShowQuestText);
  t.Add("m_pShowCommandText", &InGamePanel::m_pShowCommandText);
  t.Add("m_pShowTransmitText", &InGamePanel::m_pShowTransmitText);
  t.Add("m_pShowLeaveText", &InGamePanel::m_pShowLeaveText);
  t.Add("m_pShowCityInfoText", &InGamePanel::m_pShowCityInfoText);
  t.Add("m_pShowWorkTableText", &InGamePanel::m_pShowWorkTableText);
  t.Add("m_pChallengeBossText", &InGamePanel::m_pChallengeBossText);
  t.Add("m_pADCoinText", &InGamePanel::m_pADCoinText);
  t.Add("m_pADNewItemText", &InGamePanel::m_pADNewItemText);
  t.Add("m_pADHealthText", &InGamePanel::m_pADHealthText);
  t.Add("m_pJText", &InGamePanel::m_pJText);
  t.Add("m_pShowPartnerPanelText", &InGamePanel::m_pShowPartnerPanelText);
  t.Add("m_pEnterCityText", &InGamePanel::m_pEnterCityText);
  t.Add("m_pCombatText", &InGamePanel::m_pCombatText);
  t.Add("m_pLevelTipsText", &InGamePanel::m_pLevelTipsText);
  // When this root is supplied, OnCreate skips BuildMenuParts.
  t.Add("m_pCommandRoot", &InGamePanel::m_pCommandRoot);
  t.Add("m_pCommandTakerRoot", &InGamePanel::m_pCommandTakerRoot);
}

}  // namespace hw
