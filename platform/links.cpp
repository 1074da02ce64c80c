/*
 * Decides which addresses reach the browser and reads them from a JSON file in the content folder.
 * The settings are read again on each request, with no cache, so an edit to the file shows at the
 * next read. A failed read leaves the fields empty, and the address check refuses an empty
 * address, so a missing setting ends in a logged refusal.
 */
#include "platform/links.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace hw {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
  else return false;
  // A host must follow, and nothing in the address may break the command line or the browser.
  const std::size_t hostEnd = rest.find_first_of("/?#");
  if ((hostEnd == std::string_view::npos ? rest.size() : hostEnd) == 0) return false;
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool OpenWebAddress(std::string_view url, std::string_view what) {
  if (!IsWebAddress(url)) {
    eng::Log::Warning("the ", what, " '", url, "' is no http or https address; nothing opened");
    return false;
  }
  if (!eng::Engine::HasCurrent()) return false;
  eng::Engine::Current().application().OpenURL(std::string(url));
  return true;
}

// Works on bytes, so a multi-byte character becomes several groups. "a+/=" becomes "a%2B%2F%3D"; a
// bare plus in a query is often read as a space, which would spoil a Base64 token.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string LinkSettings::GroupJoinPage() const {
  if (groupJoinBase.empty()) return {};
  std::string base = groupJoinBase;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/cgi-bin/qm/qr?_wv=1027&k=" + PercentEncode(groupKey) + "&authKey=" + PercentEncode(groupAuthKey) +
         "&noverify=0&group_code=" + PercentEncode(groupCode);
}

bool LinkSettings::Parse(std::string_view text, LinkSettings& into, std::string& error) {
  // The false argument turns exceptions off, so malformed text arrives as a discarded value and is
  // refused below with a reason.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the link settings must be a JSON object";
    return false;
  }
  LinkSettings read;
  const std::pair<const char*, std::string*> fields[] = {
      {"groupJoinBase", &read.groupJoinBase},     {"groupKey", &read.groupKey},
      {"groupAuthKey", &read.groupAuthKey},       {"groupCode", &read.groupCode},
      {"pcStorePage", &read.pcStorePage},         {"developerPage", &read.developerPage},
      {"sponsorshipPage", &read.sponsorshipPage}, {"otherGamesPage", &read.otherGamesPage},
      {"rightsNotice", &read.rightsNotice}, {"makersRightsNotice", &read.makersRightsNotice},
  };
  for (const auto& [key, field] : fields) {
    const auto it = j.find(key);
    if (it == j.end()) continue;
    if (!it->is_string()) {
      error = std::string("the link setting '") + key + "' must be a text";
      return false;
    }
    *field = it->get<std::string>();
  }
  // Only a full success reaches this line. The whole struct is replaced, so a key absent from the
  // text empties a field that `into` held before.
  into = std::move(read);
  return true;
}

LinkSettings LinkSettings::Current() {
  LinkSettings settings;
  const eng::Resources* resources = eng::Resources::Current();
  if (!resources) return settings;
  const std::filesystem::path file = resources->contentDir() / kFile;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    eng::Log::Warning("no link settings in ", file.string(), "; links open nothing");
    return settings;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  if (!Parse(text.str(), settings, error)) eng::Log::Error(file.string(), ": ", error);
  return settings;
}

}  // namespace hw
