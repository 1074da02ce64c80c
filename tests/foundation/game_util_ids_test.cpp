/*
 * Tests id handling, ladder ranks, wrapping indices and stored due times. The id and spread
 * counters, the player id and the text buffer are shared by the whole process, so a test sets the
 * state it needs and puts back a neutral value at the end. Due times go through the current
 * preference store and the application's clock, both of which the TimeKeys fixture controls.
 * Overflow, NaN and zero divisors are expected to give a defined result.
 */
#include "foundation/game_util_ids.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "data/static_info.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "engine_fixture.h"

namespace {

namespace GameUtil = hw::GameUtil;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(GameUtilIds, TheFirstIdsOfAMatchCountOnFrom20000) {
  // The counter holds the last id given out and is raised before it is returned, so starting at
  // 20000 makes 20001 the first id.
  GameUtil::SetUniqueIdCounter(GameUtil::kUniqueIdStart);
  EXPECT_EQ(GameUtil::NextUniqueId(), 20001);
  EXPECT_EQ(GameUtil::NextUniqueId(), 20002);
  EXPECT_EQ(GameUtil::UniqueIdCounter(), 20002);
}

TEST(GameUtilIds, TheIdCounterStopsAtTheLargestIdInsteadOfWrappingIntoThePlayersBands) {
  // One step below the limit, the next call reaches kMax and later calls repeat it. Wrapping would
  // turn ids negative, where partners and reserves live.
  GameUtil::SetUniqueIdCounter(kMax - 1);
  EXPECT_EQ(GameUtil::NextUniqueId(), kMax);
  EXPECT_EQ(GameUtil::NextUniqueId(), kMax);
  GameUtil::SetUniqueIdCounter(GameUtil::kUniqueIdStart);
}

TEST(GameUtilIds, SpreadSlotsCycleAndNeverTakeAModuloByZero) {
  GameUtil::SetSpreadCounter(0);
  EXPECT_EQ(GameUtil::NextSpreadSlot(31), 1);
  EXPECT_EQ(GameUtil::NextSpreadSlot(31), 2);
  // The counter moves on each call whatever the divisor: here it is 3, the next call gives 4 % 3 =
  // 1 and then 5 % -1 = 0.
  EXPECT_EQ(GameUtil::NextSpreadSlot(0), 3);  // the counter itself
  EXPECT_EQ(GameUtil::NextSpreadSlot(3), 1);
  EXPECT_EQ(GameUtil::NextSpreadSlot(-1), 0);
  GameUtil::SetSpreadCounter(kMax);
  // At the limit the counter stays put, so this call and the next both work from kMax.
  EXPECT_EQ(GameUtil::NextSpreadSlot(0), kMax);
  EXPECT_EQ(GameUtil::NextSpreadSlot(31), kMax % 31);
  GameUtil::SetSpreadCounter(0);
}

TEST(GameUtilIds, IdBandsSeparateThePlayerPartnersAndReserves) {
  struct Case {
    std::int32_t id;
    bool roster, mate, reserve;
  };
  // Partners run from -1 to -19999 and reserves start at -20001; -20000 lies between the bands and
  // belongs to neither. Id 0 is in the roster without being a partner.
  const Case cases[] = {
      {0, true, false, false},       {-1, true, true, false},        {-19999, true, true, false},
      {-20000, false, false, false}, {-20001, false, false, true},   {20001, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(GameUtil::IsPlayerRosterId(c.id), c.roster);
    EXPECT_EQ(GameUtil::IsMateId(c.id), c.mate);
    EXPECT_EQ(GameUtil::IsReservePlayerId(c.id), c.reserve);
  }
  hw::StaticInfo::PlayerId = -7;
  EXPECT_TRUE(GameUtil::IsPlayerId(-7));
  EXPECT_FALSE(GameUtil::IsPlayerId(0));
  hw::StaticInfo::PlayerId = 0;
}

TEST(GameUtilIds, LadderRanksStartAboveTheirLowerBound) {
  using R = hw::ELadderRank;
  // A bound still belongs to the lower rank: 30 points are Silver and 31 are Gold. Negative points
  // stay at Bronze, down to the smallest integer.
  const std::pair<std::int32_t, R> cases[] = {
      {10, R::Bronze}, {11, R::Silver}, {30, R::Silver}, {31, R::Gold}, {91, R::Platinum}, {271, R::Diamond},
      {2430, R::Master}, {2431, R::Challenger}, {-5, R::Bronze}, {std::numeric_limits<std::int32_t>::min(), R::Bronze},
  };
  for (const auto& [points, rank] : cases) EXPECT_EQ(GameUtil::LadderRankOfPoints(points), rank) << points;
}

TEST(GameUtilIds, IndicesWrapAtTheirCount) {
  EXPECT_EQ(GameUtil::NextIndexWrap(2, 3), 0);
  EXPECT_EQ(GameUtil::NextIndexWrap(0, 1), 0);
  EXPECT_EQ(GameUtil::NextIndexWrap(0, 3), 1);
  // The wrap has to be decided without computing kMax + 1, which would overflow.
  EXPECT_EQ(GameUtil::NextIndexWrap(kMax, kMax), 0);
  std::int32_t i = 1;
  // This variant also writes the new index back, so repeated calls walk through the range.
  EXPECT_EQ(GameUtil::NextIndexWrapRef(i, 3), 2);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(GameUtil::NextIndexWrapRef(i, 3), 0);
  EXPECT_EQ(i, 0);
}

TEST(GameUtilIds, TheSharedTextBuilderIsOneBuffer) {
  GameUtil::SharedTextBuilder() = "typing";
  EXPECT_EQ(&GameUtil::SharedTextBuilder(), &GameUtil::SharedTextBuilder());
  EXPECT_EQ(GameUtil::SharedTextBuilder(), "typing");
  // The buffer keeps its text between uses, so it is emptied for whoever takes it next.
  GameUtil::SharedTextBuilder().clear();
}

class TimeKeys : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    prefs = eng::Prefs::InMemory();
    eng::Prefs::SetCurrent(prefs.get());
    SetClock(0);
  }
  // The current store is set as a raw pointer to an object this fixture owns, so it is detached
  // before the fixture goes away.
  void TearDown() override { eng::Prefs::SetCurrent(nullptr); }
  // The device clock, `seconds` after 2026-03-01 10:00:00.
  void SetClock(int seconds) {
    eng::DateTime t{2026, 3, 1, 10, 0, 0};
    // One second is 10'000'000 ticks. Widening before multiplying matters: as a 32-bit int the
    // product would overflow from 215 seconds on.
    engine.application().SetNow(eng::DateTime::FromTicks(t.Ticks() + static_cast<std::int64_t>(seconds) * 10'000'000));
  }
  std::unique_ptr<eng::Prefs> prefs;
};

