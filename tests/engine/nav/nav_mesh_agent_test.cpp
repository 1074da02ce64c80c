/*
 * Drives a NavMeshAgent through whole engine frames and checks where it stands, how fast it goes
 * and what it reports about its path. As a rule a scene load comes first and bakes the colliders
 * it builds; then an agent is made, given settings and a destination, and the engine is stepped.
 * Between steps an agent changes place only through calls such as Warp, SetNextPosition or
 * CompleteOffMeshLink. A step without an argument lasts 0.1 s, and the distances, speeds and frame
 * counts below rest on that. Agents in one test share the engine, so they advance together on each
 * step.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_components.h"
#include "engine/nav/nav_mesh_link.h"
#include "nav_fixture.h"

namespace {

using eng::NavMeshAgent;
using eng::Vector3;
using nav_testing::NavTest;

// Height is left out because the mesh may lie a little off the collider's surface: the tests here
// allow 0.15 m in y, but 0.05 m or less in the plane.
float Distance2D(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Fixture for the agent tests: it bakes a map, places agents on it and records the way they take.
// The fixtures derived from it add parameters or a platform with a link and keep using these
// helpers.
class NavAgent : public NavTest {
 protected:
  // Content files name components by type, so the types must be registered before a template with
  // a NavMeshAgent is read. The fixture is constructed anew for each test, so this runs once per
  // test.
  NavAgent() { eng::RegisterNavComponents(); }
  // A scene loaded (and so baked) with the builder's colliders.
  void Map(eng::SceneBuilder build) {
    // Called for its effect alone: the nav world has to exist before the scene loads for the load
    // to bake a mesh.
    nav();
    LoadTestScene("Map", std::move(build));
  }
  // The position is set before the component is added, so the agent looks for the mesh at `at` and
  // not where a new object starts. The object owns the component, so the pointer is good only
  // until that object is destroyed.
  NavMeshAgent* Agent(const Vector3& at) {
    eng::GameObject* o = engine.CreateObject("Walker");
    o->transform().SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
  }
  // Frames until the agent stops having a path, at most `frames`; the positions it stood at.
  std::vector<Vector3> Walk(NavMeshAgent& a, int frames) {
    std::vector<Vector3> trail{a.nextPosition()};
    // A pending request counts too, since hasPath() stays false until the search is answered. With
    // neither, no frame runs and the trail holds the starting point alone.
    for (int i = 0; i < frames && (a.pathPending() || a.hasPath()); ++i) {
      engine.Step();
      trail.push_back(a.nextPosition());
    }
    return trail;
  }
  // Tests the straight pieces between neighbouring positions, because a frame at 3.5 m/s covers
  // 0.35 m and could cut a corner between two good points. A trail of one point has no pieces and
  // gives false.
  static bool TrailCrossesWall(const std::vector<Vector3>& trail) {
    for (std::size_t i = 1; i < trail.size(); ++i)
      if (CrossesWall(trail[i - 1], trail[i])) return true;
    return false;
  }
};

// ---- placement --------------------------------------------------------------------------------

TEST_F(NavAgent, OnAMapWithoutMeshItIsOffTheMeshAndGoesNowhere) {
  Map([](eng::Scene&) {});
  ASSERT_FALSE(nav().hasMesh());
  NavMeshAgent* a = Agent({1, 0, 2});
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination({5, 0, 5}));
  EXPECT_FALSE(a->Warp({3, 0, 3}));
  // On a mesh this would move the agent; here ten frames must leave the object exactly where it
  // was put.
  a->SetVelocity({1, 0, 0});
  engine.StepFrames(10);
  EXPECT_FALSE(a->pathPending());
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->gameObject().transform().position(), Vector3(1, 0, 2));
  EXPECT_EQ(a->warpCount(), 0);
}

TEST_F(NavAgent, AnAgentMadeBeforeTheBakeStandsOnTheMeshOnceItExists) {
  nav();
  NavMeshAgent* a = nullptr;
  // The callback runs before the load's bake, so the agent starts without a mesh and has to be
  // placed when one appears. `a` is captured by reference to bring the pointer out.
  LoadTestScene("Map", [&](eng::Scene&) {
    Ground();
    a = Agent({2, 0, 2});
  });
  ASSERT_TRUE(nav().hasMesh());
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(a->nextPosition().y, 0.f, 0.15f);
}

TEST_F(NavAgent, WarpPutsItOnTheMeshAndMovesTheObjectOnlyWhileItUpdatesPosition) {
  Map([](eng::Scene&) { Ground(); });
  NavMeshAgent* a = Agent({0, 0, 0});
  a->baseOffset = 0.5f;
  // The y of 0.3 serves only to find the mesh: the object ends at mesh height 0 plus the offset
  // 0.5, not at 0.3 or 0.8. nextPosition() includes the offset as well, hence the exact match
  // below.
  ASSERT_TRUE(a->Warp({1, 0.3f, 2}));
  const Vector3 placed = a->gameObject().transform().position();
  EXPECT_NEAR(placed.x, 1.f, 1e-4f);
  EXPECT_NEAR(placed.z, 2.f, 1e-4f);
  EXPECT_NEAR(placed.y, 0.5f, 0.15f) << "the mesh point, raised by the base offset";
  EXPECT_EQ(a->nextPosition(), placed);

  a->updatePosition = false;
  ASSERT_TRUE(a->Warp({5, 0, 5}));
  EXPECT_EQ(a->gameObject().transform().position(), placed);
  EXPECT_NEAR(a->nextPosition().x, 5.f, 1e-4f);
  EXPECT_FALSE(a->Warp({100, 0, 100})) << "no mesh near";
  EXPECT_NEAR(a->nextPosition().x, 5.f, 1e-4f);
  // Three calls, two of them successful: a refused warp is not counted.
  EXPECT_EQ(a->warpCount(), 2);
}

TEST_F(NavAgent, ADisabledAgentIsOffItsMeshAndRefusesStopsDestinationsAndWarps) {
  Map([](eng::Scene&) { Ground(); });
  NavMeshAgent* a = Agent({0, 0, 0});
  a->SetIsStopped(true);
  EXPECT_TRUE(a->isStopped());
  a->SetEnabled(false);
  EXPECT_FALSE(a->isOnNavMesh());
  // This has no effect while the agent is off, so the stop set earlier is still in force on the
  // next line.
  a->SetIsStopped(false);
  EXPECT_TRUE(a->isStopped()) << "a stop needs the agent on its mesh";
  EXPECT_FALSE(a->SetDestination({3, 0, 3}));
  EXPECT_FALSE(a->Warp({3, 0, 3}));
  a->SetEnabled(true);
  // Enabling puts the agent back on its mesh at once, so a destination is taken without a step or
  // a warp in between.
  EXPECT_TRUE(a->SetDestination({3, 0, 3}));
  EXPECT_EQ(a->destination(), Vector3(3, 0, 3));
}

// ---- walking ----------------------------------------------------------------------------------

TEST_F(NavAgent, WalksRoundAWallToItsDestination) {
  Map([](eng::Scene&) {
    Ground();
    Wall();
  });
  NavMeshAgent* a = Agent({0, 0, -5});
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  EXPECT_TRUE(a->pathPending());
  // SetDestination() only asks for a path. Until a step has answered, the length is unknown and
  // reads as infinite.
  EXPECT_TRUE(std::isinf(a->remainingDistance()));
  const std::vector<Vector3> trail = Walk(*a, 200);
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), eng::NavPathStatus::Complete);
  EXPECT_LT(Distance2D(a->nextPosition(), {0, 0, 5}), 0.05f);
  EXPECT_FALSE(TrailCrossesWall(trail));
  EXPECT_EQ(a->gameObject().transform().position(), a->nextPosition());
  // About 23 m round the wall's end at 3.5 m/s: neither teleported nor dawdling.
  EXPECT_GT(trail.size(), 60u);
  // The way is 2 · sqrt(10.5² + 5²) = 23.3 m, which takes 6.6 s or about 67 frames; speeding up
  // and slowing down add a few.
  EXPECT_LT(trail.size(), 100u);
  EXPECT_EQ(a->velocity(), Vector3(0, 0, 0));
  EXPECT_EQ(a->remainingDistance(), 0.f);
}

TEST_F(NavAgent, SpeedAccelerationAndTurningFollowTheSettings) {
  Map([](eng::Scene&) { Ground(); });
  NavMeshAgent* a = Agent({0, 0, -10});
  a->speed = 2.f;
  a->acceleration = 4.f;
  a->angularSpeed = 90.f;
  ASSERT_TRUE(a->SetDestination({10, 0, -10}));
  engine.Step();  // answered and first step: 0.4 m/s after 0.1 s
  EXPECT_NEAR(eng::Magnitude(a->velocity()), 0.4f, 1e-3f);
  EXPECT_NEAR(a->desiredVelocity().x, 2.f, 1e-3f);
  EXPECT_NEAR(a->steeringTarget().x, 10.f, 1e-3f);
  // Ten steps in all make 1 s, in which 4 m/s² would give 4 m/s; the cap of 2 m/s is reached after
  // five.
  engine.StepFrames(9);
  EXPECT_NEAR(eng::Magnitude(a->velocity()), 2.f, 1e-3f) << "capped at the speed";
  // Facing +z at first, it turns toward +x at 90 degrees a second: there after 1 s.
  EXPECT_NEAR(eng::Angle(a->gameObject().transform().forward(), {1, 0, 0}), 0.f, 0.5f);
  // The way is straight along x from 0 to 10, so what remains is 10 less the agent's x.
  EXPECT_NEAR(a->remainingDistance(), 10.f - (a->nextPosition().x), 1e-3f);
}

TEST_F(NavAgent, WithoutTheUpAxisUpdateATiltedObjectTurnsAboutItsOwnUp) {
  Map([](eng::Scene&) { Ground(); });
  for (const bool upAxis : {true, false}) {
    SCOPED_TRACE(upAxis ? "up-axis update" : "own up");
    NavMeshAgent* a = Agent({0, 0, -10});
    a->updateUpAxis = upAxis;
    // 3600 degrees a second is 360 in one step, so the turn is over well within the five frames
    // and the passes differ only in the up axis.
    a->angularSpeed = 3600.f;
    const eng::Quaternion tilt = eng::AngleAxis(20.f, Vector3(1, 0, 0));
    a->gameObject().transform().SetRotation(tilt);
    // The object's up after the 20 degree tilt. Turning about this very axis leaves it unchanged,
    // which the second pass checks; in the first the object must end upright.
    const Vector3 up = tilt * Vector3(0, 1, 0);
    ASSERT_TRUE(a->SetDestination({10, 0, -10}));
    engine.StepFrames(5);
    const eng::Transform& t = a->gameObject().transform();
    EXPECT_NEAR(eng::Angle(t.up(), upAxis ? Vector3(0, 1, 0) : up), 0.f, 0.5f);
    EXPECT_GT(t.forward().x, 0.9f) << "it faces its way in both cases";
    // Both passes run on one map, so the first walker is removed before the second starts from the
    // same point.
    engine.Destroy(&a->gameObject());
  }
}

struct StopCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  float stoppingDistance;
  bool autoBraking;
};

class NavAgentStops : public NavAgent, public testing::WithParamInterface<StopCase> {};

TEST_P(NavAgentStops, ItStopsItsStoppingDistanceShortOfTheEnd) {
  Map([](eng::Scene&) { Ground(); });
  NavMeshAgent* a = Agent({0, 0, -10});
  a->stoppingDistance = GetParam().stoppingDistance;
  a->autoBraking = GetParam().autoBraking;
  ASSERT_TRUE(a->SetDestination({0, 0, 10}));
  float fastest = 0.f;
  // 15 s for 20 m, which takes about 6 s at 3.5 m/s. The count is fixed because hasPath() stays
  // true when the agent halts short of the end, so it cannot end the loop.
  for (int i = 0; i < 150; ++i) {
    engine.Step();
    fastest = std::max(fastest, eng::Magnitude(a->velocity()));
  }
  const float left = Distance2D(a->nextPosition(), {0, 0, 10});
  EXPECT_NEAR(left, GetParam().stoppingDistance, 0.02f);
  // The settings may shape only the last stretch: from 3.5 m/s at 8 m/s² a stop takes 3.5² / (2 ·
  // 8) = 0.77 m, so full speed is reached on the way in each case.
  EXPECT_NEAR(fastest, a->speed, 1e-3f);
  EXPECT_LT(eng::Magnitude(a->velocity()), 1e-4f);
  EXPECT_EQ(a->desiredVelocity(), Vector3(0, 0, 0));
  // Short of the end the path stays; on the end it is done.
  EXPECT_EQ(a->hasPath(), GetParam().stoppingDistance > 0.f);
}

// Stopping distance and braking are crossed, since an agent without braking must still halt at its
// distance and not run past it.
INSTANTIATE_TEST_SUITE_P(Settings, NavAgentStops,
                         testing::Values(StopCase{"OnTheEndBraking", 0.f, true}, StopCase{"OnTheEndUnbraked", 0.f, false},
                                         StopCase{"ShortBraking", 1.5f, true}, StopCase{"ShortUnbraked", 1.5f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(NavAgent, AutoBrakingSlowsDownBeforeTheEnd) {
  Map([](eng::Scene&) { Ground(); });
  NavMeshAgent* braked = Agent({-2, 0, -10});
  NavMeshAgent* unbraked = Agent({2, 0, -10});
  unbraked->autoBraking = false;
  ASSERT_TRUE(braked->SetDestination({-2, 0, 10}));
  ASSERT_TRUE(unbraked->SetDestination({2, 0, 10}));
  // Once 0.5 m from the end the braked one goes at most sqrt(2 · 8 · 0.5) m/s; the other runs on.
  // Short frames, so that a step's velocity is nearly the one at its end.
  constexpr float kShort = 0.01f;
  bool checked = false;
  for (int i = 0; i < 1500 && !checked; ++i) {
    engine.Step(kShort);
    // A finished path also reads as distance 0, so without hasPath() an agent already at rest
    // would pass the check.
    if (braked->remainingDistance() < 0.5f && braked->hasPath()) {
      EXPECT_LE(eng::Magnitude(braked->velocity()), std::sqrt(8.f) + 0.1f);
      checked = true;
    }
  }
  EXPECT_TRUE(checked);
  bool fullSpeedNearEnd = false;
  // Both agents moved in the loop above, so the unbraked one is already close to its end. Its
  // state is therefore read before each step, the first included; 3.4 lies just under its full 3.5
  // m/s.
  for (int i = 0; i < 1500 && unbraked->hasPath(); ++i) {
    if (unbraked->remainingDistance() < 0.5f && eng::Magnitude(unbraked->velocity()) > 3.4f) fullSpeedNearEnd = true;
    engine.Step(kShort);
  }
  EXPECT_TRUE(fullSpeedNearEnd);
}

TEST_F(NavAgent, WithoutUpdatePositionItSimulatesAndTheGameCopies) {
  Map([](eng::Scene&) { Ground(); });
  NavMeshAgent* a = Agent({0, 0, 0});
  a->updatePosition = false;
  const Vector3 start = a->gameObject().transform().position();
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  engine.StepFrames(10);
  EXPECT_EQ(a->gameObject().transform().position(), start);
  EXPECT_GT(a->nextPosition().z, 1.f);

  // The game puts its body somewhere and tells the agent: the agent is there.
  a->SetNextPosition({1, 0, 1});
  EXPECT_NEAR(a->nextPosition().x, 1.f, 1e-3f);
  EXPECT_NEAR(a->nextPosition().z, 1.f, 1e-3f);
  EXPECT_EQ(a->gameObject().transform().position(), start);
  // Switched on, the object joins the agent.
  a->updatePosition = true;
  // updatePosition is a plain field, so writing it moves nothing by itself; the object is brought
  // along by the next step.
  engine.Step();
  EXPECT_EQ(a->gameObject().transform().position(), a->nextPosition());
}

TEST_F(NavAgent, AWrittenVelocityMovesItForOneStepAlongTheSurface) {
  Map([](eng::Scene&) {
    Ground();
    Wall();
  });
  NavMeshAgent* a = Agent({0, 0, -2});
  a->SetVelocity({0, 0, 10});
  engine.Step();
  // One metre toward the wall, which the mesh ends before.
  EXPECT_NEAR(a->nextPosition().z, -1.f, 1e-3f);
  // A written velocity holds for one step, so it is written again before each. The ten steps ask
  // for 10 m, yet the agent must stay at the mesh's edge: wall face -0.5 less the radius 0.5 gives
  // z = -1.
  for (int i = 0; i < 10; ++i) {
    a->SetVelocity({0, 0, 10});
    engine.Step();
  }
  EXPECT_LT(a->nextPosition().z, -0.5f) << "the surface ends half a metre before the wall";
  EXPECT_GT(a->nextPosition().z, -1.1f);
  // Unwritten, the velocity brakes: no destination, no wish.
  engine.StepFrames(20);
  EXPECT_EQ(a->velocity(), Vector3(0, 0, 0));
}

TEST_F(NavAgent, AWrittenPositionOffTheSurfaceWalkPlacesItAnew) {
  Map([](eng::Scene&) {
    Ground();
    eng::CreateBox("Platform", {0.f, 1.f, 10.f}, {6.f, 2.f, 6.f});
  });
  NavMeshAgent* a = Agent({0, 2, 10});
  ASSERT_NEAR(a->nextPosition().y, 2.f, 0.15f);
  // As after a fall from the platform's edge.
  a->SetNextPosition({0, 0, 14});
  EXPECT_NEAR(a->nextPosition().y, 0.f, 0.15f);
  EXPECT_NEAR(a->nextPosition().z, 14.f, 1e-3f);
}

// ---- sliced paths -----------------------------------------------------------------------------

TEST_F(NavAgent, APathSearchedOverFramesLeavesItPendingAndStillUntilAnswered) {
  Map([](eng::Scene&) {
    Ground();
    Wall();
  });
  // Two search iterations a frame are far fewer than the way round the wall needs, so the answer
  // takes several frames.
  nav().pathIterationBudget = 2;
  NavMeshAgent* a = Agent({0, 0, -5});
  const Vector3 start = a->nextPosition();
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  int frames = 0;
  // The limit of 200 frames keeps an unanswered search from hanging the test; the ASSERT after the
  // loop then reports it.
  while (a->pathPending() && frames < 200) {
    engine.Step();
    ++frames;
    EXPECT_LE(nav().lastFrameIterations(), 2);
    if (a->pathPending()) {
      EXPECT_EQ(a->nextPosition(), start);
      EXPECT_FALSE(a->hasPath());
    }
  }
  EXPECT_GT(frames, 3);
  ASSERT_FALSE(a->pathPending());
  EXPECT_TRUE(a->hasPath());
  const std::vector<Vector3> trail = Walk(*a, 200);
  EXPECT_LT(Distance2D(a->nextPosition(), {0, 0, 5}), 0.05f);
  EXPECT_FALSE(TrailCrossesWall(trail));
}

TEST_F(NavAgent, AHundredAgentsRepathingInOneFrameStayWithinTheBudgetAndAllArrive) {
  Map([](eng::Scene&) { Ground(); });
  nav().pathIterationBudget = 64;
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 100; ++i) {
    // x runs from -15 to -15 + 0.3 · 99 = 14.7, inside the mesh, which ends at 19.5.
    const float x = -15.f + 0.3f * static_cast<float>(i);
    agents.push_back(Agent({x, 0, -15}));
  }
  for (std::size_t i = 0; i < agents.size(); ++i) {
    const auto& p = agents[i]->nextPosition();
    ASSERT_TRUE(agents[i]->SetDestination({p.x, 0, 15}));
  }
  int framesPending = 0;
  // 30 m take some 9 s or 90 frames, which leaves over 100 for waiting on the shared budget.
  for (int frame = 0; frame < 200; ++frame) {
    engine.Step();
    EXPECT_LE(nav().lastFrameIterations(), 64);
    bool any = false;
    for (NavMeshAgent* a : agents) any = any || a->pathPending();
    if (any) ++framesPending;
  }
  EXPECT_GT(framesPending, 1) << "the requests spread over frames";
  for (NavMeshAgent* a : agents) EXPECT_NEAR(a->nextPosition().z, 15.f, 0.05f);
}

// ---- carving ----------------------------------------------------------------------------------

TEST_F(NavAgent, AnObstacleCarvedAcrossItsWayTurnsItAside) {
  Map([](eng::Scene&) { Ground(); });
  NavMeshAgent* a = Agent({0, 0, -8});
  ASSERT_TRUE(a->SetDestination({0, 0, 8}));
  // Half a second covers at most 1.75 m, so the agent is still at z = -6.25 or before when the
  // obstacle appears.
  engine.StepFrames(5);
  ASSERT_TRUE(a->hasPath());
  // A wall of an obstacle across its straight way, carved at this frame's end.
  eng::NavObstacleShape box;
  box.center = {0, 1, 0};
  // The same footprint as Wall(), 20 m by 1 m about the origin, so TrailCrossesWall() can judge
  // this trail too.
  box.halfExtents = {10.f, 1.f, 0.5f};
  nav().AddObstacle(box);
  std::vector<Vector3> trail = Walk(*a, 300);
  EXPECT_LT(Distance2D(a->nextPosition(), {0, 0, 8}), 0.05f);
  EXPECT_FALSE(TrailCrossesWall(trail));
}

class NavAgentRepath : public NavAgent, public testing::WithParamInterface<bool> {};

TEST_P(NavAgentRepath, ShutOffItWalksAsFarAsItCanAndGoesOnOnceTheWayOpensOnlyWhenItRepaths) {
  Map([](eng::Scene&) { Ground(); });
  eng::NavObstacleShape wall;  // across the whole ground at z = 0
  wall.center = {0, 1, 0};
  // A half extent of 25 exceeds the ground's 20, so there is no end to walk round. The step below
  // carves it before the agent asks, so its first path is already partial.
  wall.halfExtents = {25.f, 1.f, 0.5f};
  const eng::NavObstacleId id = nav().AddObstacle(wall);
  engine.Step();
  NavMeshAgent* a = Agent({0, 0, -8});
  a->autoRepath = GetParam();
  ASSERT_TRUE(a->SetDestination({0, 0, 8}));
  Walk(*a, 200);
  EXPECT_EQ(a->pathStatus(), eng::NavPathStatus::Partial);
  EXPECT_LT(a->nextPosition().z, -0.5f);
  EXPECT_GT(a->nextPosition().z, -2.f) << "as near as the mesh goes";

  ASSERT_TRUE(nav().RemoveObstacle(id));
  // Walk() steps only while a path is pending or held. The agent's partial path has ended, so
  // without this step Walk() could return at once, before the removal takes effect.
  engine.Step();  // carved away at this frame's end; an agent that repaths asks again
  Walk(*a, 200);
  if (GetParam()) {
    EXPECT_EQ(a->pathStatus(), eng::NavPathStatus::Complete);
    EXPECT_LT(Distance2D(a->nextPosition(), {0, 0, 8}), 0.05f);
  } else {
    EXPECT_EQ(a->pathStatus(), eng::NavPathStatus::Partial);
    EXPECT_LT(a->nextPosition().z, -0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(AutoRepath, NavAgentRepath, testing::Bool(),
                         [](const auto& param) { return std::string(param.param ? "On" : "Off"); });

// ---- links ------------------------------------------------------------------------------------

class NavAgentLink : public NavAgent {
 protected:
  // A platform 2 m high at (0, 10), its +z edge at z = 13, whose only way down is a one-way link
  // of area 29 to the ground 2 m beyond the edge.
  void SetUp() override {
    Map([](eng::Scene&) {
      Ground();
      eng::CreateBox("Platform", {0.f, 1.f, 10.f}, {6.f, 2.f, 6.f});
      eng::GameObject* o = eng::GetEngine().CreateObject("Drop");
      auto* link = o->AddComponent<eng::NavMeshLink>();
      // The link reads its fields when it is enabled, so it is off while they are written;
      // otherwise it would join the mesh with its defaults.
      link->SetEnabled(false);
      // The points are relative to the link's object. This one is left where it was created, so
      // they read as world positions.
      link->startPoint = {0, 2, 13};
      link->endPoint = {0, 0, 15};
      link->bidirectional = false;
      link->area = 29;
      link->SetEnabled(true);
    });
  }
};

TEST_F(NavAgentLink, ItWaitsOnTheLinkUntilTheGameCompletesIt) {
  NavMeshAgent* a = Agent({0, 2, 9});
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->SetDestination({0, 0, 18}));
  // Up to 6 s for the 4 m to the edge; the ASSERT below tells an arrival from a timeout.
  for (int i = 0; i < 60 && !a->isOnOffMeshLink(); ++i) engine.Step();
  ASSERT_TRUE(a->isOnOffMeshLink());
  const eng::NavLinkInfo& link = a->currentOffMeshLinkData();
  EXPECT_EQ(link.area, 29);
  EXPECT_FALSE(link.bidirectional);
  EXPECT_NEAR(link.start.y, 2.f, 0.15f);
  EXPECT_NEAR(link.end.y, 0.f, 0.15f);
  EXPECT_NEAR(link.end.z, 15.f, 1e-3f);
  EXPECT_NEAR(Distance2D(a->nextPosition(), link.start), 0.f, 1e-3f);
  EXPECT_GT(a->desiredVelocity().z, 0.f) << "the wish points across, for a game that walks it";
  EXPECT_TRUE(std::isinf(a->remainingDistance()));

  // However long it waits and whatever velocity is written, it stays on the link.
  const Vector3 waiting = a->nextPosition();
  for (int i = 0; i < 30; ++i) {
    a->SetVelocity({0, 0, 5});
    engine.Step();
  }
  EXPECT_TRUE(a->isOnOffMeshLink());
  EXPECT_EQ(a->nextPosition(), waiting);
  EXPECT_TRUE(a->hasPath());

  ASSERT_TRUE(a->CompleteOffMeshLink());
  EXPECT_FALSE(a->isOnOffMeshLink());
  // The first call has finished the link, so a second finds nothing to complete and says so.
  EXPECT_FALSE(a->CompleteOffMeshLink());
  EXPECT_NEAR(a->nextPosition().z, 15.f, 1e-3f);
  EXPECT_NEAR(a->gameObject().transform().position().y, 0.f, 0.15f);
  // No new destination is set: the old path goes on from the landing point for the last 3 m.
  Walk(*a, 100);
  EXPECT_LT(Distance2D(a->nextPosition(), {0, 0, 18}), 0.05f);
}

TEST_F(NavAgentLink, AOneWayLinkIsNoWayUp) {
  NavMeshAgent* a = Agent({0, 0, 16});
  ASSERT_TRUE(a->SetDestination({0, 2, 10}));
  Walk(*a, 200);
  // The 2 m step is beyond the climb and the link leads only down, so the search settles for a
  // point on the ground.
  EXPECT_EQ(a->pathStatus(), eng::NavPathStatus::Partial);
  EXPECT_FALSE(a->isOnOffMeshLink());
  EXPECT_NEAR(a->nextPosition().y, 0.f, 0.15f);
}

TEST_F(NavAgentLink, AWarpTakesItOffTheLink) {
  NavMeshAgent* a = Agent({0, 2, 12});
  ASSERT_TRUE(a->SetDestination({0, 0, 18}));
  for (int i = 0; i < 60 && !a->isOnOffMeshLink(); ++i) engine.Step();
  ASSERT_TRUE(a->isOnOffMeshLink());
  // Unlike CompleteOffMeshLink(), a warp drops the path as well and resets the link data, so there
  // is no landing and nothing left to walk.
  ASSERT_TRUE(a->Warp({5, 0, 18}));
  EXPECT_FALSE(a->isOnOffMeshLink());
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->currentOffMeshLinkData().area, 0);
}

// ---- content ----------------------------------------------------------------------------------

TEST_F(NavAgent, ContentSetsEverySetting) {
  const nlohmann::json j = nlohmann::json::parse(R"({"components": [{"type": "NavMeshAgent",
      "speed": 5, "acceleration": 7, "angularSpeed": 360, "stoppingDistance": 0.4, "radius": 0.4,
      "height": 1.6, "baseOffset": -0.07, "autoBraking": false, "autoRepath": false,
      "updateRotation": false, "updatePosition": false, "updateUpAxis": false, "agentTypeID": 2}]})");
  // Loaded first so that Instantiate() has a scene for its object.
  LoadTestScene();
  eng::ContentError error;
  const auto tmpl = eng::ObjectTemplate::FromJson("Agent", j, "test", error);
  ASSERT_TRUE(tmpl) << error.Text();
  const NavMeshAgent* a = tmpl->Instantiate()->GetComponent<NavMeshAgent>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->speed, 5.f);
  EXPECT_EQ(a->acceleration, 7.f);
  EXPECT_EQ(a->angularSpeed, 360.f);
  // 0.4 has no exact binary form, so it is compared with a few units of rounding; 5, 7 and 360 are
  // exact.
  EXPECT_FLOAT_EQ(a->stoppingDistance, 0.4f);
  EXPECT_FLOAT_EQ(a->radius, 0.4f);
  EXPECT_FLOAT_EQ(a->height, 1.6f);
  EXPECT_FLOAT_EQ(a->baseOffset, -0.07f);
  // The flags are joined by ||, so one that is still true fails the line.
  EXPECT_FALSE(a->autoBraking || a->autoRepath || a->updateRotation || a->updatePosition || a->updateUpAxis);
  EXPECT_EQ(a->agentTypeID, 2);
}

}  // namespace
