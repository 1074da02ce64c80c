/*
 * Loads the save record at start-up, or makes a new one, and later writes the manager itself back
 * as JSON. The manager's own members are the record, so what they hold at the moment of writing is
 * what gets stored. In a match, a full save first pairs roster records with live characters; the
 * steps that collect characters and backpacks work from those pairs, so the pairing must come
 * first. Builds and quest counts are read from the match directly. The roster queries work on the
 * same list, whose front entry is taken as the player.
 */
#include "foundation/persist/persist_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "data/item_initial.h"
#include "data/static_info.h"
#include "data/town_initial.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/serial/json_record.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_collections.h"
#include "foundation/game_util_geometry.h"
#include "foundation/game_util_ids.h"
#include "data/game_util_grades.h"
#include "foundation/persist/persist_services.h"
#include "foundation/persist/save_reader.h"
#include "foundation/persist/save_sources.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/unit.h"

namespace hw {
namespace {

using GameUtil::IsMateId;
using GameUtil::IsPlayerRosterId;
using GameUtil::IsReservePlayerId;

constexpr std::int32_t kLowestMateId = -19999;  // the end of the mate band

// Without a panel manager the message is dropped, so saving also works while no interface exists.
void PopMessage(std::string_view text) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text);
}

// Whole degrees 0 to 359, truncated toward zero.
std::int32_t YawDegrees(float yaw) {
  // Casting a NaN or an infinity to an integer is undefined, so such a yaw becomes 0. fmod keeps
  // the sign: -450.5 gives -90.5, is cut to -90 and becomes 270.
  if (!std::isfinite(yaw)) return 0;
  auto d = static_cast<std::int32_t>(std::trunc(std::fmod(yaw, 360.f)));
  if (d < 0) d += 360;
  return d % 360;
}

// Null when the unit is gone, is of another kind or is not a save role at this moment. Callers ask
// again at each step instead of keeping the pointer.
SaveCharacter* LiveRole(const eng::Handle<Unit>& unit) {
  auto* c = dynamic_cast<SaveCharacter*>(unit.Get());
  return c && c->IsSaveRole() ? c : nullptr;
}

// A slot copied from a live list: its position as index, its count, wear and type.
StackItem CopySlot(const StackItem& from, std::int32_t index) {
  // The equipped flag is not carried over: this copy serves the queue and store lists of built
  // objects, while backpacks are copied slot by slot in BackPackWriteToPersist.
  StackItem s(index);
  s.m_iCount = from.m_iCount;
  s.m_iEndure = from.m_iEndure;
  s.SetItemType(from.m_eItemType);
  return s;
}

// The part of an item type's name before the grade: "Bow" and "Green" make "Bow_Green". The
// spelling must match the enum's names exactly, or the formula is logged and left out.
constexpr const char* kFormulaFamilies[] = {
    "Bow", "Sword", "TwoHandedSword", "Spear", "SquareShield", "CircularShield", "Halberd", "RocketLauncher",
    "Knife", "AK47", "Pistol0", "AUG", "Axe", "Kriss", "M4A1", "M60E4", "Pistol1", "Scar", "Shotgun", "UMP", "UZI",
    "Sniper0", "AACHoneyBadger", "AK74", "AKM", "AUGA3", "AWP", "BAR", "Barrett", "BenelliM4", "BerettaM12S",
    "BerthierM1916", "DesertEagle", "Famas", "GatlingGun", "Groza", "Kar98k", "Luger", "M1A", "M3A1", "M16", "M24",
    "M762", "M1911", "Marlin336", "MCXSpear", "MDR", "MG42", "MK23", "Mossberg590", "MP5A2", "MP5K", "MP5PDW",
    "MP5SD", "MP9", "MP40", "P90", "R870", "Scout", "SPAS12", "SVD", "Thompson", "VSS", "Medkit", "Katana", "Cudgel",
    "M2Browning", "PotHat", "WeldHelmet", "BabyMask", "GasMask", "LeatherCap", "MickeyHat", "SkeletonMask",
    "SkeletonArmor", "LeatherJacket", "BronzeArmor", "LeatherShoe", "BronzeShoe", "SpikeShoe", "GasShoe",
    "LeatherArm", "BronzeArm", "SkeletonArm", "GasArm", "HeavyBag", "LightBag"};
