/*
 * Turns save text into a PersistDataList that fits the game's enums and tables, and lists what had
 * to be changed. ReadSaveText parses the text, tests its outer shape, maps it onto a record and
 * passes that to Checker, which repairs or drops bad values in place. Mapping and checking add to
 * one problem list, each entry with the path of the value in the text. Only a text that cannot be
 * parsed or has no roster list is refused. While the item or character table is still empty, types
 * are checked against their enum alone.
 */
#include "foundation/persist/save_reader.h"

#include <algorithm>
#include <utility>

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/static_info.h"
#include "engine/serial/json_record.h"
#include "foundation/enum_traits.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/persist_services.h"

namespace hw {
namespace {

using eng::serial::PointerToken;

// A real save is well below a megabyte and some forty thousand values; the limits leave room
// for many times that and keep a hostile text from unfolding into gigabytes.
constexpr eng::serial::ReadLimits kSaveLimits{16u << 20, 32, 1u << 20};

// Member and Index build the path of a value step by step: Index(Member("/m_pTownPersistDict",
// "m_Keys"), 2) gives "/m_pTownPersistDict/m_Keys/2".
std::string Member(const std::string& at, std::string_view name) { return at + "/" + PointerToken(name); }
std::string Index(const std::string& at, std::size_t i) { return at + "/" + std::to_string(i); }

// Falls back on the number, so a value outside the enum can still be told apart in a report.
std::string ItemName(EItemType type) {
  const std::string_view name = EnumName(type);
  return name.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(name);
}

// An empty table counts as not built; without this test KnownItem would refuse each item and a
// load at that moment would empty all slots.
bool ItemTableBuilt() { return !StaticInfo::Instance().m_pItemInitialData.empty(); }

// Whether the type can stand in a slot, formula or offer: declared, not None, and with a record
// once the item table exists.
bool KnownItem(EItemType type) {
  if (type == EItemType::None || !IsDeclared(type)) return false;
  return !ItemTableBuilt() || StaticInfo::Instance().m_pItemInitialData.Contains(type);
}

// Whether a character type is known: not None, and with a character record when the character
// table can be asked.
bool KnownCharacter(ECharacterType type) {
  // End is ruled out beside None, whatever IsDeclared says of it.
  if (type == ECharacterType::None || type == ECharacterType::End || !IsDeclared(type)) return false;
  return !PersistServices::CharacterTableBuilt() || PersistServices::CharacterStart(type).has_value();
}

// The enum may hold a number from the text that matches no team, so the accepted values are
// compared one by one.
bool ValidTeam(ETeam team) { return team == ETeam::None || team == ETeam::TeamA || team == ETeam::TeamB; }

bool KnownSceneValue(std::int32_t value) { return PersistServices::IsSceneNameValue(value); }

// Walks a record top down and changes it in place, handing the path along as "at". It appends to
// the caller's problem list by reference, so that list must outlive it.
class Checker {
 public:
  explicit Checker(std::vector<SaveProblem>& problems) : problems_(problems) {}

  // Past the limit only the report is lost: callers drop or repair the value regardless.
  void Report(std::string at, std::string detail) {
    // A hostile text could hold millions of bad values; the first thousand tell the story.
    if (problems_.size() < 1000) problems_.push_back({std::move(at), std::move(detail)});
  }

  // Expects a character whose type has already passed KnownCharacter; only the slots, team and
  // troops are checked here.
  void Character(CharacterPersist& c, const std::string& at) {
    RederiveSlots(c.m_pBackPackDataList, &problems_, Member(at, "m_pBackPackDataList"));
    Team(c.Tm, Member(at, "Tm"));
    Troops(c.FlLi, Member(at, "FlLi"));
  }

  void Team(ETeam& team, const std::string& at) {
    if (ValidTeam(team)) return;
    Report(at, "team " + std::to_string(static_cast<std::int32_t>(team)) + " is not a team: set to None");
    team = ETeam::None;
  }

  void Troops(std::vector<ECharacterType>& types, const std::string& at) {
    EraseUnknown(types, at, [](ECharacterType t) { return KnownCharacter(t); }, [](ECharacterType t) {
      return "character type " + std::to_string(static_cast<std::int32_t>(t)) + " is not a character: left out";
    });
  }

