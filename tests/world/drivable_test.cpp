// The drivable contract from the callers' side, on a test vehicle that keeps its driver's hands
// through the shared driver duties: entry by the look ray through the hit collider's root, its
// gates, leaving by button J and the exit clock, the exit button, the released stick and hiding.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/drivable.h"
#include "characters/role_fixture.h"
#include "combat/items/items_fixture.h"
#include "data/stack_item.h"
#include "engine/core/layers.h"
#include "engine/physics/scene_builders.h"
#include "world/drivable.h"

namespace {

using characters_testing::RoleTest;
using hw::Character;
using hw::DriverStep;
using hw::Role;

// A vehicle that takes the hands: it remembers the slot held and gives it back.
struct TestCar : hw::Unit, hw::IDrivable {
  std::vector<eng::Vector3> moves;
  eng::Handle<Character> driver;
  std::int32_t held = 0;
  bool hidden = false;
  int entered = 0;
  void Move(const eng::Vector3& target) override { moves.push_back(target); }
  void StopMove() override {}
  void DriverEnter(Character& role, bool) override {
    ++entered;
    driver = &role;
    hw::DriverDuties(role, *this, DriverStep::Enter, &held);
  }
  void DriverExit(Character& role) override {
    driver.Reset();
    hw::DriverDuties(role, *this, DriverStep::Exit, &held);
  }
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() const override { return !driver; }
  bool OwnerIsHidden() const override { return hidden; }
  hw::DrivableKind Kind() const override { return hw::DrivableKind::Vehicle; }
};

class DrivableTest : public RoleTest {
 protected:
  DrivableTest() : savedHud(Role::s_hud) {
    Role::s_hud.showExitButton = [this](bool shown) { exitButton.push_back(shown); };
    // Without a camera the player looks from its head.
    hw::CharacterServices::s_ui.cameraPosition = nullptr;
    hw::CameraView::Invalidate();
  }
  ~DrivableTest() override { Role::s_hud = savedHud; }
  void SetUp() override {
    role = SpawnRole({0.f, 0.f, 0.f}, true);
    ASSERT_NE(role, nullptr);
    StepPastVisibilityCheck();
    Ready();
  }
  void Ready() {
    role->m_bIsGrounded = true;
    role->m_pExitDrivableClock.ExpireNow();
  }
  // A car whose hull (a child on the Vehicle layer) stands ahead of the role's head.
  TestCar* Car(float ahead) {
    eng::GameObject* root = sandbox->engine().CreateObject("Car");
    root->transform().SetPosition({0.f, 0.f, ahead});
    eng::GameObject* hull = eng::CreateBox("Hull", {0.f, role->m_fFocusOffset, ahead}, {0.6f, 0.6f, 0.6f}, eng::kIdentity,
                                           eng::Layers::NameToLayer("Vehicle"));
    hull->transform().SetParent(&root->transform(), true);
    return root->AddComponent<TestCar>();
  }
  void Scan(const TestCar& car) {
    role->m_vLookAtPos = car.transform().position() + eng::Vector3(0.f, role->m_fFocusOffset, 0.f);
    role->ScanInteraction(false);
  }

