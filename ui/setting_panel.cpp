/*
 * Runs the settings panel. OnCreate makes the widgets if there are none and binds the buttons by
 * name, OnStart fills in captions and languages, and InitArgs loads the current values into the
 * sliders at each opening. Slider values are stored when the panel is disabled or the player
 * leaves for the lobby, not while a slider moves; the buttons act at once. Values live both in
 * static settings, for the running game, and in the preference store, for the next start. Once the
 * archive is deleted, m_bArchiveDeleted keeps the closing panel from writing to that store.
 */
#include "ui/setting_panel.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/settings/game_settings.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "ui/grade_rows.h"
#include "ui/in_game_panel.h"

namespace hw {
namespace {

using T = TextTable;

void Show(const eng::Handle<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

// With no active scene the answer is false, so callers then behave as in a match.
bool InLobby() {
  const eng::Scene* scene = eng::GetEngine().scenes().activeScene();
  return scene && scene->buildIndex() == StaticInfo::LobbySceneId;
}

UIManager* Manager() { return UIManager::Instance(); }

void ActiveAllBGPanel(bool on) {
  if (UIManager* ui = Manager()) ui->ActiveAllBGPanel(on);
}

// A one-button dialog whose button closes it.
void Notice(std::string_view text) {
  if (UIManager* ui = Manager()) ui->ShowDialog(text, nullptr, nullptr);
}

// Relies on the widget's label being a child named Text; gives null when the child or its text
// component is missing.
eng::ui::Text* LabelOf(eng::Component& widget) {
  eng::Transform* label = widget.gameObject().transform().Find("Text");
  return label ? label->gameObject().GetComponent<eng::ui::Text>() : nullptr;
}

}  // namespace

// The names serve twice, as dropdown options and as the keys by which OnLanguageChange finds the
// language again, so both take them from here.
const std::vector<std::pair<std::string_view, Language>>& SettingPanel::LanguageTable() {
  static const std::vector<std::pair<std::string_view, Language>> table = {
      {"Deutsch", Language::German},       {"English", Language::English},   {"Español", Language::Spanish},
      {"Français", Language::French},      {"Italiano", Language::Italian},  {"日本語", Language::Japanese},
      {"Русский", Language::Russian},      {"Português", Language::Portuguese}, {"한국어", Language::Korean},
      {"Türkçe", Language::Turkish},
  };
  return table;
}

// Puts the current language first and the others after it in table order. With Spanish current the
// list starts Español, Deutsch, English, Français. If the current language is not in the table,
// the first pass adds nothing and the list is simply the table.
std::vector<std::string> SettingPanel::LanguageOrder(int currentLanguage) {
  std::vector<std::string> names;
  for (const auto& [name, language] : LanguageTable())
    if (static_cast<int>(language) == currentLanguage) names.emplace_back(name);
  for (const auto& [name, language] : LanguageTable())
    if (static_cast<int>(language) != currentLanguage) names.emplace_back(name);
  return names;
}

// Accepts a whole decimal number and nothing else: an empty entry, 12a, a leading blank or a
// number too large for 32 bits gives no value. A number that parses is first forced into the
// allowed range.
std::optional<std::int32_t> SettingPanel::PlayerLimitOf(std::string_view entry) {
  std::int32_t n = 0;
  const char* end = entry.data() + entry.size();
  const auto [at, error] = std::from_chars(entry.data(), end, n);
  if (entry.empty() || error != std::errc() || at != end) return std::nullopt;
  if (n < kMinPlayerEntry) n = kMinPlayerEntry;
  if (n > kMaxPlayerEntry) n = kMaxPlayerEntry;
  // Half the entered number, rounded down: 12 gives 6, and 13 gives 6 as well, provided the range
  // leaves them unchanged.
  return n / 2;
}

// ---- Life cycle ----

void SettingPanel::OnCreate() {
  UIBase::OnCreate();
  // Builds only for a bare object. A panel that already has its slider or any child keeps its own
  // layout.
  if (!m_pMouseXSensitivitySlider && gameObject().transform().childCount() == 0) Build();
  // Comes after Build, because it finds the buttons by their object names.
  Bind();
}

void SettingPanel::Build() {
  using namespace eng::ui;
  eng::GameObject& panel = gameObject();
  if (!panel.GetComponent<Image>()) panel.AddComponent<Image>();
  m_pLanguageDropdown = &CreateDropdown(panel, "LanguageDropdown", {0.f, 420.f}, {360.f, 50.f});
  m_pMouseXSensitivityText = &CreateText(panel, "MouseXSensitivityText", {}, {-300.f, 340.f}, {300.f, 40.f});
  m_pMouseXSensitivitySlider = &CreateSlider(panel, "MouseXSensitivitySlider", {150.f, 340.f}, {500.f, 30.f}, 0.1f, 2.f);
  m_pQualityLevelText = &CreateText(panel, "QualityLevelText", {}, {-300.f, 260.f}, {300.f, 40.f});
  m_pQualityLevelSlider = &CreateSlider(panel, "QualityLevelSlider", {150.f, 260.f}, {500.f, 30.f}, -2.f, 4.f, true);
  m_pRecommendText = &CreateText(panel, "RecommendText", {}, {450.f, 260.f}, {200.f, 40.f});
  m_pMaxPlayerCountImageGo = &CreateUIObject(panel, "MaxPlayerCountImageGo", {0.f, 180.f}, {800.f, 60.f});
  m_pMaxPlayerCountText =
      &CreateText(*m_pMaxPlayerCountImageGo, "MaxPlayerCountText", {}, {-300.f, 0.f}, {300.f, 40.f});
  // The field is a child of the panel, not of MaxPlayerCountImageGo, so hiding that object does
  // not hide it; InitArgs switches off both.
  m_pMaxPlayerCountInputField =
      &CreateInputField(panel, "MaxPlayerCountInputField", {150.f, 180.f}, {300.f, 50.f});
  if (eng::Transform* placeholder = m_pMaxPlayerCountInputField->gameObject().transform().Find("Placeholder"))
    m_pMaxPlayerCountPlaceholderText = placeholder->gameObject().GetComponent<Text>();

  // The caption points at the member handle that receives the button's label; null means that no
  // label is kept.
  struct Entry {
    const char* name;
    eng::Vector2 at;
    eng::Handle<Text>* caption;
  };
  // These names must equal those in Bind's action table, or the button is made but gets no action.
  const Entry buttons[] = {
      {"OnCustomInputButton", {-420.f, 80.f}, &m_pCustomInputText},
      {"OnFullScreenOrWindow", {-140.f, 80.f}, &m_pFullScreenOrWindowText},
      {"OnSoundSwitch", {140.f, 80.f}, &m_pSoundSwitchText},
      {"OnControlInstructionPanel", {420.f, 80.f}, &m_pControlInstructionText},
      {"OnSaveGame", {-420.f, -20.f}, &m_pSaveGameText},
      {"OnBackToLobby", {-140.f, -20.f}, &m_pBackToLobbyText},
      {"OnDeleteArchive", {140.f, -20.f}, &m_pDeleteArchiveText},
      {"OnSupportNameButton", {420.f, -20.f}, &m_pSupportNameText},
      {"OnMoreGames", {-140.f, -120.f}, &m_pMoreGamesText},
      {"OnClose", {140.f, -120.f}, nullptr},
  };
  for (const Entry& e : buttons) {
    Button& b = CreateButton(panel, e.name, e.at, {260.f, 70.f});
    if (e.caption) *e.caption = LabelOf(b);
  }
}

// Works the same for a panel built in code and one laid out in content, since it goes by object
// names under the panel.
void SettingPanel::Bind() {
  eng::GameObject& self = gameObject();
  const auto button = [&self](const char* name) -> eng::ui::Button* {
    eng::Transform* t = self.transform().Find(name);
    return t ? t->gameObject().GetComponent<eng::ui::Button>() : nullptr;
  };
  // The three handles are looked up just when still empty, so a value assigned earlier stays.
  if (!m_pCustomInputButton)
    if (eng::ui::Button* b = button("OnCustomInputButton")) m_pCustomInputButton = &b->gameObject();
  if (!m_pBackToLobby) m_pBackToLobby = button("OnBackToLobby");
  if (!m_pSaveGameButton)
    if (eng::ui::Button* b = button("OnSaveGame")) m_pSaveGameButton = &b->gameObject();
  const std::pair<const char*, void (SettingPanel::*)()> actions[] = {
      {"OnCustomInputButton", &SettingPanel::OnCustomInputButton},
      {"OnFullScreenOrWindow", &SettingPanel::OnFullScreenOrWindow},
      {"OnSoundSwitch", &SettingPanel::OnSoundSwitch},
      {"OnControlInstructionPanel", &SettingPanel::OnControlInstructionPanel},
      {"OnSaveGame", &SettingPanel::OnSaveGame},
      {"OnBackToLobby", &SettingPanel::OnBackToLobby},
      {"OnDeleteArchive", &SettingPanel::OnDeleteArchive},
      {"OnSupportNameButton", &SettingPanel::OnSupportNameButton},
      {"OnMoreGames", &SettingPanel::OnMoreGames},
      {"OnClose", &SettingPanel::OnClose},
  };
  // Each listener keeps its own copy of the member pointer, as the local table is gone once Bind
  // returns. A name without a button passes null to BindClick, which therefore has to accept it.
  for (const auto& [name, action] : actions) BindClick(button(name), *this, [this, action] { (this->*action)(); });
  if (eng::ui::Dropdown* languages = m_pLanguageDropdown.Get())
    languages->onChosen.AddListener(this, [this](int) { OnLanguageChange(); });
}

void SettingPanel::OnStart() {
  // Cleared first, so that running OnStart again cannot double the entries.
  m_pLanguageDict.clear();
  for (const auto& [name, language] : LanguageTable()) m_pLanguageDict.emplace_back(std::string(name), language);
  if (eng::ui::Dropdown* languages = m_pLanguageDropdown.Get()) {
    // Options set from code fire no change: only a player's choice stores and quits.
    languages->ClearOptions();
    languages->AddOptions(LanguageOrder(TextTable::CurrentLanguage()));
  }
  WriteText(m_pMaxPlayerCountText, T::Text_MaxPlayerCount());
  WriteText(m_pMaxPlayerCountPlaceholderText, T::Text_ClickToEnter());
  WriteText(m_pMouseXSensitivityText, T::Text_Sensitivity());
  WriteText(m_pQualityLevelText, T::Text_GraphicsQuality());
  WriteText(m_pRecommendText, T::Text_Recommend());
  WriteText(m_pMoreGamesText, T::Text_MoreGames());
  WriteText(m_pCustomInputText, T::Text_CustomizeButton());
  WriteText(m_pSupportNameText, T::Text_SpecialThanks());
  WriteText(m_pBackToLobbyText, T::Text_BackToLobby());
  WriteText(m_pSaveGameText, T::Text_SaveGame());
  WriteText(m_pDeleteArchiveText, T::Text_DeleteArchive());
  WriteSoundCaption();
}

// The caption names what a press will do, not the present state: while muted it offers to unmute.
void SettingPanel::WriteSoundCaption() {
  WriteText(m_pSoundSwitchText, SoundManager::m_bMuteSound ? T::Text_UnmuteSound() : T::Text_Mute());
}

void SettingPanel::InitArgs(const UIArgs& args) {
  UIBase::InitArgs(args);
  // Divides by the scale that ApplySliders multiplies by, so opening and closing untouched keeps
  // the sensitivity, rounding aside. The value is set without notification because it is a display
  // of the setting, not a change by the player.
  if (eng::ui::Slider* s = m_pMouseXSensitivitySlider.Get())
    s->SetValueWithoutNotify(GameSettings::SensitivityX / kSensitivityScale);
  if (eng::ui::Slider* s = m_pQualityLevelSlider.Get())
    s->SetValueWithoutNotify(static_cast<float>(GameSettings::QualityLevel));
  if (InLobby())
    if (eng::ui::Button* back = m_pBackToLobby.Get()) back->gameObject().SetActive(false);

  // Counts openings that follow the previous one within kQuickOpeningSeconds. The new time is
  // stored after the comparison; storing it first would make each gap zero. A slower opening does
  // not reset the count, so quick ones add up across pauses.
  const float now = GameManager::m_fTime;
  if (now - m_fTime < kQuickOpeningSeconds) ++m_iShowCount;
  m_fTime = now;
  // The comparison is strict, so a count equal to kShowCountAbove still brings no notice. Without
  // a bound hook the dialog opens with an empty text.
  if (m_iShowCount > kShowCountAbove) Notice(s_rightsNotice ? s_rightsNotice() : std::string());

  // The save button and the player limit are hidden at each opening. DisablePanel still reads the
  // field, but as long as its text is empty PlayerLimitOf gives no value and the stored limit
  // stays.
  Show(m_pSaveGameButton, false);
  Show(m_pMaxPlayerCountImageGo, false);
  if (eng::ui::InputField* field = m_pMaxPlayerCountInputField.Get()) field->gameObject().SetActive(false);
  // DisablePanel makes the matching call with true; the two have to stay paired.
  ActiveAllBGPanel(false);
}

void SettingPanel::DisablePanel() {
  UIBase::DisablePanel();
  // After a deletion nothing may be stored, yet the backgrounds below still have to come back, so
  // the guard covers just the storing.
  if (!m_bArchiveDeleted) {
    ApplySliders();
    if (const eng::ui::InputField* field = m_pMaxPlayerCountInputField.Get())
      if (const std::optional<std::int32_t> limit = PlayerLimitOf(field->text())) {
        StaticInfo::MaxPlayerCount = *limit;
        eng::Prefs::Current().SetInt(kMaxPlayerCountKey, *limit);
      }
  }
  ActiveAllBGPanel(true);
}

// Tests the deletion flag itself, because OnBackToLobby calls it without going through
// DisablePanel.
void SettingPanel::ApplySliders() {
  if (m_bArchiveDeleted) return;
  eng::Prefs& prefs = eng::Prefs::Current();
  if (const eng::ui::Slider* s = m_pMouseXSensitivitySlider.Get()) {
    GameSettings::SensitivityX = s->value() * kSensitivityScale;
    prefs.SetFloat(GameSettings::kSensitivityXKey, GameSettings::SensitivityX);
  }
  if (const eng::ui::Slider* s = m_pQualityLevelSlider.Get()) {
    // Cuts toward zero: 3.9 becomes 3 and -1.5 becomes -1.
    const auto level = static_cast<std::int32_t>(std::trunc(s->value()));
    // An unchanged level is neither stored nor applied again. The new level is set before
    // ApplyQualityLevel, which takes no argument.
    if (level != GameSettings::QualityLevel) {
      GameSettings::QualityLevel = level;
      prefs.SetInt(GameSettings::kQualityLevelKey, level);
      GameSettings::Instance().ApplyQualityLevel();
    }
  }
}

// ---- Operations ----

void SettingPanel::OnLanguageChange() {
  // Goes by the caption, not the option's index: LanguageOrder moves the current language to the
  // front, so positions in the dropdown differ from those in the table. A caption without a match
  // stores nothing.
  const eng::ui::Dropdown* languages = m_pLanguageDropdown.Get();
  if (languages) {
    const std::string& caption = languages->captionText();
    for (const auto& [name, language] : m_pLanguageDict)
      if (name == caption) {
        eng::Prefs::Current().SetInt(TextTable::kSavedLanguageKey, static_cast<int>(language));
        break;
      }
  }
  // The texts take the language at the next start.
  eng::GetEngine().application().Quit();
}

void SettingPanel::OnCustomInputButton() {
  // The panel is closed in each case, even when the lobby then answers with a notice instead of
  // the editor.
  OnClose();
  ActiveAllBGPanel(true);
  if (InLobby()) {
    Notice(T::Text_CustomizeButtonsAfterStart());
    return;
  }
  // With a HUD the editor opens at once; without one the request is left as a flag in
  // GameSettings.
  if (InGamePanel* hud = InGamePanel::Instance())
    hud->OpenLayoutEditor();
  else
    GameSettings::IsEditingControlLayout = true;
}

void SettingPanel::OnFullScreenOrWindow() {
  eng::Application& app = eng::GetEngine().application();
  app.SetFullScreen(!app.fullScreen);
  // Stores and shows the application's state as read back after the switch, not the requested
  // value. Unlike the sound button, this caption names the present state.
  eng::Prefs::Current().SetInt(kFullScreenKey, app.fullScreen ? 1 : 0);
  WriteText(m_pFullScreenOrWindowText, app.fullScreen ? T::Text_FullScreen() : T::Text_Window());
}

// Does not close the settings first, unlike the buttons for more games and special thanks.
void SettingPanel::OnControlInstructionPanel() {
  if (UIManager* ui = Manager()) ui->ShowSurface(EUIType::ControlInstructionPanel);
}

void SettingPanel::OnMoreGames() {
  // Closes first, so the panel goes away even when no hook is bound.
  OnClose();
  if (s_openOtherGames) s_openOtherGames();
}

void SettingPanel::OnSaveGame() {
  // The lobby has no running match to save, so the player gets a notice there.
  if (InLobby()) {
    Notice(T::Text_SaveGameAfterStart());
    return;
  }
  if (PersistManager* persist = PersistManager::Instance()) persist->SaveAll(true);
}

void SettingPanel::OnSupportNameButton() {
  OnClose();
  if (UIManager* ui = Manager()) ui->ShowSurface(EUIType::SupportNamePanel);
}

void SettingPanel::OnSoundSwitch() {
  // The flag is flipped first, because the stored value and the caption are both derived from it.
  SoundManager::m_bMuteSound = !SoundManager::m_bMuteSound;
  eng::Prefs::Current().SetInt(kMuteSoundKey, SoundManager::m_bMuteSound ? 1 : 0);
  WriteSoundCaption();
  GameSettings::Instance().ApplySoundMute();
}

// Asks twice before deleting: accepting the first dialog opens the second, and only accepting that
// one clears the store. Refusing either hides the dialog and brings the backgrounds back.
void SettingPanel::OnDeleteArchive() {
  OnClose();
  // Closing can bring the backgrounds back through DisablePanel, so they are switched off again
  // for the dialog.
  ActiveAllBGPanel(false);
  UIManager* ui = Manager();
  if (!ui) return;
  // Captures nothing and is copied into both dialogs, so it stays usable after this method has
  // returned.
  const auto refuse = [] {
    if (UIManager* m = Manager()) m->HideDialog();
    ActiveAllBGPanel(true);
  };
  // The dialogs can be answered after the panel is gone. The handle is checked at that point,
  // where a plain this could be dangling.
  const eng::Handle<SettingPanel> self(this);
  ui->ShowDialog(
      T::Text_DeleteArchiveAndRestart(),
      [refuse, self] {
        // The manager is fetched again because the answer arrives later than the call that opened
        // the dialog.
        UIManager* m = Manager();
        if (!m) return;
        ActiveAllBGPanel(false);
        m->ShowDialog(
            T::Text_ConfirmDeleteArchiveAgain(),
            [self] {
              if (UIManager* u = Manager()) u->HideDialog();
              // The panel's close may still be animating: it must store nothing after this.
              if (SettingPanel* panel = self.Get()) panel->m_bArchiveDeleted = true;
              eng::Prefs& prefs = eng::Prefs::Current();
              // Empties the whole preference store, so language, mute, sensitivity and quality
              // choices go with the archive. The deletion flag has to be set before this, or a
              // closing panel could write some of them back.
              prefs.DeleteAll();
              // Written at once, so that the store is empty whatever ends the game after.
              prefs.Save();
              eng::GetEngine().application().Quit();
              ActiveAllBGPanel(true);
            },
            refuse);
      },
      refuse);
}

void SettingPanel::OnBackToLobby() {
  // Saves before the scene changes, while the match's objects still exist, and just in the Build
  // level.
  if (const GameManager* gm = GameManager::Instance(); gm && gm->m_eBuildLevel == EBuildLevel::Build)
    if (PersistManager* persist = PersistManager::Instance()) persist->SaveAll(true);
  // Called directly, so the slider values are stored without waiting for the panel to be disabled.
  ApplySliders();
  eng::GetEngine().scenes().LoadSceneAsync(StaticInfo::LobbySceneId);
  // The load is asynchronous and the panel stays usable meanwhile; without this a second press
  // would save and start loading again.
  if (eng::ui::Button* back = m_pBackToLobby.Get()) back->SetInteractable(false);
}

// Lists the fields under string keys, base class first. These are the handles that Build fills
// when the panel is made in code, so a widget added there needs an entry here to be settable
// through the table too.
void SettingPanel::Reflect(eng::FieldTable& t) {
  UIBase::Reflect(t);
  t.Add("m_pMouseXSensitivitySlider", &SettingPanel::m_pMouseXSensitivitySlider);
  t.Add("m_pMouseYSensitivitySlider", &SettingPanel::m_pMouseYSensitivitySlider);
  t.Add("m_pQualityLevelSlider", &SettingPanel::m_pQualityLevelSlider);
  t.Add("m_pCustomInputButton", &SettingPanel::m_pCustomInputButton);
  t.Add("m_pBackToLobby", &SettingPanel::m_pBackToLobby);
  t.Add("m_pSaveGameButton", &SettingPanel::m_pSaveGameButton);
  t.Add("m_fTime", &SettingPanel::m_fTime);
  t.Add("m_iShowCount", &SettingPanel::m_iShowCount);
  t.Add("m_pMaxPlayerCountInputField", &SettingPanel::m_pMaxPlayerCountInputField);
  t.Add("m_pMaxPlayerCountImageGo", &SettingPanel::m_pMaxPlayerCountImageGo);
  t.Add("m_pLanguageDropdown", &SettingPanel::m_pLanguageDropdown);
  t.Add("m_pMaxPlayerCountText", &SettingPanel::m_pMaxPlayerCountText);
  t.Add("m_pMaxPlayerCountPlaceholderText", &SettingPanel::m_pMaxPlayerCountPlaceholderText);
  t.Add("m_pMouseXSensitivityText", &SettingPanel::m_pMouseXSensitivityText);
  t.Add("m_pQualityLevelText", &SettingPanel::m_pQualityLevelText);
  t.Add("m_pRecommendText", &SettingPanel::m_pRecommendText);
  t.Add("m_pMoreGamesText", &SettingPanel::m_pMoreGamesText);
  t.Add("m_pCustomInputText", &SettingPanel::m_pCustomInputText);
  t.Add("m_pSupportNameText", &SettingPanel::m_pSupportNameText);
  t.Add("m_pBackToLobbyText", &SettingPanel::m_pBackToLobbyText);
  t.Add("m_pSaveGameText", &SettingPanel::m_pSaveGameText);
  t.Add("m_pFullScreenOrWindowText", &SettingPanel::m_pFullScreenOrWindowText);
  t.Add("m_pControlInstructionText", &SettingPanel::m_pControlInstructionText);
  t.Add("m_pSoundSwitchText", &SettingPanel::m_pSoundSwitchText);
  t.Add("m_pDeleteArchiveText", &SettingPanel::m_pDeleteArchiveText);
}

}  // namespace hw
