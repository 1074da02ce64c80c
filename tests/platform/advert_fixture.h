#pragma once
// The booted lobby with the advertising stand-in installed before the advert manager starts,
// and the start-up waited out: both kinds loaded, nothing shown.

#include <string_view>

#include <gtest/gtest.h>

#include "boot_fixture.h"
#include "engine/platform/fake_ad_sdk.h"
#include "platform/ad_reward_manager.h"
#include "platform/advert_manager.h"
#include "platform/server_configuration.h"

namespace advert_testing {

class AdvertTest : public boot_testing::BootTest {
 protected:
  AdvertTest() {
    prefs->SetInt("PrivacyPolicy", 1);
    hw::AdvertManager::ResetForTests();
    hw::ServerConfiguration::ResetForTests();
  }
  ~AdvertTest() override {
    host.reset();
    hw::AdvertManager::ResetForTests();
    hw::ServerConfiguration::ResetForTests();
  }

  // Boots; `configure` sets the stand-in up before the manager's start-up reaches it.
  template <class F>
  hw::AdRewardManager& BootWithAdverts(F configure) {
    Start();
    sdk = &host->engine().System<eng::FakeAdSdk>();
    configure(*sdk);
    host->engine().StepFrames(10);  // the lobby, 0.2 s, the SDK's start and its loads
    hw::AdRewardManager* ads = hw::AdRewardManager::Instance();
    EXPECT_NE(ads, nullptr);
    return *ads;
  }
  hw::AdRewardManager& BootWithAdverts() {
    return BootWithAdverts([](eng::FakeAdSdk&) {});
  }
  int Calls(std::string_view what) const { return sdk->Count(what); }

  eng::FakeAdSdk* sdk = nullptr;
};

}  // namespace advert_testing
