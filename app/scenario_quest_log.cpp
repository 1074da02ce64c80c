// `harlowin scenario quest-log`: the quest log played in the sandbox with quests of the
// scenario's own, on quest types the game builds no quest for. After the walk's quest and a
// failing one, ordinary quests are added until the log refuses one with its message, a main
// quest is added past the limit, the failing quest runs its failure callbacks, and the player walks to a quest's target behind the wall, around
// it into the open, and completes the quest, which saves. The data folder then holds the saved
// running and completed lists (`harlowin save show`). Events as JSON.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/scenario.h"
#include "characters/character.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/nav/nav_types.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/graphic.h"
#include "foundation/enum_traits.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_manager.h"
#include "match/quest.h"
#include "match/quest_manager.h"
#include "platform/sandbox.h"
#include "ui/in_game_panel.h"

namespace app {
namespace {

using hw::EQuestState;
using hw::EQuestType;
using nlohmann::json;

// Walk turns this length into 30 frames per second and a step of 4/30, about 0.133 m, per frame;
// the sandbox is built with the same value, so engine time and walked distance stay in step.
constexpr float kDelta = 1.f / 30.f;
constexpr float kWalkSpeed = 4.f;  // m/s along the route
constexpr float kReach = 1.5f;     // how near the target completes the walk
const eng::Vector3 kStart{0.f, 0.f, 10.f};
// The route, the target unit's position, the camera's aim and the mark's sight line all read this
// one point, so moving it moves them together.
const eng::Vector3 kTarget{0.f, 0.f, 32.f};  // behind the sandbox's wall

struct QuestLogOptions {
  CommonOptions common;
  // An upper bound in engine time, not real time; the frames spent adding quests count towards it.
  double seconds = 60;
};

// Adding 0.0 turns a negative zero into plain zero: -0.0004 rounds to -0.0 and would otherwise
// print with its sign.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; }

// Keeps the order of the list, so the comparisons of saved and live lists in Walk are sensitive to
// order as well as content.
json Names(const std::vector<EQuestType>& types) {
  json names = json::array();
  for (EQuestType t : types) names.push_back(std::string(hw::EnumName(t)));
  return names;
}

// Everything the run needs, built in the sandbox's scene.
struct QuestStage {
  // These pointers are borrowed: nothing here frees them, and they must not be used once the
  // sandbox that made the objects is gone.
  hw::PersistManager* persist = nullptr;
  hw::DialogueManager* dialogue = nullptr;
  hw::UIManager* ui = nullptr;
  hw::QuestManager* quests = nullptr;
  hw::InGamePanel* hud = nullptr;
  hw::Character* player = nullptr;
  hw::Unit* target = nullptr;
};

// Play runs once, start to end. Most steps go through Step, which advances one frame and turns HUD
// changes into events, while quest callbacks and the helpers set flags such as refused_ and
// completed_. Verdict reads those flags at the end, and the caller takes events and problems from
// the public members.
class QuestLogRun {
 public:
  QuestLogRun(hw::Sandbox& sandbox, QuestStage& stage, float seconds)
      : sandbox_(sandbox), s_(stage), seconds_(seconds) {}

  // The order carries the test. The walk and failing quests must be in the log before the ordinary
  // ones fill it, and the main quest has to come after the refusal, since only a full log can show
  // that it passes the limit.
  bool Play() {
    // Add hands the manager just a quest type, so the quest objects have to exist before the first
    // call.
    BuildQuests();
    Add(EQuestType::RunToEscapeZone, "walk to the target");
    Add(EQuestType::RunToTrap, "fails after 2 s");
    AddOrdinaryUntilRefused();
    Add(EQuestType::HoldPositionA, "main, past the limit");
    s_.dialogue->m_pDialogueFinishAction.Invoke();  // a talk ends: the pending message goes up
    Event("talk ended");
    Walk();
    return Verdict();
  }

  json events = json::array();
  json problems = json::array();

