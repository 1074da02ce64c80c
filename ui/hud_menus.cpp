// The HUD's menu: the buttons that open the game's panels from a running match, enter or leave
// a town, start the boss challenge and ask for the rewarded adverts, with their captions and
// the level tip; and the squad menus' buttons.
#include <optional>
#include <string>

#include "characters/character.h"
#include "combat/items/slot_lists.h"
#include "data/enums/armies_towns.h"
#include "data/enums/squad_commands.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_manager.h"
#include "match/match.h"
#include "ui/backpack_panel.h"
#include "ui/choose_partner_panel.h"
#include "ui/command_menus.h"
#include "ui/grade_rows.h"
#include "ui/in_game_panel.h"
#include "ui/smart_button.h"
#include "ui/squad_commands.h"
#include "world/town.h"

namespace hw {
namespace {

// Null both without a match and without a player in it; the callers that need a player then return
// without doing anything.
Character* Player() {
  const Match* match = Match::Instance();
  return match ? match->m_pPlayer.Get() : nullptr;
}

void Pop(std::string_view text) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text);
}

void Show(EUIType type, const UIArgs& args = {}) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowSurface(type, args);
}

void HideMinimap() {
  if (UIManager* ui = UIManager::Instance()) ui->ActiveMinimap(false);
}

// The value named after the first "_" of a menu button's name (an empty suffix is None); none,
// logged, for a name without "_" or a suffix that names no value.
template <class E>
std::optional<E> ButtonValue(const eng::GameObject& button, const char* menu) {
  const std::string& name = button.name();
  // The cut is at the first "_" only, so a value name may hold further ones: "Menu_A_B" gives
  // "A_B".
  const std::size_t cut = name.find('_');
  if (cut == std::string::npos) {
    eng::Log::Warning("the ", menu, " button '", name, "' has no '_' before its value; the tap is ignored");
    return std::nullopt;
  }
  const std::string_view suffix = std::string_view(name).substr(cut + 1);
  if (suffix.empty()) return E::None;
  const std::optional<E> value = EnumFromName<E>(suffix);
  if (!value) eng::Log::Warning("the ", menu, " button '", name, "' names no value; the tap is ignored");
  return value;
}

}  // namespace

// The s_scenes hook, when set, replaces the game manager's load entirely; with neither present the
// call does nothing. Entering and leaving a town both go through here.
void InGamePanel::LoadSceneAndSave(const std::string& sceneName, ETown town) {
  if (s_scenes.loadSceneAndSave) {
    s_scenes.loadSceneAndSave(sceneName, town);
    return;
  }
  if (GameManager* gm = GameManager::Instance()) gm->LoadSceneAndSave(sceneName, town, false, false, false, false);
}

// ---- Captions ----

void InGamePanel::WriteMenuCaptions() {
  using T = TextTable;
  WriteText(m_pShowBackPackText, T::Text_Backpack());
  WriteText(m_pShowQuestText, T::Text_Quest());
  WriteText(m_pShowCommandText, T::Text_Command());
  WriteText(m_pShowTransmitText, T::Text_Transmit());
  WriteText(m_pShowLeaveText, T::Text_Leave());
  WriteText(m_pShowCityInfoText, T::Text_CityInfo());
  WriteText(m_pShowWorkTableText, T::Text_Synthesize());
  WriteText(m_pChallengeBossText, T::Text_ChallengeBoss());
  WriteText(m_pADCoinText, T::Text_WatchAdsGet100Coins());
  WriteText(m_pADNewItemText, T::Text_GainWeapons());
  WriteText(m_pADHealthText, T::Text_WatchAdRestoreHealth());
  // The handle is filled from button J in BuildMenuParts, so that has to run before the captions
  // are written.
  if (eng::ui::Text* j = m_pJText.Get()) j->SetText(std::string(T::Text_LeaveJButton()));
  else eng::Log::Error("InGamePanel: button J has no caption");
  WriteText(m_pShowPartnerPanelText, T::Text_Team());
  WriteText(m_pEnterCityText, T::Text_Enter());
  WriteText(m_pCombatText, T::Text_War());
  eng::ui::Text* tip = m_pLevelTipsText.Get();
  if (!tip) return;
  const GameManager* gm = GameManager::Instance();
  // A missing game manager counts as None, which hides the tip.
  const EBuildLevel level = gm ? gm->m_eBuildLevel : EBuildLevel::None;
  if (level == EBuildLevel::Build) tip->SetText(std::string(T::Text_BuildLevelSaveTip()));
  else if (level == EBuildLevel::Enter) tip->SetText(std::string(T::Text_BuildLevelTip()));
  // Shown at the Build and Enter levels only. At other levels the old text stays in the object but
  // is hidden, so it needs no clearing.
  tip->gameObject().SetActive(level == EBuildLevel::Build || level == EBuildLevel::Enter);
}