constexpr const char* kFormulaGrades[] = {"Green", "Blue", "Purple", "Red", "Yellow"};

}  // namespace

const std::vector<EItemType>& PersistManager::KnownFormulas() {
  // Built on the first call and shared afterwards, so a name without an item type is logged once
  // per run and not on each call.
  static const std::vector<EItemType> formulas = [] {
    std::vector<EItemType> list;
    for (const char* family : kFormulaFamilies)
      for (const char* grade : kFormulaGrades) {
        const std::string name = std::string(family) + "_" + grade;
        if (auto type = EnumFromName<EItemType>(name)) list.push_back(*type);
        else eng::Log::Error("PersistManager: no item type ", name);
      }
    return list;
  }();
  return formulas;
}

void PersistManager::SetRunningMatch(eng::Component* match) { s_runningMatch = match; }

// A registered component that does not implement SaveMatch reads as null, the same as no match at
// all.
SaveMatch* PersistManager::RunningMatch() { return dynamic_cast<SaveMatch*>(s_runningMatch.Get()); }

// ---------------------------------------------------------------------------------------------
// Life cycle and storing

void PersistManager::Init() {
  // CreateSaveData appends the player's record, and SelectedHero reads the front entry, so the
  // roster must be empty before either road below.
  m_pCharacterPersistList.clear();
  if (!LoadSaveData()) {
    CreateSaveData();
    m_bStoreNewRecord = true;
  }
  // Loaded records pass here too, so a stored list that lacks some of the known formulas is filled
  // up.
  for (EItemType formula : KnownFormulas()) GameUtil::AddUnique(m_pFormulaPersistList, formula);
  // A new record is stored at once: the data folder then always holds a readable save, and an
  // unreadable one (kept aside) is not met again at the next start.
  if (m_bStoreNewRecord) {
    m_bStoreNewRecord = false;
    WriteToPlayerPrefs(true);
  }
}

PersistManager::StoredSave PersistManager::ReadStoredSave(const eng::Prefs& prefs, std::string& text,
                                                         std::string& problem) {
  // Looks at the entry's kind instead of asking for a string, because a missing entry and an
  // unusable one take different roads: the first simply leads to a new record, the second is
  // backed up before that. The kind tests also come first because std::get throws on the wrong
  // alternative.
  const auto it = prefs.entries().find(kSaveKey);
  if (it == prefs.entries().end()) return StoredSave::None;
  if (std::holds_alternative<int>(it->second)) {
    problem = "the stored value is an int, not a text";
  } else if (std::holds_alternative<float>(it->second)) {
    problem = "the stored value is a float, not a text";
  } else if (std::get<std::string>(it->second).empty()) {
    problem = "the text is empty";
  } else {
    text = std::get<std::string>(it->second);
    return StoredSave::Text;
  }
  return StoredSave::Unusable;
}

bool PersistManager::LoadSaveData() {
  std::string text, problem;
  const StoredSave stored = ReadStoredSave(eng::Prefs::Current(), text, problem);
  if (stored == StoredSave::None) return false;
  PersistDataList record;
  const SaveReadReport report =
      stored == StoredSave::Text ? ReadSaveText(text, record) : SaveReadReport{SaveTextStatus::NotParsed, problem, {}};
  if (!report.loaded()) {
    // The backup must come before the new record is stored, since that record goes under the same
    // key and would replace the old value. Answering true afterwards keeps Init from calling
    // CreateSaveData a second time, which would append a second player; the flag alone makes Init
    // store the result.
    BackUpUnreadable(report.error);
    CreateSaveData();
    m_bStoreNewRecord = true;
    m_sPendingNotice = std::string(TextTable::Text_SaveUnreadableNewSaveStarted());
    StartRoutine(ShowNoticeNextFrame());
    return true;
  }
  // Mended problems do not fail the load: they are logged and the record is used.
  if (!report.problems.empty()) {
    eng::Log::Warning("save record: ", report.problems.size(), " problems mended while loading ", kSaveKey);
    for (const SaveProblem& p : report.problems) eng::Log::Warning("save record: ", ProblemText(p));
  }
  TakeRecord(std::move(record));
  return true;
}

