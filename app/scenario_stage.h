#pragma once
// What every scenario of the runner plays in: the chosen log level, a preference store in
// memory for the scenario's life (nothing of the player's is read or written), and the sandbox.

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "app/cli.h"

namespace eng {
class Prefs;
}  // namespace eng

namespace hw {
class Sandbox;
}  // namespace hw

namespace app {

class ScenarioStage {
 public:
  ScenarioStage(const CommonOptions& common, std::uint32_t seed, float frameDelta);
  ~ScenarioStage();
  ScenarioStage(const ScenarioStage&) = delete;
  ScenarioStage& operator=(const ScenarioStage&) = delete;

  // False when the sandbox could not be built, after saying why on `err`.
  bool Ready(std::ostream& err) const;
  hw::Sandbox& sandbox() { return *sandbox_; }

 private:
  std::unique_ptr<eng::Prefs> prefs_;
  std::unique_ptr<hw::Sandbox> sandbox_;
};

}  // namespace app
