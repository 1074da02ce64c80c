// The vehicle base: the tracked-drive torques of the stick's target, the wheels fed only on
// change, the damage effects by health left, the flag's team colour and the registry lists as
// drivers come and go, the run-over areas and the destruction.
#include "world/vehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "characters/role_fixture.h"
#include "data/static_info.h"
#include "data/vehicle_data.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_builders.h"
#include "foundation/game_manager.h"
#include "trace_capture.h"

namespace {

using characters_testing::RoleTest;
using hw::ETeam;
using hw::Vehicle;

constexpr float kTorque = 100.f;

class VehicleTest : public RoleTest {
 protected:
  // The hook is swapped for one that serves this fixture's own lists. Each of the three teams gets
  // its entry up front, so the lookup finds a list for all of them and gives null only for another
  // value. Pointers to map entries stay valid as the map grows.
  VehicleTest() : savedHook(Vehicle::s_teamList) {
    for (ETeam team : {ETeam::None, ETeam::TeamA, ETeam::TeamB}) lists[team];
    Vehicle::s_teamList = [this](ETeam team) -> std::vector<eng::Handle<Vehicle>>* {
      const auto it = lists.find(team);
      return it == lists.end() ? nullptr : &it->second;
    };
    record->m_fHealth = 100.f;
    record->m_fSpeed = 30.f;
    record->m_fMaxTorque = kTorque;
  }
  // The installed hook captures this fixture, so leaving it in place would let later vehicles
  // reach into a destroyed object.
  ~VehicleTest() override { Vehicle::s_teamList = savedHook; }

  // A vehicle of two wheels a side, a flag, three hidden damage effects and two hidden areas.
  Vehicle* Make(const eng::Vector3& at) {
    eng::GameObject* root = sandbox->engine().CreateObject("Car");
    root->transform().SetPosition(at);
    root->AddComponent<eng::Rigidbody>();
    auto* v = root->AddComponent<Vehicle>();
    for (int i = 0; i < 2; ++i) {
      v->m_pWheelCollidersLeft.emplace_back(Child(*root, "L")->AddComponent<eng::WheelCollider>());
      v->m_pWheelCollidersRight.emplace_back(Child(*root, "R")->AddComponent<eng::WheelCollider>());
    }
    v->m_pFlagMeshRenderer = Child(*root, "Flag")->AddComponent<eng::MeshRenderer>();
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* effect = Child(*root, "Damage");
      effect->SetActive(false);
      v->m_pDamageDegreeParticleSystemGoArray.emplace_back(effect);
    }
    for (auto* area : {&v->m_pFrontVehicleDamageArea, &v->m_pBackVehicleDamageArea}) {
      eng::GameObject* o = Child(*root, "Area");
      o->SetActive(false);
      // The area needs the link back to its vehicle to know who is driving and whom to spare.
      o->AddComponent<hw::VehicleDamageArea>()->m_pVehicle = v;
      *area = o;
    }
    // The record has to be set before ResetCurrentData, which fills the vehicle's own current
    // values from it. The record is shared by every vehicle of a test, while damage to one does
    // not lower the health of the next.
    v->m_pInitialData = record;
    v->m_fMaxTorque = kTorque;
    v->ResetCurrentData();
    sandbox->Step();  // first frame
    return v;
  }
  eng::GameObject* Child(eng::GameObject& root, const char* name) {
    eng::GameObject* o = sandbox->engine().CreateObject(name);
    o->transform().SetParent(&root.transform(), false);
    return o;
  }
  static bool Active(const eng::Handle<eng::GameObject>& o) { return o->activeSelf(); }
  // Counting, rather than asking whether the vehicle is there, also catches one that was filed
  // twice.
  std::size_t Count(ETeam team, const Vehicle* v) const {
    const auto& list = lists.at(team);
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), eng::Handle<Vehicle>(v)));
  }
  // The colour is read from the renderer's property block. A flag that was never coloured gives an
  // empty optional, which equals none of the expected colours.
  std::optional<eng::Vector4> Flag(const Vehicle& v) const {
    eng::MaterialPropertyBlock block;
    v.m_pFlagMeshRenderer->GetPropertyBlock(block);
    return block.GetColor("_BaseColor");
  }

  Vehicle::TeamListHook savedHook;
  std::map<ETeam, std::vector<eng::Handle<Vehicle>>> lists;
  std::shared_ptr<hw::VehicleData> record = std::make_shared<hw::VehicleData>();
};

