// The recording tasks of the runtime's tests.

#include "scripted_tasks.h"

#include <algorithm>

#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"

namespace {
// Supplies the test tasks that write the calls they get into one log, and the helpers that turn
// short JSON nodes into running trees. N, Act and Cond build nodes, File wraps a root, Asset has
// ReadTree parse the result and Tree makes an instance of it. Ticking that instance calls the task
// hooks, which append to the log that tests query with Count and Calls. The fixture's constructor
// must come first, since it registers the task classes that the files name.
constexpr const char* kColorNames[] = {"Red", "Green", "Blue"};
}

// A name's position in kColorNames is its enum value, so "Blue" gives 2. A new color needs its
// name at the matching position and a higher bound here and in NameOf.
std::optional<std::int64_t> eng::EnumNames<bt_test::TestColor>::ValueOf(std::string_view name) {
  for (std::int64_t i = 0; i < 3; ++i)
    if (name == kColorNames[i]) return i;
  return std::nullopt;
}

// The range is tested before the array is read, so a value such as 3 or -1 gives an empty name.
std::string_view eng::EnumNames<bt_test::TestColor>::NameOf(std::int64_t value) {
  return value >= 0 && value < 3 ? kColorNames[value] : "";
}

namespace bt_test {

// One log serves the whole test process. Entries stay until the next TreeTest is constructed, so a
// test that runs two trees clears it in between.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

void Record(const std::string& call, const eng::bt::Task& task) {
  Log().push_back(call + " " + std::to_string(task.id()));
}

// The prefix is plain text: "end 1" would also match "end 12".
std::vector<std::string> Calls(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& c : Log())
    if (c.starts_with(prefix)) out.push_back(c);
  return out;
}

// Compares whole entries, so "start 2" does not count "start 20".
int Count(const std::string& call) { return static_cast<int>(std::count(Log().begin(), Log().end(), call)); }

void ScriptedAction::Describe(eng::bt::ParamTable& t) { t.Add("returns", &ScriptedAction::returns); }

static TaskStatus StatusNamed(const std::string& name) {
  for (TaskStatus s : {TaskStatus::Inactive, TaskStatus::Failure, TaskStatus::Success, TaskStatus::Running})
    if (name == eng::bt::TaskStatusName(s)) return s;
  // An unknown name fails the test, yet a status is still returned, so the script keeps one entry
  // per name.
  ADD_FAILURE() << "no status " << name;
  return TaskStatus::Inactive;
}

TaskStatus ScriptedAction::OnUpdate() {
  Record("update", *this);
  // Filled on the first update, not on awake, so a test can still set `script` on a created tree
  // and have it win. One of the two lists must hold an entry, as the next step reads the last one.
  if (script.empty())
    for (const std::string& name : returns) script.push_back(StatusNamed(name));
  // The index stops at the last entry: {"Running", "Success"} plays Running, Success, Success.
  // OnStart does not reset `step`, so a task that starts again goes on in its script.
  const TaskStatus s = script[std::min(step, script.size() - 1)];
  ++step;
  // The status is already chosen, so whatever the hook does to the tree or its owner leaves this
  // return value alone.
  if (onUpdate) onUpdate();
  return s;
}

void ScriptedConditional::Describe(eng::bt::ParamTable& t) { t.Add("result", &ScriptedConditional::result); }

TaskStatus ScriptedConditional::OnUpdate() {
  Record("update", *this);
  return result ? TaskStatus::Success : TaskStatus::Failure;
}

void RecordingComposite::OnStart() {
  Record("OnStart", *this);
  index = 0;
}

int RecordingComposite::CurrentChildIndex() {
  Record("CurrentChildIndex", *this);
  return giveIndex >= 0 ? giveIndex : index;
}

bool RecordingComposite::CanExecute() {
  Record("CanExecute", *this);
  return index < childCount();
}

void RecordingComposite::OnChildExecuted(int childIndex, TaskStatus childStatus) {
  // Reads as composite id, child index, status: "OnChildExecuted 3 0 Success".
  Log().push_back("OnChildExecuted " + std::to_string(id()) + " " + std::to_string(childIndex) + " " +
                  eng::bt::TaskStatusName(childStatus));
  // The child's status is ignored, so a failed child does not stop the run.
  index = childIndex + 1;
}