// ---- Panel openers ----

void InGamePanel::ShowBackPackPanel() {
  Character* player = Player();
  if (!player) return;
  // The aim test comes before HideMinimap, so a refused tap leaves the minimap as it was.
  if (player->m_bAim) {
    Pop(TextTable::Text_CannotOpenBackpackWhileAiming());
    return;
  }
  HideMinimap();
  BackPackPanel::ShowBackPackPanel(false);
}

// Opens the transmit panel only when the player has been out of combat long enough and no
// narration is running; each refusal tells the player its reason and changes nothing else.
void InGamePanel::ShowTransmitPanel() {
  const Character* player = Player();
  if (!player) return;
  // Measures the time since the player was last attacked. If the limit were 5 seconds, a hit at
  // 100 would refuse a tap at 103 (3 < 5) and allow one at 105, since a gap equal to the limit
  // passes.
  if (GameManager::m_fTime - player->m_fBeAttackedTime < kTransmitQuietSeconds) {
    Pop(TextTable::Text_CannotTransferInBattle());
    return;
  }
  // Without a dialogue manager no conversation can be running, so the test passes.
  if (const DialogueManager* dialogue = DialogueManager::Instance(); dialogue && !dialogue->m_bNarratIsFinish) {
    Pop(TextTable::Text_CannotTransferInConversation());
    return;
  }
  HideMinimap();
  Show(EUIType::TransmitPanel);
}

void InGamePanel::ShowQuestPanel() {
  HideMinimap();
  Show(EUIType::QuestPanel);
}

void InGamePanel::ShowWorkTablePanel() {
  // The work table always pairs with the player's own backpack, whoever was chosen before.
  ChoosePartnerPanel::m_iSelectedId = 0;
  PersistManager* persist = PersistManager::Instance();
  // The panel receives the address of the persist manager's own list, or a null pointer when there
  // is no manager, so its argument handling has to cope with both.
  Show(EUIType::WorkTablePanel, {persist ? &persist->m_pFormulaPersistList : nullptr});
  // Fetched after the selection above is set to 0, because the backpack returned is that of the
  // selected character.
  Show(EUIType::BackPackPanel, {SlotLists::GetSelectedCharacterBackPack()});
}

void InGamePanel::ShowPartnerPanel() {
  PersistManager* persist = PersistManager::Instance();
  Show(EUIType::PartnerPanel, {persist ? &persist->m_pCharacterPersistList : nullptr});
}

void InGamePanel::ShowSettingPanel() { Show(EUIType::SettingPanel); }

void InGamePanel::ShowCityInfoPanel() { Show(EUIType::TownInfoPanel); }

void InGamePanel::ShowEnterCity() {
  Character* player = Player();
  if (!player) return;
  if (s_adverts.enterCityInterstitial) s_adverts.enterCityInterstitial(kCityInterstitialEvery);
  Match* match = Match::Instance();
  // A missing match and a search that finds no town both end as null, and then nothing is loaded.
  Town* town = match ? MatchBase::GetNearestQuietUnit(*player, match->GetAllTownList()) : nullptr;
  if (!town) {
    eng::Log::Warning("InGamePanel.ShowEnterCity: no town on this map; nothing is loaded");
    return;
  }
  LoadSceneAndSave(town->m_sSceneName, town->m_eTown);
}

// Only asks the question. The scene changes in OnLeaveConfirm, once the player has agreed.
void InGamePanel::ShowLeave() {
  if (!Player()) return;
  if (s_adverts.leaveCityInterstitial) s_adverts.leaveCityInterstitial(kCityInterstitialEvery);
  // The two callbacks are members, built at the first request and reused at later ones. They
  // capture this panel, so they must not be called after it is destroyed.
  if (!m_pLeaveConfirm) m_pLeaveConfirm = [this] { OnLeaveConfirm(); };
  if (!m_pLeaveCancel) m_pLeaveCancel = [this] { OnLeaveCancel(); };
  if (UIManager* ui = UIManager::Instance())
    ui->ShowDialog(TextTable::Text_DoYouWantToLeave(), m_pLeaveConfirm, m_pLeaveCancel);
}

