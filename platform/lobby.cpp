/*
 * Runs the main menu: builds its widgets when the content supplies none, fills in captions and
 * display figures, and turns clicks into panels, adverts or a match. Creation sets up widgets and
 * listeners; start then resets the choices kept in GameManager and loads the offers. Toggles carry
 * enumerator names as object names, and the handlers turn those names back into values and write
 * them to GameManager. Panels receive pointers to lists held by the lobby or by the persist
 * manager. RefreshUI reads PlayerProgress and also sets the player's health adjustment, so it does
 * more than draw.
 */
#include "platform/lobby.h"

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <utility>

#include "characters/role.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/enums/ladder_rank.h"
#include "combat/items/shop.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_enums.h"
#include "foundation/game_util_ids.h"
#include "foundation/match_kinds.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/player_progress.h"
#include "ui/backpack_panel.h"
#include "ui/grade_rows.h"
#include "ui/work_table_panel.h"
#include "ui/item_detail_panel.h"
#include "ui/lobby_offers.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/settings/game_settings.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_base.h"
#include "foundation/ui/ui_manager.h"
#include "platform/ad_reward_manager.h"
#include "platform/platform_switches.h"
#include "platform/privacy_policy_panel.h"
#include "platform/server_configuration.h"

namespace hw {

// ---- Life cycle -------------------------------------------------------------------------------------

void Lobby::OnCreate() {
  SingletonComponent<Lobby>::OnCreate();
  // The base class settles which lobby is the instance. A second lobby stops here and again in
  // OnStart, so it builds no widgets and resets nothing in the game manager.
  if (Instance() != this) return;
  // A root set by the content means the layout is already there, and none of the default widgets
  // or their listeners are made. The start button is bound below in either case.
  if (!m_pRootContainer) BuildDefaultWidgets();
  BindClick(m_pStartMatchButton.Get(), *this, [this] { StartMatch(); });
  // The hook is static and captures nothing, looking the lobby up at each call, so it holds no
  // pointer to a lobby that has since gone.
  ItemDetailSubPanel::s_refreshLobby = [] {
    if (Lobby* lobby = Instance()) lobby->RefreshUI();
  };
}

void Lobby::BuildDefaultWidgets() {
  using namespace eng::ui;
  eng::Engine& engine = gameObject().engine();
  eng::GameObject* uiRoot = engine.Find("UIRoot");
  eng::GameObject& root = uiRoot ? CreateUIObject(*uiRoot, "LobbyRoot", eng::Vector2(0.f), {1920.f, 1080.f})
                                 : CreateCanvas(engine, "LobbyRoot");
  m_pRootContainer = &root;
  Button& start = CreateButton(root, std::string(kStartButtonName), {700.f, -400.f}, {360.f, 120.f});
  m_pStartMatchButton = &start;
  if (eng::Transform* label = start.gameObject().transform().Find("Text"))
    m_pMatchText = label->gameObject().GetComponent<Text>();
  m_pLadderText = &CreateText(root, "LadderText", {}, {-700.f, 420.f});
  m_pLadderScoreText = &CreateText(root, "LadderScoreText", {}, {-700.f, 380.f});
  m_pLadderScoreBarSlider = &CreateSlider(root, "LadderScoreBarSlider", {-700.f, 340.f});
  m_pLadderScoreImage = &CreateImage(root, "LadderScoreImage", {-880.f, 400.f}, eng::Vector2(80.f));
  // The order matters: RefreshUI picks a sprite by the rank's position in the enum, so this list
  // must follow the enum's order and a new rank needs its sprite at the matching place.
  for (const ELadderRank rank : {ELadderRank::Bronze, ELadderRank::Silver, ELadderRank::Gold, ELadderRank::Platinum,
                                 ELadderRank::Diamond, ELadderRank::Master, ELadderRank::Challenger})
    m_pLadderStageSpriteArray.push_back(Sprite::Create("Ladder/" + std::string(EnumName(rank)), eng::Vector2(80.f)));
  m_pCoinText = &CreateText(root, "CoinText", {}, {700.f, 480.f});
  m_pVersionText = &CreateText(root, "VersionText", {}, {-800.f, -500.f});

  // The menu: one button per opener, named after its operation, its label the caption.
  struct Opener {
    const char* name;
    // Null where the button's label is not kept in a member, so WriteCaptions leaves that label
    // alone.
    eng::Handle<Text>* caption;
    void (Lobby::*operation)();
  };
  const Opener openers[] = {
      {"ShowLevelSelectPanel", &m_pLevelSelectText, &Lobby::ShowLevelSelectPanel},
      {"ShowBlackSmith", &m_pBlackSmithText, &Lobby::ShowBlackSmith},
      {"ShowHeroPanel", &m_pSkinText, &Lobby::ShowHeroPanel},
      {"ShowTavernPanel", &m_pTavernText, &Lobby::ShowTavernPanel},
      {"ShowDepositoryPanel", &m_pDepositoryText, &Lobby::ShowDepositoryPanel},
      {"ShowWorkTablePanel", &m_pWorkTableText, &Lobby::ShowWorkTablePanel},
      {"ShowShopPanel", &m_pShopText, &Lobby::ShowShopPanel},
      {"ShowSettingPanel", nullptr, &Lobby::ShowSettingPanel},
      {"NotYetOpen", &m_pUpGradeText, &Lobby::NotYetOpen},
      {"DeleteArchive", &m_pDeleteArchiveText, &Lobby::DeleteArchive},
      {"OnADCoin", &m_pADCoinText, &Lobby::OnADCoin},
      {"OnADCharaceter", nullptr, &Lobby::OnADCharaceter},
      {"OnADNewItem", nullptr, &Lobby::OnADNewItem},
  };
  // Thirteen rows 64 units apart run from y 460 down to 460 - 12 * 64 = -308.
  float y = 460.f;
  for (const Opener& o : openers) {
    Button& button = CreateButton(root, o.name, {300.f, y}, {320.f, 50.f});
    y -= 64.f;
    if (o.caption)
      if (eng::Transform* label = button.gameObject().transform().Find("Text"))
        *o.caption = label->gameObject().GetComponent<Text>();
    // The operation is copied into the callback because the openers table is local and is gone by
    // the time anyone clicks.
    BindClick(&button, *this, [this, op = o.operation] { (this->*op)(); });
    if (o.operation == &Lobby::OnADCharaceter) m_pLobbyADButtonGo = &button.gameObject();
    if (o.operation == &Lobby::OnADCoin || o.operation == &Lobby::OnADCharaceter || o.operation == &Lobby::OnADNewItem)
      button.gameObject().AddComponent<ADSwitch>();
  }

  // The platform's buttons, each named after the component that works it.
  CreateButton(root, "PrivacyPolicyPanelButton", {-800.f, -440.f}, {280.f, 50.f})
      .gameObject()
      .AddComponent<PrivacyPolicyPanelButton>();
  CreateButton(root, "GameClubButton", {-800.f, -380.f}, {280.f, 50.f}).gameObject().AddComponent<GameClubButton>();
  CreateButton(root, "SteamButton", {-800.f, -320.f}, {280.f, 50.f}).gameObject().AddComponent<SteamButton>();
  CreateButton(root, "Afdian", {-800.f, -260.f}, {280.f, 50.f}).gameObject().AddComponent<Afdian>();
  Text& notice = CreateText(root, "CPR", {}, {0.f, -520.f}, {900.f, 60.f});
  notice.SetRaycastTarget(false);
  notice.gameObject().AddComponent<CPR>();
  // The hidden tap target: no caption, in the top corner.
  CreateButton(root, "MobileGM", {900.f, 500.f}, eng::Vector2(80.f)).gameObject().AddComponent<MobileGM>();

  // The mode toggles, each named after its match kind, and the build-level toggles after theirs.
  eng::GameObject& modes = CreateUIObject(root, "MatchConditionFinishToggleGroup", {-300.f, 0.f}, {400.f, 700.f});
  ToggleGroup& modeGroup = *modes.AddComponent<ToggleGroup>();
  m_pMatchConditionFinishToggleGroup = &modeGroup;
  const std::pair<EMatchConditionFinish, eng::Handle<Text>*> kinds[] = {
      {EMatchConditionFinish::Flag, &m_pFlagText},
      {EMatchConditionFinish::EscapeLoot, &m_pEscapeText},
      {EMatchConditionFinish::EndlessParkour, &m_pEndlessParkourText},
      {EMatchConditionFinish::Chicken, &m_pChickenText},
      {EMatchConditionFinish::TeamFight, &m_pTeamFightText},
      {EMatchConditionFinish::CarryingGolem, &m_pCarryingGolemText},
      {EMatchConditionFinish::MOBA, &m_pMOBAText},
      {EMatchConditionFinish::Quest, &m_pQuestText},
      {EMatchConditionFinish::Endless, &m_pEndlessText},
  };
  float ty = 300.f;
  for (const auto& [kind, caption] : kinds) {
    // The object name is the enumerator's name, which ToggledValue parses back and OnStart
    // searches for. Renaming the object breaks both.
    Toggle& toggle = CreateToggle(modes, std::string(EnumName(kind)), {-150.f, ty}, eng::Vector2(40.f), &modeGroup);
    *caption = &CreateText(toggle.gameObject(), "Text", {}, {120.f, 0.f});
    // The callback ignores the new state it is given, because the handler reads the toggle itself;
    // when one toggle goes off and another on, only the one that is on writes a value.
    toggle.onValueChanged.AddListener(this, [this, o = &toggle.gameObject()](bool) { OnMatchConditionFinishChange(o); });
    ty -= 60.f;
  }
  eng::GameObject& levels = CreateUIObject(root, "BuildLevelToggleGroup", {-300.f, -420.f}, {400.f, 100.f});
  ToggleGroup& levelGroup = *levels.AddComponent<ToggleGroup>();
  levelGroup.SetAllowSwitchOff(true);
  const std::pair<EBuildLevel, eng::Handle<Text>*> builds[] = {
      {EBuildLevel::Enter, &m_pBuildLevelEnterText}, {EBuildLevel::Build, &m_pBuildLevelBuildText}};
  float tx = -150.f;
  for (const auto& [level, caption] : builds) {
    Toggle& toggle = CreateToggle(levels, std::string(EnumName(level)), {tx, 0.f}, eng::Vector2(40.f), &levelGroup);
    *caption = &CreateText(toggle.gameObject(), "Text", {}, {0.f, -40.f});
    toggle.onValueChanged.AddListener(this, [this, o = &toggle.gameObject()](bool) { OnBuildLevelChange(o); });
    tx += 200.f;
  }
}

void Lobby::OnStart() {
  if (Instance() != this) return;
  WriteCaptions();
  GameManager* gm = GameManager::Instance();
  if (gm) {
    // The defaults go in before the toggles are set further down, where the kind is read back from
    // here; Flag is thus the mode selected each time the lobby starts.
    gm->m_eMatchConditionFinish = EMatchConditionFinish::Flag;
    gm->m_eBuildLevel = EBuildLevel::None;
  }
  LoadLobbyCharacter(ECharacterType::None, true);
  RefreshUI();
  AdRewardManager* ads = AdRewardManager::Instance();
  if (ads) ads->m_eRewardType = RewardType::None;
  if (gm) {
    // These choices live in the game manager and not in the lobby, so without this reset a custom
    // setup from an earlier visit could carry over into the next match.
    gm->m_eLevelSelectPrimaryItemTypeTeamA = gm->m_eLevelSelectPrimaryItemTypeTeamB = EItemType::None;
    gm->m_iLevelSelectTankCount = gm->m_iLevelSelectHorseCount = gm->m_iLevelSelectItemGeneratorCount =
        gm->m_iLevelSelectFlagCount = gm->m_iRoundEndTime = -1;
    constexpr EMagicType kNone{};
    gm->m_eLevelSelectTeamAMagicAA = gm->m_eLevelSelectTeamAMagicAB = gm->m_eLevelSelectTeamAMagicAC = kNone;
    gm->m_eLevelSelectTeamBMagicAA = gm->m_eLevelSelectTeamBMagicAB = gm->m_eLevelSelectTeamBMagicAC = kNone;
  }
  // With PlayedCount missing or 0 no interstitial is asked for. The routine is started on the
  // advert manager and not on the lobby, so it belongs to that object.
  if (ads && eng::Prefs::Current().GetInt(StaticInfo::PlayedCount, 0) > 0)
    ads->StartRoutine(ads->ShowInterstitialAfter(EAdTriggerPoint::ReturnLobby, 0.5f));
  StartRoutine(ServerConfiguration::CCFK());
  GameSettings::IsEditingControlLayout = false;
  // Without a game manager the Flag toggle is still switched on, so the group shows a choice. The
  // search goes by object name, so it depends on the names given in BuildDefaultWidgets.
  if (eng::ui::ToggleGroup* group = m_pMatchConditionFinishToggleGroup.Get()) {
    const EMatchConditionFinish kind = gm ? gm->m_eMatchConditionFinish : EMatchConditionFinish::Flag;
    const std::string_view name = EnumName(kind);
    std::vector<eng::ui::Toggle*> toggles;
    group->gameObject().GetComponentsInChildren(toggles, true);
    for (eng::ui::Toggle* toggle : toggles)
      if (toggle->gameObject().name() == name) toggle->SetIsOn(true);
  }
  m_pWorkTableItemTypeList.clear();
  m_pShopItemDataList.clear();
  m_pTavernDataList.clear();
  m_pHeroDataList.clear();
  m_pBlackSmithItemTypeList.clear();
  // The offers end up in members because the panels are later given the addresses of those lists;
  // local lists would leave the pointers dangling.
  LobbyOffers offers = LobbyOffers::Load();
  m_pHeroDataList = std::move(offers.heroes);
  m_pTavernDataList = std::move(offers.tavern);
  m_pBlackSmithItemTypeList = std::move(offers.blackSmith);
  if (gm) {
    gm->m_bVirtualCursorLock = false;
    gm->m_bCursorLock = false;
  }
  GameSettings::Instance().ApplySoundMute();
}

void Lobby::WriteCaptions() {
  using T = TextTable;
  WriteText(m_pMatchText, T::Text_Start());
  WriteText(m_pSkinText, T::Text_Heroes());
  WriteText(m_pDepositoryText, T::Text_Depot());
  WriteText(m_pShopText, T::Text_Shop());
  WriteText(m_pTavernText, T::Text_Team());
  WriteText(m_pWorkTableText, T::Text_Workbench());
  WriteText(m_pADCoinText, T::Text_WatchAdsGet500Coins());
  WriteText(m_pLevelSelectText, T::Text_CustomLevel());
  WriteText(m_pBlackSmithText, T::Text_Shop());
  WriteText(m_pUpGradeText, T::Text_UpGrade());
  WriteText(m_pDeleteArchiveText, T::Text_DeleteArchive());
  WriteText(m_pBugFixText, T::Text_UnableToMoveForRepair());
  WriteText(m_pEscapeText, T::Text_Normal());
  WriteText(m_pEndlessParkourText, T::Text_EndlessParkour());
  WriteText(m_pChickenText, T::Text_ChickenDinner());
  WriteText(m_pTeamFightText, T::Text_TeamFight());
  WriteText(m_pCarryingGolemText, T::Text_EscortMode());
  WriteText(m_pMOBAText, T::Text_MobaAlphaTest());
  WriteText(m_pQuestText, T::Text_PlotMode());
  WriteText(m_pFlagText, T::Text_FlagMode());
  WriteText(m_pEndlessText, T::Text_Zombie100());
  WriteText(m_pBuildLevelEnterText, T::Text_Battle());
  WriteText(m_pBuildLevelBuildText, T::Text_Build());
  WriteText(m_pSoftCopyNumberText, kRegistrationNumber);
  WriteText(m_pVersionText, "Ver." + std::to_string(156) + "." + std::to_string(186));
}

// ---- The start of a match -----------------------------------------------------------------------------

void Lobby::StartMatch() {
  if (GameManager::m_fTime > kStartInterstitialAfterSeconds)
    if (AdRewardManager* ads = AdRewardManager::Instance()) ads->TryShowInterstitialNow(EAdTriggerPoint::ReturnLobby);
  Confirm();
}

void Lobby::Confirm() {
  // Until the clock is up a further press does nothing, so a quick second click cannot start
  // another load.
  if (!m_pConfirmClock.IsUp()) return;
  m_pConfirmClock.Restart();
  // Cached resources are dropped and GameStart runs before the world scene begins to load, so the
  // order here decides what state the new scene finds.
  ResourceCache::ReleaseAll();
  if (GameManager* gm = GameManager::Instance()) gm->GameStart();
  StartRoutine(AsyncLoadScene());
  // AsyncLoadScene holds activation back and this line allows it again. The member is set only
  // once the routine has run, so this relies on StartRoutine running the first stretch at once;
  // otherwise nothing here would let the scene go.
  if (eng::AsyncOperation* load = m_pWorldSceneLoad.get()) load->SetAllowSceneActivation(true);
}

eng::Routine Lobby::AsyncLoadScene() {
  m_pWorldSceneLoad = gameObject().engine().scenes().LoadSceneAsync(StaticInfo::WorldSceneId);
  if (!m_pWorldSceneLoad) co_return;
  m_pWorldSceneLoad->SetAllowSceneActivation(false);
  // The wait is given a plain pointer while the member keeps the operation, so the member must not
  // be reset during the wait.
  eng::AsyncOperation* load = m_pWorldSceneLoad.get();
  co_await eng::WaitOperation{load};
}

// ---- The menu ----------------------------------------------------------------------------------------

namespace {

// The toggle on the object is on, and the object's name is a value of E: that value.
template <class E>
std::optional<E> ToggledValue(eng::GameObject* object, const char* what) {
  const eng::ui::Toggle* toggle = object ? object->GetComponent<eng::ui::Toggle>() : nullptr;
  // Off toggles give nothing, as do a null object and one without a Toggle, so the callers leave
  // the stored choice as it was.
  if (!toggle || !toggle->isOn()) return std::nullopt;
  const std::optional<E> value = EnumFromName<E>(object->name());
  if (!value) eng::Log::Warning("the lobby's ", what, " toggle '", object->name(), "' names no ", what, "; ignored");
  return value;
}

void Show(EUIType type, const UIArgs& args = {}) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowSurface(type, args);
}

}  // namespace

