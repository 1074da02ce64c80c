#pragma once
// One character turned into another: the dog form's start and its end both put a character of
// another type in a body's place, under the same id and with the same health, stamina, mana and
// name.

#include <string>
#include <vector>

#include "data/enums/forward.h"
#include "foundation/team.h"

namespace hw {

class Character;
class StackItem;

// The body goes back to its pool first (its id is then free), then the match makes a character of
// `type` under that id with the body's place, revive, clone and summon flags and persisted record,
// the given backpack, team and label name, and the body's health, stamina and mana. When the id is
// the player's, the new character becomes the selected role and the HUD follows it. None when the
// match makes none; nothing happens without a match or while it is torn down.
Character* ChangeBody(Character& body, ECharacterType type, ETeam team, const std::vector<StackItem>& slots,
                      const std::string& name);

}  // namespace hw
