#pragma once
// What the lobby offers, kept as data (content/lobby/offers.json): the heroes of the hero shop
// with how each is paid, the types the tavern hires and the base weapons the blacksmith levels
// up. The lobby reads it at each start, where it empties the lists it hands its panels.
//
//   { "heroes": [{"type": "Naoko", "kind": "CoinOrAD"}, ...],   kind: Coin, AD or CoinOrAD
//     "tavern": ["KnightTeamA", ...],
//     "blackSmith": ["AK47", ...] }
//
// A hero's price is its character record's. Every member may be left out (an empty list).

#include <string>
#include <string_view>
#include <vector>

#include "data/enums/item_types.h"
#include "ui/character_lists.h"
#include "ui/hero_panel.h"

namespace hw {

struct LobbyOffers {
  static constexpr const char* kFile = "lobby/offers.json";  // under the content folder

  HeroDataList heroes;
  TavernDataList tavern;
  std::vector<EItemType> blackSmith;

  // The offers of the text; false with `error` naming the first fault (then `into` is
  // untouched). A type must name a character or item with a record.
  static bool Parse(std::string_view text, LobbyOffers& into, std::string& error);
  // The content folder's file; a missing or bad file is logged with its name and gives no offers.
  static LobbyOffers Load();
};

}  // namespace hw
