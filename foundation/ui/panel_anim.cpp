/*
 * Gets an object's tween ready for opening and closing, adding only what is absent, and ties the
 * caller's close to the end of the closing clip.
 */
#include "foundation/ui/panel_anim.h"

#include "data/static_info.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_tween.h"

namespace hw {

eng::ui::UITween& PanelTween(eng::GameObject& object, const eng::Component& owner, std::function<void()> closed) {
  using eng::ui::UITween;
  UITween* tween = object.GetComponent<UITween>();
  if (!tween) tween = object.AddComponent<UITween>();
  if (!tween->FindClip(StaticInfo::Enable)) tween->AddClip({StaticInfo::Enable, kPanelEnableSeconds});
  if (!tween->FindClip(StaticInfo::Disable)) tween->AddClip({StaticInfo::Disable, kPanelDisableSeconds});
  // Each call adds one more listener, so callers should keep the returned tween, as UIBase::Anim
  // does.
  tween->onFinished.AddListener(&owner, [closed = std::move(closed)](const std::string& clip) {
    if (clip == StaticInfo::Disable && closed) closed();
  });
  return *tween;
}

}  // namespace hw
