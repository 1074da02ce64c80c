#pragma once
// The open and close animations of panels and of the dialog: the "Enable" and "Disable" clips of
// a UITween on the panel's own object, and the close that ends by itself when "Disable" ends.

#include <functional>

namespace eng {
class Component;
class GameObject;
}  // namespace eng
namespace eng::ui {
class UITween;
}

namespace hw {

// Seconds of the clips given to a panel whose object brings none (they only measure time, so
// a panel shown again without its opening clip is never left half faded).
inline constexpr float kPanelEnableSeconds = 0.2f;
inline constexpr float kPanelDisableSeconds = 0.2f;

// The tween of the object, added when it has none, with any missing "Enable" and "Disable"
// clip added. `closed` runs, while `owner` lives, each time the "Disable" clip ends.
eng::ui::UITween& PanelTween(eng::GameObject& object, const eng::Component& owner, std::function<void()> closed);

}  // namespace hw
