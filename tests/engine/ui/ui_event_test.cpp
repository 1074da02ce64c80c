/*
 * Changes an event's listener list from inside and outside a running Invoke and counts which
 * listeners are still called. AddListener hands out the id that RemoveListener needs, so a
 * listener that removes by id captures the variable by reference and reads it once it has been
 * filled.
 */
#include "engine/ui/ui_event.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using eng::ui::Event;
using eng::ui::ListenerId;

TEST(UIEvent, AListenerRemovedDuringTheInvocationIsNotCalledAfterwards) {
  Event<int> e;
  std::vector<std::string> calls;
  ListenerId second = 0;
  e.AddListener([&](int) {
    calls.push_back("first");
    e.RemoveListener(second);
  });
  second = e.AddListener([&](int) { calls.push_back("second"); });
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

TEST(UIEvent, AListenerMayRemoveItselfOrAllAndTheWalkStaysSound) {
  Event<> e;
  int self = 0, later = 0;
  ListenerId id = 0;
  id = e.AddListener([&] {
    ++self;
    e.RemoveListener(id);
  });
  e.AddListener([&] {
    ++later;
    e.RemoveAllListeners();
  });
  e.AddListener([&] { ADD_FAILURE() << "removed by the one before"; });
  e.Invoke();
  // The first pass used up both listeners, so this one finds none.
  e.Invoke();
  EXPECT_EQ(self, 1);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(e.listenerCount(), 0);
}

TEST(UIEvent, RemovingAllOutsideAnInvocationRemovesEveryListener) {
  Event<> e;
  int calls = 0;
  for (int i = 0; i < 3; ++i) e.AddListener([&] { ++calls; });
  e.RemoveAllListeners();
  e.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(e.listenerCount(), 0);
}

TEST(UIEvent, AListenerAddedDuringTheInvocationIsFirstCalledByTheNextOne) {
  Event<> e;
  int added = 0;
  e.AddListener([&] {
    // The limit lets one listener be added per pass: the count goes 1 to 2, then 2 to 3. In the
    // second pass the first addition is called and the second is not, so added is 1.
    if (e.listenerCount() < 3) e.AddListener([&] { ++added; });
  });
  e.Invoke();
  EXPECT_EQ(added, 0);
  e.Invoke();
  EXPECT_EQ(added, 1);
}

TEST(UIEvent, RemovingAnUnknownListenerChangesNothing) {
  Event<> e;
  int calls = 0;
  const ListenerId id = e.AddListener([&] { ++calls; });
  EXPECT_FALSE(e.RemoveListener(id + 7));
  EXPECT_TRUE(e.RemoveListener(id));
  EXPECT_FALSE(e.RemoveListener(id));
  e.Invoke();
  EXPECT_EQ(calls, 0);
}

// Has no behaviour; its lifetime alone decides whether the bound listener is called.
class Owner : public eng::Component {};
using UIEventOwners = testing_support::EngineTest;

TEST_F(UIEventOwners, AListenerBoundToAnOwnerStopsWhenTheOwnerIsDestroyed) {
  Event<const std::string&> e;
  eng::GameObject* o = engine.CreateObject("Panel");
  Owner* owner = o->AddComponent<Owner>();
  int calls = 0;
  e.AddListener(owner, [&](const std::string&) { ++calls; });
  e.Invoke("a");
  engine.DestroyImmediate(o);
  e.Invoke("b");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.listenerCount(), 0);
}

}  // namespace
