#pragma once
// The scene table: the display name of every map and the rosters of the maps that can be
// played, keyed by the map's scene name (the names of ESceneName). A scene singleton built once
// at start-up and kept for the run; display names are in the language of the start-up.

#include <string>
#include <string_view>
#include <vector>

#include "data/enums/character_types.h"
#include "foundation/ordered_dict.h"
#include "foundation/singleton.h"

namespace hw {

// One roster variant of a map: the character types of each side, one entry per character (a
// type may repeat).
struct SceneDataEntity {
  std::vector<ECharacterType> m_pSideBCharacterTypeList;
  std::vector<ECharacterType> m_pSideACharacterTypeList;
};

using SceneNameDict = OrderedDict<std::string, std::string>;
using SceneDataEntityDict = OrderedDict<std::string, std::vector<SceneDataEntity>>;

class SceneDataManager : public SingletonComponent<SceneDataManager> {
 public:
  SceneNameDict m_pSceneNameDict;  // scene name -> display name
  SceneDataEntityDict m_pSceneDataEntityDict;  // scene name -> roster variants, variant 0 first

  // Builds both tables. Built once: a second call keeps the tables (logged).
  void Init();
  // The tables Init builds, into the given dictionaries (the runner builds them in the language
  // it is asked for with these).
  static void BuildSceneNames(SceneNameDict& into);
  static void BuildRosters(SceneDataEntityDict& into);

  // Scene names come from saves and lobby state, so a name may have no row: these answer none
  // then, and the caller falls back (to the lobby, to a default map).
  const std::vector<SceneDataEntity>* FindSceneDataEntities(const std::string& sceneName) const;
  const std::string* FindSceneName(const std::string& sceneName) const;
};

}  // namespace hw
