/*
 * Compares the built magic table with values written out in the tests. Each test gets a newly
 * built table from SetUp and reads it through magics, Find and Family. A family is seven
 * consecutive enum values, with Gray one below the value that carries the plain family name, which
 * is White. Most tests walk a local list of cases, and counts over the whole table back up those
 * samples: 504 records are 72 families of 7 grades. The last two tests run the build again, once
 * on the filled table and once on a dictionary of their own.
 */
#include "data/magic/magic_initial_table.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "data/complex_param.h"
#include "data/magic/magic.h"
#include "data/static_info_fixture.h"
#include "foundation/game_util_enums.h"
#include "foundation/text/text_table.h"
#include "language_scope.h"
#include "log_capture.h"

namespace {

using hw::EBodyPart;
using hw::EComplexMotionType;
using hw::EMagicType;
using hw::Magic;
using Grades = std::array<float, 7>;  // Gray, White, Green, Blue, Purple, Red, Yellow

// The cool-down expected of FasterAttack, AmmoRecovery and BloodFrenzy: no finite float is larger,
// so waiting for it to run out never ends in practice.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// The table as the boot builds it: a fresh static state, English texts.
class MagicTableTest : public testing_support::StaticInfoTest {
 protected:
  // The base fixture goes first because the records are built into the static state it prepares. A
  // fatal assertion here makes GoogleTest skip the test body, so no test runs on a table whose
  // build reported false.
  void SetUp() override {
    StaticInfoTest::SetUp();
    ASSERT_TRUE(hw::MagicInitialTable::Instance().RegisterMagics());
  }

  static const hw::MagicDict& magics() { return info().m_pMagicInitialData; }
  // Turns the dictionary's pointer to an owning pointer into a plain one, null when the type has
  // no record. The dictionary keeps ownership, so the result is valid only while the record stays
  // there.
  static const Magic* Find(EMagicType type) {
    const auto* found = magics().Find(type);
    return found ? found->get() : nullptr;
  }
  // The seven records of a family, Gray to Yellow; the test stops when one is missing.
  static std::array<const Magic*, 7> Family(EMagicType white) {
    // Starts with null in all slots. A grade that is missing records a failure, yet the loop goes
    // on and the array is returned with null in that slot, so callers check an entry before they
    // read it.
    std::array<const Magic*, 7> grades{};
    const int base = static_cast<int>(white);
    for (int level = 0; level < 7; ++level) {
      // White is the named value and Gray lies just below it, hence the minus one: for DashMove,
      // level 0 gives DashMove_Gray, level 1 DashMove itself and level 6 the value five above it,
      // Yellow.
      grades[static_cast<std::size_t>(level)] = Find(static_cast<EMagicType>(base - 1 + level));
      EXPECT_NE(grades[static_cast<std::size_t>(level)], nullptr) << hw::EnumName(white) << " level " << level;
    }
    return grades;
  }

