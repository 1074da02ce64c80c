// The lost-item container: its slots filled from a list, and its minimap blip.
#include "world/lost_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/text_table.h"
#include "combat/items/items_fixture.h"

namespace items_testing {
namespace {

using hw::EItemType;
using hw::LostItem;
using hw::StackItem;

// Fills a lost-item container from a slot list and follows its minimap blip through a replaced
// creation hook. Make builds the container, Init copies the belongings in, and a step of the
// engine is what brings the blip. The hook is static, so the destructor clears it for the next
// test.
class LostItemTest : public ItemsTest {
 protected:
  ~LostItemTest() override { LostItem::s_createUnitTextBlip = {}; }

  LostItem* Make() {
    eng::GameObject* o = sandbox->engine().CreateObject("Lost");
    // Kept inactive while the component is added, so that activation happens with the container
    // already in place.
    o->SetActive(false);
    auto* lost = o->AddComponent<LostItem>();
    o->SetActive(true);
    return lost;
  }
};

TEST_F(LostItemTest, InitCopiesTheFilledSlotsWithTheirWearGrowsAndStandsAtThePlace) {
  LostItem* lost = Make();
  ASSERT_EQ(lost->m_pStackItemList.size(), LostItem::kSlots);
  // Slot 2 and the search index get values before Init, to show that it keeps the first and resets
  // the second to -1.
  lost->m_pStackItemList[2].SetItemType(EItemType::Medkit);
  lost->m_pStackItemList[2].m_iCount = 1;
  lost->m_iSearchIndex = 4;

  std::vector<StackItem> source;
  for (int i = 0; i < 18; ++i) source.emplace_back(i);
  // The arguments are index, type, count and wear. Filling the first and last of 18 slots shows
  // that the container grows to the source's full length.
  source[0] = StackItem(0, EItemType::Sword, 1, 3);
  source[17] = StackItem(17, EItemType::Ammo556, 25, 0);
  lost->Init(77, source, {4.f, 0.f, -2.f});

  ASSERT_EQ(lost->m_pStackItemList.size(), 18u);
  EXPECT_EQ(lost->m_pStackItemList[0].m_eItemType, EItemType::Sword);
  EXPECT_EQ(lost->m_pStackItemList[0].m_iEndure, 3) << "the belongings keep their wear";
  EXPECT_EQ(lost->m_pStackItemList[17].m_eItemType, EItemType::Ammo556);
  EXPECT_EQ(lost->m_pStackItemList[17].m_iCount, 25);
  EXPECT_EQ(lost->m_pStackItemList[17].m_iIndex, 17);
  EXPECT_EQ(lost->m_pStackItemList[2].m_eItemType, EItemType::Medkit) << "an empty source slot changes nothing";
  EXPECT_EQ(lost->m_iSearchIndex, -1);
  EXPECT_EQ(lost->m_eCollectState, hw::ECollectState::Active);
  EXPECT_EQ(lost->m_iId, 77);
  EXPECT_EQ(lost->transform().position(), eng::Vector3(4.f, 0.f, -2.f));
  EXPECT_FLOAT_EQ(lost->LocalPosCache().x, 4.f);
}

TEST_F(LostItemTest, ItsBlipSaysLostItemInSmallTextAndGoesDarkWithIt) {
  std::string text;
  std::int32_t size = 0;
  int made = 0;
  eng::GameObject* blipObject = nullptr;
  // The container keeps the component returned here and switches that component's object off along
  // with itself.
  LostItem::s_createUnitTextBlip = [&](hw::Unit&, std::string_view t, std::int32_t fontSize) -> eng::Component* {
    ++made;
    text = t;
    size = fontSize;
    blipObject = sandbox->engine().CreateObject("Blip");
    return blipObject->AddComponent<hw::Unit>();
  };
  LostItem* lost = Make();
  sandbox->Step();
  // The blip is made once, by the time the first step ends.
  ASSERT_EQ(made, 1);
  EXPECT_EQ(text, hw::TextTable::Text_LostItem());
  EXPECT_EQ(size, 8);
  ASSERT_NE(blipObject, nullptr);
  EXPECT_TRUE(blipObject->activeSelf());
  lost->gameObject().SetActive(false);
  EXPECT_FALSE(blipObject->activeSelf());

  // Without a minimap there is no blip, and going dark is harmless.
  LostItem::s_createUnitTextBlip = {};
  LostItem* plain = Make();
  sandbox->Step();
  EXPECT_FALSE(plain->m_pTextBlip);
  plain->gameObject().SetActive(false);
}

}  // namespace
}  // namespace items_testing
