/*
 * Runs the text dump through the command line and checks its two shapes: with a language it is one
 * flat object from getter name to text, without one it is an object of such objects by language.
 * Bad arguments must give the bad input code and a helpful message on the error stream.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"

namespace app {
namespace {

using Outcome = testing_support::CliOutcome;
using testing_support::RunCli;

TEST(DumpTexts, PrintsEveryTextOfOneLanguageByGetterName) {
  const Outcome result = RunCli({"dump", "texts", "--lang", "English"});
  ASSERT_EQ(result.code, kOk) << result.err;
  // Parsed as ordered JSON so that the first key is the first one printed.
  const auto texts = nlohmann::ordered_json::parse(result.out);
  EXPECT_EQ(texts.size(), 704u);
  EXPECT_EQ(texts.begin().key(), "Text_AACHoneyBadger");
  EXPECT_EQ(texts["Text_BackpackIsFullPickupFailed"], "Backpack is full. Pickup failed.");
  EXPECT_EQ(texts["Text_AttackSpeedFasterDesc"], "Quick Attack: Attack speed becomes faster");
  // The leading blanks, the blank before the line break and the break itself belong to the text
  // and must come through untrimmed.
  EXPECT_EQ(texts["Text_WatchAdToGetIt"], "  watch ad \nto get it");
}

TEST(DumpTexts, PrintsEveryLanguageWhenNoneIsChosen) {
  const Outcome result = RunCli({"dump", "texts"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto all = nlohmann::ordered_json::parse(result.out);
  std::vector<std::string> languages;
  for (const auto& [language, texts] : all.items()) {
    // Collected in printed order, so the comparison below fixes the order of the languages as well
    // as their names.
    languages.push_back(language);
    EXPECT_EQ(texts.size(), 704u) << language;
  }
  EXPECT_EQ(languages, (std::vector<std::string>{"Chinese", "English", "French", "Japanese", "Italian", "Korean",
                                                 "Spanish", "Russian", "German", "Portuguese", "Turkish"}));
  EXPECT_EQ(all["Japanese"]["Text_MCXSpear"], "MCX スピア");
  EXPECT_EQ(all["Chinese"]["Text_M1A"], "春田 M1A");
}

TEST(DumpTexts, RejectsAnUnknownLanguageWithItsUsage) {
  // None is refused like an unknown name, and french shows that case counts, since French is
  // accepted.
  for (const char* name : {"Klingon", "None", "french"}) {
    const Outcome result = RunCli({"dump", "texts", "--lang", name});
    EXPECT_EQ(result.code, kBadInput) << name;
    EXPECT_NE(result.err.find("Usage: harlowin dump texts"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
  }
}

TEST(Dump, NeedsATableToPrint) {
  const Outcome result = RunCli({"dump"});
  EXPECT_EQ(result.code, kBadInput);
  EXPECT_NE(result.err.find("texts"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace app