 private:
  // Being a member, it is constructed with the fixture object, before SetUp runs, so the language
  // is already in force when the records take their texts.
  testing_support::LanguageScope english_;
};

TEST_F(MagicTableTest, HoldsFiveHundredAndFourRecordsFamilyByFamilyFromGrayToYellow) {
  // Fatal on purpose: the loops below index keys in steps of seven and read up to keys[497 + 6],
  // which is the last of 504 entries. Another size could send them past the end.
  ASSERT_EQ(magics().size(), 504u);
  EXPECT_EQ(magics().begin()->first, EMagicType::DashMove_Gray);
  EXPECT_EQ(std::prev(magics().end())->first, EMagicType::BloodFrenzy_Yellow);
  // Within each family the seven grades follow each other in value order.
  std::vector<EMagicType> keys;
  for (const auto& [type, magic] : magics()) {
    keys.push_back(type);
    // The type is held twice, as the dictionary key and inside the record, and the two must agree.
    EXPECT_EQ(magic->m_eMagic, type);
  }
  // Each block of seven is compared with its own first key. At i = 7, for example, keys[8] to
  // keys[13] must be keys[7] plus 1 to 6. Gaps between families are allowed; gaps inside one are
  // not.
  for (std::size_t i = 0; i < keys.size(); i += 7)
    for (std::size_t g = 1; g < 7; ++g)
      EXPECT_EQ(static_cast<int>(keys[i + g]), static_cast<int>(keys[i]) + static_cast<int>(g)) << hw::EnumName(keys[i]);
  // Indices 0 to 6 hold the first family, so index 7 is the Gray of the next one. This pins the
  // build order, which the size and the first and last keys alone would not.
  EXPECT_EQ(keys[7], EMagicType::FlashBack_Gray) << "the second family built";
}

TEST_F(MagicTableTest, SkillSlotsAndTheFamiliesSummonAndDisarmHaveNoRecords) {
  for (int v = 0; v <= 32; ++v) EXPECT_EQ(Find(static_cast<EMagicType>(v)), nullptr) << v;
  // Uses Find instead of Family, which would record a failure for each absent grade. The range is
  // the same, from White minus one to White plus five.
  for (int level = 0; level < 7; ++level) {
    EXPECT_EQ(Find(static_cast<EMagicType>(static_cast<int>(EMagicType::Summon) - 1 + level)), nullptr);
    EXPECT_EQ(Find(static_cast<EMagicType>(static_cast<int>(EMagicType::Disarm) - 1 + level)), nullptr);
  }
  EXPECT_EQ(Find(EMagicType::End), nullptr);
}

TEST_F(MagicTableTest, EveryGradeUsesTheAssetsOfItsWhiteMemberAndKeepsNoUnitList) {
  for (const auto& [type, magic] : magics()) {
    const EMagicType white = hw::GameUtil::BaseEnumValue(type);
    // Grade names carry a suffix such as _Gray and White has none, so a name without an underscore
    // shows that BaseEnumValue really went back to White.
    EXPECT_EQ(hw::EnumName(white).find('_'), std::string_view::npos) << hw::EnumName(type);
    EXPECT_EQ(magic->m_eAssetMagicType, white) << hw::EnumName(type);
    EXPECT_FALSE(magic->m_pMagicUnitList.has_value()) << hw::EnumName(type);
  }
  // Two cases with the expected type written out, so that the rule is also tested without the help
  // of BaseEnumValue, on a White record and on a higher grade.
  EXPECT_EQ(Find(EMagicType::TimeBomb)->m_eAssetMagicType, EMagicType::TimeBomb);
  EXPECT_EQ(Find(EMagicType::TimeBomb_Red)->m_eAssetMagicType, EMagicType::TimeBomb);
}

// Each grade rule in single precision, on families whose values the table spells out.
TEST_F(MagicTableTest, GradeRulesGiveEachGradeItsSinglePrecisionValue) {
  // The lambdas capture nothing and so convert to the plain function pointer, which lets one loop
  // read a field of the record or of its attack parameters.
  struct Case {
    const char* what;
    EMagicType family;
    float (*field)(const Magic&);
    Grades values;
  };
  // One step is base x rate x rate. For dec(1.5, 0.25) that is 0.09375: Gray is one step worse at
  // 1.59375, Green one step better at 1.40625, and Yellow five steps better at 1.03125. With inc
  // the sign turns, so heal inc(50, 0.5) moves by 12.5, from 37.5 at Gray to 112.5 at Yellow.
  const Case cases[] = {
      {"cool-down dec(1.5, 0.25)", EMagicType::DashMove, [](const Magic& m) { return m.m_fCD; },
       {1.59375f, 1.5f, 1.40625f, 1.3125f, 1.21875f, 1.125f, 1.03125f}},
      {"mana dec(20, 0.25)", EMagicType::DashMove, [](const Magic& m) { return m.m_fMana; },
       {21.25f, 20.f, 18.75f, 17.5f, 16.25f, 15.f, 13.75f}},
      {"attack inc(170, 0.25)", EMagicType::TimeBomb, [](const Magic& m) { return m.m_fAttack; },
       {159.375f, 170.f, 180.625f, 191.25f, 201.875f, 212.5f, 223.125f}},
      {"heal inc(50, 0.5)", EMagicType::FlashBack, [](const Magic& m) { return m.m_fHeal; },
       {37.5f, 50.f, 62.5f, 75.f, 87.5f, 100.f, 112.5f}},
      {"duration inc(6, 0.5)", EMagicType::EnergyShield, [](const Magic& m) { return m.m_fDuration; },
       {4.5f, 6.f, 7.5f, 9.f, 10.5f, 12.f, 13.5f}},
      {"attack rate inc(4, 0.5)", EMagicType::Pounce, [](const Magic& m) { return m.m_pComplexParam->m_fAttackRate; },
       {3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f}},
      // 1.3 x 0.1 x 0.1 is not exact in single precision: the steps carry its rounding.
      {"attack inc(1.3, 0.1)", EMagicType::FasterAttack, [](const Magic& m) { return m.m_fAttack; },
       {1.3f - 1.3f * 0.1f * 0.1f, 1.3f, 1.3f + 1.3f * 0.1f * 0.1f, 1.3f + 1.3f * 0.1f * 0.1f * 2.f,
        1.3f + 1.3f * 0.1f * 0.1f * 3.f, 1.3f + 1.3f * 0.1f * 0.1f * 4.f, 1.3f + 1.3f * 0.1f * 0.1f * 5.f}},
      {"fixed cool-down", EMagicType::FlashBack, [](const Magic& m) { return m.m_fCD; },
       {9.f, 9.f, 9.f, 9.f, 9.f, 9.f, 9.f}},
  };
  for (const Case& c : cases) {
    const auto family = Family(c.family);
    for (std::size_t g = 0; g < 7; ++g) {
      ASSERT_NE(family[g], nullptr);
      // Compares for exact equality, not within a tolerance, so even a changed order of
      // multiplication in the grade rule may show up in the last bit.
      EXPECT_EQ(c.field(*family[g]), c.values[g]) << c.what << ", grade level " << g;
    }
  }
}

TEST_F(MagicTableTest, SummonsAndPlacedUnitsLimitHowManyLiveAtOnce) {
  struct Case {
    EMagicType family;
    std::array<int, 7> units;
  };
  // The step is rounded to a whole unit before it is applied, so Clone goes from 5 at White to 4
  // at Gray and 10 at Yellow. For SummonRoshi one step below White's 1 would be 0, the value that
  // stands for no limit in the last row, so Gray stays at 1.
  const Case cases[] = {
      {EMagicType::Clone, {4, 5, 6, 7, 8, 9, 10}},          // round(1.25) = 1 per grade
      {EMagicType::SkillLandmine, {4, 5, 6, 7, 8, 9, 10}},  // the same rule from 5
      {EMagicType::SummonZombie, {2, 3, 4, 5, 6, 7, 8}},    // round(0.75) = 1
      {EMagicType::SummonLiLu, {2, 3, 4, 5, 6, 7, 8}},
      {EMagicType::SummonChupacabra, {2, 3, 4, 5, 6, 7, 8}},
      {EMagicType::SummonRoshi, {1, 1, 2, 3, 4, 5, 6}},     // Gray keeps 1; round(0.5625) = 1
      {EMagicType::Portal, {10, 10, 10, 10, 10, 10, 10}},
      {EMagicType::ElectronicGuard, {3, 3, 3, 3, 3, 3, 3}},
      {EMagicType::DashMove, {0, 0, 0, 0, 0, 0, 0}},        // no limit
  };
  for (const Case& c : cases) {
    const auto family = Family(c.family);
    for (std::size_t g = 0; g < 7; ++g) {
      // Family has already recorded the failure for this grade; skipping it lets the other grades
      // still be compared.
      if (!family[g]) continue;
      EXPECT_EQ(family[g]->m_iMaxUnitCount, c.units[g]) << hw::EnumName(c.family) << " level " << g;
    }
  }
}

// An expected push. The type defaults to None, so the rows below name it only where it differs,
// which is the dash with Velocity.
struct Force {
  float delay;
  eng::Vector3 dir;
  EComplexMotionType type = EComplexMotionType::None;
};

// Movement skills push their caster with timed forces, in the order the table lists them, and
// every grade has its own parameter record with the same steps.
TEST_F(MagicTableTest, MovementSkillsPushTheCasterWithTheirForcesInOrder) {
  struct Case {
    EMagicType family;
    float loseControl;
    float controller;
    std::vector<Force> forces;
  };
  const std::vector<Force> dash = {{0.f, {0.f, 0.f, 3600.f}, EComplexMotionType::Velocity}};
  // Delays need not grow along a list: KangarooJump has 0.1, 0.5, 1.1, 0.5, 1.1, 0.5. Steps are
  // therefore matched by position, and sorting a list by delay would change the skill.
  const Case cases[] = {
      {EMagicType::DashMove, 0.2f, 2.f, dash},
      {EMagicType::SwallowReturn, 0.2f, 2.f, dash},
      {EMagicType::EchoStomp, 1.f, 8.f, {{0.1f, {0.f, 30000.f, 50000.f}}, {0.5f, {0.f, -40000.f, 0.f}}}},
      {EMagicType::KangarooJump, 4.f, 24.f,
       {{0.1f, {0.f, 50000.f, 25000.f}},
        {0.5f, {0.f, -70000.f, 0.f}},
        {1.1f, {25000.f, 50000.f, 25000.f}},
        {0.5f, {0.f, -70000.f, 0.f}},
        {1.1f, {-40000.f, 50000.f, 25000.f}},
        {0.5f, {0.f, -70000.f, 0.f}}}},
      {EMagicType::JumpForward, 0.3f, 2.f, {{0.f, {0.f, 36000.f, 36000.f}}, {0.125f, {0.f, -36000.f, 36000.f}}}},
      {EMagicType::JumpForwardLeft, 0.3f, 2.f,
       {{0.f, {-36000.f, 36000.f, 36000.f}}, {0.125f, {-36000.f, -36000.f, 36000.f}}}},
      {EMagicType::JumpForwardRight, 0.3f, 2.f,
       {{0.f, {36000.f, 36000.f, 36000.f}}, {0.125f, {36000.f, -36000.f, 36000.f}}}},
      {EMagicType::JumpBack, 0.3f, 2.f, {{0.f, {0.f, 36000.f, -36000.f}}, {0.125f, {0.f, -36000.f, -36000.f}}}},
      {EMagicType::JumpLeft, 0.3f, 2.f, {{0.f, {-36000.f, 36000.f, 0.f}}, {0.125f, {-36000.f, -36000.f, 0.f}}}},
      {EMagicType::JumpRight, 0.3f, 2.f, {{0.f, {36000.f, 36000.f, 0.f}}, {0.125f, {36000.f, -36000.f, 0.f}}}},
      {EMagicType::Pounce, 2.f, 5.f, {{0.5f, {0.f, 15000.f, 50000.f}}}},
      {EMagicType::SlideShovel, 1.f, 5.f, {{0.1f, {0.f, 0.f, 50000.f}}}},
  };
  for (const Case& c : cases) {
    const auto family = Family(c.family);
    // Holds the parameter record of the grade before, null for Gray. Grades need separate records
    // because values in them can differ by grade, as Pounce's attack rate does from 3 to 9; a
    // shared one could hold a single rate.
    const hw::ComplexParam* previous = nullptr;
    for (const Magic* m : family) {
      ASSERT_NE(m, nullptr);
      SCOPED_TRACE(std::string(hw::EnumName(m->m_eMagic)));
      ASSERT_NE(m->m_pComplexParam, nullptr);
      const hw::ComplexParam& p = *m->m_pComplexParam;
      EXPECT_NE(&p, previous) << "each grade makes its own record";
      previous = &p;
      EXPECT_TRUE(m->m_bInfantryOnly);
      EXPECT_EQ(p.m_fLoseControlTime, c.loseControl);
      EXPECT_EQ(p.m_fActiveCharacterControllerTime, c.controller);
      // Both assertions are fatal because the loop below reads the list by index. Equal sizes also
      // rule out additional forces at the end, which a comparison of the listed steps alone would
      // not notice.
      ASSERT_TRUE(p.m_pForceParamList.has_value());
      ASSERT_EQ(p.m_pForceParamList->size(), c.forces.size());
      for (std::size_t i = 0; i < c.forces.size(); ++i) {
        const hw::ForceParam& f = (*p.m_pForceParamList)[i];
        EXPECT_EQ(f.m_fDelay, c.forces[i].delay) << "step " << i;
        EXPECT_EQ(f.m_vForceDir, c.forces[i].dir) << "step " << i;
        EXPECT_EQ(f.m_eForceType, c.forces[i].type) << "step " << i;
      }
    }
  }
}

TEST_F(MagicTableTest, SomeFamiliesMakeNoAttackParametersInAnyGrade) {
  const EMagicType none[] = {
      EMagicType::ShieldingField, EMagicType::Jet,         EMagicType::Barrage,       EMagicType::Stealth,
      EMagicType::SilenceSpell,   EMagicType::SelfExplosion, EMagicType::Propulsion,  EMagicType::ShieldBolt,
      EMagicType::HealBall,       EMagicType::SupportTeleportation, EMagicType::TimeBomb, EMagicType::IceWall,
      EMagicType::StrikeAura,     EMagicType::SummonHorse, EMagicType::LightningWhip, EMagicType::DeathSpin,
      EMagicType::AbsorbShield,   EMagicType::Plant,       EMagicType::CutWood,       EMagicType::Mining,
      EMagicType::FasterAttack,   EMagicType::AmmoRecovery, EMagicType::BloodFrenzy};
  for (EMagicType family : none) {
    for (const Magic* m : Family(family)) {
      if (!m) continue;
      EXPECT_EQ(m->m_pComplexParam, nullptr) << hw::EnumName(m->m_eMagic);
    }
  }
  // The other half of the check: 23 families are listed above, so the remaining 49 must have
  // parameters in all grades, 343 records in total. A family that gains or loses its parameters
  // changes both the list and this 23.
  int withParam = 0;
  for (const auto& [type, magic] : magics()) withParam += magic->m_pComplexParam ? 1 : 0;
  EXPECT_EQ(withParam, (72 - 23) * 7);
}

// A family's attack parameters keep every default it does not change; the melee skills sweep
// a hit box of their own from a body part.
TEST_F(MagicTableTest, AttackParametersKeepTheDefaultsTheFamilyDoesNotChange) {
  // The member defaults are the values expected of a parameter record the family leaves alone. A
  // row may stop early: HealSelf gives only 5 for the loss of control, and so also expects 4 for
  // the controller time and 1 for the three rates.
  struct Case {
    EMagicType family;
    float loseControl;
    float controller = 4.f;
    float knockdown = 1.f;
    float animationSpeed = 1.f;
    float attackRate = 1.f;  // White
    EBodyPart bodyPart = EBodyPart::None;
    eng::Vector3 size{0.f, 0.f, 0.f};
  };
  // Values are matched by position, so a row must repeat a default to reach a later member, as
  // ThunderRolling does with 4 and 1 before its animation speed of 0.8.
  const Case cases[] = {
      {EMagicType::Pounce, 2.f, 5.f, 2.f, 1.f, 4.f, EBodyPart::Hip, {0.56f, 0.84f, 0.56f}},
      {EMagicType::SlideShovel, 1.f, 5.f, 100.f, 1.f, 0.1f, EBodyPart::LeftFoot, {0.5f, 0.5f, 0.5f}},
      {EMagicType::RightKick, 1.1f, 4.f, 5.f, 1.f, 0.3f, EBodyPart::RightFoot, {0.15f, 0.2f, 0.1f}},
      {EMagicType::FlashBack, 0.f, 4.f, 2.f, 1.f, 2.f},
      {EMagicType::Nothingness, 0.f, 4.f, 1.f, 0.75f},
      {EMagicType::Meditate, 3.5f, 4.f, 1.f, 0.01f},
      {EMagicType::PoisonedDagger, 0.3f, 4.f, 1.f, 3.f},
      {EMagicType::ThunderRolling, 4.f, 4.f, 1.f, 0.8f},
      {EMagicType::HealSelf, 5.f},
      {EMagicType::SummonRoshi, 2.f},
  };
  for (const Case& c : cases) {
    // The family name is the White value, so only that grade is read and the attack rates in the
    // rows carry no grade step.
    const Magic* m = Find(c.family);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->m_pComplexParam, nullptr) << hw::EnumName(c.family);
    const hw::ComplexParam& p = *m->m_pComplexParam;
    SCOPED_TRACE(std::string(hw::EnumName(c.family)));
    EXPECT_EQ(p.m_fLoseControlTime, c.loseControl);
    EXPECT_EQ(p.m_fActiveCharacterControllerTime, c.controller);
    EXPECT_EQ(p.m_fKnockdownRate, c.knockdown);
    EXPECT_EQ(p.m_fAnimationSpeed, c.animationSpeed);
    EXPECT_EQ(p.m_fAttackRate, c.attackRate);
    EXPECT_EQ(p.m_eBodyPart, c.bodyPart);
    EXPECT_EQ(p.m_vPhysicalSize, c.size);
    EXPECT_EQ(p.m_fStiffRate, 1.f) << "never set by the table";
    EXPECT_EQ(p.m_eSkillGroup, EMagicType::None) << "never set by the table";
  }
  // A rate without a grade rule stays in every grade.
  EXPECT_EQ(Find(EMagicType::RightKick_Yellow)->m_pComplexParam->m_fAttackRate, 0.3f);
}

