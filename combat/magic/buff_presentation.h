#pragma once
// What buffs show on the local player's screen and HUD: the lens blindness, the silenced magic
// buttons and their own sprites back, and the muted listener. The lens effect, the HUD and the
// match bind the hooks; each call is also recorded, so that what the screen would show is known
// before those parts exist.

#include <functional>

namespace hw {

struct BuffPresentationHooks {
  std::function<void(float seconds)> playBlindness;  // the lens blindness
  std::function<void(float seconds)> mute;           // the audio listener off for the seconds
  std::function<void()> showSilenceSprites;          // every magic button shows the silence sprite
  std::function<void()> refreshMagicSprite;          // every magic button shows its magic's sprite
};

struct BuffPresentation {
  static inline BuffPresentationHooks s_hooks;

  // The record: the game time the blindness and the mute last until, and whether the magic
  // buttons show the silence sprite.
  static inline float s_fBlindUntil = 0.f;
  static inline float s_fMutedUntil = 0.f;
  static inline bool s_bSilenceSprites = false;

  static void PlayBlindness(float now, float seconds) {
    s_fBlindUntil = now + seconds;
    if (s_hooks.playBlindness) s_hooks.playBlindness(seconds);
  }
  static void Mute(float now, float seconds) {
    s_fMutedUntil = now + seconds;
    if (s_hooks.mute) s_hooks.mute(seconds);
  }
  static void ShowSilenceSprites() {
    s_bSilenceSprites = true;
    if (s_hooks.showSilenceSprites) s_hooks.showSilenceSprites();
  }
  static void RefreshMagicSprite() {
    s_bSilenceSprites = false;
    if (s_hooks.refreshMagicSprite) s_hooks.refreshMagicSprite();
  }
  static void Reset() {
    s_fBlindUntil = s_fMutedUntil = 0.f;
    s_bSilenceSprites = false;
  }
};

}  // namespace hw
