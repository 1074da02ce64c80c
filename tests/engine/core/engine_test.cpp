// The life-cycle contract of components and objects, and the frame's time keeping.

#include "engine/core/engine.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using testing_support::EngineTest;

// Records the calls components receive from the engine as "tag:call" strings and compares whole
// traces, so order, repeats and missing calls all show. Recorder writes to this shared list and
// LifeCycle::Take empties it, which lets a test drop the calls of its setup and look at one
// stretch of frames. The Time tests read the engine's clock instead, and the last two tests follow
// an engine system from its first use to the end of its engine.
std::vector<std::string> g_calls;

// Overrides every callback and logs each one. The two hooks let a test act from inside a start or
// update call.
class Recorder : public eng::Component {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  void OnCreate() override { Log("create"); }
  void OnEnable() override { Log("enable"); }
  // The call is logged before the hook runs, so whatever the hook triggers comes after it in the
  // trace.
  void OnStart() override {
    Log("start");
    if (onStart) onStart(*this);
  }
  void OnFixedUpdate() override { Log("fixed"); }
  void OnUpdate() override {
    Log("update");
    if (onUpdate) onUpdate(*this);
  }
  void OnLateUpdate() override { Log("late"); }
  void OnDisable() override { Log("disable"); }
  void OnDestroy() override { Log("destroy"); }
  std::function<void(Recorder&)> onUpdate, onStart;

 private:
  void Log(const char* what) { g_calls.push_back(tag_ + ":" + what); }
  std::string tag_;
};

// Overrides only the per-frame call: it must never be put in the fixed or late lists.
class UpdateOnly : public eng::Component {
 public:
  void OnUpdate() override { ++updates; }
  int updates = 0;
};

// A short trace depends on the fixed step and the frame being equally long, so this fixture brings
// its own configuration.
class LifeCycle : public EngineTest {
 protected:
  LifeCycle() : EngineTest(Config()) {
    // The list outlives each test, and an engine being torn down still makes destroy calls, so
    // entries of an earlier test may be left in it.
    g_calls.clear();
    LoadTestScene();
  }
  // Static because it runs to build the base class, before this object's own part exists.
  static eng::EngineConfig Config() {
    auto c = testing_support::TestConfig();
    c.fixedDeltaTime = 0.1f;  // one fixed step per 0.1 s frame keeps traces short
    return c;
  }
  // Hands over the calls so far and leaves an empty list, so the next trace starts from here.
  std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifeCycle, AComponentIsCreatedEnabledAndStartedBeforeItsFirstFrame) {
  auto* o = engine.CreateObject("a");
  o->AddComponent<Recorder>();
  // Create and enable happen inside AddComponent; start waits for the next frame.
  EXPECT_EQ(Take(), (Calls{"r:create", "r:enable"}));
  engine.Step();
  EXPECT_EQ(Take(), (Calls{"r:start", "r:fixed", "r:update", "r:late"}));
  engine.Step();
  EXPECT_EQ(Take(), (Calls{"r:fixed", "r:update", "r:late"}));
}

TEST_F(LifeCycle, AnObjectMadeDuringTheUpdateWalkStartsNextFrameNotMidWalk) {
  auto* spawner = engine.CreateObject("spawner")->AddComponent<UpdateOnly>();
  (void)spawner;
  auto* host = engine.CreateObject("host")->AddComponent<Recorder>("host");
  engine.Step();
  Take();
  host->onUpdate = [this](Recorder& self) {
    self.onUpdate = nullptr;
    engine.CreateObject("child")->AddComponent<Recorder>("child");
  };
  engine.Step();
  // The new component is created and enabled at once, in the middle of the host's update, but gets
  // no update or late call in this frame.
  EXPECT_EQ(Take(), (Calls{"host:fixed", "host:update", "child:create", "child:enable", "host:late"}));
  engine.Step();
  // Its start comes before the fixed calls of all components, and from then on it runs after the
  // host, in order of creation.
  EXPECT_EQ(Take(), (Calls{"child:start", "host:fixed", "child:fixed", "host:update", "child:update", "host:late",
                           "child:late"}));
}

