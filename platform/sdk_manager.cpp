/*
 * Takes the current activity at start and raises the load flag on the live instance when the
 * "OnLoadComplete" message arrives.
 */
#include "platform/sdk_manager.h"

namespace hw {

void SDKManager::OnStart() {
  m_bLoadComplete = false;
  m_pActivity = eng::JavaBridge::CurrentActivity();
}

void SDKManager::OnLoadComplete() {
  if (SDKManager* s = Instance()) s->m_bLoadComplete = true;
}

bool SDKManager::OnJavaMessage(std::string_view method, std::string_view) {
  if (method != "OnLoadComplete") return false;
  OnLoadComplete();
  return true;
}

}  // namespace hw
