// The tank and the helicopter from their templates, in the hands of real roles: the tank's low
// centre of mass and cannon, the slot held at entry given back or not, the helicopter's lift from
// the up and down buttons, its drag, yaw and rotor, and the flight buttons only for the player.
#include "world/vehicle_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/projectiles/projectile_fixture.h"
#include "data/enums/vehicle_types.h"
#include "data/stack_item.h"
#include "engine/assets/resources.h"
#include "engine/assets/object_template.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "world/mounted_weapon.h"

namespace {

using hw::EItemType;
using hw::ETeam;
using hw::EVehicleType;
using hw::Helicopter;
using hw::Tank;

// Vehicles here are built from the real templates, so the tests cover what the templates carry,
// such as the turret and the blades, as well as the code.
class VehicleTypesTest : public projectile_testing::ProjectileTest {
 protected:
  VehicleTypesTest() : savedButtons(Helicopter::s_flightButtons) {
    // Each switch of the flight buttons is recorded in order, so a test can check both how many
    // there were and which way they went.
    Helicopter::s_flightButtons = [this](bool flying) { buttons.push_back(flying); };
    // The box is 1 high and centred at -0.5, which puts its top face at y 0, the height the
    // soldiers are placed at.
    eng::CreateBox("Ground", {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f});
  }
  // The hook captures this fixture and must not stay installed after it is gone.
  ~VehicleTypesTest() override { Helicopter::s_flightButtons = savedButtons; }

  // The function returns a value, so it cannot use the ASSERT macros, which return void. It notes
  // the failure and may return null, so callers must assert on the result before using it.
  template <class T>
  T* Make(const char* path, EVehicleType type, const eng::Vector3& at) {
    const auto tmpl = sandbox->resources().Load<eng::ObjectTemplate>(path);
    EXPECT_NE(tmpl, nullptr) << path;
    if (!tmpl) return nullptr;
    eng::GameObject* o = tmpl->Instantiate();
    o->transform().SetPosition(at);
    auto* v = o->GetComponent<T>();
    EXPECT_NE(v, nullptr) << "the template carries its own vehicle class";
    // The id and type are given before the first frame runs, so that frame already sees an
    // initialised vehicle.
    if (v) v->Init(hw::GameUtil::NextUniqueId(), type);
    sandbox->Step();  // first frame
    return v;
  }
  // A soldier with ten empty slots, at `at`; the local player when `player`.
  hw::Role* Soldier(const eng::Vector3& at, bool player = false) {
    std::vector<hw::StackItem> slots;
    for (int i = 0; i < 10; ++i) slots.emplace_back(i);
    auto* role = dynamic_cast<hw::Role*>(sandbox->Spawn(hw::ECharacterType::Soldier, ETeam::TeamA, at, player, &slots));
    EXPECT_NE(role, nullptr);
    if (role) role->m_pLoseControlClock.StartFor(1000.f);  // its own steps move nothing
    return role;
  }
  // The slot needs its type and count before a live item is made from it, and the item must exist
  // before the switch to its slot. The result is whatever the role then holds, null if the switch
  // drew nothing. The slot index must be below the ten that Soldier creates.
  hw::Item* Draw(hw::Role& role, EItemType type, int slot) {
    role.m_pBackPackDataList[slot].SetItemType(type);
    role.m_pBackPackDataList[slot].m_iCount = 1;
    role.MakeLiveItem(role.m_pBackPackDataList[slot]);
    role.m_iDesireSlotIndex = slot;
    role.SwitchItem();
    return role.m_pAcitveItem.Get();
  }
  // A role without a model counts as shown, so a check that it is hidden also proves there was a
  // model to hide.
  static bool ModelShown(const hw::Role& role) { return !role.m_pModel || role.m_pModel->activeSelf(); }

