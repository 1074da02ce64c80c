/*
 * Takes the unlock dictionaries to stored text and back in two stages: records to schema bytes,
 * then bytes to decimal numbers. Weapon unlocks take the same road by first becoming a dictionary
 * keyed by item type name. The readers run the stages in reverse and build each result in a local,
 * moving it to the caller's argument as the last step.
 */
#include "foundation/persist/level_unlocks.h"

#include "engine/serial/binary.h"
#include "foundation/enum_traits.h"

namespace hw::level_unlocks {
namespace {

struct Entry {
  std::string m_sSceneName;
  ADUnLock m_pUnlock;
  template <class A>
  void Visit(A& a) {
    a("m_sSceneName", m_sSceneName);
    a("m_pUnlock", m_pUnlock);
  }
};

struct Records {
  std::uint32_t m_iSchema = kSchemaVersion;
  std::vector<Entry> m_pEntries;
  template <class A>
  void Visit(A& a) {
    a("m_iSchema", m_iSchema);
    a("m_pEntries", m_pEntries);
  }
};

constexpr eng::serial::BinaryLimits kLimits{kMaxBytes, kMaxEntries, kMaxNameBytes};

}  // namespace

std::vector<std::uint8_t> ToBytes(const LevelUnlockDict& dict) {
  Records records;
  records.m_pEntries.reserve(dict.size());
  for (const auto& [name, unlock] : dict) records.m_pEntries.push_back({name, unlock});
  return eng::serial::ToBytes(records);
}

bool FromBytes(std::span<const std::uint8_t> bytes, LevelUnlockDict& dict, std::string& error) {
  Records records;
  if (const auto r = eng::serial::FromBytes(bytes, records, kLimits); !r) {
    error = r.error;
    return false;
  }
  // A mismatch is reported here once the bytes have been read in today's layout; bytes laid out
  // differently may already have failed above with the reader's own message.
  if (records.m_iSchema != kSchemaVersion) {
    error = "schema " + std::to_string(records.m_iSchema) + " is not " + std::to_string(kSchemaVersion);
    return false;
  }
  LevelUnlockDict read;
  for (auto& e : records.m_pEntries) read.Add(e.m_sSceneName, e.m_pUnlock);
  dict = std::move(read);
  return true;
}

std::string BytesToText(std::span<const std::uint8_t> bytes, char separator) {
  std::string text;
  // A byte takes at most three digits and one separator, so the text does not outgrow this
  // reserve.
  text.reserve(bytes.size() * 4);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) text += separator;
    text += std::to_string(bytes[i]);
  }
  return text;
}

bool TextToBytes(std::string_view text, std::vector<std::uint8_t>& bytes, std::string& error, char separator) {
  // The same four characters per byte bound the text before it is parsed: 65536 * 4 = 262144
  // characters.
  if (text.size() > kMaxBytes * 4) {
    error = "a text of " + std::to_string(text.size()) + " characters is longer than the limit";
    return false;
  }
  std::vector<std::uint8_t> out;
  std::size_t start = 0;
  for (std::size_t piece = 0;; ++piece) {
    // With no separator left, find gives npos and min turns it into the text's end, which marks
    // the last piece. "1=0=255" gives the pieces 0 to 1, 2 to 3 and 4 to 7. An empty text, or one
    // ending in a separator, gives an empty piece and is refused.
    const std::size_t end = std::min(text.find(separator, start), text.size());
    const std::string_view part = text.substr(start, end - start);
    unsigned value = 0;
    // Three digits keep the value at 999 or less. A longer piece may wrap the unsigned value, but
    // is already refused here.
    bool ok = !part.empty() && part.size() <= 3;
    for (char c : part) {
      if (c < '0' || c > '9') ok = false;
      else value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (!ok || value > 255) {
      error = "piece " + std::to_string(piece + 1) + " ('" + std::string(part.substr(0, 16)) +
              "') is not a number from 0 to 255";
      return false;
    }
    out.push_back(static_cast<std::uint8_t>(value));
    if (end == text.size()) break;
    start = end + 1;
  }
  bytes = std::move(out);
  return true;
}

std::string Encode(const LevelUnlockDict& dict) { return BytesToText(ToBytes(dict)); }

bool Decode(std::string_view text, LevelUnlockDict& dict, std::string& error) {
  std::vector<std::uint8_t> bytes;
  return TextToBytes(text, bytes, error) && FromBytes(bytes, dict, error);
}

std::string EncodeWeapons(const WeaponUnlockDict& dict) {
  LevelUnlockDict named;
  for (const auto& [type, unlock] : dict) named.Add(std::string(EnumName(type)), unlock);
  return BytesToText(ToBytes(named), kWeaponSeparator);
}

bool DecodeWeapons(std::string_view text, WeaponUnlockDict& dict, std::string& error) {
  std::vector<std::uint8_t> bytes;
  LevelUnlockDict named;
  if (!TextToBytes(text, bytes, error, kWeaponSeparator) || !FromBytes(bytes, named, error)) return false;
  WeaponUnlockDict read;
  for (const auto& [name, unlock] : named) {
    const std::optional<EItemType> type = EnumFromName<EItemType>(name);
    if (!type || *type == EItemType::None) {
      error = "'" + name.substr(0, 32) + "' is no item type";
      return false;
    }
    read.Add(*type, unlock);
  }
  dict = std::move(read);
  return true;
}

}  // namespace hw::level_unlocks