// With the offset scaled to length one, the left side gets z + x and the right side z - x, each
// held within -1 and 1 and multiplied by the torque. For (0.8, 0.6) the left is 1.4, held to 1,
// and the right is -0.2, so 100 and -20. A target 5 away gives no more torque than one 1 away. The
// front area is on at a forward share of 0.6 and off at 0.4359.
TEST_F(VehicleTest, TheStickTargetGivesTrackedTorquesAndSwitchesTheRunOverAreas) {
  Vehicle* v = Make({0.f, 0.f, 0.f});
  struct Case {
    const char* what;
    eng::Vector3 offset;
    float left, right;
    bool front, back;
  };
  for (const Case& c : {Case{"released", {0.f, 0.f, 0.f}, 0.f, 0.f, false, false},
                        Case{"forward", {0.f, 0.f, 5.f}, kTorque, kTorque, true, false},
                        Case{"forward and right", {3.f, 0.f, 3.f}, kTorque, 0.f, true, false},
                        Case{"right", {2.f, 0.f, 0.f}, kTorque, -kTorque, false, false},
                        Case{"back", {0.f, 0.f, -1.f}, -kTorque, -kTorque, false, true},
                        Case{"mostly forward", {0.8f, 0.f, 0.6f}, kTorque, -0.2f * kTorque, true, false},
                        Case{"just under the front threshold", {0.9f, 0.f, 0.4359f}, kTorque, -0.4641f * kTorque,
                             false, false}}) {
    SCOPED_TRACE(c.what);
    // Stopping first sets the brake and lowers the friction, so the values checked below must come
    // from this case's Move and not from the one before.
    v->StopMove();
    v->Move(v->transform().position() + c.offset);
    EXPECT_NEAR(v->m_fLeftMotorTorque, c.left, 0.05f);
    EXPECT_NEAR(v->m_fRightMotorTorque, c.right, 0.05f);
    // Even the released stick leaves the brake off: Move with a zero offset is coasting, and only
    // StopMove brakes.
    EXPECT_EQ(v->m_fBrakeTorque, 0.f);
    EXPECT_EQ(v->m_pForwardFriction.stiffness, 3.f);
    EXPECT_EQ(Active(v->m_pFrontVehicleDamageArea), c.front);
    EXPECT_EQ(Active(v->m_pBackVehicleDamageArea), c.back);
  }
}

TEST_F(VehicleTest, ThePhysicsStepFeedsTheWheelsOnlyWhatChanged) {
  Vehicle* v = Make({0.f, 0.f, 0.f});
  v->Move(v->transform().position() + eng::Vector3(0.f, 0.f, 1.f));
  // Move only stores the wishes; the wheels receive them in the physics step, hence a step before
  // they are read.
  sandbox->Step();
  for (const auto& w : v->m_pWheelCollidersLeft) EXPECT_EQ(w->motorTorque(), kTorque);
  for (const auto& w : v->m_pWheelCollidersRight) EXPECT_EQ(w->forwardFriction().stiffness, 3.f);
  // Unchanged wishes leave the wheels alone.
  v->m_pWheelCollidersLeft[0]->SetMotorTorque(7.f);
  sandbox->Step();
  // The 7 was written behind the vehicle's back as a marker. A step that fed the wheels every time
  // would have put 100 back over it.
  EXPECT_EQ(v->m_pWheelCollidersLeft[0]->motorTorque(), 7.f);
  v->StopMove();
  sandbox->Step();
  for (const auto* side : {&v->m_pWheelCollidersLeft, &v->m_pWheelCollidersRight})
    for (const auto& w : *side) {
      EXPECT_EQ(w->motorTorque(), 0.f);
      // The brake uses the same figure as the full drive torque, and the friction falls from the
      // driving value 3 to 1.
      EXPECT_EQ(w->brakeTorque(), kTorque);
      EXPECT_EQ(w->forwardFriction().stiffness, 1.f);
    }
}

