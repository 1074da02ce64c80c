// The hand-over of focus and move work from tasks to their character.

#include "ai/frame/position_calculators.h"

#include <utility>

#include "characters/character.h"

namespace hw {

std::int32_t AddCalculateAction(Character& character, std::function<void()> calculate) {
  character.m_pCalculateActionList.push_back(std::move(calculate));
  return static_cast<std::int32_t>(character.m_pCalculateActionList.size()) - 1;
}

namespace {

void Install(Character& character, std::int32_t nodeId, std::function<void()>& slot) {
  auto* list = &character.m_pCalculateActionList;
  if (nodeId < 0 || static_cast<std::size_t>(nodeId) >= list->size()) return;
  // The slot calls the entry through the list (a pointer and an index fit the function's own
  // storage), so installing allocates nothing whatever the task bound.
  const auto index = static_cast<std::size_t>(nodeId);
  slot = [list, index] { (*list)[index](); };
}

}  // namespace

void InstallFocusCalculator(Character& character, std::int32_t nodeId) {
  Install(character, nodeId, character.m_pCalculateFocusPos);
}

void InstallMoveCalculator(Character& character, std::int32_t nodeId) {
  Install(character, nodeId, character.m_pCalculateMovePos);
}

}  // namespace hw
