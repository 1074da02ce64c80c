// `harlowin scenario tutorial`: a new player's first flag match on the sandbox's ground. The
// scene record names the quest `Guide`, which completes at once: the narration "GuideA" shows and
// the quest `GuideA` joins the log, the guide index becoming 1. The player waits at its own flag
// past the hint time (the narration "GuideC", index 2), then walks to a rival flag, which
// completes `GuideA` and shows the narration "GuideB". The data folder keeps the guide index.

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "app/dialogue_echo.h"
#include "app/scenario_script.h"
#include "characters/character.h"
#include "data/enums/match_kinds.h"
#include "data/scene_data.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_graph.h"
#include "match/dialogue_manager.h"
#include "match/flag.h"
#include "match/guide_quests.h"
#include "match/quest.h"
#include "match/quest_manager.h"
#include "platform/sandbox.h"
#include "ui/narrat_panel.h"

namespace app {
namespace {

constexpr float kWalkSpeed = 4.f;  // m/s
const eng::Vector3 kOwnFlag{0.f, 0.f, 10.f};
const eng::Vector3 kRivalFlag{-12.f, 0.f, 0.f};  // clear of the sandbox's ramps and wall

hw::Flag* MakeFlag(eng::Engine& engine, const char* name, hw::ETeam team, const eng::Vector3& at) {
  eng::GameObject* object = engine.CreateObject(name);
  object->transform().SetPosition(at);
  hw::Flag* flag = object->AddComponent<hw::Flag>();
  flag->m_eTeam = team;
  return flag;
}

// Notes what the story shows and does as it happens: quests joining the log or completing, and
// each narration graph as it starts with the lines the panels show.
class TutorialWatch {
 public:
  TutorialWatch(hw::Sandbox& sandbox, ScenarioRun& run) : sandbox_(sandbox), run_(run) {}

  void Step() {
    StepScenario(sandbox_, run_);
    Look();
  }

  void Look() {
    const hw::QuestManager* quests = hw::QuestManager::Instance();
    std::set<hw::EQuestType> now;
    if (quests)
      for (const hw::Quest* q : quests->m_pPlayerQuestList) now.insert(q->m_eQuestType);
    for (hw::EQuestType t : now)
      if (!listed_.contains(t)) run_.Note("AddQuest").fields["quest"] = std::string(hw::EnumName(t));
    const hw::PersistManager* persist = hw::PersistManager::Instance();
    for (hw::EQuestType t : listed_)
      if (!now.contains(t) && persist &&
          std::find(persist->m_pCompleteQuestPersistList.begin(), persist->m_pCompleteQuestPersistList.end(), t) !=
              persist->m_pCompleteQuestPersistList.end()) {
        run_.Note("complete").fields["quest"] = std::string(hw::EnumName(t));
        completed_.insert(t);
      }
    listed_ = std::move(now);

    const hw::UIManager* ui = hw::UIManager::Instance();
    const auto* narration = ui ? ui->GetActiveUIBase<hw::NarratPanel>(hw::EUIType::NarratPanel) : nullptr;
    const hw::DialogueContainer* graph = narration ? narration->m_pDialogueContainer.get() : nullptr;
    if (graph && graph != graph_) {
      const std::string& path = graph->path();
      const std::string name = path.substr(path.find_last_of('/') + 1);
      run_.Note("ShowNarrat").fields["graph"] = name;
      shown_.insert(name);
    }
    graph_ = graph;
    std::ostringstream lines;
    echo_.Check(lines);
    std::istringstream in(lines.str());
    for (std::string line; std::getline(in, line);) run_.Note("shown").fields["text"] = line;
  }

  bool Completed(hw::EQuestType t) const { return completed_.contains(t); }
  bool Shown(const std::string& graph) const { return shown_.contains(graph); }

 private:
  hw::Sandbox& sandbox_;
  ScenarioRun& run_;
  DialogueEcho echo_;
  std::set<hw::EQuestType> listed_, completed_;
  std::set<std::string> shown_;
  const hw::DialogueContainer* graph_ = nullptr;
};

}  // namespace

void TutorialScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  eng::Engine& engine = sandbox.engine();
  hw::PlayerProgress& progress = hw::PlayerProgress::Instance();
  progress.Init();
  if (progress.m_iGuideIndex != 0)
    return run.Fail("the data folder's tutorial is past its first step (GuideIndex " +
                    std::to_string(progress.m_iGuideIndex) + "): give a new one");
  eng::GameObject* managers = engine.CreateObject("StoryManagers");
  hw::PersistManager* persist = managers->AddComponent<hw::PersistManager>();
  persist->Init();
  managers->AddComponent<hw::DialogueManager>();
  managers->AddComponent<hw::QuestManager>();
  hw::GuideQuests::Init();

