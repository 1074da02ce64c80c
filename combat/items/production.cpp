// The production buildings' queue, crafting and producing steps.
#include "combat/items/production.h"

#include <any>

#include "characters/role.h"
#include "combat/items/slot_lists.h"
#include "data/game_util_slots.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

namespace {

float Now() { return GameManager::m_fPlayedTime; }

// The idle test comes first: -9999 lies below the played time, so without it an idle stamp would
// read as long overdue.
bool Reached(float stamp) { return stamp != kIdleMakeTime && Now() >= stamp; }

void RefreshHud(Role& role) {
  if (role.IsLocalPlayer()) role.RefreshHudInfo();
}

void PopMessage(std::string_view text) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text);
}

// Squared distance, so callers must compare it with squared limits and no root is taken.
float Sqr(const eng::Vector3& a, const eng::Vector3& b) {
  const eng::Vector3 d = a - b;
  return glm::dot(d, d);
}

}  // namespace

EItemType QuarryOre(EPropType quarry) {
  // The ore of each quarry; one table so the mining and the map agree.
  static constexpr struct {
    EPropType quarry;
    EItemType ore;
  } kOres[] = {
      {EPropType::BronzeQuarry, EItemType::BronzeMineral},   {EPropType::IronQuarry, EItemType::IronMineral},
      {EPropType::TitaniumQuarry, EItemType::TitaniumMineral}, {EPropType::SilverQuarry, EItemType::SilverMineral},
      {EPropType::GoldQuarry, EItemType::GoldMineral},       {EPropType::ThoriumQuarry, EItemType::ThoriumMineral},
      {EPropType::KryptonQuarry, EItemType::KryptonMineral},
  };
  for (const auto& row : kOres)
    if (row.quarry == quarry) return row.ore;
  // None doubles as the "no quarry" answer, which FindNearbyQuarry uses to skip such props.
  return EItemType::None;
}

// Each check overwrites the list, so its contents and pointers into it hold only until the next
// check, whichever compositor runs it.
std::vector<StackItem>& GameUtil::SharedNeedList() {
  static std::vector<StackItem> list;
  return list;
}

// ---- Work tables -----------------------------------------------------------------------------

void WorkTable::DoDeploy() {
  Build::DoDeploy();
  SetEnabled(true);
}

void WorkTable::ShowWorkTablePanel(bool keepChoice) {
  // Points into the record's own list instead of copying it; null when the building has no record
  // or the record has no list.
  const std::vector<EItemType>* types =
      m_pInitialData && m_pInitialData->m_pWorkTableItemTypeList ? &*m_pInitialData->m_pWorkTableItemTypeList : nullptr;
  if (Production::s_world.showWorkTablePanel) {
    Production::s_world.showWorkTablePanel(types, *this, ContainPersist(), ForCompositor(), keepChoice);
    return;
  }
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->ShowSurface(EUIType::WorkTablePanel,
                  {types, static_cast<Build*>(this), ContainPersist(), ForCompositor(), keepChoice});
}

// Rebuilds the gained list from the slots, so it must run before they are emptied. None as the
// filter accepts every item type.
void WorkTable::ShowGained(EItemType only) {
  s_gainedItemList.clear();
  for (const StackItem& s : m_pStackItemList)
    if (s.m_eItemType != EItemType::None && (only == EItemType::None || s.m_eItemType == only))
      s_gainedItemList.emplace_back(s.m_eItemType, s.m_iCount);
  if (!s_gainedItemList.empty() && s_world.showLootMessage) s_world.showLootMessage(s_gainedItemList);
}

void WorkTable::DoInteract(Role& role) {
  Build::DoInteract(role);
  ShowWorkTablePanel(false);
  ShowGained(EItemType::None);
  // Last of the slot steps, because ShowGained has to read the goods before they move to the
  // backpack.
  SlotLists::MoveAllInto(&role, m_pStackItemList, role.m_pBackPackDataList);
  RefreshHud(role);
}

void WorkTable::OnUpdate() {
  Build::OnUpdate();
  if (m_bIsDeployed) QueueStep();
}

