/*
 * Builds the three tutorial quests and moves the stored guide index along. The Guide quest is
 * bound to index 0; its callbacks show the GuideA narration, add the GuideA quest and raise the
 * index to 1. GuideA's state check then watches the flags near the player, and its callback shows
 * the GuideB narration. That same check can move the index from 1 to 2 and show the GuideC hint.
 * The singleton owns the quests.
 */
#include "match/guide_quests.h"

#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "characters/character.h"
#include "foundation/game_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_table.h"
#include "match/dialogue_manager.h"
#include "match/flag.h"
#include "match/match.h"
#include "match/quest.h"
#include "match/quest_manager.h"

namespace hw {

// Defined here, where Quest is a complete type: the header only declares it, and the unique_ptr
// members need it whole to delete it.
GuideQuests::GuideQuests() = default;
GuideQuests::~GuideQuests() = default;

void GuideQuests::Init() {
  GuideQuests& self = Instance();
  const QuestManager* manager = QuestManager::Instance();
  if (self.m_pGuide && manager && manager->QuestOf(EQuestType::Guide) == self.m_pGuide.get()) return;
  // Without a manager there is nothing to compare with, so quests already built are kept.
  if (self.m_pGuide && !manager) return;
  // The old quests go before the new ones are made, so two of one type never exist together.
  self.m_pGuide.reset();
  self.m_pGuideA.reset();
  self.m_pGuideB.reset();

  auto guide = std::make_unique<Quest>(EQuestType::Guide);
  guide->m_bHiddenPopMessage = true;
  guide->AddCondition<std::int32_t>(&GuideProgress::IsCurrentStep, 0);
  guide->AddStateCheck(&GuideProgress::AlwaysComplete);
  guide->AddCallback(&GuideQuests::OnGuideAStart);
  guide->AddCallback(&GuideProgress::NextStep);

  auto guideA = std::make_unique<Quest>(EQuestType::GuideA);
  guideA->m_sName = TextTable::Text_CaptureEnemyFlag();
  // The check keeps a plain pointer to its own quest. Moving the unique_ptr into the singleton
  // later does not move the Quest, so the pointer stays good.
  Quest* a = guideA.get();
  guideA->AddStateCheck([a] { return FlagCheck(*a); });
  guideA->AddCallback(&GuideQuests::OnGuideBStart);

  auto guideB = std::make_unique<Quest>(EQuestType::GuideB);
  guideB->m_sName = TextTable::Text_CaptureAllFlags();

  self.m_pGuide = std::move(guide);
  self.m_pGuideA = std::move(guideA);
  self.m_pGuideB = std::move(guideB);
}

void GuideQuests::OnGuideAStart() {
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->ShowNarrat(EQuestType::GuideA);
  if (QuestManager* quests = QuestManager::Instance()) quests->AddQuest(EQuestType::GuideA);
}

void GuideQuests::OnGuideBStart() {
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->ShowNarrat(EQuestType::GuideB);
}

EQuestState GuideQuests::FlagCheck(Quest& quest) {
  quest.InitCount(kWaitSeconds);
  // The count falls on each check, beside a flag or not, and also while there is no player.
  quest.m_fCount -= GameManager::m_fDeltaTime;
  Match* match = Match::Instance();
  Character* player = match ? match->m_pPlayer.Get() : nullptr;
  if (!player) return EQuestState::Running;
  const eng::Vector3& at = player->LocalPosCache();
  for (const eng::Handle<Flag>& h : match->m_pAllFlagList) {
    Flag* flag = h.Get();
    if (!flag) continue;
    const eng::Vector3 d = flag->transform().position() - at;
    // A flag exactly 3 m away is still out of reach; the height difference counts too.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= kFlagSqrDistance) continue;
    // A neutral flag differs from the player's team as well, so it completes the quest.
    if (flag->m_eTeam != player->m_eTeam) return EQuestState::Complete;
    const PlayerProgress& progress = PlayerProgress::Instance();
    if (progress.m_iGuideIndex == 1 && progress.m_iMatchCount == 0 && quest.m_fCount < 0.f) {
      // Leaving step 1 makes the condition above false, which keeps the hint from showing again.
      GuideProgress::SetStep(2);
      if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->ShowNarrat(EQuestType::GuideC);
    }
    break;
  }
  return EQuestState::Running;
}

bool GuideProgress::IsCurrentStep(std::int32_t step) { return step == PlayerProgress::Instance().m_iGuideIndex; }

void GuideProgress::NextStep() { SetStep(PlayerProgress::Instance().m_iGuideIndex + 1); }

// Sets the record in memory and the stored preference together, so that both hold the same step.
void GuideProgress::SetStep(std::int32_t step) {
  PlayerProgress::Instance().m_iGuideIndex = step;
  eng::Prefs::Current().SetInt(PlayerProgress::kGuideIndexKey, step);
}

EQuestState GuideProgress::AlwaysComplete() { return EQuestState::Complete; }

}  // namespace hw
