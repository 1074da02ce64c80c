// `harlowin dump transitions [--content DIR]`: the characters' transition table as the content's
// animator controllers build it (the union over every controller under assets/Animator/): from
// state -> target state -> trigger name, states in the order of their values. A controller file
// that does not load stops the dump (exit 2).

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "characters/character_states.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "foundation/enum_traits.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// "Animator/<Name>" for every file of the folder, sorted.
std::vector<std::string> ControllerPaths(const std::filesystem::path& contentDir) {
  std::vector<std::string> paths;
  const std::filesystem::path folder = contentDir / "assets" / "Animator";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      paths.push_back("Animator/" + entry.path().stem().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

int DumpTransitions(const std::string& contentDir, CommandContext& ctx) {
  eng::Resources resources(contentDir);
  eng::RegisterAnimatorAssets(resources);
  std::map<std::int32_t, hw::CharacterState> states;
  std::map<std::string, std::int32_t, std::less<>> names;
  std::vector<std::vector<std::int32_t>> rows(hw::kTransitionRows);
  std::map<std::int32_t, std::string> triggerNames;
  std::set<std::string> bases;
  for (const std::string& path : ControllerPaths(contentDir)) {
    eng::ContentError error;
    const auto asset = resources.Load(path, &error);
    const auto* controller = dynamic_cast<const eng::RuntimeAnimatorController*>(asset.get());
    if (!controller) {
      if (!error.problem.empty()) ctx.err << "harlowin: " << error.Text() << "\n";
      else ctx.err << "harlowin: " << path << ": no animator controller\n";
      return kBadInput;
    }
    const eng::AnimatorController& base = controller->base();
    if (!bases.insert(base.path()).second) continue;  // an override adds no parameter of its own
    hw::AddTransitions(base.parameters(), {states, names, rows});
    for (const eng::AnimatorParameter& p : base.parameters()) triggerNames.try_emplace(p.nameHash, p.name);
  }
  Json table = Json::object();
  for (std::size_t from = 0; from < rows.size(); ++from) {
    if (rows[from].empty()) continue;
    Json targets = Json::object();
    for (std::size_t to = 0; to < rows[from].size(); ++to)
      if (rows[from][to] != 0)
        targets[std::string(hw::EnumName(static_cast<hw::CharacterState>(to)))] = triggerNames[rows[from][to]];
    table[std::string(hw::EnumName(static_cast<hw::CharacterState>(from)))] = std::move(targets);
  }
  ctx.out << table.dump(2) << "\n";
  return kOk;
}

}  // namespace

void SetupDumpTransitions(CLI::App& dump, CommandContext& ctx) {
  auto contentDir = std::make_shared<std::string>(DefaultContentDir());
  CLI::App* cmd = dump.add_subcommand("transitions", "Print the characters' state transition table as JSON");
  cmd->add_option("--content", *contentDir, "Content folder")->capture_default_str();
  cmd->callback([contentDir, &ctx] { ctx.run = [contentDir, &ctx] { return DumpTransitions(*contentDir, ctx); }; });
}

}  // namespace app
