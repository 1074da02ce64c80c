// `harlowin ui`: boots as `play` does, stops at the first screen a person faces and drives the
// panels by path as a finger would, then prints what the screen and the game manager hold as
// one JSON object.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/adverts.h"
#include "app/cli.h"
#include "app/config_option.h"
#include "app/ui_actions.h"
#include "app/ui_player.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "app/data_folder.h"
#include "engine/platform/fake_ad_sdk.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_driver.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/ui/dialog.h"
#include "foundation/ui/flow_text.h"
#include "foundation/ui/ui_manager.h"
#include "match/match.h"
#include "platform/game_host.h"
#include "platform/lobby.h"
#include "ui/camera_manager.h"
#include "ui/in_game_panel.h"

namespace app {
namespace {

using eng::GameObject;
using eng::ui::DriveResult;
using nlohmann::json;

// The boot and a match's start take far less; past these the game is stuck.
constexpr double kMostBootSeconds = 120;
// Running out of this one is no failure: SettleAdverts just goes on, while the other two limits
// end in an error.
constexpr double kMostAdvertStartSeconds = 5;
constexpr double kMostStartSeconds = 600;

// Filled by the command line parser and read by reference for the whole run. The seed is wider
// than the engine's 32 bits so that the option's range check sees an oversized number before RunUi
// casts it.
struct UiOptions {
  CommonOptions common;
  std::int64_t seed = 1;
  double settle = 0.5;
  std::string date;
  bool acceptPrivacy = false;
  std::vector<std::string> actions;
  AdsOption ads;
  std::string configFile;
};

// What the paths are under: a panel by id, the lobby, the HUD or the UI root.
struct Surface {
  // type counts only with Panel; the other kinds leave it at None, so that the member-wise
  // comparison below finds two lobbies equal.
  enum Kind { Panel, Lobby, Hud, Root } kind = Lobby;
  hw::EUIType type = hw::EUIType::None;