// Serves the queue from its last filled slot towards the front and delivers at most one unit per
// call. With a make time of 5 and a count of 3, a unit due at 100 leaves a count of 2 and a next
// stamp of 105.
void WorkTable::QueueStep() {
  if (!m_bIsDeployed || m_pQueueItemList.empty()) return;
  StackItem* slot = nullptr;
  for (auto it = m_pQueueItemList.rbegin(); it != m_pQueueItemList.rend(); ++it)
    if (it->m_eItemType != EItemType::None) {
      slot = &*it;
      break;
    }
  if (!slot) return;
  // Published before the due check, so the display has the slot and its stamp while the unit is
  // still being made.
  WorkTableQueueItemContainer::m_pCurrentQueueStackItem = slot;
  WorkTableQueueItemContainer::m_fMakeTime = m_fMakeTime;
  if (!Reached(m_fMakeTime)) return;
  // A slot whose last unit went out keeps its type until the next due stamp and is cleared here.
  // The timer goes idle only when no slot holds a type; otherwise the stamp stays due and the next
  // call serves the following slot.
  if (slot->m_iCount <= 0) {
    slot->SetItemType(EItemType::None);
    for (const StackItem& s : m_pQueueItemList)
      if (s.m_eItemType != EItemType::None) return;
    m_fMakeTime = kIdleMakeTime;
    return;
  }
  const EItemType type = slot->m_eItemType;
  // Compares the address of the queue, so a panel that shows another building's queue does not
  // count.
  const bool shown = WorkTableQueueItemContainer::m_bActive && WorkTableQueueItemContainer::m_pShownQueue == &m_pQueueItemList;
  // A made unit is never lost: a missing or full backpack sends it into the slots, and with
  // those full too it stays queued for the next frame.
  bool delivered = false;
  bool toBackPack = false;
  if (shown) {
    if (Production::s_world.refreshQueue) Production::s_world.refreshQueue();
    std::vector<StackItem>* backpack =
        Production::s_world.chosenBackPack ? Production::s_world.chosenBackPack() : SlotLists::GetSelectedCharacterBackPack();
    if (backpack && StackItem::AddToList(*backpack, type, 1, 0)) {
      delivered = true;
      toBackPack = true;
    }
  }
  if (!delivered) delivered = StackItem::AddToList(m_pStackItemList, type, 1, 0) != nullptr;
  // Count and stamp are still untouched here, so the same unit is simply tried again on the next
  // call.
  if (!delivered) return;
  slot->m_iCount -= 1;
  // Counted from now and not from the old stamp, so a late delivery pushes the following ones
  // back. Without a record the next unit is due at once.
  m_fMakeTime = Now() + (slot->m_pItemInitial ? slot->m_pItemInitial->m_fMakeTime : 0.f);
  if (shown)
    if (UIManager* ui = UIManager::Instance()) {
      ui->RefreshUIBase(EUIType::BackPackPanel);
      ui->RefreshUIBase(EUIType::WorkTablePanel);
    }
  Trace(toBackPack ? "queue:backpack" : "queue:slots");
}

// ---- Compositors -----------------------------------------------------------------------------

void Compositor::SetProductType(EItemType itemType) {
  // None leaves the earlier product and its record in place.
  if (itemType == EItemType::None) return;
  m_eProductType = itemType;
  m_pProductInitial = FindItemInitial(itemType);
}

void Compositor::DoDeploy() {
  WorkTable::DoDeploy();
  // Looks the record up again from the stored type, since crafting works from the record and not
  // from the type alone.
  SetProductType(m_eProductType);
}

// Copies the recipe into the shared list and strikes one unit off for each matching unit in the
// slots; the check passes when nothing is left. For a recipe of 2 iron and 1 wood, slots with 3
// iron and 1 wood pass: the third iron finds no need and is ignored. The slots themselves are not
// changed.
bool Compositor::IngredientCheck() {
  // A product without a recipe is never made from nothing.
  if (!m_pProductInitial || !m_pProductInitial->m_pFormulaItemTypeList) return false;
  std::vector<StackItem>& need = *m_pNeedList;
  GameUtil::CopyStackList(&*m_pProductInitial->m_pFormulaItemTypeList, need);
  for (const StackItem& s : m_pStackItemList)
    for (std::int32_t i = 0; i < s.m_iCount && s.m_eItemType != EItemType::None; ++i)
      if (GameUtil::FindStackOfType(need, s.m_eItemType, m_pFoundStack)) GameUtil::ConsumeOneFromStack(need, *m_pFoundStack);
  // The pointer aims into the shared list, which the next check rewrites, so it must not outlive
  // this one.
  m_pFoundStack = nullptr;
  return need.empty();
}

