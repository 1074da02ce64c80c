#pragma once
// The one piece of code that talks to the advertising SDK (engine/platform/ad_sdk.h). It keeps
// at most one loaded rewarded advert and one loaded interstitial, shows one when it is ready and
// otherwise only asks for a new one, and reloads each after it closed or failed. The SDK may
// answer from any thread: every answer is handed to the main thread's queue and acts at the
// start of the next frame. An earned reward reaches AdRewardManager::GrantReward that way.
//
// The unit ids are settings (content/platform/adverts.json); with no SDK installed nothing
// loads and nothing shows.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/singleton.h"

namespace eng {
class Advert;
class AdSdk;
class BannerView;
}  // namespace eng

namespace hw {

struct AdvertSettings {
  std::string m_sRewardedUnitId;
  std::string m_sInterstitialUnitId;
  static constexpr const char* kFile = "platform/adverts.json";
  // Reads the settings of the content folder. A missing file gives empty ids; a bad one fills
  // `error`, gives empty ids and answers false.
  static bool Read(const std::filesystem::path& contentDir, AdvertSettings& out, std::string& error);
};

class AdvertManager : public Singleton<AdvertManager> {
 public:
  AdvertSettings m_pSettings;

  // Sets the background-pause option and initialises the SDK; once that completes, loads both
  // kinds. Reads the settings from the current content folder first.
  void Init();
  // Forgets the held advert of the kind (destroyed) and loads a new one.
  void LoadRewarded();
  void LoadInterstitial();
  // Shows the held rewarded advert when it can show, and answers true; otherwise loads one and
  // answers false. The earned reward is granted once, on the main thread.
  bool ShowRewarded();
  bool ShowInterstitial();
  void ShowBanner() {}  // no banner is ever made
  void HideBanner() { DestroyBanner(); }
  void DestroyBanner();

  bool rewardedReady() const;
  bool interstitialReady() const;


 private:
  friend class Singleton<AdvertManager>;
  AdvertManager() = default;
  enum class Kind { Rewarded, Interstitial };
  void Load(Kind kind);
  bool Show(Kind kind);
  void OnLoaded(Kind kind, std::shared_ptr<eng::Advert> advert, const std::string& error, std::uint64_t serial);
  std::shared_ptr<eng::Advert>& Held(Kind kind) { return kind == Kind::Rewarded ? m_pRewardedAd : m_pInterstitialAd; }
  eng::AdSdk* Sdk();

  std::shared_ptr<eng::Advert> m_pRewardedAd, m_pInterstitialAd;
  std::shared_ptr<eng::BannerView> m_pBannerView;  // never made here
  eng::AdSdk* m_pSdk = nullptr;  // the SDK the held adverts came from
  std::uint64_t m_iLoadSerial[2] = {0, 0};  // a completion of an older load is dropped
};

}  // namespace hw
