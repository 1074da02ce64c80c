// Moving scenery: the node cycle with its rests, the move point's start speed, type claims and
// free list, the wanderer's braking and acceleration, the swarm's turn and the pushing surface.
#include "world/move_objects.h"

#include <cmath>
#include <map>
#include <vector>

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "platform/sandbox_fixture.h"

namespace {

using namespace hw;
using eng::Vector3;

// Runs moving scenery by calling OnStart and OnUpdate by hand on components made in the sandbox,
// and compares positions, leg times and speeds with worked values. Node movers and the swarm read
// the game manager's static clock, which Tick or the test sets before an update; the wanderer
// moves by the engine's own frame time. Move points also report to the static hooks in
// MovePoint::s_world, which tests fill with lambdas over their local containers.
class MoveObjectsTest : public sandbox_testing::SandboxFixture {
 protected:
  // The clock is static and outlives a test, so it starts from zero here and the times recorded
  // later can be read as durations.
  MoveObjectsTest() { GameManager::m_fTime = 0.f; }
  // The hooks hold references to a test's local containers. They are cleared here, before the base
  // fixture takes the sandbox down, so that nothing can call into variables that are gone.
  ~MoveObjectsTest() override { MovePoint::s_world = {}; }

  eng::GameObject* Node(Vector3 at) {
    eng::GameObject* o = sandbox->engine().CreateObject("Node");
    o->transform().SetPosition(at);
    return o;
  }
  template <class C>
  C* Make(const char* name) {
    return sandbox->engine().CreateObject(name)->AddComponent<C>();
  }
  static void Nodes(NodeCycle& cycle, std::initializer_list<MoveObjectNode> nodes) {
    cycle.m_pMoveObjectNodeArray.assign(nodes.begin(), nodes.end());
  }
  // Advances the game manager's clock by one frame of `dt`.
  static void Tick(float dt) {
    GameManager::m_fDeltaTime = dt;
    GameManager::m_fTime += dt;
  }
};

TEST_F(MoveObjectsTest, AMovingObjectGoesRestsAndReturnsWithAZeroSpeedAsOne) {
  auto* mover = Make<MoveObject>("Platform");
  // After the node object and its empty second field come the speed, the rest time and the leg
  // time. The leg time is left at 0 for OnStart to work out as distance over speed: 10 / 2 = 5 s
  // out, and 10 / 1 = 10 s back, a speed of 0 counting as 1.
  Nodes(mover->m_cycle, {{Node({0, 0, 0}), {}, 2.f, 1.f, 0.f}, {Node({10, 0, 0}), {}, 0.f, 3.f, 0.f}});
  mover->OnStart();
  EXPECT_FLOAT_EQ(mover->m_cycle.m_pMoveObjectNodeArray[0].m_fTime, 5.f);
  EXPECT_FLOAT_EQ(mover->m_cycle.m_pMoveObjectNodeArray[1].m_fTime, 10.f);
  // When it reaches each end and when it leaves it again, in frames of 1/8 s.
  constexpr float dt = 0.125f;
  // -1 means not seen yet. Each check waits for the one before it, so every moment is recorded
  // once and in order.
  float reachedFar = -1.f, leftFar = -1.f, reachedNear = -1.f, leftNear = -1.f;
  float x = 0.f;
  // 24 seconds in all. One cycle takes 5 + 1 + 10 + 3 = 19 s, so the run ends about 5 s into the
  // second trip out, which is why x must be above 0 at the end.
  for (int frame = 0; frame < 24 * 8; ++frame) {
    Tick(dt);
    mover->OnUpdate();
    const float now = mover->transform().position().x;
    if (reachedFar < 0.f && now >= 10.f) reachedFar = GameManager::m_fTime;
    if (reachedFar >= 0.f && leftFar < 0.f && now < 10.f) leftFar = GameManager::m_fTime;
    if (leftFar >= 0.f && reachedNear < 0.f && now <= 0.f) reachedNear = GameManager::m_fTime;
    if (reachedNear >= 0.f && leftNear < 0.f && now > 0.f) leftNear = GameManager::m_fTime;
    x = now;
  }
  EXPECT_NEAR(reachedFar, 5.f, dt);
  // Both moments are seen up to a frame late, so a difference between them may be off by two
  // frames.
  EXPECT_NEAR(leftFar - reachedFar, 1.f, 2 * dt) << "rests the sleep time of the node it came from";
  EXPECT_NEAR(reachedNear - leftFar, 10.f, 2 * dt) << "the zero speed went as one unit per second";
  EXPECT_NEAR(leftNear - reachedNear, 3.f, 2 * dt);
  EXPECT_GT(x, 0.f);
}

TEST_F(MoveObjectsTest, MovePointsStepBeforeInitAndStartWithTheirCharactersSpeed) {
  auto* point = Make<MovePoint>("Patrol");
  // The nodes are 6 apart. The first has no speed of its own and takes the one given to Init; the
  // second keeps its 3.
  Nodes(point->m_cycle, {{Node({0, 0, 0}), {}, 0.f, 0.5f, 0.f}, {Node({0, 0, 6}), {}, 3.f, 0.f, 0.f}});
  point->OnStart();
  const Vector3 stored = point->m_vLocalPosCache;
  // Leg times are still 0 because Init has not run. An update in this state must divide by nothing
  // and leave the stored position alone.
  Tick(0.1f);
  point->OnUpdate();
  EXPECT_EQ(point->m_cycle.m_iNodeIndex, 1) << "legs of no time: on to the next node at once";
  EXPECT_EQ(point->m_vLocalPosCache, stored);

  struct Case {
    float speed;
    float firstLeg;  // the node without a speed of its own
  } cases[] = {{2.f, 3.f}, {0.f, 6.f}, {-4.f, 6.f}};
  for (const Case& c : cases) {
    point->Init(c.speed);
    EXPECT_FLOAT_EQ(point->m_cycle.m_pMoveObjectNodeArray[0].m_fTime, c.firstLeg) << c.speed;
    EXPECT_FLOAT_EQ(point->m_cycle.m_pMoveObjectNodeArray[1].m_fTime, 2.f) << "its own speed stays";
    // The node's own speed must stay 0. Were the given speed written into it, the next Init would
    // take it for a set speed and keep the old leg time.
    EXPECT_FLOAT_EQ(point->m_cycle.m_pMoveObjectNodeArray[0].m_fVelocity, 0.f);
  }
  // Moving, it writes only the stored position; the object stays.
  point->m_cycle = {point->m_cycle.m_pMoveObjectNodeArray, 0.f, 0.f, 0};
  const Vector3 node = point->transform().position();
  // The last case left a first leg of 6 s over 6 units, so one second from the start of the cycle
  // moves the stored position to z 1.
  Tick(1.f);
  point->OnUpdate();
  EXPECT_NEAR(point->m_vLocalPosCache.z, 1.f, 1e-5f);
  EXPECT_EQ(point->transform().position(), node);
}

TEST_F(MoveObjectsTest, MovePointsClaimUnclaimedTypesAndOnlyUntypedOnesAreFree) {
  std::map<ECharacterType, Unit*> claimed;
  std::vector<Unit*> free;
  // Looks with count before indexing, because indexing a map adds a null entry for a missing type
  // and would spoil the size check below.
  MovePoint::s_world.pointOf = [&](ECharacterType t) -> Unit* { return claimed.count(t) ? claimed[t] : nullptr; };
  // This hook overwrites without asking, so the rule that the first point wins has to come from
  // Register looking at pointOf beforehand.
  MovePoint::s_world.claim = [&](ECharacterType t, Unit& p) { claimed[t] = &p; };
  MovePoint::s_world.addFree = [&](Unit& p) { free.push_back(&p); };
  const auto point = [this](std::string single, std::vector<std::string> list) {
    auto* p = Make<MovePoint>("Point");
    p->m_sCharacterType = std::move(single);
    p->m_pCharacterTypeList = std::move(list);
    p->Register();
    return p;
  };
  // The order of these calls is part of the test. The second point finds Soldier taken but still
  // gets Horse from the rest of its list.
  MovePoint* first = point("Soldier", {});
  MovePoint* second = point("", {"Soldier", "Horse"});
  MovePoint* untyped = point("", {});
  MovePoint* singleNone = point("None", {});
  MovePoint* listedNone = point("", {"None"});
  MovePoint* unknown = point("NoSuchType", {});
  EXPECT_EQ(claimed[ECharacterType::Soldier], first) << "the first point of a type wins";
  EXPECT_EQ(claimed[ECharacterType::Horse], second);
  EXPECT_EQ(claimed.size(), 2u);
  // A point is free when it names no type, or when its single name is None. A list holding None,
  // or a name that is no type, neither claims anything nor makes the point free.
  EXPECT_EQ(free, (std::vector<Unit*>{untyped, singleNone}));
  (void)listedNone;
  (void)unknown;
}

TEST_F(MoveObjectsTest, AWandererBrakesByItsInertiaToTheMinimumThenAcceleratesAgain) {
  // Far beyond the detection distance of 2, so the waypoint itself cannot trigger braking while
  // the slowdown is measured.
  auto* far = Node({0, 0, 100});
  auto* wanderer = Make<WaypointMaster>("Wanderer");
  wanderer->waypoints = {far};
  wanderer->WaypointDetectDistance = 2.f;
  wanderer->OnStart();
  EXPECT_EQ(wanderer->currentIndex, 0);
  // State 1 is braking; it is set by hand together with a speed, so that the slowdown starts from
  // a known value.
  wanderer->driveState = 1;
  wanderer->currentSpeed = 10.f;
  const float dt = sandbox->engine().time().deltaTime;
  std::vector<float> speeds;
  // The limit of 100 ends the loop if braking never finishes; the size check then reports it.
  while (wanderer->driveState == 1 && speeds.size() < 100) {
    const float z = wanderer->transform().position().z;
    wanderer->OnUpdate();
    speeds.push_back(wanderer->currentSpeed);
    // The step is made with the speed already lowered in the same update, not with the one from
    // before it.
    EXPECT_NEAR(wanderer->transform().position().z - z, dt * wanderer->currentSpeed, 1e-4f);
  }
  // Each frame keeps 0.9 of the speed: after 21 frames about 1.09 is left, after 22 about 0.98.
  // That last value is raised to the minimum of 1 and ends the braking.
  ASSERT_EQ(speeds.size(), 22u) << "10 x 0.9^22 is the first below 1";
  EXPECT_FLOAT_EQ(speeds[0], 9.f);
  EXPECT_FLOAT_EQ(speeds.back(), 1.f);
  EXPECT_TRUE(wanderer->braking);
  wanderer->OnUpdate();
  EXPECT_FLOAT_EQ(wanderer->currentSpeed, 1.f + 0.8f * 0.8f) << "the gain is per frame";
  EXPECT_TRUE(wanderer->accelerating && !wanderer->braking);
  // From 1.64 at 0.64 a frame the limit of 10 is reached after 14 frames, so 40 leave plenty in
  // which an overshoot would show.
  for (int i = 0; i < 40; ++i) wanderer->OnUpdate();
  EXPECT_FLOAT_EQ(wanderer->currentSpeed, 10.f) << "held at the limit";

  // Reaching the waypoint brakes.
  wanderer->transform().SetPosition({0, 0, 99});
  // At z 99 the waypoint is 1 away, inside the distance of 2. With a single waypoint the index has
  // nowhere else to go and ends at 0 again.
  wanderer->OnUpdate();
  EXPECT_EQ(wanderer->driveState, 1);
  EXPECT_EQ(wanderer->currentIndex, 0);
}

TEST_F(MoveObjectsTest, WithoutNodesOrWaypointsTheyStayIdle) {
  auto* mover = Make<MoveObject>("Bare");
  mover->transform().SetPosition({1, 2, 3});
  mover->OnStart();
  // A whole second passes, so any movement made without nodes would be plain to see.
  Tick(1.f);
  mover->OnUpdate();
  EXPECT_EQ(mover->transform().position(), Vector3(1, 2, 3));
  auto* wanderer = Make<WaypointMaster>("Lost");
  wanderer->OnStart();
  wanderer->OnUpdate();
  EXPECT_EQ(wanderer->transform().position(), Vector3(0, 0, 0));
}

TEST_F(MoveObjectsTest, ASwarmCentreTurnsByItsSpeed) {
  auto* swarm = Make<SwarmCenter>("Swarm");
  swarm->speed = 90.f;
  swarm->OnStart();
  const Vector3 before = swarm->transform().forward();
  // The turn depends on the frame time alone: 90 degrees a second for 0.5 s makes 45.
  GameManager::m_fDeltaTime = 0.5f;
  swarm->OnUpdate();
  const Vector3 after = swarm->transform().forward();
  // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp. The
  // angle has no sign, so the test accepts a turn either way.
  EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(before, after), -1.f, 1.f))), 45.f, 1e-2f);
  EXPECT_NEAR(after.y, 0.f, 1e-5f);
}

