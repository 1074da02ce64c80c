/*
 * Checks how Resources turns a path into an asset: from a file under templates/ or assets/, or
 * from a factory when no file exists. The fixture adds one factory by path prefix, one by
 * predicate and one reader for a data kind, and counts the calls of the first. That count lets the
 * tests tell a file or a shared asset from a freshly made one.
 */
#include "engine/assets/resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine_fixture.h"
#include "probe_component.h"
#include "temp_dir.h"

namespace {

using assets_test::Probe;
using testing_support::TempDir;

// A data asset kind of the tests: a list of weights.
class WeightTable final : public eng::Asset {
 public:
  WeightTable(std::string path, std::vector<float> w) : Asset(std::move(path)), weights(std::move(w)) {}
  std::string_view kind() const override { return "weights"; }
  std::vector<float> weights;
};

class ResourcesTest : public testing_support::EngineTest {
 protected:
  ResourcesTest() : resources(dir.path()) {
    assets_test::RegisterProbes();
    LoadTestScene();
    // Item/<n>: one template per item number, made in code.
    resources.AddFactory("Item/", [this](const std::string& path) -> std::shared_ptr<const eng::Asset> {
      ++factoryCalls;
      // Skips the five characters of "Item/", so "Item/412" gives 412. std::stoi throws on text
      // that is not a number, so tests must ask for numeric items only.
      const int n = std::stoi(path.substr(5));
      // The extra brace level makes "components" an array that holds one object.
      nlohmann::json j = {{"components", {{{"type", "Probe"}, {"m_iCount", n}}}}};
      eng::ContentError e;
      return eng::ObjectTemplate::FromJson(path, j, "item factory", e);
    });
    // This factory is chosen by a test on the whole path, so it serves any folder as long as the
    // path ends in .weights.
    resources.AddFactory([](std::string_view p) { return p.ends_with(".weights"); },
                         [](const std::string& path) { return std::make_shared<WeightTable>(path, std::vector<float>{1}); });
    resources.AddAssetKind("weights", [](const std::string& path, const nlohmann::json& j, eng::ContentError& e)
                                          -> std::shared_ptr<const eng::Asset> {
      // The key is checked first because indexing a const JSON object with a missing key is
      // undefined behaviour in this library.
      if (!j.contains("weights") || !j["weights"].is_array()) {
        e.where = "/weights";
        e.problem = "expected an array";
        return nullptr;
      }
      return std::make_shared<WeightTable>(path, j["weights"].get<std::vector<float>>());
    });
  }
  TempDir dir;
  eng::Resources resources;
  int factoryCalls = 0;
};

TEST_F(ResourcesTest, AFactoryServesPathsThatHaveNoFileAndAFileWinsOverIt) {
  const auto item = resources.Load<eng::ObjectTemplate>("Item/412");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->name(), "412");
  EXPECT_EQ(item->Instantiate()->GetComponent<Probe>()->m_iCount, 412);

  // The file and the factory would give -7 and 7, so the sign tells which of them answered.
  dir.Write("templates/Item/7.json", R"({"components": [{"type": "Probe", "m_iCount": -7}]})");
  EXPECT_EQ(resources.Load<eng::ObjectTemplate>("Item/7")->Instantiate()->GetComponent<Probe>()->m_iCount, -7);
  // The single call came from Item/412; loading Item/7 never reached the factory.
  EXPECT_EQ(factoryCalls, 1);

  EXPECT_TRUE(resources.Load<WeightTable>("Tables/Horse.weights"));
}

TEST_F(ResourcesTest, APathNothingKnowsOrThatReachesOutsideTheContentAnswersNone) {
  // The file really exists in the content root. Joined to templates/, "../secret" would lead
  // straight to it, so a null result shows that the path itself was refused and not merely that
  // nothing was found.
  dir.Write("secret.json", R"({"components": []})");
  for (const char* path : {"Missing/Thing", "", "../secret", "templates/../../secret", "/abs/path", "a//b",
                           "a/./b", "a\\b"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(resources.Load(path));
  }
}

TEST_F(ResourcesTest, DataAssetsLoadByKindAndAnotherKindAnswersNone) {
  dir.Write("assets/Tables/Villagers.json", R"({"kind": "weights", "weights": [0.5, 2]})");
  const auto table = resources.Load<WeightTable>("Tables/Villagers");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->weights, (std::vector<float>{0.5f, 2.f}));
  EXPECT_EQ(table->path(), "Tables/Villagers");
  // The asset exists but is a WeightTable, so asking for another type gives null. The next line
  // tries the reverse with a template from the item factory.
  EXPECT_FALSE(resources.Load<eng::ObjectTemplate>("Tables/Villagers"));
  EXPECT_FALSE(resources.Load<WeightTable>("Item/3"));

  dir.Write("assets/Tables/Bad.json", R"({"kind": "sounds"})");
  eng::ContentError error;
  EXPECT_FALSE(resources.Load("Tables/Bad", &error));
  EXPECT_EQ(error.where, "/kind");
  EXPECT_NE(error.problem.find("unknown asset kind 'sounds'"), std::string::npos);
  // The earlier failure on this path must not stick, and the reused error object must end up
  // describing the new problem.
  dir.Write("assets/Tables/Bad.json", R"({"kind": "weights", "weights": 3})");
  EXPECT_FALSE(resources.Load("Tables/Bad", &error));
  // The reader registered above sets only the place and the problem; the file name in this text is
  // added by the loading code.
  EXPECT_NE(error.Text().find("Tables/Bad.json: /weights: expected an array"), std::string::npos) << error.Text();
}

TEST_F(ResourcesTest, AnAssetIsSharedWhileHeldAndLoadedAnewOnceNobodyHoldsIt) {
  auto a = resources.Load("Item/1");
  // Equal shared pointers mean the same object, so the second load made no new asset.
  EXPECT_EQ(resources.Load("Item/1"), a);
  EXPECT_EQ(factoryCalls, 1);
  // Drops the last reference held by the test. The unload call after it then clears the entry, and
  // the next load has to run the factory a second time.
  a.reset();
  resources.UnloadUnusedAssets();
  EXPECT_EQ(resources.loadedCount(), 0u);
  EXPECT_TRUE(resources.Load("Item/1"));
  EXPECT_EQ(factoryCalls, 2);
}

TEST_F(ResourcesTest, TheHostsInstanceIsTheCurrentOneWhileItLives) {
  EXPECT_EQ(eng::Resources::Current(), &resources);
  {
    // A second instance takes over as the current one, and its destruction at the end of the block
    // hands the role back to the fixture's.
    eng::Resources inner(dir.path());
    EXPECT_EQ(eng::Resources::Current(), &inner);
  }
  EXPECT_EQ(eng::Resources::Current(), &resources);
}

}  // namespace
