// Reading tree files: every parameter kind from its file form, the files refused with their
// node and problem, and loading through the resources.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/bt/tree_asset.h"
#include "engine/core/layers.h"
#include "log_capture.h"
#include "scripted_tasks.h"
#include "temp_dir.h"

namespace bt_test {
namespace {

using nlohmann::json;

// Feeds tree files to the reader as JSON and checks what comes out: task parameters, the file
// written back, or a refusal. The good files become a tree asset through Asset and go on to
// TreeInstance or TreeToJson, while the bad ones go straight to ReadTree, which fills in a
// ContentError. The last test puts files on disk and loads them through Resources, where a refusal
// shows as an empty result and a log line.
class TreeLoaderTest : public TreeTest {};

// One variable for each of the five types that ReferencingAction binds below. The order counts
// too: the write-back test finds Target as entry 4. The refusal cases rely on Flag being a bool
// and on there being no Sped.
const json kVariables = json::parse(R"([
  {"name": "Speed", "type": "float", "value": 2.5}, {"name": "Count", "type": "int", "value": 3},
  {"name": "Flag", "type": "bool", "value": true}, {"name": "Label", "type": "string", "value": "Hi"},
  {"name": "Target", "type": "vector", "value": [1, 2, 3]}])");

TEST_F(TreeLoaderTest, ReadsEveryParameterKindFromItsFileForm) {
  // Layer names are shared by the whole process, so the test starts from a known set and puts it
  // back at the end.
  eng::Layers::ResetForTests();
  eng::Layers::SetName(8, "Character");
  // A bound parameter is written as {"var": name}, a plain one as its value. In colors a name
  // stands beside a number, and the 0 must read as Red. Node 2 refers to node 3, which comes later
  // in the file, so references have to work forwards as well.
  const json root = json::parse(R"({"task": "Sequence", "id": 1, "children": [
    {"task": "ReferencingAction", "id": 2, "params": {
      "speed": {"var": "Speed"}, "count": {"var": "Count"}, "flag": {"var": "Flag"}, "label": {"var": "Label"},
      "target": {"var": "Target"}, "level": -4, "name": "Bob", "color": "Blue", "weights": [1, 0, 3],
      "names": ["a", "b"], "colors": ["Green", 0], "offset": [0.5, 0, -1], "tint": [1, 0.5, 0.25, 1],
      "mask": ["Default", "Character"], "other": {"ref": 3}, "others": []}},
    {"task": "ScriptedAction", "id": 3}]})");
  auto asset = Asset(File(root, true, kVariables));
  ASSERT_TRUE(asset);
  auto tree = eng::bt::TreeInstance::Create(asset);
  const auto& t = TaskOf<ReferencingAction>(*tree, 2);
  EXPECT_EQ(t.speed.Value(), 2.5f);
  EXPECT_EQ(t.count.Value(), 3);
  EXPECT_TRUE(t.flag.Value());
  EXPECT_EQ(t.label.Value(), "Hi");
  EXPECT_EQ(t.target.Value(), eng::Vector3(1, 2, 3));
  EXPECT_EQ(t.level, -4);
  EXPECT_EQ(t.name, "Bob");
  EXPECT_EQ(t.color, TestColor::Blue);
  EXPECT_EQ(t.weights, (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(t.names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(t.colors, (std::vector<TestColor>{TestColor::Green, TestColor::Red}));
  EXPECT_EQ(t.offset, eng::Vector3(0.5f, 0, -1));
  EXPECT_EQ(t.tint, eng::Vector4(1, 0.5f, 0.25f, 1));
  // Default is layer 0 and Character was put on layer 8 above, so the two names give 1 + 256 =
  // 257.
  EXPECT_EQ(t.mask.value, (1 << 0) | (1 << 8));
  // The reference must lead to the task inside this very instance, hence the comparison of
  // pointers.
  EXPECT_EQ(t.other, tree->FindTask(3));
  EXPECT_TRUE(t.others.empty());
  eng::Layers::ResetForTests();
}

TEST_F(TreeLoaderTest, WritesTheTreeBackInItsFileFormWithEveryMemberSpelledOut) {
  const json file = File(N("Selector", 1, {Act(2), N("Inverter", 3, {Cond(4)})}, {{"abort", "LowerPriority"}}), false,
                         kVariables);
  auto asset = Asset(file);
  ASSERT_TRUE(asset);
  // ordered_json keeps members in the order they were written and compares them in that order, so
  // the object comparisons below fix the member order too.
  const nlohmann::ordered_json out = eng::bt::TreeToJson(*asset);
  EXPECT_EQ(out["restartWhenComplete"], false);
  EXPECT_EQ(out["variables"][4],
            nlohmann::ordered_json::parse(R"({"name": "Target", "type": "vector", "value": [1.0, 2.0, 3.0]})"));
  EXPECT_EQ(out["root"]["abort"], "LowerPriority");
  // Indexing a member that isn't there gives null, which differs from false, so the default has to
  // be written out for this to pass.
  EXPECT_EQ(out["root"]["children"][0]["disabled"], false);
  EXPECT_EQ(out["root"]["children"][1]["children"][0]["params"]["result"], true);
  // The text goes back in through plain json, which sorts members by name, so reading can't depend
  // on the order they were written in.
  auto again = Asset(json::parse(out.dump()));
  ASSERT_TRUE(again);
  EXPECT_EQ(eng::bt::TreeToJson(*again), out);
}

// One file that must be refused, with the error expected for it.
struct BadFile {
  // Becomes part of the gtest name, so it has to be unique and made of letters and digits.
  const char* name;
  const char* root;  // the root node, or a whole file when it has "kind"
  // Compared whole: "node" and the id when the fault lies in a node that has one, otherwise a path
  // into the file such as /variables/1.
  const char* where;
  // Searched for inside the message, so a case may give just the telling part.
  const char* problem;
};

class BadTreeFile : public TreeLoaderTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadTreeFile, IsRefusedNamingTheNodeAndTheProblem) {
  const json given = json::parse(GetParam().root);
  // A bare node is wrapped into a whole file with kVariables, so the variable cases fail on the
  // binding and not for want of any variables. Cases about the file's own members bring a complete
  // file, which is passed on unchanged.
  const json file = given.contains("kind") ? given : File(given, true, kVariables);
  eng::ContentError error;
  // The caller supplies the file name; where and problem are left for the reader to fill in.
  error.file = "BehaviorTree/Bad.json";
  EXPECT_FALSE(eng::bt::ReadTree("BehaviorTree/Bad", file, error));
  EXPECT_EQ(error.where, GetParam().where);
  EXPECT_NE(error.problem.find(GetParam().problem), std::string::npos) << error.problem;
}

// Two expectations are easy to misread. A node without an id can only be located by its path,
// while one without a task still has its id and is reported as node 1. DanglingReferenceInAList
// refers to its own node first, which exists, so the error has to be about the second entry, id 7.
// The closing lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTreeFile,
    ::testing::Values(
        BadFile{"UnknownClass", R"({"task": "Sequense", "id": 1})", "node 1", "unknown task class 'Sequense'"},
        BadFile{"UnknownParameter", R"({"task": "Wait", "id": 4, "params": {"waitTme": 1}})", "node 4",
                "unknown parameter 'waitTme' of Wait"},
        BadFile{"WrongType", R"({"task": "Wait", "id": 4, "params": {"waitTime": "long"}})", "node 4",
                "parameter 'waitTime': expected a number"},
        BadFile{"WrongTypeInAList", R"({"task": "ReferencingAction", "id": 4, "params": {"weights": [1, "x"]}})",
                "node 4", "parameter 'weights': at /1: expected a whole number"},
        BadFile{"UnknownEnumerationName", R"({"task": "ReferencingAction", "id": 4, "params": {"color": "Purple"}})",
                "node 4", "parameter 'color': unknown value name 'Purple'"},
        BadFile{"UnknownLayerName", R"({"task": "ReferencingAction", "id": 4, "params": {"mask": ["Nowhere"]}})",
                "node 4", "unknown layer name 'Nowhere'"},
        BadFile{"DuplicateId", R"({"task": "Sequence", "id": 1, "children": [{"task": "Wait", "id": 2},
                                   {"task": "Wait", "id": 2}]})",
                "node 2", "duplicate id 2"},
        BadFile{"DanglingReference",
                R"({"task": "ReferencingAction", "id": 1, "params": {"other": {"ref": 42}}})", "node 1",
                "reference to no task: no node has id 42"},
        BadFile{"DanglingReferenceInAList",
                R"({"task": "ReferencingAction", "id": 1, "params": {"others": [{"ref": 1}, {"ref": 7}]}})",
                "node 1", "no node has id 7"},
        BadFile{"ReferenceToAnotherClass",
                R"({"task": "ReferencingAction", "id": 1, "params": {"other": {"ref": 1}}})", "node 1",
                "node 1 (ReferencingAction) is not of the task class the parameter takes"},
        BadFile{"UnknownVariable", R"({"task": "ReferencingAction", "id": 1, "params": {"speed": {"var": "Sped"}}})",
                "node 1", "unknown variable 'Sped'"},
        BadFile{"VariableOfAnotherType",
                R"({"task": "ReferencingAction", "id": 1, "params": {"speed": {"var": "Flag"}}})", "node 1",
                "variable 'Flag' is a bool, the parameter takes a float"},
        BadFile{"DecoratorWithTwoChildren", R"({"task": "Inverter", "id": 1, "children": [{"task": "Wait", "id": 2},
                                              {"task": "Wait", "id": 3}]})",
                "node 1", "Inverter is a decorator and takes one child; it has 2 children"},
        BadFile{"ActionWithAChild", R"({"task": "Wait", "id": 1, "children": [{"task": "Wait", "id": 2}]})", "node 1",
                "Wait is an action and takes no children; it has 1 child"},
        BadFile{"CompositeWithoutChildren", R"({"task": "Selector", "id": 1})", "node 1",
                "Selector is a composite and needs at least one child"},
        BadFile{"UnknownAbortType", R"({"task": "Selector", "id": 1, "abort": "Sometimes",
                                      "children": [{"task": "Wait", "id": 2}]})",
                "node 1", "unknown abort type \"Sometimes\""},
        BadFile{"AbortOnAnAction", R"({"task": "Wait", "id": 1, "abort": "Self"})", "node 1",
                "only composites take an abort type"},
        BadFile{"NodeWithoutId", R"({"task": "Sequence", "id": 1, "children": [{"task": "Wait"}]})",
                "/root/children/0", "a node needs a whole-number \"id\""},
        BadFile{"NodeWithoutTask", R"({"id": 1})", "node 1", "a node needs a \"task\" class name"},
        BadFile{"UnknownNodeMember", R"({"task": "Wait", "id": 1, "child": []})", "node 1", "unknown member 'child'"},
        BadFile{"NoRoot", R"({"kind": "BehaviorTree", "format": 1})", "/root", "needs a \"root\" node"},
        BadFile{"OtherFormat", R"({"kind": "BehaviorTree", "format": 2, "root": {"task": "Wait", "id": 1}})",
                "/format", "\"format\": 1"},
        BadFile{"UnknownVariableType",
                R"({"kind": "BehaviorTree", "format": 1, "variables": [{"name": "X", "type": "double"}],
                    "root": {"task": "Wait", "id": 1}})",
                "/variables/0", "variable 'X' needs a \"type\""},
        BadFile{"VariableValueOfAnotherType",
                R"({"kind": "BehaviorTree", "format": 1, "variables": [{"name": "X", "type": "int", "value": 1.5}],
                    "root": {"task": "Wait", "id": 1}})",
                "/variables/0/value", "expected a whole number"},
        BadFile{"DuplicateVariable",
                R"({"kind": "BehaviorTree", "format": 1, "variables": [{"name": "X", "type": "int"},
                    {"name": "X", "type": "bool"}], "root": {"task": "Wait", "id": 1}})",
                "/variables/1", "duplicate variable 'X'"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TreeLoaderTest, TheResourcesLoadTreeFilesByPathAndNameTheFileOfABadOne) {
  testing_support::TempDir dir;
  eng::Resources resources(dir.path());
  // Comes before the first Load, so that the resources know how to turn a tree file into a
  // TreeAsset.
  eng::bt::RegisterTreeAssets(resources);
  dir.Write("assets/BehaviorTree/Guard.json", File(N("Sequence", 1, {Act(2)})).dump());
  // The asset path leaves out the assets directory and the .json ending of the file written above.
  const auto tree = resources.Load<eng::bt::TreeAsset>("BehaviorTree/Guard");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->path(), "BehaviorTree/Guard");
  EXPECT_EQ(tree->nodeCount(), 2);

  dir.Write("assets/BehaviorTree/Broken.json", File(N("Sequence", 1, {N("Wiat", 7)})).dump());
  testing_support::LogCapture log;
  EXPECT_FALSE(resources.Load("BehaviorTree/Broken"));
  // The logged line joins file, place and problem, so the message alone is enough to find the bad
  // node.
  EXPECT_TRUE(log.Contains("Broken.json: node 7: unknown task class 'Wiat'"))
      << (log.lines.empty() ? "" : log.lines[0].second);
}

}  // namespace
}  // namespace bt_test