 private:
  // The reference stays valid while more quests are defined: the vector may move its pointers when
  // it grows, but the quests themselves stay put on the heap.
  hw::Quest& Define(EQuestType type) {
    owned_.push_back(std::make_unique<hw::Quest>(type));
    hw::Quest& q = *owned_.back();
    // Log prints this name, so the log in the events reads the same as the enum names in the other
    // fields.
    q.m_sName = std::string(hw::EnumName(type));
    return q;
  }

  // The fixtures, built as the tutorial quests are: in code, once, before any is added.
  void BuildQuests() {
    for (EQuestType t : kOrdinary) Define(t);
    Define(EQuestType::HoldPositionA).m_bMain = true;
    hw::Quest& trap = Define(EQuestType::RunToTrap);
    // Compares with engine time since the run began, not with the time since the quest was added.
    // All the Add calls together take at most ten frames, a third of a second, so the check still
    // answers Running on their account while the log is being filled.
    trap.AddStateCheck([this] {
      return sandbox_.engine().time().time >= failAt_ ? EQuestState::Failure : EQuestState::Running;
    });
    // Counts instead of setting a flag, because Verdict wants exactly one run: a second callback
    // would make the count 2 and fail the scenario.
    trap.AddFailureCallback([this] {
      ++failures_;
      Event("failure callback", {{"quest", "RunToTrap"}, {"count", failures_}});
    });
    hw::Quest& walk = Define(EQuestType::RunToEscapeZone);
    walk.m_iOrder = 10;  // the current quest: the mark points at its target
    walk.m_pTargetUnit = s_.target;
    // Measures from the player's cached position to the target's; a missing target leaves the
    // quest Running, so the walk then ends by its time limit.
    walk.AddStateCheck([this] {
      hw::Unit* t = s_.target;
      return t && eng::Distance(s_.player->LocalPosCache(), t->LocalPosCache()) <= kReach ? EQuestState::Complete
                                                                                          : EQuestState::Running;
    });
    // Ends the loop in Walk, which tests this flag before every frame.
    walk.AddCallback([this] { completed_ = true; });
  }

  json Log() const {
    json names = json::array();
    for (const hw::Quest* q : s_.quests->m_pPlayerQuestList) names.push_back(q->m_sName);
    return names;
  }

  // Fields are merged after "t" and "event", so a field with either of those names would overwrite
  // it.
  void Event(const std::string& name, json fields = json::object()) {
    json e = {{"t", Rounded(sandbox_.engine().time().time)}, {"event", name}};
    for (auto& [k, v] : fields.items()) e[k] = v;
    events.push_back(std::move(e));
  }

  // Acceptance is judged by the list growing, not by an answer from AddQuest. On a refusal the
  // message is read at once, before Step lets a frame pass that could change the text.
  void Add(EQuestType type, const std::string& why) {
    const std::size_t before = s_.quests->m_pPlayerQuestList.size();
    s_.quests->AddQuest(type);
    const bool added = s_.quests->m_pPlayerQuestList.size() > before;
    json fields = {{"quest", std::string(hw::EnumName(type))}, {"why", why}, {"log", Log()}};
    if (!added) {
      fields["message"] = s_.ui->m_pPopMessageText ? s_.ui->m_pPopMessageText->text() : std::string();
      // Never reset: one refusal anywhere is enough for Verdict, and it also stops
      // AddOrdinaryUntilRefused.
      refused_ = true;
    } else if (type == EQuestType::HoldPositionA) {
      // Strictly greater: were the limit 5, a log of 6 before the main quest would count and a log
      // of 5 would not.
      mainPastLimit_ = before > static_cast<std::size_t>(hw::StaticInfo::MaxQuestCount);
    }
    Event(added ? "added" : "refused", std::move(fields));
    Step();
  }

