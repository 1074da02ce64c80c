#pragma once
// A running engine with an in-memory preference store, a fresh static state with a few item
// records, the character and scene tables answered as the game's tables do, pop messages
// recorded, and the persist manager on a managers object.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/character_initial.h"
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

// Character records for the types 1 to 21, each with health 140, stamina 8, mana 200 and a
// backpack of 15, as the soldier kinds have.
inline void RegisterTestCharacters() {
  for (int v = 1; v <= 21; ++v) {
    auto c = std::make_shared<hw::CharacterInitial>();
    c->m_eCharacterType = static_cast<hw::ECharacterType>(v);
    c->SetHealth(140.f);
    c->m_fStamina = 8.f;
    c->m_fMana = 200.f;
    c->m_iBackPackCount = 15;
    hw::StaticInfo::Instance().m_pCharacterInitialData.Add(c->m_eCharacterType, c);
  }
}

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
    RegisterTestCharacters();
    managers = engine.CreateObject("Managers");
    engine.DontDestroyOnLoad(managers);
    ui = managers->AddComponent<hw::UIManager>();
  }
  ~PersistTest() override {
    hw::PersistManager::SetRunningMatch(nullptr);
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
