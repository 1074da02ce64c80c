/*
 * Passes the text of a configuration file to the server configuration's static source.
 */
#include "app/config_option.h"

#include <fstream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "platform/server_configuration.h"

namespace app {

void AddConfigOption(CLI::App& cmd, std::string& file) {
  cmd.add_option("--config", file,
                 "The configuration record (JSON: m_bShowAD, m_iVersion, m_sDownloadURL); without it the defaults apply");
}

bool ApplyConfigOption(const std::string& file, std::ostream& err) {
  // Cleared first, so neither an empty name nor a failed read leaves an earlier run's text behind.
  hw::ServerConfiguration::s_sConfigSource.clear();
  if (file.empty()) return true;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file passes: it sets the fail state on text, not on in.
  if (!in || in.bad()) {
    err << "harlowin: --config " << file << ": cannot be read\n";
    return false;
  }
  hw::ServerConfiguration::s_sConfigSource = text.str();
  return true;
}

void ClearConfigOption() { hw::ServerConfiguration::s_sConfigSource.clear(); }

}  // namespace app
