/*
 * Sets the current language, attaches the language components to labels, dropdowns and images, and
 * checks what each one changed. The language is static state read when a component acts, so a test
 * sets it first and then activates the object or steps a frame. Values other than Chinese,
 * including None and unknown numbers, take the English side in the text and image components.
 */
#include "foundation/ui/language_components.h"

#include <gtest/gtest.h>

#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_build.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"
#include "ui_fixture.h"

namespace {

using hw::Language;

class LanguageComponents : public ui_testing::UITest {
 protected:
  // The language is static and outlives the fixture, so it is put back for whichever test runs
  // next.
  ~LanguageComponents() override { hw::TextTable::SetCurrentLanguage(0); }
  static void Set(int value) { hw::TextTable::SetCurrentLanguage(value); }
  static void Set(Language l) { Set(static_cast<int>(l)); }

  // A label with a LanguageText made switched off, so its fields are set before it acts.
  eng::ui::Text& TextLabel(const char* cn, const char* en, int fontSizeEn) {
    eng::ui::Text& label = eng::ui::CreateText(canvas, "Label", "editor");
    label.gameObject().SetActive(false);
    auto* c = label.gameObject().AddComponent<hw::LanguageText>();
    c->m_CN = cn;
    c->m_EN = en;
    c->m_iFontSizeEn = fontSizeEn;
    label.gameObject().SetActive(true);
    return label;
  }
};

// Size 14 is what the label had before, so the Chinese case also shows that the English font size
// is not applied there.
TEST_F(LanguageComponents, ALanguageTextTakesTheChineseFormOnlyInChinese) {
  const struct {
    int language;
    const char* text;
    int fontSize;
  } cases[] = {
      {static_cast<int>(Language::Chinese), "中文", 14},
      {static_cast<int>(Language::English), "English", 20},
      {static_cast<int>(Language::None), "English", 20},
      {42, "English", 20},  // a stored value no language names
  };
  // A new label is made in each pass, because the component picks its form when its object is
  // switched on.
  for (const auto& c : cases) {
    Set(c.language);
    eng::ui::Text& label = TextLabel("中文", "English", 20);
    EXPECT_EQ(label.text(), c.text) << c.language;
    EXPECT_EQ(label.fontSize(), c.fontSize) << c.language;
  }
  // The text table keeps its own rule: None serves its Chinese forms.
  Set(Language::None);
  // Copied into a string before the language changes, so the comparison does not rest on what the
  // first result refers to.
  const std::string noneForm(hw::TextTable::Text_Yes());
  Set(Language::Chinese);
  EXPECT_EQ(noneForm, hw::TextTable::Text_Yes());
}

TEST_F(LanguageComponents, AnEmptyTextHidesTheLabelWhichStillTakesTheFontSize) {
  Set(Language::French);
  eng::ui::Text& label = TextLabel("中文", "", 30);
  EXPECT_FALSE(label.gameObject().activeSelf());
  EXPECT_EQ(label.fontSize(), 30);
  // The empty form hides the label but is not written into it, so the old text stays.
  EXPECT_EQ(label.text(), "editor");
  Set(Language::Chinese);
  EXPECT_FALSE(TextLabel("", "English", 30).gameObject().activeSelf());
}

TEST_F(LanguageComponents, AFontSizeIsTakenOnlyForItsLanguageAndOnlyWhenSet) {
  const struct {
    int language;
    int fontSize;
  } cases[] = {
      {static_cast<int>(Language::English), 11}, {static_cast<int>(Language::Turkish), 19},
      {static_cast<int>(Language::Japanese), 14},  // its size is 0: kept
      {static_cast<int>(Language::Chinese), 14},   {static_cast<int>(Language::None), 14},
      {42, 14},
  };
  for (const auto& c : cases) {
    Set(c.language);
    eng::ui::Text& label = eng::ui::CreateText(canvas, "Label", "x");
    auto* sizes = label.gameObject().AddComponent<hw::LanguageFontSizeEn>();
    // The label is already active here, and sizes set after AddComponent still count because the
    // check comes after a frame step.
    sizes->m_iFontSizeEn = 11;
    sizes->m_iFontSizeTr = 19;
    sizes->m_iFontSizeFr = 13;
    engine.Step();
    EXPECT_EQ(label.fontSize(), c.fontSize) << c.language;
  }
}

// The number renamed is the smaller of the two counts: three options with two names give two, and
// one option with three names gives one.
TEST_F(LanguageComponents, ADropdownGetsOnlyAsManyOptionsRenamedAsBothHave) {
  Set(Language::German);
  eng::ui::Dropdown& three = eng::ui::CreateDropdown(canvas, "Three", eng::Vector2(0.f), {160.f, 30.f}, {"a", "b", "c"});
  three.gameObject().AddComponent<hw::LanguageDropdown>()->m_pENArray = {"One", "Two"};
  eng::ui::Dropdown& one = eng::ui::CreateDropdown(canvas, "One", eng::Vector2(0.f), {160.f, 30.f}, {"a"});
  auto* longer = one.gameObject().AddComponent<hw::LanguageDropdown>();
  longer->m_pENArray = {"One", "Two", "Three"};
  // The current language is German, so this Chinese entry must not turn up in the option.
  longer->m_pCNArray = {"一"};
  engine.Step();
  ASSERT_EQ(three.options().size(), 3u);
  EXPECT_EQ(three.options()[0].text, "One");
  EXPECT_EQ(three.options()[1].text, "Two");
  EXPECT_EQ(three.options()[2].text, "c");
  // The caption must follow the renamed option too, not keep the old "a".
  EXPECT_EQ(three.captionText(), "One");
  ASSERT_EQ(one.options().size(), 1u);
  EXPECT_EQ(one.options()[0].text, "One");
}

TEST_F(LanguageComponents, AnImageShowsTheChineseObjectOnlyInChineseAndSkipsUnsetOnes) {
  for (const int language : {static_cast<int>(Language::Chinese), static_cast<int>(Language::None)}) {
    Set(language);
    eng::GameObject& holder = eng::ui::CreateUIObject(canvas, "Holder");
    eng::GameObject& cn = eng::ui::CreateUIObject(holder, "CN");
    eng::GameObject& en = eng::ui::CreateUIObject(holder, "EN");
    auto* image = holder.AddComponent<hw::LanguageImage>();
    image->m_pCNGO = &cn;
    image->m_pENGO = &en;
    // With no objects set, this component must get through the frame without touching its holder,
    // which is checked below.
    holder.AddComponent<hw::LanguageImage>();  // both unset
    engine.Step();
    const bool chinese = language == static_cast<int>(Language::Chinese);
    EXPECT_EQ(cn.activeSelf(), chinese) << language;
    EXPECT_EQ(en.activeSelf(), !chinese) << language;
    EXPECT_TRUE(holder.activeSelf());
  }
}

}  // namespace
