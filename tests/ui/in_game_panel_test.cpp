// The HUD: its button table driving a role, the bindings' life, the layout editor and the
// secondary pointer, the movement step with its snapping, the change-only setters and hooks.
#include "ui/in_game_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/character_services.h"
#include "characters/role.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/settings/game_settings.h"
#include "foundation/ui/ui_manager.h"
#include "platform/sandbox_fixture.h"
#include "ui/smart_button.h"

namespace {

using eng::ui::DriveResult;
using hw::InGamePanel;

// A role that writes down every button operation it receives ("DownA", "HeldAA", "UpZ").
class RecordingRole : public hw::Role {
 public:
  // Calls in arrival order. The tests mostly compare the whole vector, so an extra, missing or
  // reordered call fails just as a wrong one does.
  std::vector<std::string> log;

// The argument is used twice: ## pastes it into the method names and # turns it into the text
// logged. RECORD(AA) overrides OnTouchDownAA, OnPressedAA and OnTouchUpAA, which log "DownAA",
// "HeldAA" and "UpAA". Because of override, a letter without matching virtuals in the base stops
// the build.
#define RECORD(L)                                              \
  void OnTouchDown##L() override { log.push_back("Down" #L); } \
  void OnPressed##L() override { log.push_back("Held" #L); }   \
  void OnTouchUp##L() override { log.push_back("Up" #L); }
  // F, O and Q are not in the list. The button table below expects ButtonF to log A's calls, and
  // ButtonO and ButtonQ to log nothing.
  RECORD(A) RECORD(B) RECORD(C) RECORD(D) RECORD(E) RECORD(G) RECORD(H) RECORD(I) RECORD(J) RECORD(K)
  RECORD(L) RECORD(M) RECORD(N) RECORD(P) RECORD(R) RECORD(S) RECORD(T) RECORD(U) RECORD(V) RECORD(W)
  RECORD(X) RECORD(Y) RECORD(Z) RECORD(AA) RECORD(AB) RECORD(AC) RECORD(AD) RECORD(AE) RECORD(AF)
  RECORD(AG) RECORD(AH)
#undef RECORD
};

// Gives each test a fresh HUD inside the sandbox and a driver that finds controls by path below
// the HUD's object. The helpers prepend "Root/", so tests name a control as "ButtonA" or
// "SlotZ/ButtonSlotZ".
class HudTest : public sandbox_testing::SandboxFixture {
 protected:
  HudTest() {
    // Both values are static and shared by all tests in the process, so they are set before the
    // HUD is created and its start-up cannot see what another test left.
    hw::GameSettings::IsEditingControlLayout = false;
    hw::GameManager::m_eRuntimePlatform = eng::RuntimePlatform::LinuxPlayer;
    hud = engine().CreateObject("InGamePanel")->AddComponent<InGamePanel>();
    // The driver is tied to this HUD's object. Tests that destroy the HUD must not go through the
    // driver afterwards.
    driver = std::make_unique<eng::ui::UIDriver>(hud->gameObject());
  }
  // Some tests end with the editor flag on or a touch platform selected. Resetting here keeps that
  // from reaching tests outside this fixture.
  ~HudTest() override {
    hw::GameSettings::IsEditingControlLayout = false;
    hw::GameManager::m_eRuntimePlatform = eng::RuntimePlatform::LinuxPlayer;
  }

