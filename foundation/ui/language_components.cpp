/*
 * Four components compare the text table's current language with their own fields and write the
 * outcome to their object: a label's text, its font size, a dropdown's options, or which of two
 * objects is active. LanguageText does this in OnCreate and the other three in OnStart, so where
 * both are placed on one label, the size from LanguageFontSizeEn is written after the one from
 * LanguageText. Nothing here runs again when the language changes later.
 */
#include "foundation/ui/language_components.h"

#include <algorithm>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"

namespace hw {
namespace {

bool IsChinese() { return TextTable::CurrentLanguage() == static_cast<int>(Language::Chinese); }

}  // namespace

void LanguageText::OnCreate() {
  eng::ui::Text* label = gameObject().GetComponent<eng::ui::Text>();
  if (!label) return;  // placed without a label: nothing to adapt
  const std::string& text = IsChinese() ? m_CN : m_EN;
  // An empty text switches off the whole object, not just the label. The font size below is still
  // set in that case.
  if (text.empty()) gameObject().SetActive(false);
  else label->SetText(text);
  if (!IsChinese() && m_iFontSizeEn != 0) label->SetFontSize(m_iFontSizeEn);
}

void LanguageText::Reflect(eng::FieldTable& t) {
  t.Add("m_CN", &LanguageText::m_CN);
  t.Add("m_EN", &LanguageText::m_EN);
  t.Add("m_iFontSizeEn", &LanguageText::m_iFontSizeEn);
}

// A new language needs a field, a case here and a line in Reflect. A value that no case names ends
// in the default and gives 0, which OnStart takes as no change.
std::int32_t LanguageFontSizeEn::FontSizeFor(int languageValue) const {
  switch (static_cast<Language>(languageValue)) {
    case Language::French: return m_iFontSizeFr;
    case Language::Japanese: return m_iFontSizeJa;
    case Language::Italian: return m_iFontSizeIt;
    case Language::Korean: return m_iFontSizeKo;
    case Language::Spanish: return m_iFontSizeEs;
    case Language::Russian: return m_iFontSizeRu;
    case Language::German: return m_iFontSizeDe;
    case Language::Portuguese: return m_iFontSizePt;
    case Language::Turkish: return m_iFontSizeTr;
    case Language::English: return m_iFontSizeEn;
    default: return 0;
  }
}

void LanguageFontSizeEn::OnStart() {
  const std::int32_t size = FontSizeFor(TextTable::CurrentLanguage());
  if (size == 0) return;
  if (eng::ui::Text* label = gameObject().GetComponent<eng::ui::Text>()) label->SetFontSize(size);
}

void LanguageFontSizeEn::Reflect(eng::FieldTable& t) {
  t.Add("m_iFontSizeFr", &LanguageFontSizeEn::m_iFontSizeFr);
  t.Add("m_iFontSizeJa", &LanguageFontSizeEn::m_iFontSizeJa);
  t.Add("m_iFontSizeIt", &LanguageFontSizeEn::m_iFontSizeIt);
  t.Add("m_iFontSizeKo", &LanguageFontSizeEn::m_iFontSizeKo);
  t.Add("m_iFontSizeEs", &LanguageFontSizeEn::m_iFontSizeEs);
  t.Add("m_iFontSizeRu", &LanguageFontSizeEn::m_iFontSizeRu);
  t.Add("m_iFontSizeDe", &LanguageFontSizeEn::m_iFontSizeDe);
  t.Add("m_iFontSizePt", &LanguageFontSizeEn::m_iFontSizePt);
  t.Add("m_iFontSizeTr", &LanguageFontSizeEn::m_iFontSizeTr);
  t.Add("m_iFontSizeEn", &LanguageFontSizeEn::m_iFontSizeEn);
}

void LanguageDropdown::OnStart() {
  eng::ui::Dropdown* dropdown = gameObject().GetComponent<eng::ui::Dropdown>();
  if (!dropdown) return;
  const std::vector<std::string>& texts = IsChinese() ? m_pCNArray : m_pENArray;
  // A dropdown placed with fewer options than the array has only its own renamed.
  const std::size_t n = std::min(texts.size(), dropdown->options().size());
  // With 3 texts and 5 options, n is 3 and options 0 to 2 are renamed.
  for (std::size_t i = 0; i < n; ++i) dropdown->SetOptionText(static_cast<int>(i), texts[i]);
}

void LanguageDropdown::Reflect(eng::FieldTable& t) {
  t.Add("m_pCNArray", &LanguageDropdown::m_pCNArray);
  t.Add("m_pENArray", &LanguageDropdown::m_pENArray);
}

void LanguageImage::OnStart() {
  // Both objects are switched from one reading, so when two are set exactly one ends up switched
  // on, whatever state they were placed in.
  const bool chinese = IsChinese();
  if (eng::GameObject* cn = m_pCNGO.Get()) cn->SetActive(chinese);
  if (eng::GameObject* en = m_pENGO.Get()) en->SetActive(!chinese);
}

void LanguageImage::Reflect(eng::FieldTable& t) {
  t.Add("m_pCNGO", &LanguageImage::m_pCNGO);
  t.Add("m_pENGO", &LanguageImage::m_pENGO);
}

}  // namespace hw
