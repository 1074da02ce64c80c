#pragma once
// How trace lines name a character: `<CharacterType>#<id>/<team>`.

#include <string>

namespace hw {

class Character;

std::string TraceWho(const Character& c);

}  // namespace hw
