// The player's view: the touch pad's once-only drag values, the late steps turning, clamping and
// shaking the follow point, its height, the once-a-frame caches, and the HUD's drag area.
#include "ui/camera_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "characters/character.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/item_initial.h"
#include "engine/camera/camera.h"
#include "engine/camera/rig.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/settings/game_settings.h"
#include "platform/sandbox_fixture.h"
#include "ui/in_game_panel.h"
#include "ui/narrat_panel.h"
#include "ui/smart_button.h"
#include "ui/talk_panel.h"

namespace {

using hw::CameraManager;

// An item in hand with a given aiming field of view.
class LensItem final : public hw::IRoleItem {
 public:
  // Just the field of view is set, as this is the value that scales the turning while aiming. The
  // charging hooks below are empty because no test here charges the item.
  explicit LensItem(float fieldOfView) { record_.m_fFieldOfView = fieldOfView; }
  const hw::ItemInitial* RoleItemInitial() const override { return &record_; }
  void OnChargePrepare() override {}
  void OnCharging() override {}
  void OnChargeEnd() override {}
  bool PlaysFullBodyAnimation() const override { return false; }

 private:
  hw::ItemInitial record_;
};

// Puts a camera manager on the sandbox's own camera, with a touch pad and one player. Tests feed
// the pad and then run the manager's late step, by hand or through a whole sandbox step.
class CameraManagerTest : public sandbox_testing::SandboxFixture {
 protected:
  CameraManagerTest() {
    // Turning is pixels times 0.0061 times this sensitivity, so a drag of 100 turns 24.4 degrees.
    // The setting is static and outlives the fixture, hence the reset in the destructor.
    hw::GameSettings::SensitivityX = 40.f;
    eng::GameObject& cam = sandbox->camera();
    cam.SetTag(eng::Camera::kMainCameraTag);
    manager = cam.AddComponent<CameraManager>();
    pad = engine().CreateObject("Pad")->AddComponent<hw::TouchPad>();
    player = sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true);
  }
  ~CameraManagerTest() override { hw::GameSettings::SensitivityX = 0.f; }
  eng::Engine& engine() { return sandbox->engine(); }
  // The point the camera follows, which carries the view's rotation, the eye height and the
  // shake's kick.
  eng::Transform& follow() { return manager->m_pFollowTrans->transform(); }

  CameraManager* manager = nullptr;
  hw::TouchPad* pad = nullptr;
  hw::Character* player = nullptr;
};

// Reading an axis empties that axis alone: the vertical value is still there after the horizontal
// one was taken, and a second read of either gives 0. Callers therefore have one chance per drag
// event.
TEST_F(CameraManagerTest, EachDragEventIsHandedOutOnce) {
  pad->Press();
  pad->Drag({100.f, -50.f});
  EXPECT_TRUE(pad->IsPressed());
  EXPECT_FLOAT_EQ(pad->HorizontalValue(), 100.f * 0.0061f);
  EXPECT_FLOAT_EQ(pad->VerticalValue(), -50.f * 0.0061f);
  EXPECT_EQ(pad->HorizontalValue(), 0.f);
  EXPECT_EQ(pad->VerticalValue(), 0.f);
  pad->Drag({100.f, -50.f});  // the same delta again turns nothing
  EXPECT_EQ(pad->HorizontalValue(), 0.f);
  pad->Drag({30.f, -50.f});  // replaced, not summed
  EXPECT_FLOAT_EQ(pad->HorizontalValue(), 30.f * 0.0061f);
  pad->Release();
  EXPECT_FALSE(pad->IsPressed());
  EXPECT_EQ(pad->HorizontalValue(), 0.f);
}

