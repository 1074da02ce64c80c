#pragma once
// The magic table: every grade of every magic family as a Magic record, in the static state's
// magic dictionary (StaticInfo::m_pMagicInitialData), keyed by its type. The boot sequence builds
// it once, right after StaticInfo::Init and before the item table, whose records name magics.
// The records are shared and never change afterwards: characters' slots hold their attack
// parameters by reference.

#include <memory>

#include "data/enums/magics.h"
#include "foundation/ordered_dict.h"
#include "foundation/singleton.h"

namespace hw {

class Magic;
struct MagicFamilyRow;

using MagicDict = OrderedDict<EMagicType, std::shared_ptr<Magic>>;

class MagicInitialTable : public Singleton<MagicInitialTable> {
 public:
  // Builds all records into the static state's dictionary, family by family, Gray to Yellow.
  // Names and descriptions are taken in the current language. The table is built once: when the
  // dictionary already holds records nothing is added (logged) and the answer is false.
  bool RegisterMagics();

  // The records RegisterMagics makes, added to the given dictionary in the same order. A type the
  // dictionary already holds keeps its record (logged). The runner builds a copy in the language
  // it is asked for with this.
  static void BuildMagics(MagicDict& into);
  // The record of one family in one grade level, 0 (Gray) to 6 (Yellow).
  static std::shared_ptr<Magic> BuildMagic(const MagicFamilyRow& row, int level);

 private:
  friend class Singleton<MagicInitialTable>;
  MagicInitialTable() = default;
};

}  // namespace hw
