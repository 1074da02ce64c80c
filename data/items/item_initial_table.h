#pragma once
// The item table: builds the record of every registered item type at start-up, in a fixed
// order, and puts it into the item registry of the static state; ends with the registry's
// final pass. Names and descriptions are fetched in the language current at that moment and
// keep it for the run.

#include <memory>

#include "foundation/singleton.h"

namespace hw {

class ComplexParam;
class ItemInitial;

class ItemInitialTable : public Singleton<ItemInitialTable> {
 public:
  // Attack parameters shared by reference among the swords, spears, halberds, knives, axes and
  // bows; RegisterItems sets their animation speeds (A 0.47, B 0.7, C 0.3).
  std::shared_ptr<ComplexParam> m_pPresetA;
  std::shared_ptr<ComplexParam> m_pPresetB;
  std::shared_ptr<ComplexParam> m_pPresetC;
  // Never registered nor filled: the record every treasure box takes, with the constructor's
  // values only.
  std::shared_ptr<const ItemInitial> m_pEmptyItemInitial;

  // Builds and registers all records, then runs the final pass. Once per run: when a type is
  // already registered the build stops there (logged) and the final pass does not run.
  void RegisterItems();

 private:
  friend class Singleton<ItemInitialTable>;
  ItemInitialTable();
};

}  // namespace hw