// Moves the record over member by member, as the manager is not a PersistDataList itself. A member
// added to the record needs a line here as well; without it, the loaded value is lost and the next
// save writes the manager's own value in its place.
void PersistManager::TakeRecord(PersistDataList&& r) {
  m_pDepositoryPersistList = std::move(r.m_pDepositoryPersistList);
  m_pLostItemPersistList = std::move(r.m_pLostItemPersistList);
  m_vLostItemPos = r.m_vLostItemPos;
  m_iLostItemTownOrSceneName = r.m_iLostItemTownOrSceneName;
  m_pBlackSmithPersistDict = std::move(r.m_pBlackSmithPersistDict);
  m_pCharacterPersistList = std::move(r.m_pCharacterPersistList);
  m_pHeroPersistList = std::move(r.m_pHeroPersistList);
  m_pTownPersistDict = std::move(r.m_pTownPersistDict);
  m_pBuildPersistDict = std::move(r.m_pBuildPersistDict);
  m_pCountryPersistDict = std::move(r.m_pCountryPersistDict);
  m_pFormulaPersistList = std::move(r.m_pFormulaPersistList);
  m_sSceneName = std::move(r.m_sSceneName);
  m_eTown = r.m_eTown;
  m_pCompleteQuestPersistList = std::move(r.m_pCompleteQuestPersistList);
  m_pRunningQuestPersistList = std::move(r.m_pRunningQuestPersistList);
  m_pTransmitScenePersistList = std::move(r.m_pTransmitScenePersistList);
  m_iConsoleLevel = r.m_iConsoleLevel;
  m_pQuestPersistDict = std::move(r.m_pQuestPersistDict);
}

void PersistManager::BackUpUnreadable(const std::string& why) {
  eng::Prefs& prefs = eng::Prefs::Current();
  const auto stored = prefs.entries().find(kSaveKey);
  if (stored == prefs.entries().end()) return;
  // Copied out before SetValue adds an entry, so the loop does not depend on the iterator staying
  // valid.
  const eng::Prefs::Value value = stored->second;  // kept as it is, of whatever kind
  // The first free key; a value already kept (a start that ended before its new record was
  // stored) is not kept twice. Nothing ever writes a backup key again.
  for (std::int64_t n = 1;; ++n) {
    // If backup 1 holds another value and backup 2 is free, the first pass matches neither test
    // and the second stores under 2.
    const std::string key = std::string(kSaveKey) + kBackupSuffix + std::to_string(n);
    const auto kept = prefs.entries().find(key);
    if (kept == prefs.entries().end()) {
      // This changes the store in memory terms only as far as SetValue goes; the Save in
      // WriteToPlayerPrefs, which Init reaches afterwards, makes backup and new record durable
      // together.
      prefs.SetValue(key, value);
      eng::Log::Error("the stored save record ", kSaveKey, " could not be read (", why, "); it is kept under ", key,
                      " and a new record is made");
      return;
    }
    if (kept->second == value) {
      eng::Log::Error("the stored save record ", kSaveKey, " could not be read (", why, "); it was kept under ", key,
                      " before, and a new record is made");
      return;
    }
  }
}

eng::Routine PersistManager::ShowNoticeNextFrame() {
  // Start-up initialises the panel manager after this one: tell the player once it is there.
  co_await eng::NextFrame{};
  PopMessage(m_sPendingNotice);
  m_sPendingNotice.clear();
}

