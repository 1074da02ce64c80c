#pragma once
// What the sandbox benchmarks play in: the log off, a preference store in memory for the
// stage's life (nothing of the player's is read or written) and the sandbox at 30 frames a second.

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "platform/sandbox.h"

namespace bench_support {

// The content the benchmarks play in, unless HARLOWIN_CONTENT names another.
inline const char* ContentDir() {
  const char* dir = std::getenv("HARLOWIN_CONTENT");
  return dir ? dir : HARLOWIN_BENCH_CONTENT_DIR;
}

struct SandboxStage {
  SandboxStage() : prefs(eng::Prefs::InMemory()) {
    eng::Log::SetEnabled(false);
    eng::Prefs::SetCurrent(prefs.get());
    sandbox = std::make_unique<hw::Sandbox>(hw::SandboxOptions{ContentDir(), 1, 1.f / 30.f});
  }
  ~SandboxStage() {
    sandbox.reset();
    eng::Prefs::SetCurrent(nullptr);
  }
  SandboxStage(const SandboxStage&) = delete;
  SandboxStage& operator=(const SandboxStage&) = delete;

  std::unique_ptr<eng::Prefs> prefs;
  std::unique_ptr<hw::Sandbox> sandbox;
};

}  // namespace bench_support