  std::function<void(bool)> savedButtons;
  std::vector<bool> buttons;
};

TEST_F(VehicleTypesTest, TheTankSitsLowFiresItsDeployedCannonAndGivesBackTheSlotHeld) {
  Tank* tank = Make<Tank>("Harlowin/Vehicle/Tank", EVehicleType::Tank, {0.f, 0.5f, 10.f});
  ASSERT_NE(tank, nullptr);
  ASSERT_NE(tank->m_pRigidbody.Get(), nullptr);
  EXPECT_EQ(tank->m_pRigidbody->centerOfMass(), eng::Vector3(0.f, -2.f, 0.f));
  hw::Turret* cannon = tank->m_pTurret.Get();
  ASSERT_NE(cannon, nullptr);
  EXPECT_EQ(cannon->m_eItemType, EItemType::TankCannon);
  EXPECT_TRUE(cannon->IsDeployed());
  // The cannon has an id of its own from the shared range, and has no owner until someone drives.
  EXPECT_GT(cannon->m_iId, hw::GameUtil::kUniqueIdStart);
  EXPECT_EQ(cannon->m_pOwner.Get(), nullptr);

  // Both rounds use the same tank with a new driver, so the second also shows that the slot
  // remembered in the first, 2, is not carried over to a driver who held nothing.
  for (const bool holds : {true, false}) {
    SCOPED_TRACE(holds ? "held a pistol" : "held nothing");
    hw::Role* driver = Soldier({2.f, 0.f, 10.f});
    ASSERT_NE(driver, nullptr);
    hw::Item* pistol = holds ? Draw(*driver, EItemType::Pistol0, 2) : nullptr;
    if (holds) {
      ASSERT_NE(pistol, nullptr);
    }
    tank->DriverEnter(*driver, false);
    // The slot is remembered at entry because the cannon takes the place of the held item; without
    // it the exit could not tell what to draw again.
    EXPECT_EQ(tank->m_iSlotIndexCache, holds ? 2 : hw::Character::kNoWantedSlot);
    EXPECT_EQ(driver->m_pAcitveItem.Get(), cannon);
    EXPECT_EQ(cannon->m_pOwner.Get(), driver);
    EXPECT_EQ(cannon->Operator(), driver) << "the driver aims and fires it";
    EXPECT_FALSE(ModelShown(*driver));
    tank->DriverExit(*driver);
    EXPECT_TRUE(ModelShown(*driver));
    EXPECT_EQ(cannon->m_pOwner.Get(), nullptr);
    EXPECT_EQ(cannon->Operator(), nullptr);
    // In the second round the pistol is null, so the same check demands empty hands.
    EXPECT_EQ(driver->m_pAcitveItem.Get(), pistol) << "what was held comes back; nothing when nothing was";
    EXPECT_TRUE(cannon->gameObject().activeSelf()) << "the cannon stays on its tank";
  }
}

TEST_F(VehicleTypesTest, ATankDriverWhoDiesInsideGetsNoSlotBackAndLetsGoOfTheCannon) {
  Tank* tank = Make<Tank>("Harlowin/Vehicle/Tank", EVehicleType::Tank, {0.f, 0.5f, 10.f});
  ASSERT_NE(tank, nullptr);
  hw::Role* driver = Soldier({2.f, 0.f, 10.f});
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(Draw(*driver, EItemType::Pistol0, 3), nullptr);
  tank->DriverEnter(*driver, false);
  // Death is set by hand while the driver is still inside, and the wished slot is cleared as well.
  // A wish for slot 3 found after the exit could then only come from the exit itself.
  driver->m_pCurrentData->SetHealth(0.f);
  driver->m_iDesireSlotIndex = hw::Character::kNoWantedSlot;
  tank->DriverExit(*driver);
  EXPECT_EQ(driver->m_pAcitveItem.Get(), nullptr) << "the cannon is put away, the pistol not drawn";
  EXPECT_EQ(driver->m_iDesireSlotIndex, hw::Character::kNoWantedSlot);
  EXPECT_TRUE(tank->m_pTurret->gameObject().activeSelf());
}

TEST_F(VehicleTypesTest, TheUpAndDownButtonsLiftTheHelicopterAndEGrowsWhileHeld) {
  Helicopter* heli = Make<Helicopter>("Harlowin/Vehicle/Helicopter", EVehicleType::Helicopter, {0.f, 0.5f, 10.f});
  ASSERT_NE(heli, nullptr);
  hw::Turret* gun = heli->m_pTurret.Get();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->m_eItemType, EItemType::HelicopterGun);
  EXPECT_FALSE(gun->IsDeployed()) << "set up on its first press";
  // The driver is the local player here, so the stick and the buttons steer the helicopter.
  hw::Role* driver = Soldier({2.f, 0.f, 10.f}, true);
  ASSERT_NE(driver, nullptr);
  heli->DriverEnter(*driver, false);
  struct Press {
    bool d, e;
    float y;
  };
  // One sequence: E grows its push at every call, a release resets it, D wins over E, and E
  // lowers the push from where D left it.
  for (const Press& p : {Press{false, true, -10.f}, Press{false, true, -20.f}, Press{false, true, -30.f},
                         Press{false, false, 0.f}, Press{true, true, 10.f}, Press{true, false, 10.f},
                         Press{false, true, 0.f}, Press{false, true, -10.f}}) {
    // D sets the push to 10 outright, while E takes 10 off the last value. So D held twice stays
    // at 10, and the E presses after it give 10 - 10 = 0 and then -10.
    driver->m_bPressD = p.d;
    driver->m_bPressE = p.e;
    // A target equal to the helicopter's own position stands for a released stick, which leaves
    // the buttons as the only source of force.
    heli->Move(heli->transform().position());
    EXPECT_EQ(heli->LiftForce().y, p.y) << "D " << p.d << " E " << p.e;
    EXPECT_EQ(heli->LiftForce().x, 0.f) << "a released stick asks for no drive";
    EXPECT_EQ(heli->LiftForce().z, 0.f);
  }
  // D is already up from the last press, so letting go of E clears the vertical push. Had the -10
  // stayed, the magnitude would be about 14.1 instead of 10.
  driver->m_bPressE = false;
  heli->Move(heli->transform().position() + heli->ForwardCache() * 5.f);
  EXPECT_NEAR(eng::Magnitude(heli->LiftForce()), 10.f, 1e-4f) << "forward thrust toward a target";
  heli->DriverExit(*driver);
}

