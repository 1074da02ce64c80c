#pragma once
// Services of tables that the save record needs and that come from parts of the game built after
// it: the character table (start values of a character type), the scene names of build records
// and the garrison picks of a new town. The game's wiring fills them; an empty one answers "not
// known" and the save skips what depends on it (logged where it matters).

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "data/enums/forward.h"

namespace hw {

// What a new record takes from its type's character record.
struct CharacterStartValues {
  float m_fHealth = 0.f;
  float m_fStamina = 0.f;
  float m_fMana = 0.f;
  std::int32_t m_iBackPackCount = 0;  // base number of backpack slots
};

struct PersistServices {
  // The start values of a character type; none for a type without character record.
  static inline std::function<std::optional<CharacterStartValues>(ECharacterType)> characterStart;
  // The ESceneName value of a map scene name, none for a name that is not one.
  static inline std::function<std::optional<std::int32_t>(std::string_view)> sceneNameValue;
  // Whether a value is a declared ESceneName other than None.
  static inline std::function<bool(std::int32_t)> isSceneNameValue;
  // n random picks from the list, skipping None.
  static inline std::function<std::vector<ECharacterType>(const std::vector<ECharacterType>&, std::int32_t)>
      pickRandomTypes;

  static std::optional<CharacterStartValues> CharacterStart(ECharacterType type) {
    return characterStart ? characterStart(type) : std::nullopt;
  }
};

}  // namespace hw
