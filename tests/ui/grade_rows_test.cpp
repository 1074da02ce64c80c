// The grade views: change-only grade colours, icons loaded once per asset type, names per type,
// the payment-kind image's sizes, and grid rows past the end of their list.
#include "ui/grade_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/static_info.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "item_panels_fixture.h"
#include "ui/stack_container.h"

namespace {

using namespace hw;
using eng::ui::Color;
using eng::ui::Image;
using item_panels_testing::ItemPanelsTest;

// Checks the grade and item views on bare objects under a test canvas, wiring image and text
// fields by hand where a view needs them. The views skip work when nothing changed, so the tests
// plant a marker, such as this grey or a second sprite, and see whether a call overwrites it. In
// the grid test a row hands slots of one list to its cells, and an index past the end gives a cell
// without a slot.
constexpr Color kUntouched{0.5f, 0.5f, 0.5f, 0.5f};

Color C(const eng::Vector4& v) { return {v.x, v.y, v.z, v.w}; }

class GradeRowsTest : public ItemPanelsTest {
 protected:
  GradeRowsTest() { canvas = &eng::ui::CreateCanvas(engine(), "TestCanvas"); }
  Image& NewImage(const char* name) {
    // The coin image test expects this 40 by 30 back as the original size.
    Image& image = eng::ui::CreateImage(*canvas, name, eng::Vector2(0.f), {40.f, 30.f});
    image.SetColor(kUntouched);
    return image;
  }
  eng::GameObject* canvas = nullptr;
};

// Both views colour alike: the row's icon background stands where the cell has its background.
TEST_F(GradeRowsTest, GradesColourOnlyOnChangeAndNoneRepaintsOnlyTheBackground) {
  eng::GameObject& rowObject = eng::ui::CreateUIObject(*canvas, "Row");
  auto* row = rowObject.AddComponent<IndexGradeActiveRowView>();
  eng::GameObject& cellObject = eng::ui::CreateUIObject(*canvas, "Cell");
  auto* cell = cellObject.AddComponent<IndexGradeCellView>();
  Image &rowFrame = NewImage("RowFrame"), &rowBack = NewImage("RowBack");
  Image &cellFrame = NewImage("CellFrame"), &cellBack = NewImage("CellBack");
  row->m_pGradeImage = &rowFrame, row->m_pIconBGImage = &rowBack;
  cell->m_pGradeImage = &cellFrame, cell->m_pBackGroundImage = &cellBack;

  struct View {
    // The function wrapper lets one loop drive two view types. The lambdas copy the view pointers,
    // and the image references stay valid throughout the loop.
    std::function<void(EGrade)> grade;
    Image &frame, &back;
  };
  for (View v : {View{[row](EGrade g) { row->SetGrade(g); }, rowFrame, rowBack},
                 View{[cell](EGrade g) { cell->SetGrade(g); }, cellFrame, cellBack}}) {
    v.grade(EGrade::None);
    EXPECT_EQ(v.frame.color(), kUntouched) << "a fresh view already holds None";
    EXPECT_EQ(v.back.color(), kUntouched);
    v.grade(EGrade::Purple);
    EXPECT_EQ(v.frame.color(), C(StaticInfo::GradeColorPurple));
    EXPECT_EQ(v.back.color(), C(StaticInfo::GradeBackGroundColorPurple));
    // The frame is put back to grey while the view still holds Purple, so a second paint would
    // show.
    v.frame.SetColor(kUntouched);
    v.grade(EGrade::Purple);
    EXPECT_EQ(v.frame.color(), kUntouched) << "the same grade twice colours once";
    v.grade(EGrade::White);
    EXPECT_EQ(v.frame.color(), (Color{1.f, 1.f, 1.f, 0.275f}));
    v.grade(EGrade::None);
    EXPECT_EQ(v.frame.color(), (Color{1.f, 1.f, 1.f, 0.275f})) << "None leaves the frame";
    EXPECT_EQ(v.back.color(), (Color{0.f, 0.f, 0.f, 83.f / 255.f}));
    // The view already holds None here, so the frame must keep White's colour, just as it did
    // after None itself.
    v.grade(static_cast<EGrade>(9));
    EXPECT_EQ(v.frame.color(), (Color{1.f, 1.f, 1.f, 0.275f})) << "a value outside the grades acts as None";
  }
}

TEST_F(GradeRowsTest, ATypeSharingTheLastAssetTypeKeepsItsIconAndRewritesTheName) {
  const ItemInitial* gray = FindItemInitial(EItemType::MilitaryHelmet_Gray);
  const ItemInitial* green = FindItemInitial(EItemType::MilitaryHelmet_Green);
  ASSERT_TRUE(gray && green);
  // The test depends on this: with different asset types, loading a new icon would be right.
  ASSERT_EQ(gray->m_eAssetItemType, green->m_eAssetItemType) << "graded kinds share their picture";
  std::vector<StackItem> slots = item_panels_testing::Slots({{EItemType::MilitaryHelmet_Gray, 1},
                                                             {EItemType::MilitaryHelmet_Green, 1}});
  eng::GameObject& o = eng::ui::CreateUIObject(*canvas, "Cell");
  auto* cell = o.AddComponent<StackItemCell>();
  cell->m_pIconImage = &NewImage("Icon");
  cell->m_pNameText = &eng::ui::CreateText(o, "Name", {});
  // Comes after the icon and name are wired and before the first SetInfo.
  cell->InitCell();
  // The dictionary is keyed by asset type, not item type, so one entry serves both helmets.
  ui().m_pItemSpriteDict[gray->m_eAssetItemType] = eng::ui::Sprite::Create("Helmet");

  cell->SetInfo(0, &slots[0], nullptr);
  const eng::ui::SpriteRef first = cell->m_pIconImage->sprite();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cell->m_pNameText->text(), gray->m_sName);
  // A fresh sprite for the asset type: a reload would show it.
  ui().m_pItemSpriteDict[gray->m_eAssetItemType] = eng::ui::Sprite::Create("Reloaded");
  cell->SetInfo(1, &slots[1], nullptr);
  EXPECT_EQ(cell->m_pIconImage->sprite(), first);
  EXPECT_EQ(cell->m_pNameText->text(), green->m_sName);
}

