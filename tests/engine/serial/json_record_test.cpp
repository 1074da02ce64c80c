/*
 * Turns records into compact JSON text and back, and checks what the reader does with damaged text
 * or unexpected values. Each record names its members in Visit, which serves both ToText and
 * FromText. Text that does not parse or breaks a limit leaves parsed false and the record
 * untouched. A bad value inside good JSON keeps parsed true, adds an issue with a pointer to its
 * place and leaves the default there.
 */
#include "engine/serial/json_record.h"

#include <cstring>
#include <limits>
#include <map>

#include <gtest/gtest.h>

namespace {

using eng::serial::FromText;
using eng::serial::IssueKind;
using eng::serial::ToText;

enum class ETeam : int { None = 0, TeamA = 1, TeamB = 2, End = 3 };
enum class EFree : int { A = 0 };  // no names: any number that fits is taken

}  // namespace

// A specialization has to stand outside the unnamed namespace, which is closed and opened again
// around it, and before the first use with ETeam. A non-empty name from NameOf marks a value as
// known, so 0 to 3 are taken and 7 is refused; ValueOf finds no value for any name.
template <>
struct eng::EnumNames<ETeam> {
  static std::optional<std::int64_t> ValueOf(std::string_view) { return std::nullopt; }
  static std::string_view NameOf(std::int64_t value) { return value >= 0 && value <= 3 ? "a team" : ""; }
};

