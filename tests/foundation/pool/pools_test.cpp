/*
 * Tests how pools build, hand out, take back and destroy objects made from templates, and how the
 * resource cache beneath them remembers loads. The fixture registers two pooled components, serves
 * their templates from in-memory factories and drives the static game clock that decides when a
 * lifetime is over. Get reuses a free object or builds one, and Collect, Return or a frame past
 * the lifetime brings it back. Cache and clock are static, so the fixture resets both around the
 * tests.
 */
#include "foundation/pool/pools.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine_fixture.h"
#include "log_capture.h"
#include "foundation/pool/pool_units.h"
#include "foundation/register.h"
#include "temp_dir.h"

namespace {

using namespace hw;

// Counts the pool's callbacks, so a test can tell a newly built object (news) from a reused one
// (pops) and see how often a return was reported.
class TestBullet : public PoolUnitBase {
 public:
  void OnNewGameObject() override { ++news; }
  void OnPop() override { ++pops; }
  void OnPush() override { ++pushes; }
  int news = 0, pops = 0, pushes = 0;
};

class TestLabel : public PoolMonoBase {};

class PoolTest : public testing_support::EngineTest {
 protected:
  PoolTest() : resources(dir.path()) {
    eng::ComponentRegistry::Instance().Register<TestBullet>("TestBullet");
    eng::ComponentRegistry::Instance().Register<TestLabel>("TestLabel");
    // The cache is static and may still hold answers from an earlier test, which would keep the
    // factories below from being called and upset the load counts.
    ResourceCache::ReleaseAll();
    // Answers for paths under the prefix, so Bullet and A get equal templates but count as
    // separate loads. The UI factory does not count its loads.
    resources.AddFactory("Projectile/", [this](const std::string& path) {
      ++loads;
      eng::ContentError e;
      return eng::ObjectTemplate::FromJson(
          path, nlohmann::json::parse(R"({"components": [{"type": "TestBullet"}], "children": [{"name": "Trail"}]})"),
          "test", e);
    });
    resources.AddFactory("UI/", [](const std::string& path) {
      eng::ContentError e;
      return eng::ObjectTemplate::FromJson(path, nlohmann::json::parse(R"({"components": [{"type": "TestLabel"}]})"),
                                           "test", e);
    });
    resources.AddFactory("Missing/", [this](const std::string&) -> std::shared_ptr<const eng::Asset> {
      ++loads;
      return nullptr;
    });
    LoadTestScene();
    At(0.f);
  }
  ~PoolTest() override {
    ResourceCache::ReleaseAll();
    GameManager::m_fTime = 0.f;
  }
  static void At(float t) { GameManager::m_fTime = t; }
  // One engine frame with the game clock at t (the pooled units' lifetime test runs in it).
  void FrameAt(float t) {
    At(t);
    engine.Step();
  }

  // The directory is declared before the resources because members are built in this order and the
  // constructor passes its path on.
  testing_support::TempDir dir;
  eng::Resources resources;
  // Factory calls for Projectile and Missing paths, the measure of whether the cache was used.
  int loads = 0;
  UnitPool<TestBullet> bullets{"Projectile/Bullet"};
};

TEST_F(PoolTest, AnObjectReturnsItselfInTheFirstFrameAfterItsLifetime) {
  At(10.f);
  TestBullet* b = bullets.Get(5.f);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->news, 1);
  EXPECT_TRUE(b->m_bActiveGo);
  EXPECT_EQ(b->m_fCollectTime, 15.f);
  EXPECT_EQ(b->m_eCollectState, ECollectState::Active);
  EXPECT_EQ(b->m_pGameObject, &b->gameObject());
  // The lifetime ends at 10 + 5 = 15, and the object is still out at exactly 15. Only a frame with
  // a later clock takes it back.
  FrameAt(15.f);
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_EQ(bullets.freeCount(), 0u);
  const eng::Vector3 where = b->transform().position();
  FrameAt(15.1f);
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_FALSE(b->m_bActiveGo);
  EXPECT_EQ(b->pushes, 1);
  EXPECT_EQ(bullets.freeCount(), 1u);
  EXPECT_EQ(b->transform().position(), where);  // returned objects stay where they were
}