TEST_F(MagicTableTest, AurasAndPassivesStartAtGrantAndSomeAreNeverCast) {
  struct Case {
    EMagicType family;
    float cd;
    float whiteAttack;
  };
  const Case cases[] = {
      {EMagicType::StrikeAura, 9.f, 1.2f},          {EMagicType::Plant, 9.f, 0.f},
      {EMagicType::CutWood, 9.f, 0.f},              {EMagicType::Mining, 9.f, 0.f},
      {EMagicType::FasterAttack, kFloatMax, 1.3f},  {EMagicType::AmmoRecovery, kFloatMax, 0.5f},
      {EMagicType::BloodFrenzy, kFloatMax, 0.1f},
  };
  int passives = 0;
  // Seven families of seven grades make 49. As the cases below list exactly seven families, the
  // total also shows that no other family has the flag.
  for (const auto& [type, magic] : magics()) passives += magic->m_bAuraOrPassive ? 1 : 0;
  EXPECT_EQ(passives, 7 * 7);
  for (const Case& c : cases) {
    for (const Magic* m : Family(c.family)) {
      if (!m) continue;
      EXPECT_TRUE(m->m_bAuraOrPassive) << hw::EnumName(m->m_eMagic);
      EXPECT_EQ(m->m_fCD, c.cd) << hw::EnumName(m->m_eMagic);
      EXPECT_EQ(m->m_fMana, 0.f) << hw::EnumName(m->m_eMagic);
    }
    // Attack is checked for White alone because it may change with the grade, as FasterAttack's
    // does, while cool-down and mana above are the same in all seven.
    EXPECT_EQ(Find(c.family)->m_fAttack, c.whiteAttack) << hw::EnumName(c.family);
  }
}