TEST_F(GradeRowsTest, CoinTypeImageTakesItsSizeAtCreationAndWidensOnlyForCoinOrAD) {
  Image& image = NewImage("Price");
  // The component records the image's size as it is added, so the image must have its size by
  // then.
  auto* coin = image.gameObject().AddComponent<CoinTypeImage>();
  ASSERT_EQ(coin->m_vOriginalSize, (eng::Vector2{40.f, 30.f}));
  struct Step {
    RewardEntryKind kind;
    const char* sprite;
    eng::Vector2 size;
  } steps[] = {
      {RewardEntryKind::Coin, "Coin", {40.f, 30.f}},      {RewardEntryKind::CoinOrAD, "CoinOrAD", {100.f, 60.f}},
      {RewardEntryKind::Coin, "Coin", {40.f, 30.f}},      {RewardEntryKind::AD, "AD", {40.f, 30.f}},
      {RewardEntryKind::CoinOrAD, "CoinOrAD", {100.f, 60.f}}, {RewardEntryKind::Item, "Coin", {40.f, 30.f}},
  };
  // Plain kinds follow CoinOrAD twice, which shows that 40 by 30 is restored and not the widened
  // 100 by 60 kept. Item ends up with the Coin picture.
  for (const Step& s : steps) {
    coin->SetBaseType(s.kind);
    EXPECT_EQ(image.spriteName(), s.sprite) << static_cast<int>(s.kind);
    EXPECT_EQ(image.rectTransform().sizeDelta(), s.size) << static_cast<int>(s.kind);
  }
}

TEST_F(GradeRowsTest, GridCellsPastTheEndOfTheListGetNoSlot) {
  // Six slots, indexes 0 to 5. The cells keep pointers into this vector, so it must not be resized
  // while they are in use.
  std::vector<StackItem> slots = item_panels_testing::Slots(
      {{EItemType::Sword, 1}, {EItemType::None, 0}, {EItemType::None, 0}, {EItemType::None, 0},
       {EItemType::Sword, 1}, {EItemType::AmmoArrow, 3}});
  auto* container = eng::ui::CreateUIObject(*canvas, "Grid").AddComponent<StackItemContainer>();
  // The cast relies on this container building StackItemRow views; static_cast does not check it
  // at run time.
  auto* row = static_cast<StackItemRow*>(container->CreateCellView(canvas->transform()));
  ASSERT_EQ(row->m_pStackItemCellArray.size(), 4u);
  // Starting at index 4, the four cells stand for 4, 5, 6 and 7: the first two point at slots, the
  // last two get null.
  row->SetInfo(4, &slots, nullptr);
  for (int i = 0; i < 4; ++i) {
    StackItemCell* cell = row->m_pStackItemCellArray[static_cast<std::size_t>(i)].Get();
    EXPECT_EQ(cell->m_iIndex, 4 + i);
    // The condition is tested before indexing, so slots[6] and slots[7], which are out of range,
    // are not touched.
    EXPECT_EQ(cell->m_pStackItem, i < 2 ? &slots[static_cast<std::size_t>(4 + i)] : nullptr) << i;
    EXPECT_EQ(cell->m_pBackGroundGo->activeSelf(), i < 2) << "a cell past the end shows as empty";
  }
  // Cell 1 stands for index 5, the stack of three arrows.
  EXPECT_EQ(row->m_pStackItemCellArray[1]->m_pCountText->text(), "x3");
}

}  // namespace