TEST_F(PoolTest, ACollectAfterAReturnDoesNothingButTwoReturnsPushOnceAndTellTwice) {
  TestBullet* b = bullets.Get(5.f);
  b->Collect();
  b->Collect();
  EXPECT_EQ(b->pushes, 1);
  EXPECT_EQ(bullets.freeCount(), 1u);
  // Unlike Collect, Return calls OnPush again for an object that is already free, but the free
  // list must not take it twice, or two later Gets would hand out the same object.
  bullets.Return(b);
  EXPECT_EQ(bullets.freeCount(), 1u);
  EXPECT_EQ(b->pushes, 2);
}

TEST_F(PoolTest, FreeObjectsAreReusedLastReturnedFirstWithoutLoadingAgain) {
  TestBullet* a = bullets.Get(1.f);
  TestBullet* b = bullets.Get(1.f);
  a->Collect();
  b->Collect();
  // The free list works as a stack: b went in last and comes out first. One load serves both
  // objects, since the template is shared.
  EXPECT_EQ(bullets.Get(1.f), b);
  EXPECT_EQ(bullets.Get(1.f), a);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(a->pops, 1);
  EXPECT_EQ(a->news, 1);
  EXPECT_EQ(loads, 1);
}

TEST_F(PoolTest, GetInactiveHandsOutAFreeObjectStillSwitchedOff) {
  TestBullet* b = bullets.Get(1.f);
  b->Collect();
  EXPECT_EQ(bullets.GetInactive(3.f), b);
  EXPECT_FALSE(b->gameObject().activeSelf());
  // The object counts as handed out although its game object is off: OnPop has run and m_bActiveGo
  // is set, so the caller only has to switch it on.
  EXPECT_EQ(b->pops, 1);
  EXPECT_TRUE(b->m_bActiveGo);
}

TEST_F(PoolTest, ATemplatePathThatLoadsNothingAnswersNoneAndLogsOnce) {
  testing_support::LogCapture log;
  UnitPool<TestBullet> missing("Missing/Bullet");
  EXPECT_EQ(missing.Get(1.f), nullptr);
  EXPECT_EQ(missing.GetInactive(1.f), nullptr);
  UnitPool<TestBullet> wrongKind("UI/Label");  // a template without the pooled component
  EXPECT_EQ(wrongKind.Get(1.f), nullptr);
  EXPECT_EQ(wrongKind.Get(1.f), nullptr);
  // Four failed requests leave two lines, one for each pool, so a pool that cannot build anything
  // does not fill the log every time it is asked.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.Contains("Missing/Bullet"));
  EXPECT_EQ(loads, 1);  // the missing answer is cached too
}

TEST_F(PoolTest, TheCacheLoadsAPathOnceAndAgainAfterReleaseAllMissingPathsIncluded) {
  EXPECT_TRUE(ResourceCache::Load<eng::ObjectTemplate>("Projectile/A"));
  EXPECT_TRUE(ResourceCache::Load<eng::ObjectTemplate>("Projectile/A"));
  EXPECT_FALSE(ResourceCache::Load<eng::ObjectTemplate>("Missing/B"));
  EXPECT_FALSE(ResourceCache::Load<eng::ObjectTemplate>("Missing/B"));
  // One load for A and one for B. The request for another kind below must not add a third, as the
  // final count of 4 leaves room only for the two reloads after the release.
  EXPECT_EQ(loads, 2);
  EXPECT_FALSE(ResourceCache::Load<eng::AudioSource>("Projectile/A"));  // another kind: none
  ResourceCache::ReleaseAll();
  EXPECT_EQ(resources.loadedCount(), 0u);
  ResourceCache::Load<eng::ObjectTemplate>("Projectile/A");
  ResourceCache::Load<eng::ObjectTemplate>("Missing/B");
  EXPECT_EQ(loads, 4);
}

