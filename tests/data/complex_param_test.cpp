/*
 * Checks how attack parameter records are created, keyed into an item and extended with force
 * steps. Create with an item and AddToItem both end in the item's dictionary and its direction
 * counter, so the tests attach records and then read both back. Records are held by shared
 * pointer, and one record may sit in several items at once.
 */
#include "data/complex_param.h"

#include <gtest/gtest.h>

#include "data/item_initial.h"
#include "log_capture.h"

namespace {

using hw::ComplexParam;
using hw::EMagicType;

EMagicType Key(int k) { return static_cast<EMagicType>(k); }

TEST(ComplexParam, ANewRecordHasTheAttackDefaults) {
  const auto p = ComplexParam::Create();
  EXPECT_EQ(p->m_fActiveCharacterControllerTime, 4.f);
  EXPECT_EQ(p->m_fAttackRate, 1.f);
  EXPECT_EQ(p->m_fAnimationSpeed, 1.f);
  EXPECT_EQ(p->m_fKnockdownRate, 1.f);
  EXPECT_EQ(p->m_fStiffRate, 1.f);
  EXPECT_EQ(p->m_fLoseControlTime, 0.f);
  EXPECT_EQ(p->m_eBodyPart, hw::EBodyPart::None);
  EXPECT_FALSE(p->m_pForceParamList.has_value());
}

TEST(ComplexParam, OnlyKeysZeroToSevenCountAsDirections) {
  hw::ItemInitial item;
  // Keys 0, 1 and 3 raise the counter while 24 is only stored, hence three directions but four
  // entries.
  for (int k : {0, 1, 3, 24}) ComplexParam::Create(item, Key(k));
  EXPECT_EQ(item.m_iDirectionCount, 3);
  ASSERT_TRUE(item.m_pComplexParamDict.has_value());
  EXPECT_EQ(item.m_pComplexParamDict->size(), 4u);
  ComplexParam::Create(item, Key(-1));  // compared unsigned: not a direction
  EXPECT_EQ(item.m_iDirectionCount, 3);
}

TEST(ComplexParam, OneRecordIsSharedByManyItemsAndAKeyIsTakenOnce) {
  hw::ItemInitial a, b;
  const auto shared = ComplexParam::Create();
  EXPECT_TRUE(shared->AddToItem(a, Key(2)));
  EXPECT_TRUE(shared->AddToItem(b, Key(2)));
  // Comparing raw pointers shows that both items refer to the same record, so a later change to it
  // reaches both.
  EXPECT_EQ(a.m_pComplexParamDict->Find(Key(2))->get(), shared.get());
  EXPECT_EQ(b.m_pComplexParamDict->Find(Key(2))->get(), shared.get());

  testing_support::LogCapture log;
  EXPECT_FALSE(ComplexParam::Create()->AddToItem(a, Key(2)));
  EXPECT_EQ(a.m_iDirectionCount, 1) << "a refused key does not count";
  EXPECT_EQ(a.m_pComplexParamDict->Find(Key(2))->get(), shared.get());
}

TEST(ComplexParam, ARecordNotOwnedBySharedPointerIsNotAttached) {
  hw::ItemInitial item;
  // A local object has no owning shared pointer to put into the dictionary, so attaching must fail
  // and leave the counter at 0.
  ComplexParam local;
  testing_support::LogCapture log;
  EXPECT_FALSE(local.AddToItem(item, Key(0)));
  EXPECT_EQ(item.m_iDirectionCount, 0);
}

TEST(ComplexParam, ForceStepsKeepTheirCreationOrder) {
  const auto p = ComplexParam::Create();
  // The delays are unsorted and repeat, so sorting or merging steps by delay would break the check
  // below.
  const float delays[] = {0.1f, 0.5f, 1.1f, 0.5f, 1.1f, 0.5f};
  for (float d : delays) hw::ForceParam::AppendTo(*p, d, {0.f, 50000.f, 25000.f});
  hw::ForceParam::AppendTo(*p, 0.f, {0.f, 0.f, 3600.f}, hw::EComplexMotionType::Velocity);
  ASSERT_EQ(p->m_pForceParamList->size(), 7u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ((*p->m_pForceParamList)[i].m_fDelay, delays[i]);
  EXPECT_EQ(p->m_pForceParamList->front().m_eForceType, hw::EComplexMotionType::None);
  EXPECT_EQ(p->m_pForceParamList->back().m_eForceType, hw::EComplexMotionType::Velocity);
}

// CreateFor accepts this local type, so all it needs is a member named m_pComplexParam to store
// the new record in.
struct MagicRecord {
  std::shared_ptr<ComplexParam> m_pComplexParam;
};

TEST(ComplexParam, AMagicsRecordBecomesItsParameter) {
  MagicRecord magic;
  const auto p = ComplexParam::CreateFor(magic);
  EXPECT_EQ(magic.m_pComplexParam, p);
}

}  // namespace