TEST_F(LifeCycle, DestroyIsDeferredToTheEndOfTheFrame) {
  auto* victim = engine.CreateObject("victim")->AddComponent<Recorder>("v");
  auto* killer = engine.CreateObject("killer")->AddComponent<Recorder>("k");
  engine.Step();
  Take();
  eng::Handle<Recorder> handle(victim);
  killer->onUpdate = [this, victim](Recorder& self) {
    self.onUpdate = nullptr;
    engine.Destroy(&victim->gameObject());
  };
  engine.Step();
  // The victim still runs its late call in this frame, then goes.
  EXPECT_EQ(Take(), (Calls{"v:fixed", "k:fixed", "v:update", "k:update", "v:late", "k:late", "v:disable",
                           "v:destroy"}));
  // The handle turns empty by itself once the object is gone, whereas the raw victim pointer would
  // not tell.
  EXPECT_FALSE(handle);
  engine.Step();
  EXPECT_EQ(Take(), (Calls{"k:fixed", "k:update", "k:late"}));
}

TEST_F(LifeCycle, ImmediateDestructionDuringAWalkSkipsTheRestOfTheVictimsFrame) {
  // The killer is created first, so the victim's update is still to come when it is destroyed. The
  // other way round the victim would already have had its update.
  auto* killer = engine.CreateObject("killer")->AddComponent<Recorder>("k");
  auto* victim = engine.CreateObject("victim")->AddComponent<Recorder>("v");
  engine.Step();
  Take();
  killer->onUpdate = [this, victim](Recorder& self) {
    self.onUpdate = nullptr;
    engine.DestroyImmediate(&victim->gameObject());
  };
  engine.Step();
  // Disable and destroy follow straight after the killer's update, and the victim has neither an
  // update nor a late call.
  EXPECT_EQ(Take(), (Calls{"k:fixed", "v:fixed", "k:update", "v:disable", "v:destroy", "k:late"}));
}

TEST_F(LifeCycle, DisableAndReEnableCallOnlyTheirOwnCallbacks) {
  auto* r = engine.CreateObject("a")->AddComponent<Recorder>();
  engine.Step();
  Take();
  r->SetEnabled(false);
  r->SetEnabled(false);  // no change, no call
  engine.Step();
  r->SetEnabled(true);
  engine.Step();
  // The frame run while disabled leaves no trace, and there is no second start: a component starts
  // once in its life.
  EXPECT_EQ(Take(), (Calls{"r:disable", "r:enable", "r:fixed", "r:update", "r:late"}));
}

TEST_F(LifeCycle, ADisabledComponentStartsOnlyOnceItIsEnabled) {
  auto* o = engine.CreateObject("a");
  auto* r = o->AddComponent<Recorder>();
  r->SetEnabled(false);
  engine.Step();
  // An active object enables its component as it is added, so the enable is there before
  // SetEnabled(false) can take effect. The start is still owed.
  EXPECT_EQ(Take(), (Calls{"r:create", "r:enable", "r:disable"}));
  r->SetEnabled(true);
  engine.Step();
  EXPECT_EQ(Take(), (Calls{"r:enable", "r:start", "r:fixed", "r:update", "r:late"}));
}

TEST_F(LifeCycle, AComponentOnAnInactiveObjectIsCreatedWhenTheObjectFirstActivates) {
  auto* o = engine.CreateObject("a");
  o->SetActive(false);
  o->AddComponent<Recorder>();
  engine.Step();
  // Not even create is called while the object is inactive, although the component has been added
  // and a frame has run.
  EXPECT_TRUE(Take().empty());
  o->SetActive(true);
  // Activating makes both calls at once, without a step.
  EXPECT_EQ(Take(), (Calls{"r:create", "r:enable"}));
}

