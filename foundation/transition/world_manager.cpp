/*
 * Runs the marching scene and picks and loads the map that follows it. OnStart launches one March
 * routine per slot beside a single LoadNextMap routine, and OnUpdate draws the figures that have
 * appeared towards the follow object. LoadNextMap filters the build's scene names into candidates,
 * lets ChooseNextMap settle on one through the game manager, and holds the loaded map until the
 * activation wait is over. The choosing functions are static and take their inputs as arguments,
 * so they run without a scene.
 */
#include "foundation/transition/world_manager.h"

#include <algorithm>
#include <charconv>

#include "data/static_info.h"
#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/graphic.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_geometry.h"
#include "foundation/persist/player_progress.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/text/text_table.h"

namespace hw {
namespace {

void Remove(std::vector<std::string>& names, std::string_view name) {
  std::erase_if(names, [name](const std::string& n) { return n == name; });
}

}  // namespace

void WorldManager::Reflect(eng::FieldTable& t) {
  t.Add("m_fFirstWait", &WorldManager::m_fFirstWait);
  t.Add("m_pFollow", &WorldManager::m_pFollow);
  t.Add("m_pSpawnPosArray", &WorldManager::m_pSpawnPosArray);
  t.Add("m_pWaintingText", &WorldManager::m_pWaintingText);
}

bool WorldManager::IsMapScene(std::string_view sceneName) {
  // A match anywhere in the name excludes the scene, and case counts: "LargeMap_2" is out because
  // it contains "LargeMap".
  for (std::string_view part : {"Loading", "Lobby", "World", "Celebrate", "LargeMap"})
    if (sceneName.find(part) != std::string_view::npos) return false;
  return !sceneName.ends_with("_PC");
}

std::vector<std::string> WorldManager::BuildSceneNames(const eng::SceneManager& scenes) {
  std::vector<std::string> names;
  for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) names.push_back(scenes.NameOf(i));
  return names;
}

std::vector<std::string> WorldManager::BuildCandidates(std::span<const std::string> buildNames,
                                                       std::int32_t matchCount) {
  std::vector<std::string> names;
  for (const std::string& name : buildNames)
    if (IsMapScene(name)) names.push_back(name);
  // The two hardest maps wait until the player has some matches behind them.
  if (matchCount <= 7) {
    Remove(names, "DesertAssault_18");
    Remove(names, "Road_16");
  }
  // This one goes whatever the match count is.
  Remove(names, "BuildLevel_12");
  return names;
}

// "DesertAssault_18" gives 18. Parsing stops at the first character that is not a digit, so
// "Road_16_B" gives 16. Text that doesn't start with a number, or a number too large for 32 bits,
// gives 0.
std::int32_t WorldManager::SceneNumberOf(std::string_view sceneName) {
  const std::size_t underscore = sceneName.find('_');
  if (underscore == std::string_view::npos) return 0;
  const std::string_view rest = sceneName.substr(underscore + 1);
  std::int32_t number = 0;
  const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  return r.ec == std::errc() ? number : 0;
}

// Slot 3 waits from 1.5 up to 2 seconds. The ranges of neighbouring slots meet but don't overlap,
// so the delays rise with the slot number.
float WorldManager::MarchDelay(int slot) {
  const float from = 0.5f * static_cast<float>(slot);
  return GameUtil::RandomHalfOpen(from, from + 0.5f);
}

std::int32_t WorldManager::ChooseScene(GameManager& gm, std::span<const std::string> candidates,
                                       std::int32_t playedCount, eng::Random& random) {
  const auto randomCandidate = [&]() -> std::string {
    // Every scene excluded leaves nothing to draw from: the first map always exists.
    if (candidates.empty()) return std::string(kFirstMap);
    return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  };
  std::string name;
  // The lobby's choice comes first and skips the candidate filter, so it may name a scene that
  // BuildCandidates would drop.
  if (!gm.m_sSceneNameForShow.empty()) name = gm.m_sSceneNameForShow;
  else if (playedCount > 1) name = randomCandidate();
  else if (std::find(candidates.begin(), candidates.end(), kFirstMap) != candidates.end()) name = kFirstMap;
  else name = randomCandidate();
  gm.m_sSceneName = name;
  gm.m_pPlayedSceneNameHashSet.insert(name);
  return SceneNumberOf(name);
}

void WorldManager::ChooseNextMap(GameManager& gm, std::span<const std::string> candidates, std::int32_t playedCount,
                                 eng::Random& random) {
  std::int32_t number = ChooseScene(gm, candidates, playedCount, random);
  // Numbers are compared, not names, so "Road_16" after "MedievalVillage_16" counts as a repeat.
  // There is one redraw at most, and it may give the same number again, as it does when the lobby
  // chose the map. Both draws add their names to the played set.
  if (number == gm.m_iSceneNumberName) number = ChooseScene(gm, candidates, playedCount, random);
  gm.m_iSceneNumberName = number;
}