  // A flag map's scene record: the match kind and the quest it starts.
  hw::SceneData* scene = engine.CreateObject("Map")->AddComponent<hw::SceneData>();
  scene->m_eMatchConditionFinish = hw::EMatchConditionFinish::Flag;
  scene->m_sQuestType = "Guide";
  if (hw::GameManager* gm = hw::GameManager::Instance()) gm->m_eMatchConditionFinish = hw::EMatchConditionFinish::Flag;
  MakeFlag(engine, "FlagA", hw::ETeam::TeamA, kOwnFlag);
  MakeFlag(engine, "FlagB", hw::ETeam::TeamB, kRivalFlag);
  hw::Character* player =
      sandbox.Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, kOwnFlag + eng::Vector3{1.5f, 0.f, 0.f}, true);
  if (!player) return run.Fail("no player");
  run.Note("match").fields["matchCount"] = progress.m_iMatchCount;

  TutorialWatch watch(sandbox, run);
  const auto until = [&](const auto& done, float seconds) {
    const float end = hw::GameManager::m_fTime + seconds;
    while (!done() && hw::GameManager::m_fTime < end) watch.Step();
    return done();
  };
  if (!until([&] { return watch.Completed(hw::EQuestType::Guide); }, 2.f))
    return run.Fail("the scene record's Guide did not complete");
  if (!watch.Shown("GuideA")) return run.Fail("the narration GuideA did not show");
  if (progress.m_iGuideIndex != 1) return run.Fail("Guide did not raise the guide index to 1");

  // Waiting at the own flag: the hint after 15 s, once.
  const float waitFrom = hw::GameManager::m_fTime;
  if (!until([&] { return watch.Shown("GuideC"); }, 17.f))
    return run.Fail("waiting at the own flag gave no hint");
  run.Note("hint").fields["after"] = hw::GameManager::m_fTime - waitFrom;
  if (progress.m_iGuideIndex != 2) return run.Fail("the hint did not store guide index 2");
  if (watch.Completed(hw::EQuestType::GuideA)) return run.Fail("an own flag completed GuideA");

  // The walk to the rival flag, once the hint has been read: a narration shown while another is
  // on screen is not shown.
  const hw::DialogueManager* dialogue = hw::DialogueManager::Instance();
  if (!until([&] { return dialogue->m_bNarratIsFinish; }, 10.f)) return run.Fail("the hint's narration did not end");
  run.Note("walk").fields["to"] = "FlagB";
  const auto left = [&] {
    const eng::Vector3 d = kRivalFlag - player->LocalPosCache();
    return std::sqrt(d.x * d.x + d.z * d.z);
  };
  while (left() > 1.f && !watch.Completed(hw::EQuestType::GuideA) && hw::GameManager::m_fTime < waitFrom + 50.f) {
    eng::Vector3 at = player->LocalPosCache();
    const float length = left(), step = std::min(length, kWalkSpeed * hw::GameManager::m_fDeltaTime);
    at.x += (kRivalFlag.x - at.x) / length * step;
    at.z += (kRivalFlag.z - at.z) / length * step;
    player->DrivableOrSelfSetPos(at);
    watch.Step();
  }
  if (!until([&] { return watch.Completed(hw::EQuestType::GuideA); }, 1.f))
    return run.Fail("standing at the rival flag did not complete GuideA");
  run.Note("arrived").fields["distance"] = left();
  if (!until([&] { return watch.Shown("GuideB"); }, 1.f)) return run.Fail("the narration GuideB did not show");
  until([] { return false; }, 3.f);  // the first line of GuideB and the quest's pop message

  run.state["GuideIndex"] = eng::Prefs::Current().GetInt(hw::PlayerProgress::kGuideIndexKey, -1);
  run.state["completed"] = nlohmann::ordered_json::array();
  for (hw::EQuestType t : persist->m_pCompleteQuestPersistList) run.state["completed"].push_back(std::string(hw::EnumName(t)));
  if (run.state["GuideIndex"] != 2) run.Fail("the stored guide index is not 2");
}

}  // namespace app
