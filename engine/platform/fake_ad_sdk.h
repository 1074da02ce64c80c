#pragma once
// The headless stand-in for the advertising SDK. It records every call (what, unit id, frame)
// and answers as configured: loads succeed or fail; a shown advert is watched to the end
// (earned, then closed), closed early without a reward, or fails to show. Callbacks run at once
// inside the call, or from a thread of the stand-in's own that is joined before the frame ends,
// so that a run repeats exactly.
//
//   eng::FakeAdSdk& sdk = engine.System<eng::FakeAdSdk>();   // installs itself as the SDK
//   sdk.show = eng::FakeAdSdk::ShowOutcome::Close;

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/ad_sdk.h"

namespace eng {

class FakeAdSdk final : public AdSdk, public EngineSystem {
 public:
  enum class ShowOutcome { EarnThenClose, Close, Fail };
  struct Call {
    std::string what;    // "Initialize", "LoadRewarded", "ShowRewarded", "DestroyInterstitial", ...
    std::string unitId;  // empty for calls without one
    int frame = 0;
  };

  bool loadsSucceed = true;
  ShowOutcome show = ShowOutcome::EarnThenClose;
  bool threaded = false;  // callbacks from a thread of its own

  explicit FakeAdSdk(Engine& engine);
  ~FakeAdSdk() override;

  const std::vector<Call>& calls() const { return calls_; }
  int Count(std::string_view what) const;
  // Joins the callback threads; the frame's end does it too.
  void Join();

  void SetAppPauseOnBackground(bool pause) override;
  void Initialize(std::function<void()> completed) override;
  void LoadRewarded(std::string_view unitId, AdLoadCompletion completed) override;
  void LoadInterstitial(std::string_view unitId, AdLoadCompletion completed) override;

  void OnFrameEnd() override { Join(); }
  void OnEngineShutdown() override;

  // Internal: a call made by one of its adverts.
  void Record(std::string what, std::string unitId);
  void Deliver(std::function<void()> callback);

 private:
  void Load(std::string what, bool rewarded, std::string_view unitId, AdLoadCompletion completed);

  Engine& engine_;
  std::vector<Call> calls_;
  std::vector<std::thread> threads_;
  std::shared_ptr<int> alive_;  // its adverts act only while it lives
};

}  // namespace eng
