// The lobby's offers: the shipped file as the lobby reads it at its start, and texts that are no
// offers refused with the fault named and nothing taken.
#include "ui/lobby_offers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/items/item_rows.h"
#include "data/static_info.h"
#include "item_panels_fixture.h"

namespace {

using namespace hw;
using item_panels_testing::ItemPanelsTest;

using LobbyOffersTest = ItemPanelsTest;

// Compares the offer lists the lobby holds after the boot with the game's own data tables, then
// feeds the offers parser short JSON texts directly. The expected heroes and tavern characters are
// spelled out and depend on order, while prices and the blacksmith's families come from the
// tables, so a new gun or melee row must also appear in the lobby's list. The parser cases check
// that a refusal names its fault and leaves the output as it was.
TEST_F(LobbyOffersTest, TheLobbyStartsWithTheHeroesTavernAndEveryWhiteGunAndMeleeFamily) {
  const Lobby& lobby = *Lobby::Instance();
  const StaticInfo& info = StaticInfo::Instance();
  ASSERT_EQ(lobby.m_pHeroDataList.size(), 3u);
  const struct {
    ECharacterType type;
    RewardEntryKind kind;
  } heroes[] = {{ECharacterType::EriSchooluniform, RewardEntryKind::Coin},
                {ECharacterType::Naoko, RewardEntryKind::CoinOrAD},
                {ECharacterType::Riko, RewardEntryKind::AD}};
  for (std::size_t i = 0; i < 3; ++i) {
    const HeroData& hero = *lobby.m_pHeroDataList[i];
    EXPECT_EQ(hero.m_eCharacterType, heroes[i].type);
    EXPECT_EQ(hero.m_eKind, heroes[i].kind);
    // The price is compared with the character's own record, so a price change there needs no edit
    // here.
    EXPECT_EQ(hero.m_iPrice, (*info.m_pCharacterInitialData.Find(hero.m_eCharacterType))->m_iPrice);
  }
  std::vector<ECharacterType> tavern;
  for (const auto& offer : lobby.m_pTavernDataList) tavern.push_back(offer->m_eCharacterType);
  EXPECT_EQ(tavern, (std::vector<ECharacterType>{ECharacterType::KnightTeamA, ECharacterType::SwordmanA,
                                                 ECharacterType::ArcherTeamA, ECharacterType::NinjaA}));

  // Order counts: gun rows first, then melee rows, each in table order.
  std::vector<EItemType> families;
  for (const auto& row : item_rows::GunRows()) families.push_back(row.type);
  for (const auto& row : item_rows::MeleeRows()) families.push_back(row.type);
  EXPECT_EQ(lobby.m_pBlackSmithItemTypeList, families);
  for (const EItemType type : lobby.m_pBlackSmithItemTypeList)
    EXPECT_EQ((*info.m_pItemInitialData.Find(type))->m_eGrade, EGrade::White) << EnumName(type);
}

TEST_F(LobbyOffersTest, ATextThatIsNoOffersIsRefusedWithItsFaultAndTakesNothing) {
  // Each text is paired with a word that its error has to contain: the unknown name, the missing
  // member or the member of the wrong kind.
  const struct {
    const char* text;
    const char* named;
  } cases[] = {
      {"[1, 2]", "JSON object"},
      {"{\"heroes\": [{\"type\": \"Nobody\", \"kind\": \"Coin\"}]}", "Nobody"},
      {"{\"heroes\": [{\"type\": \"Naoko\", \"kind\": \"Item\"}]}", "Item"},
      {"{\"heroes\": [{\"type\": \"Naoko\"}]}", "kind"},
      {"{\"tavern\": \"KnightTeamA\"}", "tavern"},
      {"{\"tavern\": [\"KnightTeamA\", 3]}", "tavern"},
      {"{\"blackSmith\": [\"AK47\", \"NoGun\"]}", "NoGun"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LobbyOffers offers;
    // A value put in beforehand shows whether a refused text touched the output. In the last case
    // AK47 is valid and NoGun is not, so the list must not be half replaced.
    offers.blackSmith = {EItemType::AK47};
    std::string error;
    EXPECT_FALSE(LobbyOffers::Parse(c.text, offers, error));
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_EQ(offers.blackSmith, std::vector<EItemType>{EItemType::AK47}) << "nothing taken";
  }
  LobbyOffers empty;
  std::string error;
  EXPECT_TRUE(LobbyOffers::Parse("{}", empty, error)) << "every member may be left out";
  EXPECT_TRUE(empty.heroes.empty() && empty.tavern.empty() && empty.blackSmith.empty());
}

}  // namespace
