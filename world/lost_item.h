#pragma once
// The container of the player's lost belongings: a prop of fifteen slots (more when a larger list
// is put in), filled from a slot list at a place, and marked on the minimap by a text blip that
// goes dark with its object.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "world/prop.h"

namespace eng {
class Component;
}

namespace hw {

class LostItem : public Prop {
 public:
  static constexpr std::size_t kSlots = 15;
  static constexpr std::int32_t kBlipFontSize = 8;

  // The minimap's text label following a unit (text, font size); none without a minimap.
  static inline std::function<eng::Component*(Unit& unit, std::string_view text, std::int32_t fontSize)>
      s_createUnitTextBlip;

  // The prop's creation steps and the fifteen empty slots.
  void OnCreate() override;
  // The blip on the minimap.
  void OnStart() override;
  // The blip's object goes dark with the container.
  void OnDisable() override;

  // Active, search index -1; the list grows to the source's size; every filled source slot i
  // fills slot i with its count, wear and type; the container stands at the position.
  void Init(std::int32_t id, const std::vector<StackItem>& items, const eng::Vector3& position);

  eng::Handle<eng::Component> m_pTextBlip;
};

// Names the container's class for content files.
void RegisterLostItemComponent();

}  // namespace hw
