#pragma once
// The advertising SDK as the game sees it: an initialisation with a completion, rewarded and
// interstitial adverts loaded by unit id, and the destruction of a banner view. The SDK may
// call back from any thread; its users hand the callbacks to the main thread themselves.
// No real SDK is part of this build: `FakeAdSdk` stands in for it, and with no SDK installed
// nothing loads.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// A loaded full-screen advert. The events are set by the holder before it shows the advert.
class Advert {
 public:
  virtual ~Advert() = default;
  virtual bool CanShowAd() const = 0;
  // Shows the advert; for a rewarded advert `earned` runs when the user earned the reward.
  virtual void Show(std::function<void()> earned) = 0;
  virtual void Destroy() = 0;

  std::function<void()> onFullScreenContentClosed;
  std::function<void(std::string error)> onFullScreenContentFailed;
};

// A banner view; none is ever made by the game, but one handed over can be destroyed.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void Destroy() = 0;
};

// A load's completion: the advert, or none and the error's text.
using AdLoadCompletion = std::function<void(std::shared_ptr<Advert> advert, std::string error)>;

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  // Whether the app pauses while it is in the background (an option of one device family).
  virtual void SetAppPauseOnBackground(bool pause) = 0;
  virtual void Initialize(std::function<void()> completed) = 0;
  virtual void LoadRewarded(std::string_view unitId, AdLoadCompletion completed) = 0;
  virtual void LoadInterstitial(std::string_view unitId, AdLoadCompletion completed) = 0;

  // The installed SDK; none by default.
  static AdSdk* Current();
  static void SetCurrent(AdSdk* sdk);
};

}  // namespace eng
