// The HUD's layout editor: selecting, dragging and scaling controls with the slider above them,
// restoring the designed layout without storing, storing exactly the 27 editable controls, and
// nothing reaching the role while it is open.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/role.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_driver.h"
#include "foundation/settings/control_layout.h"
#include "foundation/settings/game_settings.h"
#include "foundation/text/text_table.h"
#include "platform/sandbox_fixture.h"
#include "ui/in_game_panel.h"
#include "ui/smart_button.h"

namespace {

using eng::ui::DriveResult;
using eng::ui::RectTransform;
using hw::GameSettings;
using hw::InGamePanel;

// Counts every button operation the HUD sends it.
class CountingRole : public hw::Role {
 public:
  int calls = 0;
// Each letter gets its down, held and up handlers, so a touch held over a frame and released adds
// at least three. The override keyword makes the build fail if hw::Role has no such handler for a
// letter.
#define COUNT(L)                                 \
  void OnTouchDown##L() override { ++calls; }   \
  void OnPressed##L() override { ++calls; }     \
  void OnTouchUp##L() override { ++calls; }
  // Only the listed letters are counted; a button that calls the handlers of another letter would
  // leave the count unchanged.
  COUNT(A) COUNT(B) COUNT(C) COUNT(D) COUNT(E) COUNT(G) COUNT(H) COUNT(I) COUNT(J) COUNT(K) COUNT(L)
  COUNT(R) COUNT(S) COUNT(T) COUNT(U) COUNT(V) COUNT(W) COUNT(X) COUNT(Y) COUNT(Z)
#undef COUNT
};

// The editing flag, the selected control and the loaded layout live in GameSettings and outlast a
// test, so they are cleared at both ends. The HUD is built after Load() because it applies the
// stored layout as it wakes.
class HudLayoutTest : public sandbox_testing::SandboxFixture {
 protected:
  HudLayoutTest() {
    GameSettings::IsEditingControlLayout = false;
    GameSettings::Instance().SelectedLayoutControl = {};
    GameSettings::Instance().Load();
    hud = engine().CreateObject("InGamePanel")->AddComponent<InGamePanel>();
    driver = std::make_unique<eng::ui::UIDriver>(hud->gameObject());
  }
  ~HudLayoutTest() override {
    GameSettings::IsEditingControlLayout = false;
    GameSettings::Instance().SelectedLayoutControl = {};
    // The order matters: loading after the prefs are emptied also rids the settings object of this
    // test's positions.
    prefs->DeleteAll();
    GameSettings::Instance().Load();
  }
  eng::Engine& engine() { return sandbox->engine(); }
  static RectTransform& Rect(eng::Component& c) { return *c.gameObject().GetComponent<RectTransform>(); }
  RectTransform& Button(const char* name) { return *hud->gameObject().transform().Find(std::string("Root/") + name)->gameObject().GetComponent<RectTransform>(); }
  eng::ui::Slider& Slider() { return *hud->m_pCustomInputScaleSlider; }
  void OpenEditor() {
    hud->OpenLayoutEditor();
    sandbox->Step();
  }
  // The slider sits the control's scaled height and ten units above its place.
  void ExpectSliderAbove(const RectTransform& control) {
    const RectTransform& slider = Rect(Slider());
    EXPECT_TRUE(slider.gameObject().activeSelf());
    // The gap grows with the scale: a control 100 units high at scale 1.5 puts the slider 100 *
    // 1.5 + 10 = 160 units above it. The x scale can serve for the height because the editor
    // scales both axes alike.
    const float above = control.rect().height() * control.localScale().x + 10.f;
    EXPECT_NEAR(slider.position().x, control.position().x, 1e-3f);
    EXPECT_NEAR(slider.position().y, control.position().y + above, 1e-3f);
  }
  std::set<std::string> LayoutKeysStored() const {
    std::set<std::string> keys;
    // Other settings share the same prefs, so the layout's keys are picked out by their prefix, as
    // in CIButtonAX.
    for (const auto& [key, value] : prefs->entries())
      if (key.starts_with("CI")) keys.insert(key);
    return keys;
  }

