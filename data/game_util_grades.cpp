/*
 * Reads and changes the grade in an item's name, by splitting the name at the underscore and
 * looking the rebuilt name up in the enumeration.
 */
#include "data/game_util_grades.h"

namespace hw::GameUtil {

EGrade GradeOfName(std::string_view name) {
  const NameSplit s = SplitName(name);
  if (s.count != 2) return EGrade::White;
  return ParseEnum<EGrade>(s.second).value_or(EGrade::None);
}

// The result can be a view into the argument, whose characters must outlive it.
std::string_view BaseNameOf(std::string_view name) {
  const NameSplit s = SplitName(name);
  return s.count == 2 ? s.first : name;
}

EItemType ItemTypeWithGrade(EItemType type, EGrade grade) {
  const std::string_view base = SplitName(EnumName(type)).first;
  if (grade == EGrade::White) return ParseEnum<EItemType>(base).value_or(EItemType::None);
  return grade_detail::FindGraded<EItemType>(base, grade, grade_detail::Lookup::ExactCase).value_or(type);
}

EItemType NextQualityItemType(EItemType type) {
  return grade_detail::OrLogged(grade_detail::StepGrade(type, +1, grade_detail::Lookup::ExactCase), type,
                                "NextQualityItemType");
}

EItemType LowerGradeItemType(EItemType type) {
  // StepGrade answers Gray with itself, which counts as found, so Gray returns unlogged.
  return grade_detail::OrLogged(grade_detail::StepGrade(type, -1, grade_detail::Lookup::ExactCase), type,
                                "LowerGradeItemType");
}

}  // namespace hw::GameUtil
