/*
 * Maps language values to their names by table index, and names back to values by a linear,
 * case-sensitive search of the same table.
 */
#include "foundation/text/language.h"

#include <array>

namespace hw {
namespace {

// Indexed by the Language value itself, so the order must match the enum, with "None" at 0.
constexpr std::array<std::string_view, kLanguageCount + 1> kNames = {
    "None", "Chinese", "English", "French", "Japanese", "Italian",
    "Korean", "Spanish", "Russian", "German", "Portuguese", "Turkish",
};

}  // namespace

std::string_view LanguageName(Language language) {
  const int value = static_cast<int>(language);
  if (value < 0 || value > kLanguageCount) return {};
  return kNames[static_cast<std::size_t>(value)];
}

std::optional<Language> LanguageFromName(std::string_view name) {
  for (int value = 1; value <= kLanguageCount; ++value) {
    if (kNames[static_cast<std::size_t>(value)] == name) return static_cast<Language>(value);
  }
  return std::nullopt;
}

}  // namespace hw
