#pragma once
// The lobby with its character panels at hand: a small roster, the menu's openers, taps on rows
// by name and on the detail box's buttons, and character records changed for one test only.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/character_initial.h"
#include "data/enums/squad_commands.h"
#include "data/static_info.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "item_panels_fixture.h"
#include "language_scope.h"
#include "ui/character_detail.h"
#include "ui/character_lists.h"
#include "ui/hero_panel.h"

namespace character_panels_testing {

using eng::ui::DriveResult;

class CharacterPanelsTest : public item_panels_testing::ItemPanelsTest {
 protected:
  ~CharacterPanelsTest() override {
    for (const auto& restore : restores) restore();
    hw::CharacterDetailSubPanel::s_requestHeroAdvert = savedAdvert;
    hw::CharacterContainer::m_iSortDirection = -1;
  }

  // A saved partner after the player.
  hw::CharacterPersist& AddPartner(std::int32_t id, hw::ECharacterType type, bool hidden = false) {
    auto partner = std::make_shared<hw::CharacterPersist>();
    partner->m_iId = id;
    partner->m_eCharacterType = type;
    partner->Hidden = hidden;
    persist().m_pCharacterPersistList.push_back(partner);
    return *partner;
  }

  // The table's record of the type, changed for this test only.
  hw::CharacterInitial& Record(hw::ECharacterType type) {
    hw::CharacterInitial& record = *hw::StaticInfo::Instance().m_pCharacterInitialData.Find(type)->get();
    restores.push_back([&record, copy = record] { record = copy; });
    return record;
  }

  static void SetCoins(std::int32_t coins) { hw::PlayerProgress::Instance().SetCoin(coins); }
  static std::int32_t Coins() { return hw::PlayerProgress::Instance().GetCoin(); }

  // A button of the lobby's menu, then a frame.
  void Menu(const char* button) {
    hw::Lobby* lobby = hw::Lobby::Instance();
    ASSERT_NE(lobby, nullptr);
    ui().ActiveLobbyPanel(true);
    ASSERT_EQ(eng::ui::UIDriver(*lobby->m_pRootContainer).Click(button), DriveResult::Ok) << button;
    engine().Step();
  }

  // The seconds a pop message of that text is up for or waits to be (negative: none).
  static float PopSeconds(std::string_view text) {
    const hw::UIManager& m = ui();
    for (const hw::PopMessageRequest& r : m.m_pPopMessageQueue)
      if (r.m_sText == text) return r.m_fTime;
    const eng::ui::Text* up = m.m_pPopMessageText.Get();
    return m.m_bPopMessageShowing && up && up->text() == text ? m.m_fPopMessageTime : -1.f;
  }
  static bool Popped(std::string_view text) { return PopSeconds(text) >= 0.f; }

  static bool lobbyRootShown() {
    const hw::Lobby* lobby = hw::Lobby::Instance();
    return lobby && lobby->m_pRootContainer && lobby->m_pRootContainer->activeSelf();
  }

  // Taps the shown object of that name under the panel, then a frame.
  void TapNamed(hw::UIBase& panel, const std::string& name) {
    eng::GameObject* target = Find(panel.gameObject(), name);
    ASSERT_NE(target, nullptr) << name;
    ASSERT_EQ(eng::ui::UIDriver(*target).Click(""), DriveResult::Ok) << name;
    engine().Step();
  }

  // Whether the panel shows an object of that name.
  static bool Showing(hw::UIBase& panel, const std::string& name) { return Find(panel.gameObject(), name) != nullptr; }

  template <class Panel>
  static hw::CharacterDetailSubPanel& Box(Panel& panel) {
    return *panel.m_pCharacterDetailSubPanel.Get();
  }

  testing_support::LanguageScope english;
  std::vector<std::function<void()>> restores;
  std::function<void(hw::ECharacterType)> savedAdvert = hw::CharacterDetailSubPanel::s_requestHeroAdvert;
};

}  // namespace character_panels_testing
