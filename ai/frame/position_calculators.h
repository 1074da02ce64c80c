#pragma once
// How focus and move tasks hand their periodic target work to the character: on awake a task
// appends its calculation to the character's list (once per task instance, never removed, so
// an entry lives as long as the tree instance that made it, which the character keeps for its
// life), and on each start it installs that entry as the character's focus or move calculator.
// The role runs the installed calculators on its own frame slots; nothing uninstalls them but
// the next task's start or the role's Init.

#include <cstdint>
#include <functional>

namespace hw {

class Character;

// Appends the calculation; returns its index in the list (the task's m_iNodeId).
std::int32_t AddCalculateAction(Character& character, std::function<void()> calculate);
// Makes the entry the character's focus (or move) calculator; an index outside the list
// installs nothing.
void InstallFocusCalculator(Character& character, std::int32_t nodeId);
void InstallMoveCalculator(Character& character, std::int32_t nodeId);

}  // namespace hw
