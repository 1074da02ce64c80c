/*
 * Writes records and dictionaries to bytes and reads them back, then feeds the reader damaged
 * bytes and tight limits. A record lists its members in Visit, and both directions go through that
 * one list, so the order of its calls is the order of the bytes. The bytes start with a header
 * byte; a dictionary follows with an 8-byte count, and its text keys each start with an 8-byte
 * length. A failed read gives a false result with an error text.
 */
#include "engine/serial/binary.h"

#include <map>

#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace {

using eng::serial::BinaryLimits;
using eng::serial::FromBytes;
using eng::serial::ToBytes;

struct ADUnLock {
  int m_iADUnlockCount = 0;
  int m_iADCurrentCount = 0;
  template <class A>
  void Visit(A& a) {
    a("m_iADUnlockCount", m_iADUnlockCount);
    a("m_iADCurrentCount", m_iADCurrentCount);
  }
  friend bool operator==(const ADUnLock&, const ADUnLock&) = default;
};

struct Plain {
  bool m_bOn = false;
  float m_fRate = 0.f;
  std::string m_sName;
  std::vector<std::int32_t> m_pList;
  std::vector<ADUnLock> m_pUnlocks;
  eng::Vector3 m_vPos{0.f};
  template <class A>
  void Visit(A& a) {
    // The first member's value sits directly behind the header, as bytes[1] shows in the last
    // test, with no name stored, so moving a call here changes the format.
    a("m_bOn", m_bOn);
    a("m_fRate", m_fRate);
    a("m_sName", m_sName);
    a("m_pList", m_pList);
    a("m_pUnlocks", m_pUnlocks);
    a("m_vPos", m_vPos);
  }
  friend bool operator==(const Plain&, const Plain&) = default;
};

using UnlockDict = std::map<std::string, ADUnLock>;

TEST(BinaryForm, ADictionaryOfRecordsRoundTrips) {
  const UnlockDict dict{{"Road_16", {1, 0}}, {"Toybox_17", {3, 2}}};
  const auto bytes = ToBytes(dict);
  UnlockDict back;
  const auto r = FromBytes(bytes, back);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(back, dict);
}

TEST(BinaryForm, APlainRecordRoundTrips) {
  const Plain p{true, 0.1f, "name", {1, -2, 3}, {{1, 2}}, {1.f, 2.f, -3.f}};
  Plain back;
  ASSERT_TRUE(FromBytes(ToBytes(p), back));
  EXPECT_EQ(back, p);
}

std::vector<std::uint8_t> WithCount(std::uint64_t count) {
  // The header byte, then a dictionary count in little-endian order.
  std::vector<std::uint8_t> b{1};
  // The shift picks one byte per turn, lowest first: 1000 is 0x3E8 and gives e8, 03 and six zeros.
  // No entries follow, so a count above 0 promises more than the bytes hold.
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
  return b;
}

TEST(BinaryForm, BadBytesFailCleanlyAndLeaveTheTargetAlone) {
  const auto good = ToBytes(UnlockDict{{"Road_16", {1, 0}}});
  auto cut = good;
  cut.resize(cut.size() - 3);
  auto extra = good;
  extra.push_back(0);
  auto hugeText = good;
  // Index 9 is 1 header byte plus 8 count bytes; the 8-byte length ends at index 16.
  hugeText[9] = 0xff;  // the first key's length, low byte
  hugeText[16] = 0x7f; // ... and high byte
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"bad header", {7}},
      {"cut short", cut},
      {"bytes left over", extra},
      {"a count past the bytes", WithCount(1000)},
      {"an enormous count", WithCount(~0ull)},
      {"an enormous text length", hugeText},
  };
  for (const Case& c : cases) {
    // One entry beforehand shows that a failed read neither empties the target nor adds to it.
    UnlockDict target{{"kept", {5, 5}}};
    const auto r = FromBytes(c.bytes, target);
    EXPECT_FALSE(r) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
    EXPECT_EQ(target.size(), 1u) << c.name;
  }
}

TEST(BinaryForm, LimitsOnCountsAndTextLengthsAreKept) {
  BinaryLimits limits;
  limits.maxCount = 2;
  limits.maxStringLength = 4;
  Plain back;
  EXPECT_FALSE(FromBytes(ToBytes(Plain{false, 0.f, "", {1, 2, 3}, {}, {}}), back, limits));
  EXPECT_FALSE(FromBytes(ToBytes(Plain{false, 0.f, "longer", {}, {}, {}}), back, limits));
  // Both limits are inclusive: two entries and four letters pass where three and six failed.
  EXPECT_TRUE(FromBytes(ToBytes(Plain{false, 0.f, "four", {1, 2}, {}, {}}), back, limits));
  limits.maxBytes = 4;
  EXPECT_FALSE(FromBytes(ToBytes(Plain{}), back, limits));
}

TEST(BinaryForm, ABoolByteThatIsNeitherZeroNorOneIsRefused) {
  auto bytes = ToBytes(Plain{true, 0.f, "", {}, {}, {}});
  ASSERT_EQ(bytes[1], 1);
  bytes[1] = 2;
  Plain back;
  EXPECT_FALSE(FromBytes(bytes, back));
}

}  // namespace
