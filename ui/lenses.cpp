/*
 * Drives three full-screen images that tint the view, each a lens with its own play clock. A play
 * request starts the clock and shows the image; from then on the per-frame step alone changes the
 * alpha and hides the image once the clock is up. The images are built hidden when the component
 * is created, and the start callback sets each lens's colour and caches its object. The blindness
 * buff reaches its lens through a hook that the live instance sets and clears.
 */
#include "ui/lenses.h"

#include <algorithm>
#include <initializer_list>

#include "characters/character.h"
#include "characters/character_services.h"
#include "combat/magic/buff_presentation.h"
#include "data/character_initial.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"

namespace hw {

// ---- Lens ----

void Lens::ActiveImageGO(bool active) {
  if (m_bActiveImageGO == active) return;
  m_bActiveImageGO = active;
  eng::GameObject* object = m_pImageGO.Get();
  if (!object && m_pImage) object = &m_pImage->gameObject();
  if (object) object->SetActive(active);
}

void Lens::CacheImageObject() {
  if (eng::ui::Image* image = m_pImage.Get()) {
    m_pImageGO = &image->gameObject();
    // Taken from the object itself: ActiveImageGO returns early when its flag already matches, so
    // a stale flag would turn a show or hide into nothing.
    m_bActiveImageGO = image->gameObject().activeSelf();
  }
}

void Lens::ApplyColor() {
  if (eng::ui::Image* image = m_pImage.Get(); image && !(image->color() == m_vColor)) image->SetColor(m_vColor);
}

void Lens::ShowCurrentSprite() {
  eng::ui::Image* image = m_pImage.Get();
  if (!image || m_pSpriteList.empty()) return;
  if (m_iIndex < 0 || m_iIndex >= static_cast<int>(m_pSpriteList.size())) m_iIndex = 0;
  image->SetSprite(m_pSpriteList[static_cast<std::size_t>(m_iIndex)]);
}

void Lens::Show(float alpha) {
  m_vColor.a = alpha;
  ApplyColor();
  ShowCurrentSprite();
  ActiveImageGO(true);
}

void Lens::Play(float seconds) {
  m_pPlayClock.StartFor(seconds);
  if (!activeImageGO()) Show(0.f);
}

void Lens::Step() {
  if (!activeImageGO()) return;
  float alpha = m_vColor.a + GameManager::m_fDeltaTime * m_fDir;
  if (alpha > 1.f) {
    alpha = 1.f;
    m_fDir = -1.f;
  } else if (alpha < 0.f) {
    alpha = 0.f;
    m_fDir = 1.f;
    if (!m_pSpriteList.empty()) m_iIndex = (m_iIndex + 1) % static_cast<int>(m_pSpriteList.size());
    ShowCurrentSprite();
    // Tested only here, at alpha 0: a play of 3 s passes the fade-out that ends near 2 s and hides
    // at the one that ends near 4 s.
    if (m_pPlayClock.ConsumeUp()) ActiveImageGO(false);
  }
  m_vColor.a = alpha;
  ApplyColor();
}

// ---- The kinds ----

void LensBlood::InitImage() {
  m_vColor = {0.f, 1.f, 1.f, 1.f};
  CacheImageObject();
}

void LensDying::InitImage() {
  m_vColor = {0.f, 0.f, 0.f, 1.f};
  CacheImageObject();
}

void LensDying::Step() {
  if (!activeImageGO()) return;
  // Without a match, a player or its data the health counts as 0, which gives alpha 1.
  float health01 = 0.f;
  if (IMatch* match = IMatch::Instance())
    if (Character* player = match->m_pPlayer.Get(); player && player->m_pCurrentData) {
      const float max = player->MaxHealth();
      if (max > 0.f) health01 = std::clamp(player->m_pCurrentData->Health() / max, 0.f, 1.f);
    }
  // At 25 of 100 health this is 1 - 0.5 * 0.25 = 0.875.
  m_vColor.a = 1.f - 0.5f * health01;
  ApplyColor();
  if (m_pPlayClock.ConsumeUp()) ActiveImageGO(false);
}

void LensBlindness::InitImage() {
  m_vColor = {1.f, 1.f, 1.f, 1.f};
  CacheImageObject();
}

void LensBlindness::Play(float seconds) {
  m_pPlayClock.StartFor(seconds);
  // A play during the fade needs no Show: the next Step works the alpha out anew from the
  // restarted clock.
  if (!activeImageGO()) Show(1.f);
}

void LensBlindness::Step() {
  if (!activeImageGO()) return;
  const float remaining = m_pPlayClock.Remaining();
  // Half the remaining seconds, so the fade sets in at 1 without a jump: 1.2 s left gives 0.6.
  m_vColor.a = remaining > 2.f ? 1.f : std::max(0.f, remaining * 0.5f);
  ApplyColor();
  if (m_pPlayClock.ConsumeUp()) ActiveImageGO(false);
}

// ---- LensEffect ----

template <class F>
void LensEffect::ForEachLens(F&& f) {
  if (m_pLensBlood) f(static_cast<Lens&>(*m_pLensBlood));
  if (m_pLensDying) f(static_cast<Lens&>(*m_pLensDying));
  if (m_pLensBlindness) f(static_cast<Lens&>(*m_pLensBlindness));
}

void LensEffect::PlayBlood(float seconds) {
  if (m_pLensBlood) m_pLensBlood->Play(seconds);
}
void LensEffect::PlayDying(float seconds) {
  if (m_pLensDying) m_pLensDying->Play(seconds);
}
void LensEffect::PlayBlindness(float seconds) {
  if (m_pLensBlindness) m_pLensBlindness->Play(seconds);
}

// Each lens one hidden full-screen image, drawn over the HUD; it takes no touches.
void LensEffect::Build() {
  using namespace eng::ui;
  eng::GameObject& self = gameObject();
  RectTransform::Of(self).Stretch();
  auto make = [&](Lens& lens, const char* name, std::initializer_list<const char*> sprites) {
    Image& image = CreateImage(self, name);
    image.rectTransform().Stretch();
    image.SetRaycastTarget(false);
    image.gameObject().SetActive(false);
    lens.m_pImage = &image;
    for (const char* sprite : sprites) lens.m_pSpriteList.push_back(Sprite::Create(sprite));
  };
  m_pLensBlood = std::make_unique<LensBlood>();
  make(*m_pLensBlood, "LensBlood", {"Lens/Blood0", "Lens/Blood1"});
  m_pLensDying = std::make_unique<LensDying>();
  make(*m_pLensDying, "LensDying", {"Lens/Dying"});
  m_pLensBlindness = std::make_unique<LensBlindness>();
  make(*m_pLensBlindness, "LensBlindness", {"Lens/Blindness"});
}

void LensEffect::OnCreate() {
  SingletonComponent<LensEffect>::OnCreate();
  // A component that is not the live instance builds nothing and leaves the hook alone.
  if (!IsAlive() || Instance() != this) return;
  if (!m_pLensBlood && !m_pLensDying && !m_pLensBlindness) Build();
  // The instance is looked up on each call instead of captured, so the hook does nothing when
  // there is none.
  BuffPresentation::s_hooks.playBlindness = [](float seconds) {
    if (LensEffect* lens = Instance()) lens->PlayBlindness(seconds);
  };
}

void LensEffect::OnStart() {
  ForEachLens([](Lens& lens) { lens.InitImage(); });
}

void LensEffect::OnUpdate() {
  ForEachLens([](Lens& lens) { lens.Step(); });
}

void LensEffect::OnDestroy() {
  // A duplicate being destroyed must not clear the hook that the live instance set.
  if (Instance() == this) BuffPresentation::s_hooks.playBlindness = nullptr;
  SingletonComponent<LensEffect>::OnDestroy();
}

}  // namespace hw
