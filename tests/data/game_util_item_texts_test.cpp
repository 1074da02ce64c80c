/*
 * Checks the texts put together for an item's description: its graded name, its family line and
 * its required abilities. Families come in as a bit mask, and the order of the words is set by the
 * code, not by the mask's builder. The expected strings are English, so each test runs inside a
 * language scope.
 */
#include "data/game_util_item_texts.h"

#include <gtest/gtest.h>

#include "data/enums/item_classes.h"
#include "data/game_util_builders.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"
#include "language_scope.h"

namespace {

namespace GameUtil = hw::GameUtil;
using hw::ETrunkItemType;

// The scope is a member, so it is set up before each test body and undone after it, even when an
// assertion ends the test early.
class ItemTextsTest : public ::testing::Test {
  testing_support::LanguageScope english_;
};

std::int32_t Mask(std::initializer_list<ETrunkItemType> families) { return GameUtil::TrunkItemTypeMask(families); }

TEST_F(ItemTextsTest, AGradedNameTakesThePatternOfItsLevel) {
  struct Case {
    int level;
    const char* text;
  };
  // Level 1 is the white grade and adds no word. Levels outside 0 to 6, such as 9 and -1, also
  // give the plain name.
  const Case cases[] = {{0, "Sword gray"}, {1, "Sword"},        {2, "Sword green"}, {4, "Sword purple"},
                        {6, "Sword yellow"}, {9, "Sword"},      {-1, "Sword"}};
  for (const Case& c : cases) EXPECT_EQ(GameUtil::GradeName("Sword", c.level), c.text) << c.level;
}

TEST_F(ItemTextsTest, TheFamilyLineNamesTheMainFamilyThenTheFlags) {
  struct Case {
    std::int32_t mask;
    const char* text;
  };
  // The line feed belongs to the text, so a mask with nothing to show gives an empty string and no
  // blank line. One main family comes first, then the flags, joined by an ideographic comma. Pole
  // is written both alone and behind Spear.
  const Case cases[] = {
      {0, ""},
      {Mask({ETrunkItemType::Pole}), "\nPole"},
      {Mask({ETrunkItemType::Spear, ETrunkItemType::Pole, ETrunkItemType::TwoHanded}), "\nSpear、Pole、Two handed weapons"},
      {Mask({ETrunkItemType::Bow, ETrunkItemType::Sniper}), "\nSniper"},  // the first family in the order wins
      {Mask({ETrunkItemType::Pistol}), "\nSecondary Weapon"},
      {Mask({ETrunkItemType::HeavyArmor, ETrunkItemType::CavalryOnly}), "\nHeavy Armor、Cavalry Only"},
      {Mask({ETrunkItemType::InfantryOnly, ETrunkItemType::CavalryOnly}), "\nInfantry Only"},  // only the first of the two
      {Mask({ETrunkItemType::Paw, ETrunkItemType::DualHanded}), ""},  // no family text, no flag text
  };
  for (const Case& c : cases) EXPECT_EQ(GameUtil::TrunkTypeDescription(c.mask), c.text) << c.mask;
}

TEST_F(ItemTextsTest, TheRequiredAbilitiesFillTheirPlacesInOrder) {
  EXPECT_EQ(GameUtil::RequiredAbilityText(1, 2, 3, 4, 5),
            "\n\nnecessary ability value\nStamina^1^, Mana^2^,\nIntellect^3^, Glamour^4^, Fortune^5^");
}

}  // namespace