TEST_F(MagicTableTest, NamesAndDescriptionsAreTheFamilysTextsInEveryGrade) {
  struct Case {
    EMagicType family;
    const char* name;
    const char* description;
  };
  const Case cases[] = {
      {EMagicType::DashMove, "Dash Move", "Dash Move: rush forward quickly"},
      {EMagicType::EchoStomp, "Echo Stomp",
       "Echo Stomp: Jump forward and step on the ground, dealing 50 points of damage to opponents within 6 meters "
       "around"},
      {EMagicType::SummonRoshi, "Summon Roshi", "Roshi : Stone Warrior, incredibly tough"},
      {EMagicType::SwordEnergyWave, "Slash Wave", "Slash Wave : Fires a powerful blade wave, slicing opponents into pieces"},
      {EMagicType::Mining, "Mining", "Mining : can mine"},
      // Four families borrow the dash's name and another family's description.
      {EMagicType::SummonHorse, "Dash Move",
       "Stealth:enter invisibility, get too close to the opponent, or appear after attacking or being attacked"},
      {EMagicType::LightningWhip, "Dash Move",
       "Stealth:enter invisibility, get too close to the opponent, or appear after attacking or being attacked"},
      {EMagicType::DeathSpin, "Dash Move", "Silence:Silences nearby opponents for 20 seconds"},
      {EMagicType::AbsorbShield, "Dash Move", "Silence:Silences nearby opponents for 20 seconds"},
      // The hidden movement skills have no texts.
      {EMagicType::PhantomStep, "", ""},
      {EMagicType::KangarooJump, "", ""},
      {EMagicType::SwallowReturn, "", ""},
      {EMagicType::JumpRight, "", ""},
  };
  for (const Case& c : cases)
    for (const Magic* m : Family(c.family)) {
      if (!m) continue;
      EXPECT_EQ(m->m_sName, c.name) << hw::EnumName(m->m_eMagic);
      EXPECT_EQ(m->m_sDescription, c.description) << hw::EnumName(m->m_eMagic);
    }
  // Nine families have an empty name, 63 records. Only four of them are listed above, so this
  // count is what covers the other five.
  int empty = 0;
  for (const auto& [type, magic] : magics()) empty += magic->m_sName.empty() ? 1 : 0;
  EXPECT_EQ(empty, 9 * 7);
}

