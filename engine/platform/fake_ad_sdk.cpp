/*
 * Records SDK calls and answers them through Deliver, either inside the call or on a new thread
 * per callback. Load makes an advert, whose Show and Destroy report back to the same call log.
 * Adverts hold a plain pointer to the SDK object with a weak token beside it, and test the token
 * before they use the pointer. Join waits for the callback threads; it runs at the end of a frame,
 * at engine shutdown and in the destructor.
 */
#include "engine/platform/fake_ad_sdk.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {

// An advert of the stand-in. It may outlive the stand-in (its holder is a process-wide
// singleton), so it reaches the stand-in only while the stand-in's token lives.
class FakeAdvert final : public Advert {
 public:
  FakeAdvert(FakeAdSdk& sdk, std::weak_ptr<void> alive, bool rewarded, std::string unitId)
      : sdk_(&sdk), alive_(std::move(alive)), rewarded_(rewarded), unitId_(std::move(unitId)) {}

  bool CanShowAd() const override { return !shown_ && !destroyed_ && !alive_.expired(); }

  void Show(std::function<void()> earned) override {
    if (alive_.expired()) return;
    // Recorded before the check, so a second Show of one advert still counts as a call, though it
    // runs no callback.
    sdk_->Record(rewarded_ ? "ShowRewarded" : "ShowInterstitial", unitId_);
    if (!CanShowAd()) return;
    shown_ = true;
    const FakeAdSdk::ShowOutcome outcome = sdk_->show;
    // The events are copied now: the holder may replace this advert before a thread runs them.
    auto closed = onFullScreenContentClosed;
    auto failed = onFullScreenContentFailed;
    // Only a rewarded advert passes the reward callback on; an interstitial gets an empty one
    // instead, so EarnThenClose then just closes it.
    sdk_->Deliver([outcome, earned = rewarded_ ? std::move(earned) : std::function<void()>{}, closed, failed] {
      switch (outcome) {
        case FakeAdSdk::ShowOutcome::EarnThenClose:
          if (earned) earned();
          if (closed) closed();
          break;
        case FakeAdSdk::ShowOutcome::Close:
          if (closed) closed();
          break;
        case FakeAdSdk::ShowOutcome::Fail:
          if (failed) failed("The advert could not be shown.");
          break;
      }
    });
  }

  void Destroy() override {
    if (destroyed_ || alive_.expired()) return;
    destroyed_ = true;
    sdk_->Record(rewarded_ ? "DestroyRewarded" : "DestroyInterstitial", unitId_);
  }

 private:
  FakeAdSdk* sdk_;
  std::weak_ptr<void> alive_;
  bool rewarded_;
  std::string unitId_;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace

FakeAdSdk::FakeAdSdk(Engine& engine) : engine_(engine), alive_(std::make_shared<int>(0)) { AdSdk::SetCurrent(this); }

FakeAdSdk::~FakeAdSdk() {
  Join();
  if (AdSdk::Current() == this) AdSdk::SetCurrent(nullptr);
}

void FakeAdSdk::OnEngineShutdown() {
  Join();
  // This object holds the only strong reference, so the reset expires the token of its adverts;
  // from here on their Show and Destroy return before touching it.
  alive_.reset();
  if (AdSdk::Current() == this) AdSdk::SetCurrent(nullptr);
}

// The name must match in full: Count("Show") does not count "ShowRewarded".
int FakeAdSdk::Count(std::string_view what) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [what](const Call& c) { return c.what == what; }));
}

void FakeAdSdk::Join() {
  std::vector<std::thread> threads;
  threads.swap(threads_);
  for (std::thread& t : threads) t.join();
}

void FakeAdSdk::Record(std::string what, std::string unitId) {
  calls_.push_back({std::move(what), std::move(unitId), engine_.time().frameCount});
}

// Unthreaded, the callback has finished before the SDK call that caused it returns, so callers
// need their state ready before they call.
void FakeAdSdk::Deliver(std::function<void()> callback) {
  if (threaded)
    threads_.emplace_back(std::move(callback));
  else
    callback();
}

void FakeAdSdk::SetAppPauseOnBackground(bool pause) { Record(pause ? "PauseOnBackground" : "RunInBackground", {}); }

void FakeAdSdk::Initialize(std::function<void()> completed) {
  Record("Initialize", {});
  Deliver([completed = std::move(completed)] {
    if (completed) completed();
  });
}

void FakeAdSdk::LoadRewarded(std::string_view unitId, AdLoadCompletion completed) {
  Load("LoadRewarded", true, unitId, std::move(completed));
}

void FakeAdSdk::LoadInterstitial(std::string_view unitId, AdLoadCompletion completed) {
  Load("LoadInterstitial", false, unitId, std::move(completed));
}

void FakeAdSdk::Load(std::string what, bool rewarded, std::string_view unitId, AdLoadCompletion completed) {
  Record(std::move(what), std::string(unitId));
  std::shared_ptr<Advert> advert;
  std::string error;
  if (loadsSucceed)
    advert = std::make_shared<FakeAdvert>(*this, alive_, rewarded, std::string(unitId));
  else
    error = "No fill.";
  Deliver([completed = std::move(completed), advert = std::move(advert), error = std::move(error)] {
    if (completed) completed(advert, error);
  });
}

}  // namespace eng
