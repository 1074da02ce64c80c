/*
 * Keeps the player's counters and advert unlocks in memory and writes changes through to the
 * preference store. Init has to run before the other methods, because they change the loaded
 * values and write the result back over the stored ones. Both advert methods work alike: find the
 * record, refuse a missing or open one, count one advert, then rewrite the whole dictionary.
 */
#include "foundation/persist/player_progress.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "foundation/game_util_ids.h"

namespace hw {
void PlayerProgress::Init() {
  const eng::Prefs& prefs = eng::Prefs::Current();
  m_iLadderScore = prefs.GetInt(kLadderScoreKey, 0);
  m_iMatchCount = prefs.GetInt(kMatchCountKey, 0);
  m_iGuideIndex = prefs.GetInt(kGuideIndexKey, 0);
  // Emptied first, so that a repeated Init does not mix old entries with the stored ones.
  m_pLevelUnlockDict.clear();
  const std::string text = prefs.GetString(kLevelUnlockKey, "");
  if (!text.empty()) {
    std::string error;
    if (!level_unlocks::Decode(text, m_pLevelUnlockDict, error))
      eng::Log::Warning("PlayerProgress: the stored ", kLevelUnlockKey, " cannot be read (", error,
                        "); the default level locks apply");
  }
  // Testing the dictionary rather than the text also covers a stored dictionary without entries.
  // The defaults stay in memory until StoreLevelUnlocks runs.
  if (m_pLevelUnlockDict.empty())
    for (std::string_view scene : kDefaultLockedLevels) m_pLevelUnlockDict.Add(std::string(scene), ADUnLock(1, 0));
  m_pWeaponUnlockDict.clear();
  if (const std::string weapons = prefs.GetString(kWeaponUnlockKey, ""); !weapons.empty()) {
    std::string error;
    if (!level_unlocks::DecodeWeapons(weapons, m_pWeaponUnlockDict, error))
      eng::Log::Warning("PlayerProgress: the stored ", kWeaponUnlockKey, " cannot be read (", error,
                        "); no weapon unlocks apply");
  }
  m_iCoin = prefs.GetInt(kCoinKey, 0);
  m_iArmyExp = prefs.GetInt(kArmyExpKey, 0);
  m_iPlayerId = 0;
}

void PlayerProgress::SetCoin(std::int32_t coin) {
  m_iCoin = coin < 0 ? 0 : coin;
  eng::Prefs::Current().SetInt(kCoinKey, m_iCoin);
}

void PlayerProgress::SetArmyExp(std::int32_t value) {
  m_iArmyExp = value;
  eng::Prefs::Current().SetInt(kArmyExpKey, m_iArmyExp);
}

void PlayerProgress::AddMatchCount() {
  // Stops at INT32_MAX, because signed overflow is undefined.
  if (m_iMatchCount < INT32_MAX) ++m_iMatchCount;
  eng::Prefs::Current().SetInt(kMatchCountKey, m_iMatchCount);
}

float PlayerProgress::LadderProgress() const {
  // The cast to float keeps the fraction: a rank value of 270 gives 270 / 810 = 1/3.
  return static_cast<float>(static_cast<std::int32_t>(GameUtil::LadderRankOfPoints(m_iLadderScore))) / 810.f;
}

bool PlayerProgress::AddLevelUnlockAdvert(std::string_view sceneName) {
  ADUnLock* unlock = m_pLevelUnlockDict.Find(std::string(sceneName));
  if (!unlock || !unlock->IsLocked()) return false;
  ++unlock->m_iADCurrentCount;
  StoreLevelUnlocks();
  return true;
}

void PlayerProgress::StoreLevelUnlocks() const {
  eng::Prefs::Current().SetString(kLevelUnlockKey, level_unlocks::Encode(m_pLevelUnlockDict));
}

bool PlayerProgress::AddWeaponUnlockAdvert(EItemType weapon) {
  ADUnLock* unlock = m_pWeaponUnlockDict.Find(weapon);
  // Weapons have no default locks, so with an empty dictionary this refuses each weapon.
  if (!unlock || !unlock->IsLocked()) return false;
  ++unlock->m_iADCurrentCount;
  StoreWeaponUnlocks();
  return true;
}

void PlayerProgress::StoreWeaponUnlocks() const {
  eng::Prefs::Current().SetString(kWeaponUnlockKey, level_unlocks::EncodeWeapons(m_pWeaponUnlockDict));
}

}  // namespace hw