  // Drops dead entries (type None) silently and unknown types with a report; checks the rest.
  void Characters(CharacterPersistPtrs& list, const std::string& at) {
    CharacterPersistPtrs kept;
    kept.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto& c = list[i];
      // Null entries go here as well, because the search for the player in Record dereferences
      // each entry that is kept.
      if (!c || c->m_eCharacterType == ECharacterType{}) continue;
      if (!KnownCharacter(c->m_eCharacterType)) {
        // The path uses the position before any removal. With a dead entry at 0, an unknown type
        // at 1 and a good one at 2, the report names 1 and the good one moves to 0.
        Report(Index(at, i), "character type " + std::to_string(static_cast<std::int32_t>(c->m_eCharacterType)) +
                                 " has no character record: the character is left out");
        continue;
      }
      Character(*c, Index(at, i));
      kept.push_back(std::move(c));
    }
    list = std::move(kept);
  }

  // Keeps the order of the accepted entries. "why" is called only for a refused entry, which has
  // not been moved from and can still be described.
  template <class T, class Keep, class Why>
  void EraseUnknown(std::vector<T>& list, const std::string& at, Keep keep, Why why) {
    std::vector<T> kept;
    kept.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (keep(list[i])) kept.push_back(std::move(list[i]));
      else Report(Index(at, i), why(list[i]));
    }
    list = std::move(kept);
  }

  // Dictionaries are rebuilt in order without the entries that fail; the pointer names the key.
  template <class Dict, class Keep, class Check>
  void FilterDict(Dict& dict, const std::string& at, Keep keep, Check check) {
    Dict kept;
    std::size_t i = 0;
    for (auto& [key, value] : dict) {
      const std::string keyAt = Index(Member(at, "m_Keys"), i);
      const std::string valueAt = Index(Member(at, "m_Values"), i);
      // Counted before the possible skip, so the paths of later entries still match their places
      // in the stored lists.
      ++i;
      std::string why;
      if (!keep(key, value, why)) {
        Report(keyAt, why);
        continue;
      }
      // Runs only for entries whose key passed, so the contents of a dropped entry add no further
      // reports.
      check(value, valueAt);
      kept.Add(key, std::move(value));
    }
    dict = std::move(kept);
  }

  void Record(PersistDataList& r) {
    Characters(r.m_pCharacterPersistList, "/m_pCharacterPersistList");
    // Has to follow Characters: a player record with an unknown type is dropped there, and only a
    // search afterwards notices that id 0 is gone.
    const bool hasPlayer = std::any_of(r.m_pCharacterPersistList.begin(), r.m_pCharacterPersistList.end(),
                                       [](const auto& c) { return c->m_iId == 0; });
    if (!hasPlayer) {
      Report("/m_pCharacterPersistList", "no record of the player (id 0): a new one is made");
      // The new record goes to the front, ahead of the mates that were kept.
      r.m_pCharacterPersistList.insert(r.m_pCharacterPersistList.begin(), NewPlayerRecord());
    }
    RederiveSlots(r.m_pDepositoryPersistList, &problems_, "/m_pDepositoryPersistList");
    RederiveSlots(r.m_pLostItemPersistList, &problems_, "/m_pLostItemPersistList");

    FilterDict(r.m_pBlackSmithPersistDict, "/m_pBlackSmithPersistDict",
               [](EItemType key, EItemType value, std::string& why) {
                 // One unknown side is enough to drop the pair, since an offer needs both its base
                 // type and its graded type.
                 if (KnownItem(key) && KnownItem(value)) return true;
                 why = "offer " + ItemName(key) + " -> " + ItemName(value) + " names an unknown item: left out";
                 return false;
               },
               [](EItemType&, const std::string&) {});
    Troops(r.m_pHeroPersistList, "/m_pHeroPersistList");
    EraseUnknown(r.m_pFormulaPersistList, "/m_pFormulaPersistList", KnownItem,
                 [](EItemType t) { return "formula " + ItemName(t) + " is not an item with a record: left out"; });

    // Shared by both quest lists and the quest dictionary below, so the three accept the same
    // quests.
    const auto knownQuest = [](EQuestType q) { return q != EQuestType::None && q != EQuestType::End && IsDeclared(q); };
    const auto questWhy = [](EQuestType q) {
      return "quest " + std::to_string(static_cast<std::int32_t>(q)) + " is not a quest: left out";
    };
    EraseUnknown(r.m_pCompleteQuestPersistList, "/m_pCompleteQuestPersistList", knownQuest, questWhy);
    EraseUnknown(r.m_pRunningQuestPersistList, "/m_pRunningQuestPersistList", knownQuest, questWhy);
    EraseUnknown(r.m_pTransmitScenePersistList, "/m_pTransmitScenePersistList",
                 [](std::int32_t t) { return IsDeclared(static_cast<ETown>(t)); },
                 [](std::int32_t t) { return "teleport destination " + std::to_string(t) + " is not a town: left out"; });

    FilterDict(r.m_pTownPersistDict, "/m_pTownPersistDict",
               [](std::int32_t key, const std::shared_ptr<TownPersist>&, std::string& why) {
                 if (IsDeclared(static_cast<ETown>(key))) return true;
                 why = "town " + std::to_string(key) + " is not a town: left out";
                 return false;
               },
               [this](std::shared_ptr<TownPersist>& town, const std::string& at) {
                 Team(town->Tm, Member(at, "Tm"));
                 Troops(town->FlLi, Member(at, "FlLi"));
                 // Visit does not cover this member, so the text cannot supply it; it starts at 0.
                 town->m_fMight = 0.f;
                 // Stationed characters follow the same rules as the roster, except that no player
                 // record is added when id 0 is absent.
                 Characters(town->CharacterPersistList, Member(at, "CharacterPersistList"));
               });
    FilterDict(r.m_pCountryPersistDict, "/m_pCountryPersistDict",
               [](ETeam key, const CountryPersist&, std::string& why) {
                 // None passes ValidTeam, so an entry under that key is kept.
                 if (ValidTeam(key)) return true;
                 why = "team " + std::to_string(static_cast<std::int32_t>(key)) + " is not a team: left out";
                 return false;
               },
               [](CountryPersist&, const std::string&) {});
    FilterDict(r.m_pBuildPersistDict, "/m_pBuildPersistDict",
               [](std::int32_t key, const BuildPersist&, std::string& why) {
                 if (KnownSceneValue(key)) return true;
                 why = "scene " + std::to_string(key) + " is not a map with build records: left out";
                 return false;
               },
               [this](BuildPersist& build, const std::string& at) { Deploys(build, at); });
    FilterDict(r.m_pQuestPersistDict, "/m_pQuestPersistDict",
               [&](EQuestType key, const QuestPersist&, std::string& why) {
                 if (knownQuest(key)) return true;
                 why = questWhy(key);
                 return false;
               },
               [](QuestPersist&, const std::string&) {});
  }