  eng::Engine& engine() { return sandbox->engine(); }
  // The role sits on an object of its own, so a test can destroy it without touching the HUD. The
  // engine owns it, and the returned reference is good only until that object is destroyed.
  RecordingRole& NewRole(const std::string& name) {
    RecordingRole* role = engine().CreateObject(name)->AddComponent<RecordingRole>();
    role->SetEnabled(false);  // a recorder, not a body: it takes no frames
    return *role;
  }
  // ASSERT in a helper leaves only the helper: the test is marked failed but carries on with its
  // next line.
  void Press(const std::string& path) { ASSERT_EQ(driver->Press("Root/" + path), DriveResult::Ok) << path; }
  void Release(const std::string& path) { ASSERT_EQ(driver->Release("Root/" + path), DriveResult::Ok) << path; }
  // A whole touch: press, one frame held, release.
  void Touch(const std::string& path) {
    // The frame in between is what produces the hold. Without the Step a touch of ButtonA would
    // log DownA and UpA but no HeldA.
    Press(path);
    sandbox->Step();
    Release(path);
  }
  // Sends a raw pointer event, so the test can choose the button and action itself. Reach supplies
  // the control's position, and the event system decides from that point what is hit.
  void PointerAt(const std::string& path, eng::PointerButton button, eng::PointerAction action) {
    eng::Vector2 at{0.f};
    ASSERT_EQ(driver->Reach("Root/" + path, &at), DriveResult::Ok);
    eng::ui::EventSystem::Of(engine()).Dispatch({7, button, action, at});
  }