void Compositor::CraftStep() {
  if (!m_bIsDeployed || !m_pProductInitial || m_pQueueItemList.empty()) return;
  // Crafting waits until the front queue slot is empty, so products are started one after another.
  if (m_pQueueItemList.front().m_eItemType != EItemType::None) return;
  if (!IngredientCheck()) return;
  std::vector<StackItem>& need = *m_pNeedList;
  // The check above has used the list up, so the recipe is copied in afresh before the real
  // consumption.
  GameUtil::CopyStackList(&*m_pProductInitial->m_pFormulaItemTypeList, need);
  // Consumed on a copy first: a craft starts only when the queue and the slots left after it
  // have room for the product, and only then are the ingredients gone.
  std::vector<StackItem> after = m_pStackItemList;
  // Takes ingredients from the last slot towards the first and stops as soon as the recipe is
  // covered, so surplus stays where it is.
  for (auto it = after.rbegin(); it != after.rend() && !need.empty(); ++it)
    while (it->m_iCount > 0 && it->m_eItemType != EItemType::None && !need.empty() &&
           GameUtil::FindStackOfType(need, it->m_eItemType, m_pFoundStack)) {
      it->m_iCount -= 1;
      if (it->m_iCount <= 0) it->SetItemType(EItemType::None);
      it->m_bEquip = false;
      GameUtil::ConsumeOneFromStack(need, *m_pFoundStack);
    }
  m_pFoundStack = nullptr;
  // Room is tested on the reduced copy, so a slot emptied by the recipe counts as free: a product
  // can fit even when all slots were taken before the craft.
  if (!GameUtil::HasRoomFor(m_pQueueItemList, m_eProductType) || !GameUtil::HasRoomFor(after, m_eProductType)) return;
  if (!StackItem::AddToList(m_pQueueItemList, m_eProductType, 1, 0)) return;
  // The commit point: each return above leaves the slots as they were. The move replaces the
  // vector's elements, so pointers to the old stacks are no longer valid afterwards.
  m_pStackItemList = std::move(after);
  m_fMakeTime = Now() + m_pProductInitial->m_fMakeTime;
  if (WorkTableQueueItemContainer::m_bActive && WorkTableQueueItemContainer::m_pShownQueue == &m_pQueueItemList &&
      Production::s_world.refreshQueue)
    Production::s_world.refreshQueue();
  Trace("craft");
}

void Compositor::DoInteract(Role& role) {
  // Calls Build directly and not WorkTable, whose version would open the panel and move all slots
  // out. Here only finished products leave; raw materials stay for the next craft.
  Build::DoInteract(role);
  // Runs before the transfer below, which lowers the counts it reports.
  if (m_pProductInitial) ShowGained(m_eProductType);
  else s_gainedItemList.clear();
  if (!m_pProductInitial) PopMessage(TextTable::Text_ProductTypeNotSet());
  else if (!IngredientCheck()) PopMessage(TextTable::Text_RawMaterialsNotInserted());
  if (m_pProductInitial)
    for (StackItem& s : m_pStackItemList) {
      if (s.m_eItemType != m_eProductType || s.m_iCount <= 0) continue;
      // Receives how many units the backpack took: with 5 in the slot and 3 placed, 2 remain and
      // the slot keeps its type.
      std::int32_t placed = 0;
      StackItem::AddToList(role.m_pBackPackDataList, s.m_eItemType, s.m_iCount, s.m_iEndure, placed);
      // What the backpack did not take stays here.
      s.m_iCount -= placed;
      if (s.m_iCount <= 0) s.SetItemType(EItemType::None);
    }
  RefreshHud(role);
  if (s_world.showTalk) s_world.showTalk(kDialogue);
}

void Compositor::OnUpdate() {
  // Skips WorkTable's update, which would run QueueStep a second time and ahead of CraftStep.
  Build::OnUpdate();
  if (!m_bIsDeployed) return;
  CraftStep();
  QueueStep();
}

// ---- Producers -------------------------------------------------------------------------------

void Producer::DoDeploy() {
  Build::DoDeploy();
  SetEnabled(true);
  // Without a record, or without a product record, the produced type becomes None.
  m_pProductInitial = m_pInitialData ? FindItemInitial(m_pInitialData->m_eSubTypeOrProduct) : nullptr;
  m_eProduceType = m_pProductInitial ? m_pProductInitial->m_eItemType : EItemType::None;
}

void Producer::OnUpdate() {
  Build::OnUpdate();
  // Virtual, so a mining machine runs its own tick here and settles its ore before the first unit.
  ProduceTick();
}