namespace {

struct Slot {
  int m_eItemType = 0;
  int m_iCount = 0;
  bool m_bEquip = false;
  template <class A>
  void Visit(A& a) {
    a("m_eItemType", m_eItemType);
    a("m_iCount", m_iCount);
    a("m_bEquip", m_bEquip);
  }
  friend bool operator==(const Slot&, const Slot&) = default;
};

struct Town {
  ETeam Tm = ETeam::None;
  std::vector<int> FlLi;
  float HlRa = 1.f;
  float m_fMight = 0.f;  // kept only while running: not in Visit
  template <class A>
  void Visit(A& a) {
    a("Tm", Tm);
    a("FlLi", FlLi);
    a("HlRa", HlRa);
  }
  // Also compares m_fMight, which Visit leaves out, so a copy read back is equal only if both hold
  // the same value there.
  friend bool operator==(const Town&, const Town&) = default;
};

struct Save {
  std::vector<Slot> m_pDepository;
  std::string m_sSceneName;
  std::map<int, Town> m_pTownDict;
  std::map<ETeam, int> m_pAtWar;
  eng::Vector3 m_vLostItemPos{0.f};
  glm::ivec3 Pos{0};
  std::uint8_t HlSP = 0;
  template <class A>
  void Visit(A& a) {
    a("m_pDepository", m_pDepository);
    a("m_sSceneName", m_sSceneName);
    a("m_pTownDict", m_pTownDict);
    a("m_pAtWar", m_pAtWar);
    a("m_vLostItemPos", m_vLostItemPos);
    a("Pos", Pos);
    a("HlSP", HlSP);
  }
  friend bool operator==(const Save&, const Save&) = default;
};

struct Floats {
  std::vector<float> values;
  template <class A>
  void Visit(A& a) {
    a("values", values);
  }
};

TEST(RecordForm, WritesMembersInOrderCompactlyWithDictionariesAsKeyAndValueArrays) {
  Save s;
  // The second slot is all defaults and is still written in full.
  s.m_pDepository = {{3, 2, true}, {}};
  s.m_sSceneName = "Road_16";
  s.m_pTownDict[4] = Town{ETeam::TeamB, {1, 2}, 0.5f, 9.f};
  s.m_pAtWar[ETeam::TeamA] = 4;
  s.m_vLostItemPos = {1.5f, 0.f, -2.f};
  s.Pos = {3, -4, 5};
  s.HlSP = 255;
  // Enumerations and their dictionary keys appear as numbers, and whole floats keep a decimal
  // point (0.0) while integers have none.
  EXPECT_EQ(ToText(s),
            R"({"m_pDepository":[{"m_eItemType":3,"m_iCount":2,"m_bEquip":true},{"m_eItemType":0,"m_iCount":0,"m_bEquip":false}],)"
            R"("m_sSceneName":"Road_16","m_pTownDict":{"m_Keys":[4],"m_Values":[{"Tm":2,"FlLi":[1,2],"HlRa":0.5}]},)"
            R"("m_pAtWar":{"m_Keys":[1],"m_Values":[4]},"m_vLostItemPos":{"x":1.5,"y":0.0,"z":-2.0},)"
            R"("Pos":{"x":3,"y":-4,"z":5},"HlSP":255})");
  Save back;
  const auto r = FromText(ToText(s), back);
  ASSERT_TRUE(r.parsed) << r.error;
  EXPECT_TRUE(r.issues.empty());
  s.m_pTownDict[4].m_fMight = 0.f;  // not stored
  EXPECT_EQ(back, s);
}

TEST(RecordForm, FloatsReadBackToTheSameValueInTheirShortestForm) {
  Floats f;
  // Covers the edges of float: the neighbour of 1 that differs in the last bit, 16777216 = 2^24,
  // past which not every whole number fits, and the largest, smallest normal and smallest
  // subnormal values.
  f.values = {0.1f,
              1.f / 3.f,
              std::nextafter(1.f, 2.f),
              16777216.f,
              std::numeric_limits<float>::max(),
              std::numeric_limits<float>::min(),
              std::numeric_limits<float>::denorm_min(),
              -123456.789f,
              3.14159274f};
  const std::string text = ToText(f);
  EXPECT_NE(text.find("0.1,"), std::string::npos) << text;  // not 0.10000000149011612
  Floats back;
  ASSERT_TRUE(FromText(text, back).parsed);
  ASSERT_EQ(back.values.size(), f.values.size());
  for (std::size_t i = 0; i < f.values.size(); ++i)
    EXPECT_EQ(std::memcmp(&back.values[i], &f.values[i], sizeof(float)), 0) << i << " in " << text;
}

TEST(RecordForm, EveryFloatBitPatternOfASweepReadsBack) {
  Floats f;
  // Walks from the smallest subnormal to just below infinity (0x7f800000), so zero, infinity and
  // NaN stay out. The step of 0x12345 = 74565 gives 28688 patterns, and each goes in with both
  // signs.
  for (std::uint32_t bits = 0x00000001u; bits < 0x7f800000u; bits += 0x00012345u) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    f.values.push_back(v);
    f.values.push_back(-v);
  }
  Floats back;
  ASSERT_TRUE(FromText(ToText(f), back).parsed);
  ASSERT_EQ(back.values.size(), f.values.size());
  for (std::size_t i = 0; i < f.values.size(); ++i) ASSERT_EQ(back.values[i], f.values[i]) << i;
}

// The defaults differ from 0, false and empty, except for m_pDict, so a kept default can be told
// from a cleared member.
struct Tolerant {
  int m_iCount = 7;
  float m_fRate = 1.f;
  bool m_bFlag = true;
  std::string m_sName = "x";
  ETeam m_eTeam = ETeam::TeamA;
  std::vector<int> m_pList{9};
  std::map<int, int> m_pDict;
  std::uint8_t m_byPoints = 1;
  template <class A>
  void Visit(A& a) {
    a("m_iCount", m_iCount);
    a("m_fRate", m_fRate);
    a("m_bFlag", m_bFlag);
    a("m_sName", m_sName);
    a("m_eTeam", m_eTeam);
    a("m_pList", m_pList);
    a("m_pDict", m_pDict);
    a("m_byPoints", m_byPoints);
  }
};

