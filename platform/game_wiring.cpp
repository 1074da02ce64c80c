/*
 * Joins the game's parts at start-up: it enters component classes in the registry by name, binds
 * each boot step to its work and fills the static hooks through which one part calls another.
 * RegisterGame does these three in turn, and the bound functions run later. Those that need a
 * scene singleton look it up when called, so a match, lobby or advert manager may come and go in
 * between; while it is absent they do nothing or answer null, false or an empty list.
 * PrepareNavigation stands apart and sets the navigation layers of one engine.
 */
#include "platform/game_wiring.h"

#include <initializer_list>
#include <string_view>

#include "ai/register.h"
#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/character_templates.h"
#include "characters/role.h"
#include "combat/items/compass.h"
#include "combat/magic/magic_unit.h"
#include "combat/register.h"
#include "data/asset_path_tool.h"
#include "data/enums/magics.h"
#include "data/game_layers.h"
#include "data/character_tables.h"
#include "data/items/item_initial_table.h"
#include "data/magic/magic_initial_table.h"
#include "data/prop_initial_table.h"
#include "data/scene_data.h"
#include "data/scene_data_manager.h"
#include "data/static_info.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/physics/collider.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/timeline/playable_director.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_build.h"
#include "foundation/boot/boot_steps.h"
#include "foundation/boot/loading.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/register.h"
#include "foundation/settings/game_settings.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/transition/world_manager.h"
#include "foundation/ui/ui_manager.h"
#include "match/behavior_manager.h"
#include "match/dialogue_manager.h"
#include "match/flag.h"
#include "match/scene_switches.h"
#include "match/guide_quests.h"
#include "match/match.h"
#include "match/quest_manager.h"
#include "match/quest_hud.h"
#include "match/timeline_clips.h"
#include "platform/ad_reward_manager.h"
#include "platform/links.h"
#include "platform/lobby.h"
#include "platform/privacy_policy_panel.h"
#include "ui/backpack_panel.h"
#include "ui/character_detail.h"
#include "ui/daily_sign_panel.h"
#include "platform/sdk_manager.h"
#include "platform/platform_switches.h"
#include "platform/server_configuration.h"
#include "ui/level_select_panel.h"
#include "engine/camera/rig.h"
#include "ui/match_settle_panel.h"
#include "ui/in_game_panel.h"
#include "ui/register.h"
#include "ui/roguelike_choose_panel.h"
#include "ui/setting_panel.h"
#include "ui/squad_commands.h"
#include "ui/weapon_depot_panel.h"
#include "ui/work_table_panel.h"
#include "world/mounted_weapon.h"
#include "world/prop.h"
#include "world/quest_objects.h"
#include "world/register.h"

