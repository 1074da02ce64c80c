#include "ui/register.h"

#include "engine/core/component_registry.h"
#include "ui/in_game_panel.h"
#include "ui/match_settle_panel.h"
#include "ui/narrat_panel.h"
#include "ui/smart_button.h"
#include "ui/talk_panel.h"

namespace hw {

void RegisterUIComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<SmartButton>("SmartButton");
  r.Register<SmartButtonPenetratePad>("SmartButtonPenetratePad");
  r.Register<InGamePanel>("InGamePanel");
  r.Register<MatchSettleRow>("MatchSettleRow");
  r.Register<MatchSettlePanelHarlowin>("MatchSettlePanelHarlowin");
  // The settlement's panel id opens the game's own settlement.
  r.Register<MatchSettlePanelHarlowin>("MatchSettlePanel");
  r.Register<MatchSettlePanelEdition1>("MatchSettlePanelEdition1");
  r.Register<MatchSettlePanelEdition2>("MatchSettlePanelEdition2");
  r.Register<MatchSettlePanelEdition3>("MatchSettlePanelEdition3");
  r.Register<MatchSettlePanelEdition4>("MatchSettlePanelEdition4");
  r.Register<MatchSettlePanelEdition5>("MatchSettlePanelEdition5");
  r.Register<MatchSettlePanelEdition6>("MatchSettlePanelEdition6");
  r.Register<MatchSettlePanelEdition7>("MatchSettlePanelEdition7");
  r.Register<MatchSettlePanelEdition8>("MatchSettlePanelEdition8");
  r.Register<MatchSettlePanelEdition9>("MatchSettlePanelEdition9");
  r.Register<NarratPanel>("NarratPanel");
  r.Register<TalkPanel>("TalkPanel");
}

}  // namespace hw