  hw::RoleHudHooks savedHud;
  std::vector<bool> exitButton;
  Role* role = nullptr;
};

TEST_F(DrivableTest, TheLookRayEntersThroughTheHullsRootOnlyWhenTheRoleMayEnter) {
  struct Case {
    const char* what;
    bool crouch, airborne, driving, exitClockRuns;
    int entered;
  };
  TestCar* other = Car(30.f);
  for (const Case& c : {Case{"standing on the ground", false, false, false, false, 1},
                        Case{"crouched", true, false, false, false, 0}, Case{"in the air", false, true, false, false, 0},
                        Case{"already driving", false, false, true, false, 0},
                        Case{"within 2 s of leaving", false, false, false, true, 0}}) {
    SCOPED_TRACE(c.what);
    TestCar* car = Car(2.f);
    Ready();
    role->SetCrouch(c.crouch);
    role->m_bIsGrounded = !c.airborne;
    if (c.driving) role->m_pDrivable = other;
    if (c.exitClockRuns) role->m_pExitDrivableClock.Restart();
    Scan(*car);
    EXPECT_EQ(car->entered, c.entered);
    EXPECT_EQ(role->m_pDrivable.Get() == car, c.entered == 1);
    if (car->driver) car->DriverExit(*role);
    role->m_pDrivable.Reset();
    role->SetCrouch(false);
    sandbox->engine().Destroy(&car->gameObject());
    sandbox->Step();
  }
}

TEST_F(DrivableTest, ButtonJLeavesAndHoldsTheNextEntryForTwoSeconds) {
  TestCar* car = Car(2.f);
  role->m_bRun = true;
  Scan(*car);
  ASSERT_EQ(role->m_pDrivable.Get(), car);
  EXPECT_FALSE(role->m_bRun);
  EXPECT_EQ(car->held, Character::kNoWantedSlot) << "empty hands";
  EXPECT_EQ(exitButton, std::vector<bool>{true});

  role->OnTouchDownJ();
  EXPECT_EQ(role->m_pDrivable.Get(), nullptr);
  EXPECT_EQ(exitButton, (std::vector<bool>{true, false}));

  Scan(*car);
  EXPECT_EQ(car->entered, 1) << "no entry within 2 s of leaving";
  sandbox->StepSeconds(1.9f);
  role->m_bIsGrounded = true;
  Scan(*car);
  EXPECT_EQ(car->entered, 1);
  sandbox->StepSeconds(0.2f);
  role->m_bIsGrounded = true;
  Scan(*car);
  EXPECT_EQ(car->entered, 2) << "after 2 s it enters again";

  // J right after entering: the exit clock was restarted by the last exit only; a second J within
  // 2 s of leaving does nothing.
  role->OnTouchDownJ();
  ASSERT_EQ(role->m_pDrivable.Get(), nullptr);
  car->DriverEnter(*role, false);
  role->OnTouchDownJ();
  EXPECT_EQ(role->m_pDrivable.Get(), car) << "the exit clock still runs";
}

TEST_F(DrivableTest, OnlyThePlayerSeesTheExitButton) {
  Role* ai = SpawnRole({4.f, 0.f, 0.f}, false);
  ASSERT_NE(ai, nullptr);
  TestCar* other = Car(6.f);
  other->DriverEnter(*ai, false);
  other->DriverExit(*ai);
  EXPECT_TRUE(exitButton.empty()) << "a computer role has no exit button";
}

TEST_F(DrivableTest, TheReleasedStickAsksTheDrivableToStayAndAHidingDrivableHidesItsDriver) {
  TestCar* car = Car(2.f);
  car->transform().SetRotation(glm::angleAxis(90.f * eng::kDeg2Rad, eng::Vector3(0.f, 1.f, 0.f)));
  car->DriverEnter(*role, false);
  sandbox->Step();
  role->OnLocomotion(0.f, 0.f);
  ASSERT_EQ(car->moves.size(), 1u);
  EXPECT_NEAR(eng::Distance(car->moves[0], car->transform().position()), 0.f, 1e-5f);
  role->OnLocomotion(0.f, 1.f);
  ASSERT_EQ(car->moves.size(), 2u);
  EXPECT_NEAR(eng::Distance(car->moves[1], car->transform().position() + eng::Vector3(1.f, 0.f, 0.f)), 0.f, 1e-4f)
      << "the drivable's own forward";

  car->DriverExit(*role);

  // A computer role: the player is always seen.
  Role* ai = SpawnRole({0.f, 0.f, 4.f}, false);
  ASSERT_NE(ai, nullptr);
  car->DriverEnter(*ai, false);
  StepPastVisibilityCheck();
  EXPECT_TRUE(ai->m_bIsVisable);
  car->hidden = true;
  ai->m_pVisibleHoldClock.ExpireNow();
  StepPastVisibilityCheck();
  EXPECT_FALSE(ai->m_bIsVisable) << "out of sight while inside";
}

// The hands, on a role body with a real backpack: the item in hand goes away on entering and
// comes back on leaving, unless the driver died inside.
class DriverHandsTest : public items_testing::ItemsTest {};

TEST_F(DriverHandsTest, TheItemInHandIsPutAwayAndGivenBackUnlessTheDriverDied) {
  for (const bool dies : {false, true}) {
    SCOPED_TRACE(dies ? "dies inside" : "alive");
    Role* role = MakeRole<Role>(true);
    role->m_pCurrentData = std::make_shared<hw::CharacterData>();
    role->m_pCurrentData->SetHealth(100.f);
    hw::Item* sword = Give(*role, 3, hw::EItemType::Sword);
    ASSERT_NE(sword, nullptr);
    role->m_iDesireSlotIndex = 3;
    role->SwitchItem();
    ASSERT_EQ(role->m_pAcitveItem.Get(), sword);
    TestCar* car = sandbox->engine().CreateObject("Car")->AddComponent<TestCar>();
    car->DriverEnter(*role, false);
    EXPECT_EQ(car->held, 3);
    EXPECT_EQ(role->m_pAcitveItem.Get(), nullptr) << "put away";
    if (dies) role->m_pCurrentData->SetHealth(0.f);
    car->DriverExit(*role);
    EXPECT_EQ(role->m_pAcitveItem.Get(), dies ? nullptr : sword);
    EXPECT_EQ(role->m_pDrivable.Get(), nullptr);
  }
}

}  // namespace
