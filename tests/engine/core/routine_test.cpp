// Resumable routines: each kind of wait, child routines, and stopping with the owner.

#include "engine/core/routine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine_fixture.h"

namespace {

// Adds nothing to Component; the tests need it as an owner to start routines on.
struct Host : eng::Component {};

class Routines : public testing_support::EngineTest {
 public:
  Routines() {
    LoadTestScene();
    host = engine.CreateObject("host")->AddComponent<Host>();
  }
  // Lives in the test scene, so it goes when another scene replaces that one.
  Host* host;
  std::vector<std::string> trace;
  // Frame count at which each step ran.
  void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(engine.time().frameCount)); }
};

using Trace = std::vector<std::string>;

TEST_F(Routines, ARoutineRunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
  // The fixture is passed as an argument, not captured: parameters are copied into the coroutine's
  // frame, while captures stay in the lambda object, a temporary that is gone before the first
  // resume.
  host->StartRoutine([](Routines* t) -> eng::Routine {
    t->Mark("a");
    co_await eng::NextFrame{};
    t->Mark("b");
    co_await eng::WaitFrames{2};
    t->Mark("c");
  }(this));
  EXPECT_EQ(trace, (Trace{"a@0"}));
  engine.StepFrames(4);
  // NextFrame resumes in frame 1, and two frames on from there is frame 3. The fourth step shows
  // that the finished routine does not run again.
  EXPECT_EQ(trace, (Trace{"a@0", "b@1", "c@3"}));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, WaitSecondsFollowsGameTimeAndWaitRealSecondsDoesNot) {
  // At scale 0 game time stands still, so the first five frames bring the game wait no nearer its
  // end. It then needs three frames at scale 1, ending in frame 8, just as the real wait took
  // frames 1 to 3.
  engine.time().timeScale = 0.f;
  host->StartRoutine([](Routines* t) -> eng::Routine {
    co_await eng::WaitSeconds{0.25f};
    t->Mark("game");
  }(this));
  host->StartRoutine([](Routines* t) -> eng::Routine {
    co_await eng::WaitRealSeconds{0.25f};
    t->Mark("real");
  }(this));
  engine.StepFrames(5);
  EXPECT_EQ(trace, (Trace{"real@3"}));
  engine.time().timeScale = 1.f;
  engine.StepFrames(3);
  EXPECT_EQ(trace, (Trace{"real@3", "game@8"}));
}

TEST_F(Routines, WaitUntilChecksItsConditionEveryFrame) {
  bool ready = false;
  host->StartRoutine([](Routines* t, bool* r) -> eng::Routine {
    // The condition reads the flag through a pointer, so the flag must outlive the routine.
    co_await eng::WaitUntil{[r] { return *r; }};
    t->Mark("go");
  }(this, &ready));
  engine.StepFrames(3);
  ready = true;
  // The flag was set after frame 3, so the check made in frame 4 is the first to see it.
  engine.Step();
  EXPECT_EQ(trace, (Trace{"go@4"}));
}

TEST_F(Routines, AParentWaitsForItsChildRoutine) {
  auto child = [](Routines* t) -> eng::Routine {
    t->Mark("child");
    co_await eng::WaitFrames{2};
    t->Mark("child-done");
  };
  host->StartRoutine([](Routines* t, decltype(child) c) -> eng::Routine {
    co_await c(t);
    t->Mark("parent");
  }(this, child));
  engine.StepFrames(4);
  // The child runs up to its first wait within the parent's start, in frame 0. It ends in frame 2,
  // and the parent carries on one frame later.
  EXPECT_EQ(trace, (Trace{"child@0", "child-done@2", "parent@3"}));
}

