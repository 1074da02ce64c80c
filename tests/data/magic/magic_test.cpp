/*
 * Checks how a Magic is built, either as a template from given texts or as a slot from a type and
 * an index. The slot constructor takes its parameters from the template found in the fixture's
 * static info, so that template has to be added before the slot is made.
 */
#include "data/magic/magic.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/complex_param.h"
#include "data/static_info_fixture.h"

namespace {

using hw::EMagicType;
using hw::Magic;

class MagicTest : public testing_support::StaticInfoTest {};

TEST_F(MagicTest, ATemplateSetsItsFourFieldsAndLeavesTheRestZero) {
  const Magic m(EMagicType::Jet_Blue, hw::ESkillVAnimation::Jet, "Jetpack", "Jetpack: Take to the sky after use");
  EXPECT_EQ(m.m_eMagic, EMagicType::Jet_Blue);
  EXPECT_EQ(m.m_eSkillVAnimation, hw::ESkillVAnimation::Jet);
  EXPECT_EQ(m.m_sName, "Jetpack");
  EXPECT_EQ(m.m_sDescription, "Jetpack: Take to the sky after use");
  EXPECT_EQ(m.m_eAssetMagicType, EMagicType::None);
  EXPECT_EQ(m.m_fCD, 0.f);
  EXPECT_EQ(m.m_iIndex, 0);
  EXPECT_FALSE(m.m_pMagicUnitList.has_value());
  EXPECT_EQ(m.m_pComplexParam, nullptr);
  EXPECT_EQ(m.m_iMaxUnitCount, 0);
  EXPECT_FALSE(m.m_bInfantryOnly);
  EXPECT_FALSE(m.m_bAuraOrPassive);
}

TEST_F(MagicTest, ASlotIsReadyAtOnceWithAnEmptyUnitListAndSharesItsTemplatesParameters) {
  auto dash = std::make_shared<Magic>(EMagicType::DashMove, hw::ESkillVAnimation::DashMove, "", "");
  // Only dash is added to the static info, yet the slot ends up with this pointer, so CreateFor
  // also ties the record to the template it is given.
  const auto param = hw::ComplexParam::CreateFor(*dash);
  info().m_pMagicInitialData.Add(EMagicType::DashMove, dash);

  const Magic slot(EMagicType::DashMove, 2);
  EXPECT_EQ(slot.m_eMagic, EMagicType::DashMove);
  EXPECT_EQ(slot.m_iIndex, 2);
  EXPECT_EQ(slot.m_fCD, Magic::kReadyCD);
  // The list is optional: a template has none, while a slot holds an empty one from the start.
  ASSERT_TRUE(slot.m_pMagicUnitList.has_value());
  EXPECT_TRUE(slot.m_pMagicUnitList->empty());
  EXPECT_EQ(slot.m_pComplexParam, param) << "the same record, not a copy";
}

TEST_F(MagicTest, AnEmptySlotOrOneWithoutTemplateHasNoParameters) {
  const Magic empty(EMagicType::None, 0);
  EXPECT_EQ(empty.m_eMagic, EMagicType::None);
  EXPECT_EQ(empty.m_fCD, -9999.f);
  EXPECT_TRUE(empty.m_pMagicUnitList.has_value());
  EXPECT_EQ(empty.m_pComplexParam, nullptr);
  // No Summon template was added in this test, so the slot keeps its type and index but gets null
  // parameters.
  const Magic untemplated(EMagicType::Summon, 3);
  EXPECT_EQ(untemplated.m_pComplexParam, nullptr);
  EXPECT_EQ(untemplated.m_iIndex, 3);
}

}  // namespace