void InGamePanel::OnLeaveConfirm() {
  // The dialog closes first and unconditionally, so it goes away even if the player has vanished
  // since the question was asked; in that case nothing is loaded.
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog();
  // Out of the town onto the world map.
  if (Player()) LoadSceneAndSave(std::string(), ETown::None);
}

void InGamePanel::OnLeaveCancel() {
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog();
}

// The order matters: the challenge flag is raised before the world reload can start, and the
// progress is saved while the current match still exists.
void InGamePanel::OnChallengeBoss() {
  GameManager* gm = GameManager::Instance();
  if (gm) gm->m_bChallengeBossTemp = true;
  if (PersistManager* persist = PersistManager::Instance()) persist->SaveAll(false);
  if (s_adverts.playerDieInterstitialAfter) s_adverts.playerDieInterstitialAfter(kChallengeBossInterstitialDelay);
  // The hook takes the place of the reload routine. Otherwise the routine is started on the game
  // manager, not on this panel, so it is not tied to the HUD object.
  if (s_scenes.reloadWorld) s_scenes.reloadWorld();
  else if (gm) gm->StartRoutine(gm->ReloadWorld());
}

// The advert hooks are optional; a tap with no hook set does nothing.
void InGamePanel::OnADHealth() {
  if (s_adverts.health) s_adverts.health();
}

void InGamePanel::OnADCoin() {
  if (s_adverts.coin) s_adverts.coin();
}

void InGamePanel::ShowNewItemAD() { Show(EUIType::RoguelikeChoosePanel, {true}); }

// ---- Squad menus ----

void InGamePanel::OnCommandTaker(const eng::GameObject& button) {
  // Tests that a value was found, not which one, so a None read from an empty suffix is still
  // passed on. Without a match the team falls back to TeamA.
  if (const auto kind = ButtonValue<ESpecialCharacter>(button, "command taker")) {
    const Match* match = Match::Instance();
    OnCommandTaker(*kind, match ? match->m_ePlayerTeam : ETeam::TeamA);
  }
}

void InGamePanel::OnCommandTaker(ESpecialCharacter kind, ETeam team) { SquadCommands::OnCommandTaker(kind, team); }

void InGamePanel::OnCommand(const eng::GameObject& button) {
  const auto command = ButtonValue<ECommandType>(button, "command");
  if (!command) return;
  // End is a real name in the enum, so ButtonValue accepts it without complaint; it only marks the
  // range's end and must be stopped here before it is sent as a command.
  if (*command == ECommandType::End) {
    eng::Log::Warning("the command button '", button.name(), "' names the bound End; the tap is ignored");
    return;
  }
  // The label is the text on the button's first child, whatever that child is called, so the order
  // of the children matters. With no child, or no text on it, the command goes out with an empty
  // label.
  const auto& children = button.transform().children();
  const eng::Transform* child = children.empty() ? nullptr : children.front();
  const eng::ui::Text* label = child ? child->gameObject().GetComponent<eng::ui::Text>() : nullptr;
  const Match* match = Match::Instance();
  OnCommand(*command, match ? match->m_ePlayerTeam : ETeam::TeamA, label ? label->text() : std::string());
}

void InGamePanel::OnCommand(ECommandType command, ETeam team, std::string_view label) {
  SquadCommands::OnCommand(command, team, label);
}

void InGamePanel::ActiveCommandRoot(bool active) {
  if (CommandRoot* root = m_pCommandRoot.Get()) root->gameObject().SetActive(active);
}

void InGamePanel::ActiveCommandTakerRoot(bool active) {
  if (CommandTakerRoot* root = m_pCommandTakerRoot.Get()) root->gameObject().SetActive(active);
}

// Reads the object's own active flag, so the answer is that of the last ActiveCommandRoot call,
// even while a parent is hidden. A missing root counts as closed.
bool InGamePanel::activeCommandRoot() const {
  const CommandRoot* root = m_pCommandRoot.Get();
  return root && root->gameObject().activeSelf();
}

bool InGamePanel::activeCommandTakerRoot() const {
  const CommandTakerRoot* root = m_pCommandTakerRoot.Get();
  return root && root->gameObject().activeSelf();
}

// ---- Building ----

