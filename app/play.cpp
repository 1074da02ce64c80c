// `harlowin play`: boots the game headless and plays a whole match through the lobby's own button.

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/build_level_option.h"

#include "app/cli.h"
#include "app/config_option.h"
#include "app/adverts.h"
#include "app/play_autopilot.h"
#include "app/play_settlement.h"
#include "app/play_summary.h"
#include "app/ui_actions.h"
#include "data/enums/magics.h"
#include "data/enums/item_types.h"
#include "data/item_registry.h"
#include "data/magic/magic_initial_table.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/platform/fake_ad_sdk.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "app/data_folder.h"
#include "engine/ui/graphic.h"
#include "app/dialogue_echo.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/match_kinds.h"
#include "foundation/match_settle_data.h"
#include "foundation/trace.h"
#include "foundation/ui/ui_manager.h"
#include "match/flag.h"
#include "match/match.h"
#include "platform/game_host.h"
#include "platform/lobby.h"
#include "ui/in_game_panel.h"

namespace app {
namespace {

// Beyond a few simulated days the game's single-precision clock no longer advances by a
// frame's length, so a run is at most one day long; at the shortest frame that is the most
// frames too.
constexpr double kLongestRunSeconds = 86400;
constexpr double kShortestDelta = 0.001, kLongestDelta = 1.0;
// A round that never ends stops here unless --seconds says otherwise.
constexpr double kDefaultCapSeconds = 1800;
constexpr std::int64_t kMostFrames = 86400000;  // one day at the shortest frame

struct PlayOptions {
  CommonOptions common;
  std::int64_t seed = 1;
  std::int64_t frames = -1;
  double seconds = -1;
  double delta = 1.0 / 30.0;
  bool acceptPrivacy = false;
  bool sounds = false;
  bool idle = false;  // the player stands; else the autopilot plays the player's role
  AdsOption ads;
  std::string configFile;
  std::string map;  // empty: the marching scene chooses, as on a device
  // The match set-up the custom battle panel would write: a match kind by name, the two teams'
  // counts, the round's length; empty or -1 keeps the map's own.
  std::string kind;
  std::string teams;
  std::int64_t roundSeconds = -1;
  hw::EMatchConditionFinish parsedKind = hw::EMatchConditionFinish::None;
  std::int32_t teamA = -1, teamB = -1;
  // The team magics the level select would write: up to three names a team.
  std::string magicsA, magicsB;
  std::vector<hw::EMagicType> parsedMagicsA, parsedMagicsB;
  // The teams' primary weapons the level select would write, as A,B; "-" keeps a team's own.
  std::string primaries;
  hw::EItemType primaryA = hw::EItemType::None, primaryB = hw::EItemType::None;
  std::string trace;
  std::uint32_t traceMask = 0;
  std::string summary;  // empty: none written
  std::string date;     // the device's date at boot; empty: the host's clock
  std::optional<eng::DateTime> parsedDate;
  std::string buildLevel;  // empty: the lobby's
  hw::MatchSetup buildLevelSetup;  // the parsed build level
};

constexpr std::size_t kMostTeamMagics = 3;

constexpr std::int64_t kMostTeam = 500;

std::string KindNames() {
  std::string names;
  for (const auto& e : hw::EnumValues<hw::EMatchConditionFinish>())
    names += (names.empty() ? "" : ", ") + std::string(e.name);
  return names;
}

// "A,B": two whole numbers from 1 to kMostTeam.
bool ParseTeams(const std::string& text, std::int32_t& a, std::int32_t& b) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  std::int64_t first = 0, second = 0;
  if (!ParseDecimalInteger(text.substr(0, comma), first) || !ParseDecimalInteger(text.substr(comma + 1), second)) return false;
  if (first < 1 || first > kMostTeam || second < 1 || second > kMostTeam) return false;
  a = static_cast<std::int32_t>(first);
  b = static_cast<std::int32_t>(second);
  return true;
}

// "A[,B[,C]]": magic types that have a record. False, with the reason on standard error.
bool ParseTeamMagics(const char* option, const std::string& text, const hw::MagicDict& records,
                     std::vector<hw::EMagicType>& into, CommandContext& ctx) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string name = text.substr(start, comma - start);
    const std::optional<hw::EMagicType> type = hw::EnumFromName<hw::EMagicType>(name);
    if (!type || !records.Find(*type)) {
      ctx.err << "harlowin: " << option << ": '" << name << "' is not a magic with a record"
              << " (`harlowin dump magics` lists them)\n";
      return false;
    }
    into.push_back(*type);
    start = comma + 1;
  }
  if (into.size() > kMostTeamMagics) {
    ctx.err << "harlowin: " << option << " takes at most " << kMostTeamMagics << " magics, not " << into.size()
            << " (`harlowin dump magics` lists them)\n";
    return false;
  }
  return true;
}

