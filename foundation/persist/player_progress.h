#pragma once
// The player's plain progress numbers (coins, army experience, ladder score, matches played,
// tutorial step) and the records of levels and weapons unlocked by watching rewarded adverts.
// Each number lives in the preference store under its own key and is stored at once when it
// changes; the level and weapon unlocks are one text each ("UnLockLevel", "ADWeapon", see
// level_unlocks.h). Init reads them at start-up.

#include <cstdint>
#include <string_view>

#include "data/enums/forward.h"
#include "data/enums/item_types.h"
#include "foundation/ordered_dict.h"
#include "foundation/persist/level_unlocks.h"
#include "foundation/singleton.h"

namespace hw {

class PlayerProgress : public Singleton<PlayerProgress> {
 public:
  static constexpr const char* kCoinKey = "Coin";
  static constexpr const char* kArmyExpKey = "ArmyExp";
  static constexpr const char* kMatchCountKey = "MatchCount";
  static constexpr const char* kLadderScoreKey = "LadderScore";
  static constexpr const char* kGuideIndexKey = "GuideIndex";
  static constexpr const char* kLevelUnlockKey = "UnLockLevel";
  static constexpr const char* kWeaponUnlockKey = "ADWeapon";
  // The scenes that need one advert each until an advert reward stores the dictionary.
  static constexpr std::string_view kDefaultLockedLevels[] = {
      "Road_16",       "DesertAssault_18", "Toybox_17",     "JapaneseStreet_15",
      "MiddleEast_21", "Wasteland_22",     "RetroOffice_23", "FrozenFortress_14"};

  std::int32_t m_iCoin = 0;  // never negative
  std::int32_t m_iArmyExp = 0;
  std::int32_t m_iPlayerId = 0;  // the player's own character record
  std::int32_t m_iMatchCount = 0;
  std::int32_t m_iLadderScore = 0;
  std::int32_t m_iGuideIndex = 0;  // tutorial step
  ECharacterType m_eTrialCharacterType{};  // granted for a trial by a rewarded advert
  // The type of the character the local player plays; set when its role is initialised.
  ECharacterType m_eCurrentCharacterType{};
  EItemType m_eTrialItemType = EItemType::None;
  WeaponUnlockDict m_pWeaponUnlockDict;  // weapon type -> unlock; a weapon not in it is open
  LevelUnlockDict m_pLevelUnlockDict;  // scene name -> unlock; a scene not in it is open

  // Reads the numbers (0 when absent) and the level unlocks; an absent, empty or unreadable
  // "UnLockLevel" gives the eight default locks (an unreadable one is logged). An unreadable
  // "ADWeapon" gives no weapon records, with a log line.
  void Init();

  std::int32_t GetCoin() const { return m_iCoin; }
  // Below 0 becomes 0; kept and stored.
  void SetCoin(std::int32_t coin);
  std::int32_t GetArmyExp() const { return m_iArmyExp; }
  void SetArmyExp(std::int32_t value);
  void AddMatchCount();
  // The ladder rank value of the score over 810: 3, 1, 1/3, 1/9, 1/27, 1/81 or 0.
  float LadderProgress() const;

  // The level-unlock reward: when the scene is locked, one more advert is counted and the whole
  // dictionary stored. False when the scene is not locked.
  bool AddLevelUnlockAdvert(std::string_view sceneName);
  void StoreLevelUnlocks() const;
  // The weapon depot's reward: one more advert for a locked weapon, the whole dictionary stored.
  // False when the weapon has no record or is open already.
  bool AddWeaponUnlockAdvert(EItemType weapon);
  void StoreWeaponUnlocks() const;

 private:
  friend class Singleton<PlayerProgress>;
  PlayerProgress() = default;
};

}  // namespace hw