  std::string Name() const {
    switch (kind) {
      case Panel: return std::string(hw::EnumName(type));
      case Lobby: return "Lobby";
      case Hud: return "HUD";
      case Root: return "Root";
    }
    return {};
  }
  bool operator==(const Surface&) const = default;
};

// panelsOnly serves open:, which can only show a panel by its id. CheckActions runs every open and
// show path through here with the same flag that Do passes later, which is why Do may dereference
// the result unchecked.
std::optional<Surface> SurfaceNamed(const std::string& name, bool panelsOnly) {
  if (!panelsOnly) {
    if (name == "Lobby") return Surface{Surface::Lobby};
    if (name == "HUD") return Surface{Surface::Hud};
    if (name == "Root") return Surface{Surface::Root};
  }
  const std::optional<hw::EUIType> type = hw::EnumFromName<hw::EUIType>(name);
  if (!type || *type == hw::EUIType::None) return std::nullopt;
  return Surface{Surface::Panel, *type};
}

GameObject* UIRootObject() {
  hw::UIManager* ui = hw::UIManager::Instance();
  eng::Transform* root = ui ? ui->GetUIRoot() : nullptr;
  return root ? &root->gameObject() : nullptr;
}

// Looked up anew at each call and null while the surface does not exist, so a Surface can be kept
// across frames in which its object comes and goes.
GameObject* ObjectOf(const Surface& s) {
  switch (s.kind) {
    case Surface::Panel: {
      const hw::UIManager* ui = hw::UIManager::Instance();
      hw::UIBase* panel = ui ? ui->GetUIBase<hw::UIBase>(s.type) : nullptr;
      return panel ? &panel->gameObject() : nullptr;
    }
    case Surface::Lobby: {
      // The screen's own lobby root wins; without a hook, or when it returns null, the Lobby
      // object itself is the surface.
      if (const auto& hook = hw::UIManager::s_screenParts.lobbyRoot)
        if (GameObject* root = hook()) return root;
      hw::Lobby* lobby = hw::Lobby::Instance();
      return lobby ? &lobby->gameObject() : nullptr;
    }
    case Surface::Hud: {
      hw::InGamePanel* hud = hw::InGamePanel::Instance();
      return hud ? &hud->gameObject() : nullptr;
    }
    case Surface::Root: return UIRootObject();
  }
  return nullptr;
}

// The first object of that name below `from`, depth first, hidden ones included (so that an
// action on one says it is inactive rather than absent).
GameObject* FindBelow(const GameObject& from, const std::string& name) {
  // Each child is compared before its own children, and its whole subtree before the next sibling:
  // with children A (holding an X) and X, the name X gives the one inside A. `from` itself is not
  // compared.
  for (eng::Transform* child : from.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (GameObject* found = FindBelow(child->gameObject(), name)) return found;
  }
  return nullptr;
}

// A path under the surface, from the UI root after '/', or a lone name anywhere below the surface,
// then the root.
GameObject* Resolve(const std::string& path, GameObject* surface) {
  GameObject* root = UIRootObject();
  if (path.starts_with('/')) {
    if (!root) return nullptr;
    const std::string rest = path.substr(1);
    if (rest.empty()) return root;
    eng::Transform* t = root->transform().Find(rest);
    return t ? &t->gameObject() : nullptr;
  }
  if (surface)
    if (eng::Transform* t = surface->transform().Find(path)) return &t->gameObject();
  // Only a lone name is searched for at any depth. A path such as A/B has to match from the
  // surface down, or be written /A/B to start at the UI root.
  if (path.find('/') != std::string::npos) return nullptr;
  if (surface)
    if (GameObject* found = FindBelow(*surface, path)) return found;
  return root ? FindBelow(*root, path) : nullptr;
}

// These names go into the report, and Act and RunUi compare the text with "Ok" to tell success, so
// that spelling must stay the same in all three.
std::string ResultName(DriveResult r) {
  switch (r) {
    case DriveResult::Ok: return "Ok";
    case DriveResult::NotFound: return "NotFound";
    case DriveResult::WrongKind: return "WrongKind";
    case DriveResult::Inactive: return "Inactive";
    case DriveResult::NotInteractable: return "NotInteractable";
    case DriveResult::Covered: return "Covered";
    case DriveResult::Refused: return "Refused";
  }
  return "?";
}

// The order is that in which m_pActiveUI is walked; Follow relies on it when one action brings up
// several panels.
std::vector<hw::EUIType> ShownPanels() {
  std::vector<hw::EUIType> shown;
  const hw::UIManager* ui = hw::UIManager::Instance();
  if (!ui) return shown;
  for (const auto& [type, panel] : ui->m_pActiveUI)
    if (panel && panel->m_bActiveGO) shown.push_back(type);
  return shown;
}

// Without a game manager the result is JSON null rather than an empty object.
json MatchSetupJson() {
  const hw::GameManager* gm = hw::GameManager::Instance();
  if (!gm) return nullptr;
  json j;
  j["m_sSceneNameForShow"] = gm->m_sSceneNameForShow;
  j["m_eMatchConditionFinish"] = hw::EnumName(gm->m_eMatchConditionFinish);
  j["m_eBuildLevel"] = hw::EnumName(gm->m_eBuildLevel);
  j["m_iRoundEndTime"] = gm->m_iRoundEndTime;
  j["m_iLevelSelectTeamACount"] = gm->m_iLevelSelectTeamACount;
  j["m_iLevelSelectTeamBCount"] = gm->m_iLevelSelectTeamBCount;
  j["m_iLevelSelectTankCount"] = gm->m_iLevelSelectTankCount;
  j["m_iLevelSelectHorseCount"] = gm->m_iLevelSelectHorseCount;
  j["m_iLevelSelectItemGeneratorCount"] = gm->m_iLevelSelectItemGeneratorCount;
  j["m_iLevelSelectFlagCount"] = gm->m_iLevelSelectFlagCount;
  j["m_eLevelSelectTeamACharacterType"] = hw::EnumName(gm->m_eLevelSelectTeamACharacterType);
  j["m_eLevelSelectTeamBCharacterType"] = hw::EnumName(gm->m_eLevelSelectTeamBCharacterType);
  j["m_eLevelSelectPrimaryItemTypeTeamA"] = hw::EnumName(gm->m_eLevelSelectPrimaryItemTypeTeamA);
  j["m_eLevelSelectPrimaryItemTypeTeamB"] = hw::EnumName(gm->m_eLevelSelectPrimaryItemTypeTeamB);
  j["m_eLevelSelectTeamAMagicAA"] = hw::EnumName(gm->m_eLevelSelectTeamAMagicAA);
  j["m_eLevelSelectTeamAMagicAB"] = hw::EnumName(gm->m_eLevelSelectTeamAMagicAB);
  j["m_eLevelSelectTeamAMagicAC"] = hw::EnumName(gm->m_eLevelSelectTeamAMagicAC);
  j["m_eLevelSelectTeamBMagicAA"] = hw::EnumName(gm->m_eLevelSelectTeamBMagicAA);
  j["m_eLevelSelectTeamBMagicAB"] = hw::EnumName(gm->m_eLevelSelectTeamBMagicAB);
  j["m_eLevelSelectTeamBMagicAC"] = hw::EnumName(gm->m_eLevelSelectTeamBMagicAC);
  j["PlayerHPAdjustment"] = hw::StaticInfo::PlayerHPAdjustment;
  j["RivalHPAdjustment"] = hw::StaticInfo::RivalHPAdjustment;
  return j;
}

json Vec3Json(const eng::Vector3& v) { return json::array({v.x, v.y, v.z}); }

// The settings as the store holds them now, so that a run shows what the settings panel kept
// (a language choice quits, and takes effect only at the next start).
json StoredSettingsJson() {
  const eng::Prefs& prefs = eng::Prefs::Current();
  json j = json::object();
  for (const char* key : {"SystemLanguage", "SensitivityX", "QualityLevel", "MuteSound", "FullScreen", "MaxPlayerCount"}) {
    const auto it = prefs.entries().find(key);
    // A key that was never stored is left out. Exceptions are off in this parse, so a stored text
    // that is no JSON gives a discarded value instead of ending the run.
    if (it != prefs.entries().end()) j[key] = json::parse(eng::PrefsValueText(it->second), nullptr, false);
  }
  return j;
}

// The player's view in a match; none where no camera manager runs (the lobby, the menus).
json CameraJson() {
  const hw::CameraManager* manager = hw::CameraManager::Instance();
  if (!manager) return nullptr;
  const hw::CameraManager::View v = manager->CurrentView();
  return {{"position", Vec3Json(v.position)},
          {"forward", Vec3Json(v.forward)},
          {"yaw", v.yaw},
          {"pitch", v.pitch},
          {"fieldOfView", v.fieldOfView},
          {"virtualCamera", v.virtualCamera.empty() ? json(nullptr) : json(v.virtualCamera)}};
}

json DialogJson() {
  const hw::UIManager* ui = hw::UIManager::Instance();
  const hw::Dialog* dialog = ui && ui->DialogIsActive() ? ui->m_pDialog.Get() : nullptr;
  if (!dialog) return nullptr;
  json j;
  const eng::ui::Text* text = dialog->m_pContentText.Get();
  j["text"] = text ? text->text() : std::string();
  json buttons = json::array();
  const std::pair<const eng::Handle<GameObject>*, const char*> all[] = {
      {&dialog->m_pYesButton, "yes"}, {&dialog->m_pNoButton, "no"}, {&dialog->m_pConfirmButton, "confirm"}};
  // A button counts only while it and all its parents are active. The names listed are the ones
  // the dialog: action takes.
  for (const auto& [button, name] : all)
    if (const GameObject* b = button->Get(); b && b->activeInHierarchy()) buttons.push_back(name);
  j["buttons"] = buttons;
  return j;
}

// What a person would have read while the run went on: each pop message as it went up, each
// flow text as it rose.
class ScreenEcho {
 public:
  // Compares the screen with what the last call saw, so it has to run after every engine step; a
  // message that came and went between two calls would be missed.
  void Check(eng::Engine& engine) {
    const hw::UIManager* ui = hw::UIManager::Instance();
    const eng::ui::Text* pop = ui ? ui->m_pPopMessageText.Get() : nullptr;
    const bool up = ui && ui->m_bPopMessageShowing && pop;
    // A message counts when it goes up or when its text changes while up: one that stays for 30
    // frames gives one entry, one that goes down for a frame and returns with the same text gives
    // two.
    if (up && (!popUp_ || pop->text() != popShown_)) {
      popShown_ = pop->text();
      pops_.push_back(popShown_);
    }
    popUp_ = up;
    for (const auto& object : engine.objects()) {
      const hw::FlowText* flow = object->GetComponent<hw::FlowText>();
      if (!flow) continue;
      const eng::ui::Text* text = flow->m_pText.Get();
      const GameObject* key = object.get();
      if (!object->activeInHierarchy() || !text) {
        // Forgetting a hidden text lets the same object rise again with the same words and be
        // counted as a new one.
        flowSeen_.erase(key);
        continue;
      }
      // The first sight stores the text and sets fresh; later frames add an entry only when the
      // text differs from the stored one.
      auto [at, fresh] = flowSeen_.try_emplace(key, text->text());
      if (fresh || at->second != text->text()) {
        at->second = text->text();
        flows_.push_back(text->text());
      }
    }
  }
  const std::vector<std::string>& pops() const { return pops_; }
  const std::vector<std::string>& flows() const { return flows_; }

