/*
 * Turns units' world positions into markers laid over the picture of a top-down camera. The camera
 * component creates the texture, MinimapUi shows it and makes the blips, and a blip holds a handle
 * to its unit and converts that unit's position itself. Still blips keep the result as anchors,
 * moving ones as an offset scaled by the shared m_vCanvasSizeDelta, which a tap rewrites. The
 * camera must exist before MinimapUi starts, or the minimap switches itself off. Characters,
 * flags, lost items and places reach the blips through the hooks bound at the end.
 */
#include "ui/minimap.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/character_services.h"
#include "engine/camera/camera.h"
#include "engine/camera/render_texture.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/flag.h"
#include "ui/info_labels.h"
#include "world/lost_item.h"
#include "world/places.h"

namespace hw {
namespace {

const eng::Vector2 kBlipSize(12.f, 12.f);
const eng::Vector2 kLabelBlipSize(80.f, 16.f);
const eng::Vector2 kSightConeSize(60.f, 60.f);
// Compared with the sum of the squared channels, alpha included: all zeros gives 0 and counts as
// clear, while an alpha of 0.001 alone gives 1e-6 and does not.
constexpr float kLeastColourSqr = 1e-10f;

bool IsClear(const eng::ui::Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < kLeastColourSqr; }

// Drops the handles whose object is gone, so that a loop after it may dereference the rest without
// a check.
template <class T>
void Forget(std::vector<eng::Handle<T>>& list) {
  std::erase_if(list, [](const eng::Handle<T>& h) { return !h.Get(); });
}

}  // namespace

// ---- The minimap camera ---------------------------------------------------------------------------------

void MinimapCamera::OnCreate() {
  s_instance = this;
  eng::Camera* camera = gameObject().GetComponent<eng::Camera>();
  if (!camera) camera = gameObject().AddComponent<eng::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = m_fOrthographicSize;
  m_pRenderTexture = std::make_shared<eng::RenderTexture>(kTextureSize, kTextureSize);
  camera->SetTargetTexture(m_pRenderTexture);
  m_pCamera = camera;
}

void MinimapCamera::OnDestroy() {
  // Clears the instance only while it still points here, so a camera created later keeps its place
  // when an older one goes.
  if (s_instance.Get() == this) s_instance.Reset();
}

float MinimapCamera::Yaw() const { return transform().eulerAngles().y; }

eng::Vector3 MinimapCamera::WorldToViewportPoint(const eng::Vector3& p) const {
  const eng::Camera* camera = m_pCamera.Get();
  return camera ? camera->WorldToViewportPoint(p) : eng::Vector3(0.f);
}

void MinimapCamera::Reflect(eng::FieldTable& t) { t.Add("m_fOrthographicSize", &MinimapCamera::m_fOrthographicSize); }

// ---- Blips --------------------------------------------------------------------------------------------------

void Blip::OnCreate() {
  Unit::OnCreate();
  eng::ui::RectTransform& rect = eng::ui::RectTransform::Of(gameObject());
  rect.SetAsFirstSibling();
  m_pRectTransform = &rect;
  m_pRawImage = gameObject().GetComponent<eng::ui::RawImage>();
  // Read once: UpdatePos turns the blip by this stored yaw, so a camera that turns later does not
  // change it.
  if (const MinimapCamera* camera = MinimapCamera::Instance()) m_fCameraYaw = camera->Yaw();
  // Slots are dealt in turn to spread the work over the frames: counter values 0 to 15 give slots
  // 0 to 15, and 16 gives 0 again.
  m_iOffset = GameManager::m_iBlipOffsetCounter % kStaggerFrames;
  ++GameManager::m_iBlipOffsetCounter;
}

void Blip::SetTeamColor(ETeam team) {
  // m_eTeam starts as None, so m_bTeamShown is needed to let a first call with None still set the
  // colour.
  if (m_bTeamShown && team == m_eTeam) return;
  m_bTeamShown = true;
  m_eTeam = team;
  if (eng::ui::RawImage* image = m_pRawImage.Get()) image->SetColor(TeamUiColor(team));
}

// Equal anchors fix the blip at a fraction of its parent: a viewport point of (0.25, 0.75) stays a
// quarter across and three quarters up at any size. It does nothing until unit, camera and rect
// are all there, so m_pUnit has to be set first.
void Blip::SetPos() {
  Unit* unit = m_pUnit.Get();
  const MinimapCamera* camera = MinimapCamera::Instance();
  eng::ui::RectTransform* rect = m_pRectTransform.Get();
  if (!unit || !camera || !rect) return;
  const eng::Vector3 v = camera->WorldToViewportPoint(unit->transform().localPosition());
  rect->SetAnchors({v.x, v.y}, {v.x, v.y});
}

void Blip::UpdatePos() {
  Unit* unit = m_pUnit.Get();
  const MinimapCamera* camera = MinimapCamera::Instance();
  eng::ui::RectTransform* rect = m_pRectTransform.Get();
  if (!unit || !camera || !rect) return;
  const eng::Vector3 v = camera->WorldToViewportPoint(unit->LocalPosCache());
  // On a 200 by 200 minimap a viewport point of (0.5, 0.25) gives (100, 50). This counts from the
  // bottom left corner only because MakeBlip put both anchors there.
  m_vLastPos = {v.x * MinimapUi::m_vCanvasSizeDelta.x, v.y * MinimapUi::m_vCanvasSizeDelta.y};
  rect->SetAnchoredPosition(m_vLastPos);
  const float yaw = eng::EulerAngles(unit->LocalQuaternionCache()).y;
  // A unit yaw of 90 under a camera yaw of 0 gives a z angle of -90.
  transform().SetLocalEulerAngles({0.f, 0.f, m_fCameraYaw - yaw});
}

bool Blip::InStaggerFrame() const { return GameManager::m_iTimeframeCountRemainder16 == m_iOffset; }

void CharacterBlip::Setup(Character& c) {
  m_pCharacter = &c;
  if (c.IsLocalPlayer()) {
    // The cone is made once and then kept, so a later Setup for another character only switches it
    // on or off.
    if (!m_pSightCone) {
      eng::GameObject& cone = eng::ui::CreateUIObject(gameObject(), "SightCone", eng::Vector2(0.f), kSightConeSize);
      cone.AddComponent<eng::ui::Image>();
      eng::ui::RectTransform& rect = eng::ui::RectTransform::Of(cone);
      rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect.SetAnchoredPosition(eng::Vector2(0.f));
      m_pSightCone = &cone;
    }
    m_pSightCone->SetActive(true);
  } else if (eng::GameObject* cone = m_pSightCone.Get()) {
    cone->SetActive(false);
  }
  SetTeamColor(c.m_eTeam);
  m_pUnit = &c;
}

void CharacterBlip::OnUpdate() {
  if (InStaggerFrame()) UpdatePos();
}

void LabelBlip::OnCreate() {
  Blip::OnCreate();
  if (!m_pText) {
    eng::ui::Text& text = eng::ui::CreateText(gameObject(), "Text", "", eng::Vector2(0.f), kLabelBlipSize);
    text.SetFontSize(MinimapUi::kSmallFontSize);
    m_pText = &text;
  }
}

void LabelBlip::Setup(Unit& unit, std::string_view text, const eng::ui::Color& colour) {
  if (eng::ui::Text* label = m_pText.Get()) {
    label->SetText(std::string(text));
    if (!IsClear(colour)) label->SetColor(colour);
  }
  m_pUnit = &unit;
}

void UnitTextBlip::OnCreate() {
  LabelBlip::OnCreate();
  // Joining the list lets a tap change this label's font. A destroyed blip does not take itself
  // out; OnClickMiniMap prunes dead handles before it uses the list.
  if (MinimapUi* minimap = MinimapUi::Instance()) minimap->m_pAllUnitTextBlipList.emplace_back(this);
}

// Repeats the placing half of UpdatePos and leaves out the rotation, which would tilt the text.
void UnitTextBlip::OnUpdate() {
  Unit* unit = m_pUnit.Get();
  const MinimapCamera* camera = MinimapCamera::Instance();
  eng::ui::RectTransform* rect = m_pRectTransform.Get();
  if (!InStaggerFrame() || !unit || !camera || !rect) return;
  const eng::Vector3 v = camera->WorldToViewportPoint(unit->LocalPosCache());
  m_vLastPos = {v.x * MinimapUi::m_vCanvasSizeDelta.x, v.y * MinimapUi::m_vCanvasSizeDelta.y};
  rect->SetAnchoredPosition(m_vLastPos);
}

void TextBlip::OnCreate() {
  LabelBlip::OnCreate();
  if (MinimapUi* minimap = MinimapUi::Instance()) minimap->m_pAllTextBlipList.emplace_back(this);
}

// Hides the base Setup, which is not virtual, so the call must be made on a TextBlip for the blip
// to be placed. The base part comes first because SetPos reads m_pUnit.
void TextBlip::Setup(Unit& unit, std::string_view text, const eng::ui::Color& colour) {
  LabelBlip::Setup(unit, text, colour);
  SetPos();
}

void FlagBlip::Setup(Unit& unit) {
  m_pUnit = &unit;
  m_pRectTransform = &eng::ui::RectTransform::Of(gameObject());
  SetPos();
}

void SceneObjectBlip::Setup(Unit& unit) {
  m_pUnit = &unit;
  m_pRectTransform = &eng::ui::RectTransform::Of(gameObject());
  SetPos();
}

void CarryingGolemBlip::Setup(Unit& unit) {
  m_pUnit = &unit;
  m_pRectTransform = &eng::ui::RectTransform::Of(gameObject());
}

// Runs on each update without waiting for the stagger slot, so this marker lags less than the
// staggered ones but costs more.
void CarryingGolemBlip::OnUpdate() { UpdatePos(); }

// ---- The minimap ------------------------------------------------------------------------------------------

void MinimapUi::OnCreate() {
  s_instance = this;
  m_pBlipParent = &gameObject();
  eng::ui::RectTransform& rect = eng::ui::RectTransform::Of(gameObject());
  // The top right corner of the screen, at its small size.
  rect.SetAnchors({1.f, 1.f}, {1.f, 1.f});
  // With the pivot in the same corner as the anchors, enlarging grows the image down and to the
  // left while that corner stays 20 units in.
  rect.SetPivot({1.f, 1.f});
  rect.SetAnchoredPosition({-20.f, -20.f});
  rect.SetSizeDelta({kSmallSize, kSmallSize});
  // The size is static and outlives this object, so a new minimap must set it again; otherwise
  // blips would be scaled by what the last one left.
  m_vCanvasSizeDelta = rect.sizeDelta();
  eng::ui::RawImage* image = gameObject().GetComponent<eng::ui::RawImage>();
  if (!image) image = gameObject().AddComponent<eng::ui::RawImage>();
  m_pRawImage = image;
  eng::ui::Button* button = gameObject().GetComponent<eng::ui::Button>();
  if (!button) button = gameObject().AddComponent<eng::ui::Button>();
  button->onClick.AddListener(this, [this] { OnClickMiniMap(); });
}

void MinimapUi::OnStart() {
  const MinimapCamera* camera = MinimapCamera::Instance();
  if (!camera) {
    gameObject().SetActive(false);
    return;
  }
  if (eng::ui::RawImage* image = m_pRawImage.Get()) image->SetTexture(camera->m_pRenderTexture);
  m_pRectTransform = &eng::ui::RectTransform::Of(gameObject());
  if (eng::Transform* parent = transform().parent())
    m_pParentRectTransform = &eng::ui::RectTransform::Of(parent->gameObject());
}

void MinimapUi::OnDestroy() {
  if (s_instance.Get() == this) s_instance.Reset();
}

template <class T>
T& MinimapUi::MakeBlip(const char* name, eng::Vector2 size) {
  eng::GameObject& parent = m_pBlipParent ? *m_pBlipParent : gameObject();
  eng::GameObject& o = eng::ui::CreateUIObject(parent, name, eng::Vector2(0.f), size);
  // Moving blips are placed from the minimap's bottom left corner.
  eng::ui::RectTransform::Of(o).SetAnchors(eng::Vector2(0.f), eng::Vector2(0.f));
  // The image has to be there before the blip, because Blip::OnCreate looks it up and does not add
  // one.
  o.AddComponent<eng::ui::RawImage>();
  return *o.AddComponent<T>();
}

CharacterBlip& MinimapUi::CreateCharacterBlip() { return MakeBlip<CharacterBlip>("CharacterBlip", kBlipSize); }
TextBlip& MinimapUi::CreateTextBlip() { return MakeBlip<TextBlip>("TextBlip", kLabelBlipSize); }
UnitTextBlip& MinimapUi::CreateUnitTextBlip() { return MakeBlip<UnitTextBlip>("UnitTextBlip", kLabelBlipSize); }

FlagBlip& MinimapUi::CreateFlagBlip(Flag& flag) {
  FlagBlip& blip = MakeBlip<FlagBlip>("FlagBlip", kBlipSize);
  blip.Setup(flag);
  return blip;
}

SceneObjectBlip& MinimapUi::CreateSceneObjectBlip(Unit& unit, std::string_view templateName) {
  SceneObjectBlip& blip = MakeBlip<SceneObjectBlip>(std::string(templateName).c_str(), kBlipSize);
  blip.Setup(unit);
  return blip;
}

void MinimapUi::OnClickMiniMap() {
  // A label blip destroyed meanwhile is gone from its list, never written to.
  Forget(m_pAllUnitTextBlipList);
  Forget(m_pAllTextBlipList);
  // m_bSmall tells the state before the tap until the last line flips it: small now means going to
  // 15, large means going back to 8.
  const int font = m_bSmall ? kLargeFontSize : kSmallFontSize;
  for (const auto& h : m_pAllUnitTextBlipList)
    if (eng::ui::Text* text = h->m_pText.Get()) text->SetFontSize(font);
  for (const auto& h : m_pAllTextBlipList)
    if (eng::ui::Text* text = h->m_pText.Get()) text->SetFontSize(font);
  eng::Vector2 size(kSmallSize, kSmallSize);
  if (m_bSmall) {
    // The parent's height serves for both sides, so the image stays square: a parent 720 high
    // gives 720 by 720. Without a parent it stays at 200.
    const eng::ui::RectTransform* parent = m_pParentRectTransform.Get();
    const float h = parent ? parent->rect().height() : kSmallSize;
    size = {h, h};
  }
  if (UIManager* ui = UIManager::Instance()) ui->ActiveInGamePanel(!m_bSmall);
  if (eng::ui::RectTransform* rect = m_pRectTransform.Get()) rect->SetSizeDelta(size);
  // Must change together with the rect, since moving blips multiply by it. Staggered ones are
  // corrected at their next slot, while anchored ones follow the rect itself.
  m_vCanvasSizeDelta = size;
  m_bSmall = !m_bSmall;
}

// ---- Named places -----------------------------------------------------------------------------------------

void TextBlipPoint::OnStart() {
  if (MinimapUi* minimap = MinimapUi::Instance()) {
    const bool chinese = TextTable::CurrentLanguage() == static_cast<int>(Language::Chinese);
    // Setup reads the point's position at once, which is why the point can go right after.
    minimap->CreateTextBlip().Setup(*this, chinese ? m_CN : m_EN, eng::ui::colors::clear);
  }
  eng::GetEngine().Destroy(this);
}

void TextBlipPoint::Reflect(eng::FieldTable& t) {
  t.Add("m_CN", &TextBlipPoint::m_CN);
  t.Add("m_EN", &TextBlipPoint::m_EN);
}

UnitTextBlip* CreateUnitTextBlipFor(Unit& unit, std::string_view text, const eng::ui::Color& colour) {
  MinimapUi* minimap = MinimapUi::Instance();
  if (!minimap) return nullptr;
  UnitTextBlip& blip = minimap->CreateUnitTextBlip();
  blip.Setup(unit, text, colour);
  return &blip;
}

void RegisterMinimapComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<MinimapCamera>("MinimapCamera");
  r.Register<MinimapUi>("MinimapUi");
  r.Register<TextBlipPoint>("TextBlipPoint");
  CharacterUIHooks& ui = CharacterServices::s_ui;
  // The hooks look up the instance at each call instead of capturing it, so they still work after
  // one minimap is destroyed and another created. This one ignores the character, as the setup
  // hook below fills the blip in.
  ui.createCharacterBlip = [](Character&) -> eng::Component* {
    MinimapUi* minimap = MinimapUi::Instance();
    return minimap ? &minimap->CreateCharacterBlip() : nullptr;
  };
  ui.setupCharacterBlip = [](eng::Component& blip, Character& c) {
    if (auto* b = dynamic_cast<CharacterBlip*>(&blip)) b->Setup(c);
  };
  Flag::s_minimap.createFlagBlip = [](Flag& flag) -> eng::Component* {
    MinimapUi* minimap = MinimapUi::Instance();
    return minimap ? &minimap->CreateFlagBlip(flag) : nullptr;
  };
  Flag::s_minimap.setTeamColor = [](eng::Component& blip, ETeam team) {
    if (auto* b = dynamic_cast<Blip*>(&blip)) b->SetTeamColor(team);
  };
  // One maker serves both lost items and places. The size is set last, over the small one from
  // LabelBlip::OnCreate; a later tap replaces it with 8 or 15.
  const auto unitTextBlip = [](Unit& unit, std::string_view text, std::int32_t fontSize) -> eng::Component* {
    UnitTextBlip* blip = CreateUnitTextBlipFor(unit, text, eng::ui::colors::clear);
    if (blip && blip->m_pText) blip->m_pText->SetFontSize(fontSize);
    return blip;
  };
  LostItem::s_createUnitTextBlip = unitTextBlip;
  Places::s_world.createTextBlip = unitTextBlip;
  Places::s_world.colourTextBlip = [](eng::Component& blip, ETeam team) {
    if (auto* b = dynamic_cast<LabelBlip*>(&blip); b && b->m_pText) b->m_pText->SetColor(TeamUiColor(team));
  };
  // Gives the object only when there is also a camera with a texture, and null otherwise.
  UIManager::s_screenParts.minimap = []() -> eng::GameObject* {
    MinimapUi* minimap = MinimapUi::Instance();
    const MinimapCamera* camera = MinimapCamera::Instance();
    return minimap && camera && camera->m_pRenderTexture ? &minimap->gameObject() : nullptr;
  };
}

}  // namespace hw