TEST_F(LifeCycle, DestroyingAParentDisablesTheSubtreeThenDestroysItParentFirst) {
  auto* parent = engine.CreateObject("p");
  parent->AddComponent<Recorder>("p");
  auto* child = engine.CreateObject("c");
  child->AddComponent<Recorder>("c");
  child->transform().SetParent(&parent->transform());
  engine.Step();
  Take();
  eng::Handle<eng::GameObject> childHandle(child);
  engine.DestroyImmediate(parent);
  // The whole subtree is disabled before anything is destroyed, so no component still counts as
  // enabled when the first destroy call arrives.
  EXPECT_EQ(Take(), (Calls{"p:disable", "c:disable", "p:destroy", "c:destroy"}));
  EXPECT_FALSE(childHandle);
}

TEST_F(LifeCycle, DeactivatingAParentDisablesTheChildrenWithoutDestroyingThem) {
  auto* parent = engine.CreateObject("p");
  auto* child = engine.CreateObject("c");
  child->AddComponent<Recorder>("c");
  child->transform().SetParent(&parent->transform());
  engine.Step();
  Take();
  parent->SetActive(false);
  // The child's own flag stays set; it is the parent that takes it out of the hierarchy. That is
  // why activating the parent alone brings it back.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  engine.Step();
  parent->SetActive(true);
  // No frame calls in between, and no new start afterwards.
  EXPECT_EQ(Take(), (Calls{"c:disable", "c:enable"}));
}

TEST_F(LifeCycle, AnObjectDestroyedBeforeItEverActivatedGetsNoCallsAtAll) {
  for (const bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "immediate" : "deferred");
    auto* parent = engine.CreateObject("p");
    parent->SetActive(false);
    parent->AddComponent<Recorder>("p");
    auto* child = engine.CreateObject("c");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<Recorder>("c");  // active itself, but never in the hierarchy
    eng::Handle<eng::GameObject> handle(parent);
    if (immediate) {
      engine.DestroyImmediate(parent);
    } else {
      engine.Destroy(parent);
    }
    // The deferred destruction needs the end of a frame; for the immediate one the step shows that
    // nothing follows later.
    engine.Step();
    // Create was never called, so there is nothing for disable or destroy to undo.
    EXPECT_EQ(Take(), Calls{});
    EXPECT_FALSE(handle);
  }
}

TEST_F(LifeCycle, AComponentThatSwitchesItselfOffInItsStartRunsNothingMoreThatFrame) {
  const std::pair<const char*, std::function<void(eng::Engine&, Recorder&)>> cases[] = {
      {"disables itself", [](eng::Engine&, Recorder& r) { r.SetEnabled(false); }},
      {"deactivates its object", [](eng::Engine&, Recorder& r) { r.gameObject().SetActive(false); }},
      {"destroys itself at once", [](eng::Engine& e, Recorder& r) { e.DestroyImmediate(&r); }},
      {"destroys its object at once", [](eng::Engine& e, Recorder& r) { e.DestroyImmediate(&r.gameObject()); }},
  };
  for (const auto& [name, action] : cases) {
    SCOPED_TRACE(name);
    auto* r = engine.CreateObject("a")->AddComponent<Recorder>();
    // A second component that has to get its update as usual. Without it, the missing calls could
    // just mean that no frame ran.
    auto* witness = engine.CreateObject("w")->AddComponent<Recorder>("w");
    r->onStart = [this, act = action](Recorder& self) { act(engine, self); };
    // Held by handle because some of the cases destroy the object, and the check after the frame
    // must be able to tell.
    const eng::Handle<eng::GameObject> object(&r->gameObject());
    Take();
    engine.Step();
    const Calls calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r:start"), 1);
    // Exactly one, whichever way it was switched off: destroying an enabled component disables it
    // first.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r:disable"), 1);
    for (const char* call : {"r:fixed", "r:update", "r:late"})
      EXPECT_EQ(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "w:update"), calls.end()) << "the frame ran";
    engine.DestroyImmediate(&witness->gameObject());
    // The first three cases leave the object behind, the last one doesn't. Clearing it keeps its
    // calls out of the next case.
    if (object) engine.DestroyImmediate(object.Get());
    Take();
  }
}

