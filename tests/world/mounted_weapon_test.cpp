// Gun emplacements in the hands of real roles: setting a machine gun down on a slope and on
// nothing, manning it with both hands and leaving, the delayed volley, a spent Fixed weapon going
// back to its pool, and the aiming limits.
#include "world/mounted_weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/projectiles/projectile_fixture.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/stack_item.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/rig/ik.h"
#include "foundation/game_manager.h"

namespace {

using hw::EItemType;
using hw::ETeam;
using hw::MachineGun;

// Plays mounted weapons through real soldiers in the fixture's sandbox and reads the results off
// the role, the gun and the match's weapon lists by team. A gun is drawn into the hands first,
// then set down by OnChargeStart, and then manned with DriverEnter and left with DriverExit;
// SetDown runs that chain for most tests. The constructor wraps the projectile pools' take hook,
// so shots are counted in one running total while the fixture's own hook still supplies the
// projectiles. The turret test needs no soldier and works on bare objects.
class MountedWeaponTest : public projectile_testing::ProjectileTest {
 protected:
  MountedWeaponTest() {
    // Passes the request on to the hook the fixture saved and counts it afterwards. The count
    // rises even when no projectile comes back, so it measures requests to the pool.
    hw::ProjectilePools::s_hooks.take = [this](hw::ProjectilePool pool, float lifetime) {
      hw::Projectile* p = saved.take ? saved.take(pool, lifetime) : nullptr;
      ++bullets;
      return p;
    };
  }

  // A computer soldier with ten empty slots, standing at `at` and facing +z.
  hw::Role* Soldier(ETeam team, const eng::Vector3& at) {
    std::vector<hw::StackItem> slots;
    for (int i = 0; i < 10; ++i) slots.emplace_back(i);
    // The cast gives null for a failed spawn as well as for another class. EXPECT_NE records the
    // failure but does not stop the function, hence the early return below; callers assert on the
    // result.
    auto* role = dynamic_cast<hw::Role*>(sandbox->Spawn(hw::ECharacterType::Soldier, team, at, false, &slots));
    EXPECT_NE(role, nullptr);
    if (!role) return nullptr;
    role->m_pLoseControlClock.StartFor(1000.f);  // its own steps move nothing
    role->transform().SetRotation(eng::Quaternion(1.f, 0.f, 0.f, 0.f));
    // The transform was just written directly, so the frame stamp of the stored local position is
    // made stale as well. Do the same after any later SetPosition on the role.
    role->m_iLocalPosFrameCount = hw::Unit::kStaleFrame;
    return role;
  }
  // Puts an item of the type in slot `slot` and draws it.
  hw::Item* Draw(hw::Role& role, EItemType type, int slot = 0) {
    // The order matters: the slot needs its type and count before a live item is made from it, and
    // the desired slot must be set before SwitchItem acts on it. If the switch fails, the caller
    // gets whatever is in the hands, possibly null.
    role.m_pBackPackDataList[slot].SetItemType(type);
    role.m_pBackPackDataList[slot].m_iCount = 1;
    role.MakeLiveItem(role.m_pBackPackDataList[slot]);
    role.m_iDesireSlotIndex = slot;
    role.SwitchItem();
    return role.m_pAcitveItem.Get();
  }
  MachineGun* CarriedGun(hw::Role& role) {
    auto* gun = dynamic_cast<MachineGun*>(Draw(role, EItemType::M2Browning));
    EXPECT_NE(gun, nullptr) << "the machine gun's record makes a MachineGun";
    return gun;
  }
  // A soldier of team A at `at` that set a machine gun down in front of it and, when `mans`,
  // operates it.
  MachineGun* SetDown(const eng::Vector3& at, bool mans, hw::Role*& role) {
    // The role is handed back even when the gun could not be made, so a caller must check the
    // returned gun and not the role.
    role = Soldier(ETeam::TeamA, at);
    MachineGun* gun = role ? CarriedGun(*role) : nullptr;
    if (!gun) return nullptr;
    gun->OnChargeStart();
    if (mans) gun->DriverEnter(*role, false);
    return gun;
  }
  // Unmanned guns are listed under None and manned ones under their operator's team, whichever
  // team set them down. Tests check both lists, since a gun left in its old list would otherwise
  // go unnoticed.
  bool Listed(const hw::MountedWeapon& w, ETeam team) {
    const auto& list = sandbox->match().m_pAllMountedWeaponDict[team];
    return std::find(list.begin(), list.end(), eng::Handle<hw::MountedWeapon>(&w)) != list.end();
  }

