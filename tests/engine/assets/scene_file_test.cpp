/*
 * Runs the path from build.json through the scene files to live objects in the engine.
 * LoadBuildList reads the list and its scene files and registers the scenes, after which LoadScene
 * builds the objects of one of them. A bad file therefore shows up when the list is loaded, not
 * when its scene is entered.
 */
#include "engine/assets/scene_file.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine_fixture.h"
#include "probe_component.h"
#include "temp_dir.h"

namespace {

using assets_test::Probe;
using testing_support::TempDir;

class SceneFileTest : public testing_support::EngineTest {
 protected:
  SceneFileTest() { assets_test::RegisterProbes(); }
  TempDir dir;
};

TEST_F(SceneFileTest, SceneFilesSetComponentFieldsAndKeepSurvivingObjects) {
  dir.Write("build.json", R"({"scenes": ["Lobby", "World"]})");
  // Managers is marked to survive a scene change and Lobby is not, so the switch to World below
  // separates the two.
  dir.Write("scenes/Lobby.json", R"({"objects": [
      {"name": "Managers", "survive": true, "components": [{"type": "Probe", "m_sName": "kept"}]},
      {"name": "Lobby", "components": [{"type": "Probe", "m_iCount": 2, "m_pMuzzle": "Panel"}],
       "children": [{"name": "Panel"}]}]})");
  eng::ContentError error;
  ASSERT_TRUE(eng::LoadBuildList(engine, dir.path(), error)) << error.Text();
  ASSERT_EQ(engine.scenes().sceneCountInBuildSettings(), 2);
  engine.scenes().LoadScene("Lobby");
  // The object is looked up without stepping the engine, so LoadScene must have built it by the
  // time it returns.
  eng::GameObject* lobby = engine.Find("Lobby");
  ASSERT_TRUE(lobby);
  const Probe* p = lobby->GetComponent<Probe>();
  EXPECT_EQ(p->m_iCount, 2);
  EXPECT_EQ(p->m_pMuzzle->name(), "Panel");
  EXPECT_EQ(p->creates, 1);

  engine.scenes().LoadScene("World");  // no file: an empty shell
  EXPECT_FALSE(engine.Find("Lobby"));
  ASSERT_TRUE(engine.Find("Managers"));
  EXPECT_EQ(engine.Find("Managers")->GetComponent<Probe>()->m_sName, "kept");
}

TEST_F(SceneFileTest, ABadSceneFileNamesItselfAndAddsNoScene) {
  dir.Write("build.json", R"({"scenes": ["Start", "Lobby"]})");
  dir.Write("scenes/Start.json", R"({"objects": []})");
  // A JSON number is not taken as a boolean, so 1 is an error here.
  dir.Write("scenes/Lobby.json", R"({"objects": [{"components": [{"type": "Probe", "m_bOn": 1}]}]})");
  eng::ContentError error;
  EXPECT_FALSE(eng::LoadBuildList(engine, dir.path(), error));
  EXPECT_NE(error.file.find("Lobby.json"), std::string::npos);
  EXPECT_EQ(error.where, "/objects/0/components/0/m_bOn");
  EXPECT_NE(error.problem.find("true or false"), std::string::npos);
  // Start is valid and stands first in the list, yet it is not registered either: one bad file
  // rejects the whole list.
  EXPECT_EQ(engine.scenes().sceneCountInBuildSettings(), 0);
}

}  // namespace