TEST_F(LifeCycle, OnlyOverriddenCallbacksAreWalked) {
  EXPECT_EQ(eng::CallbackMaskOf<UpdateOnly>(), eng::kCallUpdate);
  // Recorder overrides the other callbacks too, but the mask holds just the three that are walked
  // in frames.
  EXPECT_EQ(eng::CallbackMaskOf<Recorder>(), eng::kCallFixedUpdate | eng::kCallUpdate | eng::kCallLateUpdate);
  auto* u = engine.CreateObject("u")->AddComponent<UpdateOnly>();
  engine.StepFrames(3);
  EXPECT_EQ(u->updates, 3);
}

TEST_F(LifeCycle, HandlesReadNoneAfterDestructionAndAfterTheirSceneUnloads) {
  auto* o = engine.CreateObject("a");
  auto* c = o->AddComponent<UpdateOnly>();
  eng::Handle<eng::GameObject> ho(o);
  eng::Handle<UpdateOnly> hc(c);
  EXPECT_EQ(hc.Get(), c);
  // Destroys the component and not its object, so one handle empties and the other stays.
  engine.Destroy(c);
  engine.Step();
  EXPECT_FALSE(hc);
  EXPECT_TRUE(ho);

  auto* survivor = engine.CreateObject("survivor");
  // Keeps this object across the scene change that removes the other one.
  engine.DontDestroyOnLoad(survivor);
  eng::Handle<eng::GameObject> hs(survivor);
  engine.scenes().AddToBuild("Other", {});
  engine.scenes().LoadScene("Other");
  // Read without a step in between: the old scene's objects are gone when LoadScene returns.
  EXPECT_FALSE(ho);
  EXPECT_TRUE(hs);
}

TEST_F(LifeCycle, ADelayedDestroyWaitsForGameTime) {
  auto* o = engine.CreateObject("a");
  eng::Handle<eng::GameObject> h(o);
  engine.Destroy(o, 0.25f);
  engine.StepFrames(2);  // 0.2 s
  EXPECT_TRUE(h);
  // The third frame brings game time to 0.3 s, past the delay of 0.25 s.
  engine.Step();
  EXPECT_FALSE(h);
}

// Uses the fixture's standard configuration, so the fixed step here is not the 0.1 s of LifeCycle.
class Time : public EngineTest {};

TEST_F(Time, TimeScaleZeroStopsGameTimeButNotUnscaledOrRealTime) {
  engine.StepFrames(2);
  const float gameBefore = engine.time().time;
  engine.time().timeScale = 0.f;
  engine.StepFrames(3);
  EXPECT_FLOAT_EQ(engine.time().time, gameBefore);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.f);
  EXPECT_EQ(engine.time().fixedStepsThisFrame, 0);
  // Five frames of 0.1 s, three of them with game time stopped.
  EXPECT_NEAR(engine.time().unscaledTime, 0.5f, 1e-5f);
  EXPECT_NEAR(engine.time().realtimeSinceStartup, 0.5f, 1e-5f);
  EXPECT_EQ(engine.time().frameCount, 5);
}

TEST_F(Time, TheSmoothedDeltaStartsAtTheFirstFrameAndFollowsLaterFramesAFifthAtATime) {
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(engine.time().smoothDeltaTime, 0.1f);
  engine.Step(0.2f);
  // A fifth of the way from 0.1 to 0.2: 0.1 + 0.2 * 0.1 = 0.12.
  EXPECT_NEAR(engine.time().smoothDeltaTime, 0.12f, 1e-6f);
  engine.time().timeScale = 0.f;
  engine.Step(0.2f);
  // The smoothing follows the scaled delta, which is now 0 although the step is 0.2 s: 0.12 * 0.8
  // = 0.096.
  EXPECT_NEAR(engine.time().smoothDeltaTime, 0.096f, 1e-6f);
}