  InGamePanel* hud = nullptr;
  std::unique_ptr<eng::ui::UIDriver> driver;
};

using Log = std::vector<std::string>;

TEST_F(HudTest, EachButtonDrivesItsLettersPressHoldAndReleaseAsTheTableSays) {
  RecordingRole& role = NewRole("Role");
  hud->SetInPutListener(&role);
  // Touch asserts that each press lands, so B and the magic buttons are switched on before the
  // table is walked.
  hud->ActiveButtonB(true);
  for (std::size_t i = 0; i < InGamePanel::kMagicButtonCount; ++i) hud->ActiveButtonMagic(i, true);
  const struct {
    const char* button;
    Log calls;
  } table[] = {
      {"ButtonA", {"DownA", "HeldA", "UpA"}},  {"ButtonB", {"DownB", "HeldB", "UpB"}},
      {"ButtonC", {"DownC", "HeldC", "UpC"}},  {"ButtonD", {"DownD", "HeldD", "UpD"}},
      {"ButtonE", {"DownE", "HeldE", "UpE"}},  {"ButtonF", {"DownA", "HeldA", "UpA"}},
      {"ButtonG", {"DownG", "HeldG", "UpG"}},  {"ButtonH", {"DownH", "HeldH", "UpH"}},
      {"ButtonI", {"DownI", "HeldI", "UpI"}},  {"ButtonJ", {"DownJ", "HeldJ", "UpJ"}},
      {"ButtonK", {"DownK", "HeldK", "UpK"}},  {"ButtonL", {"DownL", "HeldL", "UpL"}},
      {"ButtonM", {"DownM"}},                  {"ButtonN", {}},
      {"ButtonO", {}},                         {"ButtonP", {"DownP"}},
      {"ButtonQ", {}},                         {"ButtonR", {}},
      {"ButtonAA", {"DownAA", "HeldAA"}},      {"ButtonAB", {"DownAB", "HeldAB"}},
      {"ButtonAC", {"DownAC", "HeldAC"}},      {"ButtonAD", {"DownAD", "HeldAD"}},
      {"ButtonAE", {"DownAE", "HeldAE"}},      {"ButtonAF", {"DownAF", "HeldAF"}},
      {"ButtonAG", {"DownAG", "HeldAG"}},      {"ButtonAH", {"DownAH", "HeldAH"}},
      {"SlotZ/ButtonSlotZ", {"DownZ", "HeldZ", "UpZ"}}, {"SlotY/ButtonSlotY", {"DownY", "HeldY", "UpY"}},
      {"SlotX/ButtonSlotX", {"DownX", "HeldX", "UpX"}}, {"SlotW/ButtonSlotW", {"DownW", "HeldW", "UpW"}},
      {"SlotV/ButtonSlotV", {"DownV", "HeldV", "UpV"}}, {"SlotU/ButtonSlotU", {"DownU", "HeldU", "UpU"}},
      {"SlotT/ButtonSlotT", {"DownT", "HeldT", "UpT"}}, {"SlotS/ButtonSlotS", {"DownS", "HeldS", "UpS"}},
      {"SlotR/ButtonSlotR", {"DownR", "HeldR", "UpR"}},
  };
  // The rows that break the pattern matter most. ButtonF drives A's methods, M and P pass on only
  // the press, AA to AH have no release, and N, O, Q and R accept the touch but call nothing. The
  // role's R methods belong to ButtonSlotR, not to ButtonR.
  for (const auto& row : table) {
    role.log.clear();
    Touch(row.button);
    EXPECT_EQ(role.log, row.calls) << row.button;
  }
  // The slot buttons are slots 0 to 8 in order.
  EXPECT_EQ(hud->SlotButton(0), hud->m_pButtonSlotZ.Get());
  EXPECT_EQ(hud->SlotButton(8), hud->m_pButtonSlotR.Get());
  // One past the last slot gives null, so callers can probe an index without knowing the count.
  EXPECT_EQ(hud->SlotButton(9), nullptr);
}

TEST_F(HudTest, AHeldButtonCallsTheHoldEveryFrameUntilReleased) {
  RecordingRole& role = NewRole("Role");
  hud->SetInPutListener(&role);
  Press("ButtonA");
  EXPECT_EQ(role.log, Log{"DownA"}) << "the hold starts with the first frame after the press";
  for (int i = 0; i < 3; ++i) sandbox->Step();
  Release("ButtonA");
  // A frame after the release: a hold that was still running would add a fourth HeldA.
  sandbox->Step();
  EXPECT_EQ(role.log, (Log{"DownA", "HeldA", "HeldA", "HeldA", "UpA"}));
}

TEST_F(HudTest, BindingTwiceDoublesEveryCallAndRemovingLeavesNothingOfTheFirstRole) {
  RecordingRole& first = NewRole("First");
  hud->SetInPutListener(&first);
  // Binding adds listeners and does not replace those already there. Each event then reaches the
  // role twice, and both Down calls come before the first Held.
  hud->SetInPutListener(&first);
  hud->ActiveButtonMagic(0, true);
  Touch("ButtonAA");
  EXPECT_EQ(first.log, (Log{"DownAA", "DownAA", "HeldAA", "HeldAA"}));

  RecordingRole& second = NewRole("Second");
  first.log.clear();
  // Has to come before the new binding. As bindings add up, the first role would otherwise go on
  // receiving calls beside the second.
  hud->RemoveAllInPutListener();
  hud->SetInPutListener(&second);
  // One button of each kind: a plain one, a magic one without a release, a slot and a press-only
  // one.
  for (const char* b : {"ButtonA", "ButtonAA", "SlotR/ButtonSlotR", "ButtonM"}) Touch(b);
  EXPECT_TRUE(first.log.empty()) << testing::PrintToString(first.log);
  EXPECT_EQ(second.log, (Log{"DownA", "HeldA", "UpA", "DownAA", "HeldAA", "DownR", "HeldR", "UpR", "DownM"}));
}

TEST_F(HudTest, ABindingWithoutAMatchOrARoleDoesNothingAndADestroyedRoleIsNotCalled) {
  RecordingRole& role = NewRole("Role");
  hw::IMatch::SetInstance(nullptr);
  hud->SetInPutListener(&role);
  // The match is put back before the null role is tried, so that this second binding can be
  // refused only because of the role.
  hw::IMatch::SetInstance(&sandbox->match());
  hud->SetInPutListener(nullptr);
  Touch("ButtonA");
  EXPECT_TRUE(role.log.empty());

  hud->SetInPutListener(&role);
  engine().DestroyImmediate(&role.gameObject());
  Touch("ButtonA");  // would reach freed memory if the listener outlived its role
  // The listener is gone from the button, not merely skipped when the event fires.
  EXPECT_EQ(hud->m_pButtonA->onDown().listenerCount(), 0);
}

TEST_F(HudTest, WhileTheLayoutIsEditedNoEventReachesTheRoleAndAPressSelectsTheControl) {
  RecordingRole& role = NewRole("Role");
  hud->SetInPutListener(&role);
  // Held before the editor opens: neither the hold nor the release gets through.
  Press("ButtonA");
  // The flag changes in the middle of a press, so the hold and the release both fall into editing
  // time.
  hw::GameSettings::IsEditingControlLayout = true;
  sandbox->Step();
  Release("ButtonA");
  EXPECT_EQ(role.log, Log{"DownA"});
  // A press while editing selects the control and calls nothing.
  Touch("ButtonC");
  EXPECT_EQ(role.log, Log{"DownA"});
  // What gets selected is the RectTransform on the button's object, not the button component.
  EXPECT_EQ(hw::GameSettings::Instance().SelectedLayoutControl.Get(),
            hud->m_pButtonC->gameObject().GetComponent<eng::ui::RectTransform>());
}

TEST_F(HudTest, TheSecondaryPointerButtonNeitherPressesNorReleases) {
  RecordingRole& role = NewRole("Role");
  hud->SetInPutListener(&role);
  PointerAt("ButtonD", eng::PointerButton::Secondary, eng::PointerAction::Down);
  PointerAt("ButtonD", eng::PointerButton::Secondary, eng::PointerAction::Up);
  EXPECT_TRUE(role.log.empty());

  // Now with the primary press already down. Had the secondary release ended it, the log would
  // show UpD and the next frame would add no HeldD.
  Press("ButtonD");
  PointerAt("ButtonD", eng::PointerButton::Secondary, eng::PointerAction::Down);
  PointerAt("ButtonD", eng::PointerButton::Secondary, eng::PointerAction::Up);
  sandbox->Step();
  EXPECT_EQ(role.log, (Log{"DownD", "HeldD"})) << "still held after the secondary release";
  Release("ButtonD");
  EXPECT_EQ(role.log.back(), "UpD");
}

TEST_F(HudTest, AButtonHiddenWhileHeldReleasesItsRole) {
  RecordingRole& role = NewRole("Role");
  hud->SetInPutListener(&role);
  Press("ButtonC");
  // Hiding the button sends the release by itself; the test never lifts the pointer. Showing it
  // again does not resume the press, so the frame that follows logs no HeldC.
  hud->ActiveButtonC(false);
  hud->ActiveButtonC(true);
  sandbox->Step();
  EXPECT_EQ(role.log, (Log{"DownC", "UpC"}));
  EXPECT_FALSE(hud->m_pButtonC->isPressed());
}

class HudMovementTest : public HudTest {
 protected:
  // The match started with a player: the first frame only initialises.
  void StartWithPlayer() {
    player = sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true);
    ASSERT_NE(player, nullptr);
    // The player and the Start state must both be in place before the Step, since the HUD
    // initialises only in a frame that finds both. Movement can be checked from the following
    // frame on.
    sandbox->match().m_pPlayer = player;
    sandbox->match().m_eMatchState = hw::EMatchState::Start;
    sandbox->Step();
    ASSERT_TRUE(hud->m_bInit);
  }
  hw::Character* player = nullptr;
};