void Lobby::OnMatchConditionFinishChange(eng::GameObject* toggleObject) {
  const auto kind = ToggledValue<EMatchConditionFinish>(toggleObject, "match kind");
  if (GameManager* gm = GameManager::Instance(); gm && kind) gm->m_eMatchConditionFinish = *kind;
}

void Lobby::OnBuildLevelChange(eng::GameObject* toggleObject) {
  const auto level = ToggledValue<EBuildLevel>(toggleObject, "build level");
  if (GameManager* gm = GameManager::Instance(); gm && level) gm->m_eBuildLevel = *level;
}

void Lobby::ShowLevelSelectPanel() { Show(EUIType::LevelSelectPanel); }

// Only the list's address travels in the arguments, so changing the member's type changes what the
// panel receives.
void Lobby::ShowBlackSmith() { Show(EUIType::BlackSmithPanel, {&m_pBlackSmithItemTypeList}); }

void Lobby::ShowHeroPanel() { Show(EUIType::HeroPanel, {&m_pHeroDataList}); }

void Lobby::ShowTavernPanel() {
  // Two surfaces open together, the tavern before the partner panel. The partner list comes from
  // the persist manager; without one a null pointer is passed.
  Show(EUIType::TavernPanel, {&m_pTavernDataList});
  PersistManager* persist = PersistManager::Instance();
  Show(EUIType::PartnerPanel, {persist ? &persist->m_pCharacterPersistList : nullptr});
}

