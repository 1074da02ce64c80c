// `harlowin scenario farm`: the player plants potato seedlings on the flat test ground. The
// first goes onto the whole-metre grid unturned; a second on the same cell is refused with its
// message and one on the neighbouring cell is planted. The seedlings ripen into potato plants,
// one is asked too early, then harvested with the loot message, and it yields until it is worn
// out and gone.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/scenario_script.h"
#include "characters/role.h"
#include "combat/items/build.h"
#include "combat/items/item_templates.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "platform/sandbox.h"
#include "world/farm.h"

namespace app {
namespace {

constexpr hw::EItemType kSeedling = hw::EItemType::Soil;
constexpr hw::EItemType kPlant = hw::EItemType::Pot;
constexpr hw::EItemType kHarvest = hw::EItemType::Potato;

nlohmann::ordered_json Vec(const eng::Vector3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

int Count(const std::vector<hw::StackItem>& slots, hw::EItemType type) {
  int n = 0;
  for (const hw::StackItem& s : slots)
    if (s.m_eItemType == type) n += s.m_iCount;
  return n;
}

hw::Build* Listed(hw::Sandbox& sandbox, hw::EItemType type) {
  for (const auto& h : sandbox.match().m_pAllBuildList)
    if (hw::Build* b = h.Get(); b && b->m_eItemType == type) return b;
  return nullptr;
}

}  // namespace

void FarmScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  hw::Build::s_world.trace = [&run](hw::Build& b, const char* what) {
    ScenarioEvent& e = run.Note(what);
    e.fields["type"] = std::string(hw::EnumName(b.m_eItemType));
    e.fields["position"] = Vec(b.transform().position());
    if (b.m_pCurrentData) e.fields["health"] = b.m_pCurrentData->m_fHealth;
  };
  auto loot = hw::Build::s_world.showLootMessage;
  hw::Build::s_world.showLootMessage = [&run, loot](const std::vector<hw::RewardEntry>& gained) {
    for (const hw::RewardEntry& r : gained) {
      ScenarioEvent& e = run.Note("loot");
      e.fields["type"] = std::string(hw::EnumName(r.ItemType()));
      e.fields["count"] = r.m_iCount;
    }
    if (loot) loot(gained);
  };
  struct Unbind {
    std::function<void(const std::vector<hw::RewardEntry>&)> shown;
    ~Unbind() {
      hw::Build::s_world.trace = {};
      hw::Build::s_world.showLootMessage = shown;
    }
  } unbind{loot};

  auto* player = dynamic_cast<hw::Role*>(sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true));
  if (!player) return run.Fail("no player role");
  // Three seedlings in the first slot, the live one drawn into the hand.
  hw::StackItem& slot = player->m_pBackPackDataList[0];
  if (slot.m_pItem) slot.m_pItem->CollectInBackPack();
  slot.SetItemType(kSeedling);
  slot.m_pItemInitial = hw::FindItemInitial(kSeedling);
  slot.m_iCount = 3;
  auto* held = dynamic_cast<hw::FarmCrop*>(hw::TakeItemFromPool(kSeedling));
  if (!held) return run.Fail("no seedling in the pools");
  held->Init(hw::GameUtil::NextUniqueId(), kSeedling, player, &slot);
  if (hw::Item* old = player->m_pAcitveItem.Get(); old && old != held) old->InSlot();
  player->m_pAcitveItem = held;
  held->OutSlot();
  StepScenario(sandbox, run);
  hw::Build::m_fRotate = 0.f;

  const auto plant = [&](const eng::Vector3& at) {
    player->m_vLookAtPos = at;
    held->UpdatePreview();
    ScenarioEvent& e = run.Note("preview");
    e.fields["position"] = Vec(held->transform().position());
    e.fields["rotation"] = held->transform().eulerAngles().y;
    const std::size_t before = sandbox.match().m_pAllBuildList.size();
    held->OnChargeStart();
    for (int i = 0; i < 3; ++i) StepScenario(sandbox, run);
    return sandbox.match().m_pAllBuildList.size() > before;
  };
  if (!plant({3.8f, 0.f, -1.2f})) return run.Fail("the first seedling was not planted");
  const hw::Build* first = Listed(sandbox, kSeedling);
  const eng::Vector3 cell = first ? first->transform().position() : eng::Vector3(0.f);
  if (cell.x != std::trunc(cell.x) || cell.z != std::trunc(cell.z)) run.Fail("the seedling is off the grid");
  if (plant({cell.x + 0.4f, 0.f, cell.z - 0.3f})) run.Fail("a second seedling was planted on the same cell");
  if (run.shownPop.empty()) run.Fail("the refusal said nothing");
  run.Note("left").fields["count"] = slot.m_iCount;
  if (!plant({cell.x + 1.2f, 0.f, cell.z + 0.1f})) run.Fail("the neighbouring cell was refused");

  // Growth: the seedling's make time, on the played time.
  if (!StepUntil(sandbox, run, [&] { return Listed(sandbox, kSeedling) == nullptr; },
                 hw::FindItemInitial(kSeedling)->m_fMakeTime + 1.f, "the seedlings did not ripen"))
    return;
  auto* grown = dynamic_cast<hw::FarmCropMaturity*>(Listed(sandbox, kPlant));
  if (!grown) return run.Fail("no grown plant");
  run.state["m_iRipenCount"] = hw::FarmCrop::m_iRipenCount;

  // Asked before its first unit it tells the seconds left; then it is harvested.
  grown->DoBuildInteract(*player);
  StepScenario(sandbox, run);
  const eng::Handle<hw::Build> plantHandle(grown);
  if (!StepUntil(sandbox, run, [&] { return Count(grown->m_pStackItemList, kHarvest) > 0; },
                 hw::FindItemInitial(kPlant)->m_fMakeTime + 1.f, "the plant yielded nothing"))
    return;
  grown->DoBuildInteract(*player);
  run.Note("harvested").fields["backpack"] = Count(player->m_pBackPackDataList, kHarvest);
  if (Count(player->m_pBackPackDataList, kHarvest) != 1) run.Fail("the harvest did not reach the backpack");

  // It wears out by the harvest's interval each unit and goes.
  if (!StepUntil(sandbox, run, [&] { return !plantHandle.Get() || !grown->m_bActiveGo; }, 60.f,
                 "the plant never wore out"))
    return;
  int made = 0, worn = 0;
  for (const ScenarioEvent& e : run.events) {
    made += e.event == "ProduceTick";
    worn += e.event == "worn out";
  }
  run.state["units"] = made;
  if (worn < 1) run.Fail("no plant was worn out");
}

}  // namespace app