namespace hw {
namespace {

// Each string is the registry's key for a class and is separate from the C++ name. Renaming a
// class is harmless, but changing its string breaks whatever looks the component up by it.
void RegisterComponents() {
  eng::RegisterAudioComponents();
  eng::RegisterRenderComponents();
  eng::RegisterCameraComponents();
  eng::RegisterPhysicsComponents();
  eng::ui::RegisterComponentClasses();
  eng::RegisterTimelineComponents();
  RegisterFoundationComponents();
  RegisterAIComponents();
  RegisterCharacterComponents();
  RegisterCombatComponents();
  RegisterUIComponents();
  RegisterWorldComponents();
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<Loading>("Loading");
  r.Register<GameManager>("GameManager");
  r.Register<UIManager>("UIManager");
  r.Register<SoundManager>("SoundManager");
  r.Register<PersistManager>("PersistManager");
  r.Register<SceneDataManager>("SceneDataManager");
  r.Register<AssetPathTool>("AssetPathTool");
  r.Register<DialogueManager>("DialogueManager");
  r.Register<QuestManager>("QuestManager");
  r.Register<Match>("Match");
  r.Register<MountedWeapon>("MountedWeapon");
  r.Register<MachineGun>("MachineGun");
  r.Register<Turret>("Turret");
  r.Register<Mortar>("Mortar");
  r.Register<BehaviorManager>("BehaviorManager");
  r.Register<Flag>("Flag");
  RegisterModeComponents(r);
  RegisterTimelineClips();
  // A cut-scene that ends a quest scene calls its quest object.
  eng::DirectorCalls::Instance().Register("QuestActiveGo.TimeLineFinish", [](eng::Component& c) {
    // The call arrives with a plain component, so the cast checks that it really is the quest
    // object. The result tells the director whether the call was taken.
    auto* quest = dynamic_cast<QuestActiveGo*>(&c);
    if (quest) quest->TimeLineFinish();
    return quest != nullptr;
  });
  r.Register<AdRewardManager>("AdRewardManager");
  r.Register<RewardedNoAdButton>("RewardedNoAdButton");
  r.Register<ServerConfiguration>("ServerConfiguration");
  r.Register<ADSwitch>("ADSwitch");
  r.Register<SDKManager>("SDKManager");
  r.Register<PrivacyPolicyPanel>("PrivacyPolicyPanel");
  r.Register<PermissionUsagePanel>("PermissionUsagePanel");
  r.Register<PrivacyPolicyPanelButton>("PrivacyPolicyPanelButton");
  RegisterPlatformSwitches(r);
  r.Register<Lobby>("Lobby");
}

// Runs a step on a scene singleton when it exists; a missing one is a fault of the start scene.
template <class T, class F>
void OnInstance(F f) {
  // The lookup happens on every call and a missing instance is skipped without a message. Hooks
  // that must return a value do their own lookup, since this helper returns nothing.
  if (T* t = T::Instance()) f(*t);
}

// Binding only stores the work under its step. Tables and settings are used directly because their
// Instance() gives a reference, while scene singletons go through OnInstance because they can be
// missing.
void BindBootSteps() {
  using S = BootStep;
  BootSequence::Bind(S::AdRewardManagerInit, [] {
    // Init is a routine here, so it has to be handed to StartRoutine to run. The step only starts
    // it and cannot wait for its end.
    OnInstance<AdRewardManager>([](AdRewardManager& m) { m.StartRoutine(m.Init()); });
  });
  BootSequence::Bind(S::TextTableLoadSavedLanguage, [] {
    // The preference is read when the step runs, so the caller's store must be current by then.
    // With nothing saved the language number is 0.
    TextTable::Instance().LoadSavedLanguage(eng::Prefs::Current().GetInt(TextTable::kSavedLanguageKey, 0));
  });
  BootSequence::Bind(S::StaticInfoInit, [] { StaticInfo::Instance().Init(); });
  BootSequence::Bind(S::RegisterMagics, [] { MagicInitialTable::Instance().RegisterMagics(); });
  BootSequence::Bind(S::RegisterItems, [] { ItemInitialTable::Instance().RegisterItems(); });
  BootSequence::Bind(S::RegisterRigidbodyProps, [] { PropInitialTable::Instance().RegisterRigidbodyProps(); });
  BootSequence::Bind(S::VehicleInitialTable, [] { VehicleInitialTable::Instance().Build(); });
  BootSequence::Bind(S::PlaceholderTableAInit, [] { PlaceholderTableA::Instance().Init(); });
  BootSequence::Bind(S::BaseCharacterInitialsBuild, [] { BaseCharacterInitials::Instance().Build(); });
  BootSequence::Bind(S::PlaceholderTableBInit, [] { PlaceholderTableB::Instance().Init(); });
  BootSequence::Bind(S::SceneDataManagerInit, [] { OnInstance<SceneDataManager>([](auto& m) { m.Init(); }); });
  BootSequence::Bind(S::PlayerProgressInit, [] { PlayerProgress::Instance().Init(); });
  BootSequence::Bind(S::PersistManagerInit, [] { OnInstance<PersistManager>([](auto& m) { m.Init(); }); });
  BootSequence::Bind(S::GameSettingsLoad, [] { GameSettings::Instance().Load(); });
  BootSequence::Bind(S::GuideQuestsInit, [] { GuideQuests::Init(); });
  BootSequence::Bind(S::DialogueManagerInit, [] {
    OnInstance<DialogueManager>([](auto& m) {
      m.Init();
      // Both bindings use this manager's own m_pPanels and come after its Init. The second takes
      // the address, which ties the work table to this one instance.
      BindItemPanelDialogueHooks(m.m_pPanels);
      BindWorkTableHooks(&m.m_pPanels);
    });
  });
  BootSequence::Bind(S::UIManagerInit, [] { OnInstance<UIManager>([](auto& m) { m.Init(); }); });
  BootSequence::Bind(S::GameManagerInit, [] { OnInstance<GameManager>([](auto& m) { m.Init(); }); });
}

// Null without a match, and also when the match has no living handle to a player.
Character* MatchPlayer() {
  Match* match = Match::Instance();
  return match ? match->m_pPlayer.Get() : nullptr;
}

// A marching figure is a display figure: its character behaviour off, its meshes casting shadows.
void PrepareMarcher(eng::GameObject& figure) {
  std::vector<Character*> characters;
  figure.GetComponentsInChildren(characters, true);
  for (Character* c : characters) c->SetEnabled(false);
  std::vector<eng::Renderer*> renderers;
  figure.GetComponentsInChildren(renderers, true);
  for (eng::Renderer* r : renderers) r->SetShadowCastingMode(eng::ShadowCastingMode::On);
}

// Each hook is a static slot on the class that calls it, filled here with code that reaches the
// class that answers. The two need not know each other; only this file includes both.
void BindHooks() {
  SquadCommands::BindAIHooks();
  Loading::s_privacyPolicyConfirm = [] { PrivacyPolicyPanel::PrivacyPolicyConfirm(); };
  WorldManager::s_prepareMarcher = PrepareMarcher;
  GameSettings::s_hooks.matchCharacters = [](std::vector<CharacterLook>& out) {
    // The answer tells whether a match exists, not whether anyone was found: a match with no
    // characters gives true and adds nothing. Entries are appended to `out`, which is not cleared
    // here, and handles that no longer resolve are skipped.
    Match* match = Match::Instance();
    if (!match) return false;
    for (const auto& team : match->m_pAllCharacterDict)
      for (const eng::Handle<Character>& h : team)
        if (Character* c = h.Get())
          out.push_back({c->m_pSkinnedMeshRenderer.Get(), c->m_eCharacterType,
                         c->m_pCurrentMagicDict.contains(EMagicType::Stealth)});
    return true;
  };
  BindCombatPools();
  SceneData::s_hooks.matchPlayer = []() -> Unit* {
    Match* match = Match::Instance();
    return match ? match->m_pPlayer.Get() : nullptr;
  };
  // The match is asked for its list of the kind on every call, and the prop nearest to `from` is
  // picked from it. Null without a match.
  Compass::s_hooks.nearestProp = [](EPropType kind, Unit& from) -> Prop* {
    Match* match = Match::Instance();
    return match ? MatchBase::GetNearestQuietUnit(from, match->RefreshPropList(kind)) : nullptr;
  };
  Compass::s_hooks.showQuestMark = [](Unit& target) {
    QuestManager* quests = QuestManager::Instance();
    // Without a quest manager nothing is touched, not even the HUD. A missing HUD, on the other
    // hand, does not stop the mark from being set.
    if (!quests) return;
    if (QuestHud* hud = QuestHud::Current()) hud->ActiveQuestMark(true);
    quests->QuestMarkHandle(target.transform());
  };
  // Returns a copy, so the caller can walk it while quests are added or finished.
  SceneData::s_hooks.runningQuests = [] {
    const PersistManager* persist = PersistManager::Instance();
    return persist ? persist->m_pRunningQuestPersistList : std::vector<EQuestType>{};
  };
  SceneData::s_hooks.addQuest = [](EQuestType type, bool forced) {
    if (QuestManager* quests = QuestManager::Instance()) quests->AddQuest(type, forced);
  };
  // Differs from addQuest only in leaving the second argument to AddQuest's own default.
  SceneData::s_hooks.addNewQuest = [](EQuestType type) {
    if (QuestManager* quests = QuestManager::Instance()) quests->AddQuest(type);
  };
  // This hands out a pointer obtained from the running match, not a copy. Callers must handle null
  // and should ask again instead of keeping it from one match to the next.
  MagicUnitBase::s_registryList = [](ETeam team, EMagicType magic) -> std::vector<eng::Handle<Unit>>* {
    Match* match = Match::Instance();
    return match ? match->MagicListOf(team, magic) : nullptr;
  };
  SoundManager::s_matchAudioSourcePool = []() -> UnitPool<AudioSourcePoolUnit>* {
    Match* match = Match::Instance();
    return match ? match->AudioSourcePool() : nullptr;
  };
  // The manager holds a single current reward type, so this is true only while that one is
  // NewItem. Without a manager nothing is pending.
  CharacterServices::s_ad.newItemRewardPending = [] {
    const AdRewardManager* ads = AdRewardManager::Instance();
    return ads && ads->m_eRewardType == RewardType::NewItem;
  };
  CharacterServices::s_ad.playerDieInterstitial = [](float seconds) {
    // The delay runs as a routine on the advert manager, not on the character that died, so it
    // does not depend on that character staying around.
    OnInstance<AdRewardManager>(
        [seconds](AdRewardManager& m) { m.StartRoutine(m.ShowInterstitialAfter(EAdTriggerPoint::PlayerDie, seconds)); });
  };
  Role::s_hud.delayRoguelikeChoosePanel = [](float seconds) {
    // The match runs this routine, so the delay belongs to the match and not to the role that
    // asked for it.
    if (Match* match = Match::Instance()) match->StartRoutine(match->DelayRoguelikeChoosePanel(seconds));
  };
  UIManager::s_screenParts.lobbyRoot = []() -> eng::GameObject* {
    Lobby* lobby = Lobby::Instance();
    return lobby ? lobby->m_pRootContainer.Get() : nullptr;
  };
  UIManager::s_screenParts.lobbyRefresh = [] {
    if (Lobby* lobby = Lobby::Instance()) lobby->RefreshUI();
  };
  MatchSettlePanelHarlowin::s_showInterstitialAfter = [](float seconds) {
    OnInstance<AdRewardManager>([seconds](AdRewardManager& m) {
      m.StartRoutine(m.ShowInterstitialAfter(EAdTriggerPoint::ShowMatchSettlePanel, seconds));
    });
  };
  // Shown at once through a plain call, unlike the delayed adverts above, which are routines. The
  // trigger point is what tells entering from leaving.
  InGamePanel::s_adverts.enterCityInterstitial = [](std::int32_t everyN) {
    OnInstance<AdRewardManager>([everyN](AdRewardManager& m) { m.TryShowInterstitial(EAdTriggerPoint::EnterCity, everyN); });
  };
  InGamePanel::s_adverts.leaveCityInterstitial = [](std::int32_t everyN) {
    OnInstance<AdRewardManager>([everyN](AdRewardManager& m) { m.TryShowInterstitial(EAdTriggerPoint::LeaveCity, everyN); });
  };
  // Copies the function bound above, so this line must stay after that binding; placed earlier it
  // would copy an empty hook. Binding the original anew later would not change this copy.
  InGamePanel::s_adverts.playerDieInterstitialAfter = CharacterServices::s_ad.playerDieInterstitial;
  InGamePanel::s_adverts.health = [] { OnInstance<AdRewardManager>([](AdRewardManager& m) { m.ADHealth(); }); };
  InGamePanel::s_adverts.coin = [] { OnInstance<AdRewardManager>([](AdRewardManager& m) { m.RequestCoinReward(); }); };
  // The city hooks pass on their caller's everyN, whereas this one has no such argument and always
  // gives 0.
  LevelSelectPanel::s_showCloseInterstitial = [] {
    OnInstance<AdRewardManager>([](AdRewardManager& m) { m.TryShowInterstitial(EAdTriggerPoint::LevelSelectPanel, 0); });
  };
  LevelSelectPanel::s_requestUnlockAdvert = [] {
    // RequestRewardedAdvert is a routine and does nothing until StartRoutine takes it, while
    // ShowRewardedAdvert in the hooks below is called directly.
    OnInstance<AdRewardManager>([](AdRewardManager& m) { m.StartRoutine(m.RequestRewardedAdvert(0.f, RewardType::UnLockLevel, false)); });
  };
  // Gives the address of the manager's own number, so the panel can change it as well as read it.
  // Null means there is no manager.
  DailySignPanel::s_signMultiplier = []() -> std::int32_t* {
    AdRewardManager* m = AdRewardManager::Instance();
    return m ? &m->m_iDoubleDailySign : nullptr;
  };
  DailySignPanel::s_requestDoubleDailySign = [] {
    OnInstance<AdRewardManager>([](AdRewardManager& m) { m.ShowRewardedAdvert(RewardType::DoubleDailySign, false); });
  };
  WeaponDepotPanel::s_showRewardAD = [] {
    OnInstance<AdRewardManager>([](AdRewardManager& m) { m.ShowRewardedAdvert(RewardType::TrialCharacter, false); });
  };
  RoguelikeChoosePanel::s_player = [] { return MatchPlayer(); };
  RoguelikeChoosePanel::s_showRewardedAdvert = [] {
    OnInstance<AdRewardManager>([](AdRewardManager& m) { m.ShowRewardedAdvert(RewardType::ADRoguelikeChoose, false); });
  };
  // The HUD is looked up at the time of the choice; without one there is nothing to redraw and the
  // choice itself is unaffected.
  RoguelikeChoosePanel::s_refreshMagicButtons = [](Character& c) {
    if (InGamePanel* hud = InGamePanel::Instance()) hud->RefreshMagicSprite(c);
  };
  RoguelikeChoosePanel::s_refreshStatus = [] {
    if (InGamePanel* hud = InGamePanel::Instance()) hud->RefreshInfo();
  };
  CharacterDetailSubPanel::s_requestHeroAdvert = [](ECharacterType hero) {
    OnInstance<AdRewardManager>([hero](AdRewardManager& m) {
      // The hero is stored before the request starts because GetHero says only that a hero is
      // earned, not which one.
      m.m_eRewardHero = hero;
      m.StartRoutine(m.RequestRewardedAdvert(1.f, RewardType::GetHero, false));
    });
  };
  CharacterDetailSubPanel::s_reloadLobbyCharacter = [] {
    if (Lobby* lobby = Lobby::Instance()) lobby->LoadLobbyCharacter(ECharacterType::None, true);
  };
  // The counterpart of s_privacyPolicyConfirm above: Loading opens the consent panel through this
  // hook and confirms through the other.
  Loading::s_showPrivacyPolicy = [] {
    OnInstance<UIManager>([](UIManager& m) { m.ShowSurface(EUIType::PrivacyPolicyPanel); });
  };
  // The link settings are read at each call, not at binding time, so values that become current
  // after start-up are still used.
  SettingPanel::s_rightsNotice = [] { return LinkSettings::Current().makersRightsNotice; };
  SettingPanel::s_openOtherGames = [] { OpenWebAddress(LinkSettings::Current().otherGamesPage, "other games page"); };
}

}  // namespace

// Runs for every GameHost that is constructed, possibly several times in one process. Whatever is
// added here must bear repetition, as the plain assignments to the hooks do.
void RegisterGame() {
  RegisterComponents();
  BindBootSteps();
  BindHooks();
}

// ---- Navigation ----------------------------------------------------------------------------------

namespace {

// Joins the bits of the named layers. If two names had the numbers 8 and 9, the mask would be 256
// + 512 = 768. A name that matches no game layer adds nothing and raises no error, so a renamed
// layer silently drops out.
int GameLayerMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (const GameLayer& l : GameLayers())
    for (std::string_view n : names)
      if (l.name == n) mask |= eng::Layers::Bit(l.number);
  return mask;
}

}  // namespace

void PrepareNavigation(eng::Engine& engine) {
  // The settings belong to this engine's navigation system, so each new engine needs the call, and
  // it must come before a surface is built from them.
  eng::NavMeshWorld& nav = engine.System<eng::NavMeshWorld>();
  // Characters walk the ground and the buildings (and what content leaves on the default layer);
  // obstacles and props only cut the surface.
  nav.settings.walkableLayerMask = eng::Layers::Bit(0) | GameLayerMask({"Ground", "Build"});
  nav.settings.blockingLayerMask = GameLayerMask({"Obstacle", "Prop"});
}

}  // namespace hw