void WorldManager::OnStart() {
  if (eng::ui::Text* text = m_pWaintingText.Get())
    text->SetText(std::string(TextTable::Text_WaitingForOtherPlayers()));
  eng::Random& random = eng::GetEngine().random();
  // The upper bound is exclusive, so this gives 1 to 5. It is drawn before LoadNextMap starts,
  // which reads it later.
  m_fActivationWait = static_cast<float>(random.Range(1, 6));
  for (int slot = 1; slot <= kMarcherCount; ++slot) StartRoutine(March(MarchDelay(slot), slot));
  StartRoutine(LoadNextMap());
}

void WorldManager::OnUpdate() {
  const eng::GameObject* follow = m_pFollow.Get();
  if (!follow) return;
  const eng::Vector3& target = follow->transform().localPosition();
  // The figure covers a share of the remaining distance: a 0.02 s frame gives t = 0.1, a tenth of
  // the way. From 0.2 s up the clamp holds t at 1, so a long frame lands on the target and doesn't
  // pass it.
  const float t = eng::Clamp01(GameManager::m_fDeltaTime * 5.f);
  for (const auto& marcher : m_pMarchers)
    if (eng::GameObject* o = marcher.Get())
      o->transform().SetLocalPosition(eng::Lerp(o->transform().localPosition(), target, t));
}

eng::Routine WorldManager::March(float delay, int slot) {
  co_await eng::WaitSeconds{delay};
  eng::Random& random = eng::GetEngine().random();
  // The 9 is the size of kMarcherTemplates and has to change with it.
  const std::string_view path = kMarcherTemplates[static_cast<std::size_t>(random.Range(0, 9))];
  // Slots count from 1, while the spawn points and m_pMarchers are indexed from 0.
  const auto spawnIndex = static_cast<std::size_t>(slot - 1);
  eng::GameObject* spawn = spawnIndex < m_pSpawnPosArray.size() ? m_pSpawnPosArray[spawnIndex].Get() : nullptr;
  const auto figure = ResourceCache::Load<eng::ObjectTemplate>(path);
  // A template without content, or a scene without this spawn point: the slot stays empty.
  if (!figure || !spawn) co_return;
  eng::GameObject* o = figure->Instantiate(&spawn->transform());
  if (!o) co_return;
  m_pMarchers[spawnIndex] = o;
  o->transform().SetLocalScale({3.f, 3.f, 3.f});
  o->transform().SetLocalPosition(eng::vec3::zero);
  // The hook runs last, so it sees the figure already scaled and placed, and what it changes
  // stays.
  if (s_prepareMarcher) s_prepareMarcher(*o);
}

eng::Routine WorldManager::LoadNextMap() {
  co_await eng::WaitSeconds{m_fFirstWait};
  eng::Engine& engine = eng::GetEngine();
  // Only the units' objects are destroyed here; the map keeps its entries.
  for (const auto& [id, corps] : m_pAllCorpsDict)
    if (eng::Component* c = corps.Get()) engine.Destroy(&c->gameObject());
  m_pSceneNameList = BuildCandidates(BuildSceneNames(engine.scenes()), PlayerProgress::Instance().m_iMatchCount);
  eng::Prefs& prefs = eng::Prefs::Current();
  // The count includes this visit: a player with nothing stored gets 1, which ChooseScene answers
  // with the first map when it is a candidate. It is stored before the game manager is checked, so
  // a visit that ends there still counts.
  const std::int32_t playedCount = prefs.GetInt(StaticInfo::PlayedCount, 0) + 1;
  prefs.SetInt(StaticInfo::PlayedCount, playedCount);
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    eng::Log::Error("the marching scene has no game manager to name the next map");
    co_return;
  }
  ChooseNextMap(*gm, m_pSceneNameList, playedCount, engine.random());
  m_pLoadOperation = engine.scenes().LoadSceneAsync(gm->m_sSceneName);
  if (!m_pLoadOperation) {
    // A chosen name the build has no scene for would keep the player here for ever.
    eng::Log::Warning("map '", gm->m_sSceneName, "' is not in the build; loading the lobby");
    engine.scenes().LoadScene(StaticInfo::LobbySceneId);
    co_return;
  }
  // The load runs on in the background while activation is held for the drawn wait, counted from
  // here and not from the end of the load.
  m_pLoadOperation->SetAllowSceneActivation(false);
  co_await eng::WaitSeconds{m_fActivationWait};
  m_pLoadOperation->SetAllowSceneActivation(true);
  // The wait takes a raw pointer; the shared pointer in the member keeps the operation alive
  // meanwhile.
  co_await eng::WaitOperation{m_pLoadOperation.get()};
}

}  // namespace hw
