#pragma once
// The lobby's level select: a carousel of maps with their advert locks, the difficulty toggles,
// and the custom battle (team sizes, unit types, weapons, magics, winning condition, build
// level, counts and play time) that its close writes into the game manager. Made in code when
// its object brings no widgets: every widget is an object named after its field without "m_p",
// every button after its operation.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "data/enums/magics.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "foundation/match_kinds.h"
#include "foundation/ui/ui_base.h"

namespace eng {
class FieldTable;
class GameObject;
namespace ui {
class Dropdown;
class InputField;
}  // namespace ui
}  // namespace eng

namespace hw {

struct LevelSelectContainer {
  eng::ui::SpriteRef m_pSprite;
  std::string m_sSceneName;
};

// Option label -> value, in the order the labels were added; a label already present keeps its
// first value.
template <class E>
class LabelDict {
 public:
  void Clear() { entries_.clear(); }
  void Add(std::string label, E value) {
    if (!Find(label)) entries_.emplace_back(std::move(label), value);
  }
  const E* Find(const std::string& label) const {
    for (const auto& [l, v] : entries_)
      if (l == label) return &v;
    return nullptr;
  }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<std::pair<std::string, E>> entries_;
};

class LevelSelectPanel : public UIBase {
 public:
  // One typed number cannot fill the reserve with millions.
  static constexpr std::int32_t kMostTeamSize = 10000;
  static constexpr int kDifficultyCount = 5;

  // ---- The carousel and the difficulty ----
  std::vector<LevelSelectContainer> m_pLevelSelectContainerList;
  std::int32_t m_iIndex = 0;
  eng::Handle<eng::ui::Image> m_pSceneImage;
  eng::Handle<eng::ui::Text> m_sNameText;
  eng::Handle<eng::GameObject> m_pAdUnLockLevelGo;
  eng::Handle<eng::ui::Text> m_pAdUnLockLevelText;
  std::vector<eng::Handle<eng::GameObject>> m_pToggleGoList;
  // Captions.
  eng::Handle<eng::ui::Text> m_pLeftText, m_pRightText, m_pPanelNameText, m_pTipText, m_pTeamACountText,
      m_pTeamBCountText, m_pTeamACharacterTypeText, m_pTeamBCharacterTypeText, m_pTeamAPrimaryItemTypeText,
      m_pTeamBPrimaryItemTypeText, m_pResetValueText, m_pTeamAMagicText, m_pTeamBMagicText,
      m_pMatchConditionFinishText, m_pHorseCountText, m_pTankCountText, m_pItemGeneratorCountText,
      m_pRoundEndTimeText, m_pBuildLevelText, m_pTeamACountInputFieldText, m_pTeamBCountInputFieldText,
      m_pHorseCountInputFieldText, m_pTankCountInputFieldText, m_pItemGeneratorCountInputFieldText,
      m_pRoundEndTimeInputFieldText;

  // ---- The custom battle ----
  eng::Handle<eng::ui::Dropdown> m_pTeamACharacterTypeDropdown, m_pTeamBCharacterTypeDropdown,
      m_pTeamAPrimaryItemTypeDropdown, m_pTeamBPrimaryItemTypeDropdown, m_pTeamAMagicAADropdown,
      m_pTeamAMagicABDropdown, m_pTeamAMagicACDropdown, m_pTeamBMagicAADropdown, m_pTeamBMagicABDropdown,
      m_pTeamBMagicACDropdown, m_pMatchConditionFinishDropdown, m_pBuildLevelDropdownDropdown;
  eng::Handle<eng::ui::InputField> m_pTeamACountInputField, m_pTeamBCountInputField, m_pTankCountInputField,
      m_pHorseCountInputField, m_pFlagCountInputField, m_pItemGeneratorCountInputField, m_pRoundEndTimeInputField;
  LabelDict<ECharacterType> m_pTeamACharacterTypeDict, m_pTeamBCharacterTypeDict;
  LabelDict<EItemType> m_pTeamAPrimaryItemTypeDict, m_pTeamBPrimaryItemTypeDict;
  LabelDict<EMagicType> m_pTeamAMagicDict, m_pTeamBMagicDict;
  LabelDict<EMatchConditionFinish> m_pMatchConditionFinishDict;
  LabelDict<EBuildLevel> m_pBuildLevelDict;

  // ---- Remembered for the run, across panel objects; never saved ----
  static inline std::string TeamACountValue, TeamBCountValue, TankCountValue, HorseCountValue, FlagCountValue,
      ItemGeneratorCountValue, RoundEndTimeValue;
  static inline int TeamACharacterTypeIndex = 0, TeamBCharacterTypeIndex = 0, TeamAPrimaryItemIndex = 0,
                    TeamBPrimaryItemIndex = 0, TeamAMagicAAItemIndex = 0, TeamAMagicABItemIndex = 0,
                    TeamAMagicACItemIndex = 0, TeamBMagicAAItemIndex = 0, TeamBMagicABItemIndex = 0,
                    TeamBMagicACItemIndex = 0, MatchConditionFinishIndex = 0, BuildLevelDropdownIndex = 0;
  // Back to the start of a run (tests).
  static void ForgetRememberedValues();

  // The advert manager's requests, bound by the platform; unbound, none is asked.
  static inline std::function<void()> s_showCloseInterstitial;
  static inline std::function<void()> s_requestUnlockAdvert;

  // ---- Life cycle ----
  // Builds the widgets when the object has none (the carousel from the build's maps) and binds
  // them.
  void OnCreate() override;
  // The first frame: the option lists and the remembered values.
  void OnStart() override;
  // Every opening: captions, the dictionaries, the shown map.
  void InitArgs(const UIArgs& args) override;

  // ---- Operations ----
  void OnLeft();
  void OnRight();
  // The shown map's picture, name and lock; it becomes the game manager's map.
  void RefreshSelectedScene();
  void OnAdUnLockLevel();
  // A difficulty toggle changed: the number after the first '_' of its name (0 to 4) sets the
  // health factors and lights that many marks and one more.
  void OnDifficultyChanage(eng::GameObject* toggleObject);
  // Refused, with a flow text, while the shown map is locked.
  void OnClose() override;
  // Hides the panel, then writes the custom battle into the game manager.
  void DisablePanel() override;
  void OnResetValue();

  // A whole int32 text, or nothing.
  static bool ParseWholeNumber(const std::string& text, std::int32_t& value);

  static void Reflect(eng::FieldTable& t);

 private:
  void Build();
  void BindWidgets();
  void WriteCaptions();
  void FillDictionaries();
  void FillOptionLists();
  void ApplyCustomBattle();
};

}  // namespace hw
