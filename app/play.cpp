// `harlowin play`: boots the game headless and runs it for a simulated time.

#include <chrono>
#include <cmath>
#include <iomanip>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "foundation/register.h"

namespace app {
namespace {

struct PlayOptions {
  CommonOptions common;
  std::uint32_t seed = 1;
  int frames = -1;
  double seconds = -1;
  double delta = 1.0 / 30.0;
};

int RunGame(const PlayOptions& o, CommandContext& ctx) {
  eng::EngineConfig config;
  config.seed = o.seed;
  config.frameDelta = static_cast<float>(o.delta);
  eng::Engine engine(config);
  eng::Resources resources(o.common.contentDir);
  eng::RegisterAudioComponents();
  hw::RegisterFoundationComponents();

  eng::ContentError error;
  if (!eng::LoadBuildList(engine, o.common.contentDir, error)) {
    ctx.err << "harlowin: " << error.Text() << "\n";
    return kBadInput;
  }
  if (engine.scenes().sceneCountInBuildSettings() == 0) {
    ctx.err << "harlowin: the build list of " << o.common.contentDir << " holds no scene\n";
    return kBadInput;
  }
  engine.scenes().LoadScene(0);

  const int totalFrames = o.frames >= 0 ? o.frames
                          : static_cast<int>(std::lround((o.seconds >= 0 ? o.seconds : 10.0) / o.delta));
  const auto wallStart = std::chrono::steady_clock::now();
  int nextReport = 1;
  for (int f = 0; f < totalFrames && !engine.application().quitRequested; ++f) {
    engine.Step();
    const double simulated = static_cast<double>(engine.time().unscaledTime);
    if (simulated + 1e-6 >= nextReport) {
      const eng::Scene* scene = engine.scenes().activeScene();
      ctx.out << "t=" << std::fixed << std::setprecision(1) << simulated << "s frame=" << engine.time().frameCount
              << " scene=" << (scene ? scene->name() : "-") << " objects=" << engine.objects().size() << "\n";
      nextReport = static_cast<int>(std::floor(simulated + 1e-6)) + 1;
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  ctx.out << "played " << engine.time().frameCount << " frames, " << std::fixed << std::setprecision(2)
          << engine.time().unscaledTime << " s simulated, " << std::setprecision(3) << wall << " s wall\n";
  return engine.application().quitRequested ? engine.application().exitCode : kOk;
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
  cmd->add_option("--seconds", opts->seconds, "Seconds of simulated time (default 10)")->excludes(frames);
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
