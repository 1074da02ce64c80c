/*
 * Presses, drags and releases on a virtual joystick and a touch pad and checks the values they
 * report. The joystick turns the pointer's offset from its centre into a direction, which axis
 * limits, a dead zone or snapping then shape; the pad reports movement since the previous event.
 * Both have to return to zero once let go.
 */
#include "engine/ui/joystick.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using namespace eng::ui;
using eng::Vector2;
using ui_testing::kCentre;
using ui_testing::UITest;

class JoystickTest : public UITest {
 protected:
  Joystick& stick = CreateJoystick(canvas, "Joystick", Vector2(0.f), Vector2(200.f));  // radius 100
};

TEST_F(JoystickTest, TheInputIsTheOffsetFromTheCentreOverTheRadiusClampedToLengthOne) {
  Down(kCentre + Vector2(50.f, 0.f));
  EXPECT_TRUE(stick.isPressed());
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick.Vertical(), 0.f);
  MoveTo(kCentre + Vector2(0.f, 300.f));  // far outside the ring
  EXPECT_FLOAT_EQ(stick.Vertical(), 1.f);
  // The raw offset is (-3, -3) radii. Scaling it to length one gives -0.7071 on both axes, where
  // clamping the axes separately would give -1.
  MoveTo(kCentre + Vector2(-300.f, -300.f));
  EXPECT_NEAR(glm::length(stick.Direction()), 1.f, 1e-6f);
  EXPECT_NEAR(stick.Horizontal(), -0.70710678f, 1e-6f);
  Up(kCentre + Vector2(-300.f, -300.f));
  EXPECT_EQ(stick.Direction(), Vector2(0.f));
  EXPECT_FALSE(stick.isPressed());
}

TEST_F(JoystickTest, AnAxisRestrictionZeroesTheOtherAxisAndTheDeadZoneSmallInputs) {
  stick.SetAxisOptions(Joystick::AxisOptions::Horizontal);
  // This is (0.3, 0.4) of the radius: the horizontal part passes unchanged and the vertical part
  // is dropped.
  Down(kCentre + Vector2(30.f, 40.f));
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.3f);
  EXPECT_FLOAT_EQ(stick.Vertical(), 0.f);
  Up(kCentre);
  stick.SetAxisOptions(Joystick::AxisOptions::Both);
  stick.SetDeadZone(0.2f);
  // This is 0.1 on each axis and about 0.14 in length, both under the dead zone of 0.2.
  Down(kCentre + Vector2(10.f, 10.f));
  EXPECT_EQ(stick.Direction(), Vector2(0.f));
}

TEST_F(JoystickTest, SnappingByTheAngleFromStraightUp) {
  stick.SetSnapX(true);
  stick.SetSnapY(true);
  const struct {
    float degreesFromUp;  // clockwise
    float h, v;
  } cases[] = {
      {10.f, 0.f, 1.f},     // slightly diagonal: straight up
      {30.f, 1.f, 1.f},     // diagonal
      {80.f, 1.f, 0.f},     // near right
      {100.f, 1.f, 0.f},
      {150.f, 1.f, -1.f},
      {170.f, 0.f, -1.f},   // near down
      {-30.f, -1.f, 1.f},
  };
  for (const auto& c : cases) {
    const float r = glm::radians(c.degreesFromUp);
    // Sine for x and cosine for y measure the angle clockwise from up. The offset is 0.6 of the
    // radius, yet the expected values are whole: snapping discards the strength.
    Down(kCentre + Vector2(std::sin(r), std::cos(r)) * 60.f);
    EXPECT_FLOAT_EQ(stick.Horizontal(), c.h) << c.degreesFromUp;
    EXPECT_FLOAT_EQ(stick.Vertical(), c.v) << c.degreesFromUp;
    Up(kCentre);
  }
  stick.SetAxisOptions(Joystick::AxisOptions::Vertical);
  // Snapping is still on; the offset of only 0.2 downwards becomes a full -1.
  Down(kCentre + Vector2(5.f, -20.f));
  EXPECT_FLOAT_EQ(stick.Vertical(), -1.f) << "restricted to one axis, the sign";
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.f);
}

TEST_F(JoystickTest, HidingAHeldJoystickZeroesIt) {
  Down(kCentre + Vector2(0.f, 80.f));
  // No release is ever sent, so hiding alone has to reset the stick, and showing it again must not
  // bring the old value back.
  stick.gameObject().SetActive(false);
  stick.gameObject().SetActive(true);
  EXPECT_EQ(stick.Direction(), Vector2(0.f));
}

TEST_F(UITest, ATouchPadReportsEachDragWithItsDeltaAndClearsOnRelease) {
  TouchPad& pad = CreateTouchPad(canvas, "Pad");
  std::vector<Vector2> drags;
  int downs = 0, ups = 0;
  pad.onDown.AddListener([&] { ++downs; });
  pad.onDrag.AddListener([&](Vector2 d) { drags.push_back(d); });
  pad.onUp.AddListener([&] { ++ups; });
  Down(kCentre);
  MoveTo(kCentre + Vector2(3.f, 0.f));  // below the drag threshold: pads drag at once
  // The delta counts from the previous move and not from the press: (3, -4) less (3, 0) is (0,
  // -4).
  MoveTo(kCentre + Vector2(3.f, -4.f));
  EXPECT_EQ(pad.lastDelta(), Vector2(0.f, -4.f));
  Up(kCentre + Vector2(3.f, -4.f));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(drags, (std::vector<Vector2>{{3.f, 0.f}, {0.f, -4.f}}));
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(pad.isPressed());
  EXPECT_EQ(pad.lastDelta(), Vector2(0.f));
}

}  // namespace
