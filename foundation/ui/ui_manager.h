#pragma once
// The panel manager: the scene singleton that owns the game's panels and the shared
// presentation services.
//
// Panels. A panel is created from its object template the first time its id is shown, parented
// under the current scene's UI root (the object named "UIRoot") and kept: from then on it is
// shown and hidden by id, and each show hands it an argument array (UIBase::InitArgs). Several
// panels can be shown at once; they draw in the order they were created. A scene load destroys
// the panels with their root; the next show of an id creates the panel again. An id whose
// template path holds no file gets an object of its own with the component class registered
// under the id's name (a plain UIBase when none is), so every id opens; such a class may build
// its widgets in code.
//
// Pop message: one short text shown for some seconds, with at most five waiting behind it.
// Dialog: the yes/no box. Flow texts: pooled texts that rise from a point (damage numbers).
// Icons: the sprites of item types, character types and magics. Screen parts: the HUD, the
// minimap and the lobby's panel, which live in higher layers and are reached through hooks.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "data/enums/magics.h"
#include "data/enums/ui_types.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"
#include "foundation/pool/pools.h"
#include "foundation/singleton.h"
#include "foundation/ui/flow_text.h"
#include "foundation/ui/ui_args.h"
#include "foundation/ui/ui_base.h"

namespace eng {
class FieldTable;
class GameObject;
class Transform;
}  // namespace eng

namespace hw {

class Dialog;

struct PopMessageRequest {
  std::string m_sText;
  float m_fTime = 0.f;  // seconds to show it
};

// The always-present screen parts of the higher layers. Each hook answers for the current
// scene; an unset hook, or one that answers none, is a part the scene does not have.
struct UIScreenParts {
  std::function<eng::GameObject*()> inGamePanelRoot;     // the HUD's root container
  std::function<void()> inGamePanelRefresh;              // the HUD's RefreshInfo
  std::function<eng::GameObject*()> characterHeadRoot;   // the HUD's character-head UI root
  // The minimap's object, answered only while the minimap camera has its render texture.
  std::function<eng::GameObject*()> minimap;
  std::function<eng::GameObject*()> lobbyRoot;           // the lobby's root container
  std::function<void()> lobbyRefresh;                    // the lobby's RefreshUI, when a lobby exists
  std::function<void(bool)> narratActiveUI;              // the narration panel's ActiveUI
};

class UIManager : public SingletonComponent<UIManager> {
 public:
  static constexpr float kPopMessageSeconds = 2.f;
  static constexpr std::size_t kPopMessageQueueLimit = 5;
  static constexpr float kPopMessageY = -150.f;
  static constexpr float kBeHitFlowTextSeconds = 0.5f;
  static constexpr int kLastItemType = 1277;      // item types 1 .. End - 1 have icons
  static constexpr int kLastCharacterType = 21;  // character types 1 .. End - 1 have icons

  // --- Content (the manager's object sets them). ---
  std::vector<eng::ui::SpriteRef> m_pMagicSpriteList;      // searched on every request
  std::vector<eng::ui::SpriteRef> m_pItemSpriteList;       // read once by Init, then released
  std::unordered_map<EItemType, eng::ui::SpriteRef> m_pItemSpriteDict;  // an entry may hold none
  std::vector<eng::ui::SpriteRef> m_pCharacterSpriteList;  // read once by Init, then released
  std::unordered_map<ECharacterType, eng::ui::SpriteRef> m_pCharacterSpriteDict;
  eng::ui::SpriteRef m_pCoinSprite;
  eng::ui::SpriteRef m_pEmptyHandSprite;  // the icon of a type without one

  // --- Panels: at most one per id, kept while hidden. ---
  std::map<EUIType, eng::Handle<UIBase>> m_pActiveUI;
  eng::Handle<eng::GameObject> m_pUIRoot;

  // --- Flow texts: the one shown last. ---
  eng::Handle<eng::GameObject> m_pFlowTextGo;
  eng::Vector3 m_vFlowTextPos{0.f};

  // --- Pop message and dialog. ---
  eng::Handle<eng::ui::Text> m_pPopMessageText;       // on the pop message object's root
  eng::Handle<eng::ui::Text> m_pPopMessageChildText;  // on its second child, the same text
  eng::Handle<Dialog> m_pDialog;
  MonoPool<FlowText> m_pFlowTextPool{"UI/FlowText"};

  // --- Detail sub-panels that are enabled now; each adds itself when enabled and removes
  // itself when disabled. Walk them with ForEachEnabled, which walks a copy. ---
  std::vector<eng::Handle<eng::Component>> m_pItemDetailSubPanelList;
  std::vector<eng::Handle<eng::Component>> m_pCharacterDetailSubPanelList;

  std::vector<PopMessageRequest> m_pPopMessageQueue;  // oldest first
  bool m_bPopMessageShowing = false;
  float m_fPopMessageTime = 0.f;  // seconds left for the message that is up

