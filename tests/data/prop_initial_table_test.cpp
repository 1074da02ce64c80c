/*
 * Checks the table that gives each prop type its initial record. The fixture builds it into the
 * static info before each table test, and the tests then ask which types have a record, which
 * share one and what a second build does. The last test needs no table and looks only at the
 * values a PropInitial derives from its tag.
 */
#include "data/prop_initial_table.h"

#include <gtest/gtest.h>

#include <set>

#include "data/prop_initial.h"
#include "data/static_info_fixture.h"
#include "log_capture.h"

namespace {

using hw::EPropTag;
using hw::EPropType;
using hw::PropInitial;
using hw::PropInitialTable;
using P = hw::EPropType;

class PropTableTest : public testing_support::StaticInfoTest {
 protected:
  void SetUp() override {
    StaticInfoTest::SetUp();
    // True means that this call built the table. A repeated call answers false, as
    // ASecondBuildAddsNothing shows.
    ASSERT_TRUE(PropInitialTable::Instance().RegisterRigidbodyProps());
  }
};

TEST_F(PropTableTest, EveryModelKindHasARecordAndTheQuarriesTreesAndMarkersHaveNone) {
  EXPECT_EQ(info().m_pPropInitialData.size(), 77u);
  for (const auto& e : hw::EnumValues<EPropType>()) {
    const int v = static_cast<int>(e.value);
    // Both ends count, so 89 - 13 + 1 = 77 types, which agrees with the size above.
    const bool modelKind = v >= 13 && v <= 89;
    EXPECT_EQ(PropInitialTable::Find(e.value) != nullptr, modelKind) << e.name;
  }
}

TEST_F(PropTableTest, TheTypesOfAGroupShareOneRecord) {
  struct Group {
    std::vector<EPropType> types;
    EPropTag tag;
    float health;
    int power;
  };
  const Group groups[] = {
      {{P::crate_01, P::AE_Garbage_\u0421an_03_LOD0, P::SM_Env_Tree_Tall_01, P::Bottle, P::old_computer_a_01_housing},
       EPropTag::AddRigidbody, 1.f, 0},
      {{P::SM_Env_Tree_Desert_02, P::SM_Env_Tree_Desert_01, P::SM_Env_Birch_02, P::SM_Env_Birch_03,
        P::SM_Env_Birch_01},
       EPropTag::AddRigidbody, 30.f, 0},
      {{P::SM_Prop_Barrel_02, P::SM_Prop_Propane_Tall_01, P::SM_Prop_Propane_01, P::Can2, P::Can1},
       EPropTag::Explosion, 30.f, 200},
  };
  // Addresses are collected, not contents: three groups must leave three different pointers, so no
  // two groups share a record.
  std::set<const PropInitial*> records;
  for (const Group& g : groups) {
    const auto first = PropInitialTable::Find(g.types.front());
    ASSERT_TRUE(first);
    records.insert(first.get());
    for (EPropType t : g.types) EXPECT_EQ(PropInitialTable::Find(t), first) << hw::EnumName(t);
    EXPECT_EQ(first->m_ePropTag, g.tag);
    EXPECT_FLOAT_EQ(first->m_fMaxHealth, g.health);
    EXPECT_EQ(first->m_ustPower, g.power);
    // No interaction, and the explosion radius left to its default (0 stands for 5 m).
    EXPECT_FLOAT_EQ(first->m_fInteractTime, -9999.f);
    EXPECT_EQ(first->m_byExplosionRadius, 0);
    EXPECT_FALSE(first->m_pItemTypeList.has_value());
  }
  EXPECT_EQ(records.size(), 3u);
  // The groups name only 15 types. Walking the whole map shows that the other types use the same
  // three records too.
  std::set<const PropInitial*> all;
  for (const auto& [type, record] : info().m_pPropInitialData) all.insert(record.get());
  EXPECT_EQ(all, records) << "three records serve all 77 types";
}

TEST_F(PropTableTest, ASecondBuildAddsNothing) {
  testing_support::LogCapture log;
  EXPECT_FALSE(PropInitialTable::Instance().RegisterRigidbodyProps());
  EXPECT_TRUE(log.Contains("Prop table: already built (77 records)"));
  EXPECT_EQ(info().m_pPropInitialData.size(), 77u);
}

TEST(PropInitial, OnlyASearchIsAnInstantInteraction) {
  EXPECT_FLOAT_EQ(PropInitial(EPropTag::Search).m_fInteractTime, 0.f);
  EXPECT_FLOAT_EQ(PropInitial(EPropTag::SpendTimeGather).m_fInteractTime, -9999.f);
  EXPECT_FLOAT_EQ(PropInitial(EPropTag::Search).m_fMaxHealth, 1.f);
}

}  // namespace
