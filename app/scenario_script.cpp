// The scripted scenarios' frame: `scenario list`, the scenarios' verbs, their run and print.
#include "app/scenario_script.h"

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "app/data_folder.h"
#include "app/dump_json.h"
#include "app/scenario.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "foundation/game_manager.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "platform/sandbox.h"
#include "ui/in_game_panel.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// PlayScenario hands this to the sandbox as its frame length, so a script that waits 2 s of game
// time steps about 60 frames.
constexpr float kFrame = 1.f / 30.f;

// Rounds to hundredths for the line output: 37 frames, about 1.2333 s, give "1.23". A float near
// its maximum needs over 40 characters, and snprintf then cuts the text to fit the buffer.
std::string Seconds(float t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(t));
  return buf;
}

// A string goes out bare because dump() would wrap it in quotes and escape it: the string FlagB
// prints as FlagB, while a number or array prints as its JSON text.
std::string FieldText(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// The option parser writes into these fields, so an instance has to live until its command has
// run. The seed's 64 bits hold the whole registered range, 0 to 4294967295, and RunScripted then
// narrows it to 32 bits without loss.
struct ScriptOptions {
  CommonOptions common;
  std::int64_t seed = 1;
  std::string lang;
  bool json = false;
};

// The data folder is opened before the play because PlayScenario needs a current preference store.
// A folder that does not open ends the command as bad input with no scenario run; a scenario that
// fails is still printed and gives the runtime failure code.
int RunScripted(const ScriptedScenario& scenario, ScriptOptions& o, bool dataDirGiven, CommandContext& ctx) {
  ApplyLogLevel(o.common);
  ScenarioSettings settings;
  settings.seed = static_cast<std::uint32_t>(o.seed);
  // Without --lang the setting stays 0 and the detected language is kept. The result is
  // dereferenced untested because the option accepts only names out of LanguageNames().
  if (!o.lang.empty()) settings.language = static_cast<int>(*hw::LanguageFromName(o.lang));  // checked
  RunDataFolder folder;
  if (!folder.Open(o.common, dataDirGiven, ctx.err)) return kBadInput;
  const ScenarioRun run = PlayScenario(scenario, o.common.contentDir, settings);
  // The sandbox is local to PlayScenario, so it has already been destroyed when the folder closes.
  folder.Close(true);
  if (o.json) ctx.out << ScenarioJson(run).dump(2) << "\n";
  else PrintScenarioLines(run, ctx.out);
  return run.ok ? kOk : kRuntimeFailure;
}

}  // namespace

// The reference points into the events vector, and the next Note may reallocate it. Fill in the
// fields before noting another event.
ScenarioEvent& ScenarioRun::Note(std::string event) {
  events.push_back({hw::GameManager::m_fTime, std::move(event), Json::object()});
  return events.back();
}

// This only records the failure and does not stop the script, so a caller that cannot go on must
// return by itself. The guard looks at the text, not at ok, so `what` must not be empty or a later
// failure would replace it.
void ScenarioRun::Fail(std::string what) {
  if (!failed.empty()) return;
  ok = false;
  failed = std::move(what);
}