  // Item type names whose icon is named otherwise, and the same for character types (empty).
  std::unordered_map<std::string, std::string> m_pItemSpecialSpriteDict;
  std::unordered_map<std::string, std::string> m_pCharacterSpecialSpriteDict;

  // The higher layers' screen parts.
  static inline UIScreenParts s_screenParts;

  // --- Panels. ---
  // Shows the panel of the id with the arguments: creates it on first use, reuses a hidden one;
  // a panel already shown is left alone and the arguments are dropped.
  void ShowSurface(EUIType type, const UIArgs& args = {});
  // Hides a created panel at once (no animation).
  void HideSurface(EUIType type);
  // Shows a created panel again without arguments.
  void DisplaySurface(EUIType type);
  // The animated close of a shown panel.
  void CloseActiveUIBase(EUIType type);
  void RefreshUIBase(EUIType type);
  // The created panel of the id when it is a T, shown or not; none otherwise.
  template <class T>
  T* GetUIBase(EUIType type) const {
    return dynamic_cast<T*>(Find(type));
  }
  // As GetUIBase, but none while the panel is hidden.
  template <class T>
  T* GetActiveUIBase(EUIType type) const {
    UIBase* panel = Find(type);
    return panel && panel->m_bActiveGO ? dynamic_cast<T*>(panel) : nullptr;
  }
  bool UIBaseIsActive(EUIType type) const;
  // The first id of the list whose panel is shown; None when there is none.
  EUIType GetEnterUIType(std::span<const EUIType> types) const;
  int ActiveUICount() const;
  // The current scene's UI root (made when a scene has none, so that panels always have one).
  eng::Transform* GetUIRoot();

  // --- Pop message, dialog and flow texts. ---
  void ShowPopMessage(std::string_view text) { ShowPopMessage(text, kPopMessageSeconds, false); }
  // Shows the text now when none is up or when `immediate` (replacing the one up; the queue is
  // kept); otherwise queues it unless five wait already or an equal text waits.
  void ShowPopMessage(std::string_view text, float seconds, bool immediate);
  // Shows the dialog. Without a no action only the confirm button shows; without a yes action
  // the yes (or confirm) button closes the dialog. Empty labels keep the dialog's own.
  void ShowDialog(std::string_view message, std::function<void()> yes, std::function<void()> no,
                  std::string_view yesLabel = {}, std::string_view noLabel = {});
  // The dialog's animated close; nothing when no dialog was ever shown.
  void HideDialog();
  bool DialogIsActive() const;
  // A flow text at (x, y) of the UI root for `lifetime` seconds.
  void ShowFlowText(std::string_view text, float x, float y, float lifetime);
  // The local player's damage number, spread around the screen's centre when hits come fast.
  void ShowBeHitFlowText(float damage);

  // --- Icons. ---
  eng::ui::SpriteRef GetItemSprite(EItemType type) const;
  eng::ui::SpriteRef GetCharacterSprite(ECharacterType type) const;
  eng::ui::SpriteRef GetMagicSprite(EMagicType magic) const;
  // Builds the icon tables from the sprite lists and releases the lists.
  void Init();

  // --- Screen parts; each does nothing for a part the scene does not have. ---
  void ActiveInGamePanel(bool active);
  void ActiveMinimap(bool active);
  void ActiveLobbyPanel(bool active);
  void ActiveAllBGPanel(bool active);
  void ActiveInGamePanelAndMinimap(bool active);
  void ActiveInGamePanelAndMinimapAndNarrat(bool active);
  // Shows or hides the HUD's character heads after `delay` seconds of game time; a request
  // still waiting is cancelled.
  void ActiveCharacterHeadUIRoot(bool active, float delay);
  void LobbyRefreshUI();
  // Whether the pointer is over a widget of the UI now.
  bool BlockUI() const;

  // --- Detail sub-panels. ---
  static void AddSubPanel(std::vector<eng::Handle<eng::Component>>& list, const eng::Component& panel);
  static void RemoveSubPanel(std::vector<eng::Handle<eng::Component>>& list, const eng::Component& panel);
  // Calls `f` with each sub-panel of the list that is a T and still lives, walking a copy, so
  // that sub-panels enabled or disabled by `f` change the list safely.
  template <class T, class F>
  static void ForEachEnabled(const std::vector<eng::Handle<eng::Component>>& list, F&& f) {
    const std::vector<eng::Handle<eng::Component>> snapshot = list;
    for (const eng::Handle<eng::Component>& h : snapshot)
      if (T* t = dynamic_cast<T*>(h.Get())) f(*t);
  }

  UIManager();
  // The pop message's clock and queue.
  void OnUpdate() override;

  static void Reflect(eng::FieldTable& t);

 private:
  UIBase* Find(EUIType type) const;
  UIBase* CreatePanel(EUIType type);
  void PutUpPopMessage(std::string_view text, float seconds);
  void ParkPopMessage();
  eng::Routine DelayActiveCharacterHeadUI(bool active, float delay);

  eng::RoutineId m_iCharacterHeadRoutine = 0;
};

}  // namespace hw
