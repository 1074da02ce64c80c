/*
 * Tests how the places and scales of the on-screen controls are captured, applied, confirmed,
 * reset and stored. Each test opens a HUD the way the game does, first capturing the design and
 * then applying what is saved, changes or seeds values, and opens another HUD to see what
 * survives. The in-memory settings and the preference store are separate: a restart clears the
 * first and reloads it from the second. A saved position at the origin stands for nothing saved,
 * which shapes several of the tests.
 */
#include "foundation/settings/control_layout.h"

#include <cmath>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "settings_fixture.h"
#include "ui_fixture.h"

namespace {

using eng::Vector2;
using eng::Vector3;
using hw::LayoutControls;
using hw::LayoutKey;
using hw::LayoutKeyName;

// Indices into the control names. The joystick is control 0, so its designed place is the origin,
// the very value that means nothing saved.
constexpr std::size_t kJoystick = 0, kButtonA = 1, kButtonK = 11;

class ControlLayout : public ui_testing::UITest, protected settings_testing::FreshSettings {
 protected:
  // A HUD as it is designed: control i at (10 i, -5 i), scale 1; without the controls named.
  LayoutControls MakeHud(std::initializer_list<std::size_t> missing = {}) {
    // The braces set each entry to null, and a control named in missing stays null, which is how
    // the settings learn that a HUD lacks it.
    LayoutControls controls{};
    eng::GameObject& hud = eng::ui::CreateUIObject(canvas, "HUD");
    for (std::size_t i = 0; i < hw::kLayoutControlCount; ++i) {
      if (std::find(missing.begin(), missing.end(), i) != missing.end()) continue;
      eng::GameObject& o = eng::ui::CreateUIObject(hud, std::string(hw::kLayoutControlNames[i]));
      controls[i] = &eng::ui::RectTransform::Of(o);
      controls[i]->SetAnchoredPosition(Designed(i));
    }
    return controls;
  }
  // What the HUD does when it is created.
  LayoutControls OpenHud(std::initializer_list<std::size_t> missing = {}) {
    LayoutControls controls = MakeHud(missing);
    // Capturing has to come first. After applying, the saved places would be taken for the design
    // and a reset could no longer bring the design back.
    settings().CaptureDefaultControlLayout(controls);
    settings().ApplySavedControlLayout(controls);
    return controls;
  }
  // Gives each control a place of its own, such as (30, -15) for control 3, so values mixed up
  // between controls or axes are noticed.
  static Vector2 Designed(std::size_t i) { return {10.f * static_cast<float>(i), -5.f * static_cast<float>(i)}; }
  void Restart() {
    // A new run: only the store is left.
    hw::GameSettings::ResetForTests();
    settings().Load();
  }
};

TEST_F(ControlLayout, TheEightyOneKeysNameEveryControlsPositionAndScale) {
  std::set<std::string> keys;
  for (std::size_t i = 0; i < hw::kLayoutControlCount; ++i)
    for (LayoutKey k : {LayoutKey::X, LayoutKey::Y, LayoutKey::S}) keys.insert(LayoutKeyName(i, k));
  // 27 controls times X, Y and S make 81. A set drops duplicates, so a smaller size would mean
  // that two values share a key and overwrite each other.
  EXPECT_EQ(keys.size(), 81u);
  EXPECT_EQ(LayoutKeyName(kJoystick, LayoutKey::X), "CIFixedJoystickX");
  EXPECT_EQ(LayoutKeyName(kButtonA, LayoutKey::Y), "CIButtonAY");
  EXPECT_EQ(LayoutKeyName(26, LayoutKey::S), "CIButtonAHS");
}

TEST_F(ControlLayout, AFreshInstallKeepsTheDesignAndConfirmingStoresItForEveryLaterHud) {
  settings().Load();
  LayoutControls hud = OpenHud();
  for (std::size_t i = 0; i < hw::kLayoutControlCount; ++i) {
    EXPECT_EQ(hud[i]->anchoredPosition(), Designed(i));
    EXPECT_EQ(hud[i]->localScale(), Vector3(1.f));
  }
  settings().SaveControlLayout(hud);
  // Index 3 is ButtonC, designed at (30, -15), so 30 is stored although the player never moved it.
  EXPECT_EQ(prefs->GetFloat("CIButtonCX", -1.f), Designed(3).x);
  EXPECT_EQ(prefs->GetFloat("CIButtonCS", -1.f), 1.f);
  // The joystick's designed place is (0, 0): stored, and still "nothing saved".
  EXPECT_TRUE(prefs->HasKey("CIFixedJoystickX"));
}

TEST_F(ControlLayout, AConfirmedPlaceAndScaleComeBackOnEveryLaterHudAndAfterARestart) {
  settings().Load();
  LayoutControls hud = OpenHud();
  hud[kButtonA]->SetAnchoredPosition({-200.f, 120.f});
  hud[kButtonA]->SetLocalScale({1.5f, 1.5f, 1.f});
  settings().SaveControlLayout(hud);

  // No restart here: the second HUD is a new set of objects at their designed places and gets the
  // layout from the settings in memory.
  LayoutControls next = OpenHud();
  EXPECT_EQ(next[kButtonA]->anchoredPosition(), Vector2(-200.f, 120.f));
  EXPECT_EQ(next[kButtonA]->localScale(), Vector3(1.5f, 1.5f, 1.f));
  EXPECT_EQ(settings().DefaultPosition[kButtonA], Designed(kButtonA));  // captured before applying

  Restart();
  LayoutControls afterRestart = OpenHud();
  EXPECT_EQ(afterRestart[kButtonA]->anchoredPosition(), Vector2(-200.f, 120.f));
  EXPECT_EQ(afterRestart[kButtonA]->localScale(), Vector3(1.5f, 1.5f, 1.f));
}

TEST_F(ControlLayout, APositionSavedAtTheOriginKeepsTheDesignedPlaceAndScale) {
  // The second value is not exactly zero, so the origin is tested with a tolerance. The stored
  // scale of 2 is ignored along with the position.
  for (const Vector2 saved : {Vector2(0.f), Vector2(5e-6f, -5e-6f)}) {
    prefs->SetFloat("CIButtonAX", saved.x);
    prefs->SetFloat("CIButtonAY", saved.y);
    prefs->SetFloat("CIButtonAS", 2.f);
    Restart();
    LayoutControls hud = OpenHud();
    EXPECT_EQ(hud[kButtonA]->anchoredPosition(), Designed(kButtonA));
    EXPECT_EQ(hud[kButtonA]->localScale(), Vector3(1.f));
  }
  // Y still holds -5e-6 from the loop, so X alone carries the position past the tolerance, and the
  // stored scale of 2 now counts.
  prefs->SetFloat("CIButtonAX", 2e-5f);  // just beyond the sentinel: applied
  Restart();
  EXPECT_EQ(OpenHud()[kButtonA]->localScale(), Vector3(2.f, 2.f, 1.f));
}

TEST_F(ControlLayout, AResetThatIsNotConfirmedLeavesTheLastConfirmedLayoutForTheNextHud) {
  settings().Load();
  LayoutControls hud = OpenHud();
  hud[kButtonA]->SetAnchoredPosition({300.f, 40.f});
  hud[kButtonA]->SetLocalScale({0.8f, 0.8f, 1.f});
  settings().SaveControlLayout(hud);

  // The reset moves the controls on screen but touches neither the store nor the layout that the
  // next HUD receives. Only SaveControlLayout makes a change last.
  settings().ResetControlLayout(hud);
  EXPECT_EQ(hud[kButtonA]->anchoredPosition(), Designed(kButtonA));
  EXPECT_EQ(hud[kButtonA]->localScale(), Vector3(1.f));
  EXPECT_EQ(prefs->GetFloat("CIButtonAX"), 300.f);  // nothing stored by the reset

  LayoutControls next = OpenHud();  // left the match without confirming
  EXPECT_EQ(next[kButtonA]->anchoredPosition(), Vector2(300.f, 40.f));
  EXPECT_EQ(next[kButtonA]->localScale(), Vector3(0.8f, 0.8f, 1.f));
}

TEST_F(ControlLayout, AControlTheHudLacksIsSkippedAndKeepsWhatWasStoredForIt) {
  prefs->SetFloat("CIButtonKX", 77.f);
  prefs->SetFloat("CIButtonKY", 33.f);
  prefs->SetFloat("CIButtonKS", 1.25f);
  settings().Load();
  LayoutControls without = OpenHud({kButtonK});
  without[kButtonA]->SetAnchoredPosition({1.f, 2.f});
  // Saving with a null entry must skip its three keys. Writing zeros instead would lose the place
  // the player chose on a HUD that does have the control.
  settings().SaveControlLayout(without);
  EXPECT_EQ(prefs->GetFloat("CIButtonKX"), 77.f);
  EXPECT_EQ(prefs->GetFloat("CIButtonKS"), 1.25f);

  LayoutControls with = OpenHud();
  EXPECT_EQ(with[kButtonK]->anchoredPosition(), Vector2(77.f, 33.f));
  EXPECT_EQ(with[kButtonK]->localScale(), Vector3(1.25f, 1.25f, 1.f));
}

// The store holds finite floats only (it refuses the others), so the extremes are finite.
TEST_F(ControlLayout, StoredScalesAreKeptPositiveAndWithinBoundsSoNoControlIsLost) {
  struct Case {
    float stored;
    float applied;
  };
  const float big = std::numeric_limits<float>::max();
  // Zero, negative and tiny scales rise to the minimum and huge ones drop to the maximum, while
  // 1.5 passes unchanged. Even the smallest positive float is raised, so being above zero is not
  // enough.
  for (const Case c : {Case{1.5f, 1.5f}, Case{0.f, hw::kMinLayoutScale}, Case{-3.f, hw::kMinLayoutScale},
                       Case{-big, hw::kMinLayoutScale}, Case{1e9f, hw::kMaxLayoutScale}, Case{big, hw::kMaxLayoutScale},
                       Case{std::numeric_limits<float>::denorm_min(), hw::kMinLayoutScale}}) {
    SCOPED_TRACE(c.stored);
    // The position must be away from the origin, or the saved scale would be ignored and the
    // clamping never reached.
    prefs->SetFloat("CIButtonAX", 50.f);
    prefs->SetFloat("CIButtonAY", 50.f);
    prefs->SetFloat("CIButtonAS", c.stored);
    Restart();
    EXPECT_EQ(OpenHud()[kButtonA]->localScale(), Vector3(c.applied, c.applied, 1.f));
  }
}

}  // namespace
