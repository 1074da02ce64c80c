#pragma once
// The HUD's two squad operations, which the player's command menus and the AI's command tasks
// share: choosing which troops of a team the next commands address, and giving a command, which
// sets the addressed characters' command masks and records them on the match as the command's
// takers. The taker choice is kept per team, so an AI leader's choice never changes whom the
// player's commands reach. Only the player's team sees a message, and a command without a label
// (the AI's) shows none.

#include <string_view>
#include <vector>

#include "data/enums/squad_commands.h"
#include "foundation/team.h"

namespace hw {

class Character;
class Match;

class SquadCommands {
 public:
  static void OnCommandTaker(ESpecialCharacter taker, ETeam team);
  static void OnCommand(ECommandType command, ETeam team, std::string_view label);

  // The team's current taker choice (None until one is made in this match).
  static ESpecialCharacter Taker(ETeam team);
  // Who a command of the team reaches under the taker: the team's usable characters, or for
  // infantry, archers and cavalry the characters of that kind and the heroes that fit it.
  static std::vector<Character*> Receivers(ETeam team, ESpecialCharacter taker);
  // The AI's command tasks and formation moves reach these operations and the match's records
  // of takers through their hooks.
  static void BindAIHooks();
  // The first receiver's mask after the command.
  static int CommandMask(int mask, ECommandType command);
};

}  // namespace hw
