#pragma once
// The character and vehicle tables, built once at start-up in this order: the vehicle table,
// the first placeholder table, the character records, the second placeholder table.

namespace hw {

class VehicleInitialTable {
 public:
  static void Build() {}
};

class PlaceholderTableA {
 public:
  static void Init() {}
};

class BaseCharacterInitials {
 public:
  static void Build() {}
};

class PlaceholderTableB {
 public:
  static void Init() {}
};

}  // namespace hw
