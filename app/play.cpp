// `harlowin play`: boots the game headless and runs it for a simulated time.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/graphic.h"
#include "foundation/ui/ui_manager.h"
#include "platform/game_host.h"

namespace app {
namespace {

struct PlayOptions {
  CommonOptions common;
  std::uint32_t seed = 1;
  int frames = -1;
  double seconds = -1;
  double delta = 1.0 / 30.0;
  bool acceptPrivacy = false;
  bool sounds = false;
  std::string map;  // empty: stay in the lobby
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

// The consent panel's question on the terminal; anything but yes declines (so does no input).
bool AskConsent(CommandContext& ctx) {
  ctx.out << "Accept the privacy policy? [y/N] " << std::flush;
  std::string answer;
  if (!std::getline(std::cin, answer)) {
    ctx.out << "\n";
    return false;
  }
  return answer == "y" || answer == "Y" || answer == "yes";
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

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

int RunGame(const PlayOptions& o, CommandContext& ctx) {
  hw::GameHostOptions hostOptions;
  hostOptions.contentDir = o.common.contentDir;
  hostOptions.seed = o.seed;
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
  host.Boot();

  // Without a time limit the run ends where the game now ends: in the lobby, or in the map's
  // scene when a map was asked for.
  const bool untilArrival = o.frames < 0 && o.seconds < 0;
  const int totalFrames = o.frames >= 0 ? o.frames
                          : static_cast<int>(std::lround((o.seconds >= 0 ? o.seconds : 60.0) / o.delta));
  const auto wallStart = std::chrono::steady_clock::now();
  std::string scene = host.ActiveSceneName();
  ctx.out << "scene: " << scene << "\n";
  const auto reportSceneChange = [&] {
    if (host.ActiveSceneName() == scene) return;
    scene = host.ActiveSceneName();
    ctx.out << "scene: " << scene << "\n";
  };
  bool mapStarted = false, arrived = false;
  int nextReport = 1;
  PopMessageEcho pops;
  // The lobby's first frame runs too, so that what it shows on arrival is seen.
  const auto lobbysFirstFrame = [&] {
    engine.Step();
    pops.Check(ctx);
  };
  for (int f = 0; f < totalFrames && !engine.application().quitRequested; ++f) {
    engine.Step();
    pops.Check(ctx);
    if (host.WaitingForConsent()) {
      const bool accept = o.acceptPrivacy || AskConsent(ctx);
      if (!host.AnswerConsent(accept)) {
        ctx.err << "harlowin: the consent panel's buttons cannot be reached\n";
        return kRuntimeFailure;
      }
      if (!accept) {
        ctx.out << "The privacy policy was declined: the game quits.\n";
        break;
      }
    }
    reportSceneChange();
    const double simulated = static_cast<double>(engine.time().unscaledTime);
    if (simulated + 1e-6 >= nextReport) {
      ctx.out << "t=" << std::fixed << std::setprecision(1) << simulated << "s frame=" << engine.time().frameCount
              << " scene=" << scene << " objects=" << engine.objects().size() << "\n";
      nextReport = static_cast<int>(std::floor(simulated + 1e-6)) + 1;
    }
    if (o.map.empty()) {
      if (untilArrival && scene == "Lobby") {
        lobbysFirstFrame();
        ctx.out << "Arrived in the lobby: the game goes no further yet.\n";
        break;
      }
      continue;
    }
    if (!mapStarted && scene == "Lobby") {
      // After the lobby's first frame, as the lobby does when the player confirms a match on the
      // chosen map.
      lobbysFirstFrame();
      mapStarted = host.StartMap(o.map);
      if (!mapStarted) {
        ctx.err << "harlowin: the lobby has no game manager to start '" << o.map << "' with\n";
        return kRuntimeFailure;
      }
      reportSceneChange();
    } else if (mapStarted && scene == o.map && !arrived) {
      arrived = true;
      if (untilArrival) {
        ctx.out << "Arrived in " << o.map << ": the match goes no further yet.\n";
        break;
      }
    }
  }
  if (o.sounds) PrintSounds(engine, ctx);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  ctx.out << "played " << engine.time().frameCount << " frames, " << std::fixed << std::setprecision(2)
          << engine.time().unscaledTime << " s simulated, " << std::setprecision(3) << wall << " s wall\n";
  if (engine.application().quitRequested) return engine.application().exitCode;
  if (untilArrival && !o.map.empty() && !arrived && mapStarted) {
    ctx.err << "harlowin: '" << o.map << "' did not load within " << totalFrames << " frames\n";
    return kRuntimeFailure;
  }
  return kOk;
}

// The run's preference store lives in the data folder and outlives the engine, so that what the
// game stores while it shuts down is saved too.
int Play(const PlayOptions& o, CommandContext& ctx) {
  ApplyLogLevel(o.common);

  auto prefs = eng::Prefs::Open(o.common.dataDir);
  eng::Prefs::SetCurrent(prefs.get());
  const int result = RunGame(o, ctx);
  eng::Prefs::SetCurrent(nullptr);
  if (!prefs->Save()) {
    ctx.err << "harlowin: the preferences could not be saved to " << prefs->file().string() << "\n";
    return result == kOk ? kRuntimeFailure : result;
  }
  return result;
}

}  // namespace

void SetupPlay(CLI::App& root, CommandContext& ctx) {
  auto opts = std::make_shared<PlayOptions>();
  CLI::App* cmd = root.add_subcommand("play", "Boot the game headless and play it for a simulated time");
  AddCommonOptions(*cmd, opts->common);
  cmd->add_option("--seed", opts->seed, "Seed of the engine's random generator")->capture_default_str();
  auto* frames = cmd->add_option("--frames", opts->frames, "Frames to simulate");
  cmd->add_option("--seconds", opts->seconds, "Seconds of simulated time (default: until the lobby, or the map with --map; at most 60)")->excludes(frames);
  cmd->add_flag("--accept-privacy", opts->acceptPrivacy, "Accept the privacy policy without asking");
  cmd->add_flag("--sounds", opts->sounds, "At the end, list every sound that would have played");
  cmd->add_option("--map", opts->map, "Scene name of the map to go to from the lobby (a map of the build)");
  cmd->add_option("--delta", opts->delta, "Length of one frame in seconds")
      ->check(CLI::Range(0.001, 1.0))
      ->capture_default_str();
  cmd->callback([opts, cmd, &ctx] {
    // Checked after conversion, so that a word where a number belongs reports the conversion.
    if (cmd->count("--frames") && opts->frames < 0) throw CLI::ValidationError("--frames", "must not be negative");
    if (cmd->count("--seconds") && opts->seconds < 0) throw CLI::ValidationError("--seconds", "must not be negative");
    ctx.run = [opts, &ctx] { return Play(*opts, ctx); };
  });
}

}  // namespace app
