#include "platform/server_configuration.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "platform/ad_reward_manager.h"

namespace hw {

std::shared_ptr<Config> Config::Parse(std::string_view text) {
  if (text.empty()) return nullptr;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return nullptr;
  auto config = std::make_shared<Config>();
  try {
    if (j.contains("m_sDownloadURL")) config->m_sDownloadURL = j.at("m_sDownloadURL").get<std::string>();
    if (j.contains("m_iVersion")) config->m_iVersion = j.at("m_iVersion").get<std::int32_t>();
    if (j.contains("m_bShowAD")) config->m_bShowAD = j.at("m_bShowAD").get<bool>();
    if (j.contains("m_iFullScreenPostpone"))
      config->m_iFullScreenPostpone = j.at("m_iFullScreenPostpone").get<std::int32_t>();
  } catch (const nlohmann::json::exception&) {
    return nullptr;
  }
  return config;
}

void ServerConfiguration::OnStart() {
  if (Instance() != this) return;
  StartRoutine(LoadWebJsonConfig());
}

eng::Routine ServerConfiguration::LoadWebJsonConfig() {
  m_sResultJson = m_sConfigText;
  std::shared_ptr<Config> parsed = Config::Parse(m_sResultJson);
  if (!parsed) {
    s_pConfig = std::make_shared<Config>();
    co_return;
  }
  s_pConfig = parsed;
  if (AdRewardManager* ads = AdRewardManager::Instance())
    for (const eng::Handle<eng::GameObject>& h : ads->m_pADSwitchGoList)
      if (eng::GameObject* o = h.Get()) o->SetActive(parsed->m_bShowAD);
  co_return;
}

}  // namespace hw