// One side of --primaries: "-" or an item type; whether it has a record is known once the game
// has booted (RecordlessPrimary).
bool ParsePrimary(const std::string& name, hw::EItemType& into, CommandContext& ctx) {
  if (name == "-") return true;
  const std::optional<hw::EItemType> type = hw::EnumFromName<hw::EItemType>(name);
  if (!type || *type == hw::EItemType::None) {
    ctx.err << "harlowin: --primaries: '" << name << "' is not an item type (`harlowin dump items` lists them)\n";
    return false;
  }
  into = *type;
  return true;
}

// "A,B", each an item type or "-".
bool ParsePrimaries(const std::string& text, hw::EItemType& a, hw::EItemType& b, CommandContext& ctx) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
    ctx.err << "harlowin: --primaries takes two item types (or -) as A,B, not '" << text << "'\n";
    return false;
  }
  return ParsePrimary(text.substr(0, comma), a, ctx) && ParsePrimary(text.substr(comma + 1), b, ctx);
}

// Once the lobby shows (the records are built): false, with the reason on standard error, when a chosen primary has no record.
bool PrimariesHaveRecords(const PlayOptions& o, CommandContext& ctx) {
  for (const hw::EItemType type : {o.primaryA, o.primaryB}) {
    if (type == hw::EItemType::None || hw::FindItemInitial(type)) continue;
    ctx.err << "harlowin: --primaries: '" << hw::EnumName(type) << "' is an item type without a record"
            << " (`harlowin dump items` lists them)\n";
    return false;
  }
  return true;
}

std::string TraceKindList() {
  std::string names;
  for (const hw::TraceKindName& k : hw::TraceKinds()) names += (names.empty() ? "" : ", ") + std::string(k.name);
  return names + ", all";
}

// Checks the match set-up; false (with the reason on standard error) for a bad value.
bool ParseMatchSetup(PlayOptions& o, CommandContext& ctx) {
  if (!o.trace.empty()) {
    std::string unknown;
    if (!hw::ParseTraceKinds(o.trace, o.traceMask, unknown)) {
      ctx.err << "harlowin: --trace: unknown kind '" << unknown << "'; the kinds are: " << TraceKindList() << "\n";
      return false;
    }
  }
  if (!o.magicsA.empty() || !o.magicsB.empty()) {
    hw::MagicDict records;
    hw::MagicInitialTable::BuildMagics(records);
    if (!o.magicsA.empty() && !ParseTeamMagics("--magics-a", o.magicsA, records, o.parsedMagicsA, ctx)) return false;
    if (!o.magicsB.empty() && !ParseTeamMagics("--magics-b", o.magicsB, records, o.parsedMagicsB, ctx)) return false;
  }
  if (!o.primaries.empty() && !ParsePrimaries(o.primaries, o.primaryA, o.primaryB, ctx)) return false;
  if (!ParseBuildLevel(o.buildLevel, o.buildLevelSetup, ctx.err)) return false;
  if (!o.kind.empty()) {
    const std::optional<hw::EMatchConditionFinish> kind = hw::EnumFromName<hw::EMatchConditionFinish>(o.kind);
    if (!kind) {
      ctx.err << "harlowin: unknown match kind '" << o.kind << "'; the kinds are: " << KindNames() << "\n";
      return false;
    }
    o.parsedKind = *kind;
  }
  if (!o.teams.empty() && !ParseTeams(o.teams, o.teamA, o.teamB)) {
    ctx.err << "harlowin: --teams takes two whole numbers from 1 to " << kMostTeam << " as A,B, not '" << o.teams
            << "'\n";
    return false;
  }
  return true;
}

