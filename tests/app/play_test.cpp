// `harlowin play`: boot, consent, maps, the store it leaves, signals and repeatable output.

// The replaced operator delete frees with free(), which is right for this operator new; GCC
// cannot see the pairing where it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <new>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "child_process.h"
#include "engine/prefs/prefs.h"
#include "run_cli_fixture.h"
#include "temp_dir.h"

namespace {
// Atomic because operator new may be called from any thread. Its constant initialiser makes it
// ready before static constructors run, and some of those may already allocate.
std::atomic<std::size_t> g_allocations{0};
}

// Counts every heap allocation of the process, for the test of a steady frame below. Every
// unaligned form is replaced, so that no allocation of the library's own meets our free().
namespace {
// The one place that counts and allocates for all four forms of operator new below. It returns
// null on failure, which is what the nothrow forms must return; the throwing forms go through
// CountedAllocationOrThrow.
void* CountedAllocation(std::size_t size) noexcept {
  // Relaxed order is enough: only the number matters, and no other data is published through it.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the throwing form would take for exhausted memory. Asking for
  // one byte instead gives a zero-size request a real pointer, as operator new must.
  return std::malloc(size ? size : 1);
}
// The ordinary forms of operator new may not return null, so a null from the counter becomes
// std::bad_alloc here.
void* CountedAllocationOrThrow(std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t size) { return CountedAllocationOrThrow(size); }
void* operator new[](std::size_t size) { return CountedAllocationOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The sized forms ignore the size, since free finds the block's extent itself. They still have to
// be replaced together with the others, because the compiler may choose them for any delete whose
// type it knows.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using testing_support::RunChild;
using testing_support::RunCli;

bool StartsAt(const std::string& text, std::size_t at, const std::string& line) {
  // The test for npos must come first: compare throws std::out_of_range when its start lies past
  // the end of the text. A tail shorter than the line is no error, it just compares unequal.
  return at != std::string::npos && text.compare(at, line.size(), line) == 0;
}

// The scene lines of a run in order, progress lines between them left out.
std::string SceneLines(const std::string& out) {
  std::string scenes;
  // The first search also accepts a line at position 0, which has no newline before it. The later
  // ones look for the newline together with the word, so that "scene: " inside another line is not
  // taken for a scene line.
  for (std::size_t at = out.find("scene: "); at != std::string::npos; at = out.find("\nscene: ", at + 1)) {
    // A later match stands on the newline, so the position moves on by one to the line itself; at
    // 0 it is already there.
    if (at > 0) ++at;
    // The length includes the newline. For "scene: Lobby" starting at 15 the newline is at 27, and
    // 27 + 1 - 15 = 13 characters are copied. The result can therefore be compared with whole
    // lines.
    scenes += out.substr(at, out.find('\n', at) + 1 - at);
  }
  return scenes;
}


TEST(Play, BadArgumentsExitWithTwoAndTheUsage) {
  // Each set breaks a different rule: a frame count that is no number, two limits on the length at
  // once, and a log level that does not exist.
  for (const auto& args : {std::vector<std::string>{"play", "--frames", "oops"},
                           std::vector<std::string>{"play", "--frames", "3", "--seconds", "1"},
                           std::vector<std::string>{"play", "--log", "loud"}}) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.code, 2) << args[1];
    EXPECT_NE(r.err.find("Usage: harlowin play"), std::string::npos) << r.err;
  }
}