const std::vector<ScriptedScenario>& ScriptedScenarios() {
  // Built on the first call and then kept for the life of the program. SetupScenarioScripts stores
  // pointers to the elements, so the list must not change afterwards; names and descriptions are
  // views of string literals for the same lifetime.
  static const std::vector<ScriptedScenario> scenarios = {
      {"physics-point",
       "The player walks into a physics point and out through the HUD's stick, then two characters stand in it at "
       "once and leave it in one step: the point leaves the free list while occupied and is listed once when empty",
       PhysicsPointScenario},
      {"capture", "A team-B character stands at a neutral flag until it turns to team B; equal numbers freeze the pole", CaptureScenario},
      {"defend", "Rivals destroy the object to defend; it stays listed 8 s, then the round ends with no winner", DefendScenario},
      {"props", "The player knocks a crate over and blows up an explosive barrel: the crate leaves a physics copy pushed away that goes after 8 s", PropsScenario},
      {"bed-sleep", "The player rests at a bed: the talk, the rest choice, a save, the party healed and the world reloaded",
       BedSleepScenario},
      {"house", "The player sits and stands with his rifle, a sitter steps back, an owner goes in, the player knocks and the owner comes out facing him, a door swings physical and turns static again", HouseScenario},
      {"triggers", "Up and down a ladder, a kill volume, an activate-once volume entered twice, the forbidden wall shown, a character pushed out of a nav-mesh box", TriggersScenario},
      {"build", "The player previews, deploys, snaps, turns, grids, removes and destroys buildings in a build level; the nav path before and after, the buildings saved", BuildScenario},
      {"drive", "The player enters a tank by the scan, leaves, is kept out for 2 s, drives over a rival and is destroyed with it", DriveScenario},
      {"ride", "The player mounts a horse, speeds up, turns, tramples a rival and dismounts", RideScenario},
      {"man-gun", "The player sets a machine gun down on a slope, mans it, fires bursts and leaves", ManGunScenario},
      {"tank", "The player takes a rifle into a tank, fires its cannon and leaves with the rifle back", TankScenario},
      {"helicopter", "The player takes off with D, turns toward a target, hovers, descends with E, lands and leaves with the rifle back", HelicopterScenario},
      {"tutorial", "A new player's first flag match: Guide hands over to GuideA with its narration, the hint at the own flag, a rival flag completes GuideA and the guide index is stored", TutorialScenario},
      {"subtitle", "A three-line subtitle pauses the game, each line its real time, then the game resumes and its end action saves; a later one without an end action runs none", SubtitleScenario},
      {"cutscene", "The guide's cut-scene: a conversation answered, an introduction paused and resumed running its end action once, a character walked by the timeline, scrubbed back and stopped", CutsceneScenario},
      {"traffic", "The player walks up a road map's road: ambient cars turn physical near it and cheap far from it, and jump between transmit points", TrafficScenario},
      {"farm", "The player plants seedlings on the grid, is refused a taken cell, they ripen, one plant is harvested and wears out", FarmScenario},
      {"movers", "A two-node platform goes, rests and comes back; a soldier's move point carries its stored position, an untyped one is free", MoversScenario},
  };
  return scenarios;
}

ScenarioRun PlayScenario(const ScriptedScenario& scenario, const std::string& contentDir,
                         const ScenarioSettings& settings) {
  ScenarioRun run;
  run.name = std::string(scenario.name);
  // A run is not ok by default. It starts as ok here and Fail lowers it, so a script that simply
  // returns has passed.
  run.ok = true;
  hw::Sandbox sandbox(hw::SandboxOptions{contentDir, settings.seed, kFrame, false});
  // A run that stops here has no events and 0 seconds, but still carries its name and the reason,
  // so both printers can show it.
  if (!sandbox.ok()) {
    run.Fail("the sandbox could not be built: " + sandbox.error());
    return run;
  }
  // Chosen before the UI objects are created and the script plays, so text they look up is already
  // in that language.
  if (settings.language != 0) hw::TextTable::SetCurrentLanguage(settings.language);
  eng::Engine& engine = sandbox.engine();
  // Created only if no instance exists yet, to avoid a second one. StepScenario reads pop messages
  // through this manager.
  if (!hw::UIManager::Instance()) engine.CreateObject("UIManager")->AddComponent<hw::UIManager>();
  if (!hw::InGamePanel::Instance()) engine.CreateObject("InGamePanel")->AddComponent<hw::InGamePanel>();
  scenario.script(sandbox, run);
  run.seconds = hw::GameManager::m_fTime;
  // Fail sets ok and the text together, so this matters only for a script that writes the fields
  // directly: an ok run always leaves with an empty text.
  if (run.ok) run.failed.clear();
  return run;
}

// Notes a pop message when it goes up or its text changes while up. "A" shown for 60 frames gives
// one event, a change to "B" a second, and "A" again after the message went down a third.
void StepScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  sandbox.Step();
  const hw::UIManager* ui = hw::UIManager::Instance();
  const eng::ui::Text* text = ui ? ui->m_pPopMessageText.Get() : nullptr;
  const bool up = ui && ui->m_bPopMessageShowing && text;
  if (up && (!run.popUp || text->text() != run.shownPop)) {
    run.shownPop = text->text();
    run.Note("pop").fields["text"] = run.shownPop;
  }
  run.popUp = up;
}

