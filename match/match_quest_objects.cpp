// The quest objects' and talk triggers' services: the match's lists by quest type, the quest
// manager and the dialogue manager, each looked up when used.
#include "characters/character.h"
#include "match/dialogue_manager.h"
#include "match/match.h"
#include "match/match_places.h"
#include "match/quest.h"
#include "match/quest_manager.h"
#include "world/quest_objects.h"

namespace hw {

// Gives quest objects and talk triggers their way into the match by filling one table of callbacks
// and moving it into QuestObjects::s_world. The callbacks capture nothing and ask for the match,
// quest manager or dialogue manager at each call, so a missing one turns the call into a no-op or
// a null answer.
void BindQuestObjectsWorld() {
  QuestObjectsWorld w;
  w.addQuestObject = [](EQuestType type, eng::GameObject& object) {
    if (Match* match = Match::Instance()) match->m_pQuestGameObjectDict[type].emplace_back(&object);
  };
  w.addCompletePoint = [](EQuestType type, Unit& point) {
    if (Match* match = Match::Instance()) match->m_pQuestCompletePointDict[type].emplace_back(&point);
  };
  w.completeListedQuest = [](EQuestType type) {
    QuestManager* quests = QuestManager::Instance();
    if (!quests) return;
    // Only the first quest of the type is completed; a second one of the same type keeps its state
    // until a later call.
    for (Quest* quest : quests->m_pPlayerQuestList)
      if (quest && quest->m_eQuestType == type) {
        quest->m_eState = EQuestState::Complete;
        return;
      }
  };
  w.addQuest = [](EQuestType type) {
    if (QuestManager* quests = QuestManager::Instance()) quests->AddQuest(type);
  };
  w.findCharacter = [](ECharacterType type) -> Character* {
    Match* match = Match::Instance();
    return match ? match->FindCharacter(type) : nullptr;
  };
  w.showTalk = [](Character& character) {
    if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->ShowTalk(&character);
  };
  QuestObjects::s_world = std::move(w);
}

}  // namespace hw
