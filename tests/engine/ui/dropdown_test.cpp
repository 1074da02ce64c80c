/*
 * Drives a dropdown and an input field through taps and setters and checks what they store, what
 * they show and which events they fire. Each fixture builds its widget on the canvas and, in
 * SetUp, adds listeners that append to vectors, so a test reads the history of events from a
 * vector's contents. The silent setters must leave those vectors empty while the display still
 * follows.
 */
#include "engine/ui/dropdown.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using namespace eng::ui;
using ui_testing::kCentre;
using ui_testing::UITest;

class DropdownTest : public UITest {
 protected:
  Dropdown& dropdown = CreateDropdown(canvas, "Mode");
  std::vector<int> changes;
  void SetUp() override {
    dropdown.onValueChanged.AddListener([this](int v) { changes.push_back(v); });
  }
};

TEST_F(DropdownTest, FillingTheOptionsNeverFiresValueChanged) {
  dropdown.AddOptions({"Flag", "Kill All", "Defend"});
  dropdown.SetValueWithoutNotify(2);
  // Index 2 would lie outside the two options added next, so clearing has to reset it to 0, and
  // without an event.
  dropdown.ClearOptions();
  dropdown.AddOptions({"None", "Build"});
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(dropdown.value(), 0) << "clearing brings the choice back to the first option";
  EXPECT_EQ(dropdown.captionText(), "None");
  EXPECT_EQ(dropdown.captionTextComponent()->text(), "None");
}

TEST_F(DropdownTest, SettingTheValueFiresOnceAndOnlyOnAChange) {
  dropdown.AddOptions({"Flag", "Kill All"});
  dropdown.SetValue(1);
  dropdown.SetValue(1);
  dropdown.SetValue(7);  // past the end: the last option, already chosen
  EXPECT_EQ(changes, std::vector<int>{1});
  EXPECT_EQ(dropdown.captionText(), "Kill All");
}

TEST_F(DropdownTest, RenamingOptionsRenamesOnlyThoseThatExistAndTheCaptionFollows) {
  dropdown.AddOptions({"a", "b", "c"});
  dropdown.SetValueWithoutNotify(1);
  const std::vector<std::string> names = {"Erste", "Zweite"};
  for (int i = 0; i < static_cast<int>(names.size()); ++i) dropdown.SetOptionText(i, names[static_cast<std::size_t>(i)]);
  // Index 5 must not grow the list: the size is still three below.
  dropdown.SetOptionText(5, "ignored");
  EXPECT_EQ(dropdown.options()[2].text, "c");
  // Option 1 is the chosen one, so renaming it changes the caption without any call that sets the
  // value.
  EXPECT_EQ(dropdown.captionText(), "Zweite");
  EXPECT_EQ(dropdown.options().size(), 3u);
}

TEST_F(DropdownTest, APersonOpensTheListWithATapAndChoosesAnOption) {
  dropdown.AddOptions({"Flag", "Kill All"});
  EXPECT_FALSE(dropdown.Choose(1)) << "closed";
  Tap(kCentre);
  // An ASSERT, because the steps after it mean nothing if the tap did not open the list.
  ASSERT_TRUE(dropdown.isExpanded());
  EXPECT_TRUE(dropdown.Choose(1));
  EXPECT_FALSE(dropdown.isExpanded());
  EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(DropdownTest, AnEmptyDropdownShowsNoCaption) {
  // With no options there is no valid index to clamp to, so the value stays 0 and nothing fires.
  dropdown.SetValue(3);
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_EQ(dropdown.captionText(), "");
  EXPECT_TRUE(changes.empty());
}

class InputFieldTest : public UITest {
 protected:
  InputField& field = CreateInputField(canvas, "TeamA");
  std::vector<std::string> changes, ends;
  void SetUp() override {
    field.onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field.onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
  }
};

TEST_F(InputFieldTest, TypingChangesTheTextAndEndingTheEditReportsIt) {
  Tap(kCentre);
  ASSERT_TRUE(field.isFocused());
  field.SetText("12");
  // Equal text is no change, and the second deactivation below finds no edit left to end, so
  // neither repeat adds an entry.
  field.SetText("12");
  field.DeactivateInputField();
  field.DeactivateInputField();
  EXPECT_EQ(changes, std::vector<std::string>{"12"});
  EXPECT_EQ(ends, std::vector<std::string>{"12"});
  EXPECT_EQ(field.textComponent()->text(), "12");
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileTheTextIsEmpty) {
  auto* placeholder = field.gameObject().transform().Find("Placeholder")->gameObject().GetComponent<Text>();
  EXPECT_TRUE(placeholder->enabled());
  // The placeholder has to follow the silent setter too; it cannot depend on the change event.
  field.SetTextWithoutNotify("x");
  EXPECT_FALSE(placeholder->enabled());
  EXPECT_TRUE(changes.empty());
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
  field.SetCharacterLimit(3);
  // At three bytes a character the input has 12 bytes, and a limit of 3 keeps 9 of them. A limit
  // on bytes would leave a single character.
  field.SetText("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97\xE5\x95\x8A");  // four Chinese characters
  EXPECT_EQ(field.text(), "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97");
}

}  // namespace
