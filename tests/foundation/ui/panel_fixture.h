#pragma once
// A scene with its UI root and the surviving managers (the game manager keeps the frame clock
// the pop message counts with), resources from an empty folder so every panel, the dialog, the
// pop message and the flow texts are made in code, and frames of a quarter second, which add
// up exactly.

#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_build.h"
#include "engine_fixture.h"
#include "foundation/game_manager.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/register.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/flow_text.h"
#include "foundation/ui/ui_manager.h"
#include "temp_dir.h"

namespace panel_testing {

inline constexpr float kFrame = 0.25f;

class PanelTest : public testing_support::EngineTest {
 protected:
  PanelTest() : prefs(eng::Prefs::InMemory()), resources(dir.path()) {
    eng::Prefs::SetCurrent(prefs.get());
    eng::ui::RegisterComponentClasses();
    hw::RegisterFoundationComponents();
    hw::ResourceCache::ReleaseAll();
    hw::FlowText::m_fBeHitTime = 0.f;
    hw::FlowText::m_fRandom = 0.f;
    hw::TextTable::SetCurrentLanguage(static_cast<int>(hw::Language::English));
    for (const char* name : {"First", "Second"})
      engine.scenes().AddToBuild(name, [](eng::Scene&) { eng::ui::CreateCanvas(eng::GetEngine(), "UIRoot"); });
    engine.scenes().LoadScene(0);
    eng::GameObject* managers = engine.CreateObject("Managers");
    engine.DontDestroyOnLoad(managers);
    managers->AddComponent<hw::GameManager>();
    ui = managers->AddComponent<hw::UIManager>();
  }
  ~PanelTest() override {
    hw::ResourceCache::ReleaseAll();
    hw::UIManager::s_screenParts = {};
    hw::TextTable::SetCurrentLanguage(0);
    eng::Prefs::SetCurrent(nullptr);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  eng::GameObject& Root() { return ui->GetUIRoot()->gameObject(); }

  std::unique_ptr<eng::Prefs> prefs;
  testing_support::TempDir dir;
  eng::Resources resources;
  hw::UIManager* ui = nullptr;
};

}  // namespace panel_testing