// The set-up as the level select and the custom battle panel leave it when they close.
hw::MatchSetup SetupOf(const PlayOptions& o) {
  hw::MatchSetup setup;
  setup.map = o.map;
  setup.hasKind = !o.kind.empty();
  setup.kind = o.parsedKind;
  setup.teamA = o.teamA;
  setup.teamB = o.teamB;
  setup.roundSeconds = static_cast<std::int32_t>(o.roundSeconds);
  setup.magicsA = o.parsedMagicsA;
  setup.magicsB = o.parsedMagicsB;
  setup.primaryA = o.primaryA;
  setup.primaryB = o.primaryB;
  setup.hasBuildLevel = o.buildLevelSetup.hasBuildLevel;
  setup.buildLevel = o.buildLevelSetup.buildLevel;
  return setup;
}

// The match kinds whose round the match ends by a rule of its own; any other runs to the cap.
bool HasFinishRule(hw::EMatchConditionFinish kind) {
  return kind == hw::EMatchConditionFinish::Flag || kind == hw::EMatchConditionFinish::KillAll ||
         kind == hw::EMatchConditionFinish::Defend;
}

// Tracing lasts as long as the run, and never past it.
class TraceScope {
 public:
  TraceScope(std::uint32_t mask, std::ostream& sink) { hw::SetTrace(mask, mask ? &sink : nullptr); }
  ~TraceScope() { hw::SetTrace(0, nullptr); }
  TraceScope(const TraceScope&) = delete;
  TraceScope& operator=(const TraceScope&) = delete;
};

const char* StateName(hw::EMatchState state) {
  switch (state) {
    case hw::EMatchState::None: return "None";
    case hw::EMatchState::Start: return "Start";
    case hw::EMatchState::RoundEnd: return "RoundEnd";
    case hw::EMatchState::End: return "End";
  }
  return "?";
}

// The running match's part of a progress line.
void PrintRound(const hw::Match& match, CommandContext& ctx) {
  std::int32_t kills[3] = {0, 0, 0};
  TeamKills(kills);
  ctx.out << " round=" << StateName(match.m_eMatchState) << " left=" << match.m_fRoundEndTime << "s alive A="
          << match.m_pAllCharacterDict[1].size() << " B=" << match.m_pAllCharacterDict[2].size() << " kills A=" << kills[1]
          << " B=" << kills[2];
  const hw::GameManager* gm = hw::GameManager::Instance();
  if (gm && gm->m_eMatchConditionFinish == hw::EMatchConditionFinish::Flag) {
    int owners[3] = {0, 0, 0};
    for (const eng::Handle<hw::Flag>& h : match.m_pAllFlagList)
      if (const hw::Flag* f = h.Get()) ++owners[f->m_eTeam == hw::ETeam::TeamA ? 1 : f->m_eTeam == hw::ETeam::TeamB ? 2 : 0];
    ctx.out << " flags A=" << owners[1] << " B=" << owners[2] << " none=" << owners[0];
  }
}

// Prints each round end once, with its winner and the round's length.
class RoundEndEcho {
 public:
  void Check(CommandContext& ctx) {
    const hw::Match* match = hw::Match::Instance();
    const bool ended = match && match->m_eMatchState == hw::EMatchState::RoundEnd;
    if (ended && !ended_) {
      ctx.out << "round end: winner " << TeamText(match->m_eRoundWinner) << " after " << std::fixed
              << std::setprecision(1) << hw::GameManager::m_fTime - match->m_fRoundStartTime << "s\n";
      finished_ = true;
      winner_ = TeamText(match->m_eRoundWinner);
    }
    ended_ = ended;
  }
  bool finished() const { return finished_; }
  const char* winner() const { return winner_; }