void PersistManager::CreateSaveData() {
  // Each slot is given its position as index, 0 to 29.
  for (std::int32_t i = 0; i < kNewDepositorySlots; ++i) m_pDepositoryPersistList.emplace_back(i);
  // The first entry of the roster, where SelectedHero and SetSelectedHero expect the player.
  m_pCharacterPersistList.push_back(NewPlayerRecord());
  m_pHeroPersistList.push_back(ECharacterType::EriSchooluniform);
}

void PersistManager::SaveAll(bool showMessage) {
  SaveMatch* match = RunningMatch();
  // Outside a match there is no live state to collect: the lists are already current because the
  // game changes them in place.
  if (!match) {
    WriteToPlayerPrefs(true);
    PopMessage(TextTable::Text_Saved());
    return;
  }
  // A match without a player saves nothing and shows no message.
  if (!match->HasPlayer()) return;
  RefreshSaveRoleList();
  // Checked after the pairing but before the first collecting step, so a refused save has not yet
  // changed a record. Entries without a live role do not block the save.
  for (const auto& entry : m_pCacheSaveRoleDict) {
    const SaveCharacter* role = LiveRole(entry.second);
    if (role && role->IsTurnedIntoDog()) {
      PopMessage(TextTable::Text_PartyMemberIsDogCannotSave());
      return;
    }
  }
  // These steps update the record in memory; nothing reaches the store until WriteToPlayerPrefs
  // below.
  CharacterWriteToPersist();
  BackPackWriteToPersist();
  BuildWriteToPersist();
  QuestTypeWriteToPersist();
  if (GameManager* gm = GameManager::Instance()) {
    gm->m_pPointSaveClock.Restart();
    gm->m_pAutoSaveClock.Restart();
  }
  WriteToPlayerPrefs(true);
  if (showMessage) PopMessage(TextTable::Text_GameProgressHasBeenSaved());
}

void PersistManager::WriteToPlayerPrefs(bool) {
  eng::Prefs& prefs = eng::Prefs::Current();
  prefs.SetFloat(kPlayedTimeKey, GameManager::m_fPlayedTime);
  // Goes through Visit, which hands the manager to VisitPersistDataList. The live state of a match
  // is included only as far as the collecting steps have put it into the lists.
  prefs.SetString(kSaveKey, eng::serial::ToText(*this));
  // A save is asked for by the player's action: it must outlive a crash right after.
  prefs.Save();
}

// ---------------------------------------------------------------------------------------------
// Collecting from the running match

void PersistManager::RefreshSaveRoleList() {
  m_pCacheSaveRoleDict.clear();
  SaveMatch* match = RunningMatch();
  if (!match) return;
  std::vector<eng::Handle<Unit>> team;
  match->TeamCharacters(match->PlayerTeam(), team);
  for (const auto& record : m_pCharacterPersistList) {
    // Records with no character type and those with reserved ids are not paired, so the collecting
    // steps leave them as they are.
    if (!record || record->m_eCharacterType == ECharacterType{} || IsReservePlayerId(record->m_iId)) continue;
    eng::Handle<Unit> role;
    for (const auto& unit : team) {
      const auto* c = dynamic_cast<const SaveCharacter*>(unit.Get());
      // The first team member with the id decides. If it is no save role, the search still ends
      // and the handle stays empty, even if a later member has the same id.
      if (!c || c->SaveId() != record->m_iId) continue;
      if (c->IsSaveRole()) role = unit;
      break;
    }
    // Paired even without a role, because CharacterWriteToPersist also has to look after the
    // health of such records.
    m_pCacheSaveRoleDict.emplace_back(record, role);
  }
}

