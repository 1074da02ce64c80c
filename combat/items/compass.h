#pragma once
// A held item that points the HUD's quest mark at the nearest quarry of its grade: a gray compass
// at bronze, white at iron, green at titanium, blue at silver, purple at gold, red at thorium,
// yellow at krypton.

#include <functional>

#include "combat/items/item.h"
#include "data/enums/forward.h"
#include "engine/core/handle.h"

namespace hw {

// What the compass reaches above the items. Unbound: no quarry is found, no mark is shown.
struct CompassHooks {
  // The nearest prop of the kind to the unit among the match's props of that kind.
  std::function<Unit*(EPropType kind, Unit& from)> nearestProp;
  // Shows the HUD's quest mark and places it for the target, once a frame.
  std::function<void(Unit& target)> showQuestMark;
};

class Compass : public Item {
 public:
  // The quarry a compass of the grade points at (any other grade counts as gray).
  static EPropType QuarryOf(EGrade grade);

  // Into the hand: for the match's player, the nearest quarry of its grade becomes the target,
  // or a message says there is none.
  void OutSlot() override;
  // While it has a target and the player holds it, the quest mark shows the way.
  void OnUpdate() override;
  void OnPush() override;

  eng::Handle<Unit> m_pTarget;

  static inline CompassHooks s_hooks;

 private:
  bool HeldByPlayer() const;
};

}  // namespace hw
