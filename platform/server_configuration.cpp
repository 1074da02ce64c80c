/*
 * Turns the configuration text into the run's record and acts on it. OnCreate copies the source
 * text, OnStart launches the routine on the singleton instance alone, and the routine parses,
 * stores the record, switches the listed advert objects and checks the version. An ADSwitch that
 * starts before the parse is reached through the list; one that starts later reads the stored
 * record itself.
 */
#include "platform/server_configuration.h"

#include <cstdint>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/ui/ui_manager.h"
#include "platform/ad_reward_manager.h"
#include "platform/build_target.h"
#include "platform/links.h"

namespace hw {

namespace {

// The field as a whole number of the int range; a fraction, a flag or a text is no number here.
bool ReadInt(const nlohmann::json& j, const char* key, std::int32_t& out) {
  const auto it = j.find(key);
  // A missing key succeeds and leaves the default in place; only a present but unfit value fails.
  if (it == j.end()) return true;
  // Unsigned values go first because the library counts them as integers too: 18446744073709551615
  // read as int64 would become -1 and pass the range check below.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  if (!it->is_number_integer()) return false;
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace

std::shared_ptr<Config> Config::Parse(std::string_view text) {
  if (text.empty()) return nullptr;
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text, nullptr, false);
  } catch (const std::exception&) {
    return nullptr;
  }
  if (j.is_discarded() || !j.is_object()) return nullptr;
  auto config = std::make_shared<Config>();
  if (const auto url = j.find("m_sDownloadURL"); url != j.end()) {
    if (!url->is_string()) return nullptr;
    config->m_sDownloadURL = url->get<std::string>();
  }
  if (const auto show = j.find("m_bShowAD"); show != j.end()) {
    if (!show->is_boolean()) return nullptr;
    config->m_bShowAD = show->get<bool>();
  }
  // One unfit field drops the whole record, so no caller sees a half-filled one; "{}" gives a
  // record of defaults.
  if (!ReadInt(j, "m_iVersion", config->m_iVersion) ||
      !ReadInt(j, "m_iFullScreenPostpone", config->m_iFullScreenPostpone))
    return nullptr;
  return config;
}

void ServerConfiguration::OnCreate() {
  SingletonComponent<ServerConfiguration>::OnCreate();
  m_sConfigText = s_sConfigSource;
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
  // Strictly below: a record of version 7 asks a client at 6 but not one at 7.
  if (kClientVersion < parsed->m_iVersion) ShowVersionDialog(parsed->m_sDownloadURL);
  co_return;
}

eng::Routine ServerConfiguration::CCFK() { co_await eng::NextFrame{}; }

void ServerConfiguration::ShowVersionDialog(const std::string& downloadURL) {
  const auto quit = [] {
    if (eng::Engine::HasCurrent()) eng::Engine::Current().application().Quit();
  };
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    eng::Log::Warning("the client is below the configured version and no dialog can ask; the game quits");
    quit();
    return;
  }
  // The callbacks hold their own copy of the address, since the answer may come after the caller's
  // string is gone.
  ui->ShowDialog(
      kTooOldText,
      [downloadURL, quit] {
        if (!downloadURL.empty()) OpenWebAddress(downloadURL, "download page");
        quit();
      },
      quit);
}

void ADSwitch::OnStart() {
  if (AdRewardManager* ads = AdRewardManager::Instance()) ads->m_pADSwitchGoList.emplace_back(&gameObject());
  const std::shared_ptr<Config>& config = ServerConfiguration::CurrentConfig();
  // No record yet means the parse is still to come, and the object stays as it is until then.
  if (config && !config->m_bShowAD) gameObject().SetActive(false);
}

}  // namespace hw