 private:
  bool popUp_ = false;
  std::string popShown_;
  std::vector<std::string> pops_, flows_;
  std::map<const GameObject*, std::string> flowSeen_;
};

// Carries the actions out on a booted host and keeps track of the surface their paths are under.
// Host and options are held by reference and must outlive the run. All playing goes through Frame,
// so that the echo sees each step.
class UiRun {
 public:
  UiRun(hw::GameHost& host, const UiOptions& o) : host_(host), engine_(host.engine()), o_(o) {}

  void Frame() {
    engine_.Step();
    echo_.Check(engine_);
  }
  // The advert start-up waits for the lobby; a person arriving there finds the adverts asked for.
  void SettleAdverts() {
    const eng::FakeAdSdk& sdk = engine_.System<eng::FakeAdSdk>();
    // Limits in seconds become whole frames: with a frame delta of 0.02 s, 5 s are 250 frames.
    const auto most = std::llround(kMostAdvertStartSeconds / engine_.frameDelta());
    for (std::int64_t i = 0; i < most && sdk.Count("LoadInterstitial") == 0; ++i) Frame();
    Frame();  // the loads' answers
  }
  // Rounds to the nearest whole frame, so a time below half a frame plays nothing. A quit request
  // ends it early.
  void Play(double seconds) {
    const auto frames = std::llround(seconds / engine_.frameDelta());
    for (std::int64_t i = 0; i < frames && !engine_.application().quitRequested; ++i) Frame();
  }

