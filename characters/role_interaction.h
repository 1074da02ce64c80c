#pragma once
// What the role's interaction with the world asks of the layers above it: button K's label, the
// treasure-box panel and the match's nearest prop. Unbound parts show nothing and find nothing.
// The player's look ray starts at the camera of the character services.

#include <functional>
#include <string_view>
#include <vector>

#include "data/enums/item_classes.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class Component;
}

namespace hw {

class IRoleItem;
class Item;
class Role;
class StackItem;

struct RoleInteractionWorld {
  // Button K's label: shown or hidden, whether shown, its text and grade colour.
  std::function<void(bool shown)> showButtonK;
  std::function<bool()> buttonKShown;
  std::function<void(std::string_view text, EGrade grade)> setButtonK;
  // The treasure-box panel on the slots of their owner (a treasure box or a searchable prop),
  // whether it is open, and its hiding.
  std::function<void(std::vector<StackItem>& slots, eng::Component* owner)> openTreasureBox;
  std::function<bool()> treasureBoxOpen;
  std::function<void()> hideTreasureBox;
  // The match's nearest prop (an IInteractiveProp's component); none when there is none.
  std::function<eng::Component*(Role&)> nearestProp;
  // Hides a prop whose line of sight is blocked.
  std::function<void(eng::Component& prop)> hideProp;
};

struct RoleInteraction {
  static inline RoleInteractionWorld s_world;
  // The treasure-box panel's show flag: the player's scan clears it, the offers set it, and the
  // role's frame hides the panel while it is off.
  static inline bool s_bTreasureBoxShow = false;
  // The handle of a live item the role targets (the items bind it); unbound, nothing is taken.
  static inline std::function<eng::Handle<Item>(IRoleItem&)> s_itemHandle;

  static constexpr std::int32_t kScanSlots = 17;
  static constexpr float kPlayerRayLength = 4.5f, kHeadRayLength = 2.5f;
  static constexpr float kPickUpSqrDistance = 1.f, kOthersPropSqrReach = 9.f;
  static constexpr float kClimbSqrDistance = 2.f, kMinGatherSeconds = 3.5f;
};

}  // namespace hw
