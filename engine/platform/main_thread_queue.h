#pragma once
// Actions posted from any thread, run in posting order on the main thread at the start of the
// next frame. An action posted while the queue runs waits for the frame after.

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/engine.h"

namespace eng {

class MainThreadQueue final : public EngineSystem {
 public:
  explicit MainThreadQueue(Engine&) {}
  // Safe from any thread.
  void Post(std::function<void()> action);
  std::size_t pending() const;
  void OnFrameStart() override;
  void OnEngineShutdown() override;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> actions_;
};

}  // namespace eng
