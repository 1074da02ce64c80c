// `harlowin scenario subtitle`: a subtitle of three lines, one naming a character type by token,
// pauses the game; each line stays its real time although the game clock stands still, and after
// the last one the game resumes and the end action saves the game. A later subtitle without an
// end action runs none, the earlier one included.

#include <any>
#include <sstream>
#include <string>

#include "app/dialogue_echo.h"
#include "app/scenario_script.h"
#include "characters/character.h"
#include "data/enums/character_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_manager.h"
#include "platform/sandbox.h"
#include "ui/narration_panels.h"

namespace app {

namespace {

constexpr const char* kText = "Night falls over the valley.|#Soldier#: Keep watch until dawn!|Dawn will come.";
constexpr const char* kEndAction = "SaveGame";
constexpr float kLongest = 30.f;  // real seconds a subtitle may take

}  // namespace

void SubtitleScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  eng::Engine& engine = sandbox.engine();
  eng::GameObject* managers = engine.CreateObject("StoryManagers");
  managers->AddComponent<hw::PersistManager>()->Init();
  managers->AddComponent<hw::DialogueManager>();
  hw::UIManager* ui = hw::UIManager::Instance();
  if (!ui) return run.Fail("no panel manager");
  // Saving needs the match's player.
  if (!sandbox.Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true))
    return run.Fail("no player");
  eng::Prefs& prefs = eng::Prefs::Current();
  DialogueEcho echo;
  const auto look = [&] {
    std::ostringstream lines;
    echo.Check(lines);
    std::istringstream in(lines.str());
    for (std::string line; std::getline(in, line);) {
      ScenarioEvent& e = run.Note("shown");
      e.fields["text"] = line;
      e.fields["timeScale"] = engine.time().timeScale;
      e.fields["realTime"] = hw::GameManager::m_fUnscaledTime;
    }
  };
  // Plays the subtitle to its end; false when it outlasts the longest time.
  const auto play = [&](const hw::UIArgs& args) {
    prefs.DeleteKey(hw::PersistManager::kSaveKey);
    ScenarioEvent& shown = run.Note("ShowSurface");
    shown.fields["panel"] = "SubtitleNarratePanel";
    shown.fields["text"] = std::any_cast<std::string>(args[0]);
    if (args.size() > 1) shown.fields["endAction"] = std::any_cast<std::string>(args[1]);
    const float from = hw::GameManager::m_fUnscaledTime, gameFrom = hw::GameManager::m_fTime;
    ui->ShowSurface(hw::EUIType::SubtitleNarratePanel, args);
    look();
    while (ui->UIBaseIsActive(hw::EUIType::SubtitleNarratePanel) && hw::GameManager::m_fUnscaledTime < from + kLongest) {
      StepScenario(sandbox, run);
      look();
    }
    ScenarioEvent& ended = run.Note("ended");
    ended.fields["realSeconds"] = hw::GameManager::m_fUnscaledTime - from;
    ended.fields["gameSeconds"] = hw::GameManager::m_fTime - gameFrom;
    ended.fields["timeScale"] = engine.time().timeScale;
    ended.fields["saved"] = prefs.HasKey(hw::PersistManager::kSaveKey);
    return !ui->UIBaseIsActive(hw::EUIType::SubtitleNarratePanel);
  };

  StepScenario(sandbox, run);
  const int before = hw::SubtitleNarratePanel::s_iShownLineCount;
  if (!play({std::string(kText), std::string(kEndAction)})) return run.Fail("the subtitle did not end");
  if (hw::SubtitleNarratePanel::s_iShownLineCount != before + 3) run.Fail("the subtitle did not show three lines");
  if (engine.time().timeScale != 1.f) run.Fail("the game did not resume");
  if (!prefs.HasKey(hw::PersistManager::kSaveKey)) run.Fail("the end action did not save");
  const int firstLines = hw::SubtitleNarratePanel::s_iShownLineCount;

  StepScenario(sandbox, run);
  if (!play({std::string("The watch is over.")})) return run.Fail("the second subtitle did not end");
  if (hw::SubtitleNarratePanel::s_iShownLineCount != firstLines + 1) run.Fail("the second subtitle was not one line");
  if (prefs.HasKey(hw::PersistManager::kSaveKey)) run.Fail("a subtitle without an end action ran the earlier one");
  run.state["lines"] = hw::SubtitleNarratePanel::s_iShownLineCount - before;
}

}  // namespace app
