#pragma once
// Components that adapt texts, option lists, font sizes and pictures set on panels and scenes to
// the language of the run. Each reads the current language once and adapts its own object.
//
// Their rule for the language value is their own: Chinese (1) takes the Chinese branch, and
// every other value, None (0) and values no language names included, the non-Chinese one; the
// text table, by contrast, serves its Chinese forms for those values.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng

namespace hw {

// A label with a Chinese and a non-Chinese text; acts when its object is created.
class LanguageText : public eng::Component {
 public:
  std::string m_CN;  // empty hides the label
  std::string m_EN;  // empty hides the label
  std::int32_t m_iFontSizeEn = 0;  // non-Chinese font size; 0 keeps the label's

  void OnCreate() override;
  static void Reflect(eng::FieldTable& t);
};

// A label with one font size per language (0 keeps the label's); acts before its first frame.
// None, Chinese and values no language names change nothing.
class LanguageFontSizeEn : public eng::Component {
 public:
  std::int32_t m_iFontSizeFr = 0, m_iFontSizeJa = 0, m_iFontSizeIt = 0, m_iFontSizeKo = 0, m_iFontSizeEs = 0,
               m_iFontSizeRu = 0, m_iFontSizeDe = 0, m_iFontSizePt = 0, m_iFontSizeTr = 0, m_iFontSizeEn = 0;

  // The size this component gives the language; 0 when it keeps the label's.
  std::int32_t FontSizeFor(int languageValue) const;
  void OnStart() override;
  static void Reflect(eng::FieldTable& t);
};

// A dropdown whose option texts come by language; acts before its first frame. Options beyond
// the array keep their texts, and array entries beyond the options are left unused.
class LanguageDropdown : public eng::Component {
 public:
  std::vector<std::string> m_pCNArray;
  std::vector<std::string> m_pENArray;

  void OnStart() override;
  static void Reflect(eng::FieldTable& t);
};

// One object shown in Chinese, another otherwise (either may be unset); acts before its first
// frame.
class LanguageImage : public eng::Component {
 public:
  eng::Handle<eng::GameObject> m_pCNGO;
  eng::Handle<eng::GameObject> m_pENGO;

  void OnStart() override;
  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