 private:
  bool ended_ = false, finished_ = false;
  const char* winner_ = "None";
};

// What would have sounded, where and how loud: nothing is heard headless.
void PrintSounds(eng::Engine& engine, CommandContext& ctx) {
  const eng::AudioSystem& audio = eng::AudioSystem::Of(engine);
  ctx.out << "sounds: " << audio.totalPlays() << " played";
  if (audio.totalPlays() > audio.plays().size()) ctx.out << ", the last " << audio.plays().size() << " kept";
  ctx.out << "\n";
  for (const eng::AudioPlay& p : audio.plays()) {
    ctx.out << "  t=" << std::fixed << std::setprecision(2) << p.time << "s " << (p.clip ? p.clip->path() : "?")
            << " at (" << p.position.x << ", " << p.position.y << ", " << p.position.z << ") volume "
            << p.volume << " blend " << p.spatialBlend << " heard " << p.heardVolume << "\n";
  }
}

// The consent panel's question on the terminal; anything but yes declines. Without a terminal
// (or when input ends) nobody can answer: that declines too, and standard error says how to
// accept in a script.
bool AskConsent(CommandContext& ctx) {
  std::string answer;
  if (StandardInputIsTerminal()) {
    ctx.out << "Accept the privacy policy? [y/N] " << std::flush;
    if (std::getline(std::cin, answer)) return answer == "y" || answer == "Y" || answer == "yes";
    ctx.out << "\n";
  }
  ctx.err << "harlowin: the privacy policy was declined for want of an answer (standard input is "
          << (StandardInputIsTerminal() ? "closed" : "not a terminal") << "); --accept-privacy accepts it\n";
  return false;
}

// SIGINT and SIGTERM end a run at the end of the frame they arrive in, through the game's own
// quit, so that the store is saved and the summary printed as after any quit.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void NoteStopSignal(int signal) { g_stopSignal = signal; }

class StopSignals {
 public:
  StopSignals() {
    g_stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a question waiting for its answer is cut short too
    ::sigaction(SIGINT, &action, &oldInt_);
    ::sigaction(SIGTERM, &action, &oldTerm_);
  }
  ~StopSignals() {
    ::sigaction(SIGINT, &oldInt_, nullptr);
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  // The signal that arrived since the run began, or 0.
  static int Received() { return g_stopSignal; }

 private:
  struct sigaction oldInt_ {}, oldTerm_ {};
};

// The active scene's name, read in place: the runner looks at it every frame.
const std::string& ActiveSceneName(eng::Engine& engine) {
  static const std::string none;
  const eng::Scene* s = engine.scenes().activeScene();
  return s ? s->name() : none;
}

// Prints each pop message when it goes up, as the player would read it.
class PopMessageEcho {
 public:
  void Check(CommandContext& ctx) {
    const hw::UIManager* ui = hw::UIManager::Instance();
    const eng::ui::Text* text = ui ? ui->m_pPopMessageText.Get() : nullptr;
    const bool up = ui && ui->m_bPopMessageShowing && text;
    if (up && (!up_ || text->text() != shown_)) {
      shown_ = text->text();
      ctx.out << "pop message: " << shown_ << "\n";
    }
    up_ = up;
  }

 private:
  bool up_ = false;
  std::string shown_;
};

// Prints the HUD's quest text each time the text shown changes.
class QuestTextEcho {
 public:
  void Check(CommandContext& ctx) {
    const hw::InGamePanel* hud = hw::InGamePanel::Instance();
    const std::string& now = hud && hud->activeQuestTextGo() ? hud->m_sQuestText : none_;
    if (now != shown_ && !now.empty()) ctx.out << "quest: " << now << "\n";
    shown_ = now;
  }