void Lobby::ShowDepositoryPanel() {
  PersistManager* persist = PersistManager::Instance();
  DepositoryPanel::ShowDepositoryPanel(persist ? &persist->m_pDepositoryPersistList : nullptr, false);
}

void Lobby::ShowWorkTablePanel() {
  // No build is worked on from the lobby.
  WorkTablePanel::ShowWorkTablePanel(&m_pWorkTableItemTypeList, nullptr, true, false, false);
}

void Lobby::ShowShopPanel() { ShopPanel::ShowShopPanel(&m_pShopItemDataList, -9999, false); }

void Lobby::ShowSettingPanel() {
  if (AdRewardManager* ads = AdRewardManager::Instance()) ads->TryShowInterstitial(EAdTriggerPoint::None, 0);
  Show(EUIType::SettingPanel);
}

void Lobby::NotYetOpen() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(TextTable::Text_NotYetOpen());
}

void Lobby::DeleteArchive() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  const auto hide = [] {
    if (UIManager* m = UIManager::Instance()) m->HideDialog();
  };
  // Two confirmations stand before the deletion. The first dialog's first callback swaps in the
  // second dialog, and the last callback of either one only hides it.
  ui->ShowDialog(
      TextTable::Text_DeleteArchiveAndRestart(),
      [hide] {
        UIManager* m = UIManager::Instance();
        if (!m) return;
        m->ShowDialog(
            TextTable::Text_ConfirmDeleteArchiveAgain(),
            [hide] {
              hide();
              eng::Prefs& prefs = eng::Prefs::Current();
              // DeleteAll empties the whole store, so other values kept there, such as
              // PlayedCount, go too.
              prefs.DeleteAll();
              // Written at once, so that the store is empty whatever ends the game after.
              prefs.Save();
              eng::GetEngine().application().Quit();
            },
            hide);
      },
      hide);
}