TEST(Play, ARefusedNumberLeavesTheDataFolderUntouched) {
  testing_support::TempDir dir;
  // The folder is only named here and never created, so its existence after the run would show
  // that something was written.
  const auto data = dir.path() / "new";
  // The standard parsers accept "nan" as a floating-point number, so refusing it takes more than a
  // check of the syntax.
  const auto r = RunCli({"play", "--accept-privacy", "--delta", "nan", "--frames", "100", "--data-dir", data.string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST(Play, TheStoreARunLeavesReadsBackSoTheNextRunAsksNothing) {
  testing_support::TempDir dir;
  const std::string d = dir.path().string();
  // 100 frames of 0.25 s make about 25 simulated seconds, so the store has some PlayedTime to hold
  // when the run ends.
  const auto first = RunCli({"play", "--accept-privacy", "--delta", "0.25", "--frames", "100", "--data-dir", d});
  ASSERT_EQ(first.code, 0) << first.err;
  std::string error;
  const auto prefs = eng::Prefs::Inspect(dir.path(), error);
  // Inspect reports a failure through the error text and an empty result, so the assert has to
  // come before the result is dereferenced.
  ASSERT_TRUE(prefs) << error;
  EXPECT_GT(prefs->GetFloat("PlayedTime"), 0.f);
  // The second run leaves out --accept-privacy. A child with nobody to answer declines the policy,
  // so had the stored consent not been read back, "declined" would appear on its standard error.
  const auto second = RunChild(HARLOWIN_EXE, {"play", "--frames", "40", "--data-dir", d});
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err.find("declined"), std::string::npos) << second.err;
  // A store that cannot be read is set aside under this name, so its absence shows that the second
  // run took the first one's file as it was.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / (std::string(eng::Prefs::kFileName) + ".corrupt-1")));
}

TEST(Play, AMissingContentFolderOrBuildListIsNamedBeforeAnythingIsWritten) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.path() / "empty");
  const auto data = dir.path() / "data";
  // The first folder is never created and the second exists without a build list, so each case
  // stops at a different check. The message has to name the exact path that is missing.
  const std::pair<std::string, std::string> cases[] = {
      {"nowhere", "harlowin: the content folder " + (dir.path() / "nowhere").string() + " does not exist"},
      {"empty", "harlowin: " + (dir.path() / "empty" / "build.json").string() + ": does not exist"},
  };
  for (const auto& [content, message] : cases) {
    const auto r = RunCli({"play", "--accept-privacy", "--content", (dir.path() / content).string(), "--data-dir",
                           data.string()});
    EXPECT_EQ(r.code, 2);
    // Only the opening of standard error is compared: the message must come first, but more text
    // may follow it.
    EXPECT_EQ(r.err.substr(0, message.size()), message) << r.err;
    EXPECT_EQ(r.err.find("-:"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(data));
  }
}

TEST(Play, AStoreThatCannotBeSavedIsReportedOnceAndTheRunFails) {
  testing_support::TempDir dir;
  const auto file = dir.Write("plain", "a file where the data folder belongs");
  // This makes a folder with the very name of the store file. The data folder itself is then fine
  // and only the file cannot be opened, while in the other case the data folder's own path is a
  // plain file.
  std::filesystem::create_directories(dir.path() / "folder" / eng::Prefs::kFileName);
  const std::pair<std::filesystem::path, std::string> cases[] = {{file, "Not a directory"},
                                                                 {dir.path() / "folder", "is a folder, not a file"}};
  for (const auto& [data, reason] : cases) {
    SCOPED_TRACE(reason);
    // A child, since the store reports through the log, which writes to the process's own
    // standard error.
    const auto r = RunChild(HARLOWIN_EXE, {"play", "--accept-privacy", "--frames", "40", "--data-dir", data.string()});
    // The game was played and only its store failed, which gives 1. The tests of refused arguments
    // expect 2, so a caller can tell the two apart.
    EXPECT_EQ(r.exitCode, 1);
    const std::string store = (data / eng::Prefs::kFileName).string();
    const auto first = r.err.find(store);
    ASSERT_NE(first, std::string::npos) << r.err;
    // Searching again from one past the first hit finds any second mention of the path. Saving may
    // be tried more than once in 40 frames, yet the player must read of it once.
    EXPECT_EQ(r.err.find(store, first + 1), std::string::npos) << "once: " << r.err;
    EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
  }
}

TEST(Play, WithoutATerminalNobodyAnswersSoThePolicyIsDeclinedAndStandardErrorSaysHowToAccept) {
  testing_support::TempDir dir;
  const auto r = RunChild(HARLOWIN_EXE, {"play", "--data-dir", dir.path().string()});
  EXPECT_EQ(r.exitCode, 0) << "a decline quits as the game does";
  // Both streams are checked because they serve different readers: standard error tells the caller
  // which flag to pass, and standard output carries the game's own message about the decline.
  EXPECT_NE(r.err.find("declined for want of an answer"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--accept-privacy"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("The privacy policy was declined: the game quits."), std::string::npos) << r.out;
}

TEST(Play, TheStandardOutputOfASeedIsTheSameInEveryRun) {
  testing_support::TempDir a, b;
  // Each run gets an empty data folder of its own. With a shared one the second run would start
  // from the store the first left, and the outputs could differ for that reason alone.
  const auto run = [](const testing_support::TempDir& dir) {
    return RunChild(HARLOWIN_EXE, {"play", "--accept-privacy", "--seed", "7", "--map", "MedievalVillage_16",
                                   "--seconds", "12", "--delta", "0.1", "--data-dir", dir.path().string()});
  };
  const auto first = run(a), second = run(b);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // 12 s in steps of 0.1 s are 120 steps, and the run counts 121 frames. The summary test below
  // expects the same number for the same length, so a change to how the end is reached shows in
  // both.
  EXPECT_NE(first.out.find("played 121 frames"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("\nhash "), std::string::npos) << first.out;
  // The streams are compared byte for byte, so nothing that varies between runs, such as the wall
  // time or the data folder's path, may be printed on standard output.
  EXPECT_EQ(first.out, second.out);
  EXPECT_NE(first.err.find("wall time: "), std::string::npos) << "the wall clock goes to standard error";
}

TEST(Play, TheSummaryHoldsEveryKeyAndTheHashOfTheRunWhichAnotherSeedChanges) {
  testing_support::TempDir dir;
  // Plays one seed and returns its summary. It uses EXPECT throughout because gtest's ASSERT
  // macros return without a value, which a lambda that returns JSON cannot do; the caller asserts
  // on the result instead.
  const auto summaryOf = [&](const char* seed, const char* name) {
    const std::filesystem::path file = dir.path() / name;
    const auto r = RunCli({"play", "--accept-privacy", "--seed", seed, "--map", "Toybox_17", "--kind", "KillAll",
                           "--teams", "2,3", "--seconds", "12", "--delta", "0.1", "--summary", file.string(),
                           "--data-dir", (dir.path() / name).string() + ".data"});
    EXPECT_EQ(r.code, 0) << r.err;
    std::ifstream in(file);
    // With exceptions turned off, a missing or broken file gives a discarded value instead of a
    // throw. The check for is_discarded below and the one in the caller depend on this.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const std::size_t at = r.out.rfind("hash ");
    EXPECT_NE(at, std::string::npos) << r.out;
    // The hash line comes last but for the played line, and the file holds the same hash.
    EXPECT_EQ(r.out.compare(at + 21, 8, "\nplayed "), 0) << r.out.substr(at);
    if (!j.is_discarded() && at != std::string::npos) {
      EXPECT_EQ(j.value("hash", ""), r.out.substr(at + 5, 16));
    }
    // The finished summary may leave no temporary neighbour behind.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    return j;
  };
  // The name of the summary also names the data folder, so all three runs start from an empty
  // store and differ in nothing but the seed.
  const nlohmann::json first = summaryOf("3", "a.json"), again = summaryOf("3", "b.json"),
                       other = summaryOf("4", "c.json");
  ASSERT_FALSE(first.is_discarded());
  for (const char* key : {"map", "kind", "seed", "frames", "seconds", "finished", "winner", "playerTeam", "teams",
                          "characters", "matchCount", "ladderScore", "hash"})
    EXPECT_TRUE(first.contains(key)) << key;
  EXPECT_EQ(first["map"], "Toybox_17");
  EXPECT_EQ(first["kind"], "KillAll");
  EXPECT_EQ(first["frames"], 121);
  EXPECT_EQ(first["finished"], false);
  EXPECT_TRUE(first["winner"].is_null()) << "a round that did not end has no winner";
  EXPECT_EQ(first["teams"]["TeamA"]["alive"], 2);
  EXPECT_EQ(first["teams"]["TeamB"]["alive"], 3);
  // The objects are compared whole, so the summary may hold nothing that belongs to one run only,
  // such as its own path or the wall time.
  EXPECT_EQ(first, again);
  // Only the hash has to differ for another seed: the map, the counts and the frames are the same
  // in both runs.
  EXPECT_NE(first["hash"], other["hash"]);
}

TEST(Play, ASummaryPathThatCannotBeWrittenExitsWithTwoBeforeTheGameBoots) {
  testing_support::TempDir dir;
  const auto data = dir.path() / "new";
  // The two paths fail in different ways: one lies in a folder that does not exist, the other is
  // itself a folder.
  for (const std::string& path : {(dir.path() / "missing" / "s.json").string(), dir.path().string()}) {
    const auto r = RunCli({"play", "--accept-privacy", "--summary", path, "--data-dir", data.string()});
    EXPECT_EQ(r.code, 2) << path;
    EXPECT_NE(r.err.find("--summary"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("scene:"), std::string::npos) << "nothing was played";
    EXPECT_FALSE(std::filesystem::exists(data));
  }
}

TEST(Play, ASignalEndsTheRunAtAFramesEndThroughTheGamesOwnQuit) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    testing_support::TempDir dir;
    // 86400 simulated seconds are far more than the run gets to play, so it is the signal that
    // ends it and not the cap. The signal is tied to the progress text "t=2.0s", by which time the
    // game is past its boot.
    const auto r = RunChild(HARLOWIN_EXE,
                            {"play", "--accept-privacy", "--seconds", "86400", "--delta", "0.1", "--data-dir",
                             dir.path().string()},
                            {"t=2.0s", signal});
    // No terminating signal together with 128 plus the number means that the process handled the
    // signal and exited by itself, with the code a shell would report: 130 for SIGINT (2) and 143
    // for SIGTERM (15).
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 128 + signal) << r.err;
    EXPECT_NE(r.err.find("stopped by signal"), std::string::npos) << r.err;
    // The summary is printed whole, and nothing after it.
    const auto summary = r.out.rfind("played ");
    ASSERT_NE(summary, std::string::npos) << r.out;
    // The first newline after the start of the summary must be the last character of the output,
    // which proves at once that the line is complete and that nothing follows it.
    EXPECT_EQ(r.out.find('\n', summary), r.out.size() - 1) << r.out;
    EXPECT_NE(r.out.find(" s simulated\n", summary), std::string::npos) << r.out;
    std::string error;
    const auto prefs = eng::Prefs::Inspect(dir.path(), error);
    ASSERT_TRUE(prefs) << error;
    // The consent and the save are in the store only if the interrupted run still went through its
    // saving, so these two keys tell an orderly quit from a process that merely stopped.
    EXPECT_EQ(prefs->GetInt("PrivacyPolicy"), 1);
    EXPECT_TRUE(prefs->HasKey("SaveDataHarlowin"));
  }
}

// Two runs that differ only in their length allocate the same: the frames the longer run adds,
// steady frames back in the lobby after a whole match on a map whose name is longer than a
// string's inline buffer, allocate nothing.
TEST(Play, ASteadyFrameOfTheRunnerAllocatesNothing) {
  // Counts what one run of the given length allocates. Everything but the frame count is the same
  // in each call, including an empty store, so a difference between two results can come only from
  // the added frames.
  const auto allocationsOfARun = [](const char* frames) {
    testing_support::TempDir dir;
    std::string data = dir.path().string();
    // The program name comes first, since Run takes the arguments as main does. Run is called
    // directly because the counter sees this process alone: a child's allocations would go
    // uncounted.
    std::vector<std::string> args = {"harlowin", "play",  "--accept-privacy", "--map", "MedievalVillage_16",
                                     "--kind", "Flag", "--teams", "2,2", "--round-seconds", "10",
                                     "--delta",  "0.1",   "--frames",        frames, "--data-dir",
                                     data};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args may not grow or be changed from here
    // until Run returns.
    for (std::string& a : args) argv.push_back(a.data());
    std::ostream discard(nullptr);  // writes nowhere and allocates nothing
    // The count is read after the arguments are built and again before the EXPECT, so neither the
    // set-up nor gtest's own allocations fall into the difference.
    const std::size_t before = g_allocations.load();
    const int code = app::Run(static_cast<int>(argv.size()), argv.data(), discard, discard);
    const std::size_t allocations = g_allocations.load() - before;
    EXPECT_EQ(code, 0);
    return allocations;
  };
  allocationsOfARun("400");  // what a process does once (tables, pools) is done here
  // At 0.1 s a frame, 400 frames are 40 simulated seconds and 600 are 60. The shorter run must
  // already be back in the lobby when it ends; if the match took longer, the added frames would no
  // longer be steady ones.
  const std::size_t shorter = allocationsOfARun("400");
  const std::size_t longer = allocationsOfARun("600");
  // Without this check the comparison below would also pass as 0 == 0 if the replaced operators
  // were not in use.
  EXPECT_GT(shorter, 0u) << "the counter counts";
  EXPECT_EQ(longer, shorter) << "200 more frames";
}

// A value under the save key that is no readable text, of whatever kind, is kept as it was and
// replaced by a new record, and the player is told.
TEST(Play, AStoredSaveOfAnyUnusableKindIsKeptAsideAndThePlayerIsTold) {
  // An empty text, two values of the wrong type, and JSON that breaks off in the middle of a key.
  // Each reaches the loader in a different way, and all must end the same.
  const std::pair<const char*, eng::Prefs::Value> cases[] = {
      {"empty", std::string()}, {"int", 5}, {"float", 2.5f}, {"garbage", std::string("{\"m_pCharacter")}};
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    testing_support::TempDir dir;
    {
      // The inner scope ends this store object before the run opens the same folder, so two owners
      // never work on one file at once.
      auto prefs = eng::Prefs::Open(dir.path());
      // With the consent already stored, the run needs no --accept-privacy and goes on to load the
      // save.
      prefs->SetInt("PrivacyPolicy", 1);
      prefs->SetValue("SaveDataHarlowin", value);
    }
    const auto run = RunCli({"play", "--frames", "40", "--data-dir", dir.path().string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("pop message: The saved game could not be read."), std::string::npos) << run.out;
    std::string error;
    const auto prefs = eng::Prefs::Inspect(dir.path(), error);
    ASSERT_TRUE(prefs) << error;
    const auto kept = prefs->entries().find("SaveDataHarlowin.corrupt-1");
    ASSERT_NE(kept, prefs->entries().end());
    // The copy must keep its kind as well as its content: the integer 5 may not come back as the
    // text "5" or as 5.0.
    EXPECT_EQ(kept->second, value);
    EXPECT_FALSE(prefs->GetString("SaveDataHarlowin").empty()) << "a new record";
    // The new record has to be more than not empty: the program's own check of the save must
    // accept it.
    const auto check = RunCli({"save", "check", "--data-dir", dir.path().string()});
    EXPECT_EQ(check.code, 0) << check.out;
  }
}

TEST(Play, AcceptedConsentIsStoredSoTheNextRunAsksNothingAndArrivesInTheLobby) {
  testing_support::TempDir dir;
  const std::string d = dir.path().string();
  const auto first = RunCli({"play", "--accept-privacy", "--frames", "4", "--data-dir", d});
  ASSERT_EQ(first.code, 0) << first.err;
  // The two lines must follow each other directly, so neither another scene nor a progress line
  // may come between them.
  EXPECT_NE(first.out.find("scene: Loading\nscene: Lobby\n"), std::string::npos) << first.out;
  // Without --accept-privacy the lobby can be reached only through the consent the first run
  // stored.
  const auto second = RunCli({"play", "--frames", "4", "--data-dir", d});
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(second.out.find("Accept the privacy policy"), std::string::npos);
  EXPECT_NE(second.out.find("scene: Lobby"), std::string::npos);
}

TEST(Play, TheSoundsFlagListsWhatWouldHaveSounded) {
  testing_support::TempDir dir;
  const auto result = RunCli({"play", "--accept-privacy", "--sounds", "--frames", "2", "--data-dir", dir.path().string()});
  ASSERT_EQ(result.code, 0) << result.err;
  // The boot and the lobby play nothing yet.
  EXPECT_NE(result.out.find("sounds: 0 played\n"), std::string::npos) << result.out;
}

TEST(Play, AMapComesFromTheLobbyThroughTheMarchingSceneAndEachChangeIsPrinted) {
  testing_support::TempDir dir;
  // Both maps use one data folder, so the second run starts from the store the first left and must
  // still take the same path through the scenes.
  for (const char* map : {"MedievalVillage_16", "Toybox_17"}) {
    SCOPED_TRACE(map);
    const auto r = RunCli({"play", "--accept-privacy", "--map", map, "--idle", "--seconds", "15", "--delta", "0.1",
                           "--data-dir", dir.path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // The list is compared as a whole, so a scene loaded twice or one too many fails as well. 15 s
    // reach the map but do not finish the match, so no second lobby follows.
    EXPECT_EQ(SceneLines(r.out), "scene: Loading\nscene: Lobby\nscene: World\nscene: " + std::string(map) + "\n")
        << r.out;
  }
}

TEST(Play, TheMapsGeneratorsSpawnHorsesAndCratesWithinTheirLimits) {
  testing_support::TempDir dir;
  const auto r = RunCli({"play", "--accept-privacy", "--map", "MedievalVillage_16", "--idle", "--trace", "spawns",
                         "--seconds", "40", "--delta", "0.1", "--data-dir", dir.path().string()});
  ASSERT_EQ(r.code, 0) << r.err;
  int horses = 0, crates = 0;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" spawn gen=") == std::string::npos) continue;
    // Each comparison adds 0 or 1. A line is counted by its generator's kind and by what was
    // spawned, so other spawns are still checked against their limit but not counted.
    horses += line.find("kind=CharacterGenerator what=Horse") != std::string::npos;
    crates += line.find("kind=AnyGenerator what=Prop/SupplyCrate") != std::string::npos;
    const std::size_t n = line.find(" n=");
    ASSERT_NE(n, std::string::npos) << line;
    int made = 0, most = 0;
    // sscanf returns the number of values it read, so 2 means that both sides of the slash were
    // numbers.
    ASSERT_EQ(std::sscanf(line.c_str() + n, " n=%d/%d", &made, &most), 2) << line;
    // A limit of -1 stands for no limit. So n=2/3 passes, n=4/3 fails, and n=7/-1 passes.
    EXPECT_TRUE(most == -1 || made <= most) << line;
  }
  EXPECT_EQ(horses, 3) << r.out;
  EXPECT_EQ(crates, 2) << r.out;
}

TEST(Play, BadMatchSetUpsExitWithTwoBeforeAnythingIsWritten) {
  testing_support::TempDir dir;
  const auto data = dir.path() / "new";
  // The lists cover names that are unknown or in the wrong case, counts that are zero, too large,
  // missing or too many, times that are not positive, and stray commas or spaces. None of them may
  // be quietly repaired.
  const std::vector<std::vector<std::string>> cases = {
      {"--kind", "Nope"},   {"--kind", "killall"}, {"--teams", "0,3"},         {"--teams", "3"},
      {"--teams", "2,501"}, {"--teams", "a,b"},    {"--round-seconds", "0"},   {"--round-seconds", "-4"},
      {"--teams", "2,3,4"}, {"--teams", " 2,3"},
      {"--magics-a", "Nope"}, {"--magics-b", "PhantomStep,"}, {"--magics-a", "PhantomStep,FlashBack,HealSelf,Jet"},
      {"--trace", "bogus"}, {"--trace", "casts,"},
      {"--primaries", "Nope,-"}, {"--primaries", "-,None"}, {"--primaries", "RocketLauncher"},
      {"--primaries", "Bow,Bow,Bow"}, {"--primaries", "-,"},
  };
  for (const auto& extra : cases) {
    std::vector<std::string> args = {"play", "--accept-privacy", "--map", "MedievalVillage_16", "--data-dir",
                                     data.string()};
    // The bad option is added to a command line that is otherwise complete, so it is the only
    // reason for the refusal.
    args.insert(args.end(), extra.begin(), extra.end());
    const auto r = RunCli(args);
    EXPECT_EQ(r.code, 2) << extra[0] << " " << extra[1] << ": " << r.err;
    // All cases name the same folder, so the check after each one shows which case was the first
    // to write something.
    EXPECT_FALSE(std::filesystem::exists(data)) << extra[1];
  }
  const auto r = RunCli({"play", "--map", "MedievalVillage_16", "--kind", "Nope", "--data-dir", data.string()});
  EXPECT_NE(r.err.find("unknown match kind 'Nope'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("None, Parkour, Soccer"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("KillAll"), std::string::npos) << r.err;
  // Jet stands before the bad name, so the message has to pick out the entry that is wrong and not
  // just repeat the option's whole value.
  const auto magic = RunCli({"play", "--map", "MedievalVillage_16", "--magics-a", "Jet,Nope", "--data-dir", data.string()});
  EXPECT_NE(magic.err.find("'Nope' is not a magic with a record"), std::string::npos) << magic.err;
  EXPECT_NE(magic.err.find("harlowin dump magics"), std::string::npos) << magic.err;
  const auto primary = RunCli({"play", "--map", "MedievalVillage_16", "--primaries", "-,Nope", "--data-dir", data.string()});
  EXPECT_NE(primary.err.find("'Nope' is not an item type"), std::string::npos) << primary.err;
  EXPECT_NE(primary.err.find("harlowin dump items"), std::string::npos) << primary.err;
  const auto trace = RunCli({"play", "--trace", "bogus", "--data-dir", data.string()});
  EXPECT_NE(trace.err.find("unknown kind 'bogus'; the kinds are: casts, buffs, blasts, hits, spawns, units, items, all"), std::string::npos)
      << trace.err;
  // Without a map the set-up is checked the same: the marching scene's map takes it.
  EXPECT_EQ(RunCli({"play", "--kind", "Nope", "--data-dir", data.string()}).code, 2);
  // Checked once more, since the runs after the loop name the same folder.
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST(Play, APrimaryWithoutARecordExitsWithTwoOnceTheLobbyShowsAndNoMatchStarts) {
  testing_support::TempDir dir;
  // Apple is a known item type, so it passes the check that refuses "Nope" before the boot. That
  // it has no record shows only once the lobby is up, which is why this test, unlike the one
  // above, does not demand an untouched data folder.
  const auto r = RunCli({"play", "--accept-privacy", "--primaries", "-,Apple", "--data-dir", dir.path().string()});
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_NE(r.err.find("'Apple' is an item type without a record"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("harlowin dump items"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("scene: World"), std::string::npos) << "no match was started";
}

TEST(Play, TheTeamsPrimariesFireTheirProjectilesAndTheHitsNameTheirShots) {
  testing_support::TempDir dir;
  // Two kinds are traced because the two weapons show themselves differently: the rocket by its
  // explosion, the arrow by its hit.
  const auto r = RunCli({"play", "--accept-privacy", "--map", "DesertAssault_18", "--primaries", "RocketLauncher,Bow",
                         "--trace", "hits,blasts", "--seconds", "25", "--delta", "0.1", "--data-dir",
                         dir.path().string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("blast kind=Explosion cause=Rocket owner="), std::string::npos);
  const std::size_t arrow = r.out.find("hit source=Arrow shot=");
  ASSERT_NE(arrow, std::string::npos);
  // One hit per arrow: its shot id is named once.
  const std::size_t id = arrow + std::string("hit source=Arrow ").size();
  // Takes the word after the source, from "shot=" up to the next space, as the name of this one
  // arrow.
  const std::string shot = r.out.substr(id, r.out.find(' ', id) - id);
  // The search starts past the first hit's own "source=Arrow", so it can only find another hit.
  // The space after the id keeps shot=1 from matching shot=12.
  EXPECT_EQ(r.out.find("source=Arrow " + shot + " ", id), std::string::npos) << shot;
}

TEST(Play, AMatchShowsBothTeamsAliveAndItsRoundEndsWithAWinner) {
  testing_support::TempDir dir;
  // A round of 10 s inside a run of 40 s leaves time for the boot, the way to the map and the end
  // of the round.
  const auto r = RunCli({"play", "--accept-privacy", "--map", "MedievalVillage_16", "--round-seconds", "10", "--seconds",
                         "40", "--delta", "0.1", "--data-dir", dir.path().string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // A progress line of the running round, both teams standing.
  const std::size_t line = r.out.find("scene=MedievalVillage_16 ");
  ASSERT_NE(line, std::string::npos) << r.out;
  const std::string progress = r.out.substr(line, r.out.find('\n', line) - line);
  EXPECT_NE(progress.find(" round=Start left="), std::string::npos) << progress;
  EXPECT_EQ(progress.find("alive A=0 "), std::string::npos) << progress;
  // The word "kills" ties the zero to the count of the living. The kill counts on the same line
  // also read B=0, and a search for that alone would always hit them.
  EXPECT_EQ(progress.find(" B=0 kills"), std::string::npos) << progress;
  EXPECT_NE(progress.find(" kills A=0 B=0"), std::string::npos) << progress;
  // Neutral flags count for team A, which holds as many flags as team B: team A wins at time up.
  EXPECT_NE(r.out.find("round end: winner TeamA after "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("round=RoundEnd left=0.0s"), std::string::npos) << r.out;
}

TEST(Play, TheSetUpChoosesTheKindAndTheTeamCounts) {
  testing_support::TempDir dir;
  // The counts differ on purpose: equal ones would not show whether the first number goes to team
  // A and the second to team B.
  const auto r = RunCli({"play", "--accept-privacy", "--map", "Toybox_17", "--kind", "KillAll", "--teams", "2,3",
                         "--seconds", "12", "--delta", "0.1", "--data-dir", dir.path().string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("round=Start left="), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("alive A=2 B=3 kills A=0 B=0"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("round end"), std::string::npos) << "nobody fights yet, and kill-all has no timer";
}

TEST(Play, AnUnknownMapExitsWithTwoAndNamesTheMaps) {
  testing_support::TempDir dir;
  // World and Lobby are scenes the game does load, but not maps to play on, so they have to be
  // refused just like an invented name.
  for (const char* map : {"Nowhere_9", "World", "Lobby"}) {
    const auto r = RunCli({"play", "--accept-privacy", "--map", map, "--data-dir", dir.path().string()});
    EXPECT_EQ(r.code, 2) << map;
    EXPECT_NE(r.err.find("unknown map '" + std::string(map) + "'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("MedievalVillage_16"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("harlowin dump scenes"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("scene:"), std::string::npos) << "nothing was played";
  }
}

// A whole match of two small teams, the player driven by the autopilot, from the boot to the
// lobby and back; a round of 10 s and --delta 0.1 keep it short. The round is timed because the
// computer characters of this map's roster do not fight yet, so no kill-all round would end.
struct WholeRun {
  testing_support::CliOutcome cli;
  // Holds a discarded value when the run left no readable file, so a test checks is_discarded
  // before it indexes into this.
  nlohmann::json summary;
};

// Plays one match and collects its output and summary. The name gives each run a summary file and
// a data folder of its own inside dir, so each starts from an empty store as long as no name is
// used twice in a test.
WholeRun PlayWholeMatch(const testing_support::TempDir& dir, const std::string& name, const char* seed,
                        std::vector<std::string> extra = {}) {
  const std::filesystem::path file = dir.path() / (name + ".json");
  std::vector<std::string> args = {"play", "--accept-privacy", "--map", "MedievalVillage_16", "--kind", "Flag",
                                   "--teams", "2,2", "--round-seconds", "10", "--seed", seed, "--delta", "0.1",
                                   "--summary", file.string(),
                                   "--data-dir", (dir.path() / name).string()};
  // The extra options come last and are added to the fixed set, so a caller can only add to the
  // match described here.
  args.insert(args.end(), extra.begin(), extra.end());
  WholeRun run{RunCli(args), {}};
  std::ifstream in(file);
  run.summary = nlohmann::json::parse(in, nullptr, false);
  return run;
}

std::size_t LineStart(const std::string& text, const std::string& line) {
  // With 0 as its last possible start, rfind can match only at the very beginning, so it serves as
  // a test for a prefix.
  if (text.rfind(line, 0) == 0) return 0;
  const std::size_t at = text.find("\n" + line);
  // The match is on the newline, so the line itself starts one further on. npos must be passed on
  // unchanged: adding 1 would wrap it to 0, which callers would read as a match at the start of
  // the text.
  return at == std::string::npos ? at : at + 1;
}

TEST(Play, AMatchGoesFromTheLobbysButtonToTheSettlementAndBackToTheLobby) {
  testing_support::TempDir dir;
  const WholeRun run = PlayWholeMatch(dir, "a", "5");
  ASSERT_EQ(run.cli.code, 0) << run.cli.err;
  const std::string& out = run.cli.out;
  EXPECT_EQ(SceneLines(out), "scene: Loading\nscene: Lobby\nscene: World\nscene: MedievalVillage_16\nscene: Lobby\n")
      << out;
  EXPECT_EQ(out.find("no finish rule"), std::string::npos) << out;
  EXPECT_EQ(out.find("stopped at the cap"), std::string::npos) << out;
  const std::size_t settled = LineStart(out, "settlement: ");
  ASSERT_NE(settled, std::string::npos) << out;
  ASSERT_NE(out.find("round end: winner "), std::string::npos) << out;
  // The order matters here, not just the presence: the settlement may be printed only after the
  // round has a winner.
  EXPECT_LT(out.find("round end: winner "), settled);
  const nlohmann::json& j = run.summary;
  ASSERT_FALSE(j.is_discarded()) << out;
  const std::string winner = j.value("winner", "");
  ASSERT_TRUE(winner == "TeamA" || winner == "TeamB") << j.dump();
  // The expected word is worked out from the summary, since the seed decides who wins. With winner
  // TeamA and player TeamA it is victory, otherwise defeat, so the file and the printed line are
  // checked against each other.
  const std::string outcome = winner == j.value("playerTeam", "") ? "victory" : "defeat";
  EXPECT_TRUE(StartsAt(out, settled,
                       "settlement: " + outcome + " (winner " + winner + ", player " + j.value("playerTeam", "") +
                           ")\n"))
      << out.substr(settled, 60);
  // One row per settle record, then the stored numbers and the way back.
  std::size_t at = out.find('\n', settled) + 1;
  std::size_t rows = 0;
  // Each pass moves to the start of the next line and counts the one it leaves, until the stored
  // line. The check of the size ends the walk if no such line follows.
  while (at < out.size() && out.compare(at, 8, "stored: ") != 0) {
    at = out.find('\n', at) + 1;
    ++rows;
  }
  EXPECT_EQ(rows, j["characters"].size());
  // The store was empty before, so a victory takes the score from 0 to 15.
  const int ladder = outcome == "victory" ? 15 : 0;  // a loss from 0 stays at 0
  EXPECT_TRUE(StartsAt(out, at, "stored: MatchCount 1, LadderScore " + std::to_string(ladder) + "\n"))
      << out.substr(at, 60);
  const std::size_t back = LineStart(out, "back in the lobby\n");
  ASSERT_NE(back, std::string::npos) << out;
  EXPECT_GT(back, at);
  // rfind with a position finds the last match that starts at or before it. When the last scene
  // line of any kind is also the last lobby line, no other scene was loaded between the lobby and
  // this message.
  EXPECT_EQ(out.rfind("scene: ", back), out.rfind("scene: Lobby\n", back)) << "the settlement's close loads the lobby";
  EXPECT_NE(out.find("hash ", back), std::string::npos) << "the run ends there";
  for (const char* key : {"map", "kind", "seed", "frames", "seconds", "finished", "winner", "playerTeam", "teams",
                          "characters", "matchCount", "ladderScore", "hash"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["map"], "MedievalVillage_16");
  EXPECT_EQ(j["kind"], "Flag");
  EXPECT_EQ(j["seed"], 5);
  EXPECT_EQ(j["finished"], true);
  EXPECT_EQ(j["matchCount"], 1);
  EXPECT_EQ(j["ladderScore"], ladder);
  // The summary describes the match as its settlement showed it, not the lobby after it.
  const int aliveA = j["teams"]["TeamA"]["alive"], aliveB = j["teams"]["TeamB"]["alive"];
  // No team may have more than its two characters, and someone must be left standing.
  EXPECT_TRUE(aliveA <= 2 && aliveB <= 2 && aliveA + aliveB > 0) << j.dump();
  for (const nlohmann::json& c : j["characters"])
    for (const char* key : {"id", "type", "team", "name", "kills", "rivalKills", "headShots", "meleeKills", "alive"})
      EXPECT_TRUE(c.contains(key)) << key;
  // The store says so too.
  const auto count = RunCli({"prefs", "get", "MatchCount", "--data-dir", (dir.path() / "a").string()});
  EXPECT_EQ(count.code, 0) << count.err;
  EXPECT_EQ(count.out, "1\n");

  // The same seed gives the same run, in this process as in another; another seed another one.
  const WholeRun again = PlayWholeMatch(dir, "b", "5");
  // The second run happens in the same process, so state that the first left behind in statics
  // would show here as a difference.
  EXPECT_EQ(again.cli.out, out);
  EXPECT_EQ(again.summary, j);
  // The child gets no --summary and must still print the same text, so the output may not depend
  // on whether a summary is written.
  const auto child = RunChild(HARLOWIN_EXE, {"play", "--accept-privacy", "--map", "MedievalVillage_16", "--kind",
                                             "Flag", "--teams", "2,2", "--round-seconds", "10", "--seed", "5",
                                             "--delta", "0.1", "--data-dir", (dir.path() / "c").string()});
  EXPECT_EQ(child.out, out);
  const WholeRun other = PlayWholeMatch(dir, "d", "6");
  EXPECT_NE(other.summary.value("hash", ""), j.value("hash", ""));
}

TEST(Play, AnIdleRunPlaysTheSameMatchToItsEndAndAStuckRoundStopsAtTheCap) {
  testing_support::TempDir dir;
  const WholeRun idle = PlayWholeMatch(dir, "idle", "5", {"--idle"});
  ASSERT_EQ(idle.cli.code, 0) << idle.cli.err;
  ASSERT_FALSE(idle.summary.is_discarded());
  EXPECT_EQ(idle.summary["finished"], true);
  EXPECT_NE(idle.cli.out.find("back in the lobby\n"), std::string::npos) << idle.cli.out;
  // The autopilot's player takes part: the same seed without --idle plays another match.
  const WholeRun driven = PlayWholeMatch(dir, "driven", "5");
  ASSERT_FALSE(driven.summary.is_discarded());
  EXPECT_NE(driven.summary.value("hash", ""), idle.summary.value("hash", ""));
  // A round that did not end by the cap is no failure.
  const auto capped = RunCli({"play", "--accept-privacy", "--map", "MedievalVillage_16", "--kind", "KillAll",
                              "--teams", "3,3", "--idle", "--seconds", "3", "--delta", "0.1", "--summary",
                              (dir.path() / "cap.json").string(), "--data-dir", (dir.path() / "cap").string()});
  ASSERT_EQ(capped.code, 0) << capped.err;
  // The cap line must be followed directly by the hash: no settlement and no return to the lobby
  // come between.
  EXPECT_NE(capped.out.find("\nstopped at the cap: the round did not end\nhash "), std::string::npos) << capped.out;
  std::ifstream in(dir.path() / "cap.json");
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(j["finished"], false);
  // With no end to the round there is no winner, and the key holds null instead of being left out.
  EXPECT_TRUE(j["winner"].is_null());
  EXPECT_EQ(capped.out.find("settlement: "), std::string::npos);
}

// Back in the lobby the game manager holds the lobby's default kind again; the summary names the
// kind the match was played as.
TEST(Play, TheSummaryOfAKillAllMatchPlayedToTheLobbyNamesItsKind) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "kill.json";
  const auto r = RunCli({"play", "--accept-privacy", "--map", "MedievalVillage_16", "--kind", "KillAll", "--teams",
                         "2,2", "--seed", "5", "--delta", "0.1", "--summary", file.string(), "--data-dir",
                         (dir.path() / "kill").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // The run must really have got back to the lobby. Only there does the manager no longer hold the
  // match's kind, so a run that stopped earlier would prove nothing about the summary.
  ASSERT_NE(r.out.find("back in the lobby\n"), std::string::npos) << r.out;
  std::ifstream in(file);
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["kind"], "KillAll");
  EXPECT_EQ(j["finished"], true);
}

TEST(Play, AKindWithoutAFinishRuleSaysSoWhenTheMatchStarts) {
  testing_support::TempDir dir;
  const auto r = RunCli({"play", "--accept-privacy", "--kind", "Soccer", "--seconds", "12", "--delta", "0.1",
                         "--data-dir", dir.path().string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // Without --map the marching scene chooses: a first match goes to the first map.
  EXPECT_EQ(SceneLines(r.out), "scene: Loading\nscene: Lobby\nscene: World\nscene: MedievalVillage_16\n") << r.out;
  // The notice has to name the kind, so that a player knows from the start why only the cap will
  // end the match.
  EXPECT_NE(r.out.find("no finish rule for Soccer: the match runs to the cap\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("stopped at the cap: the round did not end\n"), std::string::npos) << r.out;
}

}  // namespace

namespace {

TEST(Play, AMatchRunsPastTheRoguelikeChoiceWhetherItsAdvertPlaysOrNot) {
  testing_support::TempDir dir;
  // The autopilot plays here and the advert is earned; the second run is idle and has no adverts.
  // The two cover both ways past the choice.
  const WholeRun earn = PlayWholeMatch(dir, "earn", "5", {"--ads", "earn"});
  ASSERT_EQ(earn.cli.code, 0) << earn.cli.err;
  EXPECT_NE(earn.cli.out.find("advert: rewarded shown (earn)\n"), std::string::npos) << earn.cli.out;
  // That the match finished is the real check: a choice left open would have held it up.
  EXPECT_EQ(earn.summary["finished"], true);
  const WholeRun none = PlayWholeMatch(dir, "none", "5", {"--ads", "none", "--idle"});
  ASSERT_EQ(none.cli.code, 0) << none.cli.err;
  // Not a single advert line may appear, so with "none" even an attempt to show one would fail the
  // test.
  EXPECT_EQ(none.cli.out.find("advert: "), std::string::npos) << none.cli.out;
  EXPECT_EQ(none.summary["finished"], true);
}

}  // namespace