TEST_F(HudMovementTest, TheHudWaitsForTheStartedMatchWithAPlayerAndThenHidesButtonO) {
  sandbox->match().m_eMatchState = hw::EMatchState::Start;
  sandbox->Step();
  EXPECT_FALSE(hud->m_bInit) << "no player yet";
  EXPECT_EQ(driver->IsActive("Root/ButtonO"), true);
  StartWithPlayer();
  EXPECT_EQ(driver->IsActive("Root/ButtonO"), false);
}

TEST_F(HudMovementTest, TouchPlatformsReadTheSnappedJoystickAndOthersTheLeftStick) {
  StartWithPlayer();
  hw::GameManager* gm = hw::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // The two axes differ in size and sign, so a swapped or negated axis would show.
  gm->m_fLeftStickHorizontal = 0.25f;
  gm->m_fLeftStickVertical = -0.5f;
  eng::ui::Joystick& stick = *hud->m_pFixedJoystick;
  stick.SetSnapX(true);
  stick.SetSnapY(true);
  // Angles are measured from straight up, so x is the sine and y the cosine. Ten degrees at 0.8
  // gives about (0.14, 0.79), which snapping turns into (0, 1). Reading (0.25, -0.5) instead
  // proves the left stick is the source.
  const float rad = 10.f * 3.14159265f / 180.f;
  ASSERT_EQ(driver->DragJoystick("Root/FixedJoystick", {0.8f * std::sin(rad), 0.8f * std::cos(rad)}), DriveResult::Ok);
  sandbox->Step();
  EXPECT_EQ(hud->m_vAxis, eng::Vector2(0.25f, -0.5f)) << "a desktop reads the left stick, not the joystick";

  const struct {
    eng::RuntimePlatform platform;
    float degreesFromUp;
    eng::Vector2 axis;
  } cases[] = {
      {eng::RuntimePlatform::Android, 10.f, {0.f, 1.f}},        // slightly diagonal: straight up
      {eng::RuntimePlatform::IPhonePlayer, 45.f, {1.f, 1.f}},   // diagonal: both axes
      {eng::RuntimePlatform::WebGLPlayer, 90.f, {1.f, 0.f}},    // sideways: no vertical
      {eng::RuntimePlatform::Android, 170.f, {0.f, -1.f}},
  };
  // At 45 degrees both parts are about 0.57 and each snaps to 1. At 170 degrees x is only about
  // 0.14 and y about -0.79, giving (0, -1).
  for (const auto& c : cases) {
    hw::GameManager::m_eRuntimePlatform = c.platform;
    const float a = c.degreesFromUp * 3.14159265f / 180.f;
    ASSERT_EQ(driver->DragJoystick("Root/FixedJoystick", {0.8f * std::sin(a), 0.8f * std::cos(a)}), DriveResult::Ok);
    sandbox->Step();
    EXPECT_EQ(hud->m_vAxis, c.axis) << c.degreesFromUp << " degrees";
  }
  // Without a player the joystick is still read.
  sandbox->match().m_pPlayer = nullptr;
  ASSERT_EQ(driver->DragJoystick("Root/FixedJoystick", {0.f, -0.8f}), DriveResult::Ok);
  sandbox->Step();
  EXPECT_EQ(hud->m_vAxis, eng::Vector2(0.f, -1.f));
}

