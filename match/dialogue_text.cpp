/*
 * Turns an authored dialogue text into what a panel shows. One step picks the language's field
 * from the text array, one swaps "#t#" tokens for display names, one splits the speaker off, and
 * one counts characters. The steps share no state and do not call each other; only the token step
 * reads outside data, the character and item records of StaticInfo.
 */
#include "match/dialogue_text.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <regex>

#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "foundation/enum_traits.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"

namespace hw {

namespace {

// The exact name of a value, or a decimal number taken as the value whether declared or not.
template <class E>
std::optional<E> NameOrNumber(std::string_view t) {
  // A declared name wins, so digits are parsed only when the name lookup fails.
  if (auto v = EnumFromName<E>(t)) return v;
  std::int32_t n = 0;
  const char* end = t.data() + t.size();
  // The number must fill the whole token: "12" gives 12, while "12a" and an empty token give
  // nothing. Digits too large for 32 bits leave n at 0.
  if (t.empty() || std::from_chars(t.data(), end, n).ptr != end) return std::nullopt;
  return static_cast<E>(n);
}

std::string TokenValue(const std::string& t) {
  StaticInfo& info = StaticInfo::Instance();
  // Characters are asked before items, so a number that fits both kinds shows the character's name
  // if that type has a record.
  if (auto c = NameOrNumber<ECharacterType>(t); c && *c != ECharacterType::None)
    if (const auto* record = info.m_pCharacterInitialData.Find(*c); record && *record) return (*record)->m_sName;
  if (auto i = NameOrNumber<EItemType>(t); i && *i != EItemType::None)
    if (const auto* record = info.m_pItemInitialData.Find(*i); record && *record) return (*record)->m_sName;
  return t;
}

}  // namespace

const std::string& DialogueText(const DialogueTexts& texts, int language) {
  // Field order: Chinese, French, Japanese, Italian, Korean, Spanish, Russian, German, Portuguese,
  // Turkish, English; the Language values run Chinese 1, English 2, French 3 ... Turkish 11.
  if (language == static_cast<int>(Language::Chinese)) return texts[0];
  // French 3 maps to field 1 and Turkish 11 to field 9; English 2 falls through to field 10.
  if (language >= static_cast<int>(Language::French) && language <= static_cast<int>(Language::Turkish))
    return texts[static_cast<std::size_t>(language - 2)];
  return texts[10];
}

const std::string& DialogueText(const DialogueTexts& texts) { return DialogueText(texts, TextTable::CurrentLanguage()); }

std::string ReplaceDialogueTokens(std::string_view text) {
  if (text.find('#') == std::string_view::npos) return std::string(text);
  static const std::regex token("#([^#]+)#");
  std::string out;
  auto last = text.begin();
  // In "a#b#c#" only "#b#" matches, and "c#" is copied as it stands. Match positions count from
  // the start of the whole text, and last marks where the uncopied part begins.
  for (std::cregex_iterator it(text.data(), text.data() + text.size(), token), end; it != end; ++it) {
    const std::cmatch& m = *it;
    out.append(last, text.begin() + m.position(0));
    out += TokenValue(m[1].str());
    last = text.begin() + m.position(0) + m.length(0);
  }
  out.append(last, text.end());
  return out;
}

bool SplitSpeaker(std::string_view text, std::string& name, std::string& content) {
  // The ASCII colon is searched through the whole text first, so "A：B:C" splits into "A：B" and
  // "C". The full-width colon takes several bytes, hence the skip by colon.size().
  for (const std::string_view colon : {std::string_view(":"), std::string_view("：")}) {
    const auto at = text.find(colon);
    if (at == std::string_view::npos) continue;
    name = std::string(text.substr(0, at));
    content = std::string(text.substr(at + colon.size()));
    return true;
  }
  content = std::string(text);
  return false;
}

}  // namespace hw

namespace hw {

std::size_t CharacterCount(std::string_view text) {
  // Every byte that does not continue a UTF-8 sequence starts a character.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace hw
