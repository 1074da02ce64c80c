#pragma once
// Small HUD widgets: the stamina toast, a bar shown when stamina is spent and faded out over
// the last second of its time; the pointing hand, pulsing over a target's place on screen; the
// shortcut hint labels, which never show; the cursor controller, a singleton holding nothing.

#include "engine/core/handle.h"
#include "engine/ui/color.h"
#include "foundation/clock.h"
#include "foundation/singleton.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui

namespace hw {

class StaminaToast : public SingletonComponent<StaminaToast> {
 public:
  eng::Handle<eng::ui::Image> m_pStaminaImage;    // the bar, a filled image
  eng::Handle<eng::ui::Image> m_pStaminaImageBG;  // its background, whose object shows the toast

  // The bar at the fill and full alpha, shown for the seconds.
  void Play(float seconds, float fill);

  bool shown() const { return m_bActive; }
  float alpha() const { return m_fAlpha; }

  // Builds the bar when none was given, and takes the characters' stamina use.
  void OnCreate() override;
  void OnStart() override;
  // Hides the toast when its time is over; fades it during the last second.
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void SetAlpha(float alpha);
  void SetShown(bool shown);

  Clock m_pClock{0.f};
  eng::Handle<eng::GameObject> m_pBGObject;
  bool m_bActive = false;
  float m_fFill = 0.f;
  float m_fAlpha = 1.f;
  eng::ui::Color m_vBarColor{0.38039216f, 0.9254902f, 0.3882353f, 1.f};
  eng::ui::Color m_vBGColor{0.05882353f, 0.09411765f, 0.07058824f, 1.f};
};

// The pointing hand: follows its target's place on the screen while the target's object is
// active, drawn above its siblings, its alpha pulsing up and down once every 2 s of unscaled
// time, so it pulses while the game is paused too.
class HandClickImage : public SingletonComponent<HandClickImage> {
 public:
  eng::Handle<eng::ui::RectTransform> m_pHandClickRectTransform;  // the hand's rectangle
  eng::Handle<eng::ui::Image> m_pImage;                            // the hand image

  // The target to point at; none hides the hand.
  void SetTarge(eng::Transform* target);

  bool shown() const { return m_bShown; }
  float alpha() const { return m_fAlpha; }

  // Builds the hand when none was given.
  void OnCreate() override;
  // Takes the HUD's rectangle and the image colour, puts the hand under the UI root, hides it.
  void OnStart() override;
  void OnUpdate() override;

 private:
  void SetShown(bool shown);

  eng::Handle<eng::ui::RectTransform> m_pInGamePanelRectTransform;
  eng::Handle<eng::GameObject> m_pTarget;
  eng::ui::Color m_vColor{1.f, 1.f, 1.f, 1.f};
  float m_fAlpha = 1.f;
  float m_fDirection = 1.f;
  bool m_bShown = true;
};

// Hint labels for game-controller and keyboard controls placed in a HUD template: each destroys
// its own object when it wakes, so the hints never show.
class InGamePanelShortcut : public eng::Component {
 public:
  eng::Handle<eng::GameObject> m_pGo;
  eng::Handle<eng::ui::Text> m_pXboxText, m_pKeyboardText;

  void OnCreate() override;
};

class CommonShortcut : public InGamePanelShortcut {
 public:
  eng::Handle<eng::GameObject> m_pXboxGo, m_pKeyboardGo;
  bool m_bAddInGamePanelShortcutList = false;

  // Hides both hint objects.
  void OnEnable() override;
};

// The scene's cursor controller: the scene's one instance, with nothing of its own to do.
class CustomCursorController : public SingletonComponent<CustomCursorController> {};

}  // namespace hw
