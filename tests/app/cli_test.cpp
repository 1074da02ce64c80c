// The runner's parse: numeric options, verbs at every level, and where content is found.

#include "app/cli.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_cli_fixture.h"
#include "temp_dir.h"

namespace {

using testing_support::RunCli;

// When the text has no newline, find returns npos and substr then yields the whole text, so a
// one-line message works too.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Each option is tried with eight malformed values and then with its own values outside the range.
// Every refusal must exit with 2, name the option, its range and the value as typed, show the
// usage of the right verb and print nothing to the output.
TEST(Cli, EveryNumericOptionRefusesWhatIsNoFiniteDecimalInItsRange) {
  struct Option {
    // The verb is a list because an option may belong to a nested verb such as dump quality. The
    // range is the exact wording expected in the message.
    std::vector<std::string> verb;
    std::string name, range;
    std::vector<std::string> outOfRange;
  };
  // An option has one row per verb, as its range can differ: --seconds ends at 86400 under play
  // and at 3600 under scenario lifecycle. For --frames, 9223372036854775808 is one more than a
  // signed 64-bit integer holds, so it must be refused and not wrap, and 1e3 is refused because
  // whole numbers take no exponent.
  const Option options[] = {
      {{"play"}, "--seed", "a whole number from 0 to 4294967295", {"-1", "4294967296", "1.5"}},
      {{"play"}, "--frames", "a whole number from 0 to 86400000", {"-3", "86400001", "9223372036854775808", "1e3"}},
      {{"play"}, "--seconds", "a decimal number from 0 to 86400", {"-0.5", "1e9", "143165580.54", "86400.01", "1e999"}},
      {{"play"}, "--delta", "a decimal number from 0.001 to 1", {"-0.1", "0", "0.0009", "1.5"}},
      {{"dump", "quality"}, "--level", "a whole number from -2147483648 to 2147483647",
       {"-2147483649", "2147483648"}},
      {{"scenario", "lifecycle"}, "--seconds", "a decimal number from 0 to 3600", {"-1", "3600.5"}},
      {{"scenario", "lifecycle"}, "--kill-at", "a decimal number from 0 to 86400", {"-1", "1e9"}},
      {{"scenario", "lifecycle"}, "--seed", "a whole number from 0 to 4294967295", {"-1", "4294967296"}},
  };
  for (const Option& o : options) {
    std::vector<std::string> values = {"nan", "inf", "-inf", "", "0x10", " 1", "1e", "."};
    values.insert(values.end(), o.outOfRange.begin(), o.outOfRange.end());
    for (const std::string& value : values) {
      SCOPED_TRACE(o.name + " '" + value + "'");
      std::vector<std::string> args = o.verb;
      // The value is an argument of its own, so a text such as -1 must reach the option as its
      // value and not be read as another option.
      args.insert(args.end(), {o.name, value});
      const auto r = RunCli(args);
      EXPECT_EQ(r.code, 2);
      EXPECT_EQ(FirstLine(r.err), "error: " + o.name + ": expected " + o.range + ", not '" + value + "'");
      // The usage line is built from the verb path, so an error under dump quality must show the
      // usage of that verb and not that of the whole program.
      std::string usage = "Usage: harlowin";
      for (const std::string& v : o.verb) usage += " " + v;
      EXPECT_NE(r.err.find(usage + " [OPTIONS]"), std::string::npos) << r.err;
      EXPECT_EQ(r.out, "") << "nothing ran";
    }
  }
}

TEST(Cli, TheEndsOfEachRangeAreAccepted) {
  // The play runs share one temporary data directory, which keeps them off the data directory they
  // would otherwise use.
  testing_support::TempDir dir;
  const std::string d = dir.path().string();
  // Zero frames and zero seconds are valid lengths and must end with success. The last row also
  // gives the smallest delta as 1e-3, since decimal options accept an exponent.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"play", "--accept-privacy", "--frames", "0", "--seed", "0", "--delta", "0.001"},
        {"play", "--accept-privacy", "--frames", "1", "--seed", "4294967295", "--delta", "1"},
        {"play", "--accept-privacy", "--seconds", "0", "--delta", "1e-3"}}) {
    std::vector<std::string> withData = args;
    withData.insert(withData.end(), {"--data-dir", d});
    const auto r = RunCli(withData);
    EXPECT_EQ(r.code, 0) << r.err;
  }
  // These are both ends of the signed 32-bit range, then a negative zero and an explicit plus
  // sign.
  for (const char* level : {"-2147483648", "2147483647", "-0", "+3"})
    EXPECT_EQ(RunCli({"dump", "quality", "--level", level}).code, 0) << level;
}

