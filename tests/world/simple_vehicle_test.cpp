// Ambient cars in the sandbox: the torque estimate, the two combined meshes built once per car
// name, the random route of a car given none, near and far by the player's distance with new
// torques only close by, and arrival with its wrap-around and transmit jump.
#include "world/simple_vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/character.h"
#include "characters/sandbox_fixture.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "world/vehicle_point.h"

namespace {

using hw::SimpleVehicle;
using hw::VehiclePoint;
using nlohmann::json;

// Builds the JSON of one box-shaped child, the unit from which Car assembles a whole vehicle; Make
// in the fixture turns that description into a live object, and the tests then step the sandbox
// and read the car's state. Components in extra follow the mesh filter and renderer. It has to be
// a JSON array, and the empty default adds nothing.
json Part(const std::string& name, json position, json extra = json::array()) {
  json components = json::array({{{"type", "MeshFilter"}, {"mesh", "Harlowin/Mesh/PropBox"}},
                                 {{"type", "MeshRenderer"}, {"material", "Harlowin/Material/Props"}}});
  for (json& c : extra) components.push_back(std::move(c));
  return {{"name", name}, {"position", std::move(position)}, {"components", std::move(components)}};
}

// A car of four wheels, a body, a cabin and one glass part, each a box of eight vertices.
json Car(const std::string& name, float acceleration = 8.f) {
  // Body and cabin are the parts that get merged into the near model. Glass is also listed in the
  // component's glass array below, which keeps it out of both merged meshes.
  json children = json::array({Part("Body", {0, 0.5, 0}), Part("Cabin", {0, 1.5, 0}), Part("Glass", {0, 1.5, 0.6})});
  // Gives WheelL0, WheelL1, WheelR0 and WheelR1, the names the component's arrays refer to. Index
  // 0 is at the front, so WheelL0 sits at (-0.9, 0.35, 1.3) and WheelR1 at (0.9, 0.35, -1.3). The
  // height equals the wheel radius, so the wheels just reach y = 0.
  for (const char* side : {"L", "R"})
    for (int i = 0; i < 2; ++i)
      children.push_back(Part(std::string("Wheel") + side + std::to_string(i),
                              {side[0] == 'L' ? -0.9 : 0.9, 0.35, i == 0 ? 1.3 : -1.3},
                              json::array({{{"type", "WheelCollider"}, {"radius", 0.35}, {"suspensionDistance", 0.2}}})));
  // Mass 1000, speed 6, wheel radius 0.35 and the default acceleration of 8 are repeated as
  // arguments in the torque test at the end; change them in both places.
  return {{"name", name},
          {"layer", 15},
          {"components",
           json::array({{{"type", "Rigidbody"}, {"mass", 1000}},
                        {{"type", "BoxCollider"}, {"size", {1.8, 1.2, 4}}, {"center", {0, 0.9, 0}}},
                        {{"type", "NavMeshAgent"}, {"speed", 6}, {"acceleration", acceleration}, {"radius", 1.0}},
                        {{"type", "SimpleVehicle"},
                         {"m_pGlassArray", {"Glass"}},
                         {"m_pWheelGoArrayLeft", {"WheelL0", "WheelL1"}},
                         {"m_pWheelGoArrayRight", {"WheelR0", "WheelR1"}}}})},
          {"children", std::move(children)}};
}

// Fixture that makes cars and route points in the shared sandbox. Cars are set up in their first
// step, so a test fills in the route beforehand through Make and reads models, target and torque
// after stepping.
class SimpleVehicleTest : public characters_testing::SandboxTest {
 protected:
  // The route goes in after instantiation but before the next step, in time for the car's first
  // frame. An empty route is left for the car to fill. A template that fails to load records a
  // test failure and yields null.
  SimpleVehicle* Make(const std::string& name, const eng::Vector3& at, std::vector<VehiclePoint*> route = {},
                      float acceleration = 8.f) {
    eng::ContentError error;
    const auto tmpl = eng::ObjectTemplate::FromJson("Test/" + name, Car(name, acceleration), "test", error);
    EXPECT_NE(tmpl, nullptr);
    if (!tmpl) return nullptr;
    eng::GameObject* o = tmpl->Instantiate(at, eng::Quaternion(1.f, 0.f, 0.f, 0.f));
    auto* car = o->GetComponent<SimpleVehicle>();
    for (VehiclePoint* p : route) car->m_pVehiclePointList.emplace_back(p);
    return car;
  }
  // Tests that rely on registered points step once after this call and before making the car, so
  // the points have had their first frame by then.
  VehiclePoint* Point(const eng::Vector3& at, bool transmit = false) {
    eng::GameObject* o = sandbox->engine().CreateObject("VehiclePoint");
    o->transform().SetPosition(at);
    auto* p = o->AddComponent<VehiclePoint>();
    p->m_bTransmit = transmit;
    return p;
  }
  hw::Character* Player(const eng::Vector3& at) { return Spawn(hw::ECharacterType::Soldier, at, hw::ETeam::TeamA, true); }
  static void MoveTo(hw::Character& c, const eng::Vector3& at) { c.transform().SetPosition(at); }
  // Returns -1 when the object, its filter or its mesh is missing, so that a missing model cannot
  // be mistaken for an empty mesh with zero vertices.
  static int Vertices(const eng::GameObject* o) {
    const auto* f = o ? o->GetComponent<eng::MeshFilter>() : nullptr;
    return f && f->sharedMesh() ? f->sharedMesh()->vertexCount() : -1;
  }
};

TEST(SimpleVehicleTorque, EstimateFromSpeedMassWheelsAndAcceleration) {
  // Worked through: 6 / 8 * 1000 = 750, over 4 wheels 187.5, times radius 0.35 is 65.625, times 15
  // gives 984.375.
  EXPECT_FLOAT_EQ(SimpleVehicle::EstimateMaxTorque(6.f, 1000.f, 0.35f, 8.f, 4.f), 6.f / 8.f * 1000.f / 4.f * 0.35f * 15.f);
  // Acceleration is a divisor, so zero gives a result that is not finite. Callers have to check
  // for that before using it, as the default-torque test shows from the car's side.
  EXPECT_FALSE(std::isfinite(SimpleVehicle::EstimateMaxTorque(6.f, 1000.f, 0.35f, 0.f, 4.f)));
}

TEST_F(SimpleVehicleTest, CombinedMeshesAreBuiltOncePerNameAndThePartsGo) {
  // The counter keeps running beyond this test, so only its growth from here is compared.
  const std::int64_t before = eng::CombinedMeshesBuilt();
  SimpleVehicle* first = Make("Sedan", {0.f, 0.f, 0.f});
  sandbox->Step();
  // One mesh for the near model and one for the far model.
  EXPECT_EQ(eng::CombinedMeshesBuilt() - before, 2);
  // Body and cabin in the full model; the wheels join them in the far one; glass in neither.
  EXPECT_EQ(Vertices(first->Model()), 16);
  // Six boxes of eight vertices, the two body parts plus four wheels; the near model's 16 are the
  // body and cabin alone.
  EXPECT_EQ(Vertices(first->ModelLod()), 48);
  // Merged body parts are removed from the car, but glass and wheels remain as children because
  // they are switched on and off separately when the car changes between near and far.
  EXPECT_EQ(first->gameObject().transform().Find("Body"), nullptr);
  EXPECT_NE(first->gameObject().transform().Find("Glass"), nullptr);
  EXPECT_NE(first->gameObject().transform().Find("WheelL0"), nullptr);
  // Meshes are cached in the match under the car's name plus a suffix. Two cars with the same name
  // but different parts would thus share the first one's meshes.
  EXPECT_EQ(sandbox->match().m_pSimpleVehicleMeshDict.count("Sedan_Model"), 1u);

  SimpleVehicle* second = Make("Sedan", {10.f, 0.f, 0.f});
  SimpleVehicle* other = Make("Van", {20.f, 0.f, 0.f});
  sandbox->Step();
  // The second Sedan takes both meshes from the cache and the Van builds two, which brings the
  // total from 2 to 4.
  EXPECT_EQ(eng::CombinedMeshesBuilt() - before, 4) << "only the new name builds";
  const auto mesh = [](const SimpleVehicle* c) { return c->Model()->GetComponent<eng::MeshFilter>()->sharedMesh(); };
  // Compares pointers: the cars must share one mesh object, not own equal copies.
  EXPECT_EQ(mesh(second), mesh(first));
  EXPECT_NE(mesh(other), mesh(first));
}

TEST_F(SimpleVehicleTest, AnEmptyRouteTakesTwoRegisteredPointsAndNoPointLeavesItIdle) {
  SimpleVehicle* idle = Make("Sedan", {0.f, 0.f, 0.f});
  sandbox->Step();
  EXPECT_TRUE(idle->m_pVehiclePointList.empty());
  const eng::Vector3 still = idle->transform().position();
  sandbox->StepSeconds(1.f);
  // Half a metre is allowed so that the body may settle on its suspension; real driving at speed 6
  // would go well past it in a second.
  EXPECT_LT(eng::Magnitude(idle->transform().position() - still), 0.5f);

  VehiclePoint* only = Point({0.f, 0.f, 30.f});
  // Gives the point a frame before the car exists, so that it can be found when the car fills its
  // empty route.
  sandbox->Step();
  SimpleVehicle* car = Make("Sedan", {0.f, 0.f, -10.f});
  sandbox->Step();
  // Two points are drawn even when only one exists, and the draws may repeat: the route becomes
  // the same point twice.
  ASSERT_EQ(car->m_pVehiclePointList.size(), 2u);
  EXPECT_EQ(car->m_pVehiclePointList[0].Get(), only);
  EXPECT_EQ(car->m_pVehiclePointList[1].Get(), only);
  EXPECT_EQ(car->Target(), eng::Vector3(0.f, 0.f, 30.f));
}

TEST_F(SimpleVehicleTest, FarWithoutPlayerThenNearByDistanceWithTorquesOnlyClose) {
  SimpleVehicle* car = Make("Sedan", {0.f, 0.f, 0.f}, {Point({0.f, 0.f, 60.f})});
  sandbox->Step();
  sandbox->Step();
  EXPECT_FALSE(car->IsNear()) << "without a player every car is far";
  // At 50 m the player exists but is too far, so the car stays in the far state for a different
  // reason than before.
  hw::Character* player = Player({50.f, 0.f, 0.f});
  sandbox->Step();
  EXPECT_FALSE(car->IsNear());
  // Far cars are moved by the navigation agent: the body is kinematic, the agent writes the
  // position, and the wheels and glass are off because the merged far model replaces them.
  EXPECT_TRUE(car->m_pRigidbody->isKinematic());
  EXPECT_FALSE(car->gameObject().transform().Find("WheelL0")->gameObject().activeSelf());
  EXPECT_FALSE(car->gameObject().transform().Find("Glass")->gameObject().activeSelf());
  EXPECT_TRUE(car->ModelLod()->activeSelf());
  EXPECT_FALSE(car->Model()->activeSelf());
  EXPECT_TRUE(car->m_pNavMeshAgent->updatePosition);

  // 20 m: physical, but the torques stay as they were (none yet).
  MoveTo(*player, car->transform().position() + eng::Vector3(20.f, 0.f, 0.f));
  for (int i = 0; i < 4; ++i) sandbox->Step();
  EXPECT_TRUE(car->IsNear());
  EXPECT_FALSE(car->m_pRigidbody->isKinematic());
  EXPECT_TRUE(car->gameObject().transform().Find("WheelL0")->gameObject().activeSelf());
  EXPECT_TRUE(car->Model()->activeSelf());
  EXPECT_FALSE(car->ModelLod()->activeSelf());
  // Once near, physics owns the transform. If the agent kept writing the position too, the two
  // would fight over it.
  EXPECT_FALSE(car->m_pNavMeshAgent->updatePosition);
  EXPECT_EQ(car->m_fLeftMotorTorque, 0.f);
  EXPECT_EQ(car->m_fRightMotorTorque, 0.f);

  // 5 m: the agent's wish becomes torque toward the point ahead.
  MoveTo(*player, car->transform().position() + eng::Vector3(5.f, 0.f, 0.f));
  for (int i = 0; i < 8; ++i) sandbox->Step();
  // Only the sum has to be positive, because steering may divide the torque unevenly between the
  // two sides.
  EXPECT_GT(car->m_fLeftMotorTorque + car->m_fRightMotorTorque, 0.f);
  EXPECT_LE(car->m_fLeftMotorTorque, car->m_fMaxTorque);
}

TEST_F(SimpleVehicleTest, ArrivalAdvancesWrapsAndJumpsBetweenTransmitPoints) {
  VehiclePoint* a = Point({0.f, 0.f, 0.f}, true);
  VehiclePoint* b = Point({0.f, 0.f, 40.f}, true);
  VehiclePoint* c = Point({30.f, 0.f, 40.f});
  sandbox->Step();
  SimpleVehicle* car = Make("Sedan", {0.f, 0.f, 0.f}, {a, b, c});
  // It stands at a, its first target: reaching it jumps it to b.
  for (int i = 0; i < 3 && car->TransmitCount() == 0; ++i) sandbox->Step();
  EXPECT_EQ(car->TransmitCount(), 1);
  // At b, standing on the navigation mesh there.
  const eng::Vector3 at = car->transform().position();
  // Height is left out of the comparison because the car rests on the navigation mesh, which need
  // not be at the point's own height.
  EXPECT_LT(eng::Magnitude(eng::Vector3(at.x, 0.f, at.z) - eng::Vector3(0.f, 0.f, 40.f)), 0.01f);
  // After a jump the index names the point the car now stands on, not the next one, so the
  // following step counts as an arrival there.
  EXPECT_EQ(car->PointIndex(), 1);
  sandbox->Step();  // at b: on to c, a normal point, by road
  EXPECT_EQ(car->PointIndex(), 2);
  EXPECT_EQ(car->Target(), eng::Vector3(30.f, 0.f, 40.f));
  // A jump needs a transmit point at both ends. From a to b both qualify; from b to c the second
  // does not, so the count stays at 1.
  EXPECT_EQ(car->TransmitCount(), 1);
  EXPECT_EQ(car->m_fBrakeTorque, car->m_fMaxTorque) << "each arrival brakes";

  // Put at c it wraps to a, by road: c is no transmit point.
  car->transform().SetPosition({30.f, 0.f, 40.f});
  // The agent keeps a position of its own, so moving only the transform would leave it planning
  // from the old place. Both are set to c before the arrival is checked.
  car->m_pNavMeshAgent->Warp({30.f, 0.f, 40.f});
  sandbox->Step();
  // Past the last index, 2, the route starts again at 0.
  EXPECT_EQ(car->PointIndex(), 0);
  EXPECT_EQ(car->Target(), eng::Vector3(0.f, 0.f, 0.f));
  EXPECT_EQ(car->TransmitCount(), 1);
}

TEST_F(SimpleVehicleTest, NoAccelerationKeepsTheDefaultTorque) {
  // Zero acceleration makes the estimate infinite, so the car must keep its default of 5000
  // instead of taking it over.
  SimpleVehicle* car = Make("Sedan", {0.f, 0.f, 0.f}, {}, 0.f);
  sandbox->Step();
  EXPECT_EQ(car->m_fMaxTorque, 5000.f);
  SimpleVehicle* driven = Make("Sedan", {10.f, 0.f, 0.f});
  sandbox->Step();
  // Same name and cached meshes as the first car, yet its own torque of 984.375: the limit is
  // worked out per car and is not shared by name.
  EXPECT_FLOAT_EQ(driven->m_fMaxTorque, SimpleVehicle::EstimateMaxTorque(6.f, 1000.f, 0.35f, 8.f, 4.f));
}

}  // namespace
