/*
 * Runs the pooled labels over buildings, props and towns. On creation a label builds the widgets
 * its handles lack, and the hooks set in RegisterPooledInfoLabels bind building and prop labels to
 * their owners. Each frame those two kinds check their life, follow their owner on the screen and
 * refresh the health fill while a hit is recent. When a label is pushed back, OnPush cuts the link
 * from both sides, so that an owner does not go on using a label that now serves another.
 */
#include "ui/info_labels_pooled.h"

#include "combat/items/build.h"
#include "data/item_initial.h"
#include "world/town.h"

#include "data/prop_initial.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "match/mode_objects.h"
#include "ui/in_game_panel.h"
#include "world/prop.h"

namespace hw {
namespace {

const eng::ui::SpriteRef& PickSprite() {
  static const eng::ui::SpriteRef sprite = eng::ui::Sprite::Create("Pick");
  return sprite;
}
const eng::ui::SpriteRef& SmashSprite() {
  static const eng::ui::SpriteRef sprite = eng::ui::Sprite::Create("Smash");
  return sprite;
}

// A label made by its pool sits under the HUD's character-head root, so hiding that root hides it.
void UnderHeadRoot(eng::Component& label) {
  InGamePanel* hud = InGamePanel::Instance();
  eng::GameObject* root = hud ? hud->m_pCharacterHeadRoot.Get() : nullptr;
  if (root) label.transform().SetParent(&root->transform(), false);
  // Done even when no HUD was found, so the label has scale 1 either way.
  label.transform().SetLocalScale(eng::Vector3(1.f));
}

const eng::Vector2 kLabelSize(160.f, 60.f);

// Props with these tags get the Smash icon from InfoUIProp::OnUpdate; the remaining tags get Pick.
bool SmashesOpen(EPropTag tag) {
  return tag == EPropTag::DestroyAddBackPackOrDrop || tag == EPropTag::DestroyDrop || tag == EPropTag::HitAddBackPack;
}

}  // namespace

// ---- What the health labels share -------------------------------------------------------------------

void InfoUIThing::OnCreate() {
  PoolMonoBase::OnCreate();
  m_pRectTransform = &eng::ui::RectTransform::Of(gameObject());
  m_pRectTransform->SetSizeDelta(kLabelSize);
  // A virtual call: for a prop it also makes the name text. The rect transform is stored
  // beforehand because Place writes to it every frame.
  BuildWidgets();
}

void InfoUIThing::BuildWidgets() {
  using namespace eng::ui;
  // Each widget is made only if its handle is empty, so widgets already assigned are kept and a
  // second call adds nothing.
  if (!m_pHealthBarImage) {
    eng::GameObject& bar = CreateUIObject(gameObject(), "HealthBar", {0.f, -10.f}, {120.f, 10.f});
    m_pHealthBarGo = &bar;
    m_pHealthBarImage = &CreateImage(bar, "HealthBarImage", eng::Vector2(0.f), {120.f, 10.f});
  }
  if (!m_pStatetInfoImage) {
    Image& icon = CreateImage(gameObject(), "StatetInfo", {0.f, 30.f}, eng::Vector2(32.f));
    m_pStatetInfoImage = &icon;
    icon.gameObject().SetActive(false);
  }
  // These fallbacks come last because they read the image handles, which are filled by now. A bar
  // built above already has its wrapper object here; an assigned image without one uses its own
  // object.
  if (!m_pStatetInfoGo) m_pStatetInfoGo = &m_pStatetInfoImage->gameObject();
  if (!m_pHealthBarGo) m_pHealthBarGo = &m_pHealthBarImage->gameObject();
}

void InfoUIThing::OnNewGameObject() { UnderHeadRoot(*this); }

void InfoUIThing::ActiveHealthBar(bool shown) {
  // The flag starts true, so the first call with false does reach the bar object.
  if (shown == m_bActiveHealthBar) return;
  m_bActiveHealthBar = shown;
  if (eng::GameObject* bar = m_pHealthBarGo.Get()) bar->SetActive(shown);
}

bool InfoUIThing::Place(const eng::Vector3& p) {
  const HudPlace place = PlaceOnHud(p);
  if (!place.inFront) return false;
  m_vTempVector2 = place.at;
  if (eng::ui::RectTransform* rect = m_pRectTransform.Get()) rect->SetAnchoredPosition(place.at);
  return true;
}

bool InfoUIThing::LivesOver(Unit* thing) {
  PoolMonoBase::OnUpdate();  // the life check
  // The base update may have ended the label's life; stopping here avoids placing it or collecting
  // it a second time.
  if (!m_bActiveGo) return false;
  // The null test comes first because Place needs a position. An owner behind the camera ends the
  // label instead of just hiding it, and callers must stop on false since the label is no longer
  // theirs to update.
  if (!thing || !Place(thing->LocalPosCache())) {
    Collect();
    return false;
  }
  return true;
}

void InfoUIThing::ShowHealth(float health, float most) {
  if (health == m_fHealth) return;
  m_fHealth = health;
  // Health 45 of 60 fills 0.75; a maximum of zero or less leaves the bar empty.
  if (eng::ui::Image* bar = m_pHealthBarImage.Get()) bar->SetFillAmount(most > 0.f ? health / most : 0.f);
}

void InfoUIThing::ResetShown() {
  // Forgetting the health forces a write for the next owner, even if its health equals the last
  // owner's.
  m_fHealth = kUnshownHealth;
  ActiveHealthBar(false);
}

void InfoUIThing::ShowIcon(EStatetInfo state) {
  m_eStatetInfo = state;
  eng::GameObject* icon = m_pStatetInfoGo.Get();
  if (!icon) return;
  if (state == EStatetInfo::None) {
    icon->SetActive(false);
    return;
  }
  // Whatever is neither None nor Smash gets the pick sprite, so callers filter out the states they
  // do not support before coming here.
  if (eng::ui::Image* image = m_pStatetInfoImage.Get())
    image->SetSprite(state == EStatetInfo::Smash ? SmashSprite() : PickSprite());
  icon->SetActive(true);
}

// ---- Buildings ----------------------------------------------------------------------------------------

void InfoUIBuild::Bind(Unit& building) {
  m_pBuild = &building;
  // OnPush leaves the state at Pick, so on a reused label this is a real change that hides the
  // icon. On a new label, already at None, it does nothing.
  SetStatetInfo(EStatetInfo::None);
  // Brings back the bar that ResetShown hid when the label was last pushed.
  ActiveHealthBar(true);
}

void InfoUIBuild::SetStatetInfo(EStatetInfo state) {
  if (state == m_eStatetInfo) return;
  // Other states are dropped without being stored, so StatetInfo() keeps reporting what the icon
  // shows.
  if (state == EStatetInfo::None || state == EStatetInfo::Pick) ShowIcon(state);
}

void InfoUIBuild::OnPush() {
  if (Unit* building = m_pBuild.Get()) {
    // The building lets go of the label while the handle still reaches it; the handle is cleared
    // only at the end.
    if (s_building.forgetLabel) s_building.forgetLabel(*building);
    ResetShown();
    SetStatetInfo(EStatetInfo::Pick);
  }
  m_pBuild.Reset();
}

void InfoUIBuild::OnUpdate() {
  Unit* building = m_pBuild.Get();
  if (!LivesOver(building)) return;
  // Without the hook the hit time is -6, which puts the last hit outside the window at any game
  // time from 0 on.
  const float attacked = s_building.attackedTime ? s_building.attackedTime(*building) : -kAttackedSeconds;
  // At time 10, a hit at 5 is 5 seconds old and refreshes the bar, while one at 4 is exactly 6 and
  // does not. Past the window the label still follows the building but keeps its last fill.
  if (GameManager::m_fTime - attacked < kAttackedSeconds && s_building.health && s_building.initialHealth)
    ShowHealth(s_building.health(*building), s_building.initialHealth(*building));
}

// ---- Props ----------------------------------------------------------------------------------------------

void InfoUIProp::BuildWidgets() {
  InfoUIThing::BuildWidgets();
  if (!m_pNameText) m_pNameText = &eng::ui::CreateText(gameObject(), "NameText", "", {0.f, 10.f});
}

void InfoUIProp::Bind(Prop& prop) {
  // The icon state is not set here, unlike for a building, because OnUpdate derives it from the
  // prop's tag.
  m_pProp = &prop;
  ActiveHealthBar(true);
}

void InfoUIProp::SetStatetInfo(EStatetInfo state) {
  if (state == m_eStatetInfo) return;
  switch (state) {
    case EStatetInfo::None: ShowIcon(state); return;
    case EStatetInfo::Pick:
      ShowIcon(state);
      // The scale goes on the whole label, so the bar and the name grow and shrink with the icon.
      // It must be written for Pick too, or a label that last showed Smash would stay at double
      // size.
      transform().SetLocalScale(eng::Vector3(kPickScale));
      return;
    case EStatetInfo::Smash:
      ShowIcon(state);
      transform().SetLocalScale(eng::Vector3(kSmashScale));
      return;
    // Alert, Lock and Combat are recorded, but the icon and the scale stay as they were.
    default: m_eStatetInfo = state; return;
  }
}

void InfoUIProp::ActiveNameTextGO(bool shown) {
  if (shown == m_bActiveNameText) return;
  m_bActiveNameText = shown;
  if (eng::ui::Text* name = m_pNameText.Get()) name->gameObject().SetActive(shown);
}

void InfoUIProp::SetPropName(std::string_view name) {
  // The text object may have been hidden by OnPush, so it is switched on before the text is
  // written.
  ActiveNameTextGO(true);
  if (eng::ui::Text* text = m_pNameText.Get()) text->SetText(std::string(name));
}

void InfoUIProp::OnPush() {
  if (Prop* prop = m_pProp.Get()) {
    // The prop may have taken another label by now, and clearing its handle without this test
    // would cut off that one.
    if (prop->m_pInfoUIProp.Get() == this) prop->m_pInfoUIProp.Reset();
    ResetShown();
    ActiveNameTextGO(false);
  }
  m_pProp.Reset();
}

void InfoUIProp::OnUpdate() {
  Prop* prop = m_pProp.Get();
  if (!LivesOver(prop)) return;
  // Worked out anew every frame; SetStatetInfo returns at once while the state is the same, so the
  // sprite and scale are not rewritten.
  SetStatetInfo(SmashesOpen(prop->PropTag()) ? EStatetInfo::Smash : EStatetInfo::Pick);
  // The same six-second window as for buildings. The initial record is checked because it holds
  // the maximum health that the fill is divided by.
  if (GameManager::m_fTime - prop->m_fBeAttackedTime < kAttackedSeconds && prop->m_pPropInitial)
    ShowHealth(prop->m_fHealth, prop->m_pPropInitial->m_fMaxHealth);
}

// ---- Towns ----------------------------------------------------------------------------------------------

void InfoUITown::OnCreate() {
  using namespace eng::ui;
  // Towns derive straight from PoolMonoBase, so their widgets are made here, without a health bar.
  PoolMonoBase::OnCreate();
  RectTransform::Of(gameObject()).SetSizeDelta(kLabelSize);
  if (!m_pNameText) m_pNameText = &CreateText(gameObject(), "NameText", "", {0.f, 10.f});
  if (!m_pStatetInfoImage) {
    Image& icon = CreateImage(gameObject(), "StatetInfo", {0.f, 40.f}, eng::Vector2(32.f));
    m_pStatetInfoImage = &icon;
    icon.gameObject().SetActive(false);
  }
  if (!m_pStatetInfoGo) m_pStatetInfoGo = &m_pStatetInfoImage->gameObject();
}

void InfoUITown::OnNewGameObject() { UnderHeadRoot(*this); }

void InfoUITown::OnPush() {
  // Only the link to the town is cut. The name, team and state caches still describe what the
  // widgets last received, so the next town's setters write just the differences.
  if (Unit* town = m_pTown.Get(); town && s_forgetLabel) s_forgetLabel(*town);
  m_pTown.Reset();
}

void InfoUITown::SetTeam(ETeam team) {
  // The flag makes the first call tint the text even when the team is None, the initial value.
  if (m_bTeamShown && team == m_eTeam) return;
  m_bTeamShown = true;
  m_eTeam = team;
  if (eng::ui::Text* text = m_pNameText.Get()) text->SetColor(TeamUiColor(team));
}

void InfoUITown::SetStatetInfo(EStatetInfo state) {
  if (state == m_eStatetInfo) return;
  m_eStatetInfo = state;
  // Towns use the same icons as people: Alert, Lock and Combat. Pick or Smash would be stored but
  // would leave the icon unchanged.
  ShowPersonStateIcon(state, m_pStatetInfoImage.Get(), m_pStatetInfoGo.Get());
}

void InfoUITown::SetNameText(std::string_view name) {
  if (name == m_sNameText) return;
  m_sNameText = std::string(name);
  if (eng::ui::Text* text = m_pNameText.Get()) text->SetText(m_sNameText);
}

void InfoUITown::ScaleBaseOnDistance(const eng::Vector3& p, const eng::Vector3& camera) {
  ScaleIconByDistance(m_pStatetInfoGo.Get(), p, camera);
}

// ---- Registration -----------------------------------------------------------------------------------------

void RegisterPooledInfoLabels() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<InfoUIBuild>("InfoUIBuild");
  r.Register<InfoUIProp>("InfoUIProp");
  r.Register<InfoUITown>("InfoUITown");
  // The hook receives a plain Component, and one that is not an InfoUIProp is ignored.
  Prop::s_bindInfoLabel = [](eng::Component& label, Prop& prop) {
    if (auto* l = dynamic_cast<InfoUIProp*>(&label)) l->Bind(prop);
  };
  // DefendProp has a hook of its own but shares the prop label, since it is passed to Bind as a
  // Prop.
  DefendProp::s_bindInfoLabel = [](eng::Component& label, DefendProp& prop) {
    if (auto* l = dynamic_cast<InfoUIProp*>(&label)) l->Bind(prop);
  };
  Build::s_bindInfoLabel = [](eng::Component& label, Build& build) {
    if (auto* l = dynamic_cast<InfoUIBuild*>(&label)) l->Bind(build);
  };
  // The hooks below capture this helper by value, because they outlive this call. It gives null
  // for a unit that is not a Build, and each hook then falls back to a neutral result.
  const auto building = [](Unit& unit) { return dynamic_cast<Build*>(&unit); };
  InfoUIBuild::s_building.health = [building](Unit& unit) {
    const Build* b = building(unit);
    // If the data is absent, health and maximum both read 0, which ShowHealth turns into an empty
    // bar.
    return b && b->m_pCurrentData ? b->m_pCurrentData->m_fHealth : 0.f;
  };
  InfoUIBuild::s_building.initialHealth = [building](Unit& unit) {
    const Build* b = building(unit);
    return b && b->m_pInitialData ? b->m_pInitialData->m_fHealth : 0.f;
  };
  InfoUIBuild::s_building.attackedTime = [building](Unit& unit) {
    const Build* b = building(unit);
    // The fallback is the same as for an absent hook, so the unit counts as not recently hit.
    return b ? b->m_fBeAttackedTime : -InfoUIBuild::kAttackedSeconds;
  };
  InfoUIBuild::s_building.forgetLabel = [building](Unit& unit) {
    if (Build* b = building(unit)) b->m_pInfoUIBuild.Reset();
  };
  InfoUITown::s_forgetLabel = [](Unit& unit) {
    if (auto* town = dynamic_cast<Town*>(&unit)) town->m_pInfoUITown.Reset();
  };
}

}  // namespace hw
