#pragma once
// The quest manager in the sandbox beside the managers it works with (save record, dialogue,
// pop messages) and the HUD, with quests the tests build on any type.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_manager.h"
#include "match/quest.h"
#include "match/quest_manager.h"
#include "platform/sandbox_fixture.h"
#include "ui/in_game_panel.h"

namespace quest_testing {

class QuestTest : public sandbox_testing::SandboxFixture {
 protected:
  QuestTest() {
    eng::GameObject* managers = engine().CreateObject("QuestManagers");
    persist = managers->AddComponent<hw::PersistManager>();
    persist->Init();
    dialogue = managers->AddComponent<hw::DialogueManager>();
    ui = managers->AddComponent<hw::UIManager>();
    quests = managers->AddComponent<hw::QuestManager>();
    hud = engine().CreateObject("InGamePanel")->AddComponent<hw::InGamePanel>();
  }
  ~QuestTest() override {
    owned.clear();  // before the manager goes
    hw::QuestManager::s_questPanelShowing = nullptr;
  }

  eng::Engine& engine() { return sandbox->engine(); }

  hw::Quest& Make(hw::EQuestType type, const std::string& name) {
    owned.push_back(std::make_unique<hw::Quest>(type));
    owned.back()->m_sName = name;
    return *owned.back();
  }
  static hw::EQuestType Type(int value) { return static_cast<hw::EQuestType>(value); }

  // The quest names of the player's log, in order.
  std::vector<std::string> Log() const {
    std::vector<std::string> names;
    for (const hw::Quest* q : quests->m_pPlayerQuestList) names.push_back(q->m_sName);
    return names;
  }
  // The pop message up now and those waiting, in order.
  std::vector<std::string> Pops() const {
    std::vector<std::string> texts;
    if (ui->m_bPopMessageShowing && ui->m_pPopMessageText) texts.push_back(ui->m_pPopMessageText->text());
    for (const hw::PopMessageRequest& r : ui->m_pPopMessageQueue) texts.push_back(r.m_sText);
    return texts;
  }
  // The HUD's quest text as shown: empty while its object is hidden.
  std::string HudText() const {
    const eng::ui::Text* text = hud->m_pQuestText.Get();
    return text && text->gameObject().activeSelf() ? text->text() : std::string();
  }

  hw::PersistManager* persist = nullptr;
  hw::DialogueManager* dialogue = nullptr;
  hw::UIManager* ui = nullptr;
  hw::QuestManager* quests = nullptr;
  hw::InGamePanel* hud = nullptr;
  std::vector<std::unique_ptr<hw::Quest>> owned;
};

}  // namespace quest_testing