TEST_F(Routines, RoutinesStopWhenTheOwnerIsDestroyedOrDeactivatedButNotWhenOnlyDisabled) {
  // The name is taken by value so that the coroutine's frame owns it across the waits.
  auto loop = [](Routines* t, std::string name) -> eng::Routine {
    for (;;) {
      co_await eng::NextFrame{};
      t->Mark(name);
    }
  };
  auto* a = engine.CreateObject("a")->AddComponent<Host>();
  auto* b = engine.CreateObject("b")->AddComponent<Host>();
  auto* c = engine.CreateObject("c")->AddComponent<Host>();
  a->StartRoutine(loop(this, "a"));
  b->StartRoutine(loop(this, "b"));
  c->StartRoutine(loop(this, "c"));
  engine.Step();
  engine.Destroy(&a->gameObject());
  // Deactivation stops the routine at once, so there is no b@2, unlike the destroyed object, which
  // still gets its a@2.
  b->gameObject().SetActive(false);
  c->SetEnabled(false);
  engine.StepFrames(2);
  b->gameObject().SetActive(true);  // reactivation does not bring a stopped routine back
  engine.Step();
  // Destroy between frames takes effect at the end of the next frame.
  EXPECT_EQ(trace, (Trace{"a@1", "b@1", "c@1", "a@2", "c@2", "c@3", "c@4"}));
}

TEST_F(Routines, ARoutineCanBeStoppedByHandEvenWhileItRuns) {
  // The id exists only once StartRoutine has returned, and the routine runs inside that call up to
  // its first wait. It therefore gets the address of the variable and must not read it before that
  // wait.
  eng::RoutineId self = 0;
  self = host->StartRoutine([](Routines* t, Host* h, eng::RoutineId* id) -> eng::Routine {
    co_await eng::NextFrame{};
    t->Mark("once");
    h->StopRoutine(*id);  // stopping itself takes effect when it suspends
    co_await eng::NextFrame{};
    t->Mark("never");
  }(this, host, &self));
  engine.StepFrames(3);
  EXPECT_EQ(trace, (Trace{"once@1"}));
  EXPECT_FALSE(engine.routines().IsRunning(self));
}

TEST_F(Routines, ARoutineOnAnInactiveObjectDoesNotStart) {
  host->gameObject().SetActive(false);
  const eng::RoutineId id = host->StartRoutine([](Routines* t) -> eng::Routine {
    t->Mark("ran");
    co_return;
  }(this));
  // Id 0 means that no routine was started, and the empty trace shows that not even the part
  // before a first wait was run.
  EXPECT_EQ(id, 0u);
  EXPECT_TRUE(trace.empty());
}

TEST_F(Routines, ABackgroundLoadHeldForActivationCompletesOnlyOnceReleased) {
  engine.scenes().AddToBuild("World", [](eng::Scene&) { eng::GetEngine().CreateObject("world-object"); });
  auto* keeper = engine.CreateObject("keeper")->AddComponent<Host>();
  // The waiting routine's owner must outlive the old scene, or its routine would stop with it at
  // the switch.
  engine.DontDestroyOnLoad(&keeper->gameObject());
  std::shared_ptr<eng::AsyncOperation> op = engine.scenes().LoadSceneAsync("World");
  ASSERT_TRUE(op);
  // Held back before any frame runs, so the load cannot complete early.
  op->SetAllowSceneActivation(false);
  keeper->StartRoutine([](Routines* t, std::shared_ptr<eng::AsyncOperation> o) -> eng::Routine {
    // The wait takes a raw pointer; the shared pointer in the coroutine's frame keeps the
    // operation alive meanwhile.
    co_await eng::WaitOperation{o.get()};
    t->Mark("loaded");
  }(this, op));
  engine.StepFrames(3);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Test");
  op->SetAllowSceneActivation(true);
  engine.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine.scenes().activeScene()->name(), "World");
  EXPECT_NE(engine.Find("world-object"), nullptr);
  EXPECT_EQ(engine.Find("host"), nullptr);  // the old scene's objects went with it
  engine.Step();
  // The switch happens in frame 4, and the waiting routine notices it in frame 5.
  EXPECT_EQ(trace, (Trace{"loaded@5"}));
}

TEST_F(Routines, LoadingASceneThatIsNotInTheBuildAnswersFalseOrNone) {
  EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
  EXPECT_EQ(engine.scenes().LoadSceneAsync(99), nullptr);
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Test");
}

}  // namespace
