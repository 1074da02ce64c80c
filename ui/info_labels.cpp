/*
 * Builds and updates the HUD label of a character, and supplies the projection, icon and colour
 * helpers that the pooled labels use too. BindInfoLabelHooks installs callbacks on Role and
 * CharacterServices; through them a label is created under the HUD, initialised for its role, and
 * later given its team colour and state. Init must follow Create, because it stores the character
 * and the icon object that later methods read. The setters compare with the last value they took
 * and return early when it is the same.
 */
#include "ui/info_labels.h"

#include <cmath>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "data/random_name_table.h"
#include "data/static_info.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_util_geometry.h"
#include "ui/camera_manager.h"
#include "ui/in_game_panel.h"

namespace hw {
namespace {

// The sprites are function statics, made at the first call and returned by reference. Pick and
// Smash fall to the empty reference, which ShowPersonStateIcon tests to leave the icon alone.
const eng::ui::SpriteRef& SpriteOf(EStatetInfo state) {
  static const eng::ui::SpriteRef alert = eng::ui::Sprite::Create("Alert");
  static const eng::ui::SpriteRef lock = eng::ui::Sprite::Create("Lock");
  static const eng::ui::SpriteRef combat = eng::ui::Sprite::Create("Combat");
  static const eng::ui::SpriteRef none;
  switch (state) {
    case EStatetInfo::Alert: return alert;
    case EStatetInfo::Lock: return lock;
    case EStatetInfo::Combat: return combat;
    default: return none;
  }
}

}  // namespace

eng::ui::Color TeamUiColor(ETeam team) {
  const eng::Vector4 c = GameUtil::GetTeamColor(team);
  return {c.x, c.y, c.z, c.w};
}

HudPlace PlaceOnHud(const eng::Vector3& p) {
  const eng::Camera* camera = eng::Camera::Main();
  if (!camera) return {eng::Vector2(0.f), false};
  const eng::Vector3 v = camera->WorldToViewportPoint(p);
  const eng::Vector2 size = CameraManager::m_vCanvasSizeDelta;
  // Viewport coordinates run from 0 to 1, so subtracting 0.5 moves the origin to the middle of the
  // canvas. On a 1920 by 1080 canvas, a viewport point (0.75, 0.5) lands at (480, 0). A negative z
  // means behind the camera, where x and y are still computed but should not be used.
  return {{(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y}, v.z > 0.f};
}

void ScaleIconByDistance(eng::GameObject* icon, const eng::Vector3& p, const eng::Vector3& camera) {
  const float d = eng::Distance(p, camera);
  // On the camera itself there is no sensible size: the last one stays.
  if (!icon || !(d > 0.f)) return;
  // Scale falls in inverse proportion to distance: with a setting of 5, an icon 10 units away gets
  // 0.5 and one 2.5 units away gets 2. The negated test above also turns away a NaN distance.
  const float s = StaticInfo::StatetInfoImageDistance / d;
  icon->transform().SetLocalScale({s, s, s});
}

void ShowPersonStateIcon(EStatetInfo state, eng::ui::Image* image, eng::GameObject* icon) {
  if (!icon) return;
  if (state == EStatetInfo::None) {
    icon->SetActive(false);
  } else if (const eng::ui::SpriteRef& sprite = SpriteOf(state)) {
    if (image) image->SetSprite(sprite);
    icon->SetActive(true);
  }
}

void InfoUICharacter::SetImageDistanceForScene(std::int32_t sceneNumber) {
  // The value is shared by all icons scaled through ScaleIconByDistance; an icon already scaled
  // takes up a new value only at its next scaling.
  StaticInfo::StatetInfoImageDistance = sceneNumber == kLargeMapScene ? kLargeMapImageDistance : kImageDistance;
}

InfoUICharacter& InfoUICharacter::Create(eng::GameObject& parent) {
  using namespace eng::ui;
  eng::GameObject& o = CreateUIObject(parent, "InfoUICharacter", eng::Vector2(0.f), {160.f, 60.f});
  auto* label = o.AddComponent<InfoUICharacter>();
  label->m_pNameText = &CreateText(o, "NameText", "", {0.f, 10.f});
  eng::GameObject& bar = CreateUIObject(o, "HealthBar", {0.f, -10.f}, {120.f, 8.f});
  label->m_pHealthBarImage = &CreateImage(bar, "HealthBarImage", eng::Vector2(0.f), {120.f, 8.f});
  Image& icon = CreateImage(o, "StatetInfo", {0.f, 40.f}, eng::Vector2(32.f));
  label->m_pStatetInfoImage = &icon;
  // Hidden to match the initial state None: SetStatetInfo(None) would return early and never hide
  // it.
  icon.gameObject().SetActive(false);
  return *label;
}

eng::ui::Text* InfoUICharacter::NameText() const { return m_pNameText.Get(); }

void InfoUICharacter::Init(Character& c) {
  m_pCharacter = &c;
  if (eng::ui::Image* icon = m_pStatetInfoImage.Get()) m_pStatetInfoGo = &icon->gameObject();
  if (eng::ui::Text* name = m_pNameText.Get()) name->SetFontSize(kNameFontSize);
  // The bar image sits inside a HealthBar object, so the parent is switched off, not just the
  // image.
  if (eng::ui::Image* bar = m_pHealthBarImage.Get())
    if (eng::Transform* parent = bar->gameObject().transform().parent()) parent->gameObject().SetActive(false);
}

void InfoUICharacter::ShowName(std::string name) {
  // OnLateUpdate passes the name every frame, so this comparison is what spares the text widget a
  // rewrite each time.
  if (name == m_sName) return;
  m_sName = std::move(name);
  if (eng::ui::Text* text = m_pNameText.Get()) text->SetText(m_sName);
}

void InfoUICharacter::SetRandomName() { ShowName(std::string(RandomNameTable::GetRandomName())); }

void InfoUICharacter::SetCharacterName(ECharacterType type, std::string_view name) {
  if (type == m_eShownType) return;
  m_eShownType = type;
  ShowName(std::string(name));
}

void InfoUICharacter::SetTeamColor(ETeam team) {
  // The flag lets the first call through even for ETeam::None, which is also the initial value of
  // m_eShownTeam.
  if (m_bTeamShown && team == m_eShownTeam) return;
  m_bTeamShown = true;
  m_eShownTeam = team;
  eng::ui::Text* text = m_pNameText.Get();
  if (!text) return;
  text->SetColor(TeamUiColor(team));
  const Character* c = m_pCharacter.Get();
  // Needs the character set by Init; without one the name is only tinted.
  if (c && (c->m_bIsClone || c->m_bIsSummon)) text->gameObject().SetActive(false);
}

void InfoUICharacter::SetStatetInfo(EStatetInfo state) {
  if (state == m_eStatetInfo) return;
  m_eStatetInfo = state;
  ShowPersonStateIcon(state, m_pStatetInfoImage.Get(), m_pStatetInfoGo.Get());
}

void InfoUICharacter::RefreshHealthBar() {
  Character* c = m_pCharacter.Get();
  if (!c || !c->m_pCurrentData) return;
  const float health = c->m_pCurrentData->Health();
  if (health == m_fShownHealth) return;
  m_fShownHealth = health;
  const float most = c->MaxHealth();
  // Health 30 of 120 fills 0.25; a maximum of zero gives an empty bar instead of a division by
  // zero.
  if (eng::ui::Image* bar = m_pHealthBarImage.Get()) bar->SetFillAmount(most > 0.f ? health / most : 0.f);
}

void InfoUICharacter::ScaleBaseOnDistance(const eng::Vector3& p, const eng::Vector3& camera) {
  ScaleIconByDistance(m_pStatetInfoGo.Get(), p, camera);
}

void InfoUICharacter::OnEnable() {
  // The cast yields null for an unset handle and for characters that are not roles, and the label
  // then keeps its name.
  if (const auto* role = dynamic_cast<const Role*>(m_pCharacter.Get())) ShowName(role->m_sInfoName);
}

void InfoUICharacter::OnLateUpdate() {
  auto* role = dynamic_cast<Role*>(m_pCharacter.Get());
  if (!role) return;
  ShowName(role->m_sInfoName);
  // A hidden icon is not scaled. The distance is taken from a point m_fInfoUIHeight above the
  // role, not from its feet.
  if (m_pStatetInfoGo.Get() && m_pStatetInfoGo->activeSelf())
    ScaleBaseOnDistance(role->LocalPosCache() + eng::Vector3(0.f, role->m_fInfoUIHeight, 0.f), CameraView::Position());
}

void BindInfoLabelHooks() {
  // A null result tells the role that no label could be made, because the HUD or its head root is
  // absent.
  Role::s_hud.makeInfoLabel = [](Role& role) -> eng::Component* {
    InGamePanel* hud = InGamePanel::Instance();
    eng::GameObject* root = hud ? hud->m_pCharacterHeadRoot.Get() : nullptr;
    if (!root) return nullptr;
    InfoUICharacter& label = InfoUICharacter::Create(*root);
    label.Init(role);
    return &label;
  };
  Role::s_hud.setInfoTeamColor = [](eng::Component& label, ETeam team) {
    if (auto* l = dynamic_cast<InfoUICharacter*>(&label)) l->SetTeamColor(team);
  };
  CharacterServices::s_ui.setInfoState = [](eng::Component& label, InfoUIState state) {
    // The cast carries the number across unchanged, so InfoUIState and EStatetInfo must keep the
    // same values for the same states.
    if (auto* l = dynamic_cast<InfoUICharacter*>(&label)) l->SetStatetInfo(static_cast<EStatetInfo>(state));
  };
  Role::s_labelCamera.worldToViewportPoint = [](const eng::Vector3& p) {
    const eng::Camera* camera = eng::Camera::Main();
    // Without a camera the point counts as behind it, so every label stays hidden.
    return camera ? camera->WorldToViewportPoint(p) : eng::Vector3(0.f, 0.f, -1.f);
  };
  Role::s_labelCamera.canvasSize = [] { return CameraManager::m_vCanvasSizeDelta; };
}

}  // namespace hw
