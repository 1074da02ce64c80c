#pragma once
// What the save record takes from the data tables: the start values of a character type (the
// character table), the scene names that key build records (ESceneName), and the garrison
// picks of a new town, which belong to the characters' weighted picks and are filled in by the
// game's wiring once those exist (until then a new town starts without garrison).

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
  static std::optional<CharacterStartValues> CharacterStart(ECharacterType type);
  // Whether the character table has been built (checks against it are made only then).
  static bool CharacterTableBuilt();
  // The ESceneName value of a map scene name; none for None and for a name that is not one.
  static std::optional<std::int32_t> SceneNameValue(std::string_view name);
  // Whether a value is a declared ESceneName other than None.
  static bool IsSceneNameValue(std::int32_t value);
  // n random picks from the list, skipping None.
  static inline std::function<std::vector<ECharacterType>(const std::vector<ECharacterType>&, std::int32_t)>
      pickRandomTypes;
};

}  // namespace hw
