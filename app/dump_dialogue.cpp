// `harlowin dump dialogue NAME [--lang L] [--content DIR]`: a dialogue graph as the game reads it,
// every field in its order with the text of every language. With --lang each node and choice also
// carries "shown", the text that language picks. A graph that is missing or does not load: exit 2.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "foundation/text/language.h"
#include "match/dialogue_graph.h"
#include "match/dialogue_text.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Filled by the command-line parser and read only when the verb runs; contentDir keeps its default
// unless --content replaces it.
struct DialogueOptions {
  std::string name;
  std::string language;
  std::string contentDir = DefaultContentDir();
};

// Writes one key per language, the stem followed by that language's suffix. Texts and suffixes are
// paired by index, so both must keep the same language order and there must be a suffix for each
// text.
void AddTexts(Json& out, const std::string& stem, const hw::DialogueTexts& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) out[stem + std::string(hw::kDialogueLanguageSuffixes[i])] = texts[i];
}

int DumpDialogue(const DialogueOptions& o, CommandContext& ctx) {
  eng::Resources resources(o.contentDir);
  // The dialogue asset type has to be registered before Load is asked for a graph.
  hw::RegisterDialogueAssets(resources);
  const std::string path = hw::DialogueAssetPath(o.name);
  eng::ContentError error;
  const auto asset = resources.Load(path, &error);
  // A cast of null gives null, so the single test below covers both a failed load and an asset of
  // another type. `graph` points into `asset`, which must stay alive until the output is built.
  const auto* graph = dynamic_cast<const hw::DialogueContainer*>(asset.get());
  if (!graph) {
    if (!error.problem.empty()) ctx.err << "harlowin: " << error.Text() << "\n";
    else ctx.err << "harlowin: " << path << ": no dialogue graph\n";
    return kBadInput;
  }
  std::optional<int> language;
  // The option's check admits only names from LanguageName, and the empty default is skipped here,
  // so the lookup can be dereferenced.
  if (!o.language.empty()) language = static_cast<int>(*hw::LanguageFromName(o.language));
  Json links = Json::array();
  for (const hw::DialogueLinkData& l : graph->m_pLinkDataList) {
    Json j;
    j["m_iBaseNodeId"] = l.m_iBaseNodeId;
    AddTexts(j, "m_sPortName", l.m_sPortName);
    j["m_iTargetNodeId"] = l.m_iTargetNodeId;
    if (language) j["shown"] = hw::DialogueText(l.m_sPortName, *language);
    links.push_back(std::move(j));
  }
  Json nodes = Json::array();
  for (const hw::DialogueNodeData& n : graph->m_pNodeDataList) {
    Json j;
    j["m_iId"] = n.m_iId;
    j["m_vPos"] = {n.m_vPos.x, n.m_vPos.y};
    j["m_bIsMe"] = n.m_bIsMe;
    AddTexts(j, "m_sContent", n.m_sContent);
    j["m_sEndAction"] = n.m_sEndAction;
    if (language) j["shown"] = hw::DialogueText(n.m_sContent, *language);
    nodes.push_back(std::move(j));
  }
  Json out;
  out["name"] = o.name;
  out["path"] = path;
  if (language) out["language"] = o.language;
  // Both arrays are moved into the result to avoid copying the whole graph; neither is used
  // afterwards.
  out["m_pLinkDataList"] = std::move(links);
  out["m_pNodeDataList"] = std::move(nodes);
  ctx.out << out.dump(2) << "\n";
  return kOk;
}

}  // namespace

void SetupDumpDialogue(CLI::App& dump, CommandContext& ctx) {
  // Shared ownership keeps the options alive after this function returns: the parser writes into
  // them later, and the stored lambdas read them later still.
  auto options = std::make_shared<DialogueOptions>();
  std::vector<std::string> names;
  for (int v = 1; v <= hw::kLanguageCount; ++v) names.emplace_back(hw::LanguageName(static_cast<hw::Language>(v)));
  CLI::App* cmd = dump.add_subcommand("dialogue", "Print a dialogue graph (Harlowin/Dialogue/NAME) as JSON");
  cmd->add_option("name", options->name, "The graph's name (BedSleep, Compositor, ...)")->required();
  cmd->add_option("--lang", options->language, "Also show the text this language picks")->check(CLI::IsMember(names));
  cmd->add_option("--content", options->contentDir, "Content folder")->capture_default_str();
  // Parsing only stores the action in ctx.run; the graph is loaded when that is called. `ctx` is
  // held by reference and must outlive both lambdas.
  cmd->callback([options, &ctx] { ctx.run = [options, &ctx] { return DumpDialogue(*options, ctx); }; });
}

}  // namespace app
