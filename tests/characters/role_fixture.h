#pragma once
// Roles in the sandbox: the character templates carry role bodies while the fixture lives, a
// pop-message panel listens, and a hand-held item stands in for the items layer.

#include <string>
#include <vector>

#include "characters/character_templates.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "foundation/ui/ui_manager.h"
#include "engine/ui/graphic.h"
#include "sandbox_fixture.h"

namespace characters_testing {

// An item in hand that counts what the role asks of it.
struct FakeItem : hw::IRoleItem {
  hw::ItemInitial record;
  int prepared = 0, charging = 0, ended = 0;
  bool fullBody = false, gun = false, building = false;
  float reload = kIdleReloadTime;
  const hw::ItemInitial* RoleItemInitial() const override { return &record; }
  void OnChargePrepare() override { ++prepared; }
  void OnCharging() override { ++charging; }
  void OnChargeEnd() override { ++ended; }
  bool PlaysFullBodyAnimation() const override { return fullBody; }
  float CurrentReloadTime() const override { return reload; }
  bool IsGun() const override { return gun; }
  bool IsBuilding() const override { return building; }
};

class RoleTest : public SandboxTest {
 protected:
  RoleTest() : SandboxTest(1.f / 30.f, true), savedItem(hw::Role::s_itemInHand) {
    ui = sandbox->engine().CreateObject("Ui")->AddComponent<hw::UIManager>();
    hw::Role::s_itemInHand = [this](hw::Character&) -> hw::IRoleItem* { return inHand; };
  }
  ~RoleTest() override { hw::Role::s_itemInHand = savedItem; }

  hw::Role* SpawnRole(const eng::Vector3& at, bool player, hw::ECharacterType type = hw::ECharacterType::Soldier) {
    // A saved role with an empty backpack: the tests give what they need.
    static const std::vector<hw::StackItem> kNoSlots;
    auto* role = dynamic_cast<hw::Role*>(sandbox->Spawn(type, hw::ETeam::TeamA, at, player, &kNoSlots));
    EXPECT_NE(role, nullptr);
    return role;
  }
  // The pop message shown and those waiting, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    if (ui->m_bPopMessageShowing && ui->m_pPopMessageText) out.push_back(ui->m_pPopMessageText->text());
    for (const auto& r : ui->m_pPopMessageQueue) out.push_back(r.m_sText);
    return out;
  }
  void ClearMessages() {
    ui->m_pPopMessageQueue.clear();
    ui->m_bPopMessageShowing = false;
  }

  std::function<hw::IRoleItem*(hw::Character&)> savedItem;
  hw::UIManager* ui = nullptr;
  FakeItem item;
  hw::IRoleItem* inHand = nullptr;
};

}  // namespace characters_testing
