#pragma once
// Grades of items, magics and characters. A graded kind is its own enumeration value whose name
// carries the grade: the White kind is the bare base name, every other grade is
// <Base>_<Grade> (Spear_Green). The data tables count a grade level from 0 (Gray) to 6
// (Yellow), level = EGrade value - 1.
//
// Names that are not declared never fail the caller: the operations the tables and saves use
// answer None (with a log line) where the grade asked for does not exist, and the character and
// ammunition forms answer their input.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "data/enums/forward.h"
#include "data/enums/item_classes.h"
#include "data/enums/item_types.h"
#include "foundation/game_util_enums.h"

namespace hw::GameUtil {

// The grade of a graded name (<Base>_<Grade>); White for a name without exactly one underscore;
// None (logged) when the suffix is not a grade.
EGrade GradeOfName(std::string_view name);
// The part before the underscore of a graded name, else the name.
std::string_view BaseNameOf(std::string_view name);

namespace grade_detail {

enum class Lookup { ExactCase, IgnoreCase };

template <NamedEnum E>
std::optional<E> Find(std::string_view name, Lookup lookup) {
  return lookup == Lookup::ExactCase ? EnumFromName<E>(name) : EnumFromNameIgnoreCase<E>(name);
}

template <NamedEnum E>
std::optional<E> FindGraded(std::string_view base, EGrade grade, Lookup lookup) {
  std::string name(base);
  name += '_';
  name += EnumName(grade);
  return Find<E>(name, lookup);
}

// One grade up (+1) or down (-1); nullopt when a name on the way is not declared.
template <NamedEnum E>
std::optional<E> StepGrade(E value, int step, Lookup lookup) {
  const std::string_view name = EnumName(value);
  const NameSplit s = SplitName(name);
  EGrade grade = step > 0 ? EGrade::Green : EGrade::Gray;
  if (s.count == 2) {
    const std::optional<EGrade> g = EnumFromName<EGrade>(s.second);
    if (!g) return std::nullopt;
    const EGrade toBase = step > 0 ? EGrade::Gray : EGrade::Green;
    const EGrade end = step > 0 ? EGrade::Yellow : EGrade::Gray;
    if (*g == toBase) return Find<E>(s.first, lookup);
    if (*g == end) return value;
    grade = static_cast<EGrade>(static_cast<int>(*g) + step);
  }
  return FindGraded<E>(s.first, grade, lookup);
}

template <NamedEnum E>
E OrLogged(std::optional<E> found, E value, std::string_view what) {
  if (found) return *found;
  eng::Log::Warning(what, ": ", EnumTraits<E>::kTypeName, " ", EnumName(value), " has no such grade");
  return E{};
}

}  // namespace grade_detail

// The kind of the base in the grade level (0 Gray ... 6 Yellow); level 1 is the base itself.
// The zero value (None, logged) when that kind is not declared.
template <NamedEnum E>
E TypeOfLevel(E base, int level) {
  if (level == 1) return base;
  const EGrade grade = static_cast<EGrade>(level + 1);
  return grade_detail::OrLogged(
      grade_detail::FindGraded<E>(EnumName(base), grade, grade_detail::Lookup::ExactCase), base, "TypeOfLevel");
}

inline EItemType ItemTypeOfLevel(EItemType base, int level) { return TypeOfLevel(base, level); }

// For the magic enumeration, whose name table comes with the magic table.
template <class E>
  requires std::same_as<E, EMagicType>
E MagicTypeOfLevel(E base, int level) {
  return TypeOfLevel(base, level);
}

// The same base in the grade: White gives the base (None, logged, when the base is not
// declared); any other grade gives <Base>_<Grade> when declared, else the input.
EItemType ItemTypeWithGrade(EItemType type, EGrade grade);

// One grade up: White (or ungraded) to Green, Gray to White, Green to Red one up, Yellow stays.
// None (logged) when the grade up is not declared.
EItemType NextQualityItemType(EItemType type);
// One grade down: White to Gray, Green to White, Blue to Yellow one down, Gray stays. None
// (logged) when the grade down is not declared.
EItemType LowerGradeItemType(EItemType type);

// The character forms look names up ignoring case and answer the input when the grade does not
// exist (character kinds carry no grades, so every kind answers itself).
template <class E>
  requires std::same_as<E, ECharacterType>
E HigherGradeCharacterType(E type) {
  return grade_detail::StepGrade(type, +1, grade_detail::Lookup::IgnoreCase).value_or(type);
}
template <class E>
  requires std::same_as<E, ECharacterType>
E LowerGradeCharacterType(E type) {
  return grade_detail::StepGrade(type, -1, grade_detail::Lookup::IgnoreCase).value_or(type);
}

}  // namespace hw::GameUtil
