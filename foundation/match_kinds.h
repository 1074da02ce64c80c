#pragma once
// The kinds of match and of a map's build mode that the game manager carries from the lobby to
// the match.

#include <cstdint>

namespace hw {

enum class EMatchConditionFinish : std::int32_t {
  None = 0, Parkour = 1, Soccer = 2, Survival = 3, TimeLimit = 4, Egg = 5, Bomb = 6, Flag = 7,
  Defend = 8, Quest = 9, Chicken = 10, EscapeLoot = 11, Endless = 12, CarryingGolem = 13, MOBA = 14,
  TeamFight = 15, KillAll = 16, Strategy = 17, EndlessParkour = 18,
};

enum class EBuildLevel : std::int32_t { None = 0, Build = 1, Enter = 2 };

}  // namespace hw
