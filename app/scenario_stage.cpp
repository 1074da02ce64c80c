// The scenarios' stage: log level, preferences in memory, the sandbox.
#include "app/scenario_stage.h"

#include <ostream>

#include "engine/prefs/prefs.h"
#include "platform/sandbox.h"

namespace app {

// The memory store becomes current before the sandbox is built, so preferences read during its
// construction come from there.
ScenarioStage::ScenarioStage(const CommonOptions& common, std::uint32_t seed, float frameDelta)
    : prefs_(eng::Prefs::InMemory()) {
  ApplyLogLevel(common);
  eng::Prefs::SetCurrent(prefs_.get());
  sandbox_ = std::make_unique<hw::Sandbox>(hw::SandboxOptions{common.contentDir, seed, frameDelta});
}

ScenarioStage::~ScenarioStage() {
  // The sandbox goes first, while its preference store is still current and alive for anything its
  // teardown reads.
  sandbox_.reset();
  eng::Prefs::SetCurrent(nullptr);
}

bool ScenarioStage::Ready(std::ostream& err) const {
  if (sandbox_->ok()) return true;
  err << "harlowin: " << sandbox_->error() << "\n";
  return false;
}

}  // namespace app
