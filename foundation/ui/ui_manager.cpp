/*
 * Keeps the shared parts of the game's screen under one canvas root: panels by id, a pop message
 * with its queue, a dialog, rising texts and icon lookups. Panels, the message and the dialog are
 * made on first use, from a template or else in code, then kept in handles and used again.
 * GetUIRoot supplies the parent and looks for a new root when the old one is gone. OnUpdate drives
 * the message queue by game time, Init turns sprite lists into the item and character maps, and
 * parts of other screens are reached through hooks in s_screenParts.
 */
#include "foundation/ui/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/assets/object_template.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_field.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_tween.h"
#include "data/asset_path_tool.h"
#include "data/static_info.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_enums.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/ui/dialog.h"

namespace hw {
namespace {

constexpr std::string_view kUIRootName = "UIRoot";

struct SpecialSprite {
  const char* itemType;
  const char* sprite;
};
constexpr SpecialSprite kItemSpecialSprites[] = {
    {"BellCrocodile", "Crocodile"},       {"BellGermanShepherd", "GermanShepherd"}, {"BellHorse", "Horse"},
    {"BellHorseBlack", "HorseBlack"},     {"BellHorseGray", "HorseGray"},           {"BellHorseGrizzle", "HorseGrizzle"},
    {"BellHorsePalomino", "HorsePalomino"}, {"BellHorseWhite", "HorseWhite"},       {"OdysseyRingBow", "Bow"},
};

// Puts an object made at the origin under the UI root as a panel keeps its place: local scale,
// size and anchored position as they were, depth 0.
void PlaceUnder(eng::GameObject& object, eng::Transform* root) {
  eng::ui::RectTransform& rect = eng::ui::RectTransform::Of(object);
  // These are read before SetParent, since a new parent can change them, and written back after
  // it.
  const eng::Vector3 scale = rect.localScale();
  const eng::Vector2 size = rect.sizeDelta();
  const eng::Vector2 anchored = rect.anchoredPosition();
  const eng::Vector3 anchored3D = rect.anchoredPosition3D();
  object.transform().SetParent(root, false);
  rect.SetLocalScale(scale);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition3D({anchored3D.x, anchored3D.y, 0.f});
  rect.SetAnchoredPosition(anchored);
}

// The first sprite of each name in the list.
std::unordered_map<std::string_view, eng::ui::SpriteRef> FirstByName(const std::vector<eng::ui::SpriteRef>& list) {
  // The keys are views of the sprites' names, so the map is good only while the sprites live. On a
  // repeated name emplace keeps the entry it has, which makes the first sprite win.
  std::unordered_map<std::string_view, eng::ui::SpriteRef> out;
  for (const eng::ui::SpriteRef& s : list)
    if (s) out.emplace(s->name(), s);
  return out;
}

// Gives each value from 1 to last an entry, found by the enum's name or by the name the special
// map puts in its place: an item named BellHorse looks for the sprite Horse. Entries already in
// the map stay as they are.
template <class E>
void FillIcons(std::unordered_map<E, eng::ui::SpriteRef>& dict, std::vector<eng::ui::SpriteRef>& list, int last,
               const std::unordered_map<std::string, std::string>& special) {
  const auto byName = FirstByName(list);
  for (int v = 1; v <= last; ++v) {
    const E type = static_cast<E>(v);
    if (dict.contains(type)) continue;
    const std::string_view name = EnumName(type);
    const auto sp = special.find(std::string(name));
    const std::string_view wanted = sp != special.end() ? std::string_view(sp->second) : name;
    const auto it = byName.find(wanted);
    dict.emplace(type, it != byName.end() ? it->second : nullptr);  // an entry even without a sprite
  }
  // The list can be emptied now that the last lookup is done. A second run finds no sprites here,
  // but by then each value has its entry, so the map does not change.
  list.clear();
  list.shrink_to_fit();
}

}  // namespace

UIManager::UIManager() { m_pFlowTextPool.SetMaker(&FlowText::Make); }

// --- Panels ---

UIBase* UIManager::Find(EUIType type) const {
  // A type never created and a panel whose object has since been destroyed both give null, so
  // ShowSurface makes a new panel in either case.
  const auto it = m_pActiveUI.find(type);
  return it == m_pActiveUI.end() ? nullptr : it->second.Get();
}

// Tries three sources in turn: the template at the type's path, the class registered under the
// type's name, and a plain UIBase. When no template yields an object, an empty stretched one takes
// its place. The result is null only when the object or the panel died while being made.
UIBase* UIManager::CreatePanel(EUIType type) {
  eng::Engine& engine = eng::GetEngine();
  const std::string name(EnumName(type));
  eng::GameObject* object = nullptr;
  const std::optional<std::string> path = AssetPathTool::GetUITypePath(type);
  const auto tmpl = path ? ResourceCache::Load<eng::ObjectTemplate>(*path) : nullptr;
  if (tmpl) object = tmpl->Instantiate(eng::Vector3(0.f), eng::Quaternion(1.f, 0.f, 0.f, 0.f));
  if (!object) {
    object = engine.CreateObject(name.empty() ? "Panel" : name);
    eng::ui::RectTransform::Of(*object).Stretch();
  }
  UIBase* panel = object->GetComponent<UIBase>();
  if (!panel) {
    // No template, or one without a panel: the class registered under the id's name.
    const eng::ComponentClass* cls = name.empty() ? nullptr : eng::ComponentRegistry::Instance().Find(name);
    eng::Component* made = cls ? cls->add(*object) : nullptr;
    panel = dynamic_cast<UIBase*>(made);
    if (!panel) {
      if (made) engine.DestroyImmediate(made);
      panel = object->AddComponent<UIBase>();
    }
  }
  // Hooks that run while the panel is made can destroy it, so both are tested before they are used
  // further.
  if (!object->IsAlive() || !panel->IsAlive()) return nullptr;
  PlaceUnder(*object, GetUIRoot());
  // DisablePanel hides by this id, so it has to equal the key under which ShowSurface stores the
  // panel.
  panel->m_eUIType = type;
  return panel;
}

void UIManager::ShowSurface(EUIType type, const UIArgs& args) {
  UIBase* panel = Find(type);
  // A panel already shown ignores the new arguments; it must be hidden first to be shown with
  // others.
  if (panel && panel->m_bActiveGO) return;
  if (!panel) {
    panel = CreatePanel(type);
    if (!panel) return;
    m_pActiveUI[type] = panel;
  }
  panel->SetActiveGO(true);
  panel->InitArgs(args);
}

void UIManager::HideSurface(EUIType type) {
  if (UIBase* panel = Find(type)) panel->SetActiveGO(false);
}

// Switches a known panel back on without InitArgs, so it is given no new arguments and no opening
// clip is started.
void UIManager::DisplaySurface(EUIType type) {
  if (UIBase* panel = Find(type)) panel->SetActiveGO(true);
}

// Starts the panel's own close, while HideSurface switches it off at once. With the close of
// UIBase the panel still counts as active until the clip ends.
void UIManager::CloseActiveUIBase(EUIType type) {
  if (UIBase* panel = Find(type); panel && panel->m_bActiveGO) panel->OnClose();
}

void UIManager::RefreshUIBase(EUIType type) {
  if (UIBase* panel = Find(type); panel && panel->m_bActiveGO) panel->RefreshUI();
}

bool UIManager::UIBaseIsActive(EUIType type) const {
  const UIBase* panel = Find(type);
  return panel && panel->m_bActiveGO;
}

EUIType UIManager::GetEnterUIType(std::span<const EUIType> types) const {
  for (const EUIType t : types)
    if (UIBaseIsActive(t)) return t;
  return EUIType::None;
}

int UIManager::ActiveUICount() const {
  int n = 0;
  for (const auto& [type, panel] : m_pActiveUI)
    if (panel && panel->m_bActiveGO) ++n;
  return n;
}

eng::Transform* UIManager::GetUIRoot() {
  if (!m_pUIRoot) {
    // The idle flow texts belonged to the old root.
    m_pFlowTextPool.Clear();
    eng::Engine& engine = eng::GetEngine();
    eng::GameObject* root = engine.Find(kUIRootName);
    if (!root) {
      eng::Log::Warning("the scene has no '", kUIRootName, "': one is made");
      root = &eng::ui::CreateCanvas(engine, std::string(kUIRootName));
    }
    m_pUIRoot = root;
  }
  return &m_pUIRoot->transform();
}

// --- Pop message ---

void UIManager::PutUpPopMessage(std::string_view text, float seconds) {
  if (!m_pPopMessageText) {
    eng::GameObject* object = nullptr;
    if (const auto tmpl = ResourceCache::Load<eng::ObjectTemplate>("UI/PopMessage")) object = tmpl->Instantiate();
    if (!object) {
      // Made in code: a label on the root over a backing, and the same text again on the second
      // child; pointers pass through all of it.
      eng::GameObject& o = *eng::GetEngine().CreateObject("PopMessage");
      eng::ui::RectTransform::Of(o).SetSizeDelta({900.f, 60.f});
      o.AddComponent<eng::ui::Text>()->SetRaycastTarget(false);
      eng::ui::CreateImage(o, "Background", eng::Vector2(0.f), {900.f, 60.f}).SetRaycastTarget(false);
      eng::ui::CreateText(o, "Text", {}, eng::Vector2(0.f), {900.f, 60.f}).SetRaycastTarget(false);
      object = &o;
    }
    m_pPopMessageText = object->GetComponent<eng::ui::Text>();
    const eng::Transform* second = object->transform().GetChild(1);
    m_pPopMessageChildText = second ? second->gameObject().GetComponent<eng::ui::Text>() : nullptr;
    if (!m_pPopMessageText) m_pPopMessageText = object->AddComponent<eng::ui::Text>();
  }
  eng::ui::Text& label = *m_pPopMessageText;
  label.SetText(std::string(text));
  if (eng::ui::Text* child = m_pPopMessageChildText.Get()) child->SetText(std::string(text));
  eng::GameObject& object = label.gameObject();
  object.transform().SetParent(GetUIRoot(), false);
  object.SetActive(true);
  eng::ui::RectTransform& rect = eng::ui::RectTransform::Of(object);
  rect.SetLocalScale(eng::Vector3(1.f));
  rect.SetAnchoredPosition3D({0.f, kPopMessageY, 0.f});
  m_fPopMessageTime = seconds;
  m_bPopMessageShowing = true;
}

void UIManager::ParkPopMessage() {
  // Cleared before the label is tested, so a lost label cannot hold up the queue.
  m_bPopMessageShowing = false;
  eng::ui::Text* label = m_pPopMessageText.Get();
  if (!label) return;
  // Under the manager, away from every canvas, and switched off: nothing shows it.
  label->gameObject().transform().SetParent(&gameObject().transform(), false);
  label->gameObject().SetActive(false);
}

// Shows the text now if nothing is up or if immediate is set, which replaces the current message
// and leaves the queue alone. Otherwise the text waits, unless the queue is full or already holds
// the same text; the message on screen is not part of that comparison.
void UIManager::ShowPopMessage(std::string_view text, float seconds, bool immediate) {
  if (!m_bPopMessageShowing || immediate) {
    PutUpPopMessage(text, seconds);
    return;
  }
  if (m_pPopMessageQueue.size() >= kPopMessageQueueLimit) return;
  for (const PopMessageRequest& r : m_pPopMessageQueue)
    if (r.m_sText == text) return;
  m_pPopMessageQueue.push_back({std::string(text), seconds});
}

void UIManager::OnUpdate() {
  if (m_bPopMessageShowing && m_fPopMessageTime > 0.f) {
    m_fPopMessageTime -= GameManager::m_fDeltaTime;
  } else if (m_bPopMessageShowing) {
    ParkPopMessage();
  } else if (!m_pPopMessageQueue.empty()) {
    // Copied, because the erase below destroys the queued element.
    const PopMessageRequest next = m_pPopMessageQueue.front();
    m_pPopMessageQueue.erase(m_pPopMessageQueue.begin());
    ShowPopMessage(next.m_sText, next.m_fTime, false);
  }
}

// --- Dialog ---

void UIManager::ShowDialog(std::string_view message, std::function<void()> yes, std::function<void()> no,
                           std::string_view yesLabel, std::string_view noLabel) {
  if (!m_pDialog) {
    eng::GameObject* object = nullptr;
    if (const auto tmpl = ResourceCache::Load<eng::ObjectTemplate>("UI/Dialog")) object = tmpl->Instantiate();
    if (!object) object = eng::GetEngine().CreateObject("Dialog");
    Dialog* made = object->GetComponent<Dialog>();
    if (!made) made = object->AddComponent<Dialog>();
    m_pDialog = made;
    if (!m_pDialog) return;
  }
  Dialog& dialog = *m_pDialog;
  dialog.gameObject().SetActive(true);
  dialog.Anim()->Play(StaticInfo::Enable);
  dialog.m_sYesText = std::string(yesLabel);
  dialog.m_sNoText = std::string(noLabel);
  dialog.m_pYes = std::move(yes);
  dialog.m_pNo = std::move(no);
  // Tested on the dialog's member, since the parameter has been moved from. With a no action the
  // two buttons show; without one, the single confirm button does.
  const bool twoButtons = static_cast<bool>(dialog.m_pNo);
  if (eng::GameObject* b = dialog.m_pYesButton.Get()) b->SetActive(twoButtons);
  if (eng::GameObject* b = dialog.m_pNoButton.Get()) b->SetActive(twoButtons);
  if (eng::GameObject* b = dialog.m_pConfirmButton.Get()) b->SetActive(!twoButtons);
  // With no yes action given, the default one closes the dialog. The closure is stored in the
  // dialog itself and holds a handle, so it does nothing once the dialog is gone.
  if (!dialog.m_pYes) dialog.m_pYes = [h = eng::Handle<Dialog>(&dialog)] {
    if (Dialog* d = h.Get()) d->OnClose();
  };
  if (eng::ui::Text* content = dialog.m_pContentText.Get()) content->SetText(std::string(message));
  PlaceUnder(dialog.gameObject(), GetUIRoot());
  dialog.Anim()->Play(StaticInfo::Enable);
}

void UIManager::HideDialog() {
  if (Dialog* d = m_pDialog.Get()) d->OnClose();
}

bool UIManager::DialogIsActive() const {
  const Dialog* d = m_pDialog.Get();
  return d && d->gameObject().activeSelf();
}

// --- Flow texts ---

void UIManager::ShowFlowText(std::string_view text, float x, float y, float lifetime) {
  FlowText* flow = m_pFlowTextPool.Get(lifetime);
  if (!flow) return;
  eng::GameObject& object = flow->gameObject();
  m_pFlowTextGo = &object;
  PlaceUnder(object, GetUIRoot());
  eng::ui::RectTransform::Of(object).SetLocalScale(eng::Vector3(1.f));
  object.SetActive(true);
  if (eng::ui::Text* label = flow->m_pText.Get()) label->SetText(std::string(text));
  m_vFlowTextPos = {x, y, 0.f};
  // Set after PlaceUnder, which keeps the old position: a reused text would otherwise start where
  // its former rise ended.
  eng::ui::RectTransform::Of(object).SetLocalPosition({x, y});
}

// Scatters the numbers of quick hits around a point. After more than 1 second without a hit the
// spread is 0 and the text stands at (0, 50). Further hits, each within a second of the last,
// widen it to 30, 40, 50 and then 60, where it stays.
void UIManager::ShowBeHitFlowText(float damage) {
  float& spread = FlowText::m_fRandom;
  float baseHeight = 50.f;
  if (GameManager::m_fTime - FlowText::m_fBeHitTime > 1.f) {
    spread = 0.f;
  } else {
    if (spread < 60.f) spread += spread == 0.f ? 30.f : 10.f;
    baseHeight = 40.f;
  }
  FlowText::m_fBeHitTime = GameManager::m_fTime;
  // Truncated toward zero; a value no integer holds (or none at all) is clamped rather than cast.
  constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max());
  // As a float the largest 32-bit int rounds up to 2147483648, which no longer fits, hence >= and
  // not >. Damage of 12.9 shows as 12 and NaN as 0.
  const int shown = std::isnan(damage) ? 0 : damage >= kMax ? std::numeric_limits<int>::max()
                                       : damage <= -kMax ? std::numeric_limits<int>::min()
                                                         : static_cast<int>(damage);
  eng::Random& random = eng::GetEngine().random();
  // The mean of two draws lies near the middle more often than at the edges. A spread of 30 keeps
  // x within -30 to 30 and y within 10 to 70.
  const float x = (random.Range(-spread, spread) + random.Range(-spread, spread)) / 2.f;
  const float y = baseHeight + (random.Range(-spread, spread) + random.Range(-spread, spread)) / 2.f;
  ShowFlowText(std::to_string(shown), x, y, kBeHitFlowTextSeconds);
}

