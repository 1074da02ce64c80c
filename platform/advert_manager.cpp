/*
 * Keeps one rewarded and one interstitial advert loaded ahead of time and shows them on request.
 * Load empties the slot and asks the SDK, OnLoaded fills it, Show uses it, and the advert's
 * closing or failing starts the next Load. SDK callbacks may come on any thread, so they only post
 * work to the main thread, where the slots and serial numbers are changed. For a rewarded advert,
 * Show also reports to the reward manager, once for an earned reward and once for the end.
 */
#include "platform/advert_manager.h"

#include <atomic>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/content_file.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/ad_sdk.h"
#include "engine/platform/main_thread_queue.h"
#include "platform/ad_reward_manager.h"

namespace hw {
namespace {

// Runs the action on the main thread at the next frame's start. Called on the main thread; the
// returned poster may be called from any thread.
std::function<void(std::function<void()>)> MainThreadPoster() {
  // Without an engine there is no queue, so the action runs at once on the calling thread.
  if (!eng::Engine::HasCurrent()) return [](std::function<void()> action) { action(); };
  // The queue is looked up once, here on the main thread; the poster keeps a bare pointer, so the
  // queue must outlive it.
  eng::MainThreadQueue* queue = &eng::Engine::Current().System<eng::MainThreadQueue>();
  return [queue](std::function<void()> action) { queue->Post(std::move(action)); };
}

const char* KindName(bool rewarded) { return rewarded ? "Rewarded" : "Interstitial"; }

}  // namespace

bool AdvertSettings::Read(const std::filesystem::path& contentDir, AdvertSettings& out, std::string& error) {
  out = {};
  const std::filesystem::path file = contentDir / kFile;
  std::error_code ec;
  // A missing file is no error: the unit ids stay empty and the read succeeds.
  if (!std::filesystem::exists(file, ec)) return true;
  nlohmann::json j;
  eng::ContentError err;
  if (!eng::ReadContentFile(file, j, err)) {
    error = err.Text();
    return false;
  }
  const auto text = [&](const char* key, std::string& field) {
    // An absent key also counts as success and leaves its field empty.
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
      error = file.string() + ": " + key + " must be a text";
      return false;
    }
    field = j[key].get<std::string>();
    return true;
  };
  if (!j.is_object()) {
    error = file.string() + ": the settings must be an object";
    return false;
  }
  // Filled apart from the result, so a bad second key leaves out empty and not half read.
  AdvertSettings read;
  if (!text("rewardedUnitId", read.m_sRewardedUnitId) || !text("interstitialUnitId", read.m_sInterstitialUnitId))
    return false;
  out = std::move(read);
  return true;
}

eng::AdSdk* AdvertManager::Sdk() {
  eng::AdSdk* sdk = eng::AdSdk::Current();
  if (sdk != m_pSdk) {
    // Adverts of another SDK (or of one that is gone) are forgotten, not destroyed.
    m_pRewardedAd.reset();
    m_pInterstitialAd.reset();
    m_pBannerView.reset();
    m_pSdk = sdk;
  }
  return sdk;
}

void AdvertManager::Init() {
  if (const eng::Resources* resources = eng::Resources::Current()) {
    std::string error;
    // A failed read is logged and start-up goes on with empty unit ids.
    if (!AdvertSettings::Read(resources->contentDir(), m_pSettings, error)) eng::Log::Error("Advert settings: ", error);
  }
  eng::AdSdk* sdk = Sdk();
  if (!sdk) return;
  sdk->SetAppPauseOnBackground(true);
  auto post = MainThreadPoster();
  // The first loads wait for the SDK to report that it is ready, and are posted because that
  // report may come on another thread.
  sdk->Initialize([post] {
    post([] {
      AdvertManager& m = AdvertManager::Instance();
      m.LoadRewarded();
      m.LoadInterstitial();
    });
  });
}

void AdvertManager::LoadRewarded() { Load(Kind::Rewarded); }
void AdvertManager::LoadInterstitial() { Load(Kind::Interstitial); }

