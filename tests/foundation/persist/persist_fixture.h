#pragma once
// A running engine with an in-memory preference store, a fresh static state with a few item
// records, the character and scene tables answered as the game's tables do, pop messages
// recorded, and the persist manager on a managers object.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/static_info.h"
#include "engine/core/layers.h"
#include "engine/prefs/prefs.h"
#include "engine_fixture.h"
#include "foundation/enum_traits.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_services.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "engine/ui/graphic.h"

namespace testing_support {

// The character types of the table: 1 to 21. EriSchooluniform (6) has a backpack of 15.
inline std::optional<hw::CharacterStartValues> TestCharacterStart(hw::ECharacterType type) {
  const auto v = static_cast<int>(type);
  if (v < 1 || v > 21) return std::nullopt;
  return hw::CharacterStartValues{140.f, 8.f, 200.f, 15};
}

inline constexpr const char* kSceneNames[] = {"None",          "BuildLevel_12",     "FrozenFortress_14",
                                              "JapaneseStreet_15", "MedievalVillage_16", "Road_16",
                                              "Toybox_17",     "DesertAssault_18",  "MiddleEast_21",
                                              "Wasteland_22",  "RetroOffice_23"};

class PersistTest : public EngineTest {
 protected:
  PersistTest() : prefs(eng::Prefs::InMemory()) {
    eng::Prefs::SetCurrent(prefs.get());
    hw::Singleton<hw::StaticInfo>::ResetForTests();
    eng::Layers::ResetForTests();
    hw::StaticInfo::Instance().Init();
    Register(hw::EItemType::AK47, 300);
    Register(hw::EItemType::Medkit, 0);
    Register(hw::EItemType::Bow, 100);
    Register(hw::EItemType::HeavyBag, 0).m_iSpace = 4;
    // The graded kinds the work table and the blacksmith name.
    for (hw::EItemType formula : hw::PersistManager::KnownFormulas())
      if (!hw::StaticInfo::Instance().m_pItemInitialData.Contains(formula)) Register(formula, 0);
    hw::TextTable::SetCurrentLanguage(static_cast<int>(hw::Language::English));
    hw::PersistServices::characterStart = TestCharacterStart;
    hw::PersistServices::sceneNameValue = [](std::string_view name) -> std::optional<std::int32_t> {
      for (int i = 1; i <= 10; ++i)
        if (name == kSceneNames[i]) return i;
      return std::nullopt;
    };
    hw::PersistServices::isSceneNameValue = [](std::int32_t v) { return v >= 1 && v <= 10; };
    managers = engine.CreateObject("Managers");
    engine.DontDestroyOnLoad(managers);
    ui = managers->AddComponent<hw::UIManager>();
  }
  ~PersistTest() override {
    hw::PersistManager::SetRunningMatch(nullptr);
    hw::PersistServices::characterStart = nullptr;
    hw::PersistServices::sceneNameValue = nullptr;
    hw::PersistServices::isSceneNameValue = nullptr;
    hw::PersistServices::pickRandomTypes = nullptr;
    eng::Prefs::SetCurrent(nullptr);
    hw::Singleton<hw::StaticInfo>::ResetForTests();
    eng::Layers::ResetForTests();
  }

  static hw::ItemInitial& Register(hw::EItemType type, std::int32_t endure) {
    auto record = std::make_shared<hw::ItemInitial>();
    record->m_eItemType = type;
    record->m_iEndure = endure;
    record->m_iStackLimit = 30;
    hw::ItemInitial& r = *record;
    hw::RegisterItemInitial(std::move(record));
    return r;
  }

  // A fresh manager (the one before destroyed at once), initialised as start-up does.
  hw::PersistManager& Start() {
    if (manager) engine.DestroyImmediate(manager);
    manager = managers->AddComponent<hw::PersistManager>();
    manager->Init();
    return *manager;
  }

  std::string Stored() const { return prefs->GetString(hw::PersistManager::kSaveKey); }

  // The pop message up, then those waiting behind it.
  std::vector<std::string> Pops() const {
    std::vector<std::string> out;
    const eng::ui::Text* up = ui->m_pPopMessageText.Get();
    if (ui->m_bPopMessageShowing && up) out.push_back(up->text());
    for (const hw::PopMessageRequest& r : ui->m_pPopMessageQueue) out.push_back(r.m_sText);
    return out;
  }
  void ClearPops() {
    ui->m_pPopMessageQueue.clear();
    ui->m_bPopMessageShowing = false;
  }

  std::unique_ptr<eng::Prefs> prefs;
  eng::GameObject* managers = nullptr;
  hw::UIManager* ui = nullptr;
  hw::PersistManager* manager = nullptr;
};

}  // namespace testing_support