  // Ends at the first refusal, so the later types in kOrdinary may never be offered. If all seven
  // are accepted, refused_ stays false and Verdict reports it.
  void AddOrdinaryUntilRefused() {
    for (EQuestType t : kOrdinary) {
      Add(t, "ordinary");
      if (refused_) return;
    }
  }

  // One frame, then what changed on the HUD.
  void Step() {
    sandbox_.Step();
    const eng::ui::Text* pop = s_.ui->m_pPopMessageText.Get();
    const bool up = s_.ui->m_bPopMessageShowing && pop;
    // A message is logged when it comes up or when its text changes while up. The same text shown
    // again after a frame without a message counts as new; one that merely stays up does not.
    if (up && (!popUp_ || pop->text() != popShown_)) {
      popShown_ = pop->text();
      Event("pop message", {{"text", popShown_}});
    }
    popUp_ = up;
    // A hidden quest text counts as empty, so the same text is logged again when it returns, while
    // its disappearance makes no event.
    const std::string text = s_.hud->activeQuestTextGo() ? s_.hud->m_sQuestText : std::string();
    if (text != questShown_ && !text.empty()) Event("quest", {{"text", text}});
    questShown_ = text;
  }

  // The player along the route to the target, the camera behind it; the mark each second.
  void Walk() {
    eng::NavPath route;
    eng::NavMeshWorld::Current().CalculatePath(s_.player->LocalPosCache(), kTarget, route);
    std::vector<eng::Vector3> corners;
    for (const eng::NavCorner& c : route.corners()) corners.push_back(c.position);
    // Corner 0 is taken as the player's own position, so walking begins towards corner 1. With
    // fewer than two corners the player stands still and the loop runs to its time limit.
    std::size_t next = 1;
    int frame = 0;
    // Rounded, because 1 divided by the float value of 1/30 need not be exactly 30, and a plain
    // cast would turn 29.99 into 29.
    const int framesPerSecond = static_cast<int>(std::lround(1.f / kDelta));
    while (!completed_ && sandbox_.engine().time().time < seconds_) {
      eng::Vector3 at = s_.player->LocalPosCache();
      if (next < corners.size()) {
        const eng::Vector3 to = corners[next];
        const float left = eng::Distance(at, to), step = kWalkSpeed * kDelta;
        // A step that would reach or pass the corner lands on it and drops the rest: with 0.1 m
        // left and a step of 0.133 m the player stops at the corner. This also avoids dividing by
        // zero when the player already stands there.
        at = left <= step ? to : at + (to - at) * (step / left);
        if (left <= step) ++next;
        s_.player->DrivableOrSelfSetPos(at);
      }
      // The camera is placed before the frame runs, so the HUD works with the player's new
      // position and not the last one.
      FollowCamera(at);
      Step();
      if (++frame % framesPerSecond == 0 && !completed_) Mark();
    }
    // On a timeout there is no SaveAll event and saved_ stays false, so Verdict lists both the
    // unfinished walk and the save.
    if (!completed_) return;
    const std::string saved = eng::Prefs::Current().GetString(hw::PersistManager::kSaveKey, "");
    // Parsing with exceptions off gives a discarded value for bad text; is_object is then false
    // and the event carries the quest's name alone.
    const json record = json::parse(saved, nullptr, false);
    json fields = {{"quest", "RunToEscapeZone"}};
    if (record.is_object()) {
      fields["running"] = Names(ToTypes(record.value("m_pRunningQuestPersistList", json::array())));
      fields["completed"] = Names(ToTypes(record.value("m_pCompleteQuestPersistList", json::array())));
      // The completed list must hold exactly the walk's quest. The running list must match the
      // live one and not be empty, since two empty lists would agree without proving that anything
      // was saved.
      saved_ = fields["completed"] == json::array({"RunToEscapeZone"}) &&
               fields["running"] == Names(s_.persist->m_pRunningQuestPersistList) && !fields["running"].empty();
    }
    Event("SaveAll", std::move(fields));
    // A few frames more: the failed quest is no longer ticked.
    for (int i = 0; i < 10; ++i) Step();
  }

