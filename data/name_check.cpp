/*
 * Compares names that are looked up as text with what the layer list and the enumerations declare,
 * and describes each mismatch in a sentence. CheckTableNames owns the list of problems and passes
 * it by reference through the helpers, which append to it and carry on after a mismatch, so one
 * run reports them all. The graded check walks the declared values themselves, while the plain
 * check starts from short fixed lists of names.
 */
#include "data/name_check.h"

#include "data/enums/attack_params.h"
#include "data/enums/armies_towns.h"
#include "data/enums/character_types.h"
#include "data/enums/item_classes.h"
#include "data/enums/item_types.h"
#include "data/enums/magics.h"
#include "data/enums/props.h"
#include "data/enums/scenes.h"
#include "data/enums/ui_types.h"
#include "data/enums/vehicle_types.h"
#include "data/game_layers.h"
#include "data/game_util_grades.h"
#include "engine/core/layers.h"

namespace hw {
namespace {

void CheckLayers(std::vector<std::string>& problems) {
  for (const GameLayer& l : GameLayers()) {
    const int found = eng::Layers::NameToLayer(l.name);
    if (found != l.number)
      problems.push_back("layer '" + std::string(l.name) + "' reads " + std::to_string(found) + ", expected " +
                         std::to_string(l.number));
  }
}

// Every base that has one graded name must have all seven grades, and each grade must be
// reachable by level.
template <NamedEnum E>
void CheckGradedFamilies(std::vector<std::string>& problems) {
  const std::string kind(EnumTraits<E>::kTypeName);
  for (const auto& e : EnumValues<E>()) {
    // A name that does not split passes as ungraded. Any other must split into exactly two parts,
    // a base and a grade, so a kind with three parts is reported even if its last part is a grade.
    const GameUtil::NameSplit s = GameUtil::SplitName(e.name);
    if (s.count == 1) continue;
    const auto grade = EnumFromName<EGrade>(s.second);
    // White is refused as a suffix because the plain base name fills that place in the family.
    if (s.count != 2 || !grade || *grade == EGrade::None || *grade == EGrade::White) {
      problems.push_back(kind + " " + std::string(e.name) + " is not <Base>_<Grade>");
      continue;
    }
    const auto base = EnumFromName<E>(s.first);
    if (!base) {
      problems.push_back(kind + " " + std::string(e.name) + " has no base kind " + std::string(s.first));
      continue;
    }
    if (*grade != EGrade::Gray) continue;  // check each family once
    for (int level = 0; level <= 6; ++level) {
      if (level == 1) continue;  // the base, checked above
      // Grade values lie one above levels: level 0 looks for value 1 and level 6 for value 7. With
      // level 1 left out, a family takes six lookups.
      const auto g = static_cast<EGrade>(level + 1);
      if (!GameUtil::grade_detail::FindGraded<E>(s.first, g, GameUtil::grade_detail::Lookup::ExactCase))
        problems.push_back(kind + " family " + std::string(s.first) + " lacks its " + std::string(EnumName(g)) + " kind");
    }
  }
}

}  // namespace

std::vector<std::string> CheckTableNames() {
  std::vector<std::string> problems;
  CheckLayers(problems);
  CheckGradedFamilies<EItemType>(problems);
  CheckGradedFamilies<EMagicType>(problems);
  CheckGradedFamilies<ECharacterType>(problems);
  static constexpr std::string_view kNone[] = {"None"};
  CheckNamesParse<EItemType>(kNone, problems);
  CheckNamesParse<ERootItemType>(kNone, problems);
  CheckNamesParse<ETrunkItemType>(kNone, problems);
  CheckNamesParse<EGrade>(kNone, problems);
  CheckNamesParse<EEquipType>(kNone, problems);
  CheckNamesParse<EAttackDirection>(kNone, problems);
  CheckNamesParse<EBodyPart>(kNone, problems);
  CheckNamesParse<EComplexMotionType>(kNone, problems);
  CheckNamesParse<EArmyType>(kNone, problems);
  CheckNamesParse<ETown>(kNone, problems);
  CheckNamesParse<EMagicType>(kNone, problems);
  CheckNamesParse<ESkillVAnimation>(kNone, problems);
  CheckNamesParse<ECharacterType>(kNone, problems);
  CheckNamesParse<EVehicleType>(kNone, problems);
  CheckNamesParse<EPropType>(kNone, problems);
  CheckNamesParse<EPropTag>(kNone, problems);
  CheckNamesParse<ESceneName>(kNone, problems);
  CheckNamesParse<EUIType>(kNone, problems);
  // The suffixes that graded names carry; None and White are absent, as CheckGradedFamilies
  // refuses both.
  static constexpr std::string_view kGradeSuffixes[] = {"Gray", "Green", "Blue", "Purple", "Red", "Yellow"};
  CheckNamesParse<EGrade>(kGradeSuffixes, problems);
  return problems;
}

}  // namespace hw
