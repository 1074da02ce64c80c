#pragma once
// The runner's adverts: the advertising stand-in answering as `--ads` says, what it was asked
// for as JSON, and the answer to the roguelike choice a person would give.

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace CLI {
class App;
}
namespace eng {
class Engine;
class FakeAdSdk;
}  // namespace eng

namespace app {

// earn: adverts load and are watched to the end; close: closed before the reward; fail: they
// fail to show; none: no advert ever loads.
struct AdsOption {
  std::string mode = "earn";
};
void AddAdsOption(CLI::App& cmd, AdsOption& into);
// Installs the stand-in on the engine (before the boot), answering as the mode says.
eng::FakeAdSdk& InstallAds(eng::Engine& engine, const AdsOption& option);

// The stand-in's record: one entry per call, with its unit id and frame.
nlohmann::json AdvertsJson(const eng::FakeAdSdk& sdk);
// The reward kind waiting for its grant ("None" when none).
std::string RewardPendingName();

// Prints a line per advert shown since the last look.
class AdvertEcho {
 public:
  void Check(const eng::FakeAdSdk& sdk, const AdsOption& option, std::string& out);

 private:
  std::size_t seen_ = 0;
};

// Answers the roguelike choice: the first offer when a rewarded advert can show, else (or when
// the panel is still up a second after the pick) its close button. Looks every frame, in real
// time, since the panel stops game time.
class RoguelikeAnswer {
 public:
  static constexpr float kWaitAfterPickSeconds = 1.f;
  // Answers "" when it did nothing, else the button it tapped.
  std::string Step(eng::Engine& engine);

 private:
  bool picked_ = false;
  float pickedAt_ = 0.f;
};

}  // namespace app