TEST_F(TimeKeys, AKeyIsDueWhenNothingIsStoredAndAgainAfterItsSeconds) {
  EXPECT_TRUE(GameUtil::IsTimeKeyDue("ShopRefreshTime"));
  GameUtil::SetTimeKey("ShopRefreshTime", 60.0);
  EXPECT_FALSE(GameUtil::IsTimeKeyDue("ShopRefreshTime"));
  SetClock(60);
  EXPECT_FALSE(GameUtil::IsTimeKeyDue("ShopRefreshTime")) << "due only strictly after the moment";
  SetClock(61);
  EXPECT_TRUE(GameUtil::IsTimeKeyDue("ShopRefreshTime"));
  // The stored text is the moment in ticks.
  const eng::DateTime start{2026, 3, 1, 10, 0, 0};
  EXPECT_EQ(prefs->GetString("ShopRefreshTime"), std::to_string(start.Ticks() + 600'000'000));
}

TEST_F(TimeKeys, NegativeSecondsAreDueAtOnce) {
  // The stored moment lies one second in the past, which satisfies the strict comparison; an
  // offset of 0 would not be due yet.
  GameUtil::SetTimeKey("CoinTime", -1.0);
  EXPECT_TRUE(GameUtil::IsTimeKeyDue("CoinTime"));
}

TEST_F(TimeKeys, ATextThatIsNoDecimalIntegerCountsAsDue) {
  // The entire text has to be one integer in 64-bit range, so trailing letters, a leading space
  // and an exponent fail. Treating them as due keeps a damaged entry from blocking its key
  // forever.
  for (const char* text : {"", "soon", "123abc", " 5", "1e9", "99999999999999999999999"}) {
    SCOPED_TRACE(text);
    prefs->SetString("ADHealth", text);
    EXPECT_TRUE(GameUtil::IsTimeKeyDue("ADHealth"));
  }
  prefs->SetInt("ADWeapon", 5);  // a number under the key is not a stored moment
  EXPECT_TRUE(GameUtil::IsTimeKeyDue("ADWeapon"));
}

TEST_F(TimeKeys, HugeAndNaNOffsetsSaturateInsteadOfOverflowing) {
  // The moment is capped at the largest 64-bit tick count, which the clock does not reach, so the
  // key stays not due.
  GameUtil::SetTimeKey("Far", 1e300);
  EXPECT_EQ(prefs->GetString("Far"), std::to_string(std::numeric_limits<std::int64_t>::max()));
  EXPECT_FALSE(GameUtil::IsTimeKeyDue("Far"));
  // NaN counts as an offset of zero: the stored moment is now, and the key is due once the clock
  // moves past it.
  GameUtil::SetTimeKey("Now", std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(GameUtil::IsTimeKeyDue("Now"));
  SetClock(1);
  EXPECT_TRUE(GameUtil::IsTimeKeyDue("Now"));
}

}  // namespace
