#pragma once
// Reading the stored save text into a save record, tolerantly, and checking what the game then
// trusts. The reader never throws and nothing it reads can reach out of an array:
//   - members absent, extra or of the wrong type, numbers out of range, enumeration values the
//     game does not declare, dictionary arrays of unequal length and repeated keys are reported
//     and keep the record's defaults (engine/serial/json_record.h);
//   - every slot list is re-derived: index from the position, record through the type setter; a
//     type without item record or a count below 1 empties the slot, wear is clamped to 0 and the
//     record's maximum, an empty slot holds count 0, wear 0 and no equip flag;
//   - roster and town characters of type None are dropped (dead entries), as are types without
//     character record; teams outside None, TeamA and TeamB become None; troop and hero lists
//     lose types that are not characters; a roster without the player's record (id 0) gets a
//     new one in front;
//   - formulas, blacksmith offers, quests, teleport destinations, towns, team records and build
//     records whose keys or values the game does not know are skipped.
// Checks against the item and character tables are made only when the table has been built (a
// program that did not build it must not empty every slot or drop every character).

#include <string>
#include <string_view>
#include <vector>

namespace hw {

class PersistDataList;
class StackItem;

enum class SaveTextStatus {
  Loaded,          // a save record, possibly with problems mended
  NotParsed,       // not JSON, or past the reader's limits
  NotASaveRecord,  // JSON, but not an object holding the roster list
};

struct SaveProblem {
  std::string pointer;  // JSON pointer into the stored text ("" for the whole record)
  std::string detail;
};

struct SaveReadReport {
  SaveTextStatus status = SaveTextStatus::NotParsed;
  std::string error;  // why the text was refused
  std::vector<SaveProblem> problems;  // what was mended or skipped
  bool loaded() const { return status == SaveTextStatus::Loaded; }
};

// Reads the text into a fresh record. When the status is not Loaded, `out` is left as it was.
SaveReadReport ReadSaveText(std::string_view text, PersistDataList& out);

// Re-derives one slot at its position (see above). Problems go to `problems` when given, under
// the slot's pointer `at`.
void RederiveSlot(StackItem& slot, int index, std::vector<SaveProblem>* problems = nullptr, const std::string& at = {});
void RederiveSlots(std::vector<StackItem>& slots, std::vector<SaveProblem>* problems = nullptr,
                   const std::string& at = {});

// "pointer: detail" per problem.
std::string ProblemText(const SaveProblem& problem);

}  // namespace hw