// --- Icons ---

eng::ui::SpriteRef UIManager::GetItemSprite(EItemType type) const {
  const auto it = m_pItemSpriteDict.find(type);
  return it != m_pItemSpriteDict.end() && it->second ? it->second : m_pEmptyHandSprite;
}

eng::ui::SpriteRef UIManager::GetCharacterSprite(ECharacterType type) const {
  // An entry without a sprite comes back as null here, unlike in GetItemSprite; the fallback
  // serves only types with no entry.
  const auto it = m_pCharacterSpriteDict.find(type);
  return it != m_pCharacterSpriteDict.end() ? it->second : m_pEmptyHandSprite;
}

eng::ui::SpriteRef UIManager::GetMagicSprite(EMagicType magic) const {
  const std::string_view name = EnumName(magic);
  // A name that splits in two is looked up by its first part. One that starts with Summon also
  // accepts a sprite named Summon, and whichever comes first in the list is returned. The search
  // reads the list itself, so Init must not empty it as it does the other two.
  const GameUtil::NameSplit split = GameUtil::SplitName(name);
  const std::string_view base = split.count == 2 ? split.first : name;
  const bool summon = base.starts_with("Summon");
  for (const eng::ui::SpriteRef& s : m_pMagicSpriteList)
    if (s && (s->name() == base || (summon && s->name() == "Summon"))) return s;
  return nullptr;
}

