#pragma once
// The shared transition table of the animation-state machine, built from animator parameter
// names: a trigger named "<From>To<To>" leads from state From to state To, so the animator's own
// names are the table's only source.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "characters/character_types.h"

namespace eng {
struct AnimatorParameter;
}

namespace hw {

// One row per state value None..KnockDoor; End is no state of the animator.
inline constexpr int kTransitionRows = 31;

// The three shared tables, by reference: the characters' own, or a caller's (the dump).
struct TransitionTables {
  std::map<std::int32_t, CharacterState>& stateHashToState;
  std::map<std::string, std::int32_t, std::less<>>& stateNameToHash;
  std::vector<std::vector<std::int32_t>>& rows;  // kTransitionRows rows; an empty row is none
};

// Adds the transitions the parameters name, in their order; what the tables hold already stays.
void AddTransitions(const std::vector<eng::AnimatorParameter>& parameters, const TransitionTables& tables);

}  // namespace hw