TEST_F(VehicleTypesTest, TheHelicopterYawsTowardTheTargetsSideItsRotorSpinsUpAndDownAndDragHoldsAtRest) {
  Helicopter* heli = Make<Helicopter>("Harlowin/Vehicle/Helicopter", EVehicleType::Helicopter, {0.f, 0.5f, 10.f});
  ASSERT_NE(heli, nullptr);
  eng::Rigidbody* body = heli->m_pRigidbody.Get();
  ASSERT_NE(body, nullptr);
  // The body is brought to rest first, so the drag checked is the value for zero speed, without a
  // driver.
  body->SetVelocity(eng::Vector3(0.f));
  heli->OnFixedUpdate();
  EXPECT_NEAR(body->angularDrag(), 0.2f, 1e-6f);
  EXPECT_NEAR(body->drag(), 0.05f, 1e-6f);

  hw::Role* driver = Soldier({2.f, 0.f, 10.f}, true);  // the stick steers, not a path
  ASSERT_NE(driver, nullptr);
  heli->DriverEnter(*driver, false);
  EXPECT_EQ(heli->RotorSpeed(), 0.f);
  // The pose is taken after entry but before any step, while the rotor still stands, so any
  // difference later is its own turning.
  const eng::Quaternion blade = heli->m_pBladeMain->transform().localRotation();
  for (int i = 0; i < 50; ++i) sandbox->Step();
  EXPECT_GT(heli->RotorSpeed(), 0.f);
  // Fifty steps must leave the speed short of 1, which shows that it builds up gradually and does
  // not jump to full.
  EXPECT_LT(heli->RotorSpeed(), 1.f);
  EXPECT_NE(heli->m_pBladeMain->transform().localRotation(), blade) << "the rotor turns";
  for (const float side : {1.f, -1.f}) {
    SCOPED_TRACE(side > 0.f ? "target to the right" : "target to the left");
    // The spin is cleared for each side, or the turn to the right would carry over into the check
    // of the left.
    body->SetAngularVelocity(eng::Vector3(0.f));
    const eng::Vector3 right = heli->transform().right() * (side * 20.f);
    heli->Move(heli->transform().position() + right);
    heli->OnFixedUpdate();
    // Multiplying by the side lets one check serve both: the yaw is positive toward the right and
    // negative toward the left.
    EXPECT_GT(body->angularVelocity().y * side, 0.f);
  }
  heli->DriverExit(*driver);
  for (int i = 0; i < 200; ++i) sandbox->Step();
  // The comparison is exact, so the falling speed has to stop at zero itself, neither creeping
  // toward it nor passing below.
  EXPECT_EQ(heli->RotorSpeed(), 0.f) << "it slows to a stop without a driver";
}

TEST_F(VehicleTypesTest, OnlyTheLocalPlayerFlyingSwitchesTheButtonSprites) {
  Helicopter* heli = Make<Helicopter>("Harlowin/Vehicle/Helicopter", EVehicleType::Helicopter, {0.f, 0.5f, 10.f});
  ASSERT_NE(heli, nullptr);
  hw::Role* pilot = Soldier({2.f, 0.f, 10.f});
  ASSERT_NE(pilot, nullptr);
  heli->DriverEnter(*pilot, false);
  heli->DriverExit(*pilot);
  // A full entry and exit has been made by now, so the empty record covers both switches.
  EXPECT_TRUE(buttons.empty()) << "a computer pilot leaves the buttons";
  hw::Role* player = Soldier({-2.f, 0.f, 10.f}, true);
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->IsLocalPlayer());
  ASSERT_NE(Draw(*player, EItemType::Pistol0, 1), nullptr);
  hw::Item* pistol = player->m_pAcitveItem.Get();
  heli->DriverEnter(*player, false);
  EXPECT_EQ(player->m_pAcitveItem.Get(), heli->m_pTurret.Get());
  heli->DriverExit(*player);
  // Exactly two entries, on when boarding and off when leaving: a repeated switch would fail just
  // as a missing one would.
  EXPECT_EQ(buttons, (std::vector<bool>{true, false}));
  EXPECT_EQ(player->m_pAcitveItem.Get(), pistol) << "the helicopter gives back what was held";
  // Putting the gun away on exit must not hide it, since it belongs to the helicopter and the next
  // driver needs it.
  EXPECT_TRUE(heli->m_pTurret->gameObject().activeSelf());
}

}  // namespace