TEST_F(MagicTableTest, DashMoveAndSwallowReturnShareTheirValuesButNotTheirAnimation) {
  for (int level = 0; level < 7; ++level) {
    const Magic& a = *Find(static_cast<EMagicType>(static_cast<int>(EMagicType::DashMove) - 1 + level));
    const Magic& b = *Find(static_cast<EMagicType>(static_cast<int>(EMagicType::SwallowReturn) - 1 + level));
    EXPECT_EQ(a.m_fCD, b.m_fCD);
    EXPECT_EQ(a.m_fMana, b.m_fMana);
    EXPECT_EQ(a.m_bInfantryOnly, b.m_bInfantryOnly);
    EXPECT_EQ(a.m_pComplexParam->m_fLoseControlTime, b.m_pComplexParam->m_fLoseControlTime);
    EXPECT_EQ(a.m_pComplexParam->m_fActiveCharacterControllerTime, b.m_pComplexParam->m_fActiveCharacterControllerTime);
    // Compares only the number of forces; their delays, directions and types are checked in the
    // movement test, where both families use the same expected list.
    EXPECT_EQ(a.m_pComplexParam->m_pForceParamList->size(), b.m_pComplexParam->m_pForceParamList->size());
    EXPECT_NE(a.m_eSkillVAnimation, b.m_eSkillVAnimation) << "the dash plays its own animation";
  }
}