void UIManager::Init() {
  for (const SpecialSprite& s : kItemSpecialSprites) m_pItemSpecialSpriteDict.emplace(s.itemType, s.sprite);
  FillIcons(m_pItemSpriteDict, m_pItemSpriteList, kLastItemType, m_pItemSpecialSpriteDict);
  FillIcons(m_pCharacterSpriteDict, m_pCharacterSpriteList, kLastCharacterType, m_pCharacterSpecialSpriteDict);
}

// --- Screen parts ---

namespace {
// A hook that is not set and one that returns null look the same to callers, which then do
// nothing.
eng::GameObject* Part(const std::function<eng::GameObject*()>& hook) { return hook ? hook() : nullptr; }
}  // namespace

void UIManager::ActiveInGamePanel(bool active) {
  eng::GameObject* root = Part(s_screenParts.inGamePanelRoot);
  if (!root) return;
  root->SetActive(active);
  if (active && s_screenParts.inGamePanelRefresh) s_screenParts.inGamePanelRefresh();
}

void UIManager::ActiveMinimap(bool active) {
  if (eng::GameObject* minimap = Part(s_screenParts.minimap)) minimap->SetActive(active);
}

void UIManager::ActiveLobbyPanel(bool active) {
  if (eng::GameObject* root = Part(s_screenParts.lobbyRoot)) root->SetActive(active);
}

