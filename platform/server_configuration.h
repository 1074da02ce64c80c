#pragma once
// The configuration record: a JSON text turned into `Config` at the configuration object's first
// frame and kept for the run. The advert manager waits for it before it starts the SDK. The text
// comes from the runner (`--config FILE`); without one the default record applies. A text that
// holds a record switches the advert objects by its advert flag, and a minimum version above the
// client's asks the player to download the new client and quits.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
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
  // The dialog of a client below the record's minimum version.
  static constexpr std::string_view kTooOldText = "客户端版本过低，请重新下载";

  // The text a configuration object takes at its creation; the runner sets it.
  static inline std::string s_sConfigSource;

  std::string m_sConfigText;  // the text to parse
  std::string m_sResultJson;  // the text that was parsed

  // The record for the run; none until the first configuration object parsed one.
  static const std::shared_ptr<Config>& CurrentConfig() { return s_pConfig; }
  static void ResetForTests() { s_pConfig.reset(); }

  void OnCreate() override;
  void OnStart() override;
  eng::Routine LoadWebJsonConfig();
  // Waits one frame; the lobby runs it at its start.
  static eng::Routine CCFK();
  // The too-old dialog: confirm opens the page when it is a web address, then quits; cancel quits.
  static void ShowVersionDialog(const std::string& downloadURL);

 private:
  static inline std::shared_ptr<Config> s_pConfig;
};

// Marks an object that exists only while adverts are on: at its first frame it joins the reward
// manager's advert-switch list, and it switches its object off when the record already says no.
class ADSwitch : public eng::Component {
 public:
  void OnStart() override;
};

}  // namespace hw