TEST(RecordReader, RefusesTextsThatDoNotParseOrPassTheLimitsAndLeavesTheRecordAlone) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut short", R"({"m_iCount": 3,)"},
      {"not json", "m_iCount=3"},
      {"trailing garbage", R"({"m_iCount": 3} x)"},
      {"too deep", std::string(100, '[') + std::string(100, ']')},
      {"too deep inside a member", R"({"m_pList":)" + std::string(70, '[') + std::string(70, ']') + "}"},
      {"too long", R"({"m_sName":")" + std::string(300, 'a') + R"("})"},
  };
  eng::serial::ReadLimits limits;
  // The nested texts are 200 and 152 bytes long and fit, so they fail for their depth; the text
  // with 300 letters is the one over this limit.
  limits.maxTextBytes = 256;
  for (const Case& c : cases) {
    Tolerant t;
    // 42 is neither the default 7 nor the 3 in the texts, so the check below catches both a reset
    // and a partly applied read.
    t.m_iCount = 42;
    const auto r = FromText(c.text, t, limits);
    EXPECT_FALSE(r.parsed) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
    EXPECT_EQ(t.m_iCount, 42) << c.name;
  }
}

TEST(RecordReader, ABracketInsideATextDoesNotCountAsNesting) {
  Tolerant t;
  // The escaped quote must not end the text for the depth count, or the brace after it would count
  // as nesting too.
  const auto r = FromText(R"({"m_sName":")" + std::string(100, '[') + R"(\"{"})", t);
  ASSERT_TRUE(r.parsed) << r.error;
  EXPECT_EQ(t.m_sName, std::string(100, '[') + "\"{");
}

TEST(RecordReader, KeepsDefaultsForAbsentOrWrongMembersAndReportsThem) {
  struct Case {
    const char* text;
    IssueKind kind;  // the one issue expected
    const char* pointer;
  };
  // Each text yields exactly one issue. 3.5 is not rounded to an int, 4294967296 = 2^32 is past
  // int, 1e300 is past float's 3.4e38, and 256 and -1 are not wrapped into a byte. A dictionary
  // without m_Values is a wrong type, not unequal lengths.
  const Case cases[] = {
      {R"({"m_iCount":"3"})", IssueKind::WrongType, "/m_iCount"},
      {R"({"m_iCount":3.5})", IssueKind::WrongType, "/m_iCount"},
      {R"({"m_iCount":4294967296})", IssueKind::OutOfRange, "/m_iCount"},
      {R"({"m_fRate":1e300})", IssueKind::OutOfRange, "/m_fRate"},
      {R"({"m_fRate":null})", IssueKind::WrongType, "/m_fRate"},
      {R"({"m_bFlag":0})", IssueKind::WrongType, "/m_bFlag"},
      {R"({"m_sName":5})", IssueKind::WrongType, "/m_sName"},
      {R"({"m_pList":{"a":1}})", IssueKind::WrongType, "/m_pList"},
      {R"({"m_pDict":[1,2]})", IssueKind::WrongType, "/m_pDict"},
      {R"({"m_pDict":{"m_Keys":[1]}})", IssueKind::WrongType, "/m_pDict"},
      {R"({"m_byPoints":256})", IssueKind::OutOfRange, "/m_byPoints"},
      {R"({"m_byPoints":-1})", IssueKind::OutOfRange, "/m_byPoints"},
  };
  for (const Case& c : cases) {
    Tolerant t;
    const auto r = FromText(c.text, t);
    ASSERT_TRUE(r.parsed) << c.text;
    ASSERT_EQ(r.issues.size(), 1u) << c.text;
    EXPECT_EQ(r.issues[0].kind, c.kind) << c.text;
    EXPECT_EQ(r.issues[0].pointer, c.pointer) << c.text;
    EXPECT_EQ(t.m_iCount, 7);
    EXPECT_EQ(t.m_fRate, 1.f);
    EXPECT_TRUE(t.m_bFlag);
    EXPECT_EQ(t.m_sName, "x");
    EXPECT_EQ(t.m_pList, std::vector<int>{9});
    EXPECT_TRUE(t.m_pDict.empty());
    EXPECT_EQ(t.m_byPoints, 1);
  }
  Tolerant t;
  // Neither an unknown member nor the absent ones raise an issue.
  const auto r = FromText(R"({"unknown":1,"m_iCount":-5})", t);
  EXPECT_TRUE(r.issues.empty());
  EXPECT_EQ(t.m_iCount, -5);
  EXPECT_EQ(t.m_sName, "x");

  const auto notObject = FromText("[1,2]", t);
  EXPECT_TRUE(notObject.parsed);
  ASSERT_EQ(notObject.issues.size(), 1u);
  // An empty pointer stands for the whole document.
  EXPECT_EQ(notObject.issues[0].pointer, "");
}

