// The engine's record reader and content loader see the game's named enumerations and its
// insertion-ordered dictionaries.

#include <gtest/gtest.h>

#include "engine/core/field_table.h"
#include "engine/serial/json_record.h"
#include "foundation/enum_traits.h"
#include "foundation/ladder_rank_fixture.h"
#include "foundation/ordered_dict.h"

namespace {

using testing_support::TestRank;

// One Visit serves both reading and writing, so the strings passed here are the keys of the record
// text and must match the JSON used below.
struct Ranked {
  TestRank m_eRank = TestRank::None;
  hw::OrderedDict<int, int> m_pDict;
  template <class A>
  void Visit(A& a) {
    a("m_eRank", m_eRank);
    a("m_pDict", m_pDict);
  }
};

TEST(EnumNamesBridge, TheRecordReaderTellsDeclaredRanksFromUndeclaredOnes) {
  Ranked r;
  // No rank declares 5, so the number is reported as an issue instead of being accepted silently.
  auto result = eng::serial::FromText(R"({"m_eRank":5})", r);
  ASSERT_EQ(result.issues.size(), 1u);
  EXPECT_EQ(result.issues[0].kind, eng::serial::IssueKind::UnknownEnumValue);
  // Keys and values pair up by position. The second 3 is reported and dropped together with its
  // 99, so the first value, 30, stays and two entries remain.
  result = eng::serial::FromText(
      "{\"m_eRank\":" + std::to_string(static_cast<int>(TestRank::Gold)) + R"(,"m_pDict":{"m_Keys":[3,1,3],"m_Values":[30,10,99]}})", r);
  EXPECT_EQ(r.m_eRank, TestRank::Gold);
  ASSERT_EQ(result.issues.size(), 1u);  // the repeated key
  ASSERT_EQ(r.m_pDict.size(), 2u);
  EXPECT_EQ(r.m_pDict.begin()->first, 3);  // insertion order kept
  EXPECT_EQ(*r.m_pDict.Find(3), 30);
  EXPECT_NE(eng::serial::ToText(r).find(R"("m_pDict":{"m_Keys":[3,1],"m_Values":[30,10]})"), std::string::npos);
}

// Check accepts or refuses a content value before it is stored; Set then turns the name into the
// rank and Get gives the name back, so a field survives a round trip.
TEST(EnumNamesBridge, ContentFieldsNameARankOrGiveADeclaredNumber) {
  using Codec = eng::fields::Codec<TestRank>;
  std::string where, problem;
  EXPECT_TRUE(Codec::Check("Gold", where, problem));
  EXPECT_FALSE(Codec::Check("Wood", where, problem));
  EXPECT_FALSE(Codec::Check(5, where, problem));
  TestRank rank = TestRank::None;
  Codec::Set(rank, "Gold", {});
  EXPECT_EQ(rank, TestRank::Gold);
  EXPECT_EQ(Codec::Get(rank, nullptr), "Gold");
}

}  // namespace
