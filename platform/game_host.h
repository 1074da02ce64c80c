#pragma once
// The game as a device runs it, headless: the engine, the content, the registered game, and the
// boot from the start scene. The runner, the tests and the benchmarks play through this one
// host, so they all start the game the same way. The preference store is the caller's
// (eng::Prefs::SetCurrent) and must be installed before Boot.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/enums/forward.h"
#include "foundation/match_kinds.h"

namespace eng {
class Engine;
class Resources;
}  // namespace eng

namespace hw {

enum class EItemType : std::int32_t;

// What the level select and the custom battle panel leave in the game manager when they close:
// unset values keep what the lobby's start wrote.
struct MatchSetup {
  std::string map;  // empty: the marching scene chooses, as after a plain start
  bool hasKind = false;
  EMatchConditionFinish kind{};
  std::int32_t teamA = -1, teamB = -1;  // both above 0, or neither is written
  std::int32_t roundSeconds = -1;
  std::vector<EMagicType> magicsA, magicsB;  // up to three each; empty keeps the team's
  EItemType primaryA{}, primaryB{};  // the teams' primary weapons; None keeps the team's own
  bool hasBuildLevel = false;
  EBuildLevel buildLevel{};  // as the lobby's build-level toggles write it
};

struct GameHostOptions {
  std::filesystem::path contentDir;
  std::uint32_t seed = 1;
  float frameDelta = 1.f / 30.f;  // seconds of one headless frame
};

class GameHost {
 public:
  explicit GameHost(const GameHostOptions& options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // False when the content could not be read; error() then names the file and the problem.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  eng::Engine& engine() { return *engine_; }
  eng::Resources& resources() { return *resources_; }

  // Loads the start scene; its first frame runs the start step.
  void Boot();
  // The consent panel is up and waits for an answer.
  bool WaitingForConsent() const;
  // The player's answer: a tap on the consent panel's yes or no button, as a finger would give
  // it. False when no consent panel is up or the button cannot be reached.
  bool AnswerConsent(bool accept);
  std::string ActiveSceneName() const;

  // The maps of the build, in build order.
  std::vector<std::string> MapNames() const;
  // Starts a match from the lobby as the player does: the set-up and the map are written into
  // the game manager, then the lobby's start button is tapped; the marching scene then loads the
  // map. False, changing nothing, without a game manager or a lobby whose button can be reached,
  // or for a map that is none of the build.
  bool StartMap(const MatchSetup& setup);

 private:
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::Resources> resources_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace hw
