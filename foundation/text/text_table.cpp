#include "foundation/text/text_table.h"

#include <array>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "foundation/text/text_entries.h"
#include "foundation/text/text_format.h"

namespace hw {
namespace {

constexpr std::size_t kChineseSlot = 0;
constexpr std::size_t kEnglishSlot = static_cast<int>(Language::English) - 1;

// The form slot a language value selects: English and French..Turkish their own; everything
// else, None, Chinese and values no Language names, the Chinese form. The language-bound
// components take their non-Chinese branch for None and unknown values instead: those are
// their own rule and must not be folded into this one.
std::size_t SlotOf(int languageValue) {
  if (languageValue >= static_cast<int>(Language::English) && languageValue <= static_cast<int>(Language::Turkish))
    return static_cast<std::size_t>(languageValue - 1);
  return kChineseSlot;
}

}  // namespace

bool HasForm(const TextEntry& entry, Language language) {
  const int value = static_cast<int>(language);
  if (value < 1 || value > kLanguageCount) return false;
  return !entry.forms[static_cast<std::size_t>(value - 1)].empty();
}

std::string_view SelectForm(const TextEntry& entry, int languageValue) {
  const std::string_view form = entry.forms[SlotOf(languageValue)];
  // A form not translated yet: the build counts these gaps and warns, and the English form
  // stands in, so no getter ever returns an empty text.
  return form.empty() ? entry.forms[kEnglishSlot] : form;
}

std::string_view SelectForm(const TextEntry& entry) { return SelectForm(entry, TextTable::CurrentLanguage()); }

std::string ComposeForm(const TextEntry& entry, std::string_view embedded) {
  return FormatText(SelectForm(entry), embedded);
}

std::string EntryText(const TextEntry& entry, int languageValue) {
  if (entry.kind != TextKind::Composed) return std::string(SelectForm(entry, languageValue));
  const TextEntry& embedded = TextEntries()[static_cast<std::size_t>(entry.ref)];
  return FormatText(SelectForm(entry, languageValue), EntryText(embedded, languageValue));
}

Language TextTable::DetectLanguage(eng::SystemLanguage systemLanguage, std::string_view cultureCode) {
  using eng::SystemLanguage;
  struct Rule {
    SystemLanguage system;
    std::string_view code;
    Language language;
  };
  // The order decides when device language and culture disagree: the earlier rule wins.
  static constexpr std::array<Rule, 9> kRules = {{
      {SystemLanguage::French, "fr", Language::French},
      {SystemLanguage::Japanese, "ja", Language::Japanese},
      {SystemLanguage::Italian, "it", Language::Italian},
      {SystemLanguage::Korean, "ko", Language::Korean},
      {SystemLanguage::Spanish, "es", Language::Spanish},
      {SystemLanguage::Russian, "ru", Language::Russian},
      {SystemLanguage::German, "de", Language::German},
      {SystemLanguage::Portuguese, "pt", Language::Portuguese},
      {SystemLanguage::Turkish, "tr", Language::Turkish},
  }};
  for (const Rule& rule : kRules) {
    if (systemLanguage == rule.system || cultureCode == rule.code) return rule.language;
  }
  return Language::English;
}

void TextTable::DetectSystemLanguage(const eng::Application& device) {
  s_currentLanguage = static_cast<int>(DetectLanguage(device.systemLanguage, device.cultureCode));
}

void TextTable::DetectSystemLanguage() {
  // Without a running engine there is no device to ask: the default device answers.
  if (eng::Engine::HasCurrent()) {
    DetectSystemLanguage(eng::Engine::Current().application());
  } else {
    DetectSystemLanguage(eng::Application{});
  }
}

void TextTable::LoadSavedLanguage(int storedValue) {
  if (storedValue == static_cast<int>(Language::None)) return;
  s_currentLanguage =
      storedValue == static_cast<int>(Language::Chinese) ? static_cast<int>(Language::English) : storedValue;
}

}  // namespace hw
