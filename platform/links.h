#pragma once
// The outside pages the game opens in the browser. Every address is a setting of
// content/platform/links.json; only absolute http and https addresses are ever opened.

#include <string>
#include <string_view>

namespace hw {

struct LinkSettings {
  // The players' group on the chat service: its join page, built from these.
  std::string groupJoinBase;  // scheme and host, the path is the service's
  std::string groupKey;       // the 32-letter token
  std::string groupAuthKey;   // the 64-character Base64 token, percent-encoded when sent
  std::string groupCode;      // the group number
  std::string pcStorePage;
  std::string developerPage;
  std::string sponsorshipPage;
  std::string otherGamesPage;
  std::string rightsNotice;   // the healthy-gaming notice of Chinese-language players
  std::string makersRightsNotice;  // the makers' notice the settings show to a player who keeps reopening them

  // The join page: the base, the service's path and its query.
  std::string GroupJoinPage() const;

  static constexpr const char* kFile = "platform/links.json";
  // The settings of the current content folder, read when asked (links are opened rarely). A
  // missing or bad file gives empty settings, so every link opens nothing; a bad one is logged.
  static LinkSettings Current();
  // Reads settings from JSON text: an object whose known keys hold texts. False, with the
  // reason in `error`, on anything else; `into` is then untouched.
  static bool Parse(std::string_view text, LinkSettings& into, std::string& error);
};

// An absolute http or https address with a host.
bool IsWebAddress(std::string_view url);
// Opens the address in the browser when it is a web address; otherwise logs what was refused,
// naming `what`, and opens nothing. True when it was opened.
bool OpenWebAddress(std::string_view url, std::string_view what);
// The text with every byte outside the unreserved set written as %XX.
std::string PercentEncode(std::string_view text);

}  // namespace hw