void PersistManager::CharacterWriteToPersist() {
  for (auto& [record, unit] : m_pCacheSaveRoleDict) {
    SaveCharacter* role = LiveRole(unit);
    if (!role) {
      // A record without a live role is not stored with zero health. The negated test catches NaN
      // as well as 0 and negative values: 0 becomes 0.1, while 12 stays.
      if (!(record->Hl > 0.f)) record->Hl = 0.1f;
      continue;
    }
    float health = role->SaveHealth();
    // The floor is for the local player alone, who would otherwise be loaded dead; another role's
    // health is stored as it is, even 0. For the player 0.05 becomes 0.1.
    if (role->IsLocalPlayer() && !(health >= 0.1f)) health = 0.1f;
    record->Hl = health;
    record->Sm = role->SaveStamina();
    record->Ma = role->SaveMana();
    record->Hunger = role->SaveHunger();
    record->Thirst = role->SaveThirst();
    record->Pos = GameUtil::RoundToVector3Int(role->SavePosition());
    record->Rot = YawDegrees(role->SaveYaw());
  }
  // Runs even when no role was found, so the stored place follows the game manager on every full
  // save in a match.
  if (const GameManager* gm = GameManager::Instance()) {
    m_sSceneName = gm->m_sSceneName;
    m_eTown = gm->m_eTown;
  }
}

void PersistManager::BackPackWriteToPersist() {
  const GameManager* gm = GameManager::Instance();
  SaveMatch* match = RunningMatch();
  // In build mode the selected character carries the building blocks in place of its items.
  const std::vector<StackItem>* blocks =
      match && gm && gm->m_eBuildLevel == EBuildLevel::Build ? match->SelectedCharacterBackPack() : nullptr;
  for (auto& [record, unit] : m_pCacheSaveRoleDict) {
    SaveCharacter* role = LiveRole(unit);
    if (!role) continue;
    const std::vector<StackItem>* live = role->SaveBackPack();
    // Compares addresses, not contents: the character whose live list is the block list keeps the
    // backpack its record already has. Outside build mode `blocks` is null and no one is skipped
    // for this reason.
    if (!live || (blocks && live == blocks)) continue;
    // The first equipped slot with a nonzero space sets the bag size; further ones do not add to
    // it.
    std::int64_t bag = 0;
    for (const StackItem& slot : *live)
      if (slot.m_bEquip && slot.m_pItemInitial && slot.m_pItemInitial->m_iSpace != 0) {
        bag = slot.m_pItemInitial->m_iSpace;
        break;
      }
    // Summed in 64 bits and then clamped, so a large sum cannot overflow and a negative one gives
    // no slots. A bag of 20 and a base of 10 give 30.
    const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(
        bag + role->SaveBaseBackPackCount(), 0, std::numeric_limits<std::int32_t>::max()));
    std::vector<StackItem>& saved = record->m_pBackPackDataList;
    // Slots come and go at the end alone, so those that stay keep their place. Growing from 10 to
    // 12 adds slots with the indexes 10 and 11.
    while (saved.size() > count) {
      saved.back().SetItemType(EItemType::None);
      saved.pop_back();
    }
    while (saved.size() < count) saved.emplace_back(static_cast<std::int32_t>(saved.size()));
    // A live backpack shorter than the record gives what it has; the rest is cleared.
    const std::size_t copied = std::min(count, live->size());
    for (std::size_t i = 0; i < count; ++i) {
      StackItem& to = saved[i];
      if (i >= copied) {
        to.SetItemType(EItemType::None);
        continue;
      }
      const StackItem& from = (*live)[i];
      to.m_iCount = from.m_iCount;
      to.m_iEndure = from.m_iEndure;
      to.SetItemType(from.m_eItemType);
      to.m_bEquip = from.m_bEquip;
      // An empty live slot may still hold an old count, wear or equipped flag; these are reset so
      // that they are not stored with type None.
      if (to.m_eItemType == EItemType::None) {
        to.m_iCount = 0;
        to.m_iEndure = 0;
        to.m_bEquip = false;
      }
    }
  }
}

