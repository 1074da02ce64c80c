// `harlowin scenario bed-sleep [--lang L]`: the player, hurt, rests at a bed deployed on the build
// map. Using the bed opens the "BedSleep" talk; the player reads it, taps the rest choice and
// then the closing line, whose end action rests the party: a full save, the party's health back
// to its maximum, and the world reloaded after 1 s.
#include <sstream>
#include <string>

#include "app/dialogue_echo.h"
#include "app/scenario_script.h"
#include "characters/role.h"
#include "combat/items/build_kinds.h"
#include "data/character_initial.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_graph.h"
#include "match/dialogue_manager.h"
#include "platform/sandbox.h"
#include "ui/talk_panel.h"

namespace app {

namespace {

// The panel lines shown since the last call, as events.
void NoteShown(DialogueEcho& echo, ScenarioRun& run) {
  std::ostringstream lines;
  echo.Check(lines);
  std::istringstream in(lines.str());
  for (std::string line; std::getline(in, line);) run.Note("shown").fields["text"] = line;
}

}  // namespace

void BedSleepScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  eng::Engine& engine = sandbox.engine();
  eng::GameObject* managers = engine.CreateObject("DialogueManagers");
  hw::PersistManager* persist = managers->AddComponent<hw::PersistManager>();
  persist->Init();
  hw::DialogueManager* dialogue = managers->AddComponent<hw::DialogueManager>();
  auto* player = dynamic_cast<hw::Role*>(
      sandbox.Spawn(hw::ECharacterType::SwordmanA, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true));
  if (!player || !player->m_pCurrentData) return run.Fail("no player");
  StepScenario(sandbox, run);
  const float maxHealth = player->MaxHealth();
  player->m_pCurrentData->SetHealth(maxHealth * 0.25f);
  run.Note("hurt").fields["health"] = player->m_pCurrentData->Health();

  // A bed deployed on the build map; using it makes it the dialogue's building and opens its talk.
  if (hw::GameManager* gm = hw::GameManager::Instance()) gm->m_sSceneName = "BuildLevel_12";
  eng::GameObject* bedObject = engine.CreateObject("Bed");
  bedObject->transform().SetPosition({0.f, 0.f, 2.f});
  auto* bed = bedObject->AddComponent<hw::Bed>();
  bed->DoDeploy();
  if (!bed->m_bIsDeployed) return run.Fail("the bed was not deployed");
  run.Note("deployed").fields["listed"] = sandbox.match().m_pAllBuildList.size();
  DialogueEcho echo;
  bed->DoBuildInteract(*player);
  if (dialogue->m_pInteractBuild.Get() != bed) return run.Fail("the bed did not become the dialogue's building");
  run.Note("ShowTalk").fields["graph"] = hw::Bed::kSleepDialogue;
  NoteShown(echo, run);
  hw::UIManager* ui = hw::UIManager::Instance();
  auto* talk = ui ? ui->GetActiveUIBase<hw::TalkPanel>(hw::EUIType::TalkPanel) : nullptr;
  if (!talk) return run.Fail("the bed's talk did not open");
  StepScenario(sandbox, run);
  talk->OnSeletedA();
  run.Note("tap").fields["choice"] = "A";
  NoteShown(echo, run);
  talk = ui->GetActiveUIBase<hw::TalkPanel>(hw::EUIType::TalkPanel);
  if (!talk || !talk->m_pActiveDialogueNodeData) return run.Fail("the rest choice led nowhere");
  const std::string command = talk->m_pActiveDialogueNodeData->m_sEndAction;
  eng::Prefs::Current().DeleteKey(hw::PersistManager::kSaveKey);
  talk->OnTalkClose();
  run.Note("RunDialogueCommand").fields["command"] = command;
  if (eng::Prefs::Current().HasKey(hw::PersistManager::kSaveKey)) run.Note("SaveAll");
  else run.Fail("resting did not save");
  if (ui->UIBaseIsActive(hw::EUIType::TalkPanel)) run.Fail("the talk stayed open");
  run.Note("rested").fields["health"] = player->m_pCurrentData->Health();
  if (player->m_pCurrentData->Health() < maxHealth) run.Fail("the party's health was not restored");

  run.state["health"] = player->m_pCurrentData->Health();
  run.state["maxHealth"] = maxHealth;
  // The reload replaces the scene and everything in it: from here only the clock is read.
  const float rested = hw::GameManager::m_fTime;
  float reloadedAt = -1.f;
  auto& loaded = engine.scenes().sceneLoaded;
  loaded.push_back([&reloadedAt](eng::Scene&) { reloadedAt = hw::GameManager::m_fTime; });
  const std::size_t hook = loaded.size() - 1;
  while (reloadedAt < 0.f && hw::GameManager::m_fTime < rested + 3.f) StepScenario(sandbox, run);
  loaded.erase(loaded.begin() + static_cast<std::ptrdiff_t>(hook));
  if (reloadedAt < 0.f) return run.Fail("the world was not reloaded");
  run.Note("ReloadWorld").fields["after"] = reloadedAt - rested;
  if (reloadedAt - rested < 1.f) run.Fail("the world was reloaded before 1 s");
}

}  // namespace app
