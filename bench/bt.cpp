// Behaviour-tree ticks: 200 characters, each running its own instance of a 40-node tree of
// composites, small conditionals and actions on plain fields of its character component, on
// staggered slots (every 5 to 10 frames) for 1,000 frames; beside the same decisions written
// by hand in plain C++, in the same run, on an identical copy of the characters. Both give the
// same decisions (checked). A replaced global operator new counts heap allocations: once warm
// a tick must allocate nothing.
//
// Only the tick phase of each frame is timed (manual time); the characters' fields drift
// between frames outside it.
//
// Then the soldier tree as the game loads it, on the fight field with two teams of 100
// soldiers: one fight where each character's tree ticks on its slot, and the same fight again
// (same seed) where a hand-written twin runs the same tree's tasks in plain C++ control flow.
// Both fights tick between frames, so they are the same game when the twin decides as the tree
// does: the task each character runs after each tick and the final positions are compared.

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "allocation_counter.h"
#include "characters/character.h"
#include "characters/character_templates.h"
#include "engine/assets/content_error.h"
#include "engine/bt/behavior_tree.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/bt/tree_asset.h"
#include "engine/bt/tree_host.h"
#include "engine/bt/tree_instance.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "foundation/game_manager.h"
#include "platform/fight.h"
#include "platform/sandbox.h"
#include "sandbox_stage.h"

namespace {

constexpr int kCharacters = 200;
constexpr int kFrames = 1000;

enum Field { kHealth, kAmmo, kEnemy, kAlly, kStamina, kAlert, kCover, kMorale, kFieldCount };
enum Decision { kFlee = 1, kReload, kAttack, kTakeCover, kRegroup, kCharge, kAdvance, kPatrol, kIdle };

struct Fields {
  float v[kFieldCount] = {80.f, 3.f, 30.f, 5.f, 60.f, 0.5f, 0.5f, 0.5f};
  std::uint64_t history = 0;  // every decision, folded
  void Decide(int d) { history = history * 31u + static_cast<std::uint64_t>(d); }
};

// The character the tree reads: plain fields on a component.
class BenchCharacter : public eng::Component {
 public:
  Fields f;
};

BenchCharacter* CharacterOf(const eng::bt::Task& t) {
  eng::GameObject* o = t.owner();
  return o ? o->GetComponent<BenchCharacter>() : nullptr;
}

// Succeeds while the field is below (or above) the limit.
template <bool kAbove>
class FieldTest : public eng::bt::Conditional {
 public:
  static void Describe(eng::bt::ParamTable& t) {
    t.Add("field", &FieldTest::field);
    t.Add("limit", &FieldTest::limit);
  }
  void OnAwake() override { c_ = CharacterOf(*this); }
  eng::bt::TaskStatus OnUpdate() override {
    if (!c_) return eng::bt::TaskStatus::Failure;
    const float x = c_->f.v[field];
    return (kAbove ? x > limit : x < limit) ? eng::bt::TaskStatus::Success : eng::bt::TaskStatus::Failure;
  }
  int field = 0;
  float limit = 0.f;

 private:
  BenchCharacter* c_ = nullptr;
};
using FieldBelow = FieldTest<false>;
using FieldAbove = FieldTest<true>;

class Decide : public eng::bt::Action {
 public:
  static void Describe(eng::bt::ParamTable& t) { t.Add("decision", &Decide::decision); }
  void OnAwake() override { c_ = CharacterOf(*this); }
  eng::bt::TaskStatus OnUpdate() override {
    if (c_) c_->f.Decide(decision);
    return eng::bt::TaskStatus::Success;
  }
  int decision = 0;

 private:
  BenchCharacter* c_ = nullptr;
};

// Runs for `ticks` ticks.
class Hold : public eng::bt::Action {
 public:
  static void Describe(eng::bt::ParamTable& t) { t.Add("ticks", &Hold::ticks); }
  void OnStart() override { n_ = 0; }
  eng::bt::TaskStatus OnUpdate() override {
    return ++n_ >= ticks ? eng::bt::TaskStatus::Success : eng::bt::TaskStatus::Running;
  }
  int ticks = 3;

