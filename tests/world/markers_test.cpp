// The scene points: which list each joins, what is left of its component after the first frame,
// where it stores itself, team point counts, the save radius and the physics point's occupancy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ai/world_query.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_builders.h"
#include "engine/prefs/prefs.h"
#include "foundation/persist/persist_manager.h"
#include "log_capture.h"
#include "platform/sandbox_fixture.h"
#include "world/markers.h"

namespace {

using hw::ETeam;
using hw::Match;
using hw::Unit;
using UnitList = std::vector<eng::Handle<Unit>>;

class MarkersTest : public sandbox_testing::SandboxFixture {
 protected:
  // Instantiates an object described in the scene file format.
  eng::GameObject* Make(const std::string& text) {
    eng::ContentError error;
    const auto tmpl = eng::ObjectTemplate::FromJson("Test/Markers", nlohmann::json::parse(text), "test", error);
    EXPECT_NE(tmpl, nullptr) << error.Text();
    return tmpl ? tmpl->Instantiate() : nullptr;
  }
  Match& match() { return sandbox->match(); }
  static int Count(const UnitList& list, const Unit* u) {
    return static_cast<int>(std::count(list.begin(), list.end(), eng::Handle<Unit>(const_cast<Unit*>(u))));
  }
};

enum class After { Enabled, Disabled, Removed };

// Every marker of a scene group whose parent stands moved: each joins its list once, keeps or
// loses its component as its kind says, and stores where it stands in the world.
TEST_F(MarkersTest, EachMarkerJoinsItsListAndSwitchesItselfOffAsItsKindSays) {
  struct Row {
    const char* type;
    UnitList* list;  // the list it joins; none for a marker that joins nothing
    After after;
  };
  Match& m = match();
  const std::vector<Row> rows = {
      {"TeamPoint", &m.m_pAllTeamPointDict[ETeam::TeamA], After::Disabled},
      {"FirstPoint", &m.m_pAllFirstPointList, After::Disabled},
      {"LobbyPoint", nullptr, After::Disabled},
      {"AdvantagePoint", &m.m_pAllAdvantagePointList, After::Disabled},
      {"CoverPoint", &m.m_pAllCoverPointList, After::Disabled},
      {"WildPoint", &m.m_pAllWildPointList, After::Disabled},
      {"TransmitPoint", nullptr, After::Disabled},
      {"GeneratorPoint", nullptr, After::Removed},
      {"NavPoint", nullptr, After::Removed},
      {"PhysicsBlockPoint", nullptr, After::Removed},
      {"PhysicsPoint", &m.m_pAllPhysicsPointList, After::Enabled},
      {"PathPoint", nullptr, After::Disabled},
      {"ElectricZonePoint", nullptr, After::Enabled},
      {"EventPoint", nullptr, After::Enabled},
      {"SavePoint", &m.m_pAllSavePointList, After::Disabled},
  };
  nlohmann::json group = {{"name", "Points"}, {"position", {40, 0, 40}}, {"rotation", {0, 90, 0}}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    nlohmann::json component = {{"type", rows[i].type}};
    if (std::string(rows[i].type) == "TeamPoint") {
      component["m_eTeam"] = 1;
      component["m_pRot"] = {0, 0, 0.6, 0.8};
    }
    group["children"].push_back({{"name", rows[i].type},
                                 {"position", {0, 0, 2 * static_cast<int>(i)}},
                                 {"components", nlohmann::json::array({component})}});
  }
  eng::GameObject* root = Make(group.dump());
  ASSERT_NE(root, nullptr);
  // Found before the first frame: the removed components are gone after it.
  std::vector<eng::GameObject*> objects;
  for (const Row& row : rows) objects.push_back(sandbox->engine().Find(row.type));
  ASSERT_EQ(std::count(objects.begin(), objects.end(), nullptr), 0);
  std::vector<Unit*> units;
  for (eng::GameObject* o : objects) units.push_back(o->GetComponent<Unit>());
  sandbox->Step();

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.type);
    eng::GameObject* o = objects[i];
    EXPECT_EQ(o->transform().parent(), nullptr) << "left the group";
    Unit* unit = o->GetComponent<Unit>();
    switch (row.after) {
      case After::Removed: EXPECT_EQ(unit, nullptr); break;
      case After::Disabled: ASSERT_NE(unit, nullptr); EXPECT_FALSE(unit->enabled()); break;
      case After::Enabled: ASSERT_NE(unit, nullptr); EXPECT_TRUE(unit->enabled()); break;
    }
    if (row.list) {
      EXPECT_EQ(Count(*row.list, units[i]), 1);
    }
    if (unit) {
      // Where it stands in the world: the group's place and turn apply.
      EXPECT_NEAR(unit->m_vLocalPosCache.x, 40.f + 2.f * static_cast<float>(i), 1e-4f);
      EXPECT_NEAR(unit->m_vLocalPosCache.z, 40.f, 1e-4f);
      EXPECT_NEAR(unit->LocalPosCache().x, unit->m_vLocalPosCache.x, 1e-4f) << "and later reads agree";
    }
  }
  // The team point keeps the rotation it was given; the first point takes the one it stands in.
  const auto* team = objects[0]->GetComponent<hw::TeamPoint>();
  ASSERT_NE(team, nullptr);
  EXPECT_NEAR(team->m_pRot.z, 0.6f, 1e-5f);
  EXPECT_NEAR(team->m_pRot.w, 0.8f, 1e-5f);
  const auto* first = objects[1]->GetComponent<hw::FirstPoint>();
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(std::abs(glm::dot(first->m_pRot, objects[1]->transform().rotation())), 1.f, 1e-5f);
  EXPECT_NEAR(std::abs(first->m_pRot.y), std::sqrt(0.5f), 1e-4f);
  // A marker that is no point joins nothing and stays.
  eng::GameObject* distance = Make(R"({"name": "D", "components": [{"type": "DistanceActivePoint"}]})");
  sandbox->Step();
  EXPECT_NE(distance->GetComponent<hw::DistanceActivePoint>(), nullptr);
}