TEST(RecordReader, ListElementsOfTheWrongTypeKeepTheirPlaceWithTheDefault) {
  Tolerant t;
  // "two" becomes 0, so 3 stays at index 2 instead of moving up.
  const auto r = FromText(R"({"m_pList":[1,"two",3]})", t);
  ASSERT_EQ(r.issues.size(), 1u);
  EXPECT_EQ(r.issues[0].pointer, "/m_pList/1");
  EXPECT_EQ(t.m_pList, (std::vector<int>{1, 0, 3}));
}

TEST(RecordReader, DictionariesPairUpToTheShorterArrayAndKeepTheFirstOfRepeatedKeys) {
  Tolerant t;
  // Five keys and six values give five pairs and leave 60 out. The third pair repeats key 1, so 10
  // stays and 30 is dropped; "x" is no int, so 50 is dropped as well. The unequal lengths are
  // reported before the entries.
  const auto r = FromText(R"({"m_pDict":{"m_Keys":[1,2,1,3,"x"],"m_Values":[10,20,30,40,50,60]}})", t);
  EXPECT_EQ(t.m_pDict, (std::map<int, int>{{1, 10}, {2, 20}, {3, 40}}));
  ASSERT_EQ(r.issues.size(), 3u);
  EXPECT_EQ(r.issues[0].kind, IssueKind::UnequalLengths);
  EXPECT_EQ(r.issues[1].kind, IssueKind::RepeatedKey);
  EXPECT_EQ(r.issues[1].pointer, "/m_pDict/m_Keys/2");
  EXPECT_EQ(r.issues[2].kind, IssueKind::WrongType);
  EXPECT_EQ(r.issues[2].pointer, "/m_pDict/m_Keys/4");
}

struct FreeRecord {
  EFree m_eFree = EFree::A;
  template <class A>
  void Visit(A& a) {
    a("m_eFree", m_eFree);
  }
};

TEST(RecordReader, ReportsEnumerationValuesTheGameDoesNotKnow) {
  Tolerant t;
  auto r = FromText(R"({"m_eTeam":7})", t);
  ASSERT_EQ(r.issues.size(), 1u);
  EXPECT_EQ(r.issues[0].kind, IssueKind::UnknownEnumValue);
  EXPECT_EQ(r.issues[0].pointer, "/m_eTeam");
  EXPECT_EQ(t.m_eTeam, ETeam::TeamA);
  r = FromText(R"({"m_eTeam":2})", t);
  EXPECT_TRUE(r.issues.empty());
  EXPECT_EQ(t.m_eTeam, ETeam::TeamB);

  FreeRecord f;
  EXPECT_TRUE(FromText(R"({"m_eFree":7})", f).issues.empty());
  EXPECT_EQ(static_cast<int>(f.m_eFree), 7);
}

TEST(RecordReader, InvalidUtf8InATextIsWrittenReplacedInsteadOfFailing) {
  Tolerant t;
  // The literal is split because \xff followed by b would read as one longer hex escape. The bad
  // byte comes back as EF BF BD, the UTF-8 form of U+FFFD.
  t.m_sName = "a\xff" "b";
  const std::string text = ToText(t);
  Tolerant back;
  ASSERT_TRUE(FromText(text, back).parsed) << text;
  EXPECT_EQ(back.m_sName, "a\xEF\xBF\xBD" "b");
}

}  // namespace