// ---- The rewarded adverts ---------------------------------------------------------------------------

namespace {

// The time key decides between two outcomes: when it is due, the advert routine starts on the
// advert manager; otherwise a message is shown with kWatchAgainSeconds put into its text. A due
// key without an advert manager does nothing at all.
void RewardedAdvertBehindKey(std::string_view key, RewardType kind) {
  if (GameUtil::IsTimeKeyDue(key)) {
    if (AdRewardManager* ads = AdRewardManager::Instance()) ads->StartRoutine(ads->RequestRewardedAdvert(0.f, kind, false));
    return;
  }
  if (UIManager* ui = UIManager::Instance())
    ui->ShowPopMessage(FormatText(TextTable::Text_WatchAgainFormat(), Lobby::kWatchAgainSeconds));
}

}  // namespace

void Lobby::OnADCoin() {
  if (AdRewardManager* ads = AdRewardManager::Instance()) ads->RequestCoinReward();
}

void Lobby::OnADCharaceter() { RewardedAdvertBehindKey(kTrialCharacterTimeKey, RewardType::TrialCharacter); }

void Lobby::OnADNewItem() { RewardedAdvertBehindKey(kNewItemTimeKey, RewardType::NewItem); }

// Grants the trial by copying the lobby's chosen types into PlayerProgress. LoadLobbyCharacter
// sets the trial item back to None, so loading the figures after this call loses the item, while
// the trial character type stays.
void Lobby::OnADCharaceterCallback() {
  PlayerProgress& progress = PlayerProgress::Instance();
  progress.m_eTrialCharacterType = m_eTrialCharacterType;
  progress.m_eTrialItemType = m_eTrialItemType;
  if (eng::GameObject* button = m_pLobbyADButtonGo.Get()) button->SetActive(false);
}