bool Producer::Due() const { return m_bIsDeployed && Reached(m_fMakeTime); }

void Producer::MakeOne() {
  // The product's make time wins over the building's own, which is used only when there is no
  // product record.
  const float interval = m_pProductInitial ? m_pProductInitial->m_fMakeTime : (m_pInitialData ? m_pInitialData->m_fMakeTime : 0.f);
  // Set before the slots are tried, so a full list also waits a whole interval. Missed intervals
  // are not made up: with a stamp of 100, an interval of 10 and a time of 130, one unit is made
  // and the next is due at 140.
  m_fMakeTime = Now() + interval;
  // A full slot list drops the unit; nothing was consumed for it.
  if (StackItem::AddToList(m_pStackItemList, m_eProduceType, 1, 0)) Trace("ProduceTick");
}

void Producer::ProduceTick() {
  if (Due()) MakeOne();
}

std::string_view Producer::WaitingFormat() const { return TextTable::Text_SecondsUntilGenerationFormat(); }

void Producer::DoInteract(Role& role) {
  Build::DoInteract(role);
  s_gainedItemList.clear();
  for (const StackItem& s : m_pStackItemList)
    if (s.m_eItemType != EItemType::None) s_gainedItemList.emplace_back(s.m_eItemType, s.m_iCount);
  if (!s_gainedItemList.empty()) {
    if (s_world.showLootMessage) s_world.showLootMessage(s_gainedItemList);
  } else {
    // Shows the time left until the stamp: 8 seconds for a stamp of 120 at 112.
    PopMessage(FormatText(WaitingFormat(), m_fMakeTime - Now()));
  }
  SlotLists::MoveAllInto(&role, m_pStackItemList, role.m_pBackPackDataList);
  RefreshHud(role);
}

// Writes the ore only on success; ProduceTick relies on this to keep its default when no quarry is
// near.
bool MiningMachine::FindNearbyQuarry(EItemType& ore) const {
  std::vector<QuarrySpot> quarries;
  if (Production::s_world.quarries) Production::s_world.quarries(quarries);
  const eng::Vector3 at = transform().position();
  const QuarrySpot* nearest = nullptr;
  float best = 0.f;
  for (const QuarrySpot& q : quarries) {
    if (QuarryOre(q.type) == EItemType::None) continue;
    const float d2 = Sqr(q.position, at);
    // A tie keeps the quarry listed first.
    if (nearest && d2 >= best) continue;
    nearest = &q;
    best = d2;
  }
  // Both sides are squared: at a distance of exactly 2 the value is 4 and the quarry still counts.
  if (!nearest || best > kQuarrySqrReach) return false;
  ore = QuarryOre(nearest->type);
  return true;
}

bool MiningMachine::DeployConditionCheck() {
  EItemType ore = EItemType::None;
  // Only the result matters here; the ore is looked up again when the machine first produces.
  if (!FindNearbyQuarry(ore)) {
    PopMessage(TextTable::Text_NoNearbyMines());
    return false;
  }
  std::vector<Build*> builds;
  if (s_world.allBuilds) s_world.allBuilds(builds);
  const eng::Vector3 at = transform().position();
  for (Build* b : builds) {
    // The cast also matches the classes derived from MiningMachine, so different kinds of machine
    // keep their distance from each other.
    if (b == this || !b->m_bIsDeployed || !dynamic_cast<MiningMachine*>(b)) continue;
    // Squared as well: machines 3 apart give 9 and are allowed, anything closer is refused.
    if (Sqr(b->m_vDeployPos, at) < kSpacingSqr) {
      PopMessage(TextTable::Text_OtherMiningMachinesNearby());
      return false;
    }
  }
  return true;
}

void MiningMachine::DoDeploy() {
  Producer::DoDeploy();
  // The base class has just set the product from the record; clearing the flag lets the first due
  // tick replace it with the ore.
  m_bProductResolved = false;
}

void MiningMachine::ProduceTick() {
  if (!Due()) return;
  if (!m_bProductResolved) {
    // Set before the search, so the quarries are searched once per deployment, even if none is
    // found.
    m_bProductResolved = true;
    // Stays Stone when no quarry is within reach.
    EItemType ore = EItemType::Stone;
    FindNearbyQuarry(ore);
    m_pProductInitial = FindItemInitial(ore);
    m_eProduceType = ore;
  }
  // Comes after the ore is settled, because MakeOne takes the type and the interval from it.
  MakeOne();
}

}  // namespace hw
