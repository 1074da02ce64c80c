/*
 * Connects chairs, houses, doors, towns and triggers to one match's lists, and steps the doors
 * from the player's position. Binding hands out pointers to the match's own containers, so
 * UnbindPlacesWorld must run before that match is destroyed. Hooks set by others are carried
 * across both bind and unbind.
 */
#include "match/match_places.h"

#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "data/scene_data.h"
#include "match/match.h"
#include "match/quest.h"
#include "match/quest_manager.h"
#include "world/door.h"
#include "world/places.h"
#include "world/triggers.h"

namespace hw {

void BindPlacesWorld(Match& match) {
  PlacesWorld w;
  w.chairs = &match.m_pAllChairList;
  w.doorTags = &match.m_pAllDoorTagList;
  w.transmitTriggers = &match.m_pAllTransmitTriggerList;
  w.houseEntrances = &match.m_pAllHouseEntranceList;
  w.houseEntrancesByType = &match.m_pAllHouseEntranceDict;
  w.houseOwners = &match.m_pAllHouseOwnerHashSet;
  w.townsByTeam = &match.m_pAllTownDict;
  w.physicsParent = []() -> eng::Transform* {
    SceneData* scene = SceneData::Instance();
    return scene ? &scene->transform() : nullptr;
  };
  // The minimap's hooks and the runner's trace stay as their owners bound them.
  PlacesWorld& live = Places::s_world;
  w.createTextBlip = std::move(live.createTextBlip);
  w.colourTextBlip = std::move(live.colourTextBlip);
  w.trace = std::move(live.trace);
  live = std::move(w);
  BindQuestObjectsWorld();
  TransmitTrigger::s_quests.questName = [](EQuestType type) {
    const QuestManager* quests = QuestManager::Instance();
    if (!quests) return std::string();
    const auto it = quests->m_pAllQuestDict.find(type);
    // A missing manager, an unlisted type and a null entry all give an empty name.
    return it != quests->m_pAllQuestDict.end() && it->second ? it->second->m_sName : std::string();
  };
  TransmitTrigger::s_quests.addQuest = [](EQuestType type) {
    if (QuestManager* quests = QuestManager::Instance()) quests->AddQuest(type);
  };
}

void UnbindPlacesWorld() {
  PlacesWorld& live = Places::s_world;
  // Starts with its list pointers null, so moving it into place drops every link to the match
  // while the three kept hooks survive.
  PlacesWorld kept;
  kept.createTextBlip = std::move(live.createTextBlip);
  kept.colourTextBlip = std::move(live.colourTextBlip);
  kept.trace = std::move(live.trace);
  live = std::move(kept);
  TransmitTrigger::s_quests = {};
}

void StepMatchDoors(Match& match) {
  // Counts 0, 6 and 12 go on; 7 to 11 return here.
  if (GameManager::m_iTimeframeCount % 6 != 0) return;
  Character* player = match.m_pPlayer.Get();
  if (!player) return;
  StepDoors(match.m_pAllDoorTagList, player->LocalPosCache(), GameManager::m_fDeltaTime);
}

}  // namespace hw
