#pragma once
// The game booted into the lobby with the item panels at hand: small slot lists, the lobby's
// depository button, taps on grid cells by slot index through the pointer routing.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/boot_fixture.h"
#include "combat/items/slot_lists.h"
#include "data/stack_item.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_driver.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/ui/ui_manager.h"
#include "platform/lobby.h"
#include "ui/backpack_panel.h"
#include "ui/choose_partner_panel.h"
#include "ui/stack_container.h"

namespace item_panels_testing {

using Contents = std::initializer_list<std::pair<hw::EItemType, int>>;

// A list of slots of those types and counts (None for an empty slot).
inline std::vector<hw::StackItem> Slots(Contents contents) {
  std::vector<hw::StackItem> slots;
  for (const auto& [type, count] : contents) {
    slots.emplace_back(static_cast<std::int32_t>(slots.size()));
    if (type != hw::EItemType::None) {
      slots.back().SetItemType(type);
      slots.back().m_iCount = count;
    }
  }
  return slots;
}

inline std::vector<hw::StackItem> EmptySlots(int n) {
  std::vector<hw::StackItem> slots;
  for (int i = 0; i < n; ++i) slots.emplace_back(i);
  return slots;
}

class ItemPanelsTest : public boot_testing::BootTest {
 protected:
  ItemPanelsTest() {
    prefs->SetInt("PrivacyPolicy", 1);
    Start();
    host->engine().Step();
  }
  ~ItemPanelsTest() override {
    hw::ChoosePartnerPanel::m_iSelectedId = 0;
    hw::StackItemContainer::m_pSelectedStackItem = nullptr;
    if (host) host->engine().time().timeScale = 1.f;
  }

  eng::Engine& engine() { return host->engine(); }
  static hw::UIManager& ui() { return *hw::UIManager::Instance(); }
  static hw::PersistManager& persist() { return *hw::PersistManager::Instance(); }
  static std::vector<hw::StackItem>& Backpack() { return *hw::SlotLists::GetSelectedCharacterBackPack(); }
  static std::vector<hw::StackItem>& Depository() { return persist().m_pDepositoryPersistList; }

  template <class T>
  static T* Shown(hw::EUIType type) {
    return ui().GetActiveUIBase<T>(type);
  }

  // The lobby's depository button, then a frame.
  void OpenDepository() {
    hw::Lobby* lobby = hw::Lobby::Instance();
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(eng::ui::UIDriver(*lobby->m_pRootContainer).Click("ShowDepositoryPanel"), eng::ui::DriveResult::Ok);
    engine().Step();
  }
  // Depository and backpack with those contents, opened by the lobby's button.
  void Open(std::vector<hw::StackItem> depository, std::vector<hw::StackItem> backpack) {
    Depository() = std::move(depository);
    Backpack() = std::move(backpack);
    OpenDepository();
    depot = Shown<hw::DepositoryPanel>(hw::EUIType::DepositoryPanel);
    pack = Shown<hw::BackPackPanel>(hw::EUIType::BackPackPanel);
    ASSERT_TRUE(depot && pack) << "the depository opens with the backpack";
  }
  hw::DepositoryPanel* depot = nullptr;
  hw::BackPackPanel* pack = nullptr;

  // Taps by slot index, also for match fixtures of their own.
 public:
  // The shown cell of the slot index under the panel.
  static eng::GameObject* Slot(hw::UIBase& panel, int index) { return Find(panel.gameObject(), "Slot" + std::to_string(index)); }

  static eng::ui::DriveResult Tap(hw::UIBase& panel, int index) {
    eng::GameObject* cell = Slot(panel, index);
    if (!cell) return eng::ui::DriveResult::NotFound;
    return eng::ui::UIDriver(*cell).Click("");
  }
  static eng::ui::DriveResult Tap(hw::UIBase& panel, const std::string& path) {
    return eng::ui::UIDriver(panel.gameObject()).Click(path);
  }

 protected:

  // The pop message put up or waiting last.
  static std::string LastPop() {
    const hw::UIManager& m = ui();
    if (!m.m_pPopMessageQueue.empty()) return m.m_pPopMessageQueue.back().m_sText;
    const eng::ui::Text* text = m.m_pPopMessageText.Get();
    return m.m_bPopMessageShowing && text ? text->text() : std::string();
  }

 protected:
  // The shown object of that name under `from`, depth first.
  static eng::GameObject* Find(eng::GameObject& from, const std::string& name) {
    for (eng::Transform* child : from.transform().children()) {
      eng::GameObject& o = child->gameObject();
      if (!o.activeInHierarchy()) continue;
      if (o.name() == name) return &o;
      if (eng::GameObject* found = Find(o, name)) return found;
    }
    return nullptr;
  }
};

}  // namespace item_panels_testing