void Lobby::OnADNewItemCallback() {
  if (eng::GameObject* button = m_pLobbyADButtonGo.Get()) button->SetActive(false);
}

// ---- The ladder ---------------------------------------------------------------------------------------

float Lobby::LadderProgressOf(std::int32_t score, std::int32_t rank) {
  // The rank's number is used as the score at which its band starts, which is why it is subtracted
  // from the score. If a band began at 100 and the next at 300, a score of 150 would give 50 / 200
  // = 0.25.
  const auto band = static_cast<ELadderRank>(rank);
  // The top band is measured on a fixed scale and not against a next band: 4860 gives 0.5, 7290
  // gives 1, and higher scores go above 1.
  if (band == ELadderRank::Challenger) return static_cast<float>(score - 2430) / 4860.f;
  const auto next = static_cast<std::int32_t>(GameUtil::NextEnumValue(band));
  if (next == rank) return 0.f;
  return static_cast<float>(score - rank) / static_cast<float>(next - rank);
}

// Bronze and any value that is no listed rank share the default, which also looks at the matches:
// 14 with none counted, 9 after that. From Silver upwards the factor falls with rank and the match
// count plays no part.
float Lobby::PlayerHealthFactorOf(std::int32_t rank, std::int32_t matchCount) {
  switch (static_cast<ELadderRank>(rank)) {
    case ELadderRank::Silver: return 8.f;
    case ELadderRank::Gold: return 6.f;
    case ELadderRank::Platinum: return 5.f;
    case ELadderRank::Diamond: return 4.f;
    case ELadderRank::Master: return 3.f;
    case ELadderRank::Challenger: return 1.f;
    default: return matchCount != 0 ? 9.f : 14.f;
  }
}

