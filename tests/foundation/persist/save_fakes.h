/*
 * Answers the save code's questions about a running match from public fields that a test fills in,
 * with no game logic in between. FakeMatch hands out handles to units, and FakeRole and FakeBuild
 * are units that also implement the interface their saved values are read through. Most overrides
 * return a field as it is; the exceptions are the lists filtered by team and the optional queue.
 */
#pragma once
// A match, roles and built objects as the save sees them: plain components with the values a
// test sets.

#include <vector>

#include "data/stack_item.h"
#include "engine/core/component.h"
#include "foundation/persist/save_sources.h"
#include "foundation/unit.h"

namespace testing_support {

// Being a Unit lets a role sit in FakeMatch's handle lists, and being a SaveCharacter supplies its
// values.
class FakeRole : public hw::Unit, public hw::SaveCharacter {
 public:
  std::int32_t id = 0;
  bool role = true, dog = false, localPlayer = false;
  float health = 100.f, stamina = 5.f, mana = 50.f, hunger = 0.5f, thirst = 0.25f, yaw = 0.f;
  eng::Vector3 position{0.f};
  std::vector<hw::StackItem> backpack;
  std::int32_t baseBackPack = 10;

  std::int32_t SaveId() const override { return id; }
  bool IsSaveRole() const override { return role; }
  bool IsTurnedIntoDog() const override { return dog; }
  bool IsLocalPlayer() const override { return localPlayer; }
  float SaveHealth() const override { return health; }
  float SaveStamina() const override { return stamina; }
  float SaveMana() const override { return mana; }
  float SaveHunger() const override { return hunger; }
  float SaveThirst() const override { return thirst; }
  eng::Vector3 SavePosition() override { return position; }
  float SaveYaw() const override { return yaw; }
  // Returns the role's own vector, so changes made through the pointer show up in the test's
  // field. It is never null, even when the backpack is empty.
  std::vector<hw::StackItem>* SaveBackPack() override { return &backpack; }
  std::int32_t SaveBaseBackPackCount() const override { return baseBackPack; }
};

class FakeBuild : public hw::Unit, public hw::SaveBuild {
 public:
  std::int32_t id = 0;
  hw::EItemType item = hw::EItemType::None, product = hw::EItemType::None;
  float makeTime = 0.f;
  eng::Vector3 position{0.f}, euler{0.f};
  bool hasQueue = false;
  std::vector<hw::StackItem> queue, store;

  std::int32_t SaveId() const override { return id; }
  hw::EItemType SaveItemType() const override { return item; }
  hw::EItemType SaveProductType() const override { return product; }
  float SaveMakeTime() const override { return makeTime; }
  eng::Vector3 SavePosition() override { return position; }
  eng::Vector3 SaveEulerAngles() const override { return euler; }
  // Null means that the object has no queue at all, which differs from a queue with nothing in it.
  // The store list below is never null.
  const std::vector<hw::StackItem>* SaveQueueList() const override { return hasQueue ? &queue : nullptr; }
  const std::vector<hw::StackItem>* SaveStackList() const override { return &store; }
};

class FakeMatch : public eng::Component, public hw::SaveMatch {
 public:
  bool hasPlayer = true, buildRecordLoaded = false;
  hw::ETeam team = hw::ETeam::TeamA;
  std::vector<eng::Handle<hw::Unit>> characters, usable, builds;
  // Not owned: the vector it points to has to outlive its use here. Null stands for no backpack to
  // offer.
  const std::vector<hw::StackItem>* selectedBackPack = nullptr;
  std::vector<hw::SaveQuestCounts> quests;

  bool HasPlayer() const override { return hasPlayer; }
  hw::ETeam PlayerTeam() const override { return team; }
  // Replaces what out held before. Any team other than the player's gets an empty list.
  void TeamCharacters(hw::ETeam t, std::vector<eng::Handle<hw::Unit>>& out) override {
    out = t == team ? characters : std::vector<eng::Handle<hw::Unit>>{};
  }
  // A list of its own, not derived from characters; a test that needs both has to fill both.
  void UsableCharacters(hw::ETeam t, std::vector<eng::Handle<hw::Unit>>& out) override {
    out = t == team ? usable : std::vector<eng::Handle<hw::Unit>>{};
  }
  void Builds(std::vector<eng::Handle<hw::Unit>>& out) override { out = builds; }
  bool BuildRecordLoaded() const override { return buildRecordLoaded; }
  const std::vector<hw::StackItem>* SelectedCharacterBackPack() override { return selectedBackPack; }
  void PlayerQuests(std::vector<hw::SaveQuestCounts>& out) override { out = quests; }
};

}  // namespace testing_support