  // Entries that are not integers are skipped; integers are cast without a check that the enum has
  // such a value.
  static std::vector<EQuestType> ToTypes(const json& values) {
    std::vector<EQuestType> types;
    for (const json& v : values)
      if (v.is_number_integer()) types.push_back(static_cast<EQuestType>(v.get<std::int32_t>()));
    return types;
  }

  void FollowCamera(const eng::Vector3& at) {
    eng::Transform& camera = sandbox_.camera().transform();
    eng::Vector3 ahead = kTarget - at;
    ahead.y = 0.f;
    // Within a centimetre there is no usable direction to normalise, so the camera stays where it
    // was.
    if (eng::Magnitude(ahead) < 0.01f) return;
    ahead = eng::Normalized(ahead);
    // Four metres behind and 2.5 m up: for the player at (0, 0, 10) the direction is (0, 0, 1) and
    // the camera goes to (0, 2.5, 6).
    camera.SetPosition(at - ahead * 4.f + eng::Vector3(0.f, 2.5f, 0.f));
    camera.SetForward(ahead);
  }

  void Mark() {
    const eng::Vector2 anchor = s_.hud->QuestMarkAnchor();
    const eng::Vector3 p = kTarget + eng::Vector3(0.f, hw::QuestManager::kMarkHeight, 0.f);
    // Casts from the mark's height above the target to the player's head, against ground layers
    // and without triggers, so the result tells whether the wall stands between them.
    const bool blocked = eng::Physics::Linecast(p, s_.player->OffsetHeadPos(), hw::StaticInfo::GroundLayerMask,
                                                eng::QueryTriggers::Ignore);
    // Both flags accumulate over the walk. Mark runs once a second, so a view that lasts less than
    // that can go unseen.
    sawBlocked_ |= blocked;
    sawOpen_ |= !blocked;
    Event("mark", {{"anchor", {Rounded(anchor.x), Rounded(anchor.y)}},
                   {"text", s_.hud->m_pQuestMarkText ? s_.hud->m_pQuestMarkText->text() : std::string()},
                   {"line", blocked ? "blocked" : "clear"},
                   {"shown", s_.hud->activeQuestMark()}});
  }

  // Every check runs even after one has failed, so the report names all the problems of a run and
  // not just the first.
  bool Verdict() {
    const auto need = [this](bool held, const char* what) {
      if (!held) problems.push_back(what);
    };
    need(refused_, "the log never refused a quest");
    need(mainPastLimit_, "the main quest was not added past the limit");
    need(failures_ == 1, "the failing quest did not run its failure callbacks exactly once");
    need(sawBlocked_ && sawOpen_, "the walk did not see the target both behind the wall and in the open");
    need(completed_, "the walk did not complete its quest");
    need(saved_, "the save does not hold the running and completed quests");
    return problems.empty();
  }

  static constexpr EQuestType kOrdinary[] = {EQuestType::RunToGatherA, EQuestType::RunToGatherB,
                                             EQuestType::RunToGatherC, EQuestType::RunToGatherD,
                                             EQuestType::RunToGatherE, EQuestType::RunToGatherF,
                                             EQuestType::RunToGatherG};

