#pragma once
// The tasks that pace a leading character's actions on the large map: engaging the nearest other
// character, besieging the nearest town, deploying its army, raising troops and trading. Each
// decides when its role may act and then calls the role's operation of that name; after a call it
// pauses for a random time (0.2 to 0.5 s unless the tree says otherwise), during which it fails.
//
// An action clock counts as idle when it is up, or when its owner has none. A character has an
// army when it has no saved record, or its record lists followers.
//
// All decide in their start step; the base tick returns the result.

#include "ai/frame/base_action.h"

namespace hw {

class Character;
class Clock;

// Whether the clock is up or missing.
bool IsClockIdle(const Clock* clock);
bool HasArmy(const Character& character);

class LargeMapAction : public RandomDurationAction {
 public:
  LargeMapAction();
  // As the base; no pause has been drawn yet.
  void OnAwake() override;

 protected:
  // Whether the pause is over and the role's combat clock is idle.
  bool MayAct(const Role& role) const;
};

class LargeMapConscription : public LargeMapAction {
 public:
  void OnStart() override;
};

class LargeMapDeployArmy : public LargeMapAction {
 public:
  void OnStart() override;
};

class LargeMapTrade : public LargeMapAction {
 public:
  void OnStart() override;
};

// The nearest character of the chosen side, when both its clocks and the role's are idle and
// both have an army.
class LargeMapCombat : public LargeMapAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;
  bool m_bMate = false;
};

// The nearest usable town of the chosen side (the role's town cache, at most 0.5 s old), when its
// siege clock and the role's combat clock are idle and the role has an army.
class LargeMapSiege : public LargeMapAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;
  bool m_bMate = false;
};

// Registers the large-map tasks.
void RegisterLargeMapTasks();

}  // namespace hw