TEST_F(HudTest, SettersTouchTheirObjectOnlyOnAChange) {
  eng::GameObject& c = hud->m_pButtonC->gameObject();
  c.SetActive(false);  // from outside: a setter writing its cached value leaves it so
  // The setter's cached value is already true, so it returns without writing and the object stays
  // hidden.
  hud->ActiveButtonC(true);
  EXPECT_FALSE(c.activeSelf());
  // Going through false makes the next true a real change, which does reach the object.
  hud->ActiveButtonC(false);
  hud->ActiveButtonC(true);
  EXPECT_TRUE(c.activeSelf());

  // Button K's setter switches the label, never the button.
  EXPECT_FALSE(hud->activeButtonK());
  hud->ActiveButtonK(true);
  EXPECT_EQ(driver->IsActive("Root/ButtonK/KText"), true);
  hud->ActiveButtonK(false);
  EXPECT_EQ(driver->IsActive("Root/ButtonK/KText"), false);
  EXPECT_EQ(driver->IsActive("Root/ButtonK"), true);

  // The crosshairs, through the hooks the items call.
  hw::CharacterServices::s_ui.activeAimCrosshair(true);
  hw::CharacterServices::s_ui.activeNormalCrosshair(false);
  EXPECT_EQ(driver->IsActive("Root/AimCrosshair"), true);
  EXPECT_EQ(driver->IsActive("Root/NormalCrosshair"), false);
  // Magic buttons count from AA as 0, so index 3 is ButtonAD.
  hw::Role::s_hud.showMagicButton(3, true, hw::EMagicType{});
  EXPECT_EQ(driver->IsActive("Root/ButtonAD"), true);
  EXPECT_TRUE(hud->activeButtonMagic(3));
  hud->ActiveButtonMagic(8, true);  // beyond AH: refused, nothing to show
  EXPECT_FALSE(hud->activeButtonMagic(8));
}

