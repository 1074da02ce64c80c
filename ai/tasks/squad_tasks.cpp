/*
 * Puts four registration functions behind one call, so that callers need not know which modules
 * the squads' trees draw on.
 */
#include "ai/tasks/squad_tasks.h"

#include "ai/actions/formation_moves.h"
#include "ai/conditionals/health_magic_conditionals.h"
#include "ai/conditionals/squad_conditionals.h"
#include "ai/tasks/command_tasks.h"

namespace hw {

void RegisterSquadTasks() {
  RegisterHealthMagicConditionals();
  RegisterSquadConditionals();
  RegisterCommandTasks();
  RegisterFormationMoves();
}

}  // namespace hw