 private:
  const std::string none_;
  std::string shown_;
};

int RunGame(const PlayOptions& o, CommandContext& ctx) {
  hw::GameHostOptions hostOptions;
  hostOptions.contentDir = o.common.contentDir;
  hostOptions.seed = static_cast<std::uint32_t>(o.seed);
  hostOptions.frameDelta = static_cast<float>(o.delta);
  hw::GameHost host(hostOptions);
  if (!host.ok()) {
    ctx.err << "harlowin: " << host.error() << "\n";
    return kBadInput;
  }
  if (!o.map.empty()) {
    const std::vector<std::string> maps = host.MapNames();
    if (std::find(maps.begin(), maps.end(), o.map) == maps.end()) {
      ctx.err << "harlowin: unknown map '" << o.map << "'; the maps of the build are: " << JoinNames(maps)
              << " (`harlowin dump scenes` shows the scene table)\n";
      return kBadInput;
    }
  }
  eng::Engine& engine = host.engine();
  if (o.parsedDate) engine.application().SetRunningNow(*o.parsedDate);
  const TraceScope tracing(o.traceMask, ctx.out);
  const eng::FakeAdSdk& adSdk = InstallAds(engine, o.ads);
  host.Boot();

  // A whole match: from the lobby through the marching scene to the map, its settlement and
  // back. --frames is a time limit, the run lasts exactly that long; otherwise the run ends back
  // in the lobby, or at the cap of --seconds.
  const bool timeLimit = o.frames >= 0;
  const std::int64_t totalFrames =
      timeLimit ? o.frames : std::llround((o.seconds >= 0 ? o.seconds : kDefaultCapSeconds) / o.delta);
  const auto wallStart = std::chrono::steady_clock::now();
  // Kept with room for any scene name, so that following the scene allocates nothing.
  std::string scene;
  scene.reserve(256);
  scene = ActiveSceneName(engine);
  ctx.out << "scene: " << scene << "\n";
  const auto reportSceneChange = [&] {
    const std::string& now = ActiveSceneName(engine);
    if (now == scene) return;
    scene = now;
    ctx.out << "scene: " << scene << "\n";
  };
  std::string playedMap;
  playedMap.reserve(256);
  // Taken when the round begins: back in the lobby the game manager holds the lobby's default.
  std::string playedKind;
  bool matchStarted = false, roundBegan = false, backInLobby = false, capped = false, quit = false;
  int nextReport = 1;
  PopMessageEcho pops;
  DialogueEcho dialogueEcho;
  QuestTextEcho questText;
  RoundEndEcho rounds;
  SettlementEcho settlement;
  Autopilot autopilot;
  AdvertEcho adverts;
  RoguelikeAnswer roguelike;
  std::string advertLines;
  const hw::MatchSetup setup = SetupOf(o);
  ClearMatchSnapshot();
  // The lobby's first frame runs too, so that what it shows on arrival is seen.
  const auto lobbysFirstFrame = [&] {
    engine.Step();
    pops.Check(ctx);
  };
  const StopSignals stopSignals;
  const auto stopped = [&] {
    if (!StopSignals::Received()) return false;
    engine.application().Quit(128 + StopSignals::Received());
    ctx.err << "harlowin: stopped by signal " << StopSignals::Received() << " after frame "
            << engine.time().frameCount << "\n";
    return true;
  };
  std::int64_t f = 0;
  for (; f < totalFrames && !engine.application().quitRequested; ++f) {
    engine.Step();
    if (stopped()) break;
    pops.Check(ctx);
    questText.Check(ctx);
    dialogueEcho.Check(ctx.out);
    if (host.WaitingForConsent()) {
      const bool accept = o.acceptPrivacy || AskConsent(ctx);
      if (stopped()) break;  // the question was cut short
      if (!host.AnswerConsent(accept)) {
        ctx.err << "harlowin: the consent panel's buttons cannot be reached\n";
        return kRuntimeFailure;
      }
      if (!accept) {
        ctx.out << "The privacy policy was declined: the game quits.\n";
        quit = true;
        break;
      }
    }
    reportSceneChange();
    rounds.Check(ctx);
    if (!o.idle) autopilot.Step();
    // Even a player who stands answers the choice that stops the game.
    roguelike.Step(engine);
    adverts.Check(adSdk, o.ads, advertLines);
    ctx.out << advertLines;
    advertLines.clear();
    const hw::Match* match = hw::Match::Instance();
    if (!roundBegan && match && match->m_eMatchState == hw::EMatchState::Start) {
      roundBegan = true;
      playedMap = scene;
      const hw::GameManager* gm = hw::GameManager::Instance();
      const hw::EMatchConditionFinish kind = gm ? gm->m_eMatchConditionFinish : hw::EMatchConditionFinish::None;
      playedKind = hw::EnumName(kind);
      if (!HasFinishRule(kind))
        ctx.out << "no finish rule for " << hw::EnumName(kind) << ": the match runs to the cap\n";
    }
    // The match as its settlement shows it is what the run's hash and summary describe.
    if (settlement.Check(ctx)) TakeMatchSnapshot();
    const double simulated = static_cast<double>(engine.time().unscaledTime);
    if (simulated + 1e-6 >= nextReport) {
      ctx.out << "t=" << std::fixed << std::setprecision(1) << simulated << "s frame=" << engine.time().frameCount
              << " scene=" << scene << " objects=" << engine.objects().size();
      if (match) PrintRound(*match, ctx);
      ctx.out << "\n";
      nextReport = static_cast<int>(std::floor(simulated + 1e-6)) + 1;
    }
    if (scene != "Lobby") continue;
    if (!matchStarted) {
      // After the lobby's first frame, as a player taps the start once the lobby shows.
      lobbysFirstFrame();
      if (!PrimariesHaveRecords(o, ctx)) return kBadInput;
      matchStarted = host.StartMap(setup);
      if (!matchStarted) {
        ctx.err << "harlowin: the lobby's " << hw::Lobby::kStartButtonName << " button cannot be reached\n";
        return kRuntimeFailure;
      }
      reportSceneChange();
    } else if (settlement.shown() && !backInLobby) {
      backInLobby = true;
      lobbysFirstFrame();
      ctx.out << "back in the lobby\n";
      if (!timeLimit) {
        ++f;
        break;
      }
    }
  }
  capped = !quit && !engine.application().quitRequested && f >= totalFrames && !rounds.finished();
  if (capped) ctx.out << "stopped at the cap: the round did not end\n";
  if (o.sounds) PrintSounds(engine, ctx);
  // The wall-clock time goes to standard error, so that the standard output of a seed repeats.
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const std::uint64_t hash = MatchHash(engine.time().frameCount);
  ctx.out << "hash " << HashText(hash) << "\n";
  if (!o.summary.empty()) {
    RunFacts facts;
    facts.map = !playedMap.empty() ? playedMap : o.map.empty() ? scene : o.map;
    const hw::GameManager* gm = hw::GameManager::Instance();
    facts.kind = !playedKind.empty() ? playedKind
                 : gm                ? std::string(hw::EnumName(gm->m_eMatchConditionFinish))
                                     : std::string();
    facts.seed = o.seed;
    facts.frames = engine.time().frameCount;
    facts.seconds = static_cast<double>(engine.time().unscaledTime);
    facts.finished = rounds.finished();
    facts.winner = rounds.winner();
    facts.hash = hash;
    std::string why;
    if (!WriteSummary(o.summary, facts, why)) {
      ctx.err << "harlowin: the summary could not be written: " << why << "\n";
      return kRuntimeFailure;
    }
  }
  ctx.out << "played " << engine.time().frameCount << " frames, " << std::fixed << std::setprecision(2)
          << engine.time().unscaledTime << " s simulated\n";
  ctx.err << "wall time: " << std::fixed << std::setprecision(3) << wall << " s\n";
  if (engine.application().quitRequested) return engine.application().exitCode;
  return kOk;
}

// The run's preference store lives in the data folder and outlives the engine, so that what the
// game stores while it shuts down is saved too.
int Play(PlayOptions& o, CommandContext& ctx) {
  ApplyLogLevel(o.common);
  if (!ParseMatchSetup(o, ctx)) return kBadInput;
  if (!o.date.empty() && !(o.parsedDate = ParseDeviceDate(o.date))) {
    ctx.err << "harlowin: --date takes YYYY-MM-DD or YYYY-MM-DDTHH:MM, not '" << o.date << "'\n";
    return kBadInput;
  }
  if (!o.summary.empty()) {
    std::string why;
    if (!SummaryPathWritable(o.summary, why)) {
      ctx.err << "harlowin: --summary " << o.summary << ": " << why << "\n";
      return kBadInput;
    }
  }
  if (!ContentFolderExists(o.common, ctx.err)) return kBadInput;
  if (!ApplyConfigOption(o.configFile, ctx.err)) return kBadInput;
  const int code = RunOnPlayersStore(o.common, ctx.err, [&] { return RunGame(o, ctx); });
  ClearConfigOption();
  return code;
}

}  // namespace

