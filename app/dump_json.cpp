/*
 * Holds the non-template half of the dump helpers: number and vector formatting, the attack
 * parameters, and the choice of text language. The conversions only read their arguments, whereas
 * SetTextLanguage changes the language of the shared text table.
 */
#include "app/dump_json.h"

#include <charconv>
#include <cstdlib>

#include "data/complex_param.h"
#include "data/enums/magics.h"
#include "engine/core/application.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"

namespace app {

// Prints the single in its shortest form and reads that text back as a double. to_chars writes no
// terminator, so the string is cut at r.ptr.
double Tidy(float f) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

Json Vec(const eng::Vector3& v) { return Json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)}); }
Json Vec(const eng::Vector4& v) { return Json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z), Tidy(v.w)}); }

Json ComplexParamJson(const hw::ComplexParam& p) {
  Json j;
  if (p.m_pForceParamList) {
    j["m_pForceParamList"] = Json::array();
    for (const hw::ForceParam& f : *p.m_pForceParamList)
      j["m_pForceParamList"].push_back(
          {{"m_fDelay", Tidy(f.m_fDelay)}, {"m_vForceDir", Vec(f.m_vForceDir)}, {"m_eForceType", EnumJson(f.m_eForceType)}});
  } else {
    // Null marks a missing list; an existing list without steps prints [].
    j["m_pForceParamList"] = nullptr;
  }
  j["m_fActiveCharacterControllerTime"] = Tidy(p.m_fActiveCharacterControllerTime);
  j["m_eBodyPart"] = EnumJson(p.m_eBodyPart);
  j["m_eSkillGroup"] = EnumJson(p.m_eSkillGroup);
  j["m_vPhysicalSize"] = Vec(p.m_vPhysicalSize);
  j["m_fAttackRate"] = Tidy(p.m_fAttackRate);
  j["m_fLoseControlTime"] = Tidy(p.m_fLoseControlTime);
  j["m_fAnimationSpeed"] = Tidy(p.m_fAnimationSpeed);
  j["m_fKnockdownRate"] = Tidy(p.m_fKnockdownRate);
  j["m_fStiffRate"] = Tidy(p.m_fStiffRate);
  return j;
}

// BuildInLanguage in the header goes through these two functions, so the header does not need the
// text table.
int CurrentTextLanguage() { return hw::TextTable::CurrentLanguage(); }
void SetTextLanguage(int languageValue) { hw::TextTable::SetCurrentLanguage(languageValue); }

std::vector<std::string> LanguageNames() {
  std::vector<std::string> names;
  // Language values start at 1 and kLanguageCount is itself valid, hence the inclusive bound.
  for (int value = 1; value <= hw::kLanguageCount; ++value)
    names.emplace_back(hw::LanguageName(static_cast<hw::Language>(value)));
  return names;
}

hw::Language LanguageOrDevice(const std::string& name) {
  if (!name.empty()) {
    // A name that is not recognised falls through to the device's language, just like an empty
    // one.
    if (const auto language = hw::LanguageFromName(name)) return *language;
  }
  const eng::Application device;
  return hw::TextTable::DetectLanguage(device.systemLanguage, device.cultureCode);
}

}  // namespace app
