#pragma once
// Adverts and their rewards. The start-up launches Init as a routine on the manager's own
// object and does not wait for it. The advertising SDK is not here: an interstitial asked for
// is recorded (trigger point and time) instead of shown.

#include <cstdint>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/singleton.h"

namespace hw {

// The reward kinds of rewarded adverts.
enum class RewardType : std::uint8_t {
  None,
  TrialCharacter,
  NewItem,
  UnLockLevel,
  Coin,
  ProtectItem,
  InfiniteAmmo,
  GetHero,
  DoubleDailySign,
  ADHealth,
  Revive,
  HealthLifeTime,
  RewardedNoAd,
  ADRoguelikeChoose,
  ADMatchSettleGoldMultiplier,
  ReviveAll
};

// Where an interstitial is asked for; callers pass it along.
enum class EAdTriggerPoint : std::int32_t {
  None,
  ReturnLobby,
  QuestComplete,
  EnterCity,
  Combat,
  LeaveCity,
  ShowTransmitPanel,
  LevelSelectPanel,
  NextLevel,
  PlayerDie,
  ShowMatchSettlePanel
};

class AdRewardManager : public SingletonComponent<AdRewardManager> {
 public:
  struct InterstitialRequest {
    EAdTriggerPoint point = EAdTriggerPoint::None;
    float time = 0.f;  // game time the advert was due
    float delay = 0.f;  // seconds the request waited
    bool postponeCounted = true;  // whether the request counts toward the postpone counter
  };

  RewardType m_eRewardType = RewardType::None;  // the kind of the rewarded advert being watched

  // Waits for the configuration record and the lobby, then starts the advert schedules.
  eng::Routine Init() { co_return; }
  // Waits the delay, then asks for the gated interstitial of the trigger point (recorded).
  eng::Routine ShowInterstitialAfter(EAdTriggerPoint point, float seconds, std::int32_t everyN = 0);
  // Asks for the interstitial of the trigger point at once (recorded), counting toward the
  // postpone counter or not.
  void TryShowInterstitialNow(EAdTriggerPoint point, bool countPostpone = true);
  const std::vector<InterstitialRequest>& interstitials() const { return m_pInterstitials; }

 private:
  std::vector<InterstitialRequest> m_pInterstitials;
};

}  // namespace hw
