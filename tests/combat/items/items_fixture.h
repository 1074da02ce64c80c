#pragma once
// Items in the sandbox: a role body made by hand (hands, back point, hidden slot, hips, head,
// feet, a physics body and a twelve-slot backpack; its own frame switched off), items from the
// match's pools by their templates, and the panel manager for pop messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character_services.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "combat/items/item_templates.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/graphic.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/ui/ui_manager.h"
#include "platform/sandbox_fixture.h"

namespace items_testing {

class ItemsTest : public sandbox_testing::SandboxFixture {
 protected:
  ItemsTest() { ui = sandbox->engine().CreateObject("Ui")->AddComponent<hw::UIManager>(); }
  ~ItemsTest() override {
    hw::CharacterServices::s_ui = {};
  }

  eng::GameObject* Child(const char* name, eng::GameObject& parent) {
    eng::GameObject* c = sandbox->engine().CreateObject(name);
    c->transform().SetParent(&parent.transform(), false);
    return c;
  }

  template <class R = hw::Role>
  R* MakeRole(bool player = false) {
    eng::GameObject* o = sandbox->engine().CreateObject("Role");
    eng::GameObject* hips = Child("Hips", *o);
    for (const char* side : {"Left", "Right"}) {
      eng::GameObject* thigh = Child((std::string(side) + "Thigh").c_str(), *hips);
      eng::GameObject* calf = Child((std::string(side) + "Calf").c_str(), *thigh);
      Child((std::string(side) + "Foot").c_str(), *calf);
    }
    auto* role = o->AddComponent<R>();
    role->m_pHip = hips;
    role->m_pHead = Child("Head", *o);
    role->m_pRightHand = Child("RightHand", *o);
    role->m_pLeftHand = Child("LeftHand", *o);
    role->m_pBackPack0 = Child("BackPack0", *o);
    role->m_pHiddenSlot = Child("HiddenSlot", *o);
    role->m_pMouthSlot = Child("Mouth", *o);
    role->m_pTailSlot = Child("Tail", *o);
    role->m_pCharacterController = o->AddComponent<eng::Rigidbody>();
    role->m_pCharacterController->SetUseGravity(false);
    role->m_iId = player ? hw::StaticInfo::PlayerId : hw::GameUtil::NextUniqueId();
    role->m_bIsVisable = true;
    for (int i = 0; i < 12; ++i) role->m_pBackPackDataList.emplace_back(i);
    role->SetEnabled(false);
    return role;
  }

  // A live item of the type in the role's slot, as a role's loadout makes it.
  hw::Item* Give(hw::Role& role, int slotIndex, hw::EItemType type, int count = 1) {
    hw::StackItem& slot = role.m_pBackPackDataList[static_cast<std::size_t>(slotIndex)];
    slot.SetItemType(type);
    slot.m_iCount = count;
    hw::Item* item = hw::TakeItemFromPool(type);
    EXPECT_NE(item, nullptr) << "no pooled item of " << static_cast<int>(type);
    if (item) item->Init(hw::GameUtil::NextUniqueId(), type, &role, &slot);
    return item;
  }

  bool Ownerless(const hw::Item& item) const {
    return sandbox->match().m_pAllNoOwnerItemHashSet.Contains(eng::Handle<hw::Item>(&item));
  }

  // The pop message shown and those waiting, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    if (ui->m_bPopMessageShowing && ui->m_pPopMessageText) out.push_back(ui->m_pPopMessageText->text());
    for (const auto& r : ui->m_pPopMessageQueue) out.push_back(r.m_sText);
    return out;
  }

  static const eng::Transform* ParentOf(const hw::Item& item) { return item.gameObject().transform().parent(); }

  hw::UIManager* ui = nullptr;
};

}  // namespace items_testing