  // Until the consent panel asks, or the lobby has run its first frame. False when neither came.
  bool ToFirstScreen() {
    const auto most = std::llround(kMostBootSeconds / engine_.frameDelta());
    for (std::int64_t i = 0; i < most && !engine_.application().quitRequested; ++i) {
      Frame();
      // The question is checked before the lobby. Left unanswered, its panel becomes the surface,
      // and the actions work on it as a person would; accepted, the loop goes on toward the lobby
      // within the same frame limit.
      if (host_.WaitingForConsent()) {
        if (!o_.acceptPrivacy) {
          current_ = Surface{Surface::Panel, hw::EUIType::PrivacyPolicyPanel};
          return true;
        }
        if (!host_.AnswerConsent(true)) return false;
        continue;
      }
      if (host_.ActiveSceneName() == "Lobby" && hw::Lobby::Instance()) {
        Frame();  // the lobby's first frame, as a person sees it on arrival
        SettleAdverts();
        current_ = Surface{Surface::Lobby};
        return true;
      }
    }
    return false;
  }

  // The shown panels are noted before the action, because a drag or a match start already plays
  // frames and may open panels by itself. Only an action that went through gets the settle time
  // and can move the surface.
  std::string Act(const UiAction& a) {
    const std::vector<hw::EUIType> before = ShownPanels();
    const std::string result = Do(a);
    if (result == "Ok") {
      Play(o_.settle);
      Follow(before);
    }
    return result;
  }

  // The keys come out sorted by name, whatever the order of the assignments here, since this json
  // type keeps them in a sorted map. The tree is that of the current surface, and null when its
  // object is gone.
  json Report(const json& actions) const {
    json j;
    j["scene"] = host_.ActiveSceneName();
    GameObject* surface = ObjectOf(current_);
    j["panel"] = current_.Name();
    json shown = json::array();
    for (hw::EUIType t : ShownPanels()) shown.push_back(hw::EnumName(t));
    j["shown"] = shown;
    j["actions"] = actions;
    j["popMessages"] = echo_.pops();
    j["flowTexts"] = echo_.flows();
    j["dialog"] = DialogJson();
    j["matchSetup"] = MatchSetupJson();
    j["camera"] = CameraJson();
    j["player"] = PlayerJson();
    if (current_.kind == Surface::Hud) j["hud"] = HudJson();
    const eng::Time& t = engine_.time();
    j["time"] = {{"game", t.time}, {"unscaled", t.unscaledTime}, {"scale", t.timeScale}};
    j["urls"] = engine_.application().openedUrls;
    j["quit"] = engine_.application().quitRequested;
    j["storedSettings"] = StoredSettingsJson();
    j["tree"] = surface ? eng::ui::DescribeTree(*surface) : json(nullptr);
    return j;
  }

