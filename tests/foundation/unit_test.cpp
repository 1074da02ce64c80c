/*
 * Checks the unit's per-frame cache of position and rotation, its tie to a generator and its
 * cached death flag. Transform reads are taken once per frame, so a change made directly on the
 * node shows up after the next step, while rotation writes through the unit update both cache and
 * node. The death flag is pushed by the linked health record instead of being read, so it changes
 * without a frame step.
 */
#include "foundation/unit.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "data/character_initial.h"
#include "foundation/game_manager.h"
#include "game_clock_fixture.h"

namespace {

using hw::Unit;

// A generator that records what its units tell it.
class FakeGenerator : public eng::Component, public hw::IUnitGenerator {
 public:
  void RemoveGeneratedUnit(Unit& unit) override { removed.push_back(&unit); }
  bool WaitBeforeCollected() const override { return wait; }
  // Limits of the delay, in seconds of game time, from which a leaving unit draws the next
  // generation time.
  float MinGenerateTime() const override { return 3.f; }
  float MaxGenerateTime() const override { return 5.f; }
  void SetNextGenerateTime(float t) override { next = t; }
  std::vector<Unit*> removed;
  bool wait = false;
  // -1 lies outside what a draw can give here, so it shows that no time was set.
  float next = -1.f;
};

class UnitTest : public testing_support::GameClockTest {
 protected:
  UnitTest() {
    unit = engine.CreateObject("Unit")->AddComponent<Unit>();
    engine.Step();
  }
  eng::Transform& node() { return unit->transform(); }
  Unit* unit = nullptr;
};

TEST_F(UnitTest, ThePositionIsReadOncePerFrame) {
  node().SetLocalPosition({1.f, 0.f, 0.f});
  EXPECT_EQ(unit->LocalPosCache(), eng::Vector3(1.f, 0.f, 0.f));
  // Moves the node behind the unit's back; the position already read stays valid until the frame
  // changes.
  node().SetLocalPosition({2.f, 0.f, 0.f});
  EXPECT_EQ(unit->LocalPosCache(), eng::Vector3(1.f, 0.f, 0.f)) << "a move within the frame is not seen";
  engine.Step();
  EXPECT_EQ(unit->LocalPosCache(), eng::Vector3(2.f, 0.f, 0.f));
}

TEST_F(UnitTest, AFirstReadOnTheFirstFrameReadsTheNode) {
  // A fresh unit's stored frame never equals a real one, frame 0 included.
  Unit* fresh = engine.CreateObject("Fresh")->AddComponent<Unit>();
  fresh->transform().SetLocalPosition({0.f, 0.f, 7.f});
  EXPECT_EQ(fresh->LocalPosCache(), eng::Vector3(0.f, 0.f, 7.f));
  EXPECT_EQ(fresh->LocalQuaternionCache(), eng::kIdentity);
}

TEST_F(UnitTest, RotationWritesAreSeenByTheNextReadOfTheSameFrame) {
  EXPECT_EQ(unit->LocalQuaternionCache(), eng::kIdentity);
  unit->SetForwardCache({1.f, 0.f, 0.f});
  // Turning the forward axis by the cached rotation must give the direction just set, which shows
  // that the two caches agree.
  const eng::Vector3 f = unit->LocalQuaternionCache() * eng::vec3::forward;
  EXPECT_NEAR(f.x, 1.f, 1e-5f);
  EXPECT_NEAR(unit->ForwardCache().x, 1.f, 1e-5f);
  // Half a turn about the vertical axis points forward along negative z.
  const eng::Quaternion back = eng::Euler(0.f, 180.f, 0.f);
  unit->SetLocalQuaternionCache(back);
  EXPECT_NEAR(unit->ForwardCache().z, -1.f, 1e-5f);
  EXPECT_NEAR(node().forward().z, -1.f, 1e-5f) << "the write reaches the node at once";
  // A turn by other means is not seen until the next frame.
  node().SetLocalRotation(eng::kIdentity);
  EXPECT_NEAR(unit->ForwardCache().z, -1.f, 1e-5f);
  engine.Step();
  EXPECT_NEAR(unit->ForwardCache().z, 1.f, 1e-5f);
}

TEST_F(UnitTest, ANewUnitHasNoDestroyTimeAndIsActiveOnceCreated) {
  // The lowest finite float stands for no destroy time, so zero remains usable as a real time.
  EXPECT_EQ(unit->m_fDestoryTime, -std::numeric_limits<float>::max());
  EXPECT_EQ(unit->m_eCollectState, hw::ECollectState::Active);
  EXPECT_EQ(unit->m_pTransform, &unit->transform());
  unit->SetToInactive();
  EXPECT_EQ(unit->m_eCollectState, hw::ECollectState::Inactive);
  // Being inactive for collection is separate from being dead.
  EXPECT_FALSE(unit->IsDie());
}

TEST_F(UnitTest, LeavingTheGeneratorDrawsItsNextTimeOnlyWhenItWaits) {
  unit->RemoveFromGenerator();  // none: nothing happens
  FakeGenerator* generator = engine.CreateObject("Generator")->AddComponent<FakeGenerator>();
  unit->SetUnitGenerator(generator);
  unit->RemoveFromGenerator();
  EXPECT_EQ(generator->removed, std::vector<Unit*>{unit});
  // The generator does not wait, so the unit was reported as removed but no time was drawn.
  EXPECT_EQ(generator->next, -1.f);
  EXPECT_EQ(unit->UnitGenerator(), nullptr);
  generator->wait = true;
  unit->SetUnitGenerator(generator);
  unit->RemoveFromGenerator();
  // The drawn time is absolute: the current game time plus a delay between 3 and 5.
  EXPECT_GE(generator->next, hw::GameManager::m_fTime + 3.f);
  EXPECT_LE(generator->next, hw::GameManager::m_fTime + 5.f);
  // The link was cleared by the call before, so this one must not report the unit again.
  unit->RemoveFromGenerator();
  EXPECT_EQ(generator->removed.size(), 2u) << "once cleared, the unit has no generator";
}

}  // namespace