// Besides writing the rank's caption this sets the global health adjustment, so each RefreshUI
// also updates it from the current score and match count. The returned rank is the enumerator as a
// number, ready for LadderProgressOf.
std::int32_t Lobby::ApplyLadderRank(std::int32_t score) {
  const ELadderRank rank = GameUtil::LadderRankOfPoints(score);
  StaticInfo::PlayerHPAdjustment = PlayerHealthFactorOf(static_cast<std::int32_t>(rank), PlayerProgress::Instance().m_iMatchCount);
  using T = TextTable;
  switch (rank) {
    case ELadderRank::Silver: WriteText(m_pLadderText, T::Text_Silver()); break;
    case ELadderRank::Gold: WriteText(m_pLadderText, T::Text_Gold()); break;
    case ELadderRank::Platinum: WriteText(m_pLadderText, T::Text_Platinum()); break;
    case ELadderRank::Diamond: WriteText(m_pLadderText, T::Text_Diamond()); break;
    case ELadderRank::Master: WriteText(m_pLadderText, T::Text_Master()); break;
    case ELadderRank::Challenger: WriteText(m_pLadderText, T::Text_Challenger()); break;
    default: WriteText(m_pLadderText, T::Text_Bronze()); break;
  }
  return static_cast<std::int32_t>(rank);
}

