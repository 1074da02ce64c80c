// `harlowin scenario cutscene [--lang L]`: the guide's cut-scene timeline played in the sandbox.
// A conversation asks where to rest and is answered, an introduction follows, is paused (its
// panel hidden and its end action, the command adding the quest GuideB, run once) and resumed,
// while the guide's figure walks from one mark to the other by the clip's progress; the timeline is
// scrubbed back, the figure walks back, and the timeline is stopped, which calls the scene's
// finishing operation and takes the clip marker off the figure. The panels are a printing
// stand-in (app/timeline_panel_echo.h).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario_script.h"
#include "app/timeline_panel_echo.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/timeline/playable.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "foundation/enum_traits.h"
#include "foundation/persist/persist_manager.h"
#include "match/dialogue_manager.h"
#include "match/nav_agent_progress.h"
#include "match/quest.h"
#include "match/quest_manager.h"
#include "platform/sandbox.h"

namespace app {

namespace {

constexpr const char* kTimeline = "Harlowin/Timeline/GuideCutscene";
constexpr const char* kFinishCall = "CutsceneEcho.TimeLineFinish";

// Stands where the cut-scene's quest object would: the director's stop call reaches it by name.
class CutsceneEcho final : public eng::Component {
 public:
  int finished = 0;
};

double Round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0 + 0.0; }

struct Cutscene {
  ScenarioRun& run;
  eng::PlayableDirector* director = nullptr;
  eng::GameObject* walker = nullptr;
  std::vector<bool> playing;
  int questAdds = 0;
  bool guideListed = false;

  // "clip start" and "clip stop" as the clips' play state changes.
  void WatchClips() {
    const auto& playables = director->playables();
    if (playing.size() != playables.size()) playing.assign(playables.size(), false);
    for (std::size_t i = 0; i < playables.size(); ++i) {
      const bool now = playables[i]->playing();
      if (now == playing[i]) continue;
      playing[i] = now;
      ScenarioEvent& e = run.Note(now ? "clip start" : "clip stop");
      e.fields["clip"] = playables[i]->clip().displayName;
      e.fields["track"] = playables[i]->track().name;
    }
    if (playables.empty()) playing.clear();
  }
  // The end action's effect as it appears: the quest GuideB in the player's log.
  void WatchQuest() {
    const hw::QuestManager* quests = hw::QuestManager::Instance();
    bool listed = false;
    if (quests)
      for (const hw::Quest* q : quests->m_pPlayerQuestList) listed = listed || q->m_eQuestType == hw::EQuestType::GuideB;
    if (listed && !guideListed) {
      ++questAdds;
      ScenarioEvent& e = run.Note("RunDialogueCommand");
      e.fields["command"] = "Q_GuideB";
      e.fields["quest"] = "GuideB";
    }
    guideListed = listed;
  }
  void Watch() {
    WatchClips();
    WatchQuest();
  }
  void Agent(const char* what) {
    const eng::Vector3 p = walker->transform().position();
    ScenarioEvent& e = run.Note("agent");
    e.fields["at"] = what;
    e.fields["clip time"] = Round2(static_cast<float>(director->time()));
    e.fields["x"] = Round2(p.x);
    e.fields["z"] = Round2(p.z);
  }
  void Step(hw::Sandbox& sandbox) {
    StepScenario(sandbox, run);
    Watch();
  }
  void StepTo(hw::Sandbox& sandbox, double t) {
    while (run.ok && director->state() == eng::PlayState::Playing && director->time() < t) Step(sandbox);
  }
};

}  // namespace

void CutsceneScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  eng::Engine& engine = sandbox.engine();
  eng::GameObject* managers = engine.CreateObject("CutsceneManagers");
  managers->AddComponent<hw::PersistManager>()->Init();
  managers->AddComponent<hw::DialogueManager>();
  hw::QuestManager* quests = hw::QuestManager::Instance();
  if (!quests) quests = managers->AddComponent<hw::QuestManager>();
  // Until the guide quests are built at start-up, the scenario gives GuideB a quest of its own.
  std::unique_ptr<hw::Quest> guideB;
  if (!quests->m_pAllQuestDict.contains(hw::EQuestType::GuideB)) {
    guideB = std::make_unique<hw::Quest>(hw::EQuestType::GuideB);
    guideB->m_sName = "GuideB";
  }

  TimelinePanelEcho panels([&run](const std::string& event, const nlohmann::ordered_json& fields) {
    run.Note(event).fields = fields;
  });
  eng::DirectorCalls::Instance().Register(kFinishCall, [&run](eng::Component& c) {
    auto* echo = dynamic_cast<CutsceneEcho*>(&c);
    if (!echo) return false;
    ++echo->finished;
    run.Note("TimeLineFinish").fields["object"] = c.gameObject().name();
    return true;
  });
  struct Unregister {
    ~Unregister() { eng::DirectorCalls::Instance().Unregister(kFinishCall); }
  } unregister;

  eng::GameObject* marks = engine.CreateObject("CutsceneMarks");
  for (auto [name, z] : {std::pair{"MarkA", 0.f}, std::pair{"MarkB", 10.f}}) {
    eng::GameObject* mark = engine.CreateObject(name);
    mark->transform().SetParent(&marks->transform());
    mark->transform().SetPosition({10.f, 0.f, z});
  }
  CutsceneEcho* finisher = engine.CreateObject("GuideB#Cutscene")->AddComponent<CutsceneEcho>();

  // The guide's figure: an object walking the mesh with its agent alone. (A spawned character's
  // own movement and body place it every frame and would undo the timeline's placement.)
  eng::GameObject* figure = engine.CreateObject("Guide");
  figure->transform().SetPosition({6.f, 0.f, -3.f});
  eng::NavMeshAgent* agent = figure->AddComponent<eng::NavMeshAgent>();

  eng::GameObject* stage = engine.CreateObject("Cutscene");
  auto* director = stage->AddComponent<eng::PlayableDirector>();
  director->playableAsset = sandbox.resources().Load<eng::TimelineAsset>(kTimeline);
  if (!director->playableAsset) return run.Fail(std::string("the timeline ") + kTimeline + " did not load");
  director->stopCallObject = "GuideB#Cutscene";
  director->stopCall = kFinishCall;
  Cutscene cut{run, director, &agent->gameObject(), {}, 0, false};
  director->SetGenericBinding("Guide", cut.walker);
  StepScenario(sandbox, run);

  run.Note("play").fields["timeline"] = kTimeline;
  director->Play();
  cut.Watch();
  cut.Agent("start");
  if (!panels.conversationUp()) return run.Fail("the conversation did not show");
  cut.StepTo(sandbox, 1.0);
  if (!panels.Choose(2)) return run.Fail("the answer could not be chosen");
  cut.StepTo(sandbox, 2.0);
  cut.Agent("walking");
  cut.StepTo(sandbox, 4.5);
  if (!panels.introductionUp()) return run.Fail("the introduction did not show");
  cut.Agent("walking");
  const float beforePause = cut.walker->transform().position().z;

  run.Note("pause");
  director->Pause();
  cut.Watch();
  if (panels.introductionUp()) return run.Fail("pausing did not hide the introduction");
  for (int i = 0; i < 15; ++i) cut.Step(sandbox);
  cut.Agent("paused");
  if (std::abs(cut.walker->transform().position().z - beforePause) > 0.05f)
    return run.Fail("the figure walked while the timeline was paused");
  run.Note("resume");
  director->Play();
  cut.Watch();
  if (!panels.introductionUp()) return run.Fail("resuming did not show the introduction again");
  cut.StepTo(sandbox, 6.0);
  cut.Agent("walking");
  const float forward = cut.walker->transform().position().z;

  run.Note("scrub").fields["to"] = 2.0;
  director->SetTime(2.0);
  cut.Step(sandbox);
  cut.Agent("scrubbed back");
  const float back = cut.walker->transform().position().z;
  if (!(back < forward - 1.f)) return run.Fail("scrubbing back did not walk the figure back");
  cut.StepTo(sandbox, 3.0);
  cut.Agent("walking");

  run.Note("stop");
  director->Stop();
  cut.Watch();
  cut.Agent("stopped");
  const bool marker = cut.walker->GetComponent<hw::AnimatorEmptyCallback>() != nullptr;
  run.Note("marker").fields["on figure"] = marker;

  run.state["end action runs"] = cut.questAdds;
  run.state["finished"] = finisher->finished;
  if (cut.questAdds != 1) run.Fail("the introduction's end action ran " + std::to_string(cut.questAdds) + " times");
  if (finisher->finished != 1) run.Fail("stopping did not call the finishing operation once");
  if (marker) run.Fail("the clip marker stayed on the figure");
  if (forward <= beforePause - 0.05f || beforePause <= 0.5f) run.Fail("the figure did not walk forward");
}

}  // namespace app
