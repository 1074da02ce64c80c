// The advert manager's delayed interstitial, recorded for the host to read.
#include "platform/ad_reward_manager.h"

#include "foundation/game_manager.h"

namespace hw {

eng::Routine AdRewardManager::ShowInterstitialAfter(EAdTriggerPoint point, float seconds, std::int32_t) {
  co_await eng::WaitSeconds{seconds};
  m_pInterstitials.push_back({point, GameManager::m_fTime, seconds, true});
}

void AdRewardManager::TryShowInterstitialNow(EAdTriggerPoint point, bool countPostpone) {
  m_pInterstitials.push_back({point, GameManager::m_fTime, 0.f, countPostpone});
}

}  // namespace hw
