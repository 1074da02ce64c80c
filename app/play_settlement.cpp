/*
 * Polled frame by frame until the round has ended and the settlement panel is active, then reports
 * once and clicks the panel's close button through the UI driver. The one-shot flag lives in
 * SettlementEcho, so one object reports one settlement. The rows come from the panel's own list,
 * the outcome from the match and the counters from the current preference store. An unreachable
 * close button adds an error line, yet Check still returns true.
 */
#include "app/play_settlement.h"

#include <ostream>
#include <vector>

#include "app/play_autopilot.h"
#include "app/play_summary.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_driver.h"
#include "foundation/match_settle_data.h"
#include "foundation/persist/player_progress.h"
#include "foundation/team.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/match.h"
#include "ui/match_settle_panel.h"

namespace app {
namespace {

// The first object named `name` at or below `from`, depth first.
const eng::GameObject* FindNamed(const eng::GameObject& from, const std::string& name) {
  if (from.name() == name) return &from;
  for (const eng::Transform* child : from.transform().children())
    if (const eng::GameObject* found = FindNamed(child->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace

bool SettlementEcho::Check(CommandContext& ctx) {
  if (shown_) return false;
  const hw::UIManager* ui = hw::UIManager::Instance();
  auto* panel = ui ? ui->GetActiveUIBase<hw::MatchSettlePanel>(hw::EUIType::MatchSettlePanel) : nullptr;
  const hw::Match* match = hw::Match::Instance();
  // Nothing is marked as shown until panel, match and round end agree in one frame; before that
  // the next call simply asks again.
  if (!panel || !match || match->m_eMatchState != hw::EMatchState::RoundEnd) return false;
  shown_ = true;
  const hw::ETeam winner = match->m_eRoundWinner;
  // Whatever is not the player's own team counts as defeat: with the player in TeamA, a winner of
  // None prints "defeat (winner None, player TeamA)".
  ctx.out << "settlement: " << (winner == match->m_ePlayerTeam ? "victory" : "defeat") << " (winner "
          << TeamText(winner) << ", player " << TeamText(match->m_ePlayerTeam) << ")\n";
  for (const auto& record : panel->m_pSettleDataList)
    if (record)
      ctx.out << hw::FormatText(hw::TextTable::Text_SettleKillStatsFormat(), record->m_sName,
                                record->m_iRivalKillCount, record->m_iHeadShotCount, record->m_iMeleeKillCount)
              << "\n";
  const eng::Prefs& prefs = eng::Prefs::Current();
  ctx.out << "stored: MatchCount " << prefs.GetInt(hw::PlayerProgress::kMatchCountKey) << ", LadderScore "
          << prefs.GetInt(hw::PlayerProgress::kLadderScoreKey) << "\n";
  const std::string name = hw::MatchSettlePanel::kCloseButtonName;
  const eng::GameObject* close = FindNamed(panel->gameObject(), name);
  // The driver is rooted at the panel, so the click path has to be relative to that same object.
  eng::ui::UIDriver driver(panel->gameObject());
  if (!close || driver.Click(PathUnder(panel->gameObject(), *close)) != eng::ui::DriveResult::Ok)
    ctx.err << "harlowin: the settlement's close button " << name << " cannot be reached\n";
  return true;
}

}  // namespace app