TEST_F(Time, ALongFrameRunsFixedStepsForAtMostTheMaximumDelta) {
  struct Counter : eng::Component {
    void OnFixedUpdate() override { ++steps; }
    int steps = 0;
  };
  LoadTestScene();
  auto* c = engine.CreateObject("c")->AddComponent<Counter>();
  engine.Step(0.1f);
  // 0.1 s in 5 steps means a fixed step of 0.02 s.
  EXPECT_EQ(c->steps, 5);
  engine.Step(5.f);  // a stall: capped at a third of a second of game time
  // A third of a second holds 16 whole steps of 0.02 s, 0.32 s in all; the rest is too short for
  // another.
  EXPECT_EQ(engine.time().fixedStepsThisFrame, 16);
  EXPECT_NEAR(engine.time().deltaTime, 1.f / 3.f, 1e-6f);
}

TEST_F(Time, TheRandomGeneratorIsRepeatableForASeedAndKeepsItsRanges) {
  eng::Random a(7), b(7);
  // Compared over a run of draws, as a single equal pair would prove little.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextUInt(), b.NextUInt());
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    // Whole-number ranges leave out the upper bound, while the float range below may include both
    // ends.
    const int v = a.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    const float f = a.Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
    sawMin = sawMin || v == 0;
  }
  EXPECT_TRUE(sawMin);
  // An empty range returns its bound instead of failing.
  EXPECT_EQ(a.Range(4, 4), 4);
  for (int i = 0; i < 100; ++i) {
    const int r = a.Range(5, 2);  // reversed: (2, 5]
    ASSERT_GT(r, 2);
    ASSERT_LE(r, 5);
  }
}

// Counts its life and the frame phases it takes part in.
class CountingSystem final : public eng::EngineSystem {
 public:
  explicit CountingSystem(eng::Engine&) { ++made; }
  ~CountingSystem() override { ++gone; }
  void OnFrameStart() override { calls.push_back("start"); }
  void OnFrameEnd() override { calls.push_back("end"); }
  std::vector<std::string> calls;
  // Static, so the counts can still be read once the system and its engine are gone. They also run
  // on from test to test, so tests compare with a value taken beforehand.
  static inline int made = 0;
  static inline int gone = 0;
};

// Reaches the system from its destroyed call, as UI components reach the event system.
class SystemReacher final : public eng::Component {
 public:
  void OnDestroy() override {
    // Notes how many systems were gone at this moment; the starting value of -1 would mean that
    // the call never came.
    goneWhenReached = CountingSystem::gone;
    gameObject().engine().System<CountingSystem>().calls.push_back("reached");
  }
  static inline int goneWhenReached = -1;
};

TEST_F(EngineTest, AnEngineSystemIsMadeOnceOnFirstUseAndTakesPartInEveryFrame) {
  const int before = CountingSystem::made;
  CountingSystem& s = engine.System<CountingSystem>();
  // Asking again gives the same object, not a second one.
  EXPECT_EQ(&engine.System<CountingSystem>(), &s);
  EXPECT_EQ(CountingSystem::made, before + 1);
  engine.Step();
  EXPECT_EQ(s.calls, (std::vector<std::string>{"start", "end"}));
}

// Makes its own engine instead of using the fixture's, because the engine has to be destroyed
// inside the test for the counts to be checked afterwards.
TEST(EngineSystems, OutliveEverySceneObjectOfTheirEngine) {
  const int gone = CountingSystem::gone;
  {
    eng::Engine engine;
    engine.System<CountingSystem>();
    engine.CreateObject("Holder")->AddComponent<SystemReacher>();
  }
  // Equal to the count from before the engine existed, so the system had not been destroyed when
  // the component's destroy call used it.
  EXPECT_EQ(SystemReacher::goneWhenReached, gone) << "still there for the last destroyed call";
  EXPECT_EQ(CountingSystem::gone, gone + 1) << "and gone with its engine";
}

}  // namespace
