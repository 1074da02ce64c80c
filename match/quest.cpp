/*
 * Holds the parts of a quest that are filled in from outside: its checks, callbacks and timed
 * actions, its counter, its tracking text and its target. A quest files itself with the quest
 * manager when built and takes itself out when destroyed. The counter starts from saved progress
 * if there is any, and the text reaches the HUD just for the quest at the front of the player's
 * list.
 */
#include "match/quest.h"

#include <cmath>

#include "engine/core/log.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "match/quest_hud.h"
#include "match/quest_manager.h"

namespace hw {

Quest::Quest(EQuestType questType) : m_eQuestType(questType) {
  if (QuestManager* manager = QuestManager::Instance()) {
    manager->Register(*this);
  } else {
    eng::Log::Warning("quest ", static_cast<int>(questType), " built without a quest manager: it is filed nowhere");
  }
}

Quest::~Quest() {
  if (QuestManager* manager = QuestManager::Instance()) manager->Unregister(*this);
}

// The function is wrapped as a condition object and joins the end of the list, so checks keep the
// order they were added in.
void Quest::AddStateCheck(std::function<EQuestState()> func) {
  m_pStateCheckList.push_back(std::make_unique<FuncQuestCondition<EQuestState>>(std::move(func)));
}

namespace {
std::unique_ptr<ActionParam> PlainAction(std::function<void()> action) {
  auto a = std::make_unique<ActionParamAction>();
  a->SetAction(std::move(action));
  return a;
}
}  // namespace

void Quest::AddCallback(std::function<void()> action) { m_pCompleteCallbackList.push_back(PlainAction(std::move(action))); }

void Quest::AddFailureCallback(std::function<void()> action) {
  m_pFailureCallbackList.push_back(PlainAction(std::move(action)));
}

// The two lists run in parallel: clock i belongs to action i, so whatever adds or removes an entry
// must do it in both.
void Quest::AddTimedAction(std::function<void()> action, std::unique_ptr<Clock> clock) {
  m_pTimedActionList.push_back(PlainAction(std::move(action)));
  m_pTimedActionClockList.push_back(std::move(clock));
}

void Quest::InitCount(float startValue) {
  // Just the first call counts; a later one must not reset progress already made.
  if (m_bCountInitialized) return;
  m_bCountInitialized = true;
  if (m_bPersistCount)
    if (const PersistManager* persist = PersistManager::Instance())
      if (const QuestPersist* saved = persist->m_pQuestPersistDict.Find(m_eQuestType)) {
        // Saved progress wins over the start value, and both counts are taken from it.
        m_fCount = saved->m_fCount;
        m_iCount = saved->m_iCount;
        return;
      }
  m_fCount = startValue;
  // Truncation toward zero; a start value outside the integer range saturates rather than
  // being undefined.
  const float t = std::trunc(startValue);
  // 2.9 gives 2, -2.9 gives -2, 3e9 gives 2147483647 and NaN gives 0. m_fCount keeps the start
  // value untouched.
  m_iCount = std::isnan(t) ? 0
             : t >= 2147483647.f ? 2147483647
             : t <= -2147483648.f ? static_cast<std::int32_t>(-2147483647 - 1)
                                  : static_cast<std::int32_t>(t);
}

void Quest::SetTrackText(std::string_view text) {
  if (m_eState == EQuestState::WaitingReport && !m_bNoWaitingReportSuffix)
    m_sTrackText = FormatText(TextTable::Text_WaitingForReportFormat(), text);
  else
    m_sTrackText = std::string(text);
  const QuestManager* manager = QuestManager::Instance();
  // With no manager or an empty list the quest counts as the first; otherwise just the front one
  // may write to the HUD, while the others still store their text.
  const bool first = !manager || manager->m_pPlayerQuestList.empty() || manager->m_pPlayerQuestList.front() == this;
  QuestHud* hud = QuestHud::Current();
  if (!first || !hud) return;
  hud->ActiveQuestTextGo(!m_sTrackText.empty() && !m_bHidden);
  // A hidden quest leaves the HUD's text alone, and an unchanged text is not set again.
  if (!m_bHidden && hud->QuestText() != m_sTrackText) hud->SetQuestText(m_sTrackText);
}

void Quest::ClearTarget() {
  m_pTargetUnit.Reset();
  if (QuestHud* hud = QuestHud::Current()) hud->ActiveQuestMark(false);
}

}  // namespace hw
