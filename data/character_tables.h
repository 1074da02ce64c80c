#pragma once
// The character and vehicle tables, built once at start-up in this order: the vehicle table,
// the first placeholder table, the character records, the second placeholder table. The records
// go into the static state's dictionaries (StaticInfo::m_pVehicleInitialData,
// m_pCharacterInitialData), keyed by type, and are shared and never changed afterwards.

#include <memory>

#include "data/enums/character_types.h"
#include "data/enums/vehicle_types.h"
#include "foundation/ordered_dict.h"
#include "foundation/singleton.h"

namespace hw {

class CharacterInitial;
class VehicleData;

using CharacterDict = OrderedDict<ECharacterType, std::shared_ptr<CharacterInitial>>;
using VehicleDict = OrderedDict<EVehicleType, std::shared_ptr<VehicleData>>;

class VehicleInitialTable : public Singleton<VehicleInitialTable> {
 public:
  // The tank and the helicopter. Built once: a second call adds nothing (logged) and answers
  // false.
  bool Build();
  // The same records into the given dictionary, names in the current language (the runner).
  static void BuildVehicles(VehicleDict& into);

 private:
  friend class Singleton<VehicleInitialTable>;
  VehicleInitialTable() = default;
};

// Start-up steps that only make sure the static state exists; they build nothing.
class PlaceholderTableA : public Singleton<PlaceholderTableA> {
 public:
  void Init();

 private:
  friend class Singleton<PlaceholderTableA>;
  PlaceholderTableA() = default;
};

class BaseCharacterInitials : public Singleton<BaseCharacterInitials> {
 public:
  // One record per character type but None and End, in build order. Built once: a second call
  // adds nothing (logged) and answers false.
  bool Build();
  // The same records into the given dictionary, names in the current language (the runner).
  static void BuildCharacters(CharacterDict& into);

 private:
  friend class Singleton<BaseCharacterInitials>;
  BaseCharacterInitials() = default;
};

class PlaceholderTableB : public Singleton<PlaceholderTableB> {
 public:
  void Init();

 private:
  friend class Singleton<PlaceholderTableB>;
  PlaceholderTableB() = default;
};

}  // namespace hw
