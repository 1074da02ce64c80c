#include "engine/nav/nav_components.h"
#include "engine/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine_fixture.h"

namespace {

class NavMeshAgentTest : public testing_support::EngineTest {
 protected:
  NavMeshAgentTest() {
    eng::RegisterNavComponents();
    LoadTestScene();
    object = engine.CreateObject("Walker");
    agent = object->AddComponent<eng::NavMeshAgent>();
  }
  eng::GameObject* object = nullptr;
  eng::NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, WarpMovesTheObjectOnlyWhileTheAgentUpdatesPosition) {
  EXPECT_TRUE(agent->Warp({1.f, 0.f, 2.f}));
  EXPECT_EQ(object->transform().position(), eng::Vector3(1.f, 0.f, 2.f));
  agent->updatePosition = false;
  EXPECT_TRUE(agent->Warp({5.f, 0.f, 5.f}));
  EXPECT_EQ(object->transform().position(), eng::Vector3(1.f, 0.f, 2.f));
  EXPECT_EQ(agent->nextPosition(), eng::Vector3(5.f, 0.f, 5.f));
  EXPECT_EQ(agent->warpCount(), 2);
}

TEST_F(NavMeshAgentTest, ADisabledAgentIsOffItsMeshAndRefusesStopsDestinationsAndWarps) {
  agent->SetIsStopped(true);
  EXPECT_TRUE(agent->isStopped());
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  agent->SetIsStopped(false);
  EXPECT_TRUE(agent->isStopped()) << "a stop needs the agent on its mesh";
  EXPECT_FALSE(agent->SetDestination({3.f, 0.f, 3.f}));
  EXPECT_FALSE(agent->Warp({3.f, 0.f, 3.f}));
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->SetDestination({3.f, 0.f, 3.f}));
  EXPECT_EQ(agent->destination(), eng::Vector3(3.f, 0.f, 3.f));
}

TEST_F(NavMeshAgentTest, ContentSetsEverySetting) {
  const nlohmann::json j = nlohmann::json::parse(R"({"components": [{"type": "NavMeshAgent",
      "speed": 5, "acceleration": 7, "angularSpeed": 360, "stoppingDistance": 0.4, "radius": 0.4,
      "height": 1.6, "baseOffset": -0.07, "autoBraking": false, "autoRepath": false,
      "updateRotation": false, "updatePosition": false, "agentTypeID": 2}]})");
  eng::ContentError error;
  const auto tmpl = eng::ObjectTemplate::FromJson("Agent", j, "test", error);
  ASSERT_TRUE(tmpl) << error.Text();
  const eng::NavMeshAgent* a = tmpl->Instantiate()->GetComponent<eng::NavMeshAgent>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->speed, 5.f);
  EXPECT_EQ(a->acceleration, 7.f);
  EXPECT_EQ(a->angularSpeed, 360.f);
  EXPECT_FLOAT_EQ(a->stoppingDistance, 0.4f);
  EXPECT_FLOAT_EQ(a->radius, 0.4f);
  EXPECT_FLOAT_EQ(a->height, 1.6f);
  EXPECT_FLOAT_EQ(a->baseOffset, -0.07f);
  EXPECT_FALSE(a->autoBraking || a->autoRepath || a->updateRotation || a->updatePosition);
  EXPECT_EQ(a->agentTypeID, 2);
}

}  // namespace
