#pragma once
// The configuration record: a JSON text turned into `Config` at the configuration object's first
// frame and kept for the run. The advert manager waits for it before it starts the SDK. Nothing
// fills the text today, so the default record applies; a text that holds a record switches the
// advert objects by its advert flag.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "foundation/singleton.h"

namespace hw {

struct Config {
  std::string m_sDownloadURL;
  std::int32_t m_iVersion = 0;
  bool m_bShowAD = true;
  std::int32_t m_iFullScreenPostpone = 0;

  // The record of the text; none for an empty text or one that is not a record of these
  // fields (a field of the wrong kind included).
  static std::shared_ptr<Config> Parse(std::string_view text);
};

class ServerConfiguration : public SingletonComponent<ServerConfiguration> {
 public:
  std::string m_sConfigText;  // the text to parse; empty at creation
  std::string m_sResultJson;  // the text that was parsed

  // The record for the run; none until the first configuration object parsed one.
  static const std::shared_ptr<Config>& CurrentConfig() { return s_pConfig; }
  static void ResetForTests() { s_pConfig.reset(); }

  void OnStart() override;
  eng::Routine LoadWebJsonConfig();

 private:
  static inline std::shared_ptr<Config> s_pConfig;
};

}  // namespace hw
