#pragma once
// Full-screen overlays over the HUD that tint the view when something happens to the player:
// blood while starving, a darkening that follows health while dying, a white flash that fades
// while blinded. LensEffect owns the three, steps them each frame and starts them on request.

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/color.h"
#include "foundation/clock.h"
#include "foundation/singleton.h"

namespace eng {
class GameObject;
}  // namespace eng
namespace eng::ui {
class Image;
class Sprite;
}  // namespace eng::ui

namespace hw {

class Lens {
 public:
  virtual ~Lens() = default;

  std::vector<std::shared_ptr<const eng::ui::Sprite>> m_pSpriteList;  // shown in turn
  eng::Handle<eng::ui::Image> m_pImage;
  eng::Handle<eng::GameObject> m_pImageGO;
  eng::ui::Color m_vColor{};
  int m_iIndex = 0;
  float m_fDir = 1.f;  // where the alpha moves
  Clock m_pPlayClock{0.f};

  // Starts (or, while shown, only restarts) the play clock; a first play shows the overlay.
  virtual void Play(float seconds);
  // Sets the kind's colour and caches the image's object.
  virtual void InitImage() {}
  // The pulse: 1 s in, 1 s out, the next sprite; it ends only at the end of a fade-out once the
  // play time is over.
  virtual void Step();

  bool activeImageGO() const { return m_bActiveImageGO; }
  void ActiveImageGO(bool active);

 protected:
  void CacheImageObject();
  void ApplyColor();
  void ShowCurrentSprite();
  // The overlay shown from the alpha given.
  void Show(float alpha);

 private:
  bool m_bActiveImageGO = false;
};

class LensBlood : public Lens {
 public:
  void InitImage() override;
};

class LensDying : public Lens {
 public:
  void InitImage() override;
  // The alpha follows the player's health: 0.5 at full health, 1 at none.
  void Step() override;
};

class LensBlindness : public Lens {
 public:
  void InitImage() override;
  // Starts at full alpha.
  void Play(float seconds) override;
  // Full alpha until the last 2 s, which fade it out.
  void Step() override;
};

class LensEffect : public SingletonComponent<LensEffect> {
 public:
  std::unique_ptr<LensBlood> m_pLensBlood;
  std::unique_ptr<LensDying> m_pLensDying;
  std::unique_ptr<LensBlindness> m_pLensBlindness;

  // A lens the scene lacks is not played.
  void PlayBlood(float seconds);
  void PlayDying(float seconds);
  void PlayBlindness(float seconds);

  // Builds the three lenses over the screen when none were given, and takes the blindness buff.
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Build();
  template <class F>
  void ForEachLens(F&& f);
};

}  // namespace hw
