#pragma once
// How a talk or narration shows an authored text: the language's field, "#Name#" tokens turned
// into display names, and the speaker's name split off at the first colon.

#include <string>
#include <string_view>

#include "match/dialogue_graph.h"

namespace hw {

// The field of the language (a Language value): Chinese the unsuffixed one, French to Turkish
// their own, any other value (None and English among them) the English one.
const std::string& DialogueText(const DialogueTexts& texts, int language);
// DialogueText in the current language.
const std::string& DialogueText(const DialogueTexts& texts);

// Every "#t#" (left to right, not overlapping) becomes t, or the display name of the character
// type or else the item type t names when that type has a record.
std::string ReplaceDialogueTokens(std::string_view text);

// The characters (code points) of a UTF-8 text, by which narrations and subtitles are timed.
std::size_t CharacterCount(std::string_view text);

// The speaker before the first ':' (else the first full-width '：') and the content after it,
// untrimmed. Without either colon: false, the whole text the content, `name` untouched.
bool SplitSpeaker(std::string_view text, std::string& name, std::string& content);

}  // namespace hw