// The condition is tested before any frame, so one that already holds costs no step, and before
// the limit, so one that turns true in the frame that crosses the limit still succeeds. The limit
// counts game time, which stands still while the game is paused; a wait across a pause needs a
// condition that can come true by itself.
bool StepUntil(hw::Sandbox& sandbox, ScenarioRun& run, const std::function<bool()>& done, float seconds,
               const std::string& what) {
  const float end = hw::GameManager::m_fTime + seconds;
  while (!done()) {
    if (hw::GameManager::m_fTime > end) {
      run.Fail(what);
      return false;
    }
    StepScenario(sandbox, run);
  }
  return true;
}

// Values are not quoted, so a text with spaces runs on into the next key. The run's state is left
// out here and appears only in the JSON form.
void PrintScenarioLines(const ScenarioRun& run, std::ostream& out) {
  for (const ScenarioEvent& e : run.events) {
    out << "t=" << Seconds(e.t) << "s " << e.event;
    for (const auto& [key, value] : e.fields.items()) out << " " << key << "=" << FieldText(value);
    out << "\n";
  }
  out << "scenario " << run.name << ": " << (run.ok ? "ok" : "failed: " + run.failed) << "\n";
}

Json ScenarioJson(const ScenarioRun& run) {
  Json events = Json::array();
  for (const ScenarioEvent& e : run.events) {
    Json one = {{"t", e.t}, {"event", e.event}};
    // Fields are laid flat beside "t" and "event", so a field with one of those names would
    // overwrite it.
    for (const auto& [key, value] : e.fields.items()) one[key] = value;
    events.push_back(std::move(one));
  }
  return {{"scenario", run.name}, {"ok", run.ok},       {"seconds", run.seconds},
          {"events", events},     {"state", run.state}, {"failed", run.ok ? Json(nullptr) : Json(run.failed)}};
}

// The callbacks only store a function in ctx.run; the scenario itself plays when that function is
// called, after parsing. Both `scenario` and `ctx` are captured by reference and must outlive it.
void SetupScenarioScripts(CLI::App& scenario, CommandContext& ctx) {
  CLI::App* list = scenario.add_subcommand("list", "Every scenario, with one line on what it shows");
  list->callback([&scenario, &ctx] {
    ctx.run = [&scenario, &ctx] {
      // With a filter, CLI11 returns the registered subcommands; without one it would return only
      // those parsed, here just "list". Verbs added to this command elsewhere are listed too.
      for (const CLI::App* verb : scenario.get_subcommands([](CLI::App*) { return true; }))
        if (verb->get_name() != "list") ctx.out << verb->get_name() << ": " << verb->get_description() << "\n";
      return kOk;
    };
  });
  const std::vector<std::string> languages = LanguageNames();
  for (const ScriptedScenario& s : ScriptedScenarios()) {
    // CLI11 keeps references to these fields beyond this loop. The callback's copy of the shared
    // pointer keeps them alive as long as the command.
    auto o = std::make_shared<ScriptOptions>();
    CLI::App* cmd = scenario.add_subcommand(std::string(s.name), std::string(s.about));
    AddCommonOptions(*cmd, o->common);
    AddIntegerOption(*cmd, "--seed", o->seed, 0, UINT32_MAX, "Seed of the engine's random generator (default 1)");
    cmd->add_option("--lang", o->lang, "The device language (Chinese, English, ... Turkish)")
        ->check(CLI::IsMember(languages));
    cmd->add_flag("--json", o->json, "Print one JSON object instead of lines");
    const ScriptedScenario* scripted = &s;
    cmd->callback([o, cmd, scripted, &ctx] {
      // Counted in the callback, since the count is known only after parsing. It tells a folder
      // the user named from a default with the same value.
      const bool given = cmd->get_option("--data-dir")->count() > 0;
      ctx.run = [o, given, scripted, &ctx] { return RunScripted(*scripted, *o, given, ctx); };
    });
  }
}

}  // namespace app