TEST_F(MoveObjectsTest, ASurfacePushesOnlyWholeBodiesThatHaveABody) {
  auto* surface = Make<ConveyorThing>("Belt");
  // A quarter turn about the up axis carries +z to +x, so the local force of 50 along z must push
  // along world x. It is set before OnStart, which is when the surface takes its rotation.
  surface->transform().SetRotation(eng::AngleAxis(90.f, eng::vec3::up));
  surface->m_vForce = {0, 0, 50};
  surface->m_bLocalSpaceForce = true;
  surface->OnStart();
  // Finds the first layer inside the mask and the first outside it, so the test does not depend on
  // layer numbers.
  int wholeBody = -1, other = -1;
  for (int layer = 0; layer < 32; ++layer) {
    const bool in = (StaticInfo::WholeBodyLayerMask & (1 << layer)) != 0;
    if (in && wholeBody < 0) wholeBody = layer;
    if (!in && other < 0) other = layer;
  }
  ASSERT_GE(wholeBody, 0);
  float apart = 0.f;
  // Builds a contact by hand instead of waiting for a real one. The body goes back through the
  // reference and is null when none was asked for, which leaves the collision without a body too.
  const auto touching = [this, &apart](int layer, bool withBody, eng::Rigidbody*& body) {
    eng::GameObject* o = sandbox->engine().CreateObject("Touching");
    // High above the ground and apart, so nothing else touches them.
    o->transform().SetPosition({apart += 10.f, 20.f, 0.f});
    o->SetLayer(layer);
    eng::Collision c;
    c.colliderHandle = o->AddComponent<eng::BoxCollider>();
    body = withBody ? o->AddComponent<eng::Rigidbody>() : nullptr;
    // Without gravity a body that is not pushed keeps a velocity of exactly zero, which the last
    // check relies on.
    if (body) body->SetUseGravity(false);
    c.rigidbodyHandle = body;
    return c;
  };
  eng::Rigidbody *pushed = nullptr, *ignored = nullptr, *none = nullptr;
  const eng::Collision a = touching(wholeBody, true, pushed);
  const eng::Collision b = touching(other, true, ignored);
  const eng::Collision c = touching(wholeBody, false, none);
  surface->OnCollisionStay(a);
  surface->OnCollisionStay(b);
  surface->OnCollisionStay(c);  // nothing to push, and no fault
  // The force only shows in the velocity once physics has taken a step.
  sandbox->Step();
  EXPECT_GT(pushed->velocity().x, 0.f) << "the force turned with the surface's start rotation";
  EXPECT_NEAR(pushed->velocity().z, 0.f, 1e-4f);
  EXPECT_EQ(ignored->velocity(), Vector3(0.f));
}

}  // namespace
