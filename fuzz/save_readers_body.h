#pragma once
// What the fuzz target does with one input, shared with the test that replays the corpus: the
// save reader and the level-unlock reader take the bytes, and whatever they accept must write
// and read back to the same text.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/static_info.h"
#include "engine/serial/json_record.h"
#include "foundation/persist/level_unlocks.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/save_reader.h"

namespace fuzz_support {

// A few item records (wear, a bag) and character records, so that the checks that depend on
// them run too.
inline void InstallSaveTables() {
  if (hw::StaticInfo::Instance().m_pItemInitialData.empty()) {
    auto add = [](hw::EItemType type, std::int32_t endure, std::int32_t space) {
      auto record = std::make_shared<hw::ItemInitial>();
      record->m_eItemType = type;
      record->m_iEndure = endure;
      record->m_iSpace = space;
      record->m_iStackLimit = 10;
      hw::RegisterItemInitial(std::move(record));
    };
    add(hw::EItemType::Bow, 100, 0);
    add(hw::EItemType::AK47, 300, 0);
    add(hw::EItemType::Medkit, 0, 0);
    add(hw::EItemType::HeavyBag, 0, 4);
  }
  if (hw::StaticInfo::Instance().m_pCharacterInitialData.empty()) {
    for (int v = 1; v <= 20; ++v) {  // every kind but Crocodile1, so that a missing record is met too
      auto c = std::make_shared<hw::CharacterInitial>();
      c->m_eCharacterType = static_cast<hw::ECharacterType>(v);
      c->SetHealth(140.f);
      c->m_iBackPackCount = 15;
      hw::StaticInfo::Instance().m_pCharacterInitialData.Add(c->m_eCharacterType, c);
    }
  }
}

[[noreturn]] inline void Fail() { std::abort(); }

inline void ExerciseSaveReaders(std::string_view input) {
  hw::PersistDataList record;
  const hw::SaveReadReport report = hw::ReadSaveText(input, record);
  if (report.loaded()) {
    const std::string text = eng::serial::ToText(record);
    if (text != eng::serial::Dump(eng::serial::ToJson(record))) Fail();
    hw::PersistDataList again;
    const hw::SaveReadReport second = hw::ReadSaveText(text, again);
    if (!second.loaded() || !second.problems.empty() || eng::serial::ToText(again) != text) Fail();
  }

  hw::LevelUnlockDict dict;
  std::string error;
  if (hw::level_unlocks::Decode(input, dict, error)) {
    hw::LevelUnlockDict back;
    if (!hw::level_unlocks::Decode(hw::level_unlocks::Encode(dict), back, error) || back.size() != dict.size()) Fail();
  }
  const std::vector<std::uint8_t> bytes(input.begin(), input.end());
  hw::LevelUnlockDict fromBytes;
  if (hw::level_unlocks::FromBytes(bytes, fromBytes, error)) {
    hw::LevelUnlockDict back;
    if (!hw::level_unlocks::FromBytes(hw::level_unlocks::ToBytes(fromBytes), back, error) ||
        back.size() != fromBytes.size())
      Fail();
  }
}

}  // namespace fuzz_support
