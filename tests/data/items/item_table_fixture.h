#pragma once
// The item table built once, in a chosen language, on a fresh static state; tests only read it.

#include <gtest/gtest.h>

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/items/item_initial_table.h"
#include "data/static_info.h"
#include "engine/core/layers.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"

namespace testing_support {

inline void ResetItemTable() {
  hw::Singleton<hw::ItemInitialTable>::ResetForTests();
  hw::Singleton<hw::StaticInfo>::ResetForTests();
  eng::Layers::ResetForTests();
  hw::StaticInfo::MaxItemPrice = 0;
}

// Builds the table as the boot sequence does: language first, then the static state, then the
// items. The language in force before is restored by Restore.
class ItemTableBuild {
 public:
  explicit ItemTableBuild(hw::Language language) : previousLanguage_(hw::TextTable::CurrentLanguage()) {
    ResetItemTable();
    hw::TextTable::SetCurrentLanguage(static_cast<int>(language));
    hw::StaticInfo::Instance().Init();
    hw::ItemInitialTable::Instance().RegisterItems();
  }
  void Restore() const {
    ResetItemTable();
    hw::TextTable::SetCurrentLanguage(previousLanguage_);
  }

 private:
  int previousLanguage_;
};

class ItemTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { build_ = new ItemTableBuild(hw::Language::English); }
  static void TearDownTestSuite() {
    build_->Restore();
    delete build_;
    build_ = nullptr;
  }

  // The record of the type; a failed expectation and an empty record when there is none.
  static const hw::ItemInitial& Item(hw::EItemType type) {
    static const hw::ItemInitial kMissing;
    const hw::ItemInitial* record = hw::FindItemInitial(type);
    EXPECT_NE(record, nullptr) << hw::EnumName(type) << " has no record";
    return record ? *record : kMissing;
  }
  static const hw::ItemInitialTable& Table() { return hw::ItemInitialTable::Instance(); }

 private:
  static inline ItemTableBuild* build_ = nullptr;
};

}  // namespace testing_support
