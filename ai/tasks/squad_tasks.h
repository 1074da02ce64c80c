#pragma once
// Registers what the squads think with: the health, magic, team and squad conditionals, the
// formation moves and the command tasks.

namespace hw {

void RegisterSquadTasks();

}  // namespace hw
