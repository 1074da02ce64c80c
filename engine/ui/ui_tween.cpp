/*
 * Keeps a list of named clips and plays at most one at a time. Play writes the start value,
 * OnUpdate adds up the deltas of later frames and writes the value in between, and Finish writes
 * the end value and then tells the listeners. The playing clip is held as an index into the list,
 * -1 for none.
 */
#include "engine/ui/ui_tween.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {
namespace {
// Summed frame deltas can fall just short: at 0.2499999 of a 0.25 s clip, adding 1e-6 passes the
// length, so no extra frame is needed.
constexpr double kEndEpsilon = 1e-6;  // a clip of n whole frames ends in its n-th frame
}

void UITween::AddClip(Clip clip) {
  clip.length = std::max(0.f, clip.length);
  for (Clip& c : clips_)
    if (c.name == clip.name) {
      // Replaced in its slot, so the index in playing_ stays valid.
      c = std::move(clip);
      return;
    }
  clips_.push_back(std::move(clip));
}

const UITween::Clip* UITween::FindClip(std::string_view name) const {
  for (const Clip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool UITween::Play(std::string_view name) {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name != name) continue;
    playing_ = static_cast<int>(i);
    elapsed_ = 0.0;
    startFrame_ = gameObject().engine().time().frameCount;
    Apply(clips_[i], 0.f);
    MarkChanged();
    return true;
  }
  Log::Warning("'", gameObject().name(), "' has no animation clip '", name, "'");
  return false;
}

void UITween::Finish() {
  if (playing_ < 0) return;
  const Clip& clip = clips_[static_cast<std::size_t>(playing_)];
  Apply(clip, 1.f);
  const std::string name = clip.name;  // listeners may replace the clips
  // Cleared before the listeners run, so one that calls Play from its callback keeps the new clip
  // playing.
  playing_ = -1;
  MarkChanged();
  onFinished.Invoke(name);
}

void UITween::Stop() {
  if (playing_ < 0) return;
  playing_ = -1;
  MarkChanged();
}

const std::string& UITween::currentClip() const {
  static const std::string kNone;
  return playing_ >= 0 ? clips_[static_cast<std::size_t>(playing_)].name : kNone;
}

float UITween::normalizedTime() const {
  if (playing_ < 0) return 1.f;
  const float length = clips_[static_cast<std::size_t>(playing_)].length;
  return length > 0.f ? std::min(1.f, static_cast<float>(elapsed_ / length)) : 0.f;
}

void UITween::OnUpdate() {
  if (playing_ < 0) return;
  const Time& time = gameObject().engine().time();
  if (time.frameCount == startFrame_) return;
  elapsed_ += unscaled_ ? time.unscaledDeltaTime : time.deltaTime;
  const Clip& clip = clips_[static_cast<std::size_t>(playing_)];
  // Also keeps the division below away from zero: a clip of length 0 always ends here.
  if (elapsed_ + kEndEpsilon >= clip.length) {
    Finish();
    return;
  }
  Apply(clip, static_cast<float>(elapsed_ / clip.length));
}

void UITween::OnDisable() {
  if (playing_ < 0) return;
  Apply(clips_[static_cast<std::size_t>(playing_)], 1.f);
  Stop();
}

void UITween::Apply(const Clip& clip, float t) {
  // Linear: from 0.8 to 1 at t = 0.5 gives 0.9.
  const float v = clip.from + (clip.to - clip.from) * t;
  switch (clip.channel) {
    case Channel::None: break;
    case Channel::Scale: rectTransform().SetLocalScale({v, v, 1.f}); break;
    case Channel::Alpha: {
      CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
      // Made when a clip starts, never while the object is being switched off.
      if (!group && t == 0.f && isActiveAndEnabled()) group = gameObject().AddComponent<CanvasGroup>();
      if (group) group->SetAlpha(v);
      break;
    }
  }
}

}  // namespace eng::ui