void UIManager::ActiveAllBGPanel(bool active) {
  ActiveInGamePanel(active);
  ActiveMinimap(active);
  ActiveLobbyPanel(active);
}

void UIManager::ActiveInGamePanelAndMinimap(bool active) {
  ActiveInGamePanel(active);
  ActiveMinimap(active);
}

void UIManager::ActiveInGamePanelAndMinimapAndNarrat(bool active) {
  ActiveInGamePanelAndMinimap(active);
  if (UIBaseIsActive(EUIType::NarratPanel) && s_screenParts.narratActiveUI) s_screenParts.narratActiveUI(active);
}

eng::Routine UIManager::DelayActiveCharacterHeadUI(bool active, float delay) {
  co_await eng::WaitSeconds{delay};
  // Set to 0 once the wait is over, so a later call does not try to stop a routine that is already
  // ending.
  m_iCharacterHeadRoutine = 0;
  if (eng::GameObject* root = Part(s_screenParts.characterHeadRoot)) root->SetActive(active);
}

void UIManager::ActiveCharacterHeadUIRoot(bool active, float delay) {
  // The latest call wins: hiding after 2 seconds, followed at once by showing after 1, cancels the
  // hide before it happens.
  if (m_iCharacterHeadRoutine != 0) StopRoutine(m_iCharacterHeadRoutine);
  m_iCharacterHeadRoutine = 0;
  m_iCharacterHeadRoutine = StartRoutine(DelayActiveCharacterHeadUI(active, delay));
}

