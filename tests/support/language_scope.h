#pragma once
// The text table in a chosen language while the scope lives, then back in the one before.

#include "foundation/text/language.h"
#include "foundation/text/text_table.h"

namespace testing_support {

class LanguageScope {
 public:
  explicit LanguageScope(hw::Language language = hw::Language::English) { Speak(language); }
  ~LanguageScope() { hw::TextTable::SetCurrentLanguage(before_); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

  static void Speak(hw::Language language) { hw::TextTable::SetCurrentLanguage(static_cast<int>(language)); }

 private:
  int before_ = hw::TextTable::CurrentLanguage();
};

}  // namespace testing_support