void Lobby::RefreshUI() {
  const PlayerProgress& progress = PlayerProgress::Instance();
  const std::int32_t score = progress.m_iLadderScore;
  const std::int32_t rank = ApplyLadderRank(score);
  // The maximum follows the progress but does not drop below 1: progress 0.25 fills a quarter,
  // while 1.5 raises the maximum to 1.5 and shows a full bar.
  if (eng::ui::Slider* slider = m_pLadderScoreBarSlider.Get()) {
    // The bar shows past its end above twice the top band.
    slider->SetMaxValue(std::max(1.f, LadderProgressOf(score, rank)));
    slider->SetValue(LadderProgressOf(score, rank));
  }
  if (!m_pLadderStageSpriteArray.empty())
    if (eng::ui::Image* image = m_pLadderScoreImage.Get()) {
      // A negative position would become a huge size_t, so the one comparison below guards both
      // ends of the array and otherwise leaves the old sprite in place.
      const auto index = static_cast<std::size_t>(GameUtil::EnumIndexOf(static_cast<ELadderRank>(rank)));
      if (index < m_pLadderStageSpriteArray.size()) image->SetSprite(m_pLadderStageSpriteArray[index]);
    }
  WriteText(m_pLadderScoreText, std::to_string(score));
  WriteText(m_pCoinText, std::to_string(progress.m_iCoin));
}

// ---- The display characters -----------------------------------------------------------------------------