  hw::Sandbox& sandbox_;
  QuestStage& s_;
  float seconds_;
  float failAt_ = 2.f;
  // The callbacks in these quests capture this object's address, so the run must stay in place for
  // as long as the quests can be ticked.
  std::vector<std::unique_ptr<hw::Quest>> owned_;
  int failures_ = 0;
  bool refused_ = false, mainPastLimit_ = false, completed_ = false, saved_ = false;
  bool sawBlocked_ = false, sawOpen_ = false;
  bool popUp_ = false;
  std::string popShown_, questShown_;
};

int RunQuestLog(const QuestLogOptions& o, CommandContext& ctx) {
  ApplyLogLevel(o.common);
  // The scenario writes a save record of its own; a player's save is never touched.
  {
    std::string error;
    const auto existing = eng::Prefs::Inspect(o.common.dataDir, error);
    if (existing && existing->HasKey(hw::PersistManager::kSaveKey)) {
      ctx.err << "harlowin: " << o.common.dataDir << " already holds a save record; the scenario writes its own:"
              << " give it a new or empty --data-dir\n";
      return kBadInput;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(o.common.dataDir, ec);
  auto prefs = eng::Prefs::Open(o.common.dataDir);
  // Prefs keeps a bare pointer to the store, so each way out below clears it before the unique_ptr
  // frees the store.
  eng::Prefs::SetCurrent(prefs.get());
  int result = kOk;
  {
    // The inner block ends the run and then the sandbox while the store is still current; only
    // afterwards is the store detached and written.
    hw::Sandbox sandbox(hw::SandboxOptions{o.common.contentDir, 1, kDelta, false});
    if (!sandbox.ok()) {
      ctx.err << "harlowin: " << sandbox.error() << "\n";
      eng::Prefs::SetCurrent(nullptr);
      return kBadInput;
    }
    eng::Engine& engine = sandbox.engine();
    QuestStage stage;
    eng::GameObject* managers = engine.CreateObject("QuestManagers");
    stage.persist = managers->AddComponent<hw::PersistManager>();
    stage.persist->Init();
    stage.dialogue = managers->AddComponent<hw::DialogueManager>();
    stage.ui = managers->AddComponent<hw::UIManager>();
    stage.quests = managers->AddComponent<hw::QuestManager>();
    stage.hud = engine.CreateObject("InGamePanel")->AddComponent<hw::InGamePanel>();
    sandbox.camera().AddComponent<eng::Camera>();
    sandbox.camera().SetTag(eng::Camera::kMainCameraTag);
    stage.player = sandbox.Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, kStart, true);
    eng::GameObject* target = engine.CreateObject("QuestTarget");
    target->transform().SetPosition(kTarget);
    stage.target = target->AddComponent<hw::Unit>();
    if (!stage.player || !stage.persist || !stage.quests || !stage.hud) {
      ctx.err << "harlowin: the scenario's managers or player could not be made\n";
      eng::Prefs::SetCurrent(nullptr);
      return kRuntimeFailure;
    }
    QuestLogRun run(sandbox, stage, static_cast<float>(o.seconds));
    const bool ok = run.Play();
    // The report is printed whether or not the run passed; the exit code and "ok" tell the two
    // apart.
    ctx.out << json{{"events", run.events}, {"ok", ok}, {"problems", run.problems}, {"data", o.common.dataDir}}.dump(2)
            << "\n";
    result = ok ? kOk : kRuntimeFailure;
  }
  eng::Prefs::SetCurrent(nullptr);
  // A failed write overrides the result, so a run whose checks all passed still returns a failure
  // when its save did not reach the disk.
  if (prefs->hasUnsavedChanges() && !prefs->Save()) {
    ctx.err << "harlowin: the save could not be written to " << prefs->file().string() << ": " << prefs->lastError()
            << "\n";
    return kRuntimeFailure;
  }
  return result;
}

}  // namespace

void SetupScenarioQuestLog(CLI::App& scenario, CommandContext& ctx) {
  // The option parser writes into these fields after this function has returned, so the lambdas
  // share ownership of them; ctx is held by reference and must outlive the command.
  auto o = std::make_shared<QuestLogOptions>();
  CLI::App* cmd = scenario.add_subcommand(
      "quest-log", "The quest log's limit, a failing quest and a walk to a quest's target; saves into --data-dir");
  AddCommonOptions(*cmd, o->common);
  AddRealOption(*cmd, "--seconds", o->seconds, 5, 600, "Seconds of simulated time at most (default 60)");
  cmd->callback([o, &ctx] { ctx.run = [o, &ctx] { return RunQuestLog(*o, ctx); }; });
}

}  // namespace app
