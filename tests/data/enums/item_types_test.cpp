/*
 * Pins the item type enumeration to its names and numbers. One test walks the whole trait table
 * and looks names up in both directions, one spot-checks kinds by number, and one counts the
 * graded names. An added or removed value fails the size check even where no spot check covers it.
 */
#include "data/enums/item_types.h"

#include <gtest/gtest.h>

#include "foundation/enum_traits.h"

namespace {

using hw::EItemType;

TEST(ItemTypes, AllNamesAndValuesRoundTripInDeclarationOrder) {
  const auto entries = hw::EnumTraits<EItemType>::Entries();
  // Values run from 0 to End at 1278, which makes 1279 entries with End included.
  ASSERT_EQ(entries.size(), 1279u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(entries[i].value), i) << entries[i].name;
    EXPECT_EQ(hw::EnumName(entries[i].value), entries[i].name);
    EXPECT_EQ(hw::EnumFromName<EItemType>(entries[i].name), entries[i].value) << entries[i].name;
  }
}

TEST(ItemTypes, NamedKindsHaveTheirBindingValues) {
  struct Case {
    EItemType type;
    int value;
  };
  // An ungraded name need not stand beside its grades: WeldHelmet is 217, between Gray at 216 and
  // Green at 218, but Bow is 1 while Bow_Gray is 48.
  const Case cases[] = {
      {EItemType::None, 0},          {EItemType::Bow, 1},
      {EItemType::ZombieHand0, 15},  {EItemType::Axe, 16},
      {EItemType::Bow_Gray, 48},     {EItemType::Bow_Yellow, 53},
      {EItemType::Sword_Gray, 54},   {EItemType::WeldHelmet_Gray, 216},
      {EItemType::WeldHelmet, 217},  {EItemType::WeldHelmet_Green, 218},
      {EItemType::AmmoArrow, 496},   {EItemType::BronzeBullion, 504},
      {EItemType::IronBullion, 506}, {EItemType::ThoriumBullion, 514},
      {EItemType::KryptonBullion, 516}, {EItemType::Violet, 546},
      {EItemType::VegetableSubType, 638}, {EItemType::GolemRockRuneHand, 833},
      {EItemType::AdvancedWoodWall1A1, 889}, {EItemType::AACHoneyBadger_Gray, 991},
      {EItemType::VSS_Gray, 1271},   {EItemType::VSS, 1272},
      {EItemType::End, 1278},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<int>(c.type), c.value) << hw::EnumName(c.type);
}

TEST(ItemTypes, GradedNamesAreBaseUnderscoreGrade) {
  int graded = 0;
  // Any underscore marks a name as graded here, whatever follows it.
  for (const auto& e : hw::EnumValues<EItemType>())
    if (e.name.find('_') != std::string_view::npos) ++graded;
  EXPECT_EQ(graded, 834);
  EXPECT_EQ(1279 - graded, 445);
}

}  // namespace