// The limits are strict: 50 damage leaves exactly half and shows nothing, 51 leaves 49 and shows
// the first effect. At 19 left the second takes the place of the first, and at zero the third
// joins the second instead of replacing it.
TEST_F(VehicleTest, DamageEffectsFollowTheHealthLeft) {
  struct Case {
    const char* what;
    float damage;
    bool e0, e1, e2;
  };
  for (const Case& c : {Case{"half", 50.f, false, false, false}, Case{"under half", 51.f, true, false, false},
                        Case{"under a fifth", 81.f, false, true, false}, Case{"all at once", 100.f, false, true, true},
                        Case{"beyond", 250.f, false, true, true}}) {
    SCOPED_TRACE(c.what);
    // A fresh vehicle per case starts from full health with all effects hidden, so one blow
    // straight to zero must still pick the right effects without passing through the steps
    // between.
    Vehicle* v = Make({0.f, 0.f, 0.f});
    v->BeHit(c.damage);
    // Damage of 250 against 100 health must stop at zero and not go negative.
    EXPECT_GE(v->m_pCurrentData->m_fHealth, 0.f);
    // The third effect doubles as the sign of destruction, so one expected value serves both
    // checks.
    EXPECT_EQ(v->IsDie(), c.e2);
    EXPECT_EQ(Active(v->m_pDamageDegreeParticleSystemGoArray[0]), c.e0);
    EXPECT_EQ(Active(v->m_pDamageDegreeParticleSystemGoArray[1]), c.e1);
    EXPECT_EQ(Active(v->m_pDamageDegreeParticleSystemGoArray[2]), c.e2);
  }
}

TEST_F(VehicleTest, EnteringFilesAndColoursItByTheDriverLeavingFreesIt) {
  Vehicle* v = Make({0.f, 0.f, 3.f});
  EXPECT_EQ(Count(ETeam::None, v), 1u);
  EXPECT_EQ(Flag(*v), std::optional<eng::Vector4>(eng::Vector4(0.5f, 0.5f, 0.5f, 1.f)));
  hw::Role* driver = SpawnRole({0.f, 0.f, 0.f}, false);
  // The team has to be set before entering, because the vehicle takes its list and flag colour
  // from the driver at that moment.
  driver->m_eTeam = ETeam::TeamB;
  ASSERT_TRUE(v->IsUsable());
  v->DriverEnter(*driver, false);
  EXPECT_FALSE(v->IsUsable());
  EXPECT_EQ(driver->m_pDrivable.Get(), v);
  EXPECT_EQ(Count(ETeam::None, v), 0u);
  EXPECT_EQ(Count(ETeam::TeamB, v), 1u);
  EXPECT_EQ(Flag(*v), std::optional<eng::Vector4>(eng::Vector4(1.f, 0.f, 0.f, 1.f)));
  // The driver is moved during the call itself, from z 0 to the vehicle's z 3, with no step in
  // between.
  EXPECT_NEAR(driver->LocalPosCache().z, 3.f, 1e-4f) << "the driver is where the vehicle is";
  // The vehicle is moved away from where it was entered, so that riding along shows as a change in
  // the driver's x after the next step.
  v->transform().SetPosition({5.f, 0.f, 3.f});
  sandbox->Step();
  EXPECT_NEAR(driver->transform().position().x, 5.f, 1e-4f) << "it rides along";
  v->DriverExit(*driver);
  EXPECT_EQ(driver->m_pDrivable.Get(), nullptr);
  EXPECT_EQ(Count(ETeam::TeamB, v), 0u);
  EXPECT_EQ(Count(ETeam::None, v), 1u);
  EXPECT_EQ(v->m_eTeam, ETeam::None);
  EXPECT_EQ(Flag(*v), std::optional<eng::Vector4>(eng::Vector4(0.5f, 0.5f, 0.5f, 1.f)));
  EXPECT_NEAR(driver->transform().position().z, 0.f, 1e-4f) << "out where it got in from";
  // Entering kept in its list stays there.
  v->DriverEnter(*driver, true);
  // The driver is still of TeamB, so an entry with false would have moved the vehicle to that
  // list, as the first one did.
  EXPECT_EQ(Count(ETeam::None, v), 1u);
  EXPECT_EQ(Count(ETeam::TeamB, v), 0u);
}

