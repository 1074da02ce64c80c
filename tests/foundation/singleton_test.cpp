/*
 * Checks two kinds of singleton: a plain one built on first use while threads race for it, and a
 * component one that lives on a scene object. The component tests add instances to a loaded test
 * scene and ask which one Instance() returns after a duplicate, a frame step or a scene change.
 */
#include "foundation/singleton.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

std::atomic<int> g_constructed{0};

struct Table : hw::Singleton<Table> {
  Table() { ++g_constructed; }
  int value = 0;
};

TEST(Singleton, IsCreatedOnceOnFirstUseEvenFromManyThreads) {
  Table::ResetForTests();
  g_constructed = 0;
  std::vector<std::thread> threads;
  std::vector<Table*> seen(8);
  // Each thread writes only its own slot of the pre-sized vector, so no lock is needed; i is
  // copied because the loop goes on changing it.
  for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &Table::Instance(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(g_constructed.load(), 1);
  for (Table* p : seen) EXPECT_EQ(p, &Table::Instance());
}

struct Manager : hw::SingletonComponent<Manager> {};

// Overrides the creation step as scene singletons with own set-up do: base first.
struct Counting : hw::SingletonComponent<Counting> {
  void OnCreate() override {
    SingletonComponent::OnCreate();
    // For a duplicate the base step leaves the component not alive, so two objects still give a
    // count of 1.
    if (!IsAlive()) return;
    ++created;
  }
  static inline int created = 0;
};

class SceneSingleton : public testing_support::EngineTest {
 protected:
  SceneSingleton() { LoadTestScene(); }
};

TEST_F(SceneSingleton, TheFirstInstanceStaysAndADuplicateIsGoneBeforeTheNextFrame) {
  auto* first = engine.CreateObject("first")->AddComponent<Manager>();
  auto* dupObject = engine.CreateObject("second");
  // Taken before the duplicate is added, because the raw pointer must not be used once its object
  // is gone.
  eng::Handle<eng::GameObject> dup(dupObject);
  dupObject->AddComponent<Manager>();
  EXPECT_FALSE(dup);  // destroyed at once, not at the end of the frame
  EXPECT_EQ(Manager::Instance(), first);
  engine.Step();
  EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SceneSingleton, AnOverriddenCreationStepStopsForADuplicate) {
  Counting::created = 0;
  engine.CreateObject("a")->AddComponent<Counting>();
  engine.CreateObject("b")->AddComponent<Counting>();
  EXPECT_EQ(Counting::created, 1);
}

TEST_F(SceneSingleton, TheInstanceIsNoneAfterItsSceneUnloads) {
  engine.CreateObject("m")->AddComponent<Manager>();
  ASSERT_NE(Manager::Instance(), nullptr);
  engine.scenes().AddToBuild("Next", {});
  engine.scenes().LoadScene("Next");
  EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
