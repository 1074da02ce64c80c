#pragma once
// Adverts and their rewards: when an interstitial may show (a gated counter, a 60 s gap in game
// time, a no-advert window bought with a rewarded advert and kept in real time), the long
// repeat with its apology, the rewarded adverts the panels ask for, and the grant of the reward
// that was earned, by kind. The advert wrapper (advert_manager.h) shows the adverts; the grant
// always runs on the main thread, in the frame after the SDK reported the earned reward.
//
// A rewarded advert that cannot be shown, or that ends without its reward, clears the stored
// kind: no reward is had without an advert. A kind that needs its panel open and finds it closed
// stays stored until a later grant.

#include <cstdint>
#include <string>
#include <vector>

#include "data/enums/character_types.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "foundation/singleton.h"

namespace eng {
class FieldTable;
class GameObject;
namespace ui {
class Text;
}
}  // namespace eng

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
  static constexpr float kInterstitialGapSeconds = 60.f;
  static constexpr float kNoAdSeconds = 500.f;
  static constexpr float kCoolDownSeconds = 6.f;
  static constexpr std::int32_t kCoinReward = 500;
  static constexpr const char* kTrialCharacterTimeKey = "TrialCharacterTime";
  static constexpr const char* kNewItemTimeKey = "NewItemTime";
  static constexpr const char* kCoinTimeKey = "CoinTime";
  static constexpr const char* kADHealthTimeKey = "ADHealth";

  // An interstitial the gates let through to the wrapper.
  struct InterstitialRequest {
    EAdTriggerPoint point = EAdTriggerPoint::None;
    float time = 0.f;   // game time it went through
    float delay = 0.f;  // seconds the request waited first
    bool postponeCounted = true;  // whether it passed the every-n test
  };

  std::int32_t m_iFullScreenPostpone = 0;  // every gated request counts
  std::vector<eng::Handle<eng::GameObject>> m_pADSwitchGoList;  // objects shown only with adverts on
  ECharacterType m_eRewardHero{};  // the hero the GetHero reward grants
  std::int32_t m_iDoubleDailySign = 1;
  float m_fHealthLifeTime = 1.f;
  float m_fRewardedNoAdTime = -1.f;  // end of the no-advert window, real time since start-up
  std::int32_t m_iMultiplierCoin = 1;
  float m_fShowFullScreenTimeMark = -30.f;  // game time of the last interstitial let through
  RewardType m_eRewardType = RewardType::None;  // the kind of the rewarded advert being watched
  bool m_bAwaysGetReward = false;  // stored with the kind; nothing reads it

  // Waits for the configuration record and the lobby, then starts the wrapper, the banner's
  // first attempt and the long repeat.
  eng::Routine Init();
  void ShowRewardedAdvert(RewardType kind, bool always);
  // One zero-length step, whatever the delay, then ShowRewardedAdvert.
  eng::Routine RequestRewardedAdvert(float delay, RewardType kind, bool always);
  // The HUD's health and coin adverts, each behind its 6 s cool-down.
  void ADHealth();
  void RequestCoinReward();
  void TryShowInterstitial(EAdTriggerPoint point, std::int32_t everyN);
  // As TryShowInterstitial without the counter.
  void TryShowInterstitialNow(EAdTriggerPoint point);
  eng::Routine ShowInterstitialAfter(EAdTriggerPoint point, float seconds, std::int32_t everyN = 0);
  // Forever: the period, the apology outside the window, 2 s, a gated interstitial.
  eng::Routine RepeatInterstitial(EAdTriggerPoint point, float period, std::int32_t everyN);
  eng::Routine ShowBannerAfter(float seconds);
  // Grants the stored kind; the wrapper calls it, on the main thread, for an earned reward.
  void GrantReward();
  // The wrapper's word that a shown rewarded advert ended, with or without its reward.
  void OnRewardedAdvertEnded(bool earned);

  bool InNoAdWindow() const;
  const std::vector<InterstitialRequest>& interstitials() const { return m_pInterstitials; }

 private:
  void GatedInterstitial(EAdTriggerPoint point, std::int32_t everyN, bool countTest, float delay);
  void RewardBehindKey(const char* key, RewardType kind);
  eng::Routine NewItemRoutine();
  // Whether the kind waits for a panel that is closed now (then it stays stored).
  bool PanelClosedFor(RewardType kind) const;

  std::vector<InterstitialRequest> m_pInterstitials;
};

// The lobby's no-advert button: while the window runs, text A counts down; otherwise text B.
class RewardedNoAdButton : public eng::Component {
 public:
  eng::Handle<eng::ui::Text> m_pTextA, m_pTextB;

  void OnCreate() override;
  void OnUpdate() override;
  void OnClick();
  // The countdown of the seconds left: whole minutes, a "0" below ten seconds, the seconds.
  static std::string CountdownText(float secondsLeft);

  static void Reflect(eng::FieldTable& t);

 private:
  void SetTextAEnabled(bool on);
  void SetTextBEnabled(bool on);
  bool m_bTextAEnabled = false, m_bTextBEnabled = false;
};

}  // namespace hw