TEST_F(MarkersTest, TeamPointsCountPerTeamAndAnUnknownTeamJoinsNothingNamingItsObject) {
  Match& m = match();
  const std::size_t none = m.m_pAllTeamPointDict[ETeam::None].size();
  testing_support::LogCapture log;
  Make(R"({"name": "Points", "children": [
    {"name": "A0", "components": [{"type": "TeamPoint", "m_eTeam": 1}]},
    {"name": "A1", "components": [{"type": "TeamPoint", "m_eTeam": 1}]},
    {"name": "B0", "components": [{"type": "TeamPoint", "m_eTeam": 2}]},
    {"name": "Stray", "components": [{"type": "TeamPoint", "m_eTeam": 7}]}]})");
  EXPECT_EQ(m.m_pAllTeamPointDict[ETeam::TeamA].size(), 2u);
  EXPECT_EQ(m.m_pAllTeamPointDict[ETeam::TeamB].size(), 1u);
  EXPECT_EQ(m.m_pAllTeamPointDict[ETeam::None].size(), none);
  EXPECT_FALSE(m.m_pAllTeamPointDict.contains(static_cast<ETeam>(7)));
  EXPECT_TRUE(log.Contains("'Stray'"));
}

// The AI's path following reads a path point's slack radius through the world queries.
TEST_F(MarkersTest, ThePathTasksReadAPathPointsRadiusAndNoneForOtherPoints) {
  eng::GameObject* o = Make(R"({"name": "Path", "children": [
    {"name": "P", "components": [{"type": "PathPoint", "m_fRadius": 2.5}]},
    {"name": "C", "components": [{"type": "CoverPoint"}]}]})");
  ASSERT_NE(o, nullptr);
  hw::WorldQuery* query = hw::WorldQuery::Instance();
  ASSERT_NE(query, nullptr);
  const auto* path = sandbox->engine().Find("P")->GetComponent<hw::PathPoint>();
  const auto* cover = sandbox->engine().Find("C")->GetComponent<hw::CoverPoint>();
  ASSERT_TRUE(path && cover);
  EXPECT_FLOAT_EQ(query->PathPointRadius(*path), 2.5f);
  EXPECT_FLOAT_EQ(query->PathPointRadius(*cover), 0.f);
}

