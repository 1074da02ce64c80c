#pragma once
// The places and fixtures of the scenery (chairs, houses, doors, towns, triggers) bound to the
// running match's lists, and the match frame's door step.

namespace hw {

class Match;

void BindPlacesWorld(Match& match);
void UnbindPlacesWorld();
// The quest objects' services (world/quest_objects.h); bound with the places.
void BindQuestObjectsWorld();
// Every sixth frame while there is a player: the doors swap by the player's distance.
void StepMatchDoors(Match& match);

}  // namespace hw