  // An object cannot stand without the item it was built from, so an unknown ItemType drops it
  // whole, while an unknown product is only reset and the object stays.
  void Deploys(BuildPersist& build, const std::string& at) {
    const std::string listAt = Member(at, "m_pDeployPersistList");
    std::vector<DeployPersist> kept;
    kept.reserve(build.m_pDeployPersistList.size());
    for (std::size_t i = 0; i < build.m_pDeployPersistList.size(); ++i) {
      DeployPersist& d = build.m_pDeployPersistList[i];
      const std::string dAt = Index(listAt, i);
      if (!KnownItem(d.ItemType)) {
        Report(dAt, "built object of item " + ItemName(d.ItemType) + " is not an item with a record: left out");
        continue;
      }
      // None is allowed here and means no product; it needs its own test because KnownItem refuses
      // it.
      if (d.ProductType != EItemType::None && !KnownItem(d.ProductType)) {
        Report(Member(dAt, "ProductType"), "product " + ItemName(d.ProductType) + " is unknown: set to None");
        d.ProductType = EItemType::None;
      }
      RederiveSlots(d.QueueItemList, &problems_, Member(dAt, "QueueItemList"));
      RederiveSlots(d.StackItemList, &problems_, Member(dAt, "StackItemList"));
      kept.push_back(std::move(d));
    }
    build.m_pDeployPersistList = std::move(kept);
  }

 private:
  std::vector<SaveProblem>& problems_;
};

}  // namespace