 private:
  // The panel shown last is what later paths are under; when it closes, the one before it.
  void Follow(const std::vector<hw::EUIType>& before) {
    // previous_ works as a stack. From the lobby, opening A and then B leaves Lobby, A on it with
    // B current; closing B goes back to A, and closing both in one action goes back to the lobby.
    // When several panels are new at once, the last in the list ends on top.
    const std::vector<hw::EUIType> now = ShownPanels();
    for (hw::EUIType t : now)
      if (std::find(before.begin(), before.end(), t) == before.end()) {
        // The UI root is not remembered: a panel opened while Root is current falls back to what
        // lies deeper in the stack, or to the HUD or lobby.
        if (current_.kind == Surface::Panel || current_.kind == Surface::Lobby || current_.kind == Surface::Hud)
          previous_.push_back(current_);
        current_ = Surface{Surface::Panel, t};
      }
    // A remembered panel may have closed in the meantime, so the stack is popped until a shown
    // panel or another kind of surface turns up. With nothing left, the HUD is taken if there is
    // one, else the lobby.
    while (current_.kind == Surface::Panel && std::find(now.begin(), now.end(), current_.type) == now.end()) {
      if (previous_.empty()) {
        current_ = Surface{hw::InGamePanel::Instance() ? Surface::Hud : Surface::Lobby};
        break;
      }
      current_ = previous_.back();
      previous_.pop_back();
    }
  }

  // Press and release are two actions with frames between them, so both must reach the same
  // driver; Do's local one ends with its action. The drivers sit behind unique_ptr so that the
  // returned reference stays valid when held_ grows.
  eng::ui::UIDriver& HeldDriver(GameObject& target) {
    for (auto& [object, driver] : held_)
      if (object.Get() == &target) return *driver;
    held_.emplace_back(eng::Handle<GameObject>(&target), std::make_unique<eng::ui::UIDriver>(target));
    return *held_.back().second;
  }

  std::string Do(const UiAction& a) {
    // The action that makes the game quit still ends in Ok, since Play merely stops early; the
    // next one gets this result, which counts as a failure.
    if (engine_.application().quitRequested) return "Quit";
    switch (a.kind) {
      case UiActionKind::Wait: Play(a.x); return "Ok";
      case UiActionKind::Open: {
        hw::UIManager* ui = hw::UIManager::Instance();
        if (!ui) return "NotFound";
        const Surface s = *SurfaceNamed(a.path, true);
        ui->ShowSurface(s.type);
        // Success means that the panel's object exists after the call, not that it is already
        // visible.
        return ObjectOf(s) ? "Ok" : "NotFound";
      }
      case UiActionKind::Show: {
        const Surface s = *SurfaceNamed(a.path, false);
        if (!ObjectOf(s)) return "NotFound";
        // The chosen surface starts a new history: closing it later leads to the HUD or the lobby,
        // not to the panels before it. Act calls Follow afterwards, so a panel that exists but is
        // not shown by then is left again at once.
        previous_.clear();
        current_ = s;
        return "Ok";
      }
      case UiActionKind::Start: return Start(a.path);
      case UiActionKind::Dialog: return AnswerDialog(a.path);
      default: break;
    }
    GameObject* target = Resolve(a.path, ObjectOf(current_));
    if (!target) return ResultName(DriveResult::NotFound);
    eng::ui::UIDriver driver(*target);
    switch (a.kind) {
      case UiActionKind::Tap: return ResultName(driver.Click(""));
      case UiActionKind::Press: return ResultName(HeldDriver(*target).Press(""));
      case UiActionKind::Release: return ResultName(HeldDriver(*target).Release(""));
      case UiActionKind::Drag: {
        // The moved finger rests a frame before it lifts, so what reads the drag in a frame (the
        // camera's touch pad) sees the whole move.
        if (const DriveResult r = driver.DragHeld("", {a.x, a.y}); r != DriveResult::Ok) return ResultName(r);
        Frame();
        return ResultName(driver.Release(""));
      }
      case UiActionKind::Toggle: return ResultName(driver.SetToggle("", a.on));
      case UiActionKind::Slide: return ResultName(driver.SetSlider("", a.x));
      case UiActionKind::Select:
        // An index of 0 or more picks the option by number; a negative one means that the option
        // is picked by its text.
        return ResultName(a.index >= 0 ? driver.SelectOption("", a.index) : driver.SelectOption("", a.value));
      case UiActionKind::Type: return ResultName(driver.Type("", a.value));
      default: return "?";
    }
  }

