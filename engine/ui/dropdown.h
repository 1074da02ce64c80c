#pragma once
// Choosing from a list and typing text: the dropdown and the input field.

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

struct DropdownOption {
  std::string text;
  SpriteRef image;
};

// A list of options with one chosen; its caption shows the chosen option.
// onValueChanged fires only when the chosen index changes through SetValue or a person's
// choice: filling the options and SetValueWithoutNotify never fire it.
class Dropdown : public Selectable {
 public:
  Event<int> onValueChanged;
  // Every choice a person makes from the open list, the option already chosen included; after
  // onValueChanged. Code setting the value fires neither.
  Event<int> onChosen;

  const std::vector<DropdownOption>& options() const { return options_; }
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptionData(const std::vector<DropdownOption>& options);
  void SetOptions(std::vector<DropdownOption> options);
  // Renames one option (nothing for an index out of range); the caption follows.
  void SetOptionText(int index, std::string text);

  // The chosen index: 0 to the option count - 1, or 0 with no options.
  int value() const { return value_; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Writes the chosen option into the caption (filling does it by itself).
  void RefreshShownValue();
  const std::string& captionText() const { return caption_; }
  // Where the caption shows (optional).
  void SetCaptionText(Text* text);
  void SetCaptionImage(Image* image);
  Text* captionTextComponent() const { return captionText_.Get(); }

  // A tap opens the list of options; choosing one closes it.
  bool isExpanded() const { return expanded_; }
  void Show();
  void Hide();
  // A person's choice from the open list: picks the option (firing on change) and closes it.
  // False when the list is not open or there is no such option.
  bool Choose(int index);

  std::uint32_t pointerEvents() const override { return kPointerClick; }
  void OnPointerClick(PointerEvent& e) override;
  void OnDisable() override;

 private:
  void Set(int index, bool notify);
  int Clamp(int index) const;
  std::vector<DropdownOption> options_;
  int value_ = 0;
  std::string caption_;
  Handle<Text> captionText_;
  Handle<Image> captionImage_;
  bool expanded_ = false;
};

// A text a person types. A tap focuses it; typing changes the text (onValueChanged per
// change); ending the edit fires onEndEdit with the text.
class InputField : public Selectable {
 public:
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);  // fires onValueChanged when it changes
  void SetTextWithoutNotify(std::string text);
  // Longest text in characters (UTF-8 code points); 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  // Where the text shows, and what shows while it is empty (both optional).
  void SetTextComponent(Text* text);
  void SetPlaceholder(Graphic* placeholder);
  Text* textComponent() const { return textComponent_.Get(); }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit: fires onEndEdit when it was focused.
  void DeactivateInputField();

  std::uint32_t pointerEvents() const override { return kPointerClick; }
  void OnPointerClick(PointerEvent& e) override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void Show();
  std::string text_;
  int characterLimit_ = 0;
  Handle<Text> textComponent_;
  Handle<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace eng::ui
