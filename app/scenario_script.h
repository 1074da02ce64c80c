#pragma once
// The scripted scenarios: short headless runs in the sandbox, in frames of 1/30 s, with their own
// data folder and device language, that drive the player's role through the HUD's controls and
// check what the world does. Each records its events (and every pop message) and ends ok or
// failed naming what; the runner prints them, the tests and benchmarks run the same functions.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace hw {
class Sandbox;
}

namespace app {

struct ScenarioEvent {
  float t = 0.f;  // game time, seconds
  std::string event;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
};

struct ScenarioRun {
  std::string name;
  bool ok = false;
  float seconds = 0.f;
  std::vector<ScenarioEvent> events;
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  std::string failed;  // what went wrong; empty when ok

  // Notes an event at the current game time.
  ScenarioEvent& Note(std::string event);
  // Ends the run failed with what went wrong (the first failure stays).
  void Fail(std::string what);

  // The pop message last seen up, so each is noted once as it goes up.
  std::string shownPop;
  bool popUp = false;
};

// What a scripted scenario is played with.
struct ScenarioSettings {
  std::uint32_t seed = 1;
  int language = 0;  // a Language value; 0 keeps the detected one
};

// The scenario's script: plays on the stage and fills the run (events, state, ok or failed).
using ScenarioScript = std::function<void(hw::Sandbox&, ScenarioRun&)>;

struct ScriptedScenario {
  std::string_view name;
  std::string_view about;  // one line: what it shows
  ScenarioScript script;
};

// The scripted scenarios, in the order `scenario list` shows them.
const std::vector<ScriptedScenario>& ScriptedScenarios();

// Plays a scripted scenario on a fresh sandbox of the content folder (the preference store must
// be current); a sandbox that cannot be built fails the run.
ScenarioRun PlayScenario(const ScriptedScenario& scenario, const std::string& contentDir,
                         const ScenarioSettings& settings);

// One frame of the sandbox, then the pop message that went up in it, if any.
void StepScenario(hw::Sandbox& sandbox, ScenarioRun& run);
// Frames until `done` holds; false, the run failed naming `what`, once `seconds` of game time
// have passed without it.
bool StepUntil(hw::Sandbox& sandbox, ScenarioRun& run, const std::function<bool()>& done, float seconds,
               const std::string& what);

// "t=1.23s EVENT key=value ..." per event, then "scenario NAME: ok" or "... failed: WHAT".
void PrintScenarioLines(const ScenarioRun& run, std::ostream& out);
// One object: scenario, ok, seconds, events, state, failed.
nlohmann::ordered_json ScenarioJson(const ScenarioRun& run);

// The physics-point scenario's script (app/scenario_physics_point.cpp).
void PhysicsPointScenario(hw::Sandbox& sandbox, ScenarioRun& run);
// The capture and defend scenarios' scripts (app/scenario_modes.cpp).
void CaptureScenario(hw::Sandbox& sandbox, ScenarioRun& run);
void DefendScenario(hw::Sandbox& sandbox, ScenarioRun& run);
// The props scenario's script (app/scenario_props.cpp).
void PropsScenario(hw::Sandbox& sandbox, ScenarioRun& run);
// The bed-sleep scenario's script (app/scenario_bed_sleep.cpp).
void BedSleepScenario(hw::Sandbox& sandbox, ScenarioRun& run);
// The house and triggers scenarios' scripts (app/scenario_places.cpp).
void HouseScenario(hw::Sandbox& sandbox, ScenarioRun& run);
void TriggersScenario(hw::Sandbox& sandbox, ScenarioRun& run);
// The build scenario's script (app/scenario_build.cpp).
void BuildScenario(hw::Sandbox& sandbox, ScenarioRun& run);
// The farm and movers scenarios' scripts (app/scenario_farm.cpp, app/scenario_movers.cpp).
void FarmScenario(hw::Sandbox& sandbox, ScenarioRun& run);
void MoversScenario(hw::Sandbox& sandbox, ScenarioRun& run);
// The drivable scenarios' scripts (app/scenario_drive.cpp).
void DriveScenario(hw::Sandbox& sandbox, ScenarioRun& run);
void TankScenario(hw::Sandbox& sandbox, ScenarioRun& run);
void HelicopterScenario(hw::Sandbox& sandbox, ScenarioRun& run);
// The traffic scenario's script (app/scenario_traffic.cpp).
void TrafficScenario(hw::Sandbox& sandbox, ScenarioRun& run);
void RideScenario(hw::Sandbox& sandbox, ScenarioRun& run);
void ManGunScenario(hw::Sandbox& sandbox, ScenarioRun& run);
// The tutorial and subtitle scenarios' scripts (app/scenario_tutorial.cpp, app/scenario_subtitle.cpp).
void TutorialScenario(hw::Sandbox& sandbox, ScenarioRun& run);
void SubtitleScenario(hw::Sandbox& sandbox, ScenarioRun& run);
// The cut-scene scenario's script (app/scenario_cutscene.cpp).
void CutsceneScenario(hw::Sandbox& sandbox, ScenarioRun& run);

}  // namespace app
