#pragma once
// Display names for the head labels of computer-controlled roles: one list for the Chinese
// language and one for every other, a name drawn at random from the list of the current
// language with the engine's random generator. Successive draws are independent.

#include <span>
#include <string_view>

namespace hw {

class RandomNameTable {
 public:
  RandomNameTable() = delete;

  static std::span<const std::string_view> ChineseNames();
  static std::span<const std::string_view> LatinNames();  // 250 handles
  // The list of the current language (TextTable::CurrentLanguage): Chinese for Chinese, else
  // Latin, None and undeclared values included.
  static std::span<const std::string_view> NamesOf(int languageValue);
  // Never empty.
  static std::string_view GetRandomName();
};

}  // namespace hw
