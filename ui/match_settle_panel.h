#pragma once
// The settlement panel a round end opens with the winning team: victory or defeat with its
// sound, every character's kills in a table (team A, then team B, most rival kills first), the
// match counted. The game's own panel, MatchSettlePanelHarlowin, also moves the ladder score,
// asks for the advert of a win and loads the lobby in the background, held until the panel
// closes: its close lets the lobby replace the match.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/scroll_list.h"
#include "foundation/ui/scroll_view_ui_base.h"

namespace eng {
class AsyncOperation;
class AudioClip;
class AudioSource;
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

struct MatchSettleData;
class MatchSettlePanel;

class MatchSettleRow : public eng::ui::ScrollCell {
 public:
  eng::Handle<eng::ui::Text> m_pText;
  eng::Handle<MatchSettlePanel> m_pMatchSettlePanel;

  // The record's line: green for the player's own, else its team's colour.
  void SetInfo(int index, const MatchSettleData& record, MatchSettlePanel* panel);

  static void Reflect(eng::FieldTable& t);
};

class MatchSettlePanel : public ScrollViewUIBase {
 public:
  // The close button of the panel made in code, named after its operation.
  static constexpr const char* kCloseButtonName = "OnClose";

  std::shared_ptr<eng::AsyncOperation> m_pLobbySceneLoad;  // held until the panel closes
  eng::Handle<eng::GameObject> m_pVictoryGo, m_pDefeatGo;
  eng::Handle<eng::AudioSource> m_pAudioSource;
  std::shared_ptr<const eng::AudioClip> m_pWinAudioClip, m_pLoseAudioClip;
  eng::Handle<eng::GameObject> m_pEffectTrans;
  std::vector<std::shared_ptr<MatchSettleData>> m_pSettleDataList;  // the rows, in order

  // args[0]: the winning team. Victory or defeat with its clip, the HUD and minimap hidden,
  // the match counted.
  void InitArgs(const UIArgs& args) override;
  // The rows from the game manager's records: team A then team B, each by rival kills, most
  // first; other teams are not shown. The list reloads at its top.
  virtual void BuildSettleList();
  // The settlement's gold multiplier reward calls it; nothing to settle in gold here.
  virtual void CoinSettlement() {}
  // A negative ladder score becomes 0; the score is stored.
  void AfterInit();
  // The base close, then the held lobby load may activate.
  void DisablePanel() override;

  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;
  // Builds the panel in code when its object brings no list.
  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);

 protected:
  // Whether the last InitArgs was a win for the player's team.
  bool m_bWin = false;

 private:
  void Build();
};

class MatchSettlePanelHarlowin : public MatchSettlePanel {
 public:
  static constexpr int kWinLadderScore = 15;
  static constexpr int kLossLadderScore = -5;
  static constexpr float kInterstitialDelay = 0.5f;

  // Asks for the settlement's interstitial advert after the seconds; unbound, none is asked.
  static inline std::function<void(float seconds)> s_showInterstitialAfter;

  // The general settlement, the advert and ladder score, the lobby load, the table, AfterInit.
  void InitArgs(const UIArgs& args) override;
};

// Settlement panels of other editions: the same panel.
class MatchSettlePanelEdition1 : public MatchSettlePanel {
 public:
  eng::Handle<eng::GameObject> m_pChickenDefeatTempGo;
  static void Reflect(eng::FieldTable& t);
};
class MatchSettlePanelEdition2 : public MatchSettlePanel {};
class MatchSettlePanelEdition3 : public MatchSettlePanel {};
class MatchSettlePanelEdition4 : public MatchSettlePanel {};
class MatchSettlePanelEdition5 : public MatchSettlePanel {};
class MatchSettlePanelEdition6 : public MatchSettlePanel {};
class MatchSettlePanelEdition7 : public MatchSettlePanel {};
class MatchSettlePanelEdition8 : public MatchSettlePanel {};
class MatchSettlePanelEdition9 : public MatchSettlePanel {};

}  // namespace hw
