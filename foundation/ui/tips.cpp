/*
 * Shows a tip chosen at random when its object starts and draws once more after a wait. OnStart
 * fills the lists from the text table, seeds the generator and picks the guide list or the full
 * one; the matching coroutine then draws again from the same list.
 */
#include "foundation/ui/tips.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/graphic.h"
#include "foundation/game_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_table.h"

namespace hw {

void Tips::OnStart() {
  using T = TextTable;
  m_sTipList.clear();
  m_sTipGuideList.clear();
  for (std::string_view tip :
       {T::Text_TipOnlyTeammatesShowNames(), T::Text_TipDeathPenalty(), T::Text_TipGraphicsQualityInSettings(),
        T::Text_TipAimToPickUp(), T::Text_TipJoystickDirectionSlash(), T::Text_TipStopHorse(),
        T::Text_TipSpearsNoCloseDamage(), T::Text_TipKnightsUseHorseSpeed(), T::Text_TipButtonsAdjustableInSettings(),
        T::Text_TipLensForwardToRun(), T::Text_TipBulletLeftAtCloseRange()})
    m_sTipList.emplace_back(tip);
  m_sTipGuideList.emplace_back(T::Text_TipBulletLeftAtCloseRange());
  m_sTipListEn.clear();
  m_sTipGuideListEn.clear();
  m_pText = gameObject().GetComponent<eng::ui::Text>();
  // Adding 1 keeps the seed from being zero in frame 0.
  random_.InitState(static_cast<std::uint32_t>(GameManager::m_iTimeframeCount) + 1u);
  // With the default of -1, a match count of zero or more is never below the limit, so the full
  // list is used.
  if (PlayerProgress::Instance().m_iMatchCount < m_iMatchCount) {
    ShowRandom(m_sTipGuideList);
    StartRoutine(TipsGuideChange());
  } else {
    ShowRandom(m_sTipList);
    StartRoutine(TipsChange());
  }
}

void Tips::ShowRandom(const std::vector<std::string>& list) {
  if (list.empty()) return;
  // The index fits only if Range leaves out its upper bound, so the list size is passed as it is.
  const int i = random_.Range(0, static_cast<int>(list.size()));
  if (eng::ui::Text* text = m_pText.Get()) text->SetText(list[static_cast<std::size_t>(i)]);
}

eng::Routine Tips::TipsChange() {
  co_await eng::WaitSeconds{m_fTime};
  ShowRandom(m_sTipList);
}

eng::Routine Tips::TipsGuideChange() {
  co_await eng::WaitSeconds{m_fTime};
  ShowRandom(m_sTipGuideList);
}

void Tips::Reflect(eng::FieldTable& t) {
  t.Add("m_pText", &Tips::m_pText);
  t.Add("m_fTime", &Tips::m_fTime);
  t.Add("m_iMatchCount", &Tips::m_iMatchCount);
}

}  // namespace hw
