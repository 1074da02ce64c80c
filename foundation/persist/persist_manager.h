#pragma once
// Owner of the save record for the whole run. Init loads the stored record ("SaveDataHarlowin")
// or makes and stores a new one; from then on the rest of the game reads and changes the lists below in
// place. A save asked for by a game action first collects the running match's state (the
// player's team, their backpacks, built objects, quest counts) into the records, then stores the
// whole record as one compact JSON text together with the played time ("PlayedTime").
//
// A stored text that is not a save record never stops the game: it is kept under a backup key
// of its own ("SaveDataHarlowin.corrupt-<n>", never overwritten), the log says so, a new record
// is made and stored, and the player is told once by a pop message.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/persist/persist_records.h"
#include "foundation/singleton.h"

namespace eng {
class Prefs;
}

namespace hw {

class SaveMatch;
class Unit;

class PersistManager : public SingletonComponent<PersistManager> {
 public:
  static constexpr const char* kSaveKey = "SaveDataHarlowin";
  static constexpr const char* kPlayedTimeKey = "PlayedTime";
  // Backups of unreadable texts: kSaveKey + kBackupSuffix + n, the first free n from 1.
  static constexpr const char* kBackupSuffix = ".corrupt-";
  static constexpr std::int32_t kNewDepositorySlots = 30;

  // The record's members (stored order in persist_records.h).
  BlackSmithDict m_pBlackSmithPersistDict;
  std::vector<ECharacterType> m_pHeroPersistList;
  std::vector<EItemType> m_pFormulaPersistList;
  CharacterPersistPtrs m_pCharacterPersistList;
  std::vector<StackItem> m_pDepositoryPersistList;
  std::vector<StackItem> m_pLostItemPersistList;
  std::string m_sSceneName;
  ETown m_eTown = ETown::None;
  std::vector<EQuestType> m_pCompleteQuestPersistList;
  std::vector<EQuestType> m_pRunningQuestPersistList;
  QuestPersistDict m_pQuestPersistDict;
  std::vector<std::int32_t> m_pTransmitScenePersistList;
  TownPersistDict m_pTownPersistDict;
  CountryPersistDict m_pCountryPersistDict;
  BuildPersistDict m_pBuildPersistDict;
  std::int32_t m_iConsoleLevel = 0;
  eng::Vector3 m_vLostItemPos{0.f};
  std::int32_t m_iLostItemTownOrSceneName = 0;
  // During a save in a match: each roster record with the live role of its id (none when the id
  // has no role). Rebuilt by RefreshSaveRoleList, used at once; not stored.
  std::vector<std::pair<std::shared_ptr<CharacterPersist>, eng::Handle<Unit>>> m_pCacheSaveRoleDict;

  // What the store holds under kSaveKey: nothing, a text for the reader, or a value no reader
  // can use (an empty text, a number); then `problem` says which, in the player's words.
  enum class StoredSave { None, Text, Unusable };
  static StoredSave ReadStoredSave(const eng::Prefs& prefs, std::string& text, std::string& problem);

  // --- Life cycle and storing. ---
  void Init();
  // False when nothing is stored. A value that is not a save record (an unreadable or empty
  // text, a value of another kind) takes the backup road (above) and answers true, the new
  // record being in place (Init stores it).
  bool LoadSaveData();
  void CreateSaveData();
  // The full save; in the lobby it stores and shows "Saved" whatever `showMessage` says.
  void SaveAll(bool showMessage);
  // Stores the played time and the record's JSON, and makes the store durable. The flag is not
  // used.
  void WriteToPlayerPrefs(bool flag = true);

  // --- Collecting from the running match (SaveAll calls them in this order). ---
  void RefreshSaveRoleList();
  void CharacterWriteToPersist();
  void BackPackWriteToPersist();
  void BuildWriteToPersist();
  void QuestTypeWriteToPersist();

  // --- Roster queries. ---
  CharacterPersist* FindCharacterPersist(std::int32_t id) const;  // first with the id
  void RemoveCharacterPersist(std::int32_t id);                   // last with the id
  bool PlayerNotHaveMate() const;
  std::int32_t GetMateAIAndPlayerCount() const;
  std::int32_t MateCount(bool includeHidden) const;
  // One below the smallest roster id that is not reserved, starting from the player's 0: -1 for
  // a roster of the player only (or empty, or of reserved ids only). Never in the reserved band:
  // once the mate band is used up to its end, the highest free mate id (-1 when none is free).
  std::int32_t GeneratorMateId() const;
  ECharacterType SelectedHero() const;
  void SetSelectedHero(ECharacterType value);  // nothing on an empty roster
  ECharacterType FindMaxGradeCharacterType(ECharacterType type) const;
  // The first of the player team's usable characters with the id, when it is a role.
  Unit* FindRole(std::int32_t id) const;
  // The record of the game manager's current town, made from the town's initial record when
  // missing; none when the town has no initial record.
  std::shared_ptr<TownPersist> FindCurrentTownPersist();

  // The 435 formulas every record holds: 87 families in the grades Green to Yellow.
  static const std::vector<EItemType>& KnownFormulas();

  // The running match registers itself when created and clears itself when destroyed; it
  // must implement SaveMatch. A handle: a match gone without clearing reads as none.
  static void SetRunningMatch(eng::Component* match);
  static SaveMatch* RunningMatch();

  // The pop message waiting for the next frame (the corrupt-save notice), empty when none.
  const std::string& pendingNotice() const { return m_sPendingNotice; }

  template <class A>
  void Visit(A& a) {
    VisitPersistDataList(*this, a);
  }

 private:
  void TakeRecord(PersistDataList&& record);
  void BackUpUnreadable(const std::string& why);
  eng::Routine ShowNoticeNextFrame();

  std::string m_sPendingNotice;
  bool m_bStoreNewRecord = false;
  static inline eng::Handle<eng::Component> s_runningMatch;
};

}  // namespace hw
