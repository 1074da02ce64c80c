#pragma once
// The Java side's own full-screen advert, reached through the bridge. Nothing in the game calls
// it; its operations are for controls to bind.

#include <string_view>

#include "engine/platform/java_bridge.h"
#include "foundation/singleton.h"

namespace hw {

class SDKManager : public SingletonComponent<SDKManager>, public eng::JavaMessageReceiver {
 public:
  bool m_bLoadComplete = false;
  eng::JavaBridge::JavaObject m_pActivity;

  void OnStart() override;
  void LoadFullScreenVideoAd() { m_pActivity.Call("LoadFullScreenVideoAd"); }
  void ShowFullScreenVideoAd() { m_pActivity.Call("ShowFullScreenVideoAd"); }
  // The Java side's message that its advert loaded.
  void OnLoadComplete();
  bool OnJavaMessage(std::string_view method, std::string_view argument) override;
};

}  // namespace hw
