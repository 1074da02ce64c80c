/*
 * Builds the character and vehicle tables and compares their records with values written out here.
 * The fixture runs the builders on a fresh static state, and most tests then read the shared
 * dictionaries it filled: record order, item lists, worn templates and stats. A further test
 * builds again and expects the first records to remain. The last two tests need no fixture: one
 * builds into a dictionary of its own to show when names are translated, the other checks how
 * health is clamped.
 */
#include "data/character_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/character_initial.h"
#include "data/static_info_fixture.h"
#include "data/vehicle_data.h"
#include "foundation/text/text_table.h"
#include "language_scope.h"
#include "log_capture.h"

namespace {

using hw::CharacterInitial;
using hw::ECharacterType;
using hw::EItemType;
using C = hw::ECharacterType;
using T = hw::EItemType;
using Items = std::vector<EItemType>;

// The tables as the boot builds them, in its order, on a fresh static state with English texts.
class CharacterTablesTest : public testing_support::StaticInfoTest {
 protected:
  // The asserts hold because the base fixture has just given a fresh state: Build answers true
  // only when it fills an empty table, and false when the table is already there.
  void SetUp() override {
    StaticInfoTest::SetUp();
    ASSERT_TRUE(hw::VehicleInitialTable::Instance().Build());
    hw::PlaceholderTableA::Instance().Init();
    ASSERT_TRUE(hw::BaseCharacterInitials::Instance().Build());
    hw::PlaceholderTableB::Instance().Init();
  }
  // The dictionary stores pointers, so the lookup yields a pointer to a pointer, hence the double
  // dereference. The reference is to the shared record itself, not a copy, which lets a test
  // compare addresses.
  static const CharacterInitial& Record(ECharacterType type) {
    const auto* found = info().m_pCharacterInitialData.Find(type);
    EXPECT_TRUE(found) << hw::EnumName(type);
    return **found;
  }

