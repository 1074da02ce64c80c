#pragma once
// The text table as data: one entry per text with its forms in every language. The getters of
// TextTable read it; the runner's dump and the whole-table checks walk it. Nothing looks a text
// up by its name: the name is here for printing.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/text/language.h"

namespace hw {

enum class TextKind : std::uint8_t {
  Plain,     // a form per language
  Composed,  // a format form per language whose {0} takes another text (ref) in that language
  Neutral,   // one form for every language
};

struct TextEntry {
  std::string_view name;  // the getter's name, e.g. "Text_AK47"
  TextKind kind;
  std::int16_t ref;    // index of the embedded text of a composed text, else -1
  std::uint8_t group;  // index into TextGroups()
  // By Language value - 1 (Chinese first). An empty form is one not written yet: the getter
  // serves the English form there until the translation lands (see HasForm).
  std::array<std::string_view, kLanguageCount> forms;
};

struct TextGroup {
  std::string_view title;
  std::uint16_t first;  // index of the group's first entry
  std::uint16_t count;
};

// In the table's order, the order of foundation/text/lang/English.tsv.
std::span<const TextEntry> TextEntries();
std::span<const TextGroup> TextGroups();

// Whether the entry has its own form in the language (1..11); English always has one.
bool HasForm(const TextEntry& entry, Language language);

// The form the given language value selects (the rule every getter applies), and the text an
// entry gives in it, composed texts filled in.
std::string_view SelectForm(const TextEntry& entry, int languageValue);
std::string EntryText(const TextEntry& entry, int languageValue);

// What the getters call, with the current language.
std::string_view SelectForm(const TextEntry& entry);
std::string ComposeForm(const TextEntry& entry, std::string_view embedded);

}  // namespace hw