  // Running total for the whole test, with no reset between volleys, so expectations are written
  // as sums such as two volleys.
  int bullets = 0;
};

TEST_F(MountedWeaponTest, FiringACarriedGunSetsItDownAheadOnTheGroundOrInTheAir) {
  const struct {
    eng::Vector3 at;
    bool ground;
  } cases[] = {{{20.f, 0.f, 5.f}, true}, {{60.f, 30.f, 0.f}, false}};
  for (const auto& c : cases) {
    hw::Role* carrier = Soldier(ETeam::TeamA, c.at);
    ASSERT_NE(carrier, nullptr);
    // Hold it in the air where the case asks.
    carrier->transform().SetPosition(c.at);
    carrier->m_iLocalPosFrameCount = hw::Unit::kStaleFrame;
    MachineGun* gun = CarriedGun(*carrier);
    ASSERT_NE(gun, nullptr);
    // A loaded magazine makes the check meaningful: with 5 rounds available, an unchanged 5 and no
    // bullets show that this pull placed the gun and did not shoot.
    gun->m_pCurrentData->m_iMagAmmo = 5;
    gun->OnChargeStart();
    EXPECT_TRUE(gun->m_bIsDeployed);
    EXPECT_EQ(gun->m_pCurrentData->m_iMagAmmo, 5) << "setting down spends no round";
    EXPECT_EQ(bullets, 0);
    EXPECT_EQ(carrier->m_pAcitveItem.Get(), nullptr) << "it leaves the hands";
    EXPECT_EQ(gun->Owner(), nullptr);
    EXPECT_TRUE(Listed(*gun, ETeam::None));
    EXPECT_EQ(gun->gameObject().layer(), hw::StaticInfo::VehicleLayer);
    EXPECT_EQ(gun->m_iRootItemType, hw::StaticInfo::PrimaryMask);
    const eng::Vector3 p = gun->transform().position();
    // The gun's own up axis shows the ground normal it was laid on; straight up means no tilt.
    const eng::Vector3 up = gun->transform().rotation() * eng::vec3::up;
    EXPECT_NEAR(p.x, c.at.x, 1e-3f);
    // The gun lands 2 units ahead along the soldier's +z facing: from z 5 to 7 on the ramp, from z
    // 0 to 2 in the air.
    EXPECT_NEAR(p.z, c.at.z + 2.f, 1e-3f);
    if (c.ground) {
      // The 20 degree ramp rises toward +z from its low edge at z 6.
      EXPECT_NEAR(p.y, std::tan(20.f * eng::kDeg2Rad) * 1.f, 0.02f);
      // A slope rising toward +z has a normal leaning toward -z, hence the minus: about (0, 0.94,
      // -0.34) for 20 degrees. The gun stands at z 7, 1 past the edge, so its height is about
      // 0.36.
      EXPECT_NEAR(up.z, -std::sin(20.f * eng::kDeg2Rad), 0.02f) << "tilted to the ground";
      EXPECT_NEAR(up.y, std::cos(20.f * eng::kDeg2Rad), 0.02f);
    } else {
      EXPECT_NEAR(p.y, c.at.y, 1e-3f) << "no ground below: at the point ahead";
      EXPECT_NEAR(up.y, 1.f, 1e-4f);
    }
    // A second pull on a gun already standing must not pick it up or undo the placing.
    gun->OnChargeStart();
    EXPECT_TRUE(gun->m_bIsDeployed) << "once";
  }
}

TEST_F(MountedWeaponTest, TheOperatorStandsBehindWithBothHandsOnAndGetsBackWhatItHeld) {
  hw::Role* carrier = nullptr;
  MachineGun* gun = SetDown({0.f, 0.f, 5.f}, false, carrier);
  ASSERT_NE(gun, nullptr);
  ASSERT_TRUE(gun->IsUsable());

  // Both passes use the same gun, so the second also proves that the first exit left it fully
  // free. The operators are of team B although team A set the gun down.
  for (const bool holds : {true, false}) {
    hw::Role* op = Soldier(ETeam::TeamB, {3.f, 0.f, 3.f});
    ASSERT_NE(op, nullptr);
    // Slot 2 instead of the default 0, so that a remembered slot can be told from one that was
    // never written.
    hw::Item* pistol = holds ? Draw(*op, EItemType::Pistol0, 2) : nullptr;
    if (holds) {
      // Without this stop a null pistol would make the later check for its return pass with empty
      // hands.
      ASSERT_NE(pistol, nullptr);
    }
    gun->DriverEnter(*op, false);
    EXPECT_EQ(op->m_pDrivable.Get(), gun);
    EXPECT_EQ(op->m_pAcitveItem.Get(), gun);
    EXPECT_EQ(gun->Operator(), op);
    EXPECT_FALSE(gun->IsUsable());
    EXPECT_EQ(gun->m_iSlotIndexCache, holds ? 2 : hw::Character::kNoWantedSlot);
    EXPECT_TRUE(Listed(*gun, ETeam::TeamB));
    EXPECT_FALSE(Listed(*gun, ETeam::None));
    // Measured along the gun's own forward, so on tilted ground the operator's place follows the
    // tilt.
    const eng::Vector3 behind = gun->transform().position() - gun->transform().forward() * 1.5f;
    EXPECT_NEAR(eng::Distance(op->transform().position(), behind), 0.f, 1e-3f);
    EXPECT_TRUE(op->EnabledFullBodyBipedIK());
    // Fetched while the gun is manned and kept, because the checks after the exit read the same
    // solver to see that the grips were let go.
    const eng::FullBodyIK* ik = op->m_pFullBodyBipedIK.Get();
    ASSERT_NE(ik, nullptr);
    EXPECT_EQ(ik->leftHandEffector.target.Get(), gun->m_pLeftIkPos.Get());
    EXPECT_EQ(ik->rightHandEffector.target.Get(), gun->m_pRightIkPos.Get());
    EXPECT_NE(ik->leftHandEffector.target.Get(), nullptr) << "the template gives both grips";
    EXPECT_EQ(ik->rightHandEffector.positionWeight, 1.f);
    EXPECT_EQ(ik->leftArmPull, 0.5f);

    gun->DriverExit(*op);
    EXPECT_EQ(op->m_pDrivable.Get(), nullptr);
    EXPECT_EQ(op->m_pAcitveItem.Get(), pistol) << (holds ? "the pistol comes back" : "nothing held, nothing given");
    EXPECT_FALSE(op->EnabledFullBodyBipedIK());
    // The hands leave the grips (a drawn pistol takes the left hand to its own point).
    EXPECT_NE(ik->leftHandEffector.target.Get(), gun->m_pLeftIkPos.Get());
    EXPECT_EQ(ik->rightHandEffector.target.Get(), nullptr);
    EXPECT_EQ(ik->rightHandEffector.positionWeight, 0.f);
    EXPECT_EQ(ik->rightArmPull, 0.f);
    EXPECT_TRUE(Listed(*gun, ETeam::None));
    EXPECT_FALSE(Listed(*gun, ETeam::TeamB));
    EXPECT_TRUE(gun->IsUsable());
  }
}

TEST_F(MountedWeaponTest, ASecondPullInsideTheDelayReleasesTheFirstVolley) {
  hw::Role* carrier = nullptr;
  MachineGun* gun = SetDown({0.f, 0.f, 5.f}, true, carrier);
  ASSERT_NE(gun, nullptr);
  gun->m_pCurrentData->m_iMagAmmo = 10;
  // Read from the item's record, so the expected counts hold whatever number of bullets one round
  // fires.
  const int perVolley = gun->m_pInitialData->m_iBulletCount;
  ASSERT_GT(perVolley, 0);
  // The round is paid for at the pull, not when the bullets leave: the magazine drops from 10 to 9
  // while the volley still waits.
  gun->FireOnce(0.5f);
  sandbox->Step();
  EXPECT_EQ(bullets, 0) << "the volley waits for its delay";
  EXPECT_EQ(gun->m_pCurrentData->m_iMagAmmo, 9);
  // One volley can be pending at a time. The new pull first lets the waiting one go, so it is not
  // lost, and then starts its own 0.5 s wait.
  gun->FireOnce(0.5f);
  EXPECT_EQ(bullets, perVolley) << "the first volley leaves at the second pull";
  sandbox->StepSeconds(0.6f);
  EXPECT_EQ(bullets, 2 * perVolley) << "and the second at its time";
  // A further wait past the delay shows that a released volley is not fired again.
  sandbox->StepSeconds(0.6f);
  EXPECT_EQ(bullets, 2 * perVolley);

  gun->m_pCurrentData->m_iMagAmmo = 0;
  // With no delay, a volley would leave at once, so silence here can come from nothing but the
  // empty magazine.
  gun->FireOnce(0.f);
  sandbox->Step();
  EXPECT_EQ(bullets, 2 * perVolley) << "an empty magazine fires nothing";
  gun->DriverExit(*carrier);
}

TEST_F(MountedWeaponTest, AFixedWeaponIsSpentOnlyEmptyAndAloneAndThenGoesBackToItsPool) {
  hw::Role* carrier = nullptr;
  MachineGun* gun = SetDown({0.f, 0.f, 5.f}, false, carrier);
  ASSERT_NE(gun, nullptr);
  // A Fixed weapon counts as spent when two things hold together: no rounds and no operator. The
  // checks below break one condition at a time before both are met.
  gun->m_eMountedDeployType = hw::EMountedDeployType::Fixed;
  gun->m_pCurrentData->m_iMagAmmo = 3;
  EXPECT_FALSE(gun->IsDie()) << "rounds left";
  gun->m_pCurrentData->m_iMagAmmo = 0;
  gun->DriverEnter(*carrier, false);
  EXPECT_FALSE(gun->IsDie()) << "operated";
  gun->DriverExit(*carrier);
  EXPECT_TRUE(gun->IsDie());
  // Leaving normally puts a gun back under None; a spent one must be skipped there, or it would
  // still be offered for use.
  EXPECT_FALSE(Listed(*gun, ETeam::None)) << "a spent weapon is listed nowhere";
  EXPECT_FALSE(Listed(*gun, ETeam::TeamA));
  // Set by hand so that the next step has a live state to leave. That step notices the spent
  // weapon and turns it Inactive, yet the object stays visible until its destroy time.
  gun->m_eCollectState = hw::ECollectState::Active;
  sandbox->Step();
  EXPECT_EQ(gun->m_eCollectState, hw::ECollectState::Inactive);
  EXPECT_TRUE(gun->gameObject().activeInHierarchy());
  // Shortens the wait to 0.2 s, which the 0.3 s of stepping below passes. The handle would turn
  // null if the object were destroyed, so it must be checked before the gun is read again.
  gun->m_fDestoryTime = hw::GameManager::m_fTime + 0.2f;
  const eng::Handle<MachineGun> handle(gun);
  sandbox->StepSeconds(0.3f);
  ASSERT_NE(handle.Get(), nullptr) << "pooled, not destroyed";
  EXPECT_FALSE(gun->gameObject().activeInHierarchy()) << "back in its pool";
  EXPECT_FALSE(gun->m_bIsDeployed);
  EXPECT_EQ(gun->m_iRootItemType, hw::StaticInfo::DeployMask);
}

TEST_F(MountedWeaponTest, TheMachineGunTurnsTowardTheLookPointWithinItsLimits) {
  hw::Role* op = nullptr;
  MachineGun* gun = SetDown({0.f, 0.f, 5.f}, true, op);
  ASSERT_NE(gun, nullptr);
  // Far above what the cases need, so a few steps are enough to reach the target angle or the
  // limit.
  gun->m_fAngleSpeed = 100.f;  // no waiting for the turn
  const eng::Vector3 at = gun->m_pBulletSpawnPoint->transform().position();
  // Yaw is measured from +z: (10, 10) gives 45 degrees, inside the limits. (10, 0) asks for 90 and
  // (-10, -1) for about -96, so both stop at the gun's own limits.
  const struct {
    eng::Vector3 look;
    float yaw, pitch;
  } cases[] = {{{10.f, 0.f, 10.f}, 45.f, 0.f}, {{10.f, 0.f, 0.f}, gun->m_fAngleLimitMaxY, 0.f},
               {{-10.f, 0.f, -1.f}, gun->m_fAngleLimitMinY, 0.f}};
  for (const auto& c : cases) {
    op->m_vAIFocusPos = at + c.look;
    for (int i = 0; i < 5; ++i) sandbox->Step();
    float yaw = gun->m_pHorizontalAnchor->transform().localEulerAngles().y;
    // Euler angles come back in 0 to 360, so a left turn such as 315 must become -45 before it is
    // compared with a signed limit.
    if (yaw > 180.f) yaw -= 360.f;
    EXPECT_NEAR(yaw, c.yaw, 3.f) << c.look.x << "," << c.look.z;
    const eng::Vector3 v = gun->m_pVerticalAnchor->transform().localEulerAngles();
    EXPECT_NEAR(v.y, 0.f, 1e-3f) << "the pitch anchor keeps only its pitch";
  }
  gun->DriverExit(*op);
}

TEST_F(MountedWeaponTest, ASpentTurretFallsOffWithOneBodyAndOneMadeAheadIsOnlyPutAway) {
  // Collects every body on the object, since a lookup of a single component would hide a second
  // one added by mistake.
  const auto bodies = [](const eng::GameObject& o) {
    std::vector<eng::Rigidbody*> all;
    o.GetComponents(all);
    return all;
  };
  for (const bool hasBody : {false, true}) {
    eng::GameObject* o = sandbox->engine().CreateObject("Turret");
    // The mass of 3 differs from the 10 given to an added body, so the check below tells a kept
    // body from a replaced one.
    if (hasBody) o->AddComponent<eng::Rigidbody>()->SetMass(3.f);
    auto* turret = o->AddComponent<hw::Turret>();
    turret->DoDeploy();
    turret->SetToInactive();
    EXPECT_EQ(turret->m_eCollectState, hw::ECollectState::Inactive);
    EXPECT_NEAR(turret->m_fDestoryTime - hw::GameManager::m_fTime, 8.f, 1e-4f);
    const auto all = bodies(*o);
    ASSERT_EQ(all.size(), 1u) << (hasBody ? "its own body is kept" : "a body is added");
    EXPECT_EQ(all.front()->mass(), hasBody ? 3.f : 10.f);
  }
  eng::GameObject* o = sandbox->engine().CreateObject("Spare");
  // DoDeploy is left out here, and that alone changes the outcome: no body is added, and the
  // destroy time set beforehand stays at 0.4 s instead of becoming 8.
  auto* spare = o->AddComponent<hw::Turret>();
  spare->m_fDestoryTime = hw::GameManager::m_fTime + 0.4f;
  spare->SetToInactive();
  EXPECT_TRUE(bodies(*o).empty()) << "not on a vehicle: nothing falls";
  EXPECT_NEAR(spare->m_fDestoryTime - hw::GameManager::m_fTime, 0.4f, 1e-4f);
}

}  // namespace
