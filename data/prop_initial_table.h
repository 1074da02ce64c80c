#pragma once
// The prop table: every rigid-body prop type with its record, built once at start-up.

namespace hw {

class PropInitialTable {
 public:
  static void RegisterRigidbodyProps() {}
};

}  // namespace hw
