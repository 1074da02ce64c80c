/*
 * Turns each family row into seven Magic records and files them by type in a dictionary.
 * RegisterMagics hands BuildMagics to BuildOnce for the static dictionary, BuildMagics walks
 * families and grades, and BuildMagic scales one row to one grade. The row's values are scaled
 * through the Apply overloads, with BuildParam adding attack parameters where the row has them.
 */
#include "data/magic/magic_initial_table.h"

#include <utility>

#include "data/complex_param.h"
#include "data/game_util_builders.h"
#include "data/game_util_grades.h"
#include "data/magic/magic.h"
#include "data/magic/magic_family_table.h"
#include "data/static_info.h"
#include "data/table_build.h"
#include "engine/core/log.h"
#include "foundation/game_util_enums.h"

namespace hw {
namespace {

constexpr int kGradeLevels = 7;  // Gray, White, Green, Blue, Purple, Red, Yellow

// A rate of 0 keeps the value in every grade; the scaling function is the one named for the
// field, so each grade rule stays where the game's utilities define it.
float Apply(const Falling& s, int level, float (*scale)(float, int, float)) {
  // The early return hands back the row's value untouched, without calling the scaling function.
  return s.r == 0.f ? s.v : scale(s.v, level, s.r);
}
float Apply(const Rising& s, int level, float (*scale)(float, int, float)) {
  return s.r == 0.f ? s.v : scale(s.v, level, s.r);
}
std::int32_t Apply(const RisingInt& s, int level) {
  // With n = 4 and r = 0.5 the step is round(4 * 0.25) = 1, so Gray gets 3, White 4 and Blue 6.
  // With grayKeepsBase set, Gray gets 4 as well.
  if (s.r == 0.f || (s.grayKeepsBase && level == 0)) return s.n;
  return GameUtil::IncreaseIntByLevel(s.n, level, s.r);
}

// Only the attack rate moves with the grade; the other parameters and the forces are the same in
// all seven.
void BuildParam(Magic& magic, const MagicParamRow& row, int level) {
  const std::shared_ptr<ComplexParam> p = ComplexParam::CreateFor(magic);
  p->m_fAttackRate = Apply(row.attackRate, level, GameUtil::IncreaseByLevel);
  p->m_fLoseControlTime = row.loseControl;
  p->m_fActiveCharacterControllerTime = row.controller;
  p->m_fKnockdownRate = row.knockdown;
  p->m_fAnimationSpeed = row.animationSpeed;
  p->m_eBodyPart = row.bodyPart;
  p->m_vPhysicalSize = row.physicalSize;
  // Appended in row order, which is the order the forces act in.
  for (const MagicForceRow& f : row.forces) ForceParam::AppendTo(*p, f.delay, f.dir, f.type);
}

}  // namespace

std::shared_ptr<Magic> MagicInitialTable::BuildMagic(const MagicFamilyRow& row, int level) {
  const EMagicType type = GameUtil::MagicTypeOfLevel(row.family, level);
  auto magic = std::make_shared<Magic>(type, row.animation, row.name.Text(),
                                       row.description ? row.description() : std::string());
  Magic& m = *magic;
  m.m_fCD = Apply(row.cd, level, GameUtil::DecreaseByLevel);
  m.m_fMana = Apply(row.mana, level, GameUtil::DecreaseManaByLevel);
  m.m_fAttack = Apply(row.attack, level, GameUtil::IncreaseByLevel);
  m.m_fHeal = Apply(row.heal, level, GameUtil::IncreaseHealByLevel);
  m.m_fDuration = Apply(row.duration, level, GameUtil::IncreaseDurationByLevel);
  m.m_iMaxUnitCount = Apply(row.maxUnitCount, level);
  m.m_bInfantryOnly = row.infantryOnly;
  m.m_bAuraOrPassive = row.auraOrPassive;
  if (row.param) BuildParam(m, *row.param, level);
  // Taken from the graded type, so all seven records of a family carry the same asset type.
  m.m_eAssetMagicType = GameUtil::BaseEnumValue(type);
  return magic;
}

void MagicInitialTable::BuildMagics(MagicDict& into) {
  for (const MagicFamilyRow& row : MagicFamilyRows()) {
    for (int level = 0; level < kGradeLevels; ++level) {
      std::shared_ptr<Magic> magic = BuildMagic(row, level);
      // Read before the call, because the pointer is moved from in the same argument list and
      // argument evaluation order is not fixed.
      const EMagicType type = magic->m_eMagic;
      AddRecord(into, type, std::move(magic), "Magic table");
    }
  }
}

bool MagicInitialTable::RegisterMagics() {
  return BuildOnce(StaticInfo::Instance().m_pMagicInitialData, "Magic table", BuildMagics);
}

}  // namespace hw
