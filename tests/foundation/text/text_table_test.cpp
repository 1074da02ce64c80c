/*
 * Checks the game's text table from language detection to the wording it serves. Detection turns
 * the device language and culture code into a language value, a stored choice may then replace it,
 * and each Text_ getter answers for the value that is current at the call. That value is shared by
 * the whole process, so tests that set it also put it back. Further tests walk all entries to
 * check counts, placeholders and missing translations, independent of the current language.
 */
#include "foundation/text/text_table.h"

#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "foundation/text/text_entries.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table_config.h"
#include "support/engine_fixture.h"

namespace hw {
namespace {

using eng::SystemLanguage;

// Every test starts before detection, as the process does.
class TextTableTest : public ::testing::Test {
 protected:
  void SetUp() override { TextTable::SetCurrentLanguage(static_cast<int>(Language::None)); }
  // Put back afterwards as well, because suites without this fixture run in the same process.
  void TearDown() override { TextTable::SetCurrentLanguage(static_cast<int>(Language::None)); }
};

// --- detection -------------------------------------------------------------------------------

struct DetectionCase {
  SystemLanguage system;
  const char* culture;
  Language expected;
};
// Without this GoogleTest would print the struct as raw bytes; the casts show the enum's number.
void PrintTo(const DetectionCase& c, std::ostream* os) {
  *os << "system " << static_cast<int>(c.system) << " culture \"" << c.culture << "\"";
}

class LanguageDetection : public ::testing::TestWithParam<DetectionCase> {};

// Passes both inputs by hand and looks only at the result, so neither a running engine nor the
// current language is needed.
TEST_P(LanguageDetection, TakesTheFirstLanguageThatDeviceOrCultureNames) {
  const DetectionCase& c = GetParam();
  EXPECT_EQ(TextTable::DetectLanguage(c.system, c.culture), c.expected)
      << "system " << static_cast<int>(c.system) << ", culture " << c.culture;
}

// Languages are tried one after the other, and each try accepts either the device language or the
// culture code. A German device with "fr" gives French because French is tried before German; a
// Japanese device with "tr" stays Japanese because Turkish is tried last. Dutch has no texts of
// its own, so with "pt" the culture decides and with "nl" the result is English.
INSTANTIATE_TEST_SUITE_P(
    Matrix, LanguageDetection,
    ::testing::Values(
        // Each language by its system language alone, and by its culture code alone.
        DetectionCase{SystemLanguage::French, "en", Language::French},
        DetectionCase{SystemLanguage::Japanese, "en", Language::Japanese},
        DetectionCase{SystemLanguage::Italian, "en", Language::Italian},
        DetectionCase{SystemLanguage::Korean, "en", Language::Korean},
        DetectionCase{SystemLanguage::Spanish, "en", Language::Spanish},
        DetectionCase{SystemLanguage::Russian, "en", Language::Russian},
        DetectionCase{SystemLanguage::German, "en", Language::German},
        DetectionCase{SystemLanguage::Portuguese, "en", Language::Portuguese},
        DetectionCase{SystemLanguage::Turkish, "en", Language::Turkish},
        DetectionCase{SystemLanguage::English, "fr", Language::French},
        DetectionCase{SystemLanguage::English, "ja", Language::Japanese},
        DetectionCase{SystemLanguage::English, "it", Language::Italian},
        DetectionCase{SystemLanguage::English, "ko", Language::Korean},
        DetectionCase{SystemLanguage::English, "es", Language::Spanish},
        DetectionCase{SystemLanguage::English, "ru", Language::Russian},
        DetectionCase{SystemLanguage::English, "de", Language::German},
        DetectionCase{SystemLanguage::English, "pt", Language::Portuguese},
        DetectionCase{SystemLanguage::English, "tr", Language::Turkish},
        // Where they disagree, the earlier test wins.
        DetectionCase{SystemLanguage::German, "fr", Language::French},
        DetectionCase{SystemLanguage::Turkish, "ja", Language::Japanese},
        DetectionCase{SystemLanguage::Japanese, "tr", Language::Japanese},
        DetectionCase{SystemLanguage::Dutch, "pt", Language::Portuguese},
        // Chinese in any form, and everything else, is English.
        DetectionCase{SystemLanguage::Chinese, "zh", Language::English},
        DetectionCase{SystemLanguage::ChineseSimplified, "zh", Language::English},
        DetectionCase{SystemLanguage::ChineseTraditional, "zh", Language::English},
        DetectionCase{SystemLanguage::English, "en", Language::English},
        DetectionCase{SystemLanguage::Dutch, "nl", Language::English},
        DetectionCase{SystemLanguage::Unknown, "", Language::English}));

using DetectionOnTheDevice = testing_support::EngineTest;

TEST_F(DetectionOnTheDevice, ReadsTheRunningEnginesLanguageAndCulture) {
  // Dutch matches no language in the table, so the Korean result can only come from the culture
  // code.
  engine.application().systemLanguage = SystemLanguage::Dutch;
  engine.application().cultureCode = "ko";
  TextTable::DetectSystemLanguage();
  EXPECT_EQ(TextTable::CurrentLanguage(), static_cast<int>(Language::Korean));
  // This fixture is the engine's and does not reset the language, so the test does it. The check
  // above is an EXPECT, so this line is reached even when it fails.
  TextTable::SetCurrentLanguage(static_cast<int>(Language::None));
}

// --- the stored choice -------------------------------------------------------------------------

struct StoredCase {
  const char* name;
  SystemLanguage device;
  // A plain int, so that rows can hold values outside the enum, such as 12 and -3.
  int stored;
  int expected;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

// The base fixture already derives from Test, so the parameter is added through WithParamInterface
// and not TestWithParam.
class StoredChoice : public TextTableTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredChoice, OverridesTheDetectedLanguage) {
  const StoredCase& c = GetParam();
  // A local Application stands in for the device, so no engine has to run; the empty culture
  // leaves the decision to the system language.
  eng::Application device;
  device.systemLanguage = c.device;
  device.cultureCode = "";
  // Detection has to come first: a stored 0 changes nothing, so the row that expects German relies
  // on the value set here.
  TextTable::DetectSystemLanguage(device);
  TextTable::Instance().LoadSavedLanguage(c.stored);
  EXPECT_EQ(TextTable::CurrentLanguage(), c.expected);
}

// Stored 0 keeps the detected German, 9. Stored 1, Chinese, turns into English, 2, even though the
// device is French. A real choice such as 8 wins over the device's 3. Values outside the languages
// pass through unchanged, with no clamping.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredChoice,
    ::testing::Values(StoredCase{"NoneKeepsTheDetectedLanguage", SystemLanguage::German, 0, 9},
                      StoredCase{"ChineseBecomesEnglish", SystemLanguage::French, 1, 2},
                      StoredCase{"RussianOnAFrenchDevice", SystemLanguage::French, 8, 8},
                      StoredCase{"EnglishOnAJapaneseDevice", SystemLanguage::Japanese, 2, 2},
                      StoredCase{"AValueNoLanguageNamesIsKept", SystemLanguage::English, 12, 12},
                      StoredCase{"ANegativeValueIsKept", SystemLanguage::English, -3, -3}),
    [](const ::testing::TestParamInfo<StoredCase>& param) { return std::string(param.param.name); });

// The getter, not the loading, deals with the odd value: 12 is kept as current and the lookup
// falls back to Chinese.
TEST_F(TextTableTest, AStoredValueNoLanguageNamesServesTheChineseForms) {
  TextTable::Instance().LoadSavedLanguage(12);
  EXPECT_EQ(TextTable::Text_FragGrenade(), "破片手雷");
}

// --- the seven texts given in every language -----------------------------------------------------

struct SevenForms {
  // An int because the rows include values that the enum does not name.
  int language;
  const char* fragGrenade;
  const char* attackSpeedFaster;  // composed with Quick Attack
  const char* quickAttack;
  const char* uzi;
  const char* mcxSpear;
  const char* m1a;
};
void PrintTo(const SevenForms& f, std::ostream* os) { *os << "language " << f.language; }

class EveryLanguage : public TextTableTest, public ::testing::WithParamInterface<SevenForms> {};

// Covers seven getters with six expected fields; MP5K reads the same in each language, so it is
// compared with a literal.
TEST_P(EveryLanguage, ServesTheFormsOfItsLanguage) {
  const SevenForms& f = GetParam();
  TextTable::SetCurrentLanguage(f.language);
  EXPECT_EQ(TextTable::Text_FragGrenade(), f.fragGrenade);
  EXPECT_EQ(TextTable::Text_QuickAttack(), f.quickAttack);
  EXPECT_EQ(TextTable::Text_AttackSpeedFasterDesc(), f.attackSpeedFaster);
  EXPECT_EQ(TextTable::Text_MP5K(), "MP5K");
  EXPECT_EQ(TextTable::Text_UZI(), f.uzi);
  EXPECT_EQ(TextTable::Text_MCXSpear(), f.mcxSpear);
  EXPECT_EQ(TextTable::Text_M1A(), f.m1a);
}

// Rows 0 and 1 are equal because the state before detection serves Chinese too. The sign between
// name and description belongs to each language's own form: French has " : " while German and
// Russian have the full-width colon. Weapon names differ only in places, such as "УЗИ" in Russian
// or the MCX in Japanese and Korean.
INSTANTIATE_TEST_SUITE_P(
    SevenTexts, EveryLanguage,
    ::testing::Values(
        SevenForms{0, "破片手雷", "快速攻击：攻击速度变得更快", "快速攻击", "UZI", "MCX Spear", "春田 M1A"},
        SevenForms{1, "破片手雷", "快速攻击：攻击速度变得更快", "快速攻击", "UZI", "MCX Spear", "春田 M1A"},
        SevenForms{2, "Frag Grenade", "Quick Attack: Attack speed becomes faster", "Quick Attack", "UZI", "MCX Spear",
                   "M1A"},
        SevenForms{3, "Grenade à fragmentation", "Attaque Rapide : vitesse d'attaque plus rapide", "Attaque Rapide",
                   "UZI", "MCX Spear", "M1A"},
        SevenForms{4, "手榴弾", "高速攻撃：攻撃速度が速くなった", "高速攻撃", "UZI", "MCX スピア", "M1A"},
        SevenForms{5, "Granata a frammentazione", "Attacco Rapido : velocità d'attacco più veloce", "Attacco Rapido",
                   "UZI", "MCX Spear", "M1A"},
        SevenForms{6, "수류탄", "신속한 공격：공격 속도가 빨라졌습니다", "신속한 공격", "UZI", "MCX 스피어", "M1A"},
        SevenForms{7, "Granada de fragmentación", "Ataque Rápido : velocidad de ataque más rápida", "Ataque Rápido",
                   "UZI", "MCX Spear", "M1A"},
        SevenForms{8, "Фугасная граната", "Быстрая атака：Скорость атаки увеличена", "Быстрая атака", "УЗИ",
                   "MCX Spear", "M1A"},
        SevenForms{9, "Splittergranate", "Schnellangriff：Angriffsgeschwindigkeit ist schneller", "Schnellangriff",
                   "UZI", "MCX Spear", "M1A"},
        SevenForms{10, "Granada de Fragmentação", "Ataque Rápido : velocidade de ataque mais rápida", "Ataque Rápido",
                   "UZI", "MCX Spear", "M1A"},
        SevenForms{11, "Parçalı El Bombası", "Hızlı Saldırı：Saldırı hızı daha hızlı", "Hızlı Saldırı", "UZI",
                   "MCX Spear", "M1A"},
        // Outside 0..11 the Chinese forms are served.
        SevenForms{12, "破片手雷", "快速攻击：攻击速度变得更快", "快速攻击", "UZI", "MCX Spear", "春田 M1A"},
        SevenForms{-1, "破片手雷", "快速攻击：攻击速度变得更快", "快速攻击", "UZI", "MCX Spear", "春田 M1A"}));

// Relies on the fixture's SetUp alone; nothing in the body sets a language.
TEST_F(TextTableTest, BeforeDetectionTheChineseFormIsServed) {
  EXPECT_EQ(TextTable::CurrentLanguage(), static_cast<int>(Language::None));
  EXPECT_EQ(TextTable::Text_FragGrenade(), "破片手雷");
}

// --- composed texts and patterns ---------------------------------------------------------------

TEST_F(TextTableTest, AComposedTextEmbedsItsNameInTheSameLanguage) {
  TextTable::SetCurrentLanguage(static_cast<int>(Language::English));
  EXPECT_EQ(TextTable::Text_AttackSpeedFasterDesc(), "Quick Attack: Attack speed becomes faster");
  // The full-width colon is part of the stored English form and must match exactly.
  EXPECT_EQ(TextTable::Text_IceWallDesc(), "Ice Wall：Throw an ice block, forming an ice wall upon hitting the ground");
  EXPECT_EQ(TextTable::Text_StrengthDescription(), "Strength: Increase attack power");
  // Switching language after the English reads shows that an earlier composed result is not handed
  // out again.
  TextTable::SetCurrentLanguage(static_cast<int>(Language::French));
  EXPECT_EQ(TextTable::Text_AttackSpeedFasterDesc(), "Attaque Rapide : vitesse d'attaque plus rapide");
}

// Filling takes two steps: the getter returns the pattern in the current language, and FormatText
// puts the values in. The value may itself come from the table, as with "Summon {0}" and Roshi.
TEST_F(TextTableTest, PatternsFilledWithTableTexts) {
  TextTable::SetCurrentLanguage(static_cast<int>(Language::English));
  EXPECT_EQ(FormatText(TextTable::Text_SummonFormat(), TextTable::Text_Roshi()), "Summon Roshi");
  EXPECT_EQ(FormatText(TextTable::Text_GradeGreenFormat(), TextTable::Text_Katana()), "Katana green");
  // White is the plain grade, so its English pattern adds no word to the name.
  EXPECT_EQ(FormatText(TextTable::Text_GradeWhiteFormat(), TextTable::Text_Katana()), "Katana");
  // One decimal with halves rounded away from zero turns 3.25 into 3.3.
  EXPECT_EQ(FormatText(TextTable::Text_SecondsUntilMaturityFormat(), 3.25f), "3.3 seconds left until maturity");
  // The 99 does not appear, because the English pattern shows no second value. Callers still have
  // to pass it, or the 7 would no longer be the third argument.
  EXPECT_EQ(FormatText(TextTable::Text_BackpackArmorEffectsFormat(), 5, 99, 7),
            "Backpack capacity increased 5\nAttack Power reduced\nHealth reduced 7");
  // A caller that passes too few values sees the placeholder, not a failure.
  EXPECT_EQ(FormatText(TextTable::Text_RestoreHealthOverTimeFormat(), 2), "Restore {1} health every 2 seconds for {2} seconds");
}

// --- the table as a whole ------------------------------------------------------------------------

TEST(TextTableContents, HoldsEveryTextInItsGroup) {
  // Compared as a list, so the order of the groups counts as well as their sizes. The sizes add up
  // to 704, and so do the three kinds below: 616 + 67 + 21. Adding one text therefore means
  // changing its group's count, both totals and the count of its kind.
  const std::vector<std::pair<std::string, int>> expected = {
      {"Weapon names", 73}, {"Other item names", 44}, {"Building-block names", 48}, {"Item descriptions", 45},
      {"Magic and skill names", 60}, {"Magic descriptions", 59}, {"Attribute names", 8},
      {"Talent descriptions", 8}, {"Character-type names", 9}, {"Vehicle names", 2}, {"Map names", 11},
      {"Weapon-family and armour-class names", 22}, {"Grade patterns", 7}, {"Required attributes", 1},
      {"Lobby", 17}, {"Ladder titles", 7}, {"Level-select panel", 34}, {"In-game panel", 32},
      {"Squad commands", 20}, {"Settings panel", 19}, {"Items, storage, crafting and shop", 50},
      {"Heroes, partners and talents", 26}, {"Quests and portals", 13},
      {"Dialogs, rewards, adverts and saving", 25}, {"Prompts and messages in the world", 52},
      {"Loading tips", 11}, {"Platform notices", 1}};
  // Titles are copied into strings so that both lists have the same type and can be compared
  // directly.
  std::vector<std::pair<std::string, int>> actual;
  for (const TextGroup& group : TextGroups()) actual.emplace_back(std::string(group.title), group.count);
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(TextEntries().size(), 704u);
  // The constant is checked beside the real size, so that the two cannot drift apart.
  EXPECT_EQ(kTextCount, 704u);

  std::map<TextKind, int> kinds;
  // A kind seen for the first time starts at 0, since operator[] creates a zero count.
  for (const TextEntry& entry : TextEntries()) ++kinds[entry.kind];
  EXPECT_EQ(kinds[TextKind::Plain], 616);
  EXPECT_EQ(kinds[TextKind::Composed], 67);
  EXPECT_EQ(kinds[TextKind::Neutral], 21);
}

struct ExactCase {
  // A function pointer and not the text itself: the getter then runs inside the test, after
  // English is set. A call in the table would read the text when the parameters are built, under
  // whatever language is current then.
  std::string_view (*getter)();
  const char* expected;
};
// PrintToString puts the text in quotes and escapes line breaks, so blanks at the ends and breaks
// can be seen in the output.
void PrintTo(const ExactCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.expected)); }

