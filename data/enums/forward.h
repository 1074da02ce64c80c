#pragma once
// Enumerations that records of this folder hold but whose values belong to other tables: declared
// here with their underlying type only, so a record can hold one before its table exists. The
// full declaration (an enumeration table) must keep the same underlying type. A value-initialised
// field reads 0, which is `None` in each of them.

#include <cstdint>

namespace hw {

enum class EMagicType : std::int32_t;      // magics and skill slots
enum class ECharacterType : std::int32_t;  // character kinds
enum class EVehicleType : std::int32_t;    // vehicle kinds
enum class EPropType : std::int32_t;       // prop kinds
enum class BuffType : std::int32_t;        // the playing-buff kinds of a character
enum class ESceneName : std::uint16_t;     // map scene names
enum class ETalentGrowType : std::uint8_t;  // how a character's talents grow (the characters' table)
enum class ESpecialCharacter : std::uint8_t;  // the special kind of a character record (Hero, ...)
enum class EProfessionType : std::int32_t;  // the profession of a character record
enum class ERarity : std::int32_t;          // the rarity of a character record
enum class ECommandType : std::int32_t;     // the squad command bits

}  // namespace hw
