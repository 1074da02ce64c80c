/*
 * Checks how long a particle play lasts in game time, and what the engine's record keeps of it.
 * The tests step the engine by chosen amounts, because running out and being placed in the record
 * both happen as frames pass, while Stop and Clear end a play at once.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine_fixture.h"

namespace {

class ParticleSystemTest : public testing_support::EngineTest {
 protected:
  ParticleSystemTest() { LoadTestScene(); }
  eng::ParticleRecord& record() { return eng::ParticleRecord::Of(engine); }
};

TEST_F(ParticleSystemTest, APlayLastsItsDurationInGameTimeUntilStoppedOrCleared) {
  eng::ParticleSystem* p = engine.CreateObject("Spark")->AddComponent<eng::ParticleSystem>();
  p->duration = 0.25f;
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  EXPECT_TRUE(p->isPlaying());
  engine.Step(0.1f);
  EXPECT_TRUE(p->isPlaying());
  // 0.1 s was short of the 0.25 s duration; 0.1 + 0.2 = 0.3 s is past it.
  engine.Step(0.2f);
  EXPECT_FALSE(p->isPlaying());
  p->loop = true;
  p->Play();
  engine.Step(1.f);
  EXPECT_TRUE(p->isPlaying()) << "a looping system plays until stopped";
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  p->Clear();
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, EveryPlayIsRecordedWhereItsObjectStandsAtTheEndOfItsFrame) {
  eng::GameObject* o = engine.CreateObject("Blood");
  o->SetActive(false);
  eng::ParticleSystem* p = o->AddComponent<eng::ParticleSystem>();
  p->playOnEnable = true;
  // The object is inactive, so playOnEnable has not fired and nothing is recorded.
  engine.Step(0.1f);
  ASSERT_TRUE(record().plays().empty());
  // Taken from a pool: switched on (the play starts), then placed.
  o->SetActive(true);
  o->transform().SetPosition({1.f, 2.f, 3.f});
  engine.Step(0.1f);
  ASSERT_EQ(record().plays().size(), 1u);
  const eng::ParticlePlay& play = record().plays().front();
  EXPECT_EQ(play.name, "Blood");
  EXPECT_EQ(play.position, eng::Vector3(1.f, 2.f, 3.f));
  // The play began after one 0.1 s step, and the record keeps that start, not the 0.2 s at which
  // its frame ended.
  EXPECT_FLOAT_EQ(play.time, 0.1f);
  EXPECT_TRUE(play.placed);
  o->transform().SetPosition({9.f, 9.f, 9.f});
  engine.Step(0.1f);
  EXPECT_EQ(record().plays().front().position, eng::Vector3(1.f, 2.f, 3.f)) << "a place once read stays";
  EXPECT_EQ(record().totalPlays(), 1u);
}

}  // namespace
