#pragma once
// Tasks for the runtime's tests that record every call they get ("start 3", "update 3",
// "end 3", ...) into one log, and play a script of results the test sets.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/bt/param_types.h"
#include "engine/bt/shared_variable.h"
#include "engine/core/enum_info.h"
#include "engine/bt/task.h"
#include "engine/bt/tree_asset.h"
#include "engine/bt/tree_instance.h"
#include "engine_fixture.h"

namespace eng::bt {
class ParamTable;
}
namespace bt_test {
enum class TestColor : int;
}
template <>
struct eng::EnumNames<bt_test::TestColor> {
  static std::optional<std::int64_t> ValueOf(std::string_view name);
  static std::string_view NameOf(std::int64_t value);
};

namespace bt_test {

using eng::bt::TaskStatus;

// The calls of every scripted task, in order. Cleared by TreeTest.
std::vector<std::string>& Log();
void Record(const std::string& call, const eng::bt::Task& task);
// The log entries that start with `prefix` ("start", "end 4").
std::vector<std::string> Calls(const std::string& prefix);
int Count(const std::string& call);

// Plays `script`, one result per update; the last repeats.
class ScriptedAction : public eng::bt::Action {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override { Record("awake", *this); }
  void OnStart() override { Record("start", *this); }
  TaskStatus OnUpdate() override;
  void OnEnd() override {
    Record("end", *this);
    if (onEnd) onEnd();
  }

  std::vector<std::string> returns{"Success"};  // status names
  std::vector<TaskStatus> script;               // set by tests; overrides `returns`
  std::size_t step = 0;
  std::function<void()> onUpdate;  // runs before the update returns
  std::function<void()> onEnd;     // runs after the end is recorded
};

// Succeeds while `result` holds.
class ScriptedConditional : public eng::bt::Conditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override { Record("start", *this); }
  TaskStatus OnUpdate() override;
  void OnEnd() override { Record("end", *this); }
  bool result = true;
};

// A plug-in composite that runs its children in order, logging every hook of the protocol.
class RecordingComposite : public eng::bt::Composite {
 public:
  void OnStart() override;
  int CurrentChildIndex() override;
  bool CanExecute() override;
  void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
  void OnConditionalAbort(int childIndex) override;
  void OnEnd() override { Record("end", *this); }
  int index = 0;
  int giveIndex = -1;  // when set, CurrentChildIndex answers it
};

enum class TestColor : int { Red, Green, Blue };

// Records, on awake, whether its references are already set; holds a parameter of every kind.
class ReferencingAction : public eng::bt::Action {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  ScriptedAction* other = nullptr;
  std::vector<eng::bt::Task*> others;
  eng::bt::SharedFloat speed;
  eng::bt::SharedInt count;
  eng::bt::SharedBool flag;
  eng::bt::SharedString label;
  eng::bt::SharedVector3 target;
  int level = 0;
  std::string name;
  TestColor color = TestColor::Red;
  std::vector<int> weights;
  std::vector<std::string> names;
  std::vector<TestColor> colors;
  eng::Vector3 offset{0.f};
  eng::Vector4 tint{0.f};
  eng::bt::LayerMask mask;
};

// A node of a tree file; `extra` adds members ("abort", "disabled", "params").
nlohmann::json N(const std::string& task, int id, std::vector<nlohmann::json> children = {},
                 nlohmann::json extra = nlohmann::json::object());
// A tree file around the root.
nlohmann::json File(nlohmann::json root, bool restartWhenComplete = true,
                    nlohmann::json variables = nlohmann::json::array());
// An action that answers these statuses, one per update.
nlohmann::json Act(int id, std::vector<std::string> returns = {"Success"});
nlohmann::json Cond(int id, bool result = true);

// Registers the classes above (once).
void RegisterScriptedTasks();

class TreeTest : public testing_support::EngineTest {
 public:
  TreeTest();
  // Reads the tree file; fails the test when it does not load.
  std::shared_ptr<const eng::bt::TreeAsset> Asset(const nlohmann::json& file,
                                                  const std::string& path = "BehaviorTree/Test");
  // An instance of the tree of that root, ticked by the test.
  std::unique_ptr<eng::bt::TreeInstance> Tree(const nlohmann::json& root, eng::GameObject* owner = nullptr,
                                              bool restartWhenComplete = true);
  template <class T = ScriptedAction>
  static T& TaskOf(eng::bt::TreeInstance& tree, int id) {
    auto* t = dynamic_cast<T*>(tree.FindTask(id));
    EXPECT_NE(t, nullptr) << "no task " << id;
    return *t;
  }
};

}  // namespace bt_test