class ExactEnglishForm : public TextTableTest, public ::testing::WithParamInterface<ExactCase> {};

TEST_P(ExactEnglishForm, KeepsItsBlanksBreaksAndPunctuation) {
  TextTable::SetCurrentLanguage(static_cast<int>(Language::English));
  EXPECT_EQ(GetParam().getter(), GetParam().expected);
}

// Blanks at either end, line breaks, runs of spaces and full-width signs are all part of these
// forms, so trimming or tidying one of them fails its row. No name function is given, so
// GoogleTest numbers the rows, and inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Whitespace, ExactEnglishForm,
    ::testing::Values(
        ExactCase{&TextTable::Text_WaitingForOtherPlayers, "Waiting for other players..."},
        ExactCase{&TextTable::Text_WhichOne, "Which one？"},
        ExactCase{&TextTable::Text_WatchAnAdToGet, "Watch an ad to get "},
        ExactCase{&TextTable::Text_NumOfRedTeam, "Num of Red Team "},
        ExactCase{&TextTable::Text_SetupComplete, "    Setup complete"},
        ExactCase{&TextTable::Text_WatchAdToGetIt, "  watch ad \nto get it"},
        ExactCase{&TextTable::Text_ConditionNotMet, " (Condition not met)"},
        ExactCase{&TextTable::Text_UnableToMoveForRepair, "Unable to move\n for repair"},
        ExactCase{&TextTable::Text_RawMaterialHeading, "\n\nRaw material :"},
        ExactCase{&TextTable::Text_AddedToTaskLogFormat, "\"{0}\" has been added to the task log"},
        ExactCase{&TextTable::Text_OpenAfterQuestFormat, "Need to be opened after completing the task \"{0}\""},
        ExactCase{&TextTable::Text_LimbHealthSpeedEffectsFormat,
                  "Limb damage reduced to {0} times\nHealth increased {1} \nMove speed increased {2}{3}"},
        ExactCase{&TextTable::Text_LabelValuePairsFormat,
                  "{0} {1}、{2} {3}、{4} {5}、{6} {7}、\n{8} {9}、{10} {11}、{12} {13}、{14} {15}、"},
        ExactCase{&TextTable::Text_RequiredAbilityFormat,
                  "\n\nnecessary ability value\nStamina^{0}^, Mana^{1}^,\nIntellect^{2}^, Glamour^{3}^, Fortune^{4}^"},
        ExactCase{&TextTable::Text_BackpackStatsFormat,
                  "Health {0}/{1}     Attack power {2}\nMove Speed {3}                    Head damage {4}%\n"
                  "Chest damage {5}%      Limb damage {6}%\nLV {7}                             Exp {8}\n"},
        ExactCase{&TextTable::Text_SettleKillStatsFormat, "{0} : Total defeat {1}  Head Shot {2}  Melee kill {3}"}));

