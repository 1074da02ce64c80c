/*
 * Registers records by hand and checks what the registry does with them: iteration order, refusal
 * of a second record for a type, lookup and the final pass. Register hands back a reference to the
 * stored record, so a test can fill in fields afterwards and then run FinishItemRegistry. The last
 * test needs no registry and reads a freshly constructed record.
 */
#include "data/item_registry.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/item_initial.h"
#include "data/static_info_fixture.h"
#include "log_capture.h"

namespace {

using hw::EItemType;
using hw::StaticInfo;

class ItemRegistryTest : public testing_support::StaticInfoTest {};

TEST_F(ItemRegistryTest, RecordsKeepTheirRegistrationOrder) {
  for (EItemType t : {EItemType::Spear, EItemType::Bow, EItemType::AmmoArrow}) Register(t);
  std::vector<EItemType> order;
  for (const auto& [type, record] : info().m_pItemInitialData) order.push_back(type);
  EXPECT_EQ(order, (std::vector<EItemType>{EItemType::Spear, EItemType::Bow, EItemType::AmmoArrow}));
}

TEST_F(ItemRegistryTest, ASecondRecordOfATypeIsRefusedAndTheFirstStays) {
  hw::ItemInitial& first = Register(EItemType::Bow);
  auto second = std::make_shared<hw::ItemInitial>();
  second->m_eItemType = EItemType::Bow;
  testing_support::LogCapture log;
  EXPECT_FALSE(hw::RegisterItemInitial(second));
  EXPECT_TRUE(log.Contains("Bow is already registered"));
  // Addresses are compared because the two records could hold equal fields, so comparing values
  // might not tell them apart.
  EXPECT_EQ(hw::FindItemInitial(EItemType::Bow), &first);
}

TEST_F(ItemRegistryTest, ATypeWithoutRecordIsNotFound) {
  EXPECT_EQ(hw::FindItemInitial(EItemType::Violet), nullptr);
  // A number cast to the enum must also give null when no record carries it.
  EXPECT_EQ(hw::FindItemInitial(static_cast<EItemType>(99999)), nullptr);
}

TEST_F(ItemRegistryTest, TheFinalPassSquaresRangesRaisesPickUpCountsAndFindsTheHighestPrice) {
  struct Case {
    EItemType type;
    float range;
    unsigned short pickUp;
    int price;
    float sqrRange;
    unsigned short pickUpAfter;
  };
  const Case cases[] = {
      {EItemType::Bow, 0.f, 0, 100, 1.5f, 1},               // never set: the floor
      {EItemType::Sword, 1.2654f, 0, 1200, 1.2654f * 1.2654f, 1},  // above the floor: stays squared
      {EItemType::AmmoArrow, 200.f, 20, 5, 40000.f, 20},
      {EItemType::Spear, 1.2f, 3, 900, 1.5f, 3},           // 1.44 is below the floor
  };
  for (const Case& c : cases) {
    hw::ItemInitial& r = Register(c.type);
    // Until the final pass this field takes the plain range; FinishItemRegistry squares it in
    // place, so 200 becomes 40000.
    r.m_fSqrRange = c.range;
    r.m_ustPickUpCount = c.pickUp;
    r.m_iPrice = c.price;
  }
  hw::FinishItemRegistry();
  for (const Case& c : cases) {
    const hw::ItemInitial* r = hw::FindItemInitial(c.type);
    EXPECT_EQ(r->m_fSqrRange, c.sqrRange) << hw::EnumName(c.type);
    EXPECT_EQ(r->m_ustPickUpCount, c.pickUpAfter) << hw::EnumName(c.type);
  }
  // The highest price belongs to the second of the four cases, so neither the first nor the last
  // price seen would pass.
  EXPECT_EQ(StaticInfo::MaxItemPrice, 1200);
}

TEST_F(ItemRegistryTest, ANewRecordHasItsConstructorDefaults) {
  const hw::ItemInitial r;
  EXPECT_EQ(r.m_fMakeTime, 5.f);
  EXPECT_EQ(r.m_fStamina, 1.f);
  EXPECT_EQ(r.m_eItemType, EItemType::None);
  EXPECT_EQ(r.m_eGrade, hw::EGrade::None);
  EXPECT_EQ(r.m_iPrice, 0);
  EXPECT_EQ(static_cast<int>(r.m_eBuffType), 0);
  EXPECT_FALSE(r.m_pComplexParamDict.has_value());
  EXPECT_FALSE(r.m_pFormulaItemTypeList.has_value());
  EXPECT_FALSE(r.m_pMagicList.has_value());
  EXPECT_EQ(r.m_fHealth, 0.f);
}

}  // namespace
