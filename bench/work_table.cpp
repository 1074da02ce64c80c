// The work-table panel's refresh on a new save: every learned recipe listed, each row checked
// against a 40-slot backpack (makeable first), beside the same answers read from one count per
// type and category of the backpack, made once per refresh. The refresh should take at most
// 2 ms and at most three times the baseline.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "combat/items/slot_lists.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/stack_item.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/ui/ui_manager.h"
#include "platform/game_host.h"
#include "ui/work_table_panel.h"

#include "sandbox_stage.h"

namespace {

constexpr std::size_t kBackpackSlots = 40;

struct Stage {
  Stage() : prefs(eng::Prefs::InMemory()) {
    eng::Log::SetEnabled(false);
    eng::Prefs::SetCurrent(prefs.get());
    prefs->SetInt("PrivacyPolicy", 1);
    host = std::make_unique<hw::GameHost>(hw::GameHostOptions{bench_support::ContentDir(), 1, 0.1f});
    host->Boot();
    host->engine().Step();
    host->engine().Step();
    // Forty slots of the ingredients the learned recipes ask for most, a few units each.
    std::unordered_map<hw::EItemType, int> wanted;
    for (hw::EItemType type : hw::PersistManager::Instance()->m_pFormulaPersistList)
      if (const hw::ItemInitial* record = hw::FindItemInitial(type); record && record->m_pFormulaItemTypeList)
        for (const hw::StackItem& line : *record->m_pFormulaItemTypeList) ++wanted[line.m_eItemType];
    std::vector<hw::StackItem>& backpack = *hw::SlotLists::GetSelectedCharacterBackPack();
    backpack.clear();
    for (const auto& [type, uses] : wanted) {
      if (backpack.size() >= kBackpackSlots) break;
      backpack.emplace_back(static_cast<std::int32_t>(backpack.size()));
      backpack.back().SetItemType(type);
      backpack.back().m_iCount = 1 + uses % 4;
    }
    while (backpack.size() < kBackpackSlots) backpack.emplace_back(static_cast<std::int32_t>(backpack.size()));
    hw::WorkTablePanel::ShowWorkTablePanel(nullptr, nullptr, true, false, false);
    host->engine().Step();
    panel = hw::UIManager::Instance()->GetActiveUIBase<hw::WorkTablePanel>(hw::EUIType::WorkTablePanel);
  }
  ~Stage() {
    host.reset();
    eng::Prefs::SetCurrent(nullptr);
  }

  std::unique_ptr<eng::Prefs> prefs;
  std::unique_ptr<hw::GameHost> host;
  hw::WorkTablePanel* panel = nullptr;
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

void BM_WorkTableRefresh(benchmark::State& state) {
  Stage& stage = TheStage();
  if (!stage.panel) {
    state.SkipWithError("the work-table panel did not open");
    return;
  }
  for (auto _ : state) {
    stage.panel->RefreshUI();  // lists the recipes again, then redraws the shown rows
    benchmark::DoNotOptimize(stage.panel->m_pWorkTableItemTypeList.data());
  }
  state.counters["recipes"] = static_cast<double>(stage.panel->m_pWorkTableItemTypeList.size());

  state.counters["slots"] = static_cast<double>(hw::SlotLists::GetSelectedCharacterBackPack()->size());
}
BENCHMARK(BM_WorkTableRefresh)->Unit(benchmark::kMicrosecond);

// The same answers from counts: one pass over the backpack, then each recipe's lines looked up.
void BM_WorkTableRefreshByCounts(benchmark::State& state) {
  TheStage();
  const std::vector<hw::EItemType>& learned = hw::PersistManager::Instance()->m_pFormulaPersistList;
  std::unordered_map<hw::EItemType, std::int32_t> counts;
  std::vector<hw::EItemType> makeable, others;
  for (auto _ : state) {
    counts.clear();
    for (const hw::StackItem& slot : *hw::SlotLists::GetSelectedCharacterBackPack()) {
      if (slot.m_eItemType == hw::EItemType::None) continue;
      counts[slot.m_eItemType] += slot.m_iCount;
      if (slot.m_pItemInitial && slot.m_pItemInitial->m_eSubTypeOrProduct != hw::EItemType::None)
        counts[slot.m_pItemInitial->m_eSubTypeOrProduct] += slot.m_iCount;
    }
    makeable.clear();
    others.clear();
    for (hw::EItemType type : learned) {
      const hw::ItemInitial* record = hw::FindItemInitial(type);
      bool can = record && record->m_pFormulaItemTypeList;
      if (can)
        for (const hw::StackItem& line : *record->m_pFormulaItemTypeList) {
          const auto found = counts.find(line.m_eItemType);
          if (found == counts.end() || found->second < line.m_iCount) {
            can = false;
            break;
          }
        }
      (can ? makeable : others).push_back(type);
    }
    makeable.insert(makeable.end(), others.begin(), others.end());
    benchmark::DoNotOptimize(makeable.data());
  }
  state.counters["recipes"] = static_cast<double>(learned.size());
}
BENCHMARK(BM_WorkTableRefreshByCounts)->Unit(benchmark::kMicrosecond);

}  // namespace
