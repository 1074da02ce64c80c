#include "app/adverts.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/platform/fake_ad_sdk.h"
#include "engine/ui/ui_driver.h"
#include "foundation/ui/ui_manager.h"
#include "platform/ad_reward_manager.h"
#include "platform/advert_manager.h"
#include "ui/roguelike_choose_panel.h"

namespace app {

void AddAdsOption(CLI::App& cmd, AdsOption& into) {
  cmd.add_option("--ads", into.mode,
                 "How adverts answer: earn (watched to the end, the default), close (closed before the reward), "
                 "fail (they fail to show), none (none ever loads)")
      ->check(CLI::IsMember({"earn", "close", "fail", "none"}));
}

eng::FakeAdSdk& InstallAds(eng::Engine& engine, const AdsOption& option) {
  eng::FakeAdSdk& sdk = engine.System<eng::FakeAdSdk>();
  eng::AdSdk::SetCurrent(&sdk);
  // Under "fail" adverts still load and only the showing goes wrong, while "none" stops them at
  // the load.
  sdk.loadsSucceed = option.mode != "none";
  sdk.show = option.mode == "close" ? eng::FakeAdSdk::ShowOutcome::Close
             : option.mode == "fail" ? eng::FakeAdSdk::ShowOutcome::Fail
                                     : eng::FakeAdSdk::ShowOutcome::EarnThenClose;
  return sdk;
}

nlohmann::json AdvertsJson(const eng::FakeAdSdk& sdk) {
  // Starts as an explicit array so that a run without calls gives [] and not null.
  nlohmann::json calls = nlohmann::json::array();
  for (const eng::FakeAdSdk::Call& c : sdk.calls()) {
    nlohmann::json j{{"call", c.what}, {"frame", c.frame}};
    if (!c.unitId.empty()) j["unitId"] = c.unitId;
    calls.push_back(std::move(j));
  }
  return calls;
}

std::string RewardPendingName() {
  static const char* const kNames[] = {"None",
                                       "TrialCharacter",
                                       "NewItem",
                                       "UnLockLevel",
                                       "Coin",
                                       "ProtectItem",
                                       "InfiniteAmmo",
                                       "GetHero",
                                       "DoubleDailySign",
                                       "ADHealth",
                                       "Revive",
                                       "HealthLifeTime",
                                       "RewardedNoAd",
                                       "ADRoguelikeChoose",
                                       "ADMatchSettleGoldMultiplier",
                                       "ReviveAll"};
  // The names are looked up by the enum's numeric value, so the table must keep the enum's order.
  // Without a manager the answer is "None"; a value past the table's end gives "?".
  const hw::AdRewardManager* ads = hw::AdRewardManager::Instance();
  const auto i = static_cast<std::size_t>(ads ? ads->m_eRewardType : hw::RewardType::None);
  return i < std::size(kNames) ? kNames[i] : "?";
}

void AdvertEcho::Check(const eng::FakeAdSdk& sdk, const AdsOption& option, std::string& out) {
  const auto& calls = sdk.calls();
  // seen_ outlives the call, so each recorded call is looked at once; this relies on the record
  // only growing.
  for (; seen_ < calls.size(); ++seen_) {
    const eng::FakeAdSdk::Call& c = calls[seen_];
    if (c.what == "ShowRewarded" || c.what == "ShowInterstitial")
      out += "advert: " + std::string(c.what == "ShowRewarded" ? "rewarded" : "interstitial") + " shown (" +
             option.mode + ")\n";
  }
}

std::string RoguelikeAnswer::Step(eng::Engine& engine) {
  hw::UIManager* ui = hw::UIManager::Instance();
  auto* panel = ui ? ui->GetActiveUIBase<hw::RoguelikeChoosePanel>(hw::EUIType::RoguelikeChoosePanel) : nullptr;
  if (!panel) {
    // With the panel gone the next one counts as new and gets its own pick.
    picked_ = false;
    return {};
  }
  const float now = engine.time().unscaledTime;
  eng::ui::UIDriver driver(panel->gameObject());
  if (!picked_) {
    // Set before the click, so a panel gets one try at the first offer. If that cannot be shown or
    // tapped, control falls through to the close button in the same step.
    picked_ = true;
    pickedAt_ = now;
    const bool canShow = !panel->m_bADRoguelikeChoose || hw::AdvertManager::Instance().rewardedReady();
    if (canShow && driver.Click("Cell_0") == eng::ui::DriveResult::Ok) return "Cell_0";
  } else if (now - pickedAt_ < kWaitAfterPickSeconds) {
    return {};
  }
  // Taps again only after the close's animation had its time.
  pickedAt_ = now;
  return driver.Click(hw::RoguelikeChoosePanel::kCloseButtonName) == eng::ui::DriveResult::Ok
             ? hw::RoguelikeChoosePanel::kCloseButtonName
             : std::string();
}

}  // namespace app
