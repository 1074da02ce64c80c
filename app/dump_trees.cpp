// `harlowin dump trees [--key PATH] [--content DIR]`: the registered task classes with their
// kinds and parameters, and the tree files as loaded, in their file form. Without --key every
// file under assets/BehaviorTree/ is read; a file that does not load stops the dump (exit 2).

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "ai/register.h"
#include "app/cli.h"
#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/bt/tree_asset.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Filled by the command-line parser and read later by DumpTrees; an empty key means every tree
// file.
struct TreeOptions {
  std::string key;
  std::string contentDir = DefaultContentDir();
};

// The values a fresh task of the class holds.
Json DefaultsOf(const eng::bt::TaskClass& cls) {
  Json defaults = Json::object();
  // Without parameters there is nothing to read, and without a constructor function no task can be
  // made; either way the result is {}.
  if (cls.params.empty() || !cls.construct) return defaults;
  // The concrete class is known only through its size, alignment and construct function, so the
  // task is built in raw storage of that shape.
  void* where = ::operator new(cls.size, std::align_val_t(cls.align));
  eng::bt::Task* task = cls.construct(where);
  // A parameter without a getter is shown as null.
  for (const eng::bt::ParamInfo& p : cls.params) defaults[p.name] = p.get ? Json(p.get(*task)) : Json();
  // The task was built in place, so its destructor is called by hand. The storage is then freed
  // through the original pointer with the same alignment it was allocated with.
  task->~Task();
  ::operator delete(where, std::align_val_t(cls.align));
  return defaults;
}

Json TasksJson() {
  Json tasks = Json::object();
  for (const eng::bt::TaskClass* cls : eng::bt::TaskRegistry::Instance().All()) {
    Json params = Json::object();
    for (const eng::bt::ParamInfo& p : cls->params) params[p.name] = p.type;
    Json entry = {{"kind", eng::bt::TaskKindName(cls->kind)}, {"params", std::move(params)}};
    // A class with parameters but no construct function still gets "defaults", as an empty object.
    if (!cls->params.empty()) entry["defaults"] = DefaultsOf(*cls);
    tasks[cls->name] = std::move(entry);
  }
  return tasks;
}

// "BehaviorTree/<Name>" for every tree file, sorted.
std::vector<std::string> TreePaths(const std::filesystem::path& contentDir) {
  std::vector<std::string> paths;
  const std::filesystem::path folder = contentDir / "assets" / "BehaviorTree";
  std::error_code ec;
  // A missing folder is no error: the list stays empty and the dump prints "trees" as {}.
  if (!std::filesystem::is_directory(folder, ec)) return paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // Subfolders stay in the path: assets/BehaviorTree/Boss/Rush.json becomes
    // BehaviorTree/Boss/Rush, with forward slashes on every platform.
    std::filesystem::path relative = std::filesystem::relative(entry.path(), folder);
    relative.replace_extension();
    paths.push_back("BehaviorTree/" + relative.generic_string());
  }
  // Directory iteration has no fixed order; sorting keeps the output the same from run to run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

int DumpTrees(const TreeOptions& o, CommandContext& ctx) {
  eng::Resources resources(o.contentDir);
  // Both registrations come before the first Load and before TasksJson(), which lists whatever the
  // registry holds.
  eng::bt::RegisterTreeAssets(resources);
  hw::RegisterAITasks();
  const std::vector<std::string> paths = o.key.empty() ? TreePaths(o.contentDir) : std::vector<std::string>{o.key};
  Json trees = Json::object();
  for (const std::string& path : paths) {
    eng::ContentError error;
    const auto asset = resources.Load(path, &error);
    const auto* tree = dynamic_cast<const eng::bt::TreeAsset*>(asset.get());
    // The cast gives null both for a failed load and for an asset of another type; the second case
    // may leave error.problem empty, hence the two messages.
    if (!tree) {
      if (!error.problem.empty()) ctx.err << "harlowin: " << error.Text() << "\n";
      else ctx.err << "harlowin: " << path << ": no tree file\n";
      // Nothing has been written to ctx.out yet, so a bad file leaves no partial JSON behind.
      return kBadInput;
    }
    trees[path] = eng::bt::TreeToJson(*tree);
  }
  Json out;
  out["tasks"] = TasksJson();
  out["trees"] = std::move(trees);
  ctx.out << out.dump(2) << "\n";
  return kOk;
}

}  // namespace

void SetupDumpTrees(CLI::App& dump, CommandContext& ctx) {
  // The parser writes into these strings after this function has returned, so the lambdas share
  // ownership of the options.
  auto options = std::make_shared<TreeOptions>();
  CLI::App* cmd = dump.add_subcommand("trees", "Print the behaviour-tree task classes and the tree files as JSON");
  cmd->add_option("--key", options->key, "Only this tree, by resource path (BehaviorTree/<Name>)");
  cmd->add_option("--content", options->contentDir, "Content folder")->capture_default_str();
  cmd->callback([options, &ctx] { ctx.run = [options, &ctx] { return DumpTrees(*options, ctx); }; });
}

}  // namespace app