TEST_F(HudTest, GradeButtonKColoursTheFrontLabelAndNoneKeepsTheColour) {
  eng::ui::Text& front = *hud->m_pButtonKTextFront;
  const eng::Vector4& purple = hw::StaticInfo::PurpleColor;
  const struct {
    hw::EGrade grade;
    eng::ui::Color color;
  } cases[] = {
      {hw::EGrade::Green, {0.f, 1.f, 0.f, 1.f}},
      {hw::EGrade::Gray, {1.f, 1.f, 1.f, 1.f}},
      {hw::EGrade::Blue, {0.f, 0.f, 1.f, 1.f}},
      {hw::EGrade::White, {1.f, 1.f, 1.f, 1.f}},
      {hw::EGrade::Purple, {purple.x, purple.y, purple.z, 1.f}},
      {hw::EGrade::Red, {1.f, 0.f, 0.f, 1.f}},
      {hw::EGrade::Yellow, {1.f, 0.92156863f, 0.015686275f, 1.f}},
  };
  // Gray and White both give white. Blue stands between them, so each has to write the colour
  // itself to pass.
  for (const auto& c : cases) {
    hud->GradeButtonK(c.grade);
    EXPECT_EQ(front.color(), c.color) << static_cast<int>(c.grade);
  }
  // None is stored as the grade but brings no colour of its own, so the yellow of the last row
  // stays.
  hud->GradeButtonK(hw::EGrade::None);
  EXPECT_EQ(hud->gradeButtonK(), hw::EGrade::None);
  EXPECT_EQ(front.color(), cases[6].color);
  front.SetColor(eng::ui::colors::black);
  hud->GradeButtonK(hw::EGrade::None);  // unchanged: not written again
  EXPECT_EQ(front.color(), eng::ui::colors::black);
}

TEST_F(HudTest, TheHudIsTheMatchsInputAndTheManagersScreenPartWhileItLives) {
  EXPECT_EQ(hw::IPlayerInput::s_pInstance, hud);
  ASSERT_TRUE(hw::UIManager::s_screenParts.inGamePanelRoot);
  EXPECT_EQ(hw::UIManager::s_screenParts.inGamePanelRoot(), hud->m_pRootContainer.Get());
  EXPECT_EQ(hw::UIManager::s_screenParts.characterHeadRoot(), hud->m_pCharacterHeadRoot.Get());
  engine().DestroyImmediate(&hud->gameObject());
  EXPECT_EQ(hw::IPlayerInput::s_pInstance, nullptr);
  // The hook can still be called after the HUD is gone and then answers null, not a pointer to a
  // destroyed object.
  EXPECT_EQ(hw::UIManager::s_screenParts.inGamePanelRoot(), nullptr);
}

TEST_F(HudTest, AwakeAppliesTheSavedControlLayout) {
  // The fixture's HUD was created before these values were stored, so a new one is needed to see
  // them applied.
  engine().DestroyImmediate(&hud->gameObject());
  eng::Prefs& store = eng::Prefs::Current();
  // The keys are built from the control's name plus X, Y or S: the first two become the anchored
  // position, the last the scale.
  store.SetFloat("CIButtonAX", 300.f);
  store.SetFloat("CIButtonAY", -200.f);
  store.SetFloat("CIButtonAS", 1.5f);
  // Load comes after the store is filled and before the new HUD is created, as the layout is
  // applied while the HUD wakes.
  hw::GameSettings::Instance().Load();
  InGamePanel* fresh = engine().CreateObject("Hud")->AddComponent<InGamePanel>();
  const auto& a = *fresh->m_pButtonA->gameObject().GetComponent<eng::ui::RectTransform>();
  EXPECT_EQ(a.anchoredPosition(), eng::Vector2(300.f, -200.f));
  EXPECT_FLOAT_EQ(a.localScale().x, 1.5f);
  const auto& c = *fresh->m_pButtonC->gameObject().GetComponent<eng::ui::RectTransform>();
  EXPECT_FLOAT_EQ(c.localScale().x, 1.f) << "a control with nothing stored keeps its place";
  // The settings outlive the test: back to nothing stored.
  store.SetFloat("CIButtonAX", 0.f);
  store.SetFloat("CIButtonAY", 0.f);
  store.SetFloat("CIButtonAS", 1.f);
  // Resetting the store is not enough: the settings instance keeps what it loaded until it loads
  // again.
  hw::GameSettings::Instance().Load();
}

}  // namespace
