#pragma once
// A leader driven by the computer commands its team as the player does from the HUD: each task
// calls one of the HUD's two squad operations for its role's team when it starts and succeeds.
// The operations live above the AI; the game binds them into CommandHooks.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ai/frame/base_action.h"
#include "data/enums/squad_commands.h"
#include "engine/core/handle.h"
#include "foundation/team.h"

namespace hw {

class Character;

struct CommandHooks {
  // Gives the command to the team's addressed characters; the label names it in the message a
  // player's team sees (none for the AI's commands).
  std::function<void(ECommandType command, ETeam team, const std::string& label)> onCommand;
  // Chooses which troops of the team the team's next commands address.
  std::function<void(ESpecialCharacter taker, ETeam team)> onCommandTaker;
  // The match's record of who took the team's command, leader first; none without one.
  std::function<std::vector<eng::Handle<Character>>*(ETeam team, ECommandType command)> takers;
  // The ids of the team's takers that have not taken their place yet; none before the match
  // has recorded any command.
  std::function<std::vector<std::int32_t>*(ETeam team)> pendingTakerIds;
};
// Unbound hooks do nothing.
CommandHooks& SquadCommandHooks();

class CommandTaskBase : public BaseAction {
 protected:
  void Give(ECommandType command);
  void ChooseTaker(ESpecialCharacter taker);
};

class Command : public CommandTaskBase {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override { Give(m_eCommand); }
  ECommandType m_eCommand = ECommandType::None;
};

template <ECommandType kCommand>
class FixedCommand : public CommandTaskBase {
 public:
  void OnStart() override { Give(kCommand); }
};

using CommandAssault = FixedCommand<ECommandType::Assault>;
using CommandStopAssault = FixedCommand<ECommandType::StopAssault>;
using CommandGather = FixedCommand<ECommandType::Gather>;
using CommandStand = FixedCommand<ECommandType::Stand>;
using CommandSquare = FixedCommand<ECommandType::Square>;
using CommandLine = FixedCommand<ECommandType::Line>;
using CommandVFormation = FixedCommand<ECommandType::VFormation>;

class CommandTaker : public CommandTaskBase {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override { ChooseTaker(m_eSpecialCharacter); }
  ESpecialCharacter m_eSpecialCharacter = ESpecialCharacter::None;
};

template <ESpecialCharacter kTaker>
class FixedCommandTaker : public CommandTaskBase {
 public:
  void OnStart() override { ChooseTaker(kTaker); }
};

using CommandTakerInfantry = FixedCommandTaker<ESpecialCharacter::Infantry>;
using CommandTakerArcher = FixedCommandTaker<ESpecialCharacter::Archer>;
using CommandTakerCavalry = FixedCommandTaker<ESpecialCharacter::Cavalry>;

void RegisterCommandTasks();

}  // namespace hw