  std::string AnswerDialog(const std::string& which) {
    const hw::UIManager* ui = hw::UIManager::Instance();
    hw::Dialog* dialog = ui && ui->DialogIsActive() ? ui->m_pDialog.Get() : nullptr;
    if (!dialog) return ResultName(DriveResult::NotFound);
    // Any word other than yes and no means the confirm button.
    GameObject* button = (which == "yes" ? dialog->m_pYesButton : which == "no" ? dialog->m_pNoButton
                                                                                : dialog->m_pConfirmButton).Get();
    if (!button) return ResultName(DriveResult::NotFound);
    return ResultName(eng::ui::UIDriver(*button).Click(""));
  }

  // The lobby's start with the map, played until the match runs with its player.
  std::string Start(const std::string& map) {
    hw::MatchSetup setup;
    setup.map = map;
    if (!host_.StartMap(setup)) return ResultName(DriveResult::NotFound);
    // The limit counts game time in frames, not time on the clock: 600 s at a frame delta of 0.02
    // s are 30000 frames.
    const auto most = std::llround(kMostStartSeconds / engine_.frameDelta());
    for (std::int64_t i = 0; i < most && !engine_.application().quitRequested; ++i) {
      Frame();
      const hw::Match* match = hw::Match::Instance();
      // The match object alone is not enough: the HUD becomes the surface only once the state is
      // Start and the player is there. The panels opened on the way to the match are dropped from
      // the history.
      if (match && match->m_eMatchState == hw::EMatchState::Start && match->HasPlayer()) {
        previous_.clear();
        current_ = Surface{Surface::Hud};
        return "Ok";
      }
    }
    // A quit request during the wait ends the loop too and gives this same result.
    return "Timeout";
  }

