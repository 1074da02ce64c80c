#pragma once
// Open and close animations of panels: named clips with a length that end by themselves.
//
//   auto* anim = panel->AddComponent<eng::ui::UITween>();
//   anim->AddClip({"Enable", 0.25f, UITween::Channel::Scale, 0.8f, 1.f});
//   anim->AddClip({"Disable", 0.2f, UITween::Channel::Alpha, 1.f, 0.f});
//   anim->onFinished.AddListener(panel, [panel](const std::string& clip) {
//     if (clip == "Disable") panel->DisablePanel();
//   });
//   anim->Play("Disable");   // onFinished("Disable") in the first frame that reaches its end
//   anim->Finish();          // or at once
//
// A clip runs on unscaled time by default, so panels shown while game time is stopped still
// open and close. It advances from the frame after the one it was started in; a clip of length
// 0 ends in that next frame. A clip's channel eases the object's scale or its canvas group's
// alpha from `from` to `to`; a clip without a channel only measures time. Starting a clip
// abandons the one playing (no finish for it). Deactivating the object stops the clip at its
// end values, without the finish event.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_event.h"
#include "engine/ui/ui_component.h"

namespace eng::ui {

class UITween : public UIComponent {
 public:
  enum class Channel : std::uint8_t { None, Scale, Alpha };
  struct Clip {
    std::string name;
    float length = 0.f;  // seconds
    Channel channel = Channel::None;
    float from = 0.f;
    float to = 1.f;
  };

  Event<const std::string&> onFinished;

  // Adds or replaces the clip of that name.
  void AddClip(Clip clip);
  const Clip* FindClip(std::string_view name) const;
  bool useUnscaledTime() const { return unscaled_; }
  void SetUseUnscaledTime(bool v) { unscaled_ = v; }

  // Starts the clip from its beginning; false (and nothing changes) for an unknown name.
  bool Play(std::string_view name);
  // Ends the playing clip now: its end values and its finish event.
  void Finish();
  // Stops without the finish event, leaving the values where they are.
  void Stop();

  bool isPlaying() const { return playing_ >= 0; }
  // The playing clip's name; empty when none plays.
  const std::string& currentClip() const;
  // 0..1 through the playing clip (1 when none plays).
  float normalizedTime() const;

  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Apply(const Clip& clip, float t);
  std::vector<Clip> clips_;
  int playing_ = -1;
  double elapsed_ = 0.0;
  int startFrame_ = 0;
  bool unscaled_ = true;
};

}  // namespace eng::ui