TEST_F(MarkersTest, ASavePointSavesStrictlyInsideHalfItsScale) {
  sandbox->engine().CreateObject("Persist")->AddComponent<hw::PersistManager>()->Init();
  ASSERT_NE(sandbox->Spawn(hw::ECharacterType::Soldier, ETeam::TeamA, {0.f, 0.f, 0.f}, true), nullptr);
  eng::GameObject* o = Make(R"({"name": "Save", "position": [10, 0, 10], "scale": [4, 1, 1],
                                "components": [{"type": "SavePoint"}]})");
  sandbox->Step();
  auto* save = o->GetComponent<hw::SavePoint>();
  ASSERT_NE(save, nullptr);
  EXPECT_FLOAT_EQ(save->m_fSaveSqrRadius, 4.f);
  EXPECT_EQ(Count(match().m_pAllSavePointList, save), 1);
  prefs->DeleteKey(hw::PersistManager::kSaveKey);
  EXPECT_FALSE(save->SaveHandle({12.f, 0.f, 10.f}));
  EXPECT_FALSE(prefs->HasKey(hw::PersistManager::kSaveKey)) << "exactly 2 m away: outside";
  EXPECT_TRUE(save->SaveHandle({11.99f, 0.f, 10.f}));
  EXPECT_TRUE(prefs->HasKey(hw::PersistManager::kSaveKey));
}

// Two bodies stand in a physics point; both leave in one step while a third stays, then it
// leaves too: the point is absent while anyone stands in it and listed once when empty.
TEST_F(MarkersTest, APhysicsPointIsListedOnceWhenEmptyAndAbsentWhileOccupied) {
  eng::GameObject* o = Make(R"({"name": "Free", "position": [30, 0, 30],
      "components": [{"type": "PhysicsPoint"}, {"type": "SphereCollider", "isTrigger": true, "radius": 1.5,
                      "center": [0, 1, 0]}]})");
  sandbox->Step();
  auto* point = o->GetComponent<hw::PhysicsPoint>();
  ASSERT_NE(point, nullptr);
  const UnitList& list = match().m_pAllPhysicsPointList;
  EXPECT_EQ(Count(list, point), 1);

  auto body = [&](float x) {
    eng::GameObject* b = eng::CreateBox("Body", {x, 1.f, 30.f}, {0.4f, 0.4f, 0.4f}, eng::kIdentity, 0);
    b->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
    return b;
  };
  eng::GameObject* a = body(30.f);
  eng::GameObject* b = body(30.5f);
  eng::GameObject* c = body(29.5f);
  sandbox->Step();
  EXPECT_EQ(point->Occupants(), 3u);
  EXPECT_EQ(Count(list, point), 0);
  a->transform().SetPosition({60.f, 1.f, 30.f});
  b->transform().SetPosition({60.f, 1.f, 34.f});
  sandbox->Step();
  EXPECT_EQ(point->Occupants(), 1u);
  EXPECT_EQ(Count(list, point), 0) << "one still stands in it";
  sandbox->engine().Destroy(c);
  sandbox->Step();
  sandbox->Step();
  EXPECT_EQ(Count(list, point), 1);
  a->transform().SetPosition({30.f, 1.f, 30.f});
  b->transform().SetPosition({30.f, 1.f, 30.5f});
  sandbox->Step();
  a->transform().SetPosition({60.f, 1.f, 30.f});
  b->transform().SetPosition({60.f, 1.f, 34.f});
  sandbox->Step();
  EXPECT_EQ(Count(list, point), 1) << "two leaving in one step list it once";
}

}  // namespace
