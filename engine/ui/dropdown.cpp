/*
 * Keeps the state of a dropdown and a text field and mirrors it into optional display widgets held
 * by handle. Changes to the choice or the text funnel through a private Set, which first brings
 * the input into range, stops if nothing changed, updates the display and only then fires the
 * event, so handlers see finished state. Opening and focusing need an interactable widget; closing
 * and ending an edit do not, which lets OnDisable do both.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/event_system.h"

namespace eng::ui {

// --- Dropdown

int Dropdown::Clamp(int index) const {
  // With no options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow. With three options, 7 becomes 2 and -1 becomes 0.
  if (options_.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::ClearOptions() { SetOptions({}); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  std::vector<DropdownOption> all = options_;
  for (const std::string& t : texts) all.push_back({t, nullptr});
  SetOptions(std::move(all));
}

void Dropdown::AddOptionData(const std::vector<DropdownOption>& options) {
  // Working on a copy also lets a caller pass this dropdown's own options().
  std::vector<DropdownOption> all = options_;
  all.insert(all.end(), options.begin(), options.end());
  SetOptions(std::move(all));
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
  options_ = std::move(options);
  // Must precede RefreshShownValue, which indexes the list with value_. Going from five options to
  // two turns a value of 4 into 1, without an event.
  value_ = Clamp(value_);
  MarkChanged();
  RefreshShownValue();
}

void Dropdown::SetOptionText(int index, std::string text) {
  if (index < 0 || index >= static_cast<int>(options_.size())) return;
  auto& option = options_[static_cast<std::size_t>(index)];
  if (!ChangeField(option.text, std::move(text))) return;
  MarkChanged();
  if (index == value_) RefreshShownValue();
}

void Dropdown::Set(int index, bool notify) {
  index = Clamp(index);
  if (index == value_) return;
  value_ = index;
  MarkChanged();
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::RefreshShownValue() {
  const DropdownOption* chosen = options_.empty() ? nullptr : &options_[static_cast<std::size_t>(value_)];
  if (ChangeField(caption_, chosen ? chosen->text : std::string())) MarkChanged();
  // Written even when the caption is unchanged, so a newly attached component gets its text.
  if (Text* t = captionText_.Get()) t->SetText(caption_);
  if (Image* i = captionImage_.Get()) i->SetSprite(chosen ? chosen->image : nullptr);
}

void Dropdown::SetCaptionText(Text* text) {
  captionText_ = text;
  RefreshShownValue();
}
void Dropdown::SetCaptionImage(Image* image) {
  captionImage_ = image;
  RefreshShownValue();
}

void Dropdown::Show() {
  if (!IsInteractable() || expanded_) return;
  expanded_ = true;
  MarkChanged();
}

void Dropdown::Hide() {
  if (!expanded_) return;
  expanded_ = false;
  MarkChanged();
}

bool Dropdown::Choose(int index) {
  if (!expanded_ || index < 0 || index >= static_cast<int>(options_.size())) return false;
  // Closed before any event fires, so handlers find the list already shut.
  Hide();
  SetValue(index);
  // An onValueChanged handler may have destroyed the dropdown, or set another value, which is then
  // the one passed on.
  if (IsAlive()) onChosen.Invoke(value_);
  return true;
}

void Dropdown::OnPointerClick(PointerEvent& e) {
  if (e.button != PointerButton::Primary || !IsInteractable()) return;
  if (expanded_) Hide();
  else Show();
}

void Dropdown::OnDisable() { Hide(); }

// --- InputField

namespace {
// The first `limit` UTF-8 code points of `text`.
std::string Truncate(std::string text, int limit) {
  if (limit <= 0) return text;
  int points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes of the form 10xxxxxx continue a code point and are not counted. With limit 2, "aéb" is
    // cut at byte 3, where the third point starts, leaving "aé".
    if ((c & 0xC0) != 0x80 && points++ == limit) {
      text.resize(i);
      break;
    }
  }
  return text;
}
}  // namespace

void InputField::Set(std::string text, bool notify) {
  text = Truncate(std::move(text), characterLimit_);
  // Compared after the cut: at limit 3, changing "abc" to "abcd" is no change and fires nothing.
  if (!ChangeField(text_, std::move(text))) return;
  MarkChanged();
  Show();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::SetCharacterLimit(int limit) {
  if (!ChangeField(characterLimit_, std::max(0, limit))) return;
  MarkChanged();
  // Cuts the present text to the new limit, firing onValueChanged if that shortens it.
  Set(text_, true);
}

void InputField::Show() {
  if (Text* t = textComponent_.Get()) t->SetText(text_);
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  Show();
}
void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  Show();
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  MarkChanged();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a handler that ends the edit again gets no second onEndEdit.
  focused_ = false;
  MarkChanged();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEvent& e) {
  if (e.button != PointerButton::Primary) return;
  ActivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace eng::ui