  hw::GameHost& host_;
  eng::Engine& engine_;
  const UiOptions& o_;
  Surface current_;
  std::vector<Surface> previous_;
  ScreenEcho echo_;
  std::vector<std::pair<eng::Handle<GameObject>, std::unique_ptr<eng::ui::UIDriver>>> held_;
};

// Checks every action, panel and map before the boot; false with the reason on standard error.
bool CheckActions(const UiOptions& o, const std::vector<std::string>& maps, std::vector<UiAction>& into,
                  CommandContext& ctx) {
  // Stops at the first bad action. Those before it are already in `into`, so the caller must not
  // use the list after false.
  for (const std::string& text : o.actions) {
    std::string why;
    std::optional<UiAction> a = ParseUiAction(text, why);
    if (!a) {
      ctx.err << "harlowin: --do " << text << ": " << why << "\n";
      return false;
    }
    if ((a->kind == UiActionKind::Open || a->kind == UiActionKind::Show) &&
        !SurfaceNamed(a->path, a->kind == UiActionKind::Open)) {
      ctx.err << "harlowin: --do " << text << ": '" << a->path << "' is no panel"
              << (a->kind == UiActionKind::Show ? " (a panel id, Lobby, HUD or Root)" : " id") << "\n";
      return false;
    }
    if (a->kind == UiActionKind::Start && std::find(maps.begin(), maps.end(), a->path) == maps.end()) {
      ctx.err << "harlowin: --do " << text << ": unknown map '" << a->path
              << "'; the maps of the build are: " << JoinNames(maps) << "\n";
      return false;
    }
    into.push_back(std::move(*a));
  }
  return true;
}

// What the advertising stand-in was asked for, and the reward kind still waiting for its grant.
void AddAdvertsReport(json& report, const eng::FakeAdSdk& sdk) {
  report["adverts"] = AdvertsJson(sdk);
  report["rewardPending"] = RewardPendingName();
}

int RunUi(const UiOptions& o, const std::optional<eng::DateTime>& date, CommandContext& ctx) {
  hw::GameHostOptions hostOptions;
  hostOptions.contentDir = o.common.contentDir;
  hostOptions.seed = static_cast<std::uint32_t>(o.seed);
  hw::GameHost host(hostOptions);
  if (!host.ok()) {
    ctx.err << "harlowin: " << host.error() << "\n";
    return kBadInput;
  }
  std::vector<UiAction> actions;
  if (!CheckActions(o, host.MapNames(), actions, ctx)) return kBadInput;
  if (date) host.engine().application().SetRunningNow(*date);
  const eng::FakeAdSdk& sdk = InstallAds(host.engine(), o.ads);
  host.Boot();
  UiRun run(host, o);
  if (!run.ToFirstScreen()) {
    ctx.err << "harlowin: the game showed neither the consent panel nor the lobby within " << kMostBootSeconds
            << " s\n";
    return kRuntimeFailure;
  }
  json done = json::array();
  int code = kOk;
  for (const UiAction& a : actions) {
    const std::string result = run.Act(a);
    done.push_back({{"do", a.text}, {"result", result}});
    // The first action that fails ends the list and sets the exit code, but the report is still
    // printed, with that action and its result as the last entry.
    if (result != "Ok") {
      code = kRuntimeFailure;
      break;
    }
  }
  json report = run.Report(done);
  AddAdvertsReport(report, sdk);
  ctx.out << report.dump(2) << "\n";
  return code;
}

// The options are checked before the player's store is opened. The configuration is applied ahead
// of the run and cleared after it, so that it does not carry over to a later command in the same
// process.
int Ui(UiOptions& o, CommandContext& ctx) {
  ApplyLogLevel(o.common);
  std::optional<eng::DateTime> date;
  // The assignment inside the condition is meant: the date is parsed only when given, and an empty
  // result means it was malformed. Without the option `date` stays empty and RunUi leaves the
  // clock alone.
  if (!o.date.empty() && !(date = ParseDeviceDate(o.date))) {
    ctx.err << "harlowin: --date takes YYYY-MM-DD or YYYY-MM-DDTHH:MM, not '" << o.date << "'\n";
    return kBadInput;
  }
  if (!ContentFolderExists(o.common, ctx.err)) return kBadInput;
  if (!ApplyConfigOption(o.configFile, ctx.err)) return kBadInput;
  const int code = RunOnPlayersStore(o.common, ctx.err, [&] { return RunUi(o, date, ctx); });
  ClearConfigOption();
  return code;
}

}  // namespace

// The parser writes into the options after this function has returned, and the run reads them
// later still, so the lambdas share ownership of them. The callback only stores the run in ctx,
// which is held by reference and must outlive both.
void SetupUi(CLI::App& root, CommandContext& ctx) {
  auto opts = std::make_shared<UiOptions>();
  CLI::App* cmd = root.add_subcommand(
      "ui", "Boot to the first screen, drive its panels by path as a finger would, print the screen as JSON");
  AddCommonOptions(*cmd, opts->common);
  // The upper bound makes the cast to 32 bits in RunUi lossless.
  AddIntegerOption(*cmd, "--seed", opts->seed, 0, UINT32_MAX, "Seed of the engine's random generator (default 1)");
  // Each --do takes one value, and repeated ones are all kept in the order given, which is the
  // order they are carried out in.
  cmd->add_option("--do", opts->actions,
                  "An action, in order: tap:, press:, release:PATH; drag:PATH=DX,DY; toggle:PATH=on|off; "
                  "slide:PATH=V; select:PATH=TEXT|#N; type:PATH=TEXT; dialog:yes|no|confirm; open:PANEL; "
                  "show:PANEL|Lobby|HUD|Root; start:MAP; wait:SECONDS")
      ->expected(1)
      ->take_all();
  AddRealOption(*cmd, "--settle", opts->settle, 0, 60, "Seconds played after each action (default 0.5)");
  cmd->add_option("--date", opts->date, "The device's date at boot, YYYY-MM-DD[THH:MM]; it runs on from there");
  cmd->add_flag("--accept-privacy", opts->acceptPrivacy, "Accept the privacy policy and start at the lobby");
  AddAdsOption(*cmd, opts->ads);
  AddConfigOption(*cmd, opts->configFile);
  cmd->callback([opts, &ctx] { ctx.run = [opts, &ctx] { return Ui(*opts, ctx); }; });
}

}  // namespace app