TEST_F(PoolTest, AnObjectThatOutlivesItsPoolStillSwitchesItselfOff) {
  TestBullet* b = nullptr;
  {
    UnitPool<TestBullet> shortLived("Projectile/Bullet");
    b = shortLived.Get(1.f);
  }
  FrameAt(2.f);
  EXPECT_FALSE(b->gameObject().activeSelf());
  // OnPush is not called when the pool is gone. The object only deactivates itself, without
  // reaching for the destroyed pool.
  EXPECT_EQ(b->pushes, 0);
}

TEST_F(PoolTest, AMovedPoolKeepsTakingItsObjectsBack) {
  UnitPool<TestBullet> first("Projectile/Bullet");
  TestBullet* b = first.Get(1.f);
  UnitPool<TestBullet> moved(std::move(first));
  // The object was handed out by the first pool, so its way back has to lead to the pool that now
  // holds the contents.
  b->Collect();
  EXPECT_EQ(moved.freeCount(), 1u);
  EXPECT_EQ(moved.Get(1.f), b);
}

TEST_F(PoolTest, FreeObjectsDestroyedWithTheirSceneAreSkipped) {
  TestBullet* b = bullets.Get(1.f);
  b->Collect();
  // Loading the next scene destroys the free bullet while the pool still lists it. Get must drop
  // that dead entry and build a new object, hence news is 1 and the free list is empty.
  LoadTestScene("Next");
  TestBullet* fresh = bullets.Get(1.f);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->news, 1);
  EXPECT_EQ(bullets.freeCount(), 0u);
}

TEST_F(PoolTest, AMonoPoolHandsOutComponentsAndClearDestroysItsFreeOnes) {
  MonoPool<TestLabel> labels("UI/Label");
  TestLabel* a = labels.Get(2.f);
  TestLabel* b = labels.Get(2.f);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->m_pTransform, &a->transform());
  a->Collect();
  labels.Clear();
  EXPECT_EQ(labels.freeCount(), 0u);
  // Handles are taken before the step because a is destroyed by the end of it and its raw pointer
  // must not be used afterwards. Clear leaves b alone, as it is still handed out.
  const eng::Handle<TestLabel> ha(a), hb(b);
  engine.Step();
  EXPECT_FALSE(ha);
  EXPECT_TRUE(hb);
}

TEST_F(PoolTest, TheAudioUnitTemplateOfTheContentSetsItsBlendOnlyWhenItChanges) {
  const char* content = std::getenv("HARLOWIN_CONTENT");
  eng::Resources game(content ? content : "content");
  eng::RegisterAudioComponents();
  RegisterFoundationComponents();
  UnitPool<AudioSourcePoolUnit> audio("Audio/AudioSourcePoolUnit");
  AudioSourcePoolUnit* unit = audio.Get(1.f);
  ASSERT_TRUE(unit);
  ASSERT_TRUE(unit->m_pAudioSource);
  // The remembered blend starts at -1, outside the range 0 to 1, so the first SpatialBlend call
  // differs from it and reaches the audio source.
  EXPECT_EQ(unit->m_fSpatialBlend, -1.f);
  EXPECT_EQ(unit->m_pAudioSource->spatialBlend(), 1.f);
  unit->SpatialBlend(0.5f);
  EXPECT_EQ(unit->m_pAudioSource->spatialBlend(), 0.5f);
  unit->m_pAudioSource->SetSpatialBlend(0.f);  // changed behind its back
  unit->SpatialBlend(0.5f);                     // the same value again: not set
  EXPECT_EQ(unit->m_pAudioSource->spatialBlend(), 0.f);
}

}  // namespace
