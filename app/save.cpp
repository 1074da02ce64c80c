// `harlowin save`: looks into the save record of a data folder, without changing anything.
//   save show    the stored record as indented JSON (stdout) and a one-line summary (stderr)
//   save check   reads the record as the game does and reports every problem found; exit 1
//                when there is one
// Both build the data tables first, since the record is checked against them.

#include <memory>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "data/enums/item_types.h"
#include "data/scene_data_manager.h"
#include "engine/prefs/prefs.h"
#include "foundation/boot/boot_steps.h"
#include "foundation/persist/level_unlocks.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/persist/save_reader.h"
#include "platform/game_wiring.h"

namespace app {
namespace {

struct SaveOptions {
  CommonOptions common;
};

// Registers the game's types, then runs just the boot steps that fill the tables, not the whole
// boot.
void BuildTables() {
  hw::RegisterGame();
  using S = hw::BootStep;
  // Both ends are included, and the steps run in the order of their enum values. A step inserted
  // between the two in the enum is run here as well.
  for (int i = static_cast<int>(S::StaticInfoInit); i <= static_cast<int>(S::PlaceholderTableBInit); ++i)
    hw::BootSequence::Run(static_cast<S>(i));
}

// The store and what it holds under the save key, or an exit code when there is nothing to
// look at. `problem` names a value no reader can use (then `text` is empty).
int StoredText(const SaveOptions& o, CommandContext& ctx, std::unique_ptr<eng::Prefs>& prefs, std::string& text,
               std::string& problem) {
  // The exit code tells the cases apart: a missing folder or a missing record is a runtime
  // failure, a store that cannot be read is bad input. A value that is there but unusable still
  // returns kOk with `problem` filled, so callers test `problem` before they use `text`.
  if (!DataFolderExists(o.common, ctx.err)) return kRuntimeFailure;
  std::string error;
  // Handed back to the caller, since Check goes on to read other keys of the same store.
  prefs = eng::Prefs::Inspect(o.common.dataDir, error);
  if (!prefs) {
    ctx.err << "harlowin: " << error << "\n";
    return kBadInput;
  }
  if (hw::PersistManager::ReadStoredSave(*prefs, text, problem) == hw::PersistManager::StoredSave::None) {
    ctx.err << "harlowin: no save record (" << hw::PersistManager::kSaveKey << ") in " << o.common.dataDir
            << "; the game makes a new one at its first save\n";
    return kRuntimeFailure;
  }
  return kOk;
}

// Whether the record names a map the scene table does not know.
bool UnknownSceneName(const hw::PersistDataList& record) {
  // An empty name refers to no map, so it is not reported.
  if (record.m_sSceneName.empty()) return false;
  hw::SceneNameDict names;
  hw::SceneDataManager::BuildSceneNames(names);
  return !names.Contains(record.m_sSceneName);
}

// Slots count as used when their item type is not None: a list of 20 slots with 3 filled reads
// "depository 3 of 20 slots used".
std::string Summary(const hw::PersistDataList& r) {
  std::size_t used = 0;
  for (const hw::StackItem& s : r.m_pDepositoryPersistList) used += s.m_eItemType != hw::EItemType::None ? 1 : 0;
  return "roster " + std::to_string(r.m_pCharacterPersistList.size()) + ", depository " + std::to_string(used) +
         " of " + std::to_string(r.m_pDepositoryPersistList.size()) + " slots used, heroes " +
         std::to_string(r.m_pHeroPersistList.size()) + ", formulas " + std::to_string(r.m_pFormulaPersistList.size()) +
         ", quests " + std::to_string(r.m_pCompleteQuestPersistList.size()) + " completed and " +
         std::to_string(r.m_pRunningQuestPersistList.size()) + " running";
}

// The JSON alone goes to stdout, so it can be piped on while the summary and the errors stay on
// stderr.
int Show(const SaveOptions& o, CommandContext& ctx) {
  std::unique_ptr<eng::Prefs> prefs;
  std::string text, problem;
  if (const int code = StoredText(o, ctx, prefs, text, problem); code != kOk) return code;
  if (!problem.empty()) {
    ctx.err << "harlowin: " << hw::PersistManager::kSaveKey << " is not a save record: " << problem << "\n";
    return kRuntimeFailure;
  }
  BuildTables();
  hw::PersistDataList record;
  const hw::SaveReadReport report = hw::ReadSaveText(text, record);
  // Has to return before the parse below, which throws on malformed text.
  if (report.status == hw::SaveTextStatus::NotParsed) {
    ctx.err << "harlowin: " << hw::PersistManager::kSaveKey << " does not parse: " << report.error << "\n";
    return kRuntimeFailure;
  }
  // The text as stored, member order kept.
  ctx.out << nlohmann::ordered_json::parse(text).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  // The text is already printed at this point, so JSON that is not a save record can still be
  // looked at, though the exit code reports failure.
  if (!report.loaded()) {
    ctx.err << "harlowin: " << hw::PersistManager::kSaveKey << " is not a save record: " << report.error << "\n";
    return kRuntimeFailure;
  }
  ctx.err << hw::PersistManager::kSaveKey << ": " << Summary(record);
  // Problems inside a loaded record are only counted here and leave the exit code at kOk; Check is
  // the command that fails on them.
  if (!report.problems.empty()) ctx.err << "; " << report.problems.size() << " problems (harlowin save check)";
  ctx.err << "\n";
  return kOk;
}

// Goes on after a problem instead of stopping at it, so one run lists what is wrong with the
// record, the scene name and the level unlocks. The counter decides the exit code at the end.
int Check(const SaveOptions& o, CommandContext& ctx) {
  std::unique_ptr<eng::Prefs> prefs;
  std::string text, unusable;
  if (const int code = StoredText(o, ctx, prefs, text, unusable); code != kOk) return code;
  BuildTables();
  std::size_t problems = 0;
  hw::PersistDataList record;
  const std::string key = hw::PersistManager::kSaveKey;
  hw::SaveReadReport report;
  if (!unusable.empty()) {
    ctx.out << key << ": is not a save record: " << unusable << "\n";
    ++problems;
  } else {
    report = hw::ReadSaveText(text, record);
    if (!report.loaded()) {
      ctx.out << key << ": "
              << (report.status == hw::SaveTextStatus::NotParsed ? "does not parse: " : "is not a save record: ")
              << report.error << "\n";
      ++problems;
    }
  }
  for (const hw::SaveProblem& p : report.problems) {
    // The problem's text follows the key directly, so a pointer reads as a path below the key.
    // With an empty pointer the first character of the text is dropped.
    ctx.out << key << hw::ProblemText(p).substr(p.pointer.empty() ? 1 : 0) << "\n";
    ++problems;
  }
  // The record's fields stand for the stored save only after a successful load, so the scene name
  // is not judged otherwise.
  if (report.loaded() && UnknownSceneName(record)) {
    ctx.out << key << "/m_sSceneName: '" << record.m_sSceneName
            << "' is no map of the scene table (`harlowin dump scenes` lists them)\n";
    ++problems;
  }
  // The level unlocks are stored under a key of their own, so they are checked even when the save
  // record is unusable. An empty text is no problem.
  const std::string unlocks = prefs->GetString(hw::PlayerProgress::kLevelUnlockKey);
  hw::LevelUnlockDict dict;
  std::string error;
  if (!unlocks.empty() && !hw::level_unlocks::Decode(unlocks, dict, error)) {
    ctx.out << hw::PlayerProgress::kLevelUnlockKey << ": cannot be read (" << error << "); the default locks apply\n";
    ++problems;
  }
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. Kept copies are mentioned but not counted as problems.
  for (const auto& [k, v] : prefs->entries())
    if (k.rfind(key + hw::PersistManager::kBackupSuffix, 0) == 0)
      ctx.out << "note: " << k << " holds an unreadable save record kept aside\n";
  if (report.loaded()) ctx.out << key << ": " << Summary(record) << "\n";
  ctx.out << problems << (problems == 1 ? " problem" : " problems") << "\n";
  return problems ? kRuntimeFailure : kOk;
}

// Parsing the command line only stores the work in ctx.run; the verb runs when the caller invokes
// it. The options are shared with both lambdas because the parser writes into them after this
// function has returned. ctx is held by reference and must outlive the parser.
template <class Verb>
void AddVerb(CLI::App& parent, const char* name, const char* help, Verb verb, CommandContext& ctx) {
  auto opts = std::make_shared<SaveOptions>();
  CLI::App* cmd = parent.add_subcommand(name, help);
  AddCommonOptions(*cmd, opts->common);
  cmd->callback([opts, verb, &ctx] {
    ctx.run = [opts, verb, &ctx] {
      ApplyLogLevel(opts->common);
      return verb(*opts, ctx);
    };
  });
}

}  // namespace

void SetupSave(CLI::App& root, CommandContext& ctx) {
  CLI::App* cmd = root.add_subcommand("save", "Look into the save record of the data folder");
  cmd->require_subcommand(1);
  AddVerb(*cmd, "show", "Print the stored save record as indented JSON with a summary", Show, ctx);
  AddVerb(*cmd, "check", "Read the save record as the game does and report every problem", Check, ctx);
}

}  // namespace app
