/*
 * Turns a computer leader's squad orders into calls on one shared set of hooks. A task's start
 * step goes to Give or ChooseTaker, which takes the team from the role and calls the matching hook
 * if it is bound. Success is reported whether or not a call was made, so a tree cannot tell from
 * the result that an order went nowhere. Hooks are looked up at each call, so they may be bound
 * after the tasks are registered.
 */
#include "ai/tasks/command_tasks.h"

#include "characters/character_types.h"
#include "characters/role.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"

namespace hw {

// The command mask and the command type are one set of bits.
static_assert(static_cast<int>(ECommandType::Assault) == SquadCommand::Assault &&
              static_cast<int>(ECommandType::FollowMe) == SquadCommand::FollowMe &&
              static_cast<int>(ECommandType::Stand) == SquadCommand::Stand &&
              static_cast<int>(ECommandType::Gather) == SquadCommand::Gather &&
              static_cast<int>(ECommandType::StopAssault) == SquadCommand::StopAssault &&
              static_cast<int>(ECommandType::Cure) == SquadCommand::Cure &&
              static_cast<int>(ECommandType::CutTree) == SquadCommand::CutTree &&
              static_cast<int>(ECommandType::MineOre) == SquadCommand::MineOre &&
              static_cast<int>(ECommandType::Square) == SquadCommand::Square &&
              static_cast<int>(ECommandType::Line) == SquadCommand::Line &&
              static_cast<int>(ECommandType::VFormation) == SquadCommand::VFormation &&
              static_cast<int>(ECommandType::End) == SquadCommand::End);

CommandHooks& SquadCommandHooks() {
  // Built on the first call and returned by reference, so whatever is bound through it is seen by
  // every later caller.
  static CommandHooks hooks;
  return hooks;
}

void CommandTaskBase::Give(ECommandType command) {
  m_eResult = TaskStatus::Success;
  const Role* r = role();
  // The hook is tested first because calling an empty std::function throws. The empty string is
  // the label, which the AI's commands do without.
  if (r && SquadCommandHooks().onCommand) SquadCommandHooks().onCommand(command, r->m_eTeam, std::string());
}

void CommandTaskBase::ChooseTaker(ESpecialCharacter taker) {
  m_eResult = TaskStatus::Success;
  const Role* r = role();
  if (r && SquadCommandHooks().onCommandTaker) SquadCommandHooks().onCommandTaker(taker, r->m_eTeam);
}

void Command::Describe(eng::bt::ParamTable& t) { t.Add("m_eCommand", &Command::m_eCommand); }
void CommandTaker::Describe(eng::bt::ParamTable& t) {
  t.Add("m_eSpecialCharacter", &CommandTaker::m_eSpecialCharacter);
}

void RegisterCommandTasks() {
  auto& r = eng::bt::TaskRegistry::Instance();
  r.Register<Command>("Command");
  // The fixed variants carry their command as a template argument and so need no parameter;
  // Command and CommandTaker describe theirs to the tree.
  r.Register<CommandAssault>("CommandAssault");
  r.Register<CommandStopAssault>("CommandStopAssault");
  r.Register<CommandGather>("CommandGather");
  r.Register<CommandStand>("CommandStand");
  r.Register<CommandSquare>("CommandSquare");
  r.Register<CommandLine>("CommandLine");
  r.Register<CommandVFormation>("CommandVFormation");
  r.Register<CommandTaker>("CommandTaker");
  r.Register<CommandTakerInfantry>("CommandTakerInfantry");
  r.Register<CommandTakerArcher>("CommandTakerArcher");
  r.Register<CommandTakerCavalry>("CommandTakerCavalry");
}

}  // namespace hw
