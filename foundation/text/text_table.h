#pragma once
// Every text the game shows, in eleven languages, one getter per text.
//
// The language is settled once at start-up, first from the device (DetectSystemLanguage), then
// from the player's stored choice (LoadSavedLanguage), and holds for the rest of the run. Each
// getter returns its text in that language; a composed text fills its {0} with another text of
// the table in the same language. The texts live in foundation/text/lang/*.tsv; the getters
// are generated from them.

#include <string>
#include <string_view>

#include "foundation/singleton.h"
#include "foundation/text/language.h"

namespace eng {
enum class SystemLanguage : int;
class Application;
}  // namespace eng

namespace hw {

class TextTable : public Singleton<TextTable> {
 public:
  // The integer preference that holds the player's choice (0 or absent: none).
  static constexpr std::string_view kSavedLanguageKey = "SystemLanguage";

  // A Language value, or any integer the stored choice held; None (0) until detection.
  static int CurrentLanguage() { return s_currentLanguage; }

  // Sets the current language from the running engine's device language and culture code.
  static void DetectSystemLanguage();
  static void DetectSystemLanguage(const eng::Application& device);
  // The detection rule: the first of French, Japanese, Italian, Korean, Spanish, Russian,
  // German, Portuguese and Turkish that the system language or the two-letter culture code
  // names, else English. Never Chinese: a Chinese device gets English.
  static Language DetectLanguage(eng::SystemLanguage systemLanguage, std::string_view cultureCode);

  // Applies the stored choice: the value the boot read from kSavedLanguageKey (0 when absent).
  // The preference store is the boot's to read; the table only interprets the value.
  // 0 keeps the detected language, 1 (Chinese, which the settings never offer) becomes
  // English, any other value is taken as it is, even one no Language names.
  void LoadSavedLanguage(int storedValue);

  // The runner and tests choose a language directly; the game itself sets it only through the
  // two operations above.
  static void SetCurrentLanguage(int languageValue) { s_currentLanguage = languageValue; }

#include "foundation/text/text_getters.inc"

 private:
  static inline int s_currentLanguage = static_cast<int>(Language::None);
};

}  // namespace hw
