#pragma once
// The settings dialog the lobby and the HUD open: text language, camera sensitivity, graphics
// quality, sound, full screen, the HUD's layout editor, saving, deleting every saved thing, the way
// back to the lobby, and the control instructions, special thanks and other games.
//
// The sliders are read when the panel closes, never while they move: a quality level moved and
// moved back stores and applies nothing. A language choice stores it and quits, since the texts
// take it at the next start; filling the drop-down sets its options silently, so opening the
// panel never quits.
//
// The panel is kept for its scene, so the quick-opening count lives as long as the scene; past
// kShowCountAbove quick openings every opening shows the makers' rights notice.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "foundation/text/language.h"
#include "foundation/ui/ui_base.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Button;
class Dropdown;
class InputField;
class Slider;
class Text;
}  // namespace eng::ui

namespace hw {

class SettingPanel : public UIBase {
 public:
  static constexpr std::string_view kMuteSoundKey = "MuteSound";
  static constexpr std::string_view kFullScreenKey = "FullScreen";
  static constexpr std::string_view kMaxPlayerCountKey = "MaxPlayerCount";
  static constexpr float kSensitivityScale = 40.f;  // slider 1 is the default sensitivity
  static constexpr float kQuickOpeningSeconds = 2.f;
  static constexpr std::int32_t kShowCountAbove = 30;
  // An entered player limit below this counts as this; above the cap it counts as the cap, so
  // one entry cannot ask a match for millions of characters. The limit is half the entry.
  static constexpr std::int32_t kMinPlayerEntry = 100;
  static constexpr std::int32_t kMaxPlayerEntry = 2000;

  // The languages offered, display name and value, in the order the list shows them after the
  // current one. Chinese is not offered.
  static const std::vector<std::pair<std::string_view, Language>>& LanguageTable();
  // The names in the order the drop-down shows them: the current language's first (when the
  // table has it), then the others in table order.
  static std::vector<std::string> LanguageOrder(int currentLanguage);
  // The player limit an entry asks for; none for a text that is not a whole number.
  static std::optional<std::int32_t> PlayerLimitOf(std::string_view entry);

  // --- Widgets (from the template, or built in code). ---
  eng::Handle<eng::ui::Slider> m_pMouseXSensitivitySlider, m_pMouseYSensitivitySlider, m_pQualityLevelSlider;
  eng::Handle<eng::GameObject> m_pCustomInputButton;
  eng::Handle<eng::ui::Button> m_pBackToLobby;
  eng::Handle<eng::GameObject> m_pSaveGameButton;
  eng::Handle<eng::ui::InputField> m_pMaxPlayerCountInputField;
  eng::Handle<eng::GameObject> m_pMaxPlayerCountImageGo;
  eng::Handle<eng::ui::Dropdown> m_pLanguageDropdown;
  eng::Handle<eng::ui::Text> m_pMaxPlayerCountText, m_pMaxPlayerCountPlaceholderText, m_pMouseXSensitivityText,
      m_pQualityLevelText, m_pRecommendText, m_pMoreGamesText, m_pCustomInputText, m_pSupportNameText,
      m_pBackToLobbyText, m_pSaveGameText, m_pFullScreenOrWindowText, m_pControlInstructionText, m_pSoundSwitchText,
      m_pDeleteArchiveText;

  // --- State. ---
  float m_fTime = 0.f;            // game time of the last opening
  std::int32_t m_iShowCount = 0;  // quick openings; never falls
  std::vector<std::pair<std::string, Language>> m_pLanguageDict;  // filled at the first frame

  // The platform's parts: the makers' rights notice and the page of their other games. Unset:
  // an empty notice, no page.
  static inline std::function<std::string()> s_rightsNotice;
  static inline std::function<void()> s_openOtherGames;

  void InitArgs(const UIArgs& args) override;
  void DisablePanel() override;
  void ApplySliders();
  void OnLanguageChange();
  void OnCustomInputButton();
  void OnFullScreenOrWindow();
  void OnControlInstructionPanel();
  void OnMoreGames();
  void OnSaveGame();
  void OnSupportNameButton();
  void OnSoundSwitch();
  void OnDeleteArchive();
  void OnBackToLobby();

  void OnCreate() override;
  void OnStart() override;

  static void Reflect(eng::FieldTable& t);

 private:
  void Build();
  void Bind();
  void WriteSoundCaption();
  // Nothing the panel holds may reach the store once the archive is deleted.
  bool m_bArchiveDeleted = false;
};

}  // namespace hw
