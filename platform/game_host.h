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

namespace eng {
class Engine;
class Resources;
}  // namespace eng

namespace hw {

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
  // Starts the way to a map as the lobby's confirmation does: the map is named for the marching
  // scene, the resource cache released, the match flow reset, and the marching scene loaded; it
  // then loads the map. False, changing nothing, without a game manager or for a name that is no
  // map of the build.
  bool StartMap(const std::string& sceneName);

 private:
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::Resources> resources_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace hw
