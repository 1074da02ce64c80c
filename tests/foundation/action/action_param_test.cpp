/*
 * Binds callables to action objects and checks which argument values they receive when invoked.
 * SetAction with a callable alone binds late: Invoke passes the value fields that SetArgs last
 * wrote. SetAction with values after the callable binds early and ignores later SetArgs calls.
 * Clear removes the action and leaves the fields.
 */
#include "foundation/action/action_param.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine_fixture.h"

namespace {

using namespace hw;

TEST(BoundAction, ANewOrClearedActionHasNoActionAndInvokingItDoesNothing) {
  ActionParamAction a;
  EXPECT_FALSE(a.HasAction());
  a.Invoke();
  int calls = 0;
  a.SetAction([&] { ++calls; });
  EXPECT_TRUE(a.HasAction());
  a.Clear();
  EXPECT_FALSE(a.HasAction());
  a.Invoke();
  EXPECT_EQ(calls, 0);
}

TEST(BoundAction, ASecondSetActionReplacesTheFirst) {
  std::vector<int> calls;
  ActionParamAction a;
  a.SetAction([&] { calls.push_back(1); });
  a.SetAction([&] { calls.push_back(2); });
  a.Invoke();
  EXPECT_EQ(calls, std::vector<int>{2});
}

TEST(BoundAction, AnEmptyCallableCountsAsSetButInvokesNothing) {
  ActionParamAction a;
  a.SetAction(nullptr);
  // HasAction tells that SetAction was called since the last Clear, not that there is something to
  // call.
  EXPECT_TRUE(a.HasAction());
  // An empty std::function throws when called, so Invoke must not pass the call on here.
  a.Invoke();
  ActionParam1<int> b;
  b.SetAction(std::function<void(int)>{});
  b.Invoke();
}

TEST(BoundAction, LateBindingPassesTheFieldsAsTheyAreAtInvoke) {
  std::vector<int> seen;
  ActionParam1<int> a;
  a.SetAction([&](int v) { seen.push_back(v); });
  a.SetArgs(3);
  a.Invoke();
  a.SetArgs(4);
  a.Invoke();
  EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST(BoundAction, EarlyBindingFreezesTheValuesButNotWhatAReferenceNames) {
  std::vector<int> seen;
  ActionParam1<int> a;
  int v = 3;
  a.SetAction([&](int x) { seen.push_back(x); }, v);
  v = 5;
  // Writes the field, which an early-bound action does not read; the 3 was copied by SetAction.
  a.SetArgs(4);
  a.Invoke();
  EXPECT_EQ(seen, std::vector<int>{3});

  std::vector<int> slots{1};
  ActionParam2<std::vector<int>*, bool> back;
  std::size_t sizeSeen = 0;
  // What is frozen here is the pointer. The list behind it is read at Invoke and has grown from 1
  // to 2 by then.
  back.SetAction([&](std::vector<int>* list, bool) { sizeSeen = list->size(); }, &slots, true);
  slots.push_back(2);
  back.Invoke();
  EXPECT_EQ(sizeSeen, 2u);
}

TEST(BoundAction, SixLateArgumentsNeverSetPassZeroValuesAndClearKeepsThem) {
  ActionParam6<int, int, int, eng::Vector3, eng::Quaternion, std::vector<int>*> a;
  int calls = 0;
  a.SetAction([&](int id, int type, int team, eng::Vector3 pos, eng::Quaternion rot, std::vector<int>* list) {
    ++calls;
    EXPECT_EQ(id, 0);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(team, 0);
    EXPECT_EQ(pos, eng::Vector3(0.f));
    // All four parts are 0, which is not the identity rotation.
    EXPECT_EQ(rot, eng::Quaternion(0.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(list, nullptr);
  });
  a.Invoke();
  EXPECT_EQ(calls, 1);
  a.SetArgs(7, 1, 2, {1, 2, 3}, eng::kIdentity, nullptr);
  a.Clear();
  EXPECT_EQ(a.value1, 7);
  EXPECT_EQ(a.value4, eng::Vector3(1, 2, 3));
}

TEST(BoundAction, ThreeAndFiveArgumentsAreBoundEarly) {
  int sum = 0;
  ActionParam3<int, int, int> three;
  three.SetAction([&](int a, int b, int c) { sum += a + b + c; }, 1, 2, 3);
  ActionParam5<int, int, int, int, int> five;
  five.SetAction([&](int a, int b, int c, int d, int e) { sum += a + b + c + d + e; }, 1, 1, 1, 1, 1);
  three.Invoke();
  five.Invoke();
  EXPECT_EQ(sum, 11);
}

class Target : public eng::Component {
 public:
  void Hit(int damage) { taken += damage; }
  int taken = 0;
};

using BoundActionOnObjects = testing_support::EngineTest;

TEST_F(BoundActionOnObjects, ACallbackBoundLiveDoesNothingOnceItsTargetIsDestroyed) {
  LoadTestScene();
  Target* t = engine.CreateObject("T")->AddComponent<Target>();
  ActionParam1<int> a;
  // BindLive ties the call to the life of t, which a plain lambda holding the pointer would not
  // do.
  a.SetAction(BindLive(t, &Target::Hit));
  a.SetArgs(5);
  a.Invoke();
  EXPECT_EQ(t->taken, 5);
  engine.DestroyImmediate(&t->gameObject());
  a.Invoke();  // the memory is still there until the frame ends: nothing may touch it
  EXPECT_EQ(t->taken, 5);
}

}  // namespace