void PersistManager::BuildWriteToPersist() {
  SaveMatch* match = RunningMatch();
  const GameManager* gm = GameManager::Instance();
  // Built objects are collected in build mode alone; in other modes the stored builds stay as they
  // are.
  if (!match || !gm || gm->m_eBuildLevel != EBuildLevel::Build) return;
  const auto key = PersistServices::SceneNameValue(gm->m_sSceneName);
  if (!key) {
    eng::Log::Warning("PersistManager: map '", gm->m_sSceneName,
                      "' has no build records; its built objects are not saved");
    return;
  }
  BuildPersist* record = m_pBuildPersistDict.Find(*key);
  if (!record) {
    m_pBuildPersistDict.Add(*key, BuildPersist{});
    // Looked up again so that the pointer refers to the record in the dictionary and not to the
    // temporary passed to Add.
    record = m_pBuildPersistDict.Find(*key);
  }
  std::vector<eng::Handle<Unit>> builds;
  match->Builds(builds);
  // Before the map has placed the objects of its record, an empty list says nothing; after, it
  // says the player removed them all.
  if (!builds.empty() || match->BuildRecordLoaded()) record->m_pDeployPersistList.clear();
  // If the old entries were not cleared, `builds` is empty, so this loop cannot append the same
  // objects to them a second time.
  for (const auto& unit : builds) {
    auto* build = dynamic_cast<SaveBuild*>(unit.Get());
    if (!build) continue;
    DeployPersist d;
    d.Id = build->SaveId();
    d.ItemType = build->SaveItemType();
    d.ProductType = build->SaveProductType();
    d.MakeTime = build->SaveMakeTime();
    d.Pos = build->SavePosition();
    d.Rot = build->SaveEulerAngles();
    // A null queue or store leaves the list of the new entry empty. Slot indexes are counted
    // afresh from 0 by position.
    if (const auto* queue = build->SaveQueueList())
      for (std::size_t i = 0; i < queue->size(); ++i) d.QueueItemList.push_back(CopySlot((*queue)[i], static_cast<std::int32_t>(i)));
    if (const auto* store = build->SaveStackList())
      for (std::size_t i = 0; i < store->size(); ++i) d.StackItemList.push_back(CopySlot((*store)[i], static_cast<std::int32_t>(i)));
    record->m_pDeployPersistList.push_back(std::move(d));
  }
}

void PersistManager::QuestTypeWriteToPersist() {
  SaveMatch* match = RunningMatch();
  if (!match) return;
  std::vector<SaveQuestCounts> quests;
  match->PlayerQuests(quests);
  for (const SaveQuestCounts& q : quests) {
    // A quest whose count is not initialised yet is passed over, so the count stored earlier is
    // not overwritten.
    if (!q.m_bPersist || !q.m_bCountInitialized) continue;
    QuestPersist* record = m_pQuestPersistDict.Find(q.m_eQuestType);
    if (!record) {
      m_pQuestPersistDict.Add(q.m_eQuestType, QuestPersist{});
      record = m_pQuestPersistDict.Find(q.m_eQuestType);
    }
    // Only the two counts are written; whatever else the record holds stays.
    record->m_fCount = q.m_fCount;
    record->m_iCount = q.m_iCount;
  }
}

// ---------------------------------------------------------------------------------------------
// Roster queries

CharacterPersist* PersistManager::FindCharacterPersist(std::int32_t id) const {
  // The pointer stays owned by the roster: do not keep it past a removal of the record.
  for (const auto& c : m_pCharacterPersistList)
    if (c && c->m_iId == id) return c.get();
  return nullptr;
}

void PersistManager::RemoveCharacterPersist(std::int32_t id) {
  // Walks backwards with a forward iterator, because erase does not take a reverse one. Stepping
  // down before the read keeps end() from being dereferenced, and returning right after erase
  // avoids using the invalidated iterator.
  for (auto it = m_pCharacterPersistList.end(); it != m_pCharacterPersistList.begin();) {
    --it;
    if (*it && (*it)->m_iId == id) {
      m_pCharacterPersistList.erase(it);
      return;
    }
  }
}

// The count includes the player, so 1 means the player alone; an empty roster counts 0 and gives
// false.
bool PersistManager::PlayerNotHaveMate() const { return GetMateAIAndPlayerCount() == 1; }

std::int32_t PersistManager::GetMateAIAndPlayerCount() const {
  return static_cast<std::int32_t>(std::count_if(m_pCharacterPersistList.begin(), m_pCharacterPersistList.end(),
                                                 [](const auto& c) { return c && IsPlayerRosterId(c->m_iId); }));
}