// Brings one slot into a consistent state: it saves the stored values, clears the slot, looks the
// item record up again and puts the values back within their limits. "problems" may be null; the
// repairs are then made without a report.
void RederiveSlot(StackItem& slot, int index, std::vector<SaveProblem>* problems, const std::string& at) {
  auto report = [&](std::string detail) {
    if (problems && problems->size() < 1000) problems->push_back({at, std::move(detail)});
  };
  // Leaves m_iIndex alone, so an emptied slot keeps its place in the list.
  auto empty = [&] {
    slot.m_eItemType = EItemType::None;
    slot.m_pItemInitial = nullptr;
    slot.m_pItem.Reset();
    slot.m_iCount = 0;
    slot.m_iEndure = 0;
    slot.m_bEquip = false;
  };
  // Copied first, because empty() wipes the slot before these values are put back.
  const EItemType type = slot.m_eItemType;
  const std::int32_t count = slot.m_iCount;
  const std::int32_t endure = slot.m_iEndure;
  const bool equip = slot.m_bEquip;
  // The position in the list decides, whatever index the slot held. Set ahead of the early
  // returns, so emptied slots get it too.
  slot.m_iIndex = index;
  if (type == EItemType::None) {
    if (count != 0 || endure != 0 || equip) report("an empty slot with a count, wear or equip flag: cleared");
    empty();
    return;
  }
  if (!KnownItem(type)) {
    report("item " + ItemName(type) + " has no item record: the slot is emptied");
    empty();
    return;
  }
  if (count < 1) {
    report("count " + std::to_string(count) + " of " + ItemName(type) + " is below 1: the slot is emptied");
    empty();
    return;
  }
  // Through the setter, as a slot of the game gets its record: None first forces the look-up.
  empty();
  if (ItemTableBuilt()) {
    slot.SetItemType(type);
  } else {
    slot.m_eItemType = type;  // no table to look the record up in: keep the type as it was
  }
  // Put back only after the type is set, since empty() has zeroed both.
  slot.m_iCount = count;
  slot.m_iEndure = endure;
  if (slot.m_pItemInitial) {
    const std::int32_t max = slot.MaxEndure();
    // With a maximum of 50, wear 80 becomes 50 and -5 becomes 0. The inner max keeps the upper
    // bound from falling below 0, which std::clamp requires.
    const std::int32_t clamped = std::clamp(endure, 0, std::max(max, 0));
    if (clamped != endure) {
      report("wear " + std::to_string(endure) + " of " + ItemName(type) + " is outside 0 to " + std::to_string(max) +
             ": set to " + std::to_string(clamped));
      slot.m_iEndure = clamped;
    }
  } else if (endure < 0) {
    report("wear " + std::to_string(endure) + " is below 0: set to 0");
    slot.m_iEndure = 0;
  }
  slot.m_bEquip = equip;
}

void RederiveSlots(std::vector<StackItem>& slots, std::vector<SaveProblem>* problems, const std::string& at) {
  for (std::size_t i = 0; i < slots.size(); ++i) RederiveSlot(slots[i], static_cast<int>(i), problems, Index(at, i));
}

// Writes "out" only when the result is Loaded; on the two refusals it keeps its former contents.
SaveReadReport ReadSaveText(std::string_view text, PersistDataList& out) {
  SaveReadReport report;
  eng::serial::Json json;
  eng::serial::ReadResult parse;
  if (!eng::serial::detail::ParseText(text, kSaveLimits, json, parse)) {
    report.status = SaveTextStatus::NotParsed;
    report.error = parse.error;
    return report;
  }
  const auto roster = json.is_object() ? json.find("m_pCharacterPersistList") : json.end();
  // An empty roster array passes, and Checker then adds the player. A missing roster is refused,
  // so an unrelated JSON object does not load as a fresh save.
  if (!json.is_object() || roster == json.end() || !roster->is_array()) {
    report.status = SaveTextStatus::NotASaveRecord;
    report.error = json.is_object() ? "the object holds no roster list (m_pCharacterPersistList)"
                                    : std::string("the text holds ") + eng::serial::detail::JsonTypeName(json) +
                                          ", not a save record object";
    return report;
  }
  PersistDataList record;
  const eng::serial::ReadResult read = eng::serial::FromJson(json, record);
  // These entries come first and count towards the limit of 1000: with 1000 or more of them
  // Checker still repairs but reports nothing more.
  for (const auto& issue : read.issues)
    report.problems.push_back({issue.pointer, std::string(eng::serial::IssueKindName(issue.kind)) + ": " + issue.detail});
  Checker(report.problems).Record(record);
  out = std::move(record);
  // Loaded does not mean unchanged; what was dropped or reset stands in report.problems.
  report.status = SaveTextStatus::Loaded;
  return report;
}

// A problem of the whole text has an empty pointer and is shown as "/", so the line never starts
// with a bare colon.
std::string ProblemText(const SaveProblem& problem) {
  return (problem.pointer.empty() ? std::string("/") : problem.pointer) + ": " + problem.detail;
}

}  // namespace hw