TEST_F(CameraManagerTest, DragsTurnByTheSensitivityAndAimingSlowsThem) {
  struct Case {
    bool aim;
    float fieldOfView;  // of the item in hand; 0: none
    float factor;
    float dx;  // each case drags anew: the same delta twice would turn nothing
  };
  LensItem scope(25.f);
  hw::IRoleItem* inHand = nullptr;
  // The hook is static and the replacement captures a local by reference, so the saved one must be
  // put back before this test ends; a later call would otherwise read a dead variable.
  const auto saved = hw::Role::s_itemInHand;
  hw::Role::s_itemInHand = [&inHand](hw::Character&) { return inHand; };
  // Aiming: a = the item's field of view / 50 (1 without an item), times one half.
  for (const Case c : {Case{false, 0.f, 1.f, 100.f}, Case{true, 0.f, 0.5f, 200.f}, Case{true, 25.f, 0.25f, 400.f}}) {
    // Starts each case from zero so the expected angles are absolute and not sums over the cases.
    manager->m_fX = manager->m_fY = 0.f;
    player->m_bAim = c.aim;
    inHand = c.fieldOfView > 0.f ? &scope : nullptr;
    pad->Press();
    pad->Drag({c.dx, 20.f * c.dx / 100.f});
    manager->LateStep();
    EXPECT_NEAR(manager->m_fX, c.factor * c.dx * 0.0061f * 40.f, 1e-4f) << c.aim;
    // Pitch runs against the finger: a positive vertical drag lowers m_fY. The 0.2 is the vertical
    // share of the drag, 20 for each 100 across.
    EXPECT_NEAR(manager->m_fY, -c.factor * c.dx * 0.2f * 0.0061f * 40.f, 1e-4f) << c.aim;
    manager->LateStep();  // the value was handed out: no second turn
    EXPECT_NEAR(manager->m_fX, c.factor * c.dx * 0.0061f * 40.f, 1e-4f) << c.aim;
    pad->Release();
  }
  player->m_bAim = false;
  hw::Role::s_itemInHand = saved;
  // The follow point takes the rotation; the brain puts the view behind it.
  EXPECT_NEAR(follow().eulerAngles().y, 24.4f, 1e-3f);
  const CameraManager::View view = manager->CurrentView();
  // Recovers the yaw from the forward vector; x comes first since a yaw of 0 looks along z.
  EXPECT_NEAR(std::atan2(view.forward.x, view.forward.z) * eng::kRad2Deg, 24.4f, 1e-3f);
  EXPECT_EQ(view.virtualCamera, "NormalCamera");
}

TEST_F(CameraManagerTest, PitchIsWrappedThenClamped) {
  struct Case {
    float pitch, drag, expected;
  };
  const Case cases[] = {
      {80.f, -100.f, 90.f},   // 80 + 24.4 stops at the maximum
      {-30.f, 100.f, -40.f},  // the minimum
      {370.f, 1.f, 9.756f},   // 369.756 is above 360: lowered by 360 first
  };
  for (const Case& c : cases) {
    manager->m_fY = c.pitch;
    // The deltas differ from case to case, because repeating the last one would turn nothing.
    pad->Drag({0.f, c.drag});
    manager->LateStep();
    EXPECT_NEAR(manager->m_fY, c.expected, 1e-3f) << c.pitch;
  }
}

// Roll climbs evenly to its force at half time and falls back the same way, so a force of 4 gives
// 2 at both a quarter and three quarters. The kick is no slope: it is 0 before the middle and at
// full strength from exactly 0.5 on.
TEST_F(CameraManagerTest, ShakeRollsOutThenBackWhileTheSecondHalfKicks) {
  struct Case {
    float progress, roll, kick;
  };
  const Case cases[] = {{0.f, 0.f, 0.f}, {0.25f, 2.f, 0.f}, {0.5f, 4.f, -0.3f}, {0.75f, 2.f, -0.3f}, {1.f, 0.f, -0.3f}};
  for (const Case& c : cases) {
    const CameraManager::Shake s = CameraManager::ShakeAt(c.progress, 4.f, -0.3f);
    EXPECT_NEAR(s.roll, c.roll, 1e-5f) << c.progress;
    EXPECT_NEAR(s.kick, c.kick, 1e-5f) << c.progress;
  }
  // Through the guns' hooks: a running clock kicks the follow point in its second half.
  manager->SetShakeForces(4.f, -0.3f);
  // The forces are set beforehand; starting the shake passes just its duration.
  manager->StartShake(CameraManager::kShakeSeconds);
  // The shake reads the game clock, so moving that clock by hand places it at three quarters
  // without running frames.
  hw::GameManager::m_fTime += CameraManager::kShakeSeconds * 0.75f;
  manager->LateStep();
  EXPECT_NEAR(follow().localPosition().z, -0.3f, 1e-4f);
  // The clock now stands at 1.75 durations, past the end, and the kick must be gone instead of
  // staying at its last value.
  hw::GameManager::m_fTime += CameraManager::kShakeSeconds;
  manager->LateStep();
  EXPECT_EQ(follow().localPosition().z, 0.f);
}

// The height is a local offset below the player's transform, so it moves with the player.
// Crouching scales the standing height by 0.65: 1.6 would become 1.04.
TEST_F(CameraManagerTest, TheFollowPointSitsAtTheEyeAndLowerWhenCrouching) {
  manager->LateStep();
  ASSERT_EQ(follow().parent(), &player->transform());
  const float standing = follow().localPosition().y;
  EXPECT_NEAR(standing, player->m_fFocusOffset, 1e-5f);
  EXPECT_GT(standing, 0.f);
  player->m_bIsCrouch = true;
  manager->LateStep();
  EXPECT_NEAR(follow().localPosition().y, standing * 0.65f, 1e-5f);
  player->m_bIsCrouch = false;
}