std::int32_t PersistManager::MateCount(bool includeHidden) const {
  return static_cast<std::int32_t>(std::count_if(
      m_pCharacterPersistList.begin(), m_pCharacterPersistList.end(),
      [includeHidden](const auto& c) { return c && IsMateId(c->m_iId) && (includeHidden || !c->Hidden); }));
}

std::int32_t PersistManager::GeneratorMateId() const {
  std::int32_t smallest = 0;  // the player's id: a mate id is always below it
  for (const auto& c : m_pCharacterPersistList)
    if (c && !IsReservePlayerId(c->m_iId)) smallest = std::min(smallest, c->m_iId);
  // Gaps are not filled at first: ids 0, -1 and -3 give -4. Once -19999 is held, the loop below
  // searches from -1 downward and would give -2 for the same gap.
  if (smallest > kLowestMateId) return smallest - 1;
  // The band is used down to its end: the highest mate id nobody holds.
  for (std::int32_t id = -1; id >= kLowestMateId; --id)
    if (!FindCharacterPersist(id)) return id;
  eng::Log::Error("PersistManager: every mate id is taken");
  return -1;
}

ECharacterType PersistManager::SelectedHero() const {
  if (m_pCharacterPersistList.empty() || !m_pCharacterPersistList.front() ||
      m_pCharacterPersistList.front()->m_eCharacterType == ECharacterType{})
    return ECharacterType::EriSchooluniform;
  // The roster stores the chosen type, and the higher grade is worked out on each call, so a grade
  // added to the hero list shows without changing the roster.
  return FindMaxGradeCharacterType(m_pCharacterPersistList.front()->m_eCharacterType);
}

void PersistManager::SetSelectedHero(ECharacterType value) {
  if (m_pCharacterPersistList.empty() || !m_pCharacterPersistList.front()) return;
  m_pCharacterPersistList.front()->m_eCharacterType = value == ECharacterType::None ? ECharacterType::EriSchooluniform : value;
}

ECharacterType PersistManager::FindMaxGradeCharacterType(ECharacterType type) const {
  ECharacterType current = type;
  // Climbs in a single pass, so each next grade must stand later in the list than the one below
  // it. With three grades listed in rising order, starting from the first ends at the third.
  for (ECharacterType hero : m_pHeroPersistList)
    if (hero == GameUtil::HigherGradeCharacterType(current)) current = hero;
  return current;
}

Unit* PersistManager::FindRole(std::int32_t id) const {
  SaveMatch* match = RunningMatch();
  if (!match) return nullptr;
  std::vector<eng::Handle<Unit>> usable;
  // Searches the usable characters, whereas RefreshSaveRoleList goes through the team's
  // characters, so the two can answer differently for one id.
  match->UsableCharacters(match->PlayerTeam(), usable);
  for (const auto& unit : usable) {
    const auto* c = dynamic_cast<const SaveCharacter*>(unit.Get());
    if (c && c->SaveId() == id) return c->IsSaveRole() ? unit.Get() : nullptr;
  }
  return nullptr;
}

std::shared_ptr<TownPersist> PersistManager::FindCurrentTownPersist() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return nullptr;
  const auto key = static_cast<std::int32_t>(gm->m_eTown);
  if (auto* found = m_pTownPersistDict.Find(key)) return *found;
  const auto* initial = StaticInfo::Instance().m_pTownInitialData.Find(gm->m_eTown);
  if (!initial || !*initial) {
    eng::Log::Warning("PersistManager: town ", EnumName(gm->m_eTown), " has no initial record");
    return nullptr;
  }
  // A copy of the initial record, so that later changes to the town do not reach the shared static
  // data.
  auto town = std::make_shared<TownPersist>(**initial);
  // The dictionary and the caller share one object: what the caller changes in it is what the next
  // save stores.
  m_pTownPersistDict.Add(key, town);
  return town;
}

}  // namespace hw