void Lobby::LoadLobbyCharacter(ECharacterType type, const std::vector<EItemType>* items,
                               const std::vector<bool>* equips, bool useOverrideController) {
  eng::Engine& engine = gameObject().engine();
  for (const eng::Handle<eng::GameObject>& h : m_pLobbyCharacterGoList)
    if (eng::GameObject* o = h.Get()) engine.Destroy(o);
  m_pLobbyCharacterGoList.clear();
  m_pLobbyCharacterGo.Reset();
  PlayerProgress::Instance().m_eTrialItemType = EItemType::None;
  // An entry's own text name takes precedence over the argument, and text that does not parse
  // leaves the entry's type unchanged. The argument reaches only entries without text, and None
  // changes nothing. The result is stored in the entry, so it lasts into the next load.
  for (LobbyCharacter& entry : m_pLobbyCharacterList) {
    if (!entry.m_sCharacterType.empty()) {
      if (const auto parsed = GameUtil::ParseEnum<ECharacterType>(entry.m_sCharacterType)) entry.m_eCharacterType = *parsed;
    } else if (type != ECharacterType::None) {
      entry.m_eCharacterType = type;
    }
    const auto* row = StaticInfo::Instance().m_pCharacterInitialData.Find(entry.m_eCharacterType);
    const CharacterInitial* record = row && *row ? row->get() : nullptr;
    const std::optional<std::string> path =
        record ? AssetPathTool::GetCharacterTypePath(record->m_eAssetCharacterType) : std::nullopt;
    const auto tmpl = path ? ResourceCache::Load<eng::ObjectTemplate>(*path) : nullptr;
    eng::GameObject* point = entry.m_pTransfrom.Get();
    // Without a point nothing is made: a figure standing nowhere would only be left behind.
    eng::GameObject* instance = tmpl && point ? tmpl->Instantiate() : nullptr;
    // An entry that yields no figure, through a missing record, path, template or point, ends the
    // loop, so the entries after it get none either.
    if (!instance) break;
    m_pLobbyCharacterGo = instance;
    m_pLobbyCharacterGoList.emplace_back(instance);
    instance->transform().SetPositionAndRotation(point->transform().position(), point->transform().rotation());
    Role* role = instance->GetComponent<Role>();
    if (role && items) {
      for (std::size_t i = 0; i < items->size(); ++i) {
        // Skipping does not shift the pairing, since both lists share the index: with None as the
        // first item and equips {false, true}, the second item is still the one equipped.
        if ((*items)[i] == EItemType::None) continue;
        role->m_eSimpleLoadItem = (*items)[i];
        if (equips && i < equips->size()) {
          role->m_bSimpleEquipItem = (*equips)[i];
          role->m_bSimpleLoadItem = !(*equips)[i];
        } else {
          role->m_bSimpleLoadItem = true;
        }
        role->m_bDontDestorySimpleLoadItem = true;
        role->SimpleLoadOrEquipOrBackPackItem(useOverrideController);
      }
      role->SetEnabled(false);
    } else if (role) {
      // Reached when the caller gave no items. The entry's text name wins over its enumerator if
      // it parses; a result of None adds no item to the figure.
      EItemType item = entry.m_eItemType;
      if (!entry.m_sItemType.empty())
        if (const auto parsed = GameUtil::ParseEnum<EItemType>(entry.m_sItemType)) item = *parsed;
      if (item != EItemType::None) {
        role->m_bSimpleLoadItem = true;
        role->m_bDontDestorySimpleLoadItem = true;
        role->m_eSimpleLoadItem = item;
        role->SimpleLoadOrEquipOrBackPackItem(useOverrideController);
      }
      // The display character does not act.
      role->SetEnabled(false);
    }
    if (entry.m_pRuntimeAnimatorController) {
      std::vector<eng::Animator*> animators;
      instance->GetComponentsInChildren(animators, true);
      // Only the first animator found takes the controller; further ones among the children keep
      // theirs.
      if (!animators.empty()) animators.front()->SetController(entry.m_pRuntimeAnimatorController);
    }
  }
}

// The fields are registered under these strings, so a string must stay as it is when its member is
// renamed. Setting m_pRootContainer also switches off the default widgets, so such a layout has to
// bring the remaining fields itself.
void Lobby::Reflect(eng::FieldTable& t) {
  t.Add("m_pLobbyADButtonGo", &Lobby::m_pLobbyADButtonGo);
  t.Add("m_pLadderScoreText", &Lobby::m_pLadderScoreText);
  t.Add("m_pLadderText", &Lobby::m_pLadderText);
  t.Add("m_pCoinText", &Lobby::m_pCoinText);
  t.Add("m_pLadderScoreBarSlider", &Lobby::m_pLadderScoreBarSlider);
  t.Add("m_pLadderScoreImage", &Lobby::m_pLadderScoreImage);
  t.Add("m_pRootContainer", &Lobby::m_pRootContainer);
  t.Add("m_pVersionText", &Lobby::m_pVersionText);
  t.Add("m_pSoftCopyNumberText", &Lobby::m_pSoftCopyNumberText);
  t.Add("m_pMatchConditionFinishToggleGroup", &Lobby::m_pMatchConditionFinishToggleGroup);
  t.Add("m_pStartMatchButton", &Lobby::m_pStartMatchButton);
  t.Add("m_pMatchText", &Lobby::m_pMatchText);
}

}  // namespace hw
