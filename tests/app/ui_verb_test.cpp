// `harlowin ui`: its actions and dates as written, the running device clock, and whole runs from
// the first screen with their JSON and exit codes.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ui_actions.h"
#include "engine/core/application.h"
#include "run_cli_fixture.h"
#include "temp_dir.h"

namespace {

using app::ParseDeviceDate;
using app::ParseUiAction;
using app::UiActionKind;
using testing_support::RunCli;

// Which parsed fields carry meaning depends on the verb, so each block checks just those its own
// verb fills. All calls share one reason string, which is printed when a parse is refused.
TEST(UiActions, WellFormedActionsKeepTheirParts) {
  std::string why;
  // The text splits at the colon into a verb and the rest, at '=' into path and value, and at the
  // comma into x and y. The slash inside Root/Pad is part of the path and splits nothing here.
  const auto drag = ParseUiAction("drag:Root/Pad=-40.5,12", why);
  ASSERT_TRUE(drag) << why;
  EXPECT_EQ(drag->kind, UiActionKind::Drag);
  EXPECT_EQ(drag->path, "Root/Pad");
  EXPECT_FLOAT_EQ(drag->x, -40.5f);
  EXPECT_FLOAT_EQ(drag->y, 12.f);

  // The path ends at the first '=': a typed text may hold more of them.
  const auto type = ParseUiAction("type:TeamACountInputField=a=b", why);
  ASSERT_TRUE(type) << why;
  EXPECT_EQ(type->path, "TeamACountInputField");
  EXPECT_EQ(type->value, "a=b");

  // A '#' picks an option by number, so "#3" gives index 3. Without it the index is -1, which
  // tells a reader of the action that value holds the option's text, spaces included.
  const auto byIndex = ParseUiAction("select:Mode=#3", why);
  ASSERT_TRUE(byIndex) << why;
  EXPECT_EQ(byIndex->index, 3);
  const auto byText = ParseUiAction("select:Mode=Kill All", why);
  ASSERT_TRUE(byText) << why;
  EXPECT_EQ(byText->index, -1);
  EXPECT_EQ(byText->value, "Kill All");

  const auto toggle = ParseUiAction("toggle:Flag=off", why);
  ASSERT_TRUE(toggle) << why;
  EXPECT_FALSE(toggle->on);
  // The leading slash is kept, so a path from the root can still be told from a relative one.
  const auto root = ParseUiAction("tap:/LobbyRoot/StartMatch", why);
  ASSERT_TRUE(root) << why;
  EXPECT_EQ(root->path, "/LobbyRoot/StartMatch");
  // wait has no path; its seconds go into x, the field that holds a drag's horizontal part.
  const auto wait = ParseUiAction("wait:2.5", why);
  ASSERT_TRUE(wait) << why;
  EXPECT_FLOAT_EQ(wait->x, 2.5f);
}

TEST(UiActions, MalformedActionsAreRefusedWithAReason) {
  // The texts cover a missing colon, an unknown verb, an empty path, a missing or short value and
  // numbers out of bounds. nan and inf are spellings that C's float readers accept, so they have
  // to be refused separately.
  for (const char* text : {"tap", "poke:X", "tap:", "drag:X", "drag:X=1", "drag:X=1,nan", "toggle:X=yes",
                           "slide:X=inf", "select:X=#-1", "select:X=#x", "dialog:maybe", "wait:-1", "wait:4000",
                           "type:X", "start:"}) {
    // The string is new in each pass, so a reason left from the text before cannot satisfy the
    // check that this one gave its own.
    std::string why;
    EXPECT_FALSE(ParseUiAction(text, why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

// 2024 is a leap year and 2023 is not, so 29 February is accepted in one and refused in the other.
// A date without a time means midnight.
TEST(UiActions, DeviceDatesAreRealCalendarDays) {
  const auto day = ParseDeviceDate("2024-02-29");
  ASSERT_TRUE(day);
  EXPECT_EQ(day->year, 2024);
  EXPECT_EQ(day->month, 2);
  EXPECT_EQ(day->day, 29);
  EXPECT_EQ(day->hour, 0);
  const auto moment = ParseDeviceDate("2026-12-31T23:59");
  ASSERT_TRUE(moment);
  EXPECT_EQ(moment->hour, 23);
  EXPECT_EQ(moment->minute, 59);
  // Beyond days that don't exist, the form is strict: a 'T' before the time, two digits for the
  // month, digits alone in the year, and hours up to 23. "+026" has the right width, so counting
  // characters would not catch it.
  for (const char* text : {"2023-02-29", "2026-13-01", "2026-04-31", "2026-01-01T24:00", "2026-01-01 10:00",
                           "2026-1-01", "+026-01-01", "2026-01-01T10:60", "", "0000-01-01"})
    EXPECT_FALSE(ParseDeviceDate(text)) << text;
}

TEST(UiActions, RunningDeviceClockFollowsUnscaledTime) {
  // The unscaled time must be set before the running date, which is anchored to it. From 10.0 to
  // 70.5 pass 60.5 seconds, so 23:59:00 on 31 December becomes 00:00:00 on 1 January 2027, with
  // the half second dropped. Anchored at 0 instead, the clock would show 10 seconds.
  eng::Application app;
  app.SetUnscaledTime(10.0);
  app.SetRunningNow({2026, 12, 31, 23, 59, 0});
  app.SetUnscaledTime(70.5);
  const eng::DateTime now = app.Now();
  EXPECT_EQ(now.year, 2027);
  EXPECT_EQ(now.month, 1);
  EXPECT_EQ(now.day, 1);
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.minute, 0);
  EXPECT_EQ(now.second, 0);
  // A fixed date replaces the running clock.
  app.SetNow(eng::DateTime{2020, 5, 5, 5, 5, 5});
  // 929.5 seconds pass here, more than 15 minutes, so a clock still running would no longer show
  // minute 5.
  app.SetUnscaledTime(1000.0);
  EXPECT_EQ(app.Now().minute, 5);
}

// parse throws on anything but one whole JSON document, so stray text on the standard output also
// fails the calling test.
nlohmann::json Json(const std::string& out) { return nlohmann::json::parse(out); }

TEST(UiVerb, StopsAtTheConsentPanelUnlessAccepted) {
  testing_support::TempDir dir;
  const std::string data = dir.path().string();
  // Waiting for consent is a normal end, with exit code 0 and a report. No action was given, so
  // the list of actions is empty.
  const auto asked = RunCli({"ui", "--data-dir", data});
  ASSERT_EQ(asked.code, 0) << asked.err;
  const auto j = Json(asked.out);
  EXPECT_EQ(j["panel"], "PrivacyPolicyPanel");
  EXPECT_TRUE(j["actions"].empty());

  // Tapping yes on it leads to the lobby, which paths then are under.
  const auto yes = RunCli({"ui", "--data-dir", data, "--do", "tap:Yes", "--do", "show:Lobby"});
  // Both runs share a data directory. That the second still finds Yes to tap shows that the first
  // stored no consent by merely showing the panel.
  ASSERT_EQ(yes.code, 0) << yes.err << yes.out;
  const auto k = Json(yes.out);
  EXPECT_EQ(k["scene"], "Lobby");
  EXPECT_EQ(k["panel"], "Lobby");
  EXPECT_EQ(k["actions"][0]["result"], "Ok");
  EXPECT_FALSE(k["quit"]);
  EXPECT_TRUE(k["tree"].is_object());
}

TEST(UiVerb, AcceptedRunReportsTheLobbyAndTheSetUp) {
  testing_support::TempDir dir;
  const auto r = RunCli({"ui", "--accept-privacy", "--data-dir", dir.path().string(), "--settle", "0"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto j = Json(r.out);
  EXPECT_EQ(j["scene"], "Lobby");
  EXPECT_EQ(j["panel"], "Lobby");
  // The lobby's start has put the mode back to Flag.
  EXPECT_EQ(j["matchSetup"]["m_eMatchConditionFinish"], "Flag");
  // Just the presence of the key is checked, so a change to its default does not break this test.
  EXPECT_TRUE(j["matchSetup"].contains("PlayerHPAdjustment"));
  EXPECT_TRUE(j["dialog"].is_null());
  EXPECT_FLOAT_EQ(j["time"]["scale"].get<float>(), 1.f);
  // No match, no player; not on the HUD, no HUD block.
  EXPECT_TRUE(j["player"].is_null());
  EXPECT_FALSE(j.contains("hud"));
}

TEST(UiVerb, AFailingActionEndsTheRunWithExitOne) {
  testing_support::TempDir dir;
  // Three actions are given and two reported: the failed tap has its own entry and ends the run,
  // so the last wait never starts. The report is still printed.
  const auto r = RunCli({"ui", "--accept-privacy", "--data-dir", dir.path().string(), "--do", "wait:0.2", "--do",
                         "tap:NoSuchButton", "--do", "wait:1"});
  EXPECT_EQ(r.code, 1) << r.err;
  const auto j = Json(r.out);
  ASSERT_EQ(j["actions"].size(), 2u);
  EXPECT_EQ(j["actions"][0]["result"], "Ok");
  EXPECT_EQ(j["actions"][1]["do"], "tap:NoSuchButton");
  EXPECT_EQ(j["actions"][1]["result"], "NotFound");
}

TEST(UiVerb, BadActionsPanelsMapsAndDatesExitTwoBeforeTheBoot) {
  testing_support::TempDir dir;
  const std::string data = dir.path().string();
  // The first element spells out its type so that the type of the whole list can be deduced; the
  // bare braces after it have none of their own.
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{"--do", "poke:X"}, {"--do", "open:NoSuchPanel"}, {"--do", "open:Lobby"},
        {"--do", "show:None"}, {"--do", "start:Nowhere_1"}, {"--do", "start:Lobby"}, {"--date", "2026-02-30"},
        {"--settle", "-1"}}) {
    // Exit code 2 marks a command line that is refused, against 1 for an action that fails while
    // running. Lobby is a valid name for show, as used above, but not for open or start. The empty
    // output shows that no report was begun.
    std::vector<std::string> args{"ui", "--accept-privacy", "--data-dir", data};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto r = RunCli(args);
    EXPECT_EQ(r.code, 2) << extra[1];
    EXPECT_TRUE(r.out.empty()) << extra[1];
    EXPECT_FALSE(r.err.empty()) << extra[1];
  }
}

TEST(UiVerb, PlayTakesTheSameDeviceDate) {
  testing_support::TempDir dir;
  const std::string data = dir.path().string();
  // The message has to name the option, so that a user with several of them knows which one was
  // refused.
  const auto bad = RunCli({"play", "--accept-privacy", "--frames", "1", "--date", "2026-13-01", "--data-dir", data});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("--date"), std::string::npos);
  const auto good = RunCli({"play", "--accept-privacy", "--frames", "1", "--date", "2026-12-31T23:59", "--data-dir", data});
  EXPECT_EQ(good.code, 0) << good.err;
}

TEST(UiVerb, StartRunsUntilTheMatchHasItsPlayer) {
  testing_support::TempDir dir;
  // No wait follows start and the settle time is zero, so start itself has to run the frames until
  // the player exists. If it returned earlier, the player and HUD checks below would find nothing.
  const auto r = RunCli({"ui", "--accept-privacy", "--data-dir", dir.path().string(), "--settle", "0", "--do",
                         "start:Road_16"});
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  const auto j = Json(r.out);
  EXPECT_EQ(j["scene"], "Road_16");
  EXPECT_EQ(j["panel"], "HUD");
  EXPECT_EQ(j["actions"][0]["result"], "Ok");
  EXPECT_EQ(j["matchSetup"]["m_sSceneNameForShow"], "Road_16");

  // The player as the HUD shows it: the health bar is health over its maximum, and a slot's
  // frame shows exactly for the backpack's first nine stacks.
  const auto& player = j["player"];
  ASSERT_TRUE(player.is_object()) << r.out;
  EXPECT_FALSE(player["type"].get<std::string>().empty());
  const float max = player["maxHealth"].get<float>();
  // The maximum is the divisor of the expected bar, so zero must stop the test here.
  ASSERT_GT(max, 0.f);
  const auto& hud = j["hud"];
  ASSERT_TRUE(hud.is_object());
  EXPECT_NEAR(hud["healthBar"].get<float>(), player["health"].get<float>() / max, 1e-4f);
  ASSERT_EQ(hud["slots"].size(), 9u);
  // With two stacks, slots 0 and 1 show their frames and slots 2 to 8 do not. The bounds make sure
  // that at least one frame is expected and that no stack lies beyond the slots.
  const std::size_t stacks = player["backpack"].size();
  EXPECT_LE(stacks, 9u);
  EXPECT_GT(stacks, 0u);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(hud["slots"][i]["frame"].get<bool>(), i < stacks) << i;
}

}  // namespace

namespace {

// A non-zero exit code reads as 0 coins, which covers a save where none were ever stored. stoi
// stops at the first character that is no digit, so a line end after the number does no harm.
int StoredCoins(const std::string& data) {
  const auto coins = RunCli({"prefs", "get", "Coin", "--data-dir", data});
  return coins.code == 0 ? std::stoi(coins.out) : 0;
}

// Entries must all have a "call" key, because operator[] on a const json object does not add a
// missing one.
std::size_t CallsOf(const nlohmann::json& adverts, const std::string& what) {
  std::size_t n = 0;
  for (const nlohmann::json& c : adverts) n += c["call"] == what ? 1 : 0;
  return n;
}

TEST(UiVerb, TheCoinAdvertPaysWhenWatchedAndNothingWhenNoAdvertLoads) {
  testing_support::TempDir dir;
  // The two runs have separate directories; in a shared one the 500 coins earned first would still
  // be there when the second expects 0.
  const std::string earnData = (dir.path() / "earn").string();
  const auto earn = RunCli({"ui", "--accept-privacy", "--ads", "earn", "--data-dir", earnData, "--do", "tap:OnADCoin"});
  ASSERT_EQ(earn.code, 0) << earn.err;
  const auto j = Json(earn.out);
  EXPECT_NE(std::find(j["popMessages"].begin(), j["popMessages"].end(), "Get 500 coins."), j["popMessages"].end())
      << j["popMessages"].dump();
  EXPECT_EQ(CallsOf(j["adverts"], "ShowRewarded"), 1u) << j["adverts"].dump();
  EXPECT_EQ(j["rewardPending"], "None");
  // The coins are read by a separate command from the data directory, which shows that the reward
  // was saved and not just announced.
  EXPECT_EQ(StoredCoins(earnData), 500);

  const std::string noneData = (dir.path() / "none").string();
  const auto none = RunCli({"ui", "--accept-privacy", "--ads", "none", "--data-dir", noneData, "--do", "tap:OnADCoin"});
  ASSERT_EQ(none.code, 0) << none.err;
  const auto n = Json(none.out);
  EXPECT_EQ(CallsOf(n["adverts"], "ShowRewarded"), 0u);
  // A tap with no advert loaded asks for another load instead of showing one, hence two loads and
  // no show.
  EXPECT_EQ(CallsOf(n["adverts"], "LoadRewarded"), 2u) << "the start-up's load, and the tap's";
  EXPECT_EQ(n["rewardPending"], "None");
  EXPECT_EQ(StoredCoins(noneData), 0);

  const auto bad = RunCli({"ui", "--accept-privacy", "--ads", "maybe", "--data-dir", noneData});
  EXPECT_EQ(bad.code, 2);
}

}  // namespace