// The first read in a frame fixes position and direction for that frame. Callers in one frame
// therefore agree with each other even if the camera moves in between, at the price of seeing the
// move a frame later.
TEST_F(CameraManagerTest, ThePositionIsReadOncePerFrame) {
  const eng::Vector3 first = manager->PosCache();
  const eng::Vector3 forward = manager->ForwardCache();
  sandbox->camera().transform().SetPositionAndRotation({5.f, 5.f, 5.f}, eng::Euler(0.f, 90.f, 0.f));
  EXPECT_EQ(manager->PosCache(), first);
  EXPECT_EQ(manager->ForwardCache(), forward);
  // The frame counter is what makes the cached values stale, so raising it by hand stands for the
  // next frame.
  ++hw::GameManager::m_iTimeframeCount;
  EXPECT_EQ(manager->PosCache(), eng::Vector3(5.f, 5.f, 5.f));
  // A yaw of 90 degrees turns the forward direction from z to x.
  EXPECT_NEAR(manager->ForwardCache().x, 1.f, 1e-5f);
}

// Goes the whole way from a finger on the HUD through the pad to the manager, where the other
// tests call the pad directly. Differences from the starting yaw are compared because it is not
// reset here.
TEST_F(CameraManagerTest, TheHudsDragAreaTurnsTheViewAsAFingerWould) {
  auto* hud = engine().CreateObject("InGamePanel")->AddComponent<hw::InGamePanel>();
  eng::ui::UIDriver driver(hud->gameObject());
  const float before = manager->m_fX;
  ASSERT_EQ(driver.DragHeld("Root/TouchPad", {100.f, 0.f}), eng::ui::DriveResult::Ok);
  sandbox->Step();
  EXPECT_NEAR(manager->m_fX - before, 100.f * 0.0061f * 40.f, 1e-3f);
  sandbox->Step();  // held still: no further turn
  EXPECT_NEAR(manager->m_fX - before, 100.f * 0.0061f * 40.f, 1e-3f);
  driver.Release("Root/TouchPad");
}

// The button must do two jobs with one finger: stay pressed itself and hand press, drag and
// release on to the pad. While the layout is being edited the pad must receive nothing.
TEST_F(CameraManagerTest, AFireButtonThatLetsDragsThroughTurnsTheViewButNotWhileTheLayoutIsEdited) {
  eng::GameObject& canvas = eng::ui::CreateCanvas(engine(), "Canvas");
  auto* fire = eng::ui::CreateImage(canvas, "Fire", eng::Vector2(0.f), eng::Vector2(200.f))
                   .gameObject()
                   .AddComponent<hw::SmartButtonPenetratePad>();
  eng::ui::UIDriver driver(canvas);
  ASSERT_EQ(driver.DragHeld("Fire", {50.f, 20.f}), eng::ui::DriveResult::Ok);
  EXPECT_TRUE(fire->isPressed());
  EXPECT_TRUE(pad->IsPressed());
  EXPECT_FLOAT_EQ(pad->HorizontalValue(), 50.f * 0.0061f);
  EXPECT_FLOAT_EQ(pad->VerticalValue(), 20.f * 0.0061f);
  ASSERT_EQ(driver.Release("Fire"), eng::ui::DriveResult::Ok);
  EXPECT_FALSE(pad->IsPressed());

  // Static, so it is switched back at the end to keep the state out of later tests.
  hw::GameSettings::IsEditingControlLayout = true;
  driver.DragHeld("Fire", {30.f, 0.f});
  EXPECT_FALSE(pad->IsPressed());
  EXPECT_EQ(pad->HorizontalValue(), 0.f);
  driver.Release("Fire");
  hw::GameSettings::IsEditingControlLayout = false;
}

// The panels hand drags on through static hooks, so no panel has to be built to test them. Both
// must be set by now, which is asserted before they are called.
TEST_F(CameraManagerTest, TheTalkAndNarrationPanelsPassTheirDragsToTheTouchPad) {
  ASSERT_TRUE(hw::TalkPanel::s_touchPadDrag);
  ASSERT_TRUE(hw::NarratPanel::s_touchPadDrag);
  hw::TalkPanel::s_touchPadDrag({10.f, -4.f});
  EXPECT_FLOAT_EQ(pad->HorizontalValue(), 10.f * 0.0061f);
  EXPECT_FLOAT_EQ(pad->VerticalValue(), -4.f * 0.0061f);
  hw::NarratPanel::s_touchPadDrag({-30.f, 0.f});
  EXPECT_FLOAT_EQ(pad->HorizontalValue(), -30.f * 0.0061f);
}

}  // namespace