// The death flag readers trust without looking at the record: it follows the current record's
// health, and reads dead whenever no record is named to it any more.
TEST_F(UnitTest, TheDeathFlagFollowsTheCurrentRecordAndReadsDeadWithoutOne) {
  Unit* other = engine.CreateObject("Other")->AddComponent<Unit>();
  // Each holder is tied to its unit, and assigning a record to it links that unit's death flag to
  // the record.
  hw::CurrentRecord mine(*unit), theirs(*other);
  EXPECT_TRUE(unit->m_bDeadCache) << "no record yet";

  auto record = std::make_shared<hw::CharacterData>();
  record->SetHealth(10.f);
  mine = record;
  EXPECT_FALSE(unit->m_bDeadCache);
  // The flag turns within the call, with no frame step between.
  record->SetHealth(0.f);
  EXPECT_TRUE(unit->m_bDeadCache);
  // This record is linked to no unit. The flag still follows after the copy, so the assignment
  // takes over the health and leaves the link of the target alone.
  hw::CharacterData alive;
  alive.SetHealth(5.f);
  *record = alive;  // a whole-record assignment is a change of health too
  EXPECT_FALSE(unit->m_bDeadCache);

  // A record writes the flag of one unit at a time. The first unit loses its link and falls back
  // to dead, although the record has 5 health.
  theirs = record;  // another unit takes the link
  EXPECT_FALSE(other->m_bDeadCache);
  EXPECT_TRUE(unit->m_bDeadCache) << "the first unit's flag is no longer written";
  EXPECT_EQ(unit->m_pDeathRecord, nullptr);
  // Returns the flag as just read, false for alive, and takes the link back, so the other unit now
  // reads dead.
  EXPECT_FALSE(unit->LinkDeathRecord(mine.get())) << "linking its current record again reads it";
  EXPECT_TRUE(other->m_bDeadCache);

  mine = nullptr;
  theirs = nullptr;
  record.reset();
  EXPECT_TRUE(unit->m_bDeadCache);
  auto brief = std::make_shared<hw::CharacterData>();
  brief->SetHealth(3.f);
  theirs = brief;
  EXPECT_FALSE(other->m_bDeadCache);
  // Gives up the test's own reference first, so that the assignment below lets go of the old
  // record while the new one is being linked.
  brief.reset();
  theirs = std::make_shared<hw::CharacterData>();  // the old record goes away as the new one comes
  EXPECT_TRUE(other->m_bDeadCache) << "a new record at 0 health";
}