void InGamePanel::BuildMenuParts() {
  using namespace eng::ui;
  // The panel's own object serves as the parent when no root container is bound.
  eng::GameObject* root = m_pRootContainer.Get();
  if (!root) root = &gameObject();
  using Caption = eng::Handle<Text> InGamePanel::*;
  // Each row ties the button's object name to the method a tap runs and to the member that will
  // hold its caption. A new menu button needs one more row here and its text in WriteMenuCaptions.
  const struct {
    const char* name;
    void (InGamePanel::*op)();
    Caption caption;
  } buttons[] = {
      {"ShowBackPackPanel", &InGamePanel::ShowBackPackPanel, &InGamePanel::m_pShowBackPackText},
      {"ShowQuestPanel", &InGamePanel::ShowQuestPanel, &InGamePanel::m_pShowQuestText},
      {"ShowTransmitPanel", &InGamePanel::ShowTransmitPanel, &InGamePanel::m_pShowTransmitText},
      {"ShowWorkTablePanel", &InGamePanel::ShowWorkTablePanel, &InGamePanel::m_pShowWorkTableText},
      {"ShowPartnerPanel", &InGamePanel::ShowPartnerPanel, &InGamePanel::m_pShowPartnerPanelText},
      {"ShowSettingPanel", &InGamePanel::ShowSettingPanel, nullptr},
      {"ShowCityInfoPanel", &InGamePanel::ShowCityInfoPanel, &InGamePanel::m_pShowCityInfoText},
      {"ShowLeave", &InGamePanel::ShowLeave, &InGamePanel::m_pShowLeaveText},
      {"OnChallengeBoss", &InGamePanel::OnChallengeBoss, &InGamePanel::m_pChallengeBossText},
      {"OnADHealth", &InGamePanel::OnADHealth, &InGamePanel::m_pADHealthText},
      {"OnADCoin", &InGamePanel::OnADCoin, &InGamePanel::m_pADCoinText},
      {"ShowNewItemAD", &InGamePanel::ShowNewItemAD, &InGamePanel::m_pADNewItemText},
  };
  // Two columns down the left edge, above the joystick.
  constexpr int kRows = 6;
  const eng::Vector2 size{125.f, 60.f};
  int i = 0;
  for (const auto& b : buttons) {
    // Fills one column from the top before starting the next: entry 0 lands at (-870, 330), entry
    // 5 at (-870, -20) and entry 6 at (-735, 330). The steps of 135 and 70 leave a gap of 10
    // between buttons of 125 by 60. The twelve rows fill both columns, so a thirteenth would open
    // a third at x = -600.
    const eng::Vector2 at{-870.f + 135.f * static_cast<float>(i / kRows), 330.f - 70.f * static_cast<float>(i % kRows)};
    Button& button = CreateButton(*root, b.name, at, size);
    // A null member pointer, as in the settings row, means the button has no caption to keep.
    if (b.caption) this->*b.caption = ButtonLabel(button.gameObject());
    // The method pointer is copied into the handler because the table is local to this function; a
    // reference to the row would dangle at the first tap.
    BindClick(&button, *this, [this, op = b.op] { (this->*op)(); });
    ++i;
  }
  // The enter button is not created here, only wired if its handle is already bound. A caption
  // handle that is already set is kept.
  if (eng::GameObject* enter = m_pEnterCityButton.Get()) {
    if (!m_pEnterCityText) m_pEnterCityText = ButtonLabel(*enter);
    BindClick(enter->GetComponent<Button>(), *this, [this] { ShowEnterCity(); });
  }
  // Gets its caption only; no click handler is attached to it here.
  if (eng::GameObject* combat = m_pCombatButton.Get(); combat && !m_pCombatText) m_pCombatText = ButtonLabel(*combat);
  if (SmartButton* j = m_pButtonJ.Get(); j && !m_pJText) m_pJText = j->m_pText.Get();
  if (SmartButton* o = m_pButtonO.Get()) {
    if (!m_pShowCommandText) m_pShowCommandText = o->m_pText.Get();
    // Button O opens and closes the taker menu; choosing the taker opens the command menu.
    o->onDown().AddListener(this, [this] {
      // Read before the switch, so each press flips the menu's state. Closing it also closes the
      // command menu, which would otherwise stay up without the menu it was opened from; opening
      // leaves the command menu as it is.
      const bool open = !activeCommandTakerRoot();
      ActiveCommandTakerRoot(open);
      if (!open) ActiveCommandRoot(false);
    });
  }
  Text& tip = CreateText(*root, "LevelTipsText", {}, {0.f, 220.f}, {900.f, 90.f});
  // The tip is 900 wide and carries no action, so it must not catch presses meant for what lies
  // beneath it.
  tip.SetRaycastTarget(false);
  m_pLevelTipsText = &tip;
  m_pCommandTakerRoot = &CommandTakerRoot::Build(*root, *this);
  m_pCommandRoot = &CommandRoot::Build(*root, *this);
}

}  // namespace hw
