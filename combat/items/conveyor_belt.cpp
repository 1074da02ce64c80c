// The conveyor belt's carrying, hand-over and intake.
#include "combat/items/conveyor_belt.h"

#include <algorithm>

#include "combat/items/item_templates.h"
#include "combat/items/production.h"
#include "data/game_util_slots.h"
#include "engine/core/component_registry.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"

namespace hw {

namespace {

// A handle that still resolves isn't enough for a link: the building must also be active and
// deployed.
bool Live(const Build* b) { return b && b->m_bActiveGo && b->m_bIsDeployed; }

}  // namespace

// Times count down from eight, and the last entry is the newest good. With four carried, a last
// time of 5.9 leaves room and 6.0 doesn't; with five there is no room whatever the times.
bool ConveyorBelt::HasRoom(const std::vector<float>& times) {
  return times.size() < kRoomCount || (times.size() == kRoomCount && times[kRoomCount - 1] < kRoomTime);
}

void ConveyorBelt::DoDeploy() {
  Build::DoDeploy();
  // A missing anchor falls back to the belt's own position, so the link search still has a point
  // to start from.
  const auto anchor = [this](std::size_t i, eng::Vector3 fallback) {
    const eng::GameObject* a = i < m_pAnchorList.size() ? m_pAnchorList[i].Get() : nullptr;
    return a ? a->transform().position() : fallback;
  };
  m_vInputPos = anchor(0, transform().position());
  m_vOutputPos = anchor(1, transform().position());
  SetEnabled(true);
  // Fixed at deployment and not worked out again per frame, so turning the belt later would not
  // turn the flow.
  m_vConveyVelocity = transform().forward() * kSpeed;
}

void ConveyorBelt::OnPush() {
  Build::OnPush();
  for (auto it = m_pConveyItemList.rbegin(); it != m_pConveyItemList.rend(); ++it)
    if (Item* item = it->Get()) {
      // The link goes first: with it set, the item's RemoveFromGenerator would call back into
      // RemoveItem and change the list during this loop.
      item->m_pConveyorBelt.Reset();
      item->Collect();
    }
  m_pConveyItemList.clear();
  m_pConveyTimeList.clear();
  m_pInputBuild.Reset();
  m_pOutputBuild.Reset();
}

// The item and time lists are parallel, so an entry has to leave both or every later time would
// belong to the wrong good.
void ConveyorBelt::RemoveItem(std::size_t index) {
  if (index >= m_pConveyItemList.size()) return;
  m_pConveyItemList.erase(m_pConveyItemList.begin() + static_cast<std::ptrdiff_t>(index));
  m_pConveyTimeList.erase(m_pConveyTimeList.begin() + static_cast<std::ptrdiff_t>(index));
}

// Reached through the hook when a carried good is picked up; an item that isn't on this belt is
// ignored.
void ConveyorBelt::RemoveItem(Item& item) {
  const auto it = std::find(m_pConveyItemList.begin(), m_pConveyItemList.end(), eng::Handle<Item>(&item));
  if (it != m_pConveyItemList.end()) RemoveItem(static_cast<std::size_t>(it - m_pConveyItemList.begin()));
}

void ConveyorBelt::OnUpdate() {
  Build::OnUpdate();
  if (m_bIsDeployed) Step(GameManager::m_fDeltaTime);
}

// Goods join at the back of both lists with the full travel time, which keeps the leading good at
// index 0, as the spacing test in Step expects.
void ConveyorBelt::Carry(Item& item) {
  item.m_pConveyorBelt = eng::Handle<eng::Component>(this);
  // Carried goods ride the belt rather than fall.
  item.SetIsKinematicRigidbody(true);
  m_pConveyItemList.emplace_back(&item);
  m_pConveyTimeList.push_back(kTravelSeconds);
}

void ConveyorBelt::HandOver(Build& output) {
  if (auto* belt = dynamic_cast<ConveyorBelt*>(&output)) {
    if (!HasRoom(belt->m_pConveyTimeList)) return;
    // Walked from the back, so erasing an entry doesn't shift the ones still to be visited.
    for (std::size_t i = m_pConveyItemList.size(); i-- > 0;) {
      // A time below zero marks a good that has arrived; Step no longer moves it.
      if (m_pConveyTimeList[i] >= 0.f) continue;
      Item* item = m_pConveyItemList[i].Get();
      RemoveItem(i);
      if (!item) continue;
      belt->Carry(*item);
      Trace("belt");
    }
    return;
  }
  for (std::size_t i = m_pConveyItemList.size(); i-- > 0;) {
    if (m_pConveyTimeList[i] >= 0.f) continue;
    Item* item = m_pConveyItemList[i].Get();
    if (!item) {
      RemoveItem(i);
      continue;
    }
    const EItemType type = item->m_eItemType;
    // Without room the good waits at the end and is tried again next frame, while the ones behind
    // it close up to their spacing and stop.
    if (!GameUtil::HasRoomFor(output.m_pStackItemList, type)) continue;
    RemoveItem(i);
    item->m_pConveyorBelt.Reset();
    StackItem::AddToList(output.m_pStackItemList, type, 1, 0);
    // The slot's count now stands for the good, so the item object itself goes back to its pool.
    item->Collect();
    Trace("belt");
  }
}

Build* ConveyorBelt::FindLink(const eng::Vector3& at, const Build* other, bool forOutput) const {
  std::vector<Build*> builds;
  if (s_world.allBuilds) s_world.allBuilds(builds);
  Build* nearest = nullptr;
  float best = 0.f;
  for (Build* b : builds) {
    // Leaving out the building at the other end keeps one building from serving as both input and
    // output.
    if (!b || b == this || b == other || !b->m_bIsDeployed) continue;
    // A belt whose record gives no slots still carries goods on.
    const bool takesGoods = !b->m_pStackItemList.empty() || (forOutput && dynamic_cast<ConveyorBelt*>(b));
    if (!takesGoods) continue;
    const eng::Vector3 d = b->m_vDeployPos - at;
    const float d2 = glm::dot(d, d);
    if (nearest && d2 >= best) continue;
    nearest = b;
    best = d2;
  }
  // Reach is tested on the winner alone, in squared distance: 4 means two metres, so a building
  // 1.9 m away links and one 2.1 m away doesn't.
  return nearest && best <= kLinkSqrReach ? nearest : nullptr;
}

bool ConveyorBelt::TakeIn(Build& input) {
  // What the input needs for its own product stays in it.
  const ItemInitial* product = input.m_eProductType != EItemType::None ? FindItemInitial(input.m_eProductType) : nullptr;
  const auto needed = [product](EItemType type) {
    if (!product || !product->m_pFormulaItemTypeList) return false;
    for (const StackItem& s : *product->m_pFormulaItemTypeList)
      if (s.m_eItemType == type) return true;
    return false;
  };
  for (StackItem& s : input.m_pStackItemList) {
    if (s.m_eItemType == EItemType::None || s.m_iCount <= 0 || needed(s.m_eItemType)) continue;
    const EItemType type = s.m_eItemType;
    Item* item = TakeItemFromPool(type);
    // The item is obtained before the count is lowered, so an empty-handed pool costs the input
    // nothing.
    if (!item) return false;
    s.m_iCount -= 1;
    if (s.m_iCount <= 0) s.SetItemType(EItemType::None);
    item->transform().SetPositionAndRotation(m_vInputPos, eng::kIdentity);
    // Without a role and slot, Init leaves the good loose, with its collider on and in the
    // ownerless set; Carry then ties it to the belt.
    item->Init(GameUtil::NextUniqueId(), type, nullptr, nullptr);
    Carry(*item);
    return true;
  }
  return false;
}

void ConveyorBelt::Step(float deltaTime) {
  if (!m_bIsDeployed) return;
  // 1. Move, keeping two seconds between neighbours.
  for (std::size_t i = 0; i < m_pConveyTimeList.size(); ++i) {
    float& t = m_pConveyTimeList[i];
    if (t < 0.f) continue;
    // The good ahead is the previous index and has less time left. If it waits at 0, this one
    // stops once its own time falls below 2.
    if (i > 0 && t - kSpacingSeconds < m_pConveyTimeList[i - 1]) continue;
    t -= deltaTime;
    if (Item* item = m_pConveyItemList[i].Get())
      item->transform().SetPosition(item->transform().position() + m_vConveyVelocity * deltaTime);
  }
  // 2. Hand over at the end.
  Build* output = m_pOutputBuild.Get();
  if (Live(output)) HandOver(*output);
  // 3. The intake tick.
  const float now = GameManager::m_fPlayedTime;
  // At exactly -9999 the intake and the link search are off, while moving and handing over go on.
  if (m_fMakeTime == -9999.f || now < m_fMakeTime) return;
  // The next tick is set before the search, so a belt that finds no input waits a whole interval
  // instead of searching every frame.
  m_fMakeTime = now + (m_pInitialData ? m_pInitialData->m_fMakeTime : 0.f);
  Build* input = m_pInputBuild.Get();
  if (!Live(input)) {
    input = FindLink(m_vInputPos, Live(output) ? output : nullptr, false);
    // With no input the output isn't looked for in this tick either.
    if (!input) return;
    m_pInputBuild = input;
  }
  if (HasRoom(m_pConveyTimeList)) TakeIn(*input);
  // 4. The output link.
  if (!Live(m_pOutputBuild.Get()))
    if (Build* found = FindLink(m_vOutputPos, input, true)) m_pOutputBuild = found;
}

void RegisterProductionComponents() {
  eng::ComponentRegistry& r = eng::ComponentRegistry::Instance();
  r.Register<Anvil>("Anvil");
  r.Register<Campfire>("Campfire");
  r.Register<Workbench>("Workbench");
  r.Register<Furnace>("Furnace");
  r.Register<SawBench>("SawBench");
  r.Register<AssemblyMachine>("AssemblyMachine");
  r.Register<ConstructionMachine>("ConstructionMachine");
  r.Register<Dynamo>("Dynamo");
  r.Register<MiningMachine>("MiningMachine");
  r.Register<AdvancedMiningMachine>("AdvancedMiningMachine");
  r.Register<PortableMiningMachine>("PortableMiningMachine");
  r.Register<ConveyorBeltStraight>("ConveyorBeltStraight");
  r.Register<ConveyorBeltTurn>("ConveyorBeltTurn");
  // The item base knows nothing of belts, so it leaves one through this hook. Unbound, a picked-up
  // good would stay in the belt's list and go on being moved.
  Item::s_removeFromConveyorBelt = [](eng::Component& belt, Item& item) {
    if (auto* b = dynamic_cast<ConveyorBelt*>(&belt)) b->RemoveItem(item);
  };
}

}  // namespace hw