void AdvertManager::Load(Kind kind) {
  eng::AdSdk* sdk = Sdk();
  // The slot is emptied before the old advert is destroyed, and it stays empty if the new load
  // fails.
  if (std::shared_ptr<eng::Advert> held = std::exchange(Held(kind), nullptr)) held->Destroy();
  if (!sdk) return;
  // Each kind numbers its own loads. If load 5 starts while 4 is under way, the result of 4 no
  // longer matches in OnLoaded and is destroyed.
  const std::uint64_t serial = ++m_iLoadSerial[kind == Kind::Rewarded ? 0 : 1];
  auto post = MainThreadPoster();
  auto done = [post, kind, serial](std::shared_ptr<eng::Advert> advert, std::string error) {
    post([kind, serial, advert = std::move(advert), error = std::move(error)] {
      AdvertManager::Instance().OnLoaded(kind, advert, error, serial);
    });
  };
  if (kind == Kind::Rewarded)
    sdk->LoadRewarded(m_pSettings.m_sRewardedUnitId, std::move(done));
  else
    sdk->LoadInterstitial(m_pSettings.m_sInterstitialUnitId, std::move(done));
}

void AdvertManager::OnLoaded(Kind kind, std::shared_ptr<eng::Advert> advert, const std::string& error,
                             std::uint64_t serial) {
  const bool rewarded = kind == Kind::Rewarded;
  if (serial != m_iLoadSerial[rewarded ? 0 : 1] || eng::AdSdk::Current() != m_pSdk) {
    if (advert) advert->Destroy();  // a newer load is under way
    return;
  }
  if (!advert || !error.empty()) {
    eng::Log::Info(KindName(rewarded), " load failed: ", error);
    if (advert) advert->Destroy();
    // No retry is started here; the next Show finds the slot empty and loads again.
    return;
  }
  auto post = MainThreadPoster();
  // The reload is posted because Load destroys the held advert, which should not happen inside
  // that advert's own callback. Capturing only the kind also keeps the advert from owning itself
  // through its handler.
  advert->onFullScreenContentClosed = [post, kind] {
    post([kind] { AdvertManager::Instance().Load(kind); });
  };
  advert->onFullScreenContentFailed = [post, kind](std::string) {
    post([kind] { AdvertManager::Instance().Load(kind); });
  };
  Held(kind) = std::move(advert);
}

bool AdvertManager::ShowRewarded() { return Show(Kind::Rewarded); }
bool AdvertManager::ShowInterstitial() { return Show(Kind::Interstitial); }

bool AdvertManager::Show(Kind kind) {
  // Called for its effect: it drops adverts of an SDK that has changed before the slot is read.
  Sdk();
  // This copy keeps the advert alive during the call even if the slot is emptied meanwhile.
  const std::shared_ptr<eng::Advert> held = Held(kind);
  if (!held || !held->CanShowAd()) {
    Load(kind);
    return false;
  }
  if (kind == Kind::Interstitial) {
    held->Show({});
    return true;
  }
  // The reward is earned at most once per showing; the end of the showing tells the reward
  // manager whether it was, after the reload the advert's own events asked for.
  auto post = MainThreadPoster();
  // Shared by the callbacks, which outlive this function, and atomic because they may run on
  // different threads.
  auto earned = std::make_shared<std::atomic<bool>>(false);
  const auto ended = [post, earned] {
    // The flag is read when the posted action runs, not when the advert closes, so a reward
    // reported in between still counts.
    post([earned] {
      if (AdRewardManager* ads = AdRewardManager::Instance()) ads->OnRewardedAdvertEnded(earned->load());
    });
  };
  auto closed = std::move(held->onFullScreenContentClosed);
  auto failed = std::move(held->onFullScreenContentFailed);
  held->onFullScreenContentClosed = [closed, ended] {
    if (closed) closed();
    ended();
  };
  held->onFullScreenContentFailed = [failed, ended](std::string error) {
    if (failed) failed(error);
    ended();
  };
  held->Show([post, earned] {
    // exchange returns the old value: the first report gets false and goes on, a repeated one gets
    // true and stops.
    if (earned->exchange(true)) return;
    post([] {
      if (AdRewardManager* ads = AdRewardManager::Instance()) ads->GrantReward();
    });
  });
  return true;
}

void AdvertManager::DestroyBanner() {
  // With no banner held this does nothing, so it can be called repeatedly.
  if (std::shared_ptr<eng::BannerView> banner = std::exchange(m_pBannerView, nullptr)) banner->Destroy();
}

// Asking for readiness starts no load, unlike Show.
bool AdvertManager::rewardedReady() const { return m_pRewardedAd && m_pRewardedAd->CanShowAd(); }
bool AdvertManager::interstitialReady() const { return m_pInterstitialAd && m_pInterstitialAd->CanShowAd(); }

}  // namespace hw