void UIManager::LobbyRefreshUI() {
  if (s_screenParts.lobbyRefresh) s_screenParts.lobbyRefresh();
}

bool UIManager::BlockUI() const { return eng::ui::EventSystem::Of(gameObject().engine()).IsPointerOverUI(); }

// --- Detail sub-panels ---

void UIManager::AddSubPanel(std::vector<eng::Handle<eng::Component>>& list, const eng::Component& panel) {
  const eng::Handle<eng::Component> h(&panel);
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

void UIManager::RemoveSubPanel(std::vector<eng::Handle<eng::Component>>& list, const eng::Component& panel) {
  const eng::Handle<eng::Component> h(&panel);
  // Also drops the handles of panels that were destroyed without being removed from the list.
  std::erase_if(list, [&](const eng::Handle<eng::Component>& e) { return e == h || !e; });
}

void UIManager::Reflect(eng::FieldTable& t) {
  t.Add("m_pMagicSpriteList", &UIManager::m_pMagicSpriteList);
  t.Add("m_pItemSpriteList", &UIManager::m_pItemSpriteList);
  t.Add("m_pCharacterSpriteList", &UIManager::m_pCharacterSpriteList);
  t.Add("m_pCoinSprite", &UIManager::m_pCoinSprite);
  t.Add("m_pEmptyHandSprite", &UIManager::m_pEmptyHandSprite);
}

}  // namespace hw