// Texts that read alike in English keep a getter each, so that other languages can word them
// differently. Merging two entries because their English is equal would take that away.
TEST_F(TextTableTest, EqualEnglishFormsAreSeparateTexts) {
  TextTable::SetCurrentLanguage(static_cast<int>(Language::English));
  EXPECT_EQ(TextTable::Text_Axe(), "Axe");
  EXPECT_EQ(TextTable::Text_AxeFamily(), "Axe");
  EXPECT_EQ(TextTable::Text_Leave(), TextTable::Text_LeaveJButton());
  EXPECT_EQ(TextTable::Text_ConfirmDialog(), TextTable::Text_ConfirmDailySign());
  EXPECT_EQ(TextTable::Text_Shop(), TextTable::Text_ShopTitle());
  std::set<std::string_view> names;
  // insert reports false for a name already in the set, so the first repeated entry name fails and
  // is printed.
  for (const TextEntry& entry : TextEntries()) EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
}

// Returns the distinct placeholders of a form, with their alignment and format. As a set it
// ignores order and repetition, so a translation may move "{1}" before "{0}" but may not turn
// "{0:F1}" into "{0}". Escaped braces are removed first: "{{{0}}}" becomes "{0}", while "{{0}}"
// becomes "0" and counts as no placeholder.
std::set<std::string> Placeholders(std::string_view form) {
  std::string text(form);
  for (const char* pair : {"{{", "}}"}) {
    // The search goes on from the same position, because erasing pulls the following text into it;
    // "{{{{" is thus removed as two pairs.
    for (std::size_t at = text.find(pair); at != std::string::npos; at = text.find(pair, at)) text.erase(at, 2);
  }
  // Needs digits, then an optional width and an optional format without braces, so "{a}" is not
  // matched. Static, so the pattern is built once and not for each form.
  static const std::regex item(R"(\{\d+\s*(,\s*-?\d+\s*)?(:[^{}]*)?\})");
  std::set<std::string> found;
  // The iterator points into the string it walks, so it is given the named local copy, which
  // outlives the loop.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

TEST(TextTableContents, EveryFormKeepsThePlaceholdersOfItsEnglishForm) {
  for (const TextEntry& entry : TextEntries()) {
    // English is the reference that the other languages' forms are measured against.
    const std::set<std::string> english = Placeholders(SelectForm(entry, static_cast<int>(Language::English)));
    // A composed text has exactly one gap, filled by the entry that ref points to. That entry must
    // be Plain, so composing stops after one level and cannot run in a circle.
    if (entry.kind == TextKind::Composed) {
      EXPECT_EQ(english, std::set<std::string>{"{0}"}) << entry.name;
      EXPECT_EQ(TextEntries()[static_cast<std::size_t>(entry.ref)].kind, TextKind::Plain) << entry.name;
    }
    for (int value = 1; value <= kLanguageCount; ++value) {
      // Languages that still lack a form are passed over here; the last test counts them.
      if (!HasForm(entry, static_cast<Language>(value))) continue;
      // Language values start at 1 and the forms at 0, so French, value 3, is forms[2].
      EXPECT_EQ(Placeholders(entry.forms[static_cast<std::size_t>(value - 1)]), english)
          << entry.name << " in " << LanguageName(static_cast<Language>(value));
    }
  }
}

TEST(TextTableContents, NoTextIsEmptyInAnyLanguageValue) {
  for (const TextEntry& entry : TextEntries()) {
    // Runs from -1 to one past the last language, so it takes in None and a value beyond each end.
    // EntryText must find something to show for all of them, also where a language has no form of
    // its own.
    for (int value = -1; value <= kLanguageCount + 1; ++value)
      EXPECT_FALSE(EntryText(entry, value).empty()) << entry.name << " in language value " << value;
  }
}

TEST(TextTableContents, NeutralTextsHaveOneFormForEveryLanguage) {
  for (const TextEntry& entry : TextEntries()) {
    if (entry.kind != TextKind::Neutral) continue;
    // Index 1 is the English slot, since English has the value 2; each form, English included, is
    // compared with it.
    for (std::string_view form : entry.forms) EXPECT_EQ(form, entry.forms[1]) << entry.name;
  }
}

// Turns into a hard check when the generator's REQUIRE_COMPLETE is switched on; until then it
// reports how many forms each language still lacks.
TEST(TextTableContents, EveryLanguageHasItsOwnFormOfEveryText) {
  // Keyed by language name; a language with no gaps gets no entry, so an empty map means a
  // complete table.
  std::map<std::string, int> missing;
  for (const TextEntry& entry : TextEntries()) {
    for (int value = 1; value <= kLanguageCount; ++value) {
      const auto language = static_cast<Language>(value);
      if (!HasForm(entry, language)) ++missing[std::string(LanguageName(language))];
    }
  }
  // GTEST_SKIP returns from the test, so with the flag off the final check is reached only by a
  // complete table. With the flag on this branch is passed over, and a single missing form fails
  // the test.
  if (!kTextTableRequiresComplete && !missing.empty()) {
    std::string report;
    // Each language adds its name and its count, closed by a semicolon, so three missing forms
    // read as the name followed by "3;".
    for (const auto& [language, count] : missing) report += " " + language + " " + std::to_string(count) + ";";
    GTEST_SKIP() << "translations still missing (forms per language):" << report;
  }
  EXPECT_TRUE(missing.empty());
}

}  // namespace
}  // namespace hw
