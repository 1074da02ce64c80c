#pragma once
// The advert-unlock records of the player's progress and their stored form.
//
// "UnLockLevel" holds the bytes of the records as decimal numbers joined by "=" ("1=0=255" for
// the bytes 1, 0 and 255). The bytes are our own fixed schema in cereal's portable binary form,
// never a graph of stored type names:
//   endianness byte, schema version (uint32, 1), entry count (uint64), then per entry the scene
//   name (uint64 length and bytes) and the adverts needed and watched (int32 each).
// Reading checks every count and length against the limits below before anything is allocated;
// bad text or bytes give an error and leave the records untouched.
//
// "ADWeapon" holds the weapon unlocks in the same schema, each entry named by its item type's
// name, the bytes joined by "_" instead.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/item_types.h"
#include "foundation/ordered_dict.h"

namespace hw {

struct ADUnLock {
  std::int32_t m_iADUnlockCount = 0;  // adverts needed
  std::int32_t m_iADCurrentCount = 0;  // adverts watched

  ADUnLock() = default;
  ADUnLock(std::int32_t unlockCount, std::int32_t currentCount)
      : m_iADUnlockCount(unlockCount), m_iADCurrentCount(currentCount) {}
  // Locked while fewer adverts were watched than needed.
  bool IsLocked() const { return m_iADCurrentCount < m_iADUnlockCount; }

  template <class A>
  void Visit(A& a) {
    a("m_iADUnlockCount", m_iADUnlockCount);
    a("m_iADCurrentCount", m_iADCurrentCount);
  }
};

using LevelUnlockDict = OrderedDict<std::string, ADUnLock>;  // scene name -> unlock, in insertion order
using WeaponUnlockDict = OrderedDict<EItemType, ADUnLock>;   // weapon type -> unlock, in insertion order

namespace level_unlocks {

inline constexpr std::uint32_t kSchemaVersion = 1;
inline constexpr std::size_t kMaxEntries = 1024;
inline constexpr std::size_t kMaxNameBytes = 256;
inline constexpr std::size_t kMaxBytes = 64u << 10;

std::vector<std::uint8_t> ToBytes(const LevelUnlockDict& dict);
// False with `error` set on bytes that are not the schema; `dict` then stays as it was. A
// repeated scene name keeps its first record.
bool FromBytes(std::span<const std::uint8_t> bytes, LevelUnlockDict& dict, std::string& error);

// Bytes as decimal numbers joined by the separator ('=' for levels, '_' for weapons), and back.
// A piece that is not a number from 0 to 255 (1 to 3 digits) is refused.
inline constexpr char kLevelSeparator = '=';
inline constexpr char kWeaponSeparator = '_';
std::string BytesToText(std::span<const std::uint8_t> bytes, char separator = kLevelSeparator);
bool TextToBytes(std::string_view text, std::vector<std::uint8_t>& bytes, std::string& error,
                 char separator = kLevelSeparator);

std::string Encode(const LevelUnlockDict& dict);
bool Decode(std::string_view text, LevelUnlockDict& dict, std::string& error);

// The weapon unlocks. Reading refuses a name that is no item type, so a text from another build
// never credits the wrong weapon; `dict` then stays as it was.
std::string EncodeWeapons(const WeaponUnlockDict& dict);
bool DecodeWeapons(std::string_view text, WeaponUnlockDict& dict, std::string& error);

}  // namespace level_unlocks
}  // namespace hw