 private:
  int n_ = 0;
};

// The 40-node tree.
nlohmann::json TreeFile() {
  using nlohmann::json;
  int id = 0;
  auto node = [&id](const char* task, json params = json::object(), std::vector<json> children = {},
                    const char* abort = "None") {
    json j = {{"task", task}, {"id", ++id}, {"abort", abort}, {"params", std::move(params)}};
    if (!children.empty()) j["children"] = std::move(children);
    return j;
  };
  auto below = [&](int field, float limit) { return node("FieldBelow", {{"field", field}, {"limit", limit}}); };
  auto above = [&](int field, float limit) { return node("FieldAbove", {{"field", field}, {"limit", limit}}); };
  auto decide = [&](int d) { return node("Decide", {{"decision", d}}); };
  json root = node(
      "Selector", json::object(),
      {node("Sequence", json::object(), {below(kHealth, 20.f), below(kEnemy, 10.f), decide(kFlee)}, "LowerPriority"),
       node("Sequence", json::object(), {below(kAmmo, 1.f), above(kEnemy, 15.f), decide(kReload)}, "LowerPriority"),
       node("Sequence", json::object(),
            {below(kEnemy, 8.f), above(kAmmo, 0.f), node("Inverter", json::object(), {below(kStamina, 10.f)}),
             decide(kAttack)}),
       node("Sequence", json::object(),
            {below(kEnemy, 25.f), node("Selector", json::object(), {above(kCover, 0.5f), below(kMorale, 0.3f)}),
             decide(kTakeCover)}),
       node("Sequence", json::object(), {above(kAlly, 12.f), below(kAlert, 0.5f), decide(kRegroup)}),
       node("Sequence", json::object(),
            {above(kAlert, 0.7f), below(kEnemy, 40.f),
             node("Selector", json::object(),
                  {node("Sequence", json::object(), {above(kStamina, 50.f), decide(kCharge)}), decide(kAdvance)})}),
       node("Sequence", json::object(), {above(kMorale, 0.9f), below(kAlert, 0.2f), decide(kPatrol)}),
       node("Sequence", json::object(), {node("Hold", {{"ticks", 3}}), decide(kIdle)})});
  return {{"kind", "BehaviorTree"}, {"format", 1}, {"restartWhenComplete", true}, {"root", std::move(root)}};
}

// The same decisions by hand, with the state the tree keeps: the running hold, and the
// results of the first two branches' conditionals that the aborts watch while it runs.
struct HandMind {
  bool holding = false;
  int held = 0;
  signed char watched[2][2] = {{-1, -1}, {-1, -1}};  // per watched branch and test: -1 untested, 0/1
};

// A watched two-test branch: records what it tested.
bool Branch(signed char (&w)[2], bool first, bool second) {
  w[0] = first;
  w[1] = -1;
  if (!first) return false;
  w[1] = second;
  return second;
}

// True when it decided (the run completes); false when it began to hold (the run goes on).
bool HandEvaluate(Fields& f, HandMind& m, int from) {
  const float* v = f.v;
  int d = 0;
  if (from <= 0 && Branch(m.watched[0], v[kHealth] < 20.f, v[kEnemy] < 10.f)) d = kFlee;
  else if (from <= 1 && Branch(m.watched[1], v[kAmmo] < 1.f, v[kEnemy] > 15.f)) d = kReload;
  else if (v[kEnemy] < 8.f && v[kAmmo] > 0.f && !(v[kStamina] < 10.f)) d = kAttack;
  else if (v[kEnemy] < 25.f && (v[kCover] > 0.5f || v[kMorale] < 0.3f)) d = kTakeCover;
  else if (v[kAlly] > 12.f && v[kAlert] < 0.5f) d = kRegroup;
  else if (v[kAlert] > 0.7f && v[kEnemy] < 40.f) d = v[kStamina] > 50.f ? kCharge : kAdvance;
  else if (v[kMorale] > 0.9f && v[kAlert] < 0.2f) d = kPatrol;
  if (d != 0) {
    f.Decide(d);
    return true;
  }
  m.holding = true;
  m.held = 1;  // the hold's first tick
  return false;
}

bool WatchChanged(const signed char (&w)[2], bool first, bool second) {
  return (w[0] >= 0 && w[0] != first) || (w[1] >= 0 && w[1] != second);
}

void HandTick(Fields& f, HandMind& m) {
  if (!m.holding) {
    HandEvaluate(f, m, 0);
    return;
  }
  const float* v = f.v;
  m.holding = false;
  if (WatchChanged(m.watched[0], v[kHealth] < 20.f, v[kEnemy] < 10.f)) {
    // The branch is cut and the run goes on from the changed branch; a run that completes
    // restarts once more in the same tick, as the tree's root does.
    if (HandEvaluate(f, m, 0)) HandEvaluate(f, m, 0);
  } else if (WatchChanged(m.watched[1], v[kAmmo] < 1.f, v[kEnemy] > 15.f)) {
    if (HandEvaluate(f, m, 1)) HandEvaluate(f, m, 0);
  } else if (++m.held < 3) {
    m.holding = true;
  } else {
    f.Decide(kIdle);
    HandEvaluate(f, m, 0);
  }
}

void Drift(Fields& f, eng::Random& r) {
  static constexpr float kStep[kFieldCount] = {6.f, 0.6f, 5.f, 3.f, 8.f, 0.12f, 0.12f, 0.12f};
  static constexpr float kMax[kFieldCount] = {100.f, 5.f, 60.f, 25.f, 100.f, 1.f, 1.f, 1.f};
  for (int k = 0; k < kFieldCount; ++k) {
    float x = f.v[k] + r.Range(-kStep[k], kStep[k]);
    f.v[k] = x < 0.f ? 0.f : (x > kMax[k] ? kMax[k] : x);
  }
}

int IntervalOf(int i) { return 5 + i % 6; }
int OffsetOf(int i) { return i % IntervalOf(i); }

using Clock = std::chrono::steady_clock;

void BM_TreeTicksBesideHandWritten(benchmark::State& state) {
  eng::Log::SetEnabled(false);
  eng::Engine engine;
  engine.scenes().AddToBuild("Bench", {});
  engine.scenes().LoadScene(0);
  eng::bt::RegisterNativeTasks();
  auto& registry = eng::bt::TaskRegistry::Instance();
  registry.Register<FieldBelow>("FieldBelow");
  registry.Register<FieldAbove>("FieldAbove");
  registry.Register<Decide>("Decide");
  registry.Register<Hold>("Hold");
  eng::ContentError error;
  const auto asset = eng::bt::ReadTree("BehaviorTree/Bench", TreeFile(), error);
  if (!asset) {
    state.SkipWithError(error.Text().c_str());
    return;
  }
  if (asset->nodeCount() != 40) {
    state.SkipWithError("the tree should have 40 nodes");
    return;
  }

  std::vector<BenchCharacter*> characters;
  std::vector<std::unique_ptr<eng::bt::TreeInstance>> trees;
  std::vector<Fields> hand(kCharacters);
  std::vector<HandMind> minds(kCharacters);
  const std::size_t setupBefore = bench_support::Allocations();
  for (int i = 0; i < kCharacters; ++i) {
    eng::GameObject* o = engine.CreateObject("Character");
    characters.push_back(o->AddComponent<BenchCharacter>());
    trees.push_back(eng::bt::TreeInstance::Create(asset, o));
    trees.back()->Awake();
  }
  // Shows the counter at work: making the trees allocates.
  const std::size_t setupAllocations = bench_support::Allocations() - setupBefore;
  eng::Random treeRandom(7), handRandom(7);

  std::size_t ticks = 0, allocations = 0;
  double treeSeconds = 0, handSeconds = 0;
  int frame = 0;
  std::vector<std::size_t> due;  // the characters whose slot this frame is
  due.reserve(kCharacters);
  auto runFrames = [&](int frames, bool measure) {
    for (int n = 0; n < frames; ++n, ++frame) {
      for (int i = 0; i < kCharacters; ++i) Drift(characters[static_cast<std::size_t>(i)]->f, treeRandom);
      for (int i = 0; i < kCharacters; ++i) Drift(hand[static_cast<std::size_t>(i)], handRandom);
      due.clear();
      for (int i = 0; i < kCharacters; ++i)
        if (frame % IntervalOf(i) == OffsetOf(i)) due.push_back(static_cast<std::size_t>(i));
      const std::size_t allocBefore = bench_support::Allocations();
      const auto t0 = Clock::now();
      for (std::size_t i : due) trees[i]->Tick();
      const auto t1 = Clock::now();
      for (std::size_t i : due) HandTick(hand[i], minds[i]);
      const auto t2 = Clock::now();
      const std::size_t ticked = due.size();
      if (!measure) continue;
      allocations += bench_support::Allocations() - allocBefore;
      ticks += ticked;
      treeSeconds += std::chrono::duration<double>(t1 - t0).count();
      handSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
  };
  runFrames(60, false);  // warm-up
  for (auto _ : state) {
    const double before = treeSeconds;
    runFrames(kFrames, true);
    state.SetIterationTime(treeSeconds - before);
  }
  for (int i = 0; i < kCharacters; ++i)
    if (characters[static_cast<std::size_t>(i)]->f.history != hand[static_cast<std::size_t>(i)].history) {
      state.SkipWithError("the tree and the hand-written code decided differently");
      return;
    }
  const double perTick = treeSeconds / static_cast<double>(ticks) * 1e9;
  const double handPerTick = handSeconds / static_cast<double>(ticks) * 1e9;
  state.counters["ticks"] = static_cast<double>(ticks);
  state.counters["tree_ns_per_tick"] = perTick;
  state.counters["hand_ns_per_tick"] = handPerTick;
  state.counters["tree_over_hand"] = perTick / handPerTick;
  state.counters["setup_allocations"] = static_cast<double>(setupAllocations);
  state.counters["allocations_per_tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
}

BENCHMARK(BM_TreeTicksBesideHandWritten)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The soldier tree on the fight field.

constexpr int kSoldiersPerTeam = 100;
constexpr int kFightWarmUpFrames = 30;
constexpr int kFightFrames = 600;  // 20 s at 30 frames a second

using eng::bt::Task;
using eng::bt::TaskKind;
using eng::bt::TaskStatus;

// The soldier tree's tasks as the twin's code expects them: seventeen branches under the root
// selector, each a sequence; the first fifteen watch lower priorities through their tests (the
// conditionals, and those an inverter turns round).
constexpr int kBranches = 17, kWatchingBranches = 15, kMostSteps = 6;
constexpr const char* kSoldierShape[kBranches][kMostSteps] = {
    {"IsCommandStopAssault", "IsCommandStand", "FocusToMoveDir", "MoveToDir", "ReturnSuccess"},
    {"IsCommandStopAssault", "IsHaveLeader", "FocusToMoveDir", "MoveToLeader", "ReturnSuccess"},
    {"IsDistanceFromNearestCharacter", "Inverter", "FocusToNearestCharacter", "MoveToDir", "SwitchItem"},
    {"IsDistanceFromNearestCharacter", "Inverter", "FocusToNearestCharacter", "MoveToDir", "SwitchItem"},
    {"IsActiveItemRootType", "IsDistanceFromNearestCharacter", "FocusToNearestCharacter", "MoveToNearestCharacter",
     "AttackDirectionRandom", "TouchDownUpA"},
    {"IsMagAmmoUseUp", "FocusToNearestCharacter", "MoveToDir", "TouchDownC", "ReturnSuccess"},
    {"IsDistanceFromNearestCharacter", "IsNearestInView", "FocusToNearestCharacter", "MoveToDir", "PressedA"},
    {"IsDistanceFromNearestCharacter", "FocusToNearestCharacter", "MoveToNearestCharacter"},
    {"IsBackPackSpaceCount", "FocusToMoveDir", "MoveToDir", "BackPackDestroy"},
    {"IsCommandSquare", "FocusToMoveDir", "MoveToLeaderSquare"},
    {"IsCommandLine", "FocusToMoveDir", "MoveToLeaderLine"},
    {"IsCommandVFormation", "FocusToMoveDir", "MoveToLeaderVFormation"},
    {"IsCommandStand", "FocusToMoveDir", "MoveToDir", "ReturnSuccess"},
    {"IsCommandFollowMe", "IsHaveLeader", "IsDistanceFromLeader", "FocusToMoveDir", "MoveToLeader"},
    {"IsHaveLeader", "IsDistanceFromLeader", "FocusToMoveDir", "MoveToLeader"},
    {"IsDistanceFromFlag", "FocusToMoveDir", "MoveToFlagPos", "ReturnSuccess"},
    {"FocusToMoveDir", "MoveToGenerator", "ReturnSuccess"}};

// The conditional an inverter holds; none for any other step.
Task* InvertedTest(Task& step) {
  if (step.className() != "Inverter") return nullptr;
  Task& held = *static_cast<eng::bt::ParentTask&>(step).children().front();
  return held.kind() == TaskKind::Conditional ? &held : nullptr;
}

struct SoldierTasks {
  Task* step[kBranches][kMostSteps] = {};
  int steps[kBranches] = {};
  bool test[kBranches][kMostSteps] = {};  // the steps a watching branch asks again
};

// Null when the instance's tree is not the shape above.
std::unique_ptr<SoldierTasks> SoldierTasksOf(const eng::bt::TreeInstance& tree) {
  auto out = std::make_unique<SoldierTasks>();
  const Task& root = tree.root();
  if (root.className() != "Selector") return nullptr;
  const auto branches = static_cast<const eng::bt::ParentTask&>(root).children();
  if (branches.size() != kBranches) return nullptr;
  for (int b = 0; b < kBranches; ++b) {
    const Task& branch = *branches[static_cast<std::size_t>(b)];
    if (branch.className() != "Sequence") return nullptr;
    const auto children = static_cast<const eng::bt::ParentTask&>(branch).children();
    for (std::size_t k = 0; k < kMostSteps; ++k) {
      const char* expected = kSoldierShape[b][k];
      if (!expected) break;
      if (k >= children.size() || children[k]->className() != expected || children[k]->disabled()) return nullptr;
      out->step[b][k] = children[k];
      out->steps[b] = static_cast<int>(k) + 1;
      out->test[b][k] = children[k]->kind() == TaskKind::Conditional || InvertedTest(*children[k]);
    }
    if (children.size() != static_cast<std::size_t>(out->steps[b])) return nullptr;
  }
  return out;
}

// The state the tree keeps for one character, by hand.
struct SoldierMind {
  bool rootActive = false;
  int branch = -1;  // the running branch
  int step = -1;    // its running child
  bool stepActive = false, waitActive = false;
  // The tests' results in the branch's last run; inactive for a test that did not run.
  TaskStatus watched[kWatchingBranches][kMostSteps] = {};
};

TaskStatus RunLeaf(Task& t, bool& active) {
  if (!active) {
    active = true;
    t.OnStart();
  }
  const TaskStatus s = t.OnUpdate();
  if (s == TaskStatus::Running) return s;
  active = false;
  t.OnEnd();
  return s == TaskStatus::Inactive ? TaskStatus::Failure : s;
}

// A child of a branch: a task, an inverted test, or a success-returning decorator round a wait.
TaskStatus RunStep(SoldierMind& m, Task& t) {
  if (t.kind() != TaskKind::Decorator) return RunLeaf(t, m.stepActive);
  if (Task* test = InvertedTest(t))
    return RunLeaf(*test, m.stepActive) == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
  m.stepActive = true;
  Task& wait = *static_cast<eng::bt::ParentTask&>(t).children().front();
  if (RunLeaf(wait, m.waitActive) == TaskStatus::Running) return TaskStatus::Running;
  m.stepActive = false;
  return TaskStatus::Success;
}

TaskStatus RunBranch(SoldierMind& m, const SoldierTasks& tasks) {
  const int b = m.branch;
  if (m.step < 0) {
    m.step = 0;
    if (b < kWatchingBranches) std::fill(std::begin(m.watched[b]), std::end(m.watched[b]), TaskStatus::Inactive);
  }
  for (; m.step < tasks.steps[b]; ++m.step) {
    const TaskStatus s = RunStep(m, *tasks.step[b][m.step]);
    if (s == TaskStatus::Running) return s;
    if (b < kWatchingBranches && tasks.test[b][m.step]) m.watched[b][m.step] = s;
    if (s != TaskStatus::Success) {
      m.step = -1;
      return TaskStatus::Failure;
    }
  }
  m.step = -1;
  return TaskStatus::Success;
}

TaskStatus RunRoot(SoldierMind& m, const SoldierTasks& tasks) {
  if (m.branch < 0) m.branch = 0;
  for (; m.branch < kBranches; ++m.branch) {
    const TaskStatus s = RunBranch(m, tasks);
    if (s == TaskStatus::Running) return s;
    if (s == TaskStatus::Success) break;
  }
  const TaskStatus s = m.branch < kBranches ? TaskStatus::Success : TaskStatus::Failure;
  m.branch = -1;
  return s;
}

void EndRunningStep(SoldierMind& m, const SoldierTasks& tasks) {
  Task& t = *tasks.step[m.branch][m.step];
  if (t.kind() == TaskKind::Decorator && m.waitActive) static_cast<eng::bt::ParentTask&>(t).children().front()->OnEnd();
  else if (t.kind() != TaskKind::Decorator && m.stepActive) t.OnEnd();
  m.stepActive = m.waitActive = false;
  m.step = -1;
}

void SoldierTick(SoldierMind& m, const SoldierTasks& tasks) {
  if (m.rootActive && m.branch > 0) {
    // A higher branch whose test now says otherwise cuts the running one.
    // Each test that ran is asked again in order, until one answers otherwise.
    const auto changed = [&](int w) {
      for (int k = 0; k < tasks.steps[w]; ++k) {
        const TaskStatus before = m.watched[w][k];
        if (!tasks.test[w][k] || before == TaskStatus::Inactive) continue;
        Task& step = *tasks.step[w][k];
        Task* inverted = InvertedTest(step);
        const bool now = inverted ? inverted->OnUpdate() != TaskStatus::Success : step.OnUpdate() == TaskStatus::Success;
        if (now != (before == TaskStatus::Success)) return true;
      }
      return false;
    };
    for (int w = 0; w < kWatchingBranches && w < m.branch; ++w)
      if (changed(w)) {
        if (m.step >= 0) EndRunningStep(m, tasks);
        m.branch = w;
        break;
      }
  }
  // A root that completes starts once more in the same tick unless this tick started it.
  for (bool started = false;;) {
    if (!m.rootActive) {
      if (started) break;
      started = m.rootActive = true;
    }
    if (RunRoot(m, tasks) == TaskStatus::Running) break;
    m.rootActive = false;
  }
}

// The id of the task the tree runs (a decorator for its wait); 0 for none.
int RunningTaskOf(const eng::bt::TreeInstance& tree) {
  for (const Task* branch : static_cast<const eng::bt::ParentTask&>(tree.root()).children())
    if (branch->active())
      for (const Task* child : static_cast<const eng::bt::ParentTask&>(*branch).children())
        if (child->active()) return child->id();
  return 0;
}

int RunningTaskOf(const SoldierMind& m, const SoldierTasks& tasks) {
  return m.branch >= 0 && m.step >= 0 && m.stepActive ? tasks.step[m.branch][m.step]->id() : 0;
}

bool DueOnSlot(std::int32_t interval, std::int32_t offset, std::int32_t frame) {
  std::int32_t slot = 0;
  if (interval == 0) slot = frame;
  else if (interval != -1) slot = frame % interval;
  return slot == offset;
}

struct FightFigures {
  std::vector<std::uint64_t> history;  // per character, every running task after a tick, folded
  std::uint64_t positions = 0;         // the characters' final positions, folded
  std::size_t ticks = 0, allocations = 0;
  double seconds = 0;
  std::string error;
};

std::uint64_t Fold(std::uint64_t h, std::uint64_t v) { return h * 1099511628211ull ^ v; }

// One soldier fight; the trees tick, or the twin runs their tasks.
FightFigures SoldierFight(bool twin) {
  FightFigures out;
  const hw::RoleBodiesScope roleBodies;
  bench_support::SandboxStage stage;
  hw::Sandbox& sandbox = *stage.sandbox;
  if (!sandbox.ok()) {
    out.error = sandbox.error();
    return out;
  }
  hw::FightSetup setup;
  setup.teamA = setup.teamB = {{hw::ECharacterType::Soldier, kSoldiersPerTeam}};
  setup.seconds = 0.f;
  hw::RunFight(sandbox, setup);
  struct Fighter {
    hw::Character* character;
    eng::bt::TreeInstance* tree;
    std::unique_ptr<SoldierTasks> tasks;
    SoldierMind mind;
    std::int32_t interval, offset;
  };
  std::vector<Fighter> fighters;
  const hw::IMatch* match = hw::IMatch::Instance();
  for (int team = 1; team <= 2 && match; ++team)
    for (const auto& h : match->m_pAllCharacterDict[static_cast<std::size_t>(team)]) {
      hw::Character* c = h.Get();
      eng::BehaviorTree* bt = c ? c->m_pBehaviourTree.Get() : nullptr;
      eng::bt::TreeInstance* tree = bt ? bt->host().current() : nullptr;
      if (!tree || !tree->asset().path().ends_with("BehaviorTree/Soldier")) continue;
      tree->Awake();
      auto tasks = SoldierTasksOf(*tree);
      if (!tasks) {
        out.error = "the soldier tree is not the shape its twin was written for";
        return out;
      }
      fighters.push_back({c, tree, std::move(tasks), {}, c->m_iAITick, c->m_iAITickOffset});
      // The bench ticks it on the role's frames, between frames instead of within one.
      bt->host().SetEnabled(false);
    }
  if (fighters.size() != 2 * kSoldiersPerTeam) {
    out.error = "the fight should have 200 soldiers thinking with the soldier tree";
    return out;
  }
  out.history.assign(fighters.size(), 0);
  std::vector<std::size_t> due;
  due.reserve(fighters.size());
  for (int frame = 0; frame < kFightWarmUpFrames + kFightFrames; ++frame) {
    sandbox.Step();
    // A character returned to its pool has its running task ended, as the tree's stop does.
    if (twin)
      for (Fighter& f : fighters)
        if (f.mind.rootActive && !f.character->gameObject().activeInHierarchy()) {
          if (f.mind.branch >= 0 && f.mind.step >= 0) EndRunningStep(f.mind, *f.tasks);
          f.mind = {};
        }
    due.clear();
    if (match->m_eMatchState == hw::EMatchState::Start)
      for (std::size_t i = 0; i < fighters.size(); ++i)
        if (const hw::Character& c = *fighters[i].character;
            c.gameObject().activeInHierarchy() &&
            (c.m_bIsBehaviorRunning || DueOnSlot(fighters[i].interval, fighters[i].offset, hw::GameManager::m_iTimeframeCount)))
          due.push_back(i);
    const std::size_t allocBefore = bench_support::Allocations();
    const auto t0 = Clock::now();
    if (twin)
      for (std::size_t i : due) SoldierTick(fighters[i].mind, *fighters[i].tasks);
    else
      for (std::size_t i : due) fighters[i].tree->Tick();
    const auto t1 = Clock::now();
    for (std::size_t i : due) {
      const Fighter& f = fighters[i];
      out.history[i] = Fold(out.history[i], static_cast<std::uint64_t>(twin ? RunningTaskOf(f.mind, *f.tasks) : RunningTaskOf(*f.tree)));
    }
    if (frame < kFightWarmUpFrames) continue;
    out.allocations += bench_support::Allocations() - allocBefore;
    out.ticks += due.size();
    out.seconds += std::chrono::duration<double>(t1 - t0).count();
  }
  for (const Fighter& f : fighters) {
    const eng::Vector3 p = f.character->LocalPosCache();
    out.positions = Fold(Fold(out.positions, std::bit_cast<std::uint32_t>(p.x)), std::bit_cast<std::uint32_t>(p.z));
  }
  return out;
}

void BM_SoldierTreeOnFightBesideHandWritten(benchmark::State& state) {
  FightFigures tree, hand;
  for (auto _ : state) {
    tree = SoldierFight(false);
    hand = SoldierFight(true);
    if (!tree.error.empty() || !hand.error.empty()) {
      state.SkipWithError((tree.error.empty() ? hand.error : tree.error).c_str());
      return;
    }
    state.SetIterationTime(tree.seconds);
  }
  if (tree.history != hand.history || tree.positions != hand.positions) {
    state.SkipWithError("the tree and its hand-written twin decided differently");
    return;
  }
  const double perTick = tree.seconds / static_cast<double>(tree.ticks) * 1e9;
  const double handPerTick = hand.seconds / static_cast<double>(hand.ticks) * 1e9;
  state.counters["ticks"] = static_cast<double>(tree.ticks);
  state.counters["tree_ns_per_tick"] = perTick;
  state.counters["hand_ns_per_tick"] = handPerTick;
  state.counters["tree_over_hand"] = perTick / handPerTick;
  state.counters["allocations_per_tick"] = static_cast<double>(tree.allocations) / static_cast<double>(tree.ticks);
  state.counters["hand_allocations_per_tick"] = static_cast<double>(hand.allocations) / static_cast<double>(hand.ticks);
}

BENCHMARK(BM_SoldierTreeOnFightBesideHandWritten)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
