#pragma once
// Granting a magic to a character: at most four slots, made at the first grant and filled in
// order; a magic whose base the character already holds, or a fifth, is ignored; an aura or
// passive starts its unit at once. The roguelike choice's grant refills a slot of a full set.

#include <cstdint>

#include "data/enums/magics.h"

namespace hw {

class Character;
class Magic;

// Gives the template's magic to the character.
void GrantMagic(Character& character, const Magic& tmpl);
// The template of the type (the magic table's), granted; nothing for a type without one.
void GrantMagicOfType(Character& character, EMagicType type);
// Grants the template into a full character's set: the slot at the empty index (the first
// one, 0, once it has passed the last slot) is emptied first, its units ended and its entry removed, so the
// new magic takes that slot.
void GrantReplacingMagic(Character& character, const Magic& tmpl);

}  // namespace hw
