/*
 * Injects keys, axes, touches and mouse buttons, and checks what the game reads frame by frame.
 * Injected input is queued and takes effect at the next engine step, so the tests inject, step and
 * then read. Down, up and the touch phases describe the step just made, while held keys and axis
 * values last until something changes them.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using eng::Input;
using eng::KeyCode;
using eng::PointerAction;
using eng::TouchPhase;
using testing_support::EngineTest;

class InputTest : public EngineTest {
 protected:
  Input& input = Input::Current();
};

struct KeyFrame {
  bool down, held, up;
};

TEST_F(InputTest, AKeyGoesDownIsHeldAndGoesUpInSuccessiveFrames) {
  input.PressKey(KeyCode::Escape);
  EXPECT_FALSE(input.GetKey(KeyCode::Escape)) << "injected input waits for the next frame";
  std::vector<KeyFrame> seen;
  // Steps first and reads afterwards, so each entry shows one whole frame, with input injected
  // before the call included.
  auto record = [&] {
    engine.Step();
    seen.push_back({input.GetKeyDown(KeyCode::Escape), input.GetKey(KeyCode::Escape), input.GetKeyUp(KeyCode::Escape)});
  };
  record();  // pressed
  record();  // held
  input.ReleaseKey(KeyCode::Escape);
  record();  // released
  record();  // idle
  // A key counts as held in the frame it goes down, but no longer in the frame it goes up.
  const KeyFrame expected[] = {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
  ASSERT_EQ(seen.size(), std::size(expected));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].down, expected[i].down) << "frame " << i;
    EXPECT_EQ(seen[i].held, expected[i].held) << "frame " << i;
    EXPECT_EQ(seen[i].up, expected[i].up) << "frame " << i;
  }
}

TEST_F(InputTest, ATapWithinOneFrameReadsDownAndUpButNotHeld) {
  input.TapKey(KeyCode::Space);
  engine.Step();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  // Held tells the state at the end of the frame, while down and up tell that an edge occurred
  // within it, so a quick tap is not lost.
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
  EXPECT_FALSE(input.GetKey(KeyCode::A)) << "other keys are untouched";
}

TEST_F(InputTest, PressingAHeldKeyAgainDoesNotMakeItGoDownAgain) {
  input.PressKey(KeyCode::A);
  engine.Step();
  // Pressed again without a release, as a repeating keyboard would do.
  input.PressKey(KeyCode::A);
  engine.Step();
  EXPECT_TRUE(input.GetKey(KeyCode::A));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::A));
}

TEST_F(InputTest, AnAxisKeepsItsValueUntilSetAgainAndAnUnknownAxisReadsZero) {
  input.SetAxis("Horizontal", -0.5f);
  engine.Step();
  engine.Step();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.5f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.f);
}

TEST_F(InputTest, ATouchBeginsStaysMovesEndsAndIsGone) {
  input.TouchDown(3, {100.f, 100.f});
  engine.Step();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  // GetTouch takes a position in the list of current touches; the finger's own number is a
  // separate value.
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  engine.Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.TouchMove(3, {110.f, 95.f});
  input.TouchMove(3, {120.f, 90.f});
  engine.Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // Measured from the last frame's position: 120 - 100 = 20 and 90 - 100 = -10.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, eng::Vector2(20.f, -10.f)) << "moves within a frame add up";
  input.TouchUp(3, {120.f, 90.f});
  engine.Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  engine.Step();
  // The ended touch was still listed for one frame, so that its end could be read.
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.mousePosition(), eng::Vector2(120.f, 90.f)) << "the pointer position follows the last touch";
}

TEST_F(InputTest, PointerEventsOfAFrameKeepTheirOrderAndMovesOfALiftedFingerAreDropped) {
  input.TouchDown(0, {1.f, 1.f});
  input.TouchUp(0, {1.f, 1.f});
  input.TouchMove(0, {5.f, 5.f});
  input.MouseDown(eng::PointerButton::Secondary, {7.f, 7.f});
  engine.Step();
  const auto& events = input.pointerEvents();
  // Four calls give three events, because finger 0 was already up when its move arrived.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].action, PointerAction::Down);
  EXPECT_EQ(events[1].action, PointerAction::Up);
  EXPECT_EQ(events[2].pointerId, eng::kMousePointerId);
  EXPECT_TRUE(input.GetMouseButtonDown(eng::PointerButton::Secondary));
  EXPECT_FALSE(input.GetMouseButton(eng::PointerButton::Primary));
  engine.Step();
  EXPECT_TRUE(input.pointerEvents().empty());
  // The event list starts afresh with each step, but the button stays held until it is released.
  EXPECT_TRUE(input.GetMouseButton(eng::PointerButton::Secondary));
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingInTheNextFrame) {
  input.PressKey(KeyCode::W);
  input.TouchDown(1, {10.f, 10.f});
  input.SetAxis("Vertical", 1.f);
  engine.Step();
  input.ReleaseAll();
  engine.Step();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(input.GetKey(KeyCode::W));
  // The touch stays listed for one more frame as Canceled, which lets readers tell it from a
  // finger lifted normally.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.f);
}

TEST(KeyCodeNames, EveryKeyNameParsesBackToItsKeyAndUnknownNamesDoNot) {
  // Walks the whole enum up to Count, so a key added without a name that parses back fails here.
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
    const auto key = static_cast<KeyCode>(k);
    EXPECT_EQ(eng::KeyCodeFromName(eng::KeyCodeName(key)), key) << eng::KeyCodeName(key);
  }
  EXPECT_FALSE(eng::KeyCodeFromName("Back").has_value());
  EXPECT_EQ(eng::KeyCodeName(KeyCode::Count), "None");
}

}  // namespace