void SetupPlay(CLI::App& root, CommandContext& ctx) {
  auto opts = std::make_shared<PlayOptions>();
  CLI::App* cmd = root.add_subcommand("play", "Boot the game headless and play a whole match, from the lobby back to the lobby");
  AddCommonOptions(*cmd, opts->common);
  AddIntegerOption(*cmd, "--seed", opts->seed, 0, UINT32_MAX, "Seed of the engine's random generator (default 1)");
  auto* frames = AddIntegerOption(*cmd, "--frames", opts->frames, 0, kMostFrames,
                                  "Frames to simulate, exactly: the run goes on past the return to the lobby");
  AddRealOption(*cmd, "--seconds", opts->seconds, 0, kLongestRunSeconds,
                "Cap of the simulated time in seconds (default 1800): the run ends back in the lobby after the "
                "settlement, or at the cap")
      ->excludes(frames);
  cmd->add_flag("--accept-privacy", opts->acceptPrivacy, "Accept the privacy policy without asking");
  cmd->add_flag("--sounds", opts->sounds, "At the end, list every sound that would have played");
  cmd->add_flag("--idle", opts->idle, "Leave the player standing (by default the autopilot plays the player)");
  AddAdsOption(*cmd, opts->ads);
  AddConfigOption(*cmd, opts->configFile);
  cmd->add_option("--map", opts->map,
                  "Scene name of the map to play (a map of the build; by default the marching scene chooses)");
  cmd->add_option("--kind", opts->kind, "Match kind of the match, by name (KillAll, Flag, Defend, ...)");
  cmd->add_option("--teams", opts->teams, "Characters of team A and team B, as A,B (each 1 to 500)");
  AddIntegerOption(*cmd, "--round-seconds", opts->roundSeconds, 1, static_cast<std::int64_t>(kLongestRunSeconds),
                   "Length of the round in seconds (above 0)");
  cmd->add_option("--magics-a", opts->magicsA, "Team A's magics, up to three names as A,B,C (`dump magics`)");
  cmd->add_option("--magics-b", opts->magicsB, "Team B's magics, up to three names as A,B,C");
  cmd->add_option("--primaries", opts->primaries,
                  "The teams' primary weapons as A,B, item types (`dump items`); - keeps a team's own");
  cmd->add_option("--trace", opts->trace,
                  "Print a line per event of these kinds as the match runs: " + TraceKindList());
  cmd->add_option("--summary", opts->summary,
                  "Write a JSON summary of the run to this file (its folder must exist)");
  AddBuildLevelOption(*cmd, opts->buildLevel);
  cmd->add_option("--date", opts->date, "The device's date at boot, YYYY-MM-DD[THH:MM]; it runs on from there");
  AddRealOption(*cmd, "--delta", opts->delta, kShortestDelta, kLongestDelta,
                "Length of one frame in seconds (default 1/30)");
  cmd->callback([opts, &ctx] { ctx.run = [opts, &ctx] { return Play(*opts, ctx); }; });
}

}  // namespace app
