/*
 * Settles a finished match on screen: picks the outcome, fills the kill table and moves the
 * player's ladder score. MatchSettlePanel::InitArgs compares the winning team with the player's
 * and leaves the answer in m_bWin, which MatchSettlePanelHarlowin::InitArgs then reads to choose
 * the score change. The score lives in the PlayerProgress singleton, so AfterInit has to follow
 * the change in order to clamp and store the new value. The table is a sorted list of records
 * shared with GameManager, read back by index as the scroll list asks for rows. The lobby load
 * starts at opening but waits for DisablePanel to let it activate.
 */
#include "ui/match_settle_panel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "characters/character_services.h"
#include "data/static_info.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_geometry.h"
#include "foundation/match_settle_data.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

// Used for both the row's rect and its layout minimum, so the two agree.
constexpr float kRowHeight = 60.f;

eng::ui::Color ToColor(const eng::Vector4& v) { return {v.x, v.y, v.z, v.w}; }

// Adds in 64 bits, where two 32-bit values can't overflow, then clamps to the 32-bit range:
// 2147483640 + 15 gives 2147483647 instead of signed overflow.
std::int32_t AddSaturating(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ---- Row ----

void MatchSettleRow::SetInfo(int, const MatchSettleData& record, MatchSettlePanel* panel) {
  m_pMatchSettlePanel = panel;
  eng::ui::Text* text = m_pText.Get();
  // The panel handle is already stored here; a row without a text just shows nothing.
  if (!text) return;
  text->SetColor(record.m_iId == StaticInfo::PlayerId ? eng::ui::colors::green : ToColor(GameUtil::GetTeamColor(record.m_eTeam)));
  text->SetText(FormatText(TextTable::Text_SettleKillStatsFormat(), record.m_sName, record.m_iRivalKillCount,
                           record.m_iHeadShotCount, record.m_iMeleeKillCount));
}

void MatchSettleRow::Reflect(eng::FieldTable& t) {
  t.Add("m_pText", &MatchSettleRow::m_pText);
  t.Add("m_pMatchSettlePanel", &MatchSettleRow::m_pMatchSettlePanel);
}

// ---- The general panel ----

void MatchSettlePanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  // Stays None when args[0] is missing or isn't an ETeam, so opening goes on after the warning.
  ETeam winner = ETeam::None;
  if (const ETeam* given = UIArg<ETeam>(args, 0)) winner = *given;
  else eng::Log::Warning("the settlement was opened without a winning team: no team won");
  const IMatch* match = IMatch::Instance();
  // Without a match there is no player team to compare, so the result counts as a defeat.
  m_bWin = match && match->m_ePlayerTeam == winner;
  if (eng::GameObject* victory = m_pVictoryGo.Get()) victory->SetActive(m_bWin);
  if (eng::GameObject* defeat = m_pDefeatGo.Get()) defeat->SetActive(!m_bWin);
  // Both choices are lvalues of one type, so the reference binds to the member itself and no
  // shared_ptr is copied.
  const std::shared_ptr<const eng::AudioClip>& clip = m_bWin ? m_pWinAudioClip : m_pLoseAudioClip;

  if (UIManager* ui = UIManager::Instance()) ui->ActiveInGamePanelAndMinimap(false);
  // A missing source or clip leaves the settlement silent; the rest still runs.
  if (eng::AudioSource* source = m_pAudioSource.Get(); source && clip) {
    source->SetClip(clip);
    source->Play();
  }
  PlayerProgress::Instance().AddMatchCount();
}

void MatchSettlePanel::BuildSettleList() {
  std::vector<std::shared_ptr<MatchSettleData>> teamA, teamB;
  if (const GameManager* gm = GameManager::Instance())
    for (const auto& [id, record] : gm->m_pMatchSettleDataDict) {
      if (!record) continue;
      if (record->m_eTeam == ETeam::TeamA) teamA.push_back(record);
      else if (record->m_eTeam == ETeam::TeamB) teamB.push_back(record);
    }
  // The strict comparison gives the sort a valid ordering; >= would break it for equal counts.
  // With stable_sort, ties keep the order in which the dictionary was walked.
  const auto mostRivalKillsFirst = [](const std::shared_ptr<MatchSettleData>& a,
                                      const std::shared_ptr<MatchSettleData>& b) {
    return a->m_iRivalKillCount > b->m_iRivalKillCount;
  };
  std::stable_sort(teamA.begin(), teamA.end(), mostRivalKillsFirst);
  std::stable_sort(teamB.begin(), teamB.end(), mostRivalKillsFirst);
  // Team A with 2 and 5 kills and team B with 7 gives 5, 2, 7: the teams are never mixed by kills.
  // The shared pointers keep the records alive while the table lists them.
  m_pSettleDataList = std::move(teamA);
  m_pSettleDataList.insert(m_pSettleDataList.end(), teamB.begin(), teamB.end());
  // Hands over the member's address, so the list must be a member and not a local. One record per
  // row matches GetCellView, which uses dataIndex directly as the record index.
  SetData(&m_pSettleDataList, 1);
  if (eng::ui::ScrollList* list = m_pListView.Get()) list->ReloadData(0.f);
}

void MatchSettlePanel::AfterInit() {
  PlayerProgress& progress = PlayerProgress::Instance();
  // A loss at score 3 gives 3 - 5 = -2, which is raised to 0 before it is stored.
  progress.m_iLadderScore = std::max(progress.m_iLadderScore, 0);
  eng::Prefs::Current().SetInt(PlayerProgress::kLadderScoreKey, progress.m_iLadderScore);
}

void MatchSettlePanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  // Dropping the pointer after the release makes a repeated close do nothing here, and lets a
  // later opening start a fresh load.
  if (m_pLobbySceneLoad) {
    m_pLobbySceneLoad->SetAllowSceneActivation(true);
    m_pLobbySceneLoad.reset();
  }
}

eng::ui::ScrollCell* MatchSettlePanel::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  if (!prototype) return nullptr;
  // The cast gives null for a cell of another type, and then nothing is filled in.
  auto* row = dynamic_cast<MatchSettleRow*>(list.GetCellView(*prototype));
  // The index is checked for a negative value before the cast to size_t, which would turn -1 into
  // a huge number.
  if (row && dataIndex >= 0 && static_cast<std::size_t>(dataIndex) < m_pSettleDataList.size())
    if (const MatchSettleData* record = m_pSettleDataList[static_cast<std::size_t>(dataIndex)].get())
      row->SetInfo(dataIndex, *record, this);
  return row;
}

eng::ui::ScrollCell* MatchSettlePanel::CreateCellView(eng::Transform& parent) {
  eng::GameObject& o = eng::ui::CreateUIObject(parent.gameObject(), "Row", eng::Vector2(0.f), {1300.f, kRowHeight});
  o.AddComponent<eng::ui::LayoutElement>()->SetMinHeight(kRowHeight);
  auto* row = o.AddComponent<MatchSettleRow>();
  eng::ui::Text& text = eng::ui::CreateText(o, "Text", {});
  text.rectTransform().Stretch();
  // SetInfo writes through this handle, so a row made in code needs it set here.
  row->m_pText = &text;
  return row;
}

void MatchSettlePanel::Build() {
  using namespace eng::ui;
  eng::GameObject& self = gameObject();
  RectTransform::Of(self).Stretch();
  if (!self.GetComponent<Image>()) self.AddComponent<Image>();
  Text& victory = CreateText(self, "Victory", std::string(TextTable::Text_Victory()), {0.f, 420.f}, {600.f, 100.f});
  Text& defeat = CreateText(self, "Defeat", std::string(TextTable::Text_Defeat()), {0.f, 420.f}, {600.f, 100.f});
  // Both titles share one position and start hidden; InitArgs shows exactly one of them.
  victory.gameObject().SetActive(false);
  defeat.gameObject().SetActive(false);
  m_pVictoryGo = &victory.gameObject();
  m_pDefeatGo = &defeat.gameObject();
  m_pListView = &CreateScrollList(self, "List", {0.f, -10.f}, {1400.f, 660.f});
  Button& close = CreateButton(self, kCloseButtonName, {0.f, -440.f}, {320.f, 90.f},
                               std::string(TextTable::Text_BackToLobby()));
  BindClick(&close, *this, [this] { OnClose(); });
}

void MatchSettlePanel::OnCreate() {
  // A panel that brings its own list keeps its layout. Building comes before the base OnCreate so
  // that m_pListView is already set when the base runs.
  if (!m_pListView) Build();
  ScrollViewUIBase::OnCreate();
}

void MatchSettlePanel::Reflect(eng::FieldTable& t) {
  // The base fields are registered first, so the derived table holds them too.
  ScrollViewUIBase::Reflect(t);
  t.Add("m_pVictoryGo", &MatchSettlePanel::m_pVictoryGo);
  t.Add("m_pDefeatGo", &MatchSettlePanel::m_pDefeatGo);
  t.Add("m_pAudioSource", &MatchSettlePanel::m_pAudioSource);
  t.Add("m_pWinAudioClip", &MatchSettlePanel::m_pWinAudioClip);
  t.Add("m_pLoseAudioClip", &MatchSettlePanel::m_pLoseAudioClip);
  t.Add("m_pEffectTrans", &MatchSettlePanel::m_pEffectTrans);
}

void MatchSettlePanelEdition1::Reflect(eng::FieldTable& t) {
  MatchSettlePanel::Reflect(t);
  t.Add("m_pChickenDefeatTempGo", &MatchSettlePanelEdition1::m_pChickenDefeatTempGo);
}

// ---- The game's panel ----

void MatchSettlePanelHarlowin::InitArgs(const UIArgs& args) {
  // Has to come first: it sets m_bWin, on which the advert and the score change depend.
  MatchSettlePanel::InitArgs(args);
  PlayerProgress& progress = PlayerProgress::Instance();
  if (m_bWin) {
    if (s_showInterstitialAfter) s_showInterstitialAfter(kInterstitialDelay);
    progress.m_iLadderScore = AddSaturating(progress.m_iLadderScore, kWinLadderScore);
  } else {
    progress.m_iLadderScore = AddSaturating(progress.m_iLadderScore, kLossLadderScore);
  }
  // One held lobby load per settlement: a second opening keeps the load already held.
  if (!m_pLobbySceneLoad) {
    m_pLobbySceneLoad = eng::GetEngine().scenes().LoadSceneAsync(StaticInfo::LobbySceneId);
    // Holds the loaded lobby back, so it can't replace the match while the player is still reading
    // the results.
    if (m_pLobbySceneLoad) m_pLobbySceneLoad->SetAllowSceneActivation(false);
  }
  BuildSettleList();
  AfterInit();
}

}  // namespace hw