TEST(Cli, DecimalTextsParseOnlyInTheirPlainForms) {
  struct Case {
    const char* text;
    bool integer, real;
    double value;
  };
  // Each text accepted as an integer is accepted as a real too, but not the other way round.
  // 9223372036854775808 is 2 to the power 63: too large for the 64-bit integer, yet exact as a
  // double. 1e999 is beyond a double and is refused instead of becoming infinity.
  const Case cases[] = {
      {"0", true, true, 0},        {"+7", true, true, 7},          {"-0", true, true, 0},
      {"007", true, true, 7},      {"1.5", false, true, 1.5},      {".5", false, true, 0.5},
      {"5.", false, true, 5},      {"1e3", false, true, 1000},     {"2.5E-1", false, true, 0.25},
      {"", false, false, 0},       {" 1", false, false, 0},        {"1 ", false, false, 0},
      {"nan", false, false, 0},    {"inf", false, false, 0},       {"infinity", false, false, 0},
      {"0x10", false, false, 0},   {"1e", false, false, 0},        {"e3", false, false, 0},
      {".", false, false, 0},      {"1..2", false, false, 0},      {"--1", false, false, 0},
      {"1e999", false, false, 0},  {"9223372036854775808", false, true, 9223372036854775808.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects -99, so a parser that reports success without writing its result is caught.
    std::int64_t i = -99;
    double d = -99;
    EXPECT_EQ(app::ParseDecimalInteger(c.text, i), c.integer);
    EXPECT_EQ(app::ParseDecimalReal(c.text, d), c.real);
    if (c.integer) {
      EXPECT_EQ(static_cast<double>(i), c.value);
    }
    if (c.real) {
      // Exact comparison works because every accepted value in the table, such as 0.25 or 1000,
      // has an exact binary form.
      EXPECT_EQ(d, c.value);
    }
  }
}

TEST(Cli, AnUnknownOrMissingVerbNamesItselfAndListsTheVerbsOfItsLevel) {
  struct Case {
    std::vector<std::string> args;
    std::string firstLine, usage;
  };
  // The first line is compared whole, so a verb added, removed or moved in the runner has to
  // change here too. The usage is only searched for, so its beginning is enough.
  const Case cases[] = {
      {{"fly"}, "error: unknown verb 'fly'; verbs: play, dump, prefs, save, scenario, ui", "Usage: harlowin [OPTIONS]"},
      {{"dump", "nothing"},
       "error: unknown verb 'nothing' of 'dump'; verbs: texts, static, magics, items, characters, vehicles, props, "
       "scenes, paths, quality, trees, transitions, pools, casts, map, dialogue",
       "Usage: harlowin dump"},
      {{"prefs", "nuke"}, "error: unknown verb 'nuke' of 'prefs'; verbs: get, list, delete-all", "Usage: harlowin prefs"},
      {{"save", "load"}, "error: unknown verb 'load' of 'save'; verbs: show, check", "Usage: harlowin save"},
      {{}, "error: a verb is needed; verbs: play, dump, prefs, save, scenario, ui", "Usage: harlowin [OPTIONS]"},
      {{"save"}, "error: a verb is needed after 'save'; verbs: show, check", "Usage: harlowin save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    const auto r = RunCli(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(FirstLine(r.err), c.firstLine);
    EXPECT_NE(r.err.find(c.usage), std::string::npos) << r.err;
  }
  EXPECT_EQ(RunCli({"dump", "--help"}).code, 0) << "help needs no verb";
}

TEST(Cli, ContentIsFoundThroughTheEnvironmentThenTheInstallPrefixThenTheSourceTree) {
  testing_support::TempDir dir;
  const auto installed = dir.path() / "prefix" / "share" / "harlowin" / "content";
  std::filesystem::create_directories(installed);
  // Only the installed content directory is created, not the executable. The choice works from the
  // path alone: from prefix/bin/harlowin to prefix/share/harlowin/content.
  const auto exe = dir.path() / "prefix" / "bin" / "harlowin";
  const auto source = dir.path() / "src" / "content";
  // The environment's value wins even though the test never creates that directory and an
  // installed one exists.
  EXPECT_EQ(app::ChooseContentDir("/from/env", exe, source), "/from/env");
  EXPECT_EQ(app::ChooseContentDir("", exe, source), installed);
  // There is no share directory beside this bin, so the source tree is the last resort. It is
  // returned although it was not created, and an empty executable path ends there as well.
  EXPECT_EQ(app::ChooseContentDir("", dir.path() / "elsewhere" / "bin" / "harlowin", source), source);
  EXPECT_EQ(app::ChooseContentDir("", "", source), source);
}

}  // namespace
