#pragma once
// The controller of the lobby scene, the menu between matches. Its start writes the captions,
// puts the match mode and the custom-battle fields back to their lobby defaults, shows the
// display character, the ladder rank and the coins, and may ask for an advert on the return from
// a match. Its start button loads the shared world scene, which then takes the map and set-up
// from the game manager. A scene without the lobby's widgets gets a root container with the
// start button (an object named after its operation, "StartMatch") and the ladder widgets.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/enums/forward.h"
#include "data/enums/item_types.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"
#include "foundation/clock.h"
#include "foundation/singleton.h"
#include "foundation/transition/lobby_character.h"

namespace eng {
class AsyncOperation;
class FieldTable;
class GameObject;
namespace ui {
class Button;
class Slider;
class ToggleGroup;
}  // namespace ui
}  // namespace eng

namespace hw {

class HeroData;
class ShopItemData;
class TavernData;

class Lobby : public SingletonComponent<Lobby> {
 public:
  static constexpr float kConfirmGuardSeconds = 3.f;
  // A start long after the game began asks for an interstitial first.
  static constexpr float kStartInterstitialAfterSeconds = 90.f;
  static constexpr std::string_view kStartButtonName = "StartMatch";
  static constexpr std::string_view kRegistrationNumber = "Reg. No. HW-2026-0156";

  // ---- Scene fields (every widget may be absent: what it would show is skipped) ----
  std::vector<LobbyCharacter> m_pLobbyCharacterList;
  eng::Handle<eng::GameObject> m_pLobbyADButtonGo;
  std::vector<eng::ui::SpriteRef> m_pLadderStageSpriteArray;  // one per rank, Bronze first
  eng::Handle<eng::ui::Text> m_pLadderScoreText, m_pLadderText, m_pCoinText;
  eng::Handle<eng::ui::Slider> m_pLadderScoreBarSlider;
  eng::Handle<eng::ui::Image> m_pLadderScoreImage;
  eng::Handle<eng::GameObject> m_pRootContainer;
  eng::Handle<eng::ui::Text> m_pVersionText, m_pSoftCopyNumberText;
  eng::Handle<eng::ui::ToggleGroup> m_pMatchConditionFinishToggleGroup;
  eng::Handle<eng::ui::Button> m_pStartMatchButton;
  // Captions.
  eng::Handle<eng::ui::Text> m_pMatchText, m_pSkinText, m_pDepositoryText, m_pShopText, m_pTavernText,
      m_pWorkTableText, m_pADCoinText, m_pLevelSelectText, m_pBlackSmithText, m_pUpGradeText, m_pDeleteArchiveText,
      m_pBugFixText, m_pEscapeText, m_pEndlessParkourText, m_pChickenText, m_pTeamFightText, m_pCarryingGolemText,
      m_pMOBAText, m_pQuestText, m_pFlagText, m_pEndlessText, m_pBuildLevelEnterText, m_pBuildLevelBuildText;

  // ---- Made in code ----
  // What the lobby hands the shop and work-table panels; nothing fills them again.
  std::vector<std::shared_ptr<ShopItemData>> m_pShopItemDataList;
  std::vector<EItemType> m_pWorkTableItemTypeList;
  Clock m_pConfirmClock{kConfirmGuardSeconds};  // idle: the first press passes
  std::shared_ptr<eng::AsyncOperation> m_pWorldSceneLoad;
  eng::Handle<eng::GameObject> m_pLobbyCharacterGo;  // the last display character made

  // ---- Life cycle ----
  // Builds the root container with the start button and the ladder widgets when the scene has
  // none, and binds the start button.
  void OnCreate() override;
  // The lobby start: the captions, the mode and custom-battle defaults, the display character,
  // the ladder, the advert on return, the control-layout editor closed, the mode toggles, the
  // cursor and the sound mute.
  void OnStart() override;