  InGamePanel* hud = nullptr;
  std::unique_ptr<eng::ui::UIDriver> driver;
};

TEST_F(HudLayoutTest, TheAwakeWritesTheCaptionsAndKeepsAControlStoredAtTheOrigin) {
  // The fixture's HUD woke before the values below existed, so it is removed and another is
  // created after the load. From here on hud and driver must not be used.
  engine().DestroyImmediate(&hud->gameObject());
  prefs->SetFloat("CIButtonCX", 0.f);
  prefs->SetFloat("CIButtonCY", 0.f);
  // This scale is there to be ignored: a position at the origin counts as unset and its scale is
  // dropped with it, which is why a scale of 1 is expected below.
  prefs->SetFloat("CIButtonCS", 2.f);
  prefs->SetFloat("CIFixedJoystickX", -500.f);
  prefs->SetFloat("CIFixedJoystickY", -100.f);
  prefs->SetFloat("CIFixedJoystickS", 0.5f);
  GameSettings::Instance().Load();
  InGamePanel* fresh = engine().CreateObject("Hud")->AddComponent<InGamePanel>();
  EXPECT_EQ(fresh->m_pCustomInputResetText->text(), hw::TextTable::Text_RestoreDefaults());
  EXPECT_EQ(fresh->m_pCustomInputConfirmText->text(), hw::TextTable::Text_SetupComplete());
  EXPECT_FALSE(fresh->m_pCustomInputResetButton->activeSelf());
  EXPECT_FALSE(fresh->m_pCustomInputConfirmButton->activeSelf());
  const RectTransform& c = Rect(*fresh->m_pButtonC);
  EXPECT_EQ(c.anchoredPosition(), eng::Vector2(790.f, -150.f)) << "(0, 0) is nothing stored";
  EXPECT_FLOAT_EQ(c.localScale().x, 1.f);
  const RectTransform& stick = Rect(*fresh->m_pFixedJoystick);
  EXPECT_EQ(stick.anchoredPosition(), eng::Vector2(-500.f, -100.f));
  EXPECT_FLOAT_EQ(stick.localScale().x, 0.5f);
  // The defaults were captured before the stored layout moved the joystick.
  EXPECT_EQ(GameSettings::Instance().DefaultPosition[0], eng::Vector2(-680.f, -280.f));
}

TEST_F(HudLayoutTest, APressSelectsADragMovesAndTheSliderScalesWhileNothingReachesTheRole) {
  CountingRole* role = engine().CreateObject("Role")->AddComponent<CountingRole>();
  // A disabled role still receives the HUD's calls, as the count at the end of the test shows.
  role->SetEnabled(false);
  hud->SetInPutListener(role);
  OpenEditor();
  RectTransform& c = Button("ButtonC");
  const eng::Vector2 start = c.anchoredPosition();
  ASSERT_EQ(driver->Press("Root/ButtonC"), DriveResult::Ok);
  // The press alone selects the control; no movement or release is needed for the slider to
  // appear.
  EXPECT_EQ(GameSettings::Instance().SelectedLayoutControl.Get(), &c);
  ExpectSliderAbove(c);
  EXPECT_FLOAT_EQ(Slider().value(), 1.f);
  ASSERT_EQ(driver->Release("Root/ButtonC"), DriveResult::Ok);

  ASSERT_EQ(driver->Drag("Root/ButtonC", {60.f, -30.f}), DriveResult::Ok);
  // The control moves by exactly the finger's offset, measured from where it stood before the
  // press, so the press and release above must not have shifted it.
  EXPECT_EQ(c.anchoredPosition(), start + eng::Vector2(60.f, -30.f));
  ExpectSliderAbove(c);

  ASSERT_EQ(eng::ui::UIDriver(hud->gameObject()).SetSlider("Root/CustomInputScaleSlider", 1.5f), DriveResult::Ok);
  EXPECT_FLOAT_EQ(c.localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(c.localScale().y, 1.5f);
  ExpectSliderAbove(c);

  // The joystick is selected and moved the same way, and reads no input meanwhile.
  eng::ui::Joystick& stick = *hud->m_pFixedJoystick;
  const eng::Vector2 stickStart = Rect(stick).anchoredPosition();
  // One drag both selects the joystick, taking over from ButtonC, and moves it.
  ASSERT_EQ(driver->Drag("Root/FixedJoystick", {40.f, 25.f}), DriveResult::Ok);
  EXPECT_EQ(GameSettings::Instance().SelectedLayoutControl.Get(), &Rect(stick));
  EXPECT_EQ(Rect(stick).anchoredPosition(), stickStart + eng::Vector2(40.f, 25.f));
  EXPECT_FALSE(stick.isPressed());
  EXPECT_EQ(stick.input(), eng::Vector2(0.f));
  // A slot button moves too, though the layout keeps nothing of it.
  ASSERT_EQ(driver->Press("Root/SlotZ/ButtonSlotZ"), DriveResult::Ok);
  // The frame between press and release matters: a held button would report to the role during it,
  // so the zero below covers the down, held and up calls.
  sandbox->Step();
  ASSERT_EQ(driver->Release("Root/SlotZ/ButtonSlotZ"), DriveResult::Ok);
  EXPECT_EQ(GameSettings::Instance().SelectedLayoutControl.Get(), &Rect(*hud->m_pButtonSlotZ));
  EXPECT_EQ(role->calls, 0);

  // Closed again, the same touches drive the role.
  hud->OnCustomInputConfirmButton();
  ASSERT_EQ(driver->Press("Root/ButtonC"), DriveResult::Ok);
  sandbox->Step();
  ASSERT_EQ(driver->Release("Root/ButtonC"), DriveResult::Ok);
  // Down, at least one held frame and up make three. This also shows that the zero above came from
  // the editor and not from a role that was never connected.
  EXPECT_GE(role->calls, 3);
}

TEST_F(HudLayoutTest, AScaleWithoutASelectionChangesNothing) {
  OpenEditor();
  // The handler is called directly, without the slider, to reach the case where no control has
  // been selected.
  hud->OnCustomInputScaleChanged(2.f);
  for (RectTransform* c : hud->Controls()) {
    if (c) {
      EXPECT_FLOAT_EQ(c->localScale().x, 1.f);
    }
  }
}

TEST_F(HudLayoutTest, RestoringTheDefaultsStoresNothingAndConfirmStoresTheTwentySevenControls) {
  OpenEditor();
  RectTransform& a = Button("ButtonA");
  const eng::Vector2 designed = a.anchoredPosition();
  // The drag also selects ButtonA, which gives the scale change on the next line a control to work
  // on.
  ASSERT_EQ(driver->Drag("Root/ButtonA", {-100.f, 50.f}), DriveResult::Ok);
  hud->OnCustomInputScaleChanged(1.8f);
  hud->OnCustomInputResetButton();
  EXPECT_EQ(a.anchoredPosition(), designed);
  EXPECT_FLOAT_EQ(a.localScale().x, 1.f);
  EXPECT_FALSE(Slider().gameObject().activeSelf());
  EXPECT_TRUE(GameSettings::IsEditingControlLayout) << "the editor stays open";
  // Dragging, scaling and restoring all leave the prefs alone; the layout is written at the
  // confirm below.
  EXPECT_TRUE(LayoutKeysStored().empty());

  ASSERT_EQ(driver->Click("Root/OnCustomInputConfirmButton"), DriveResult::Ok);
  EXPECT_FALSE(GameSettings::IsEditingControlLayout);
  EXPECT_FALSE(hud->m_pCustomInputResetButton->activeSelf());
  EXPECT_FALSE(hud->m_pCustomInputConfirmButton->activeSelf());
  std::set<std::string> expected;
  // Each control has an X, a Y and an S key, so 27 controls make 81 keys. Comparing whole sets
  // catches a key too many as well as one missing.
  for (std::size_t i = 0; i < hw::kLayoutControlCount; ++i)
    for (hw::LayoutKey k : {hw::LayoutKey::X, hw::LayoutKey::Y, hw::LayoutKey::S}) expected.insert(hw::LayoutKeyName(i, k));
  EXPECT_EQ(LayoutKeysStored(), expected) << "the slot and panel buttons keep no layout";
  // The restored values are what gets stored: ButtonA is back at its designed place and scale 1,
  // with nothing left of the drag or the 1.8.
  EXPECT_FLOAT_EQ(prefs->GetFloat("CIButtonAX"), designed.x);
  EXPECT_FLOAT_EQ(prefs->GetFloat("CIButtonAY"), designed.y);
  EXPECT_FLOAT_EQ(prefs->GetFloat("CIButtonAS"), 1.f);
}

}  // namespace