TEST_F(MagicTableTest, ASecondBuildAddsNothingAndSaysSo) {
  // SetUp has already built the table, so the call below is the second build. Keeping the address
  // shows afterwards that the record was neither replaced nor created anew.
  const Magic* before = Find(EMagicType::DashMove);
  // Must exist before the call, since it can only hold messages logged during its lifetime.
  testing_support::LogCapture log;
  EXPECT_FALSE(hw::MagicInitialTable::Instance().RegisterMagics());
  EXPECT_EQ(magics().size(), 504u);
  EXPECT_EQ(Find(EMagicType::DashMove), before);
  EXPECT_TRUE(log.Contains("already built"));
}

TEST_F(MagicTableTest, BuildingIntoADictionaryThatHoldsATypeKeepsItsRecord) {
  // A local dictionary passed to BuildMagics directly, so the table filled by SetUp plays no part
  // in this test.
  hw::MagicDict dict;
  auto mine = std::make_shared<Magic>(EMagicType::Jet, hw::ESkillVAnimation::Jet, "mine", "");
  dict.Add(EMagicType::Jet, mine);
  testing_support::LogCapture log;
  hw::MagicInitialTable::BuildMagics(dict);
  // The record added by hand takes the place of one built record: 1 + 503 gives 504. Only the
  // White Jet is occupied, so its other six grades are still added.
  EXPECT_EQ(dict.size(), 504u);
  // Equality of shared pointers compares addresses, so a copy with the same contents would not
  // pass.
  EXPECT_EQ(*dict.Find(EMagicType::Jet), mine);
  EXPECT_TRUE(log.Contains("Jet is already registered"));
}

}  // namespace
