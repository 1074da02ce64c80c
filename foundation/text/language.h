#pragma once
// The languages the game's texts come in.

#include <optional>
#include <string_view>

namespace hw {

// Values are stored in the preferences ("SystemLanguage"), so they are fixed.
enum class Language : int {
  None = 0,
  Chinese = 1,
  English = 2,
  French = 3,
  Japanese = 4,
  Italian = 5,
  Korean = 6,
  Spanish = 7,
  Russian = 8,
  German = 9,
  Portuguese = 10,
  Turkish = 11,
};

// The named languages, Chinese (1) to Turkish (11).
inline constexpr int kLanguageCount = 11;

// "French" for Language::French; "None" for None; empty for a value no Language names.
std::string_view LanguageName(Language language);
// The language of a name as LanguageName gives it, None excluded (it names no language).
std::optional<Language> LanguageFromName(std::string_view name);

}  // namespace hw
