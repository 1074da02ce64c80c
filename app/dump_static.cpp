// `harlowin dump static`: the static state as JSON, under the field names of the code: constants,
// vectors and colours, the engine's layer table, layer numbers and masks, item-class masks,
// animator hashes, the level-up table and the sizes of the record dictionaries.

#include <ostream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/dump_json.h"
#include "data/static_info.h"
#include "engine/core/layers.h"

namespace app {
namespace {

using hw::StaticInfo;

// Builds the object one group at a time. A group comes into being with its first field, so the
// calls below also fix the members of each group.
Json StaticState() {
  // The instance is needed only for the dictionaries near the end; the macros read static members
  // through the class name.
  const StaticInfo& info = StaticInfo::Instance();
  Json j;
// #name turns the member's spelling into the key, so renaming a member renames it in the output:
// HW_VALUE("constants", PlayerId) becomes j["constants"]["PlayerId"] = StaticInfo::PlayerId;. The
// semicolon is part of the macro, which is why the uses below stand without one.
#define HW_FIELD(group, name, value) j[group][#name] = value;
#define HW_VALUE(group, name) HW_FIELD(group, name, StaticInfo::name)
// Float members belong here and not under HW_VALUE: JSON numbers are doubles, and 0.1f stored
// directly would print as 0.10000000149011612.
#define HW_FLOAT(group, name) HW_FIELD(group, name, Tidy(StaticInfo::name))
#define HW_VEC(group, name) HW_FIELD(group, name, Vec(StaticInfo::name))
  HW_VALUE("constants", LobbySceneId)
  HW_VALUE("constants", WorldSceneId)
  HW_VALUE("constants", LobbySceneAddress)
  HW_VALUE("constants", WorldSceneAddress)
  HW_VALUE("constants", LargeMapSceneAddress)
  HW_VALUE("constants", ShelterSceneAddress)
  HW_VALUE("constants", PlayerId)
  HW_VALUE("constants", MaxPlayerCount)
  HW_VALUE("constants", PlayedCount)
  HW_FLOAT("constants", FixedDeltaTime)
  HW_FLOAT("constants", FOV)
  HW_VALUE("constants", MaxQuestCount)
  HW_FLOAT("constants", GroundRaycastOffset)
  HW_VALUE("constants", TrunkItemTypeRemovePoleLayer)
  HW_FLOAT("constants", FarLODSqrDistance)
  HW_FLOAT("constants", Tolerance)
  HW_FLOAT("constants", SqrTolerance)
  HW_VALUE("constants", Disable)
  HW_VALUE("constants", Enable)
  HW_VALUE("constants", LoadSlot)
  HW_FLOAT("constants", WeakestAIThinkTime)
  HW_FLOAT("constants", CollisionActiveCharacterControllerTime)
  HW_FLOAT("constants", JumpActiveCharacterControllerTime)
  HW_FLOAT("constants", StatetInfoImageDistance)
  HW_VALUE("constants", MaxItemPrice)
  HW_VALUE("constants", DebugAIStop)
  HW_FLOAT("constants", PlayerHPAdjustment)
  HW_FLOAT("constants", RivalHPAdjustment)
  HW_FLOAT("constants", ItemDestoryTime)
  HW_FLOAT("constants", CharacterDestoryTime)
  HW_VEC("vectors", InvalidPos)
  HW_VEC("vectors", m_vDown)
  HW_VEC("vectors", m_vUp)
  HW_VEC("vectors", m_vRight)
  HW_VEC("vectors", m_vLeft)
  HW_VEC("vectors", m_vForward)
  HW_VEC("vectors", m_vBack)
  HW_VEC("vectors", m_vZero)
  HW_VEC("vectors", m_vOne)
  HW_VEC("vectors", m_vTwo)
  HW_VEC("colors", RedColor)
  HW_VEC("colors", BlueColor)
  HW_VEC("colors", PurpleColor)
  HW_VEC("colors", OrangeColor)
  HW_VEC("colors", BrownColor)
  HW_VEC("colors", VioletColor)
  HW_VEC("colors", GradeColorGray)
  HW_VEC("colors", GradeColorWhite)
  HW_VEC("colors", GradeColorGreen)
  HW_VEC("colors", GradeColorBlue)
  HW_VEC("colors", GradeColorPurple)
  HW_VEC("colors", GradeColorRed)
  HW_VEC("colors", GradeColorYellow)
  HW_VEC("colors", GradeBackGroundColorNone)
  HW_VEC("colors", GradeBackGroundColorGray)
  HW_VEC("colors", GradeBackGroundColorWhite)
  HW_VEC("colors", GradeBackGroundColorGreen)
  HW_VEC("colors", GradeBackGroundColorBlue)
  HW_VEC("colors", GradeBackGroundColorPurple)
  HW_VEC("colors", GradeBackGroundColorRed)
  HW_VEC("colors", GradeBackGroundColorYellow)
  HW_VEC("colors", m_vHealthBarRed)
  HW_VEC("colors", m_vDarkHealthBarRed)
  HW_VEC("colors", m_vManaBarRed)
  j["layers"] = Json::object();
  // The name is the key and the number the value. Layers without a name are left out, and if two
  // shared a name the higher number would stay.
  for (int layer = 0; layer < eng::Layers::kCount; ++layer)
    if (const auto name = eng::Layers::LayerToName(layer); !name.empty()) j["layers"][std::string(name)] = layer;
// The list hands over two arguments, but only the member's name is used; the engine's own names
// are already under "layers".
#define HW_LAYER(name, layerName) HW_VALUE("layerNumbers", name)
  // The list macro calls HW_LAYER for its entries, so an entry added to the list appears in the
  // dump by itself, while a new constant, vector or colour needs its own line above.
  HW_STATIC_INFO_LAYERS(HW_LAYER)
#define HW_MASK(name) HW_VALUE("layerMasks", name)
  HW_STATIC_INFO_LAYER_MASKS(HW_MASK)
#define HW_CLASS_MASK(name) HW_VALUE("itemClassMasks", name)
  HW_STATIC_INFO_CLASS_MASKS(HW_CLASS_MASK)
#define HW_HASH(name, text) HW_VALUE("animatorHashes", name)
  HW_STATIC_INFO_HASHES(HW_HASH)
#undef HW_HASH
#undef HW_CLASS_MASK
#undef HW_MASK
#undef HW_LAYER
#undef HW_VEC
#undef HW_FLOAT
#undef HW_VALUE
#undef HW_FIELD
  j["m_pLevelUpExpDict"] = Json::object();
  // JSON keys are strings, so level 3 is stored under "3". The empty object assigned first makes
  // an empty table print as {} and not go missing.
  for (const auto& [level, exp] : info.m_pLevelUpExpDict) j["m_pLevelUpExpDict"][std::to_string(level)] = exp;
  // Only the sizes are shown, not the records. nlohmann reads a braced list as an object only when
  // each element is a pair starting with a string; otherwise this would become an array.
  j["recordCounts"] = {
      {"m_pConsoleLevelBuildLimitList", info.m_pConsoleLevelBuildLimitList.size()},
      {"m_pCharacterInitialData", info.m_pCharacterInitialData.size()},
      {"m_pMagicInitialData", info.m_pMagicInitialData.size()},
      {"m_pItemInitialData", info.m_pItemInitialData.size()},
      {"m_pVehicleInitialData", info.m_pVehicleInitialData.size()},
      {"m_pTownInitialData", info.m_pTownInitialData.size()},
      {"m_pArmyInitialData", info.m_pArmyInitialData.size()},
      {"m_pPropInitialData", info.m_pPropInitialData.size()},
      {"m_pTalentGrowWeightList", StaticInfo::m_pTalentGrowWeightList.size()},
  };
  return j;
}

}  // namespace

// Parsing only chooses the work: the callback stores a function in ctx.run, and nothing is built
// or printed until that is called. Both lambdas hold ctx by reference, so it must outlive them.
void SetupDumpStatic(CLI::App& dump, CommandContext& ctx) {
  CLI::App* cmd = dump.add_subcommand("static", "Print the static state (constants, layers, masks, hashes, level-up table) as JSON");
  cmd->callback([&ctx] {
    ctx.run = [&ctx] {
      // Init() has to come before StaticState(), which reads the dictionaries but does not fill
      // them.
      StaticInfo::Instance().Init();
      ctx.out << StaticState().dump(2) << "\n";
      return kOk;
    };
  });
}

}  // namespace app
