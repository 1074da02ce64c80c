#pragma once
// A fresh static state per test: new instance, the engine's layer table back to its start, the
// class-level values the registry writes reset, then Init as the boot sequence runs it.

#include <gtest/gtest.h>

#include <memory>

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/static_info.h"
#include "engine/core/layers.h"

namespace testing_support {

class StaticInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hw::Singleton<hw::StaticInfo>::ResetForTests();
    eng::Layers::ResetForTests();
    hw::StaticInfo::MaxItemPrice = 0;
    hw::StaticInfo::Instance().Init();
  }
  void TearDown() override {
    hw::Singleton<hw::StaticInfo>::ResetForTests();
    eng::Layers::ResetForTests();
    hw::StaticInfo::MaxItemPrice = 0;
  }

  static hw::StaticInfo& info() { return hw::StaticInfo::Instance(); }

  // Registers a record of the type and answers it for further setting.
  static hw::ItemInitial& Register(hw::EItemType type) {
    auto record = std::make_shared<hw::ItemInitial>();
    record->m_eItemType = type;
    hw::ItemInitial& r = *record;
    hw::RegisterItemInitial(std::move(record));
    return r;
  }
};

}  // namespace testing_support