 private:
  // Built with the fixture object, so English is already in force when SetUp takes the names from
  // the text table.
  testing_support::LanguageScope english_;
};

TEST_F(CharacterTablesTest, EveryCharacterTypeButNoneAndEndHasOneRecordInBuildOrder) {
  const auto& dict = info().m_pCharacterInitialData;
  // The same number of records as the expected list below, and as the count in the log line of a
  // second build.
  ASSERT_EQ(dict.size(), 21u);
  EXPECT_FALSE(dict.Contains(C::None));
  EXPECT_FALSE(dict.Contains(C::End));
  std::vector<ECharacterType> order;
  for (const auto& [type, record] : dict) {
    // Each record repeats its key, and the two must agree.
    EXPECT_EQ(record->m_eCharacterType, type);
    order.push_back(type);
  }
  const std::vector<ECharacterType> expected = {
      C::TrialItem, C::Soldier,     C::EriSchooluniform, C::BlackSwat,   C::Naoko,       C::Riko,
      C::AlienEngineer, C::SwordmanA, C::SwordmanB,      C::NinjaA,      C::NinjaB,      C::KnightTeamA,
      C::KnightTeamB, C::ArcherTeamA, C::ArcherTeamB,    C::Zombie,      C::Horse,       C::GolemRockRune,
      C::GermanShepherd, C::Crocodile0, C::Crocodile1};
  // Comparing whole vectors checks the order as well as the members, so a new type has to be added
  // at its place in the build.
  EXPECT_EQ(order, expected);
}

TEST_F(CharacterTablesTest, LoadoutsKeepTheOrderTheyWereAppendedIn) {
  // Each row picks one list of one record by its letter. Lists not named in a row are not checked
  // here.
  struct Case {
    ECharacterType type;
    char letter;
    std::optional<Items> items;  // none: the list was never made
  };
  // Knife and Axe appear twice on purpose: duplicates are kept, not merged.
  const Items soldierX = {T::Knife, T::Axe, T::Knife, T::Axe, T::Cudgel};
  // None entries count as places in the list. This one has six entries, of which only the first is
  // an item.
  const Items soldierU = {T::Medkit, T::None, T::None, T::None, T::None, T::None};
  // A list made of None entries differs from one never made: AlienEngineer has five None under U
  // and no list at all under X.
  const Case cases[] = {
      {C::TrialItem, 'Z', Items{T::RocketLauncher, T::AK47, T::AUG, T::Kriss, T::M4A1, T::M60E4, T::Scar, T::UMP,
                                T::UZI, T::Shotgun, T::Sniper0, T::M2Browning, T::ConfessorStaff, T::CureMageStaff,
                                T::DoomsdayShotgun, T::DoubleBarrelShotgun, T::GuardStaff, T::SciFiLaser,
                                T::SciFiLightingGun}},
      {C::TrialItem, 'Y', Items{T::Pistol0, T::Pistol1}},
      {C::TrialItem, 'X', Items{T::Knife, T::Axe, T::Cudgel, T::Katana}},
      {C::TrialItem, 'U', Items{T::Medkit}},
      {C::Soldier, 'Z', Items{T::AWP, T::Scout, T::MG42, T::AK74, T::M4A1, T::Scar, T::MP5A2, T::BerettaM12S,
                              T::RocketLauncher, T::BenelliM4}},
      {C::Soldier, 'Y', Items{T::MK23, T::Pistol1}},
      {C::Soldier, 'X', soldierX},
      {C::Soldier, 'W', Items{T::Grenade}},
      {C::Soldier, 'U', soldierU},
      {C::EriSchooluniform, 'Z', Items{T::Sniper0, T::VSS, T::M60E4, T::AUG, T::MCXSpear, T::SVD, T::MP9, T::Kriss,
                                       T::RocketLauncher, T::Shotgun}},
      {C::EriSchooluniform, 'Y', Items{T::M1911}},
      {C::BlackSwat, 'Z', Items{T::Kar98k, T::AKM, T::Marlin336, T::GatlingGun, T::AUGA3, T::AACHoneyBadger,
                                T::Thompson, T::M3A1, T::MP40, T::RocketLauncher, T::SPAS12}},
      {C::BlackSwat, 'Y', Items{T::Pistol0}},
      {C::BlackSwat, 'X', Items{T::Cudgel}},  // the one soldier without knives and axes
      {C::BlackSwat, 'U', soldierU},
      {C::Naoko, 'Z', Items{T::Barrett, T::M1A, T::MDR, T::Famas, T::M762, T::MP5SD, T::P90, T::UMP, T::MP5PDW,
                            T::RocketLauncher, T::R870}},
      {C::Naoko, 'Y', Items{T::Luger}},
      {C::Naoko, 'X', soldierX},
      {C::Riko, 'Z', Items{T::M24, T::BAR, T::BerthierM1916, T::AK47, T::Groza, T::M16, T::MP5K, T::UZI,
                           T::RocketLauncher, T::Mossberg590}},
      {C::Riko, 'Y', Items{T::DesertEagle}},
      {C::Riko, 'U', soldierU},
      {C::AlienEngineer, 'Z', Items{T::ConfessorStaff, T::CureMageStaff, T::DoomsdayShotgun, T::GuardStaff,
                                    T::SciFiLaser, T::SciFiLightingGun}},
      {C::AlienEngineer, 'U', Items{T::None, T::None, T::None, T::None, T::None}},
      {C::AlienEngineer, 'X', std::nullopt},
      {C::SwordmanB, 'X', Items{T::Sword, T::TwoHandedSword}},
      {C::SwordmanB, 'V', Items{T::SquareShield, T::None}},
      {C::KnightTeamA, 'X', Items{T::Spear, T::Halberd}},
      {C::KnightTeamA, 'V', Items{T::CircularShield, T::None}},
      {C::ArcherTeamB, 'Z', Items{T::Bow}},
      {C::Zombie, 'X', Items{T::ZombieHand0, T::ZombieHand1}},
      {C::Horse, 'X', std::nullopt},
      {C::GolemRockRune, 'X', Items{T::GolemRockRuneHand}},
      {C::Crocodile1, 'X', Items{T::CrocodilePaw}},
  };
  for (const Case& c : cases) {
    const CharacterInitial& r = Record(c.type);
    // The order of these pointers must match the letters in the search string below: Z gives index
    // 0, W gives 3 and U gives 5. Changing one without the other would compare the wrong lists.
    const hw::ItemTypeList* lists[] = {&r.m_pItemZList, &r.m_pItemYList, &r.m_pItemXList,
                                       &r.m_pItemWList, &r.m_pItemVList, &r.m_pItemUList};
    const hw::ItemTypeList& list = *lists[std::string("ZYXWVU").find(c.letter)];
    // Both sides are optional. A list never made equals only the empty optional, so a list that
    // exists but holds nothing would fail.
    EXPECT_EQ(list, c.items) << hw::EnumName(c.type) << " " << c.letter;
  }
}

TEST_F(CharacterTablesTest, NoRecordFillsTheLettersTToK) {
  for (const auto& [type, r] : info().m_pCharacterInitialData) {
    // Even an empty list fails here, since the check is whether the list was ever made.
    for (const hw::ItemTypeList* list : {&r->m_pItemTList, &r->m_pItemSList, &r->m_pItemRList, &r->m_pItemQList,
                                         &r->m_pItemPList, &r->m_pItemOList, &r->m_pItemKList})
      EXPECT_FALSE(list->has_value()) << hw::EnumName(type);
  }
}

TEST_F(CharacterTablesTest, AssetTypesNameTheTemplateEachTypeWears) {
  // The template need not bear the type's own name. SwordmanB wears KnightTeamA, both KnightTeamB
  // and ArcherTeamB wear SwordmanA, and TrialItem has none.
  struct Case {
    ECharacterType type, asset;
  };
  const Case cases[] = {
      {C::TrialItem, C::None},          {C::Soldier, C::Soldier},         {C::AlienEngineer, C::AlienEngineer},
      {C::SwordmanA, C::SwordmanA},     {C::SwordmanB, C::KnightTeamA},   {C::KnightTeamA, C::KnightTeamA},
      {C::KnightTeamB, C::SwordmanA},   {C::ArcherTeamA, C::ArcherTeamA}, {C::ArcherTeamB, C::SwordmanA},
      {C::NinjaB, C::NinjaB},           {C::Zombie, C::Zombie},           {C::Horse, C::Horse},
      {C::GolemRockRune, C::GolemRockRune}, {C::GermanShepherd, C::GermanShepherd}, {C::Crocodile0, C::Crocodile0},
  };
  for (const Case& c : cases) EXPECT_EQ(Record(c.type).m_eAssetCharacterType, c.asset) << hw::EnumName(c.type);
}

TEST_F(CharacterTablesTest, StatsFollowTheKindOfCharacter) {
  struct Case {
    // Rows are filled by position, so the order of these fields is the order of the columns:
    // twelve floats and then four integers. In the Horse row, 6 is speed, 300 stamina, 500 health
    // and 30 attack, and it ends with mass 300, backpack 0, priority 20, price 10 and exp 0.
    ECharacterType type;
    const char* name;
    float speed, stamina, mana, health, attack, agility, knockdown, stiff, jumpForce, angleSpeed, height, mass;
    int backpack, priority, price, exp;
  };
  // Names are the English display texts and can differ from the type: SwordmanB reads Swordsman
  // and GolemRockRune reads Stone Giant.
  const Case cases[] = {
      {C::TrialItem, "TrialItem", 5, 8, 200, 140, 0, 1, 1, 1, 23000, 360, 1.6f, 0, 0, 50, 0, 0},
      {C::Riko, "Riko", 5, 8, 200, 140, 0, 1, 2, 2, 23000, 360, 1.6f, 0, 15, 50, 10, 0},
      {C::AlienEngineer, "AlienEngineer", 5, 8, 200, 140, 0, 1, 2, 2, 23000, 360, 1.6f, 0, 15, 50, 0, 0},
      {C::SwordmanB, "Swordsman", 5, 6, 200, 160, 0, 1, 2, 2, 23000, 360, 1.6f, 0, 15, 50, 10, 0},
      {C::NinjaA, "Ninja", 6.5f, 24, 200, 140, 0, 1, 2, 2, 23000, 360, 1.6f, 0, 15, 50, 10, 0},
      {C::KnightTeamB, "Knight", 5, 4, 200, 180, 0, 0.9f, 2, 2, 23000, 360, 1.6f, 0, 15, 50, 50, 0},
      {C::ArcherTeamA, "Archer", 5, 8, 200, 140, 0, 1, 2, 2, 23000, 360, 1.6f, 0, 15, 50, 10, 0},
      {C::Zombie, "Zombie", 5, 8, 0, 75, 0, 1, 2, 2, 30000, 360, 1.6f, 0, 15, 50, 10, 0},
      {C::Horse, "Horse", 6, 300, 0, 500, 30, 1, 0, 0, 30000, 60, 2.4f, 300, 0, 20, 10, 0},
      {C::GolemRockRune, "Stone Giant", 5, 8, 200, 2000, 0, 1, 0, 0.05f, 23000, 60, 1.8f, 1000, 15, 50, 100, 0},
      {C::GermanShepherd, "German Shepherd", 5.5f, 30, 200, 70, 0, 1, 1, 1, 30000, 120, 1.4f, 65, 6, 20, 10, 2},
      {C::Crocodile0, "Crocodile", 2.5f, 20, 200, 700, 0, 1, 1, 1, 30000, 120, 1.4f, 1000, 1, 20, 10, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hw::EnumName(c.type));
    const CharacterInitial& r = Record(c.type);
    EXPECT_EQ(r.m_sName, c.name);
    EXPECT_EQ(r.m_sDescription, "");
    EXPECT_FLOAT_EQ(r.m_fSpeed, c.speed);
    EXPECT_FLOAT_EQ(r.m_fStamina, c.stamina);
    EXPECT_FLOAT_EQ(r.m_fMana, c.mana);
    // Health is read through its accessor, which never answers below zero; the other stats are
    // plain fields.
    EXPECT_FLOAT_EQ(r.Health(), c.health);
    EXPECT_FLOAT_EQ(r.m_fAttack, c.attack);
    EXPECT_FLOAT_EQ(r.m_fAgility, c.agility);
    EXPECT_FLOAT_EQ(r.m_fKnockdownRate, c.knockdown);
    EXPECT_FLOAT_EQ(r.m_fStiffRate, c.stiff);
    EXPECT_FLOAT_EQ(r.m_fJumpForce, c.jumpForce);
    EXPECT_FLOAT_EQ(r.m_fAngleSpeed, c.angleSpeed);
    EXPECT_FLOAT_EQ(r.m_fHeight, c.height);
    EXPECT_FLOAT_EQ(r.m_fMass, c.mass);
    EXPECT_EQ(r.m_iBackPackCount, c.backpack);
    EXPECT_EQ(r.m_byPriority, c.priority);
    EXPECT_EQ(r.m_iPrice, c.price);
    EXPECT_EQ(r.m_iExp, c.exp);
    // Fields no builder sets keep their start values.
    EXPECT_FLOAT_EQ(r.m_fCaptureRate, 0.5f);
    EXPECT_EQ(r.m_eGrade, hw::EGrade::None);
    // The magic list was never made, which is not the same as being empty.
    EXPECT_FALSE(r.m_pMagicList.has_value());
    EXPECT_EQ(r.m_byTalentTypeIndex, 0);
  }
}

TEST_F(CharacterTablesTest, TheTwoVehiclesHaveTheirRecords) {
  const auto& dict = info().m_pVehicleInitialData;
  // The exact count means that a third vehicle needs a row below as well.
  ASSERT_EQ(dict.size(), 2u);
  struct Case {
    hw::EVehicleType type;
    const char* name;
    float health;
  };
  const Case cases[] = {{hw::EVehicleType::Tank, "Tank", 900}, {hw::EVehicleType::Helicopter, "Helicopter", 700}};
  for (const Case& c : cases) {
    const hw::VehicleData& v = **dict.Find(c.type);
    EXPECT_EQ(v.m_eVehicleType, c.type);
    EXPECT_EQ(v.m_sName, c.name);
    EXPECT_FLOAT_EQ(v.m_fHealth, c.health);
    // Speed and torque are the same for both vehicles, so they are not columns of the table; only
    // name and health differ.
    EXPECT_FLOAT_EQ(v.m_fSpeed, 30.f);
    EXPECT_FLOAT_EQ(v.m_fMaxTorque, 100000.f);
  }
}

TEST_F(CharacterTablesTest, ASecondBuildAddsNothingAndKeepsTheSharedRecords) {
  // The address is taken before the second build. Anyone holding a pointer to a record relies on
  // it staying the same.
  const CharacterInitial* zombie = &Record(C::Zombie);
  testing_support::LogCapture log;
  // False means that nothing was built; the table already there is left as it is.
  EXPECT_FALSE(hw::BaseCharacterInitials::Instance().Build());
  EXPECT_FALSE(hw::VehicleInitialTable::Instance().Build());
  // The reported count is that of the first build, so the refused one added no records.
  EXPECT_TRUE(log.Contains("Character table: already built (21 records)"));
  EXPECT_EQ(&Record(C::Zombie), zombie);
  EXPECT_EQ(info().m_pVehicleInitialData.size(), 2u);
}

TEST(CharacterNames, AreTakenInTheLanguageCurrentAtTheBuildAndSoldiersKeepTheirDeclaredNames) {
  // French must be in force before the build, because names are copied into the records at that
  // moment.
  testing_support::LanguageScope language(hw::Language::French);
  hw::CharacterDict records;
  // Fills a dictionary owned by the test, so the shared tables and their refusal of a second build
  // play no part.
  hw::BaseCharacterInitials::BuildCharacters(records);
  // Switching now tells the two possibilities apart: a name looked up on each read would come back
  // in English, while one stored at the build stays French.
  language.Speak(hw::Language::English);
  EXPECT_EQ((*records.Find(C::KnightTeamA))->m_sName, "Chevalier");
  // Soldiers carry a name given in the code, so the language does not change it.
  EXPECT_EQ((*records.Find(C::Naoko))->m_sName, "Naoko");
}

TEST(CharacterHealth, NeverGoesBelowZero) {
  hw::CharacterData d;
  // Each row sets a health and gives the value read back. NaN has a row of its own because it
  // compares false with everything: a test for "less than zero" alone would let it through, yet it
  // must read as 0.
  const struct {
    float set, read;
  } cases[] = {{12.5f, 12.5f}, {0.f, 0.f}, {-3.f, 0.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
  for (const auto& c : cases) {
    d.SetHealth(c.set);
    // Exact equality is right here, as a valid value such as 12.5 must come back unchanged.
    EXPECT_EQ(d.Health(), c.read) << c.set;
  }
}

}  // namespace