// The trigger handler is called directly with chosen colliders, so neither overlapping bodies nor
// a shown area is needed, and the order of touches is exact.
TEST_F(VehicleTest, RunOverHitsOnceASecondOnlyLivingOthersAndOnlyWithADriver) {
  Vehicle* v = Make({0.f, 0.f, 0.f});
  auto* area = v->m_pFrontVehicleDamageArea->GetComponent<hw::VehicleDamageArea>();
  hw::Role* driver = SpawnRole({0.f, 0.f, 0.f}, false);
  hw::Role* mate = SpawnRole({20.f, 0.f, 0.f}, false);
  eng::GameObject* wall = eng::CreateBox("Wall", {40.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
  eng::Collider* mateBody = mate->gameObject().GetComponentInChildren<eng::Collider>();
  ASSERT_NE(mateBody, nullptr);
  const auto health = [&] { return mate->m_pCurrentData->m_fHealth; };
  const float full = health();
  // A small attack keeps the mate alive through both hits; a dead one would not be hit again.
  area->m_fAttack = 1.f;
  area->OnTriggerEnter(*mateBody);
  EXPECT_EQ(health(), full) << "no driver, no hit";
  v->DriverEnter(*driver, false);
  // These two touches come before the mate's on purpose. If a wall or the driver started the
  // one-second wait, the hit that follows would be swallowed.
  area->OnTriggerEnter(*wall->GetComponent<eng::Collider>());
  area->OnTriggerEnter(*driver->gameObject().GetComponentInChildren<eng::Collider>());
  {
    // The capture is scoped to a single touch, so the text it holds can only come from that hit.
    const testing_support::TraceCapture hits(hw::TraceKind::Hits);
    area->OnTriggerEnter(*mateBody);
    EXPECT_NE(hits.Text().find("hit source=VehicleDamageArea "), std::string::npos) << hits.Text();
  }
  EXPECT_LT(health(), full) << "the wall and the driver used up no window; a team mate is hit";
  const float once = health();
  // No step has run since the last hit, so the clock stands still and this touch falls inside the
  // wait.
  area->OnTriggerEnter(*mateBody);
  EXPECT_EQ(health(), once) << "within the second";
  // Forty steps carry the clock past the one-second wait, so the same collider can be hit again.
  for (int i = 0; i < 40; ++i) sandbox->Step();
  area->OnTriggerEnter(*mateBody);
  EXPECT_LT(health(), once);
}

TEST_F(VehicleTest, ADestroyedVehicleKillsItsDriverLeavesEveryListAndGoesAfterEightSeconds) {
  Vehicle* v = Make({0.f, 0.f, 0.f});
  // The handle turns empty once the vehicle is gone, which the raw pointer cannot show. After the
  // final steps only the handle may be used.
  eng::Handle<Vehicle> handle(v);
  hw::Role* driver = SpawnRole({0.f, 0.f, 0.f}, false);
  v->DriverEnter(*driver, false);
  ASSERT_EQ(Count(ETeam::TeamA, v), 1u);
  // The state is set to Active first, so that finding Inactive later proves the destruction
  // changed it.
  v->m_eCollectState = hw::ECollectState::Active;
  v->BeHit(1000.f);
  sandbox->Step();
  EXPECT_EQ(v->m_eCollectState, hw::ECollectState::Inactive);
  EXPECT_TRUE(driver->IsDie());
  EXPECT_EQ(driver->m_pDrivable.Get(), nullptr);
  for (ETeam team : {ETeam::None, ETeam::TeamA, ETeam::TeamB}) EXPECT_EQ(Count(team, v), 0u);
  // The field holds a point on the game clock, not a duration; the tolerance allows for the step
  // run since the hit.
  EXPECT_NEAR(v->m_fDestoryTime, hw::GameManager::m_fTime + hw::StaticInfo::CharacterDestoryTime, 0.05f);
  while (hw::GameManager::m_fTime < v->m_fDestoryTime - 0.1f) sandbox->Step();
  // The wait stops 0.1 seconds short because its condition reads the time through the raw pointer,
  // which must not outlive the vehicle. Ten more steps then cross the deadline.
  EXPECT_TRUE(handle);
  for (int i = 0; i < 10; ++i) sandbox->Step();
  EXPECT_FALSE(handle);
}

}  // namespace
