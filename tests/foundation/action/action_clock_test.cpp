/*
 * Exercises clocks that call back after an interval, for a given count, measured against the
 * static match time in GameManager. Arming enters a clock into the current scheduler, so one must
 * be current first; each Step then walks the entered clocks and fires those that are due. The time
 * has to be set before the Step that should see it, which UpdateAt does in that order. Clearing
 * leaves a clock to the next Step, while destroying it takes it out at once.
 */
#include "foundation/action/action_clock.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine_fixture.h"
#include "log_capture.h"
#include "foundation/game_manager.h"

namespace {

using namespace hw;

class ActionClockTest : public ::testing::Test {
 protected:
  ActionClockTest() {
    scheduler = std::make_unique<ActionClockScheduler>();
    scheduler->MakeCurrent();
    SetTime(0.f);
  }
  // The match time is static and would carry over into the next test.
  ~ActionClockTest() override { SetTime(0.f); }
  static void SetTime(float t) { GameManager::m_fTime = t; }
  // One match update at a time.
  void UpdateAt(float t) {
    SetTime(t);
    scheduler->Step();
  }
  std::unique_ptr<ActionClockScheduler> scheduler;
};

TEST_F(ActionClockTest, ARepeatingClockFiresItsCountFromEachFiringUpdateAndThenLeaves) {
  std::vector<int> firedAt, remaining;
  int k = 0;
  // The callback needs the clock, which does not exist yet while its callback is being made, so
  // the pointer is set right after construction.
  ActionClockBase* self = nullptr;
  ActionClock clock([&] {
    firedAt.push_back(k);
    remaining.push_back(self->RemainingCount());
  });
  self = &clock;
  SetTime(10.f);
  ASSERT_TRUE(clock.Arm(1.f, 3));
  std::vector<std::size_t> runningAfter;
  for (k = 1; k <= 35; ++k) {
    // Each time is computed afresh in double instead of adding 0.1 to a float, so errors do not
    // add up and k = 10 gives exactly 11.
    UpdateAt(static_cast<float>(10.0 + 0.1 * k));
    if (k == 30) runningAfter.push_back(scheduler->runningCount());
  }
  EXPECT_EQ(firedAt, (std::vector<int>{10, 20, 30}));
  // The count is lowered before the callback runs, so the last call reads 0.
  EXPECT_EQ(remaining, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(runningAfter, std::vector<std::size_t>{0});
  EXPECT_FALSE(clock.IsRunning());
}

TEST_F(ActionClockTest, UpdatesThatDoNotRunFireNothingAndTheFirstOneAfterFiresOnceAndReArmsFromThen) {
  int calls = 0;
  ActionClock clock([&] { ++calls; });
  clock.Arm(1.f, 5);
  SetTime(4.5f);  // the match was not in its started state meanwhile: no updates
  EXPECT_EQ(calls, 0);
  UpdateAt(4.5f);
  // Four whole intervals have passed, but missed firings are not made up; the next end is 4.5 + 1.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(clock.endTime(), 5.5f);
  UpdateAt(5.4f);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionClockTest, AClearedClockThatIsAlreadyDueFiresOnceMoreThenLeaves) {
  int calls = 0;
  ActionClock clock([&] { ++calls; });
  clock.Arm(1.f, 5);
  SetTime(2.f);
  // Clearing does not take the clock out at once: its end time 1 has passed, so the next walk
  // still fires it before dropping it.
  clock.Clear();
  UpdateAt(2.f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scheduler->runningCount(), 0u);
  UpdateAt(5.f);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionClockTest, AClockClearedAndArmedAgainBeforeTheNextUpdateKeepsRunningAndFires) {
  int calls = 0;
  ActionClock revive([&] { ++calls; });
  revive.Arm(3.f, 1);
  UpdateAt(1.f);
  // The pending clear is undone by arming before a walk sees it; the new end is 1 + 2 = 3.
  revive.Clear();
  revive.Arm(2.f, 1);
  UpdateAt(1.5f);
  EXPECT_TRUE(revive.IsRunning());
  UpdateAt(3.f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(revive.IsRunning());
}

TEST_F(ActionClockTest, ALastCallbackThatArmsItsOwnClockAgainKeepsItRunning) {
  int calls = 0;
  ActionClock* self = nullptr;
  ActionClock reload([&] {
    if (++calls < 3) self->Arm(1.f, 1);
  });
  self = &reload;
  reload.Arm(1.f, 1);
  for (int t = 1; t <= 5; ++t) UpdateAt(static_cast<float>(t));
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(reload.IsRunning());
}

TEST_F(ActionClockTest, ArmingARunningClockReplacesIntervalAndCountAndRestartsIt) {
  int calls = 0;
  ActionClock clock([&] { ++calls; });
  clock.Arm(1.f, 10);
  UpdateAt(0.9f);
  // Due at 0.9 + 2 = 2.9 now; the old end at 1 passes without a call.
  clock.Arm(2.f, 2);
  UpdateAt(1.f);
  EXPECT_EQ(calls, 0);
  UpdateAt(2.9f);
  EXPECT_EQ(calls, 1);
  UpdateAt(4.9f);
  UpdateAt(9.f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(scheduler->runningCount(), 0u);
}

TEST_F(ActionClockTest, ACountOfZeroFiresOnceAndAnIntervalOfZeroFiresEveryUpdate) {
  int once = 0, every = 0;
  ActionClock a([&] { ++once; });
  ActionClock b([&] { ++every; });
  a.Arm(0.5f, 0);
  b.Arm(0.f, 3);
  for (int i = 1; i <= 6; ++i) UpdateAt(static_cast<float>(i));
  EXPECT_EQ(once, 1);
  // There were six updates, but the count of 3 still limits a clock whose interval is 0.
  EXPECT_EQ(every, 3);
}

TEST_F(ActionClockTest, ACallbackThatClearsItsOwnClockWhenItsRoleIsDeadIsNotCalledAgain) {
  bool roleDead = false;
  int calls = 0;
  ActionClock* self = nullptr;
  ActionClock clock([&] {
    if (roleDead) {
      self->Clear();
      return;
    }
    ++calls;
  });
  self = &clock;
  clock.Arm(1.f, 100);
  UpdateAt(1.f);
  roleDead = true;
  UpdateAt(2.f);
  UpdateAt(3.f);
  EXPECT_EQ(calls, 1);
  // The dead branch returns before counting, so the empty scheduler is what shows that the clock
  // has left.
  EXPECT_EQ(scheduler->runningCount(), 0u);
}

TEST_F(ActionClockTest, ClocksArmedDuringTheWalkJoinAtTheEndAndFireFromTheNextUpdate) {
  std::vector<char> order;
  ActionClock c([&] { order.push_back('c'); });
  ActionClock b([&] { order.push_back('b'); });
  ActionClock a([&] {
    order.push_back('a');
    c.Arm(0.f, 1);  // due at once, but not in this walk
    b.Clear();      // still walked (and fires) in this update
  });
  a.Arm(1.f, 1);
  b.Arm(1.f, 2);
  UpdateAt(1.f);
  EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
  UpdateAt(2.f);
  // b had a firing left, but the clear cancels it; c now gets its turn.
  EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c'}));
  EXPECT_EQ(scheduler->runningCount(), 0u);
}

TEST_F(ActionClockTest, AClockDestroyedWhileInTheSetsLeavesThemAtOnce) {
  int calls = 0;
  auto doomed = std::make_unique<ActionClock>([&] { ++calls; });
  // Runs first in the walk and destroys a clock that is due in the same walk; the one behind it
  // must still be reached.
  ActionClock killer([&] { doomed.reset(); });
  ActionClock after([&] { ++calls; });
  killer.Arm(1.f, 1);
  doomed->Arm(1.f, 1);
  after.Arm(1.f, 1);
  UpdateAt(1.f);
  EXPECT_EQ(calls, 1);  // only `after`
  EXPECT_EQ(scheduler->runningCount(), 0u);
}

TEST_F(ActionClockTest, TypedClocksPassTheValuesOfTheirLastArming) {
  std::vector<int> slots;
  ActionClock1<int> reloadSlot([&](int slot) { slots.push_back(slot); });
  reloadSlot.Arm(0.5f, 1, 3);
  UpdateAt(0.5f);
  reloadSlot.Arm(0.5f, 1, 4);
  UpdateAt(1.f);
  EXPECT_EQ(slots, (std::vector<int>{3, 4}));

  int idSeen = 0;
  eng::Vector3 posSeen{0.f};
  ActionClock6<int, int, int, eng::Vector3, eng::Quaternion, std::vector<int>*> revive(
      [&](int id, int, int, eng::Vector3 pos, eng::Quaternion, std::vector<int>*) {
        idSeen = id;
        posSeen = pos;
      });
  revive.Arm(5.f, 1, 20001, 2, 1, {1, 2, 3}, eng::kIdentity, nullptr);
  // The time is 1 from the update above, so this clock is due at 1 + 5 = 6.
  UpdateAt(6.f);
  EXPECT_EQ(idSeen, 20001);
  EXPECT_EQ(posSeen, eng::Vector3(1, 2, 3));
}

TEST_F(ActionClockTest, WithNoMatchArmingAndClearingDoNothingAndSaySo) {
  testing_support::LogCapture log;
  scheduler.reset();
  int calls = 0;
  ActionClock1<int> clock([&](int) { ++calls; });
  EXPECT_FALSE(clock.Arm(1.f, 1, 5));
  // A refused arming does not store its value either: 5 was passed.
  EXPECT_EQ(clock.actionParam.value1, 0);
  clock.Clear();
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_FALSE(clock.IsRunning());
}

TEST_F(ActionClockTest, AnEndedMatchLetsGoOfItsClocksAndTheNextMatchTakesThemAgain) {
  int calls = 0;
  ActionClock clock([&] { ++calls; });
  clock.Arm(1.f, 1);
  // The new scheduler is built before the old one is destroyed, and is made current after that.
  scheduler = std::make_unique<ActionClockScheduler>();  // the old match ends
  scheduler->MakeCurrent();
  EXPECT_FALSE(clock.IsRunning());
  UpdateAt(2.f);
  EXPECT_EQ(calls, 0);
  clock.Arm(1.f, 1);
  UpdateAt(3.f);
  EXPECT_EQ(calls, 1);
}

class Role : public eng::Component {
 public:
  void Reload(int slot) { reloaded.push_back(slot); }
  void Tick() { ++ticks; }
  std::vector<int> reloaded;
  int ticks = 0;
};

class ActionClockOwnerTest : public testing_support::EngineTest {
 protected:
  ActionClockOwnerTest() {
    scheduler.MakeCurrent();
    LoadTestScene();
  }
  ActionClockScheduler scheduler;
};

TEST_F(ActionClockOwnerTest, AClockWhoseOwnerIsDestroyedDoesNothingAndIsRetired) {
  Role* role = engine.CreateObject("Role")->AddComponent<Role>();
  // Clocks kept apart from their role (the match's sets still hold them when it goes).
  auto reload = std::make_unique<ActionClock1<int>>(role, &Role::Reload);
  auto tick = std::make_unique<ActionClock>(role, &Role::Tick);
  int plainCalls = 0;
  ActionClock plain([&] { ++plainCalls; }, role);  // a callback that does not test the role itself
  GameManager::m_fTime = 0.f;
  reload->Arm(1.f, 1, 2);
  tick->Arm(1.f, 5);
  plain.Arm(1.f, 5);
  // The role dies while all three clocks are entered; the engine is not stepped, which keeps the
  // role's memory readable for the checks below.
  engine.DestroyImmediate(&role->gameObject());
  GameManager::m_fTime = 1.f;
  scheduler.Step();
  EXPECT_EQ(plainCalls, 0);
  EXPECT_TRUE(role->reloaded.empty());  // its memory lives until the frame ends
  EXPECT_EQ(role->ticks, 0);
  // Unused counts do not keep a clock entered: two of them had 5.
  EXPECT_EQ(scheduler.runningCount(), 0u);
  EXPECT_FALSE(reload->IsRunning());
  GameManager::m_fTime = 0.f;
}

TEST_F(ActionClockOwnerTest, AClockWhoseOwnerLivesCallsItsMember) {
  Role* role = engine.CreateObject("Role")->AddComponent<Role>();
  ActionClock1<int> reload(role, &Role::Reload);
  GameManager::m_fTime = 0.f;
  reload.Arm(0.5f, 1, 3);
  GameManager::m_fTime = 0.5f;
  scheduler.Step();
  EXPECT_EQ(role->reloaded, std::vector<int>{3});
  GameManager::m_fTime = 0.f;
}

}  // namespace