  // ---- Operations ----
  // Asks for an interstitial when the game has run for a while, then Confirm.
  void StartMatch();
  // Within kConfirmGuardSeconds of an accepted press nothing happens; otherwise the resource
  // cache is released, the match flow reset and the world scene loaded and let in at once.
  void Confirm();
  // The ladder rank, its progress bar and sprite, the score and the coins.
  void RefreshUI();
  // The rank of a ladder score (its band's lowest score); sets the player's health factor and
  // the rank caption.
  std::int32_t ApplyLadderRank(std::int32_t score);
  // The rank's progress toward the next band (above 1 past twice the top band).
  static float LadderProgressOf(std::int32_t score, std::int32_t rank);
  // The player's health factor for a rank; Bronze depends on whether a match was ever played.
  static float PlayerHealthFactorOf(std::int32_t rank, std::int32_t matchCount);
  // The display characters of the entries (the given type where an entry names none), each at
  // its point, holding the entry's item, their behaviour off. A missing template or point ends
  // the loop.
  void LoadLobbyCharacter(ECharacterType type, bool useOverrideController) {
    LoadLobbyCharacter(type, nullptr, nullptr, useOverrideController);
  }
  // The same with the items each figure loads: every type of the list that is not None, equipped
  // where the flag at its place says so (else loaded); without a list, the entry's own item.
  void LoadLobbyCharacter(ECharacterType type, const std::vector<EItemType>* items, const std::vector<bool>* equips,
                          bool useOverrideController);
  // Whether the last Confirm began a world load.
  bool worldLoadStarted() const { return m_pWorldSceneLoad != nullptr; }

  // A mode or build-level toggle changed: when the object's toggle is on, the game manager
  // takes the value the object's name gives. A name that is no value changes nothing (logged).
  void OnMatchConditionFinishChange(eng::GameObject* toggleObject);
  void OnBuildLevelChange(eng::GameObject* toggleObject);
  // The panel openers.
  void ShowLevelSelectPanel();
  void ShowBlackSmith();
  void ShowDepositoryPanel();
  void ShowWorkTablePanel();
  void ShowShopPanel();
  // Asks for an interstitial first.
  void ShowSettingPanel();
  void NotYetOpen();
  // Asks twice; the second yes empties the preference store, saves it so and quits.
  void DeleteArchive();
  // Called once a hero is chosen; the lobby has nothing to prepare.
  void LoadLobbyCharacterPrepare() {}

  // The rewarded adverts: coins, and a trial character and a new item each behind a cool-down
  // key, during which the button says when it can be watched again.
  static constexpr std::string_view kTrialCharacterTimeKey = "TrialCharacterTime";
  static constexpr std::string_view kNewItemTimeKey = "NewItemTime";
  static constexpr int kWatchAgainSeconds = 6;
  void OnADCoin();
  void OnADCharaceter();
  void OnADNewItem();
  // The rewards once granted: the trial choice goes to the progress record; the advert button hides.
  void OnADCharaceterCallback();
  void OnADNewItemCallback();
  // What the lobby hands the hero and tavern panels: the offers file's, read at each start.
  std::vector<std::shared_ptr<HeroData>> m_pHeroDataList;
  std::vector<std::shared_ptr<TavernData>> m_pTavernDataList;
  // The blacksmith's base weapons, handed to it on every opening.
  std::vector<EItemType> m_pBlackSmithItemTypeList;
  void ShowHeroPanel();
  // The tavern, then the partner panel with the stored character records.
  void ShowTavernPanel();
  // The trial choice the trial reward hands on; nothing sets it, so it stays None.
  ECharacterType m_eTrialCharacterType{};
  EItemType m_eTrialItemType = EItemType::None;

  static void Reflect(eng::FieldTable& t);

 private:
  eng::Routine AsyncLoadScene();
  void WriteCaptions();
  void BuildDefaultWidgets();
  // Every display character made by the last load; all go before the next one.
  std::vector<eng::Handle<eng::GameObject>> m_pLobbyCharacterGoList;
};

}  // namespace hw