void RecordingComposite::OnConditionalAbort(int childIndex) {
  Log().push_back("OnConditionalAbort " + std::to_string(id()) + " " + std::to_string(childIndex));
  // Steps back to the given child, so CanExecute holds again and the children from there on are
  // run anew.
  index = childIndex;
}

void ReferencingAction::Describe(eng::bt::ParamTable& t) {
  t.Add("other", &ReferencingAction::other);
  t.Add("others", &ReferencingAction::others);
  t.Add("speed", &ReferencingAction::speed);
  t.Add("count", &ReferencingAction::count);
  t.Add("flag", &ReferencingAction::flag);
  t.Add("label", &ReferencingAction::label);
  t.Add("target", &ReferencingAction::target);
  t.Add("level", &ReferencingAction::level);
  t.Add("name", &ReferencingAction::name);
  t.Add("color", &ReferencingAction::color);
  t.Add("weights", &ReferencingAction::weights);
  t.Add("names", &ReferencingAction::names);
  t.Add("colors", &ReferencingAction::colors);
  t.Add("offset", &ReferencingAction::offset);
  t.Add("tint", &ReferencingAction::tint);
  t.Add("mask", &ReferencingAction::mask);
}

void ReferencingAction::OnAwake() {
  // Gives for example "awake 2 other=3 3 1": its own id, `other`, then `others` in order. A null
  // reference shows as "none".
  std::string call = "awake " + std::to_string(id()) + " other=" + (other ? std::to_string(other->id()) : "none");
  for (const eng::bt::Task* t : others) call += " " + (t ? std::to_string(t->id()) : "none");
  Log().push_back(call);
}

void RegisterScriptedTasks() {
  eng::bt::RegisterNativeTasks();
  auto& r = eng::bt::TaskRegistry::Instance();
  // The registry outlives a single test. ScriptedAction stands for all four classes, so new ones
  // belong below this check.
  if (r.Find("ScriptedAction")) return;
  r.Register<ScriptedAction>("ScriptedAction");
  r.Register<ScriptedConditional>("ScriptedConditional");
  r.Register<RecordingComposite>("RecordingComposite");
  r.Register<ReferencingAction>("ReferencingAction");
}

TreeTest::TreeTest() {
  // Done in the constructor because derived fixtures may load assets in their member initializers,
  // which run right after it.
  LoadTestScene();
  RegisterScriptedTasks();
  Log().clear();
}

nlohmann::json N(const std::string& task, int id, std::vector<nlohmann::json> children, nlohmann::json extra) {
  // Starting from `extra` lets the task and id arguments win over equal keys in it. Children are
  // written only when there are some, so a leaf has no such key.
  nlohmann::json j = std::move(extra);
  j["task"] = task;
  j["id"] = id;
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

nlohmann::json File(nlohmann::json root, bool restartWhenComplete, nlohmann::json variables) {
  return {{"kind", "BehaviorTree"},
          {"format", 1},
          {"restartWhenComplete", restartWhenComplete},
          {"variables", std::move(variables)},
          {"root", std::move(root)}};
}

nlohmann::json Act(int id, std::vector<std::string> returns) {
  // nlohmann::json reads a list of pairs led by strings as an object, so this adds {"params":
  // {"returns": [...]}}.
  return N("ScriptedAction", id, {}, {{"params", {{"returns", std::move(returns)}}}});
}

nlohmann::json Cond(int id, bool result) {
  return N("ScriptedConditional", id, {}, {{"params", {{"result", result}}}});
}

std::shared_ptr<const eng::bt::TreeAsset> TreeTest::Asset(const nlohmann::json& file, const std::string& path) {
  eng::ContentError error;
  error.file = path;
  auto asset = eng::bt::ReadTree(path, file, error);
  EXPECT_TRUE(asset) << error.Text();
  return asset;
}

std::unique_ptr<eng::bt::TreeInstance> TreeTest::Tree(const nlohmann::json& root, eng::GameObject* owner,
                                                      bool restartWhenComplete) {
  auto asset = Asset(File(root, restartWhenComplete));
  if (!asset) return nullptr;
  return eng::bt::TreeInstance::Create(asset, owner);
}

}  // namespace bt_test
