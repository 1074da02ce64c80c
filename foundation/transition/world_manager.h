#pragma once
// The marching scene between the lobby and a match: a waiting text, fourteen figures that walk
// in, the choice of the next map when the lobby chose none, and the map's background load, held
// for a few seconds before the map replaces this scene.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "foundation/singleton.h"

namespace eng {
class AsyncOperation;
class FieldTable;
class GameObject;
class Random;
class SceneManager;
namespace ui {
class Text;
}
}  // namespace eng

namespace hw {

class GameManager;

class WorldManager : public SingletonComponent<WorldManager> {
 public:
  // The templates the marching figures are drawn from.
  static constexpr std::array<std::string_view, 9> kMarcherTemplates = {
      "Harlowin/Character/EriSchooluniform", "Harlowin/Character/Naoko", "Harlowin/Character/Riko",
      "Character/ArcherTeamA",               "Harlowin/Character/BlackSwat", "Character/KnightTeamA",
      "Harlowin/Character/Soldier",          "Character/SwordmanA",     "Character/Zombie"};
  static constexpr int kMarcherCount = 14;
  // A new player's first map, and the map when no scene of the build is a candidate.
  static constexpr std::string_view kFirstMap = "MedievalVillage_16";

  // The large map's army units by id (their class lives with the world objects); their objects
  // go before a map loads.
  std::map<std::int32_t, eng::Handle<eng::Component>> m_pAllCorpsDict;
  eng::Handle<eng::Component> m_pPlayerCorps;
  float m_fActivationWait = 3.f;  // seconds the loaded map is held; a whole 1 to 5, drawn at start
  float m_fFirstWait = 2.f;       // seconds of marching before the map is chosen
  std::array<eng::Handle<eng::GameObject>, 15> m_pMarchers;  // the figures by slot, 0 to 13
  eng::Handle<eng::GameObject> m_pFollow;                   // where the figures walk to
  std::vector<eng::Handle<eng::GameObject>> m_pSpawnPosArray;  // the figures' spawn points by slot
  std::vector<std::string> m_pSceneNameList;                   // the candidate maps
  eng::Handle<eng::ui::Text> m_pWaintingText;

  // The characters layer's hook that makes an instantiated figure a display figure (its
  // character behaviour off, its mesh casting shadows); unset, the figure stays as made.
  static inline std::function<void(eng::GameObject&)> s_prepareMarcher;

  void OnStart() override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);

  // A scene of the build that holds a map: none of the start, lobby, marching, interlude and
  // large-map scenes, and no desktop scene ("_PC").
  static bool IsMapScene(std::string_view sceneName);
  // The map scenes among the names, in their order, without "BuildLevel_12", and while the
  // match count is at most 7 without "DesertAssault_18" and "Road_16" either.
  static std::vector<std::string> BuildCandidates(std::span<const std::string> buildNames, std::int32_t matchCount);
  // The scene names of the build, in build order.
  static std::vector<std::string> BuildSceneNames(const eng::SceneManager& scenes);
  // The whole number right after the first underscore; 0 when there is none.
  static std::int32_t SceneNumberOf(std::string_view sceneName);
  // The delay of the figure of slot 1 to 14, in [0.5 slot, 0.5 slot + 0.5) seconds.
  static float MarchDelay(int slot);
  // One choice: the lobby's map when it chose one, else a random candidate once the played
  // count is above 1, else the first map when it is a candidate, else a random one (the first
  // map when there are none). Sets the game manager's scene name, adds it to the played set
  // and returns its number.
  static std::int32_t ChooseScene(GameManager& gm, std::span<const std::string> candidates,
                                  std::int32_t playedCount, eng::Random& random);
  // The choice with the repeat rule: a number equal to the previous map's is chosen once more,
  // and the second result kept. Stores the number as the current map's.
  static void ChooseNextMap(GameManager& gm, std::span<const std::string> candidates, std::int32_t playedCount,
                            eng::Random& random);

 private:
  eng::Routine March(float delay, int slot);
  eng::Routine LoadNextMap();

  std::shared_ptr<eng::AsyncOperation> m_pLoadOperation;
};

}  // namespace hw
