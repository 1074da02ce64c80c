// The HUD's frame once nothing changes: its status step and one full refresh (a gun in hand,
// eight magics cooling, nine slots), through the change-only setters, beside the same widget
// writes made unconditionally. Game time stands still between iterations, so every value is
// the same each time: the change-only frame should take at most half the baseline's time and
// allocate nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "characters/character.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "combat/items/shield.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/item_initial.h"
#include "data/magic/magic.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "foundation/game_manager.h"
#include "foundation/settings/game_settings.h"
#include "foundation/text/text_format.h"
#include "foundation/ui/ui_manager.h"
#include "ui/in_game_panel.h"
#include "ui/smart_button.h"

#include "allocation_counter.h"
#include "sandbox_stage.h"

namespace {

using hw::InGamePanel;

// Both benchmarks run on one shared stage, built on first use: a sandbox match with a panel, a
// player, filled backpack slots and cooling magics. The change-only run drives the panel's own
// StatusStep and RefreshInfo, while the baseline reads the same player and item tables and writes
// straight to the panel's widgets. Those writes go round whatever the panel remembers, so the
// baseline ends with a refresh before the stage is used again.
constexpr int kFrames = 2000;

// The constructor's order matters: the match is set up and stepped first, then the backpack and
// magics are filled in, and the panel is refreshed last, so the first timed frame already meets
// settled widgets.
struct Stage : bench_support::SandboxStage {
  Stage() {
    hw::GameSettings::IsEditingControlLayout = false;
    hud = sandbox->engine().CreateObject("InGamePanel")->AddComponent<InGamePanel>();
    player = sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true);
    sandbox->match().m_pPlayer = player;
    sandbox->match().m_eMatchState = hw::EMatchState::Start;
    sandbox->match().m_fRoundEndTime = 125.5f;
    sandbox->StepSeconds(1.f);
    // The first nine slots all hold something: the empty ones take the item table's first
    // countable kinds.
    auto& backpack = player->m_pBackPackDataList;
    // Only ever grows the list, so a larger backpack keeps its tail and backpack[next] below stays
    // in range.
    if (backpack.size() < InGamePanel::kSlotButtonCount) backpack.resize(InGamePanel::kSlotButtonCount);
    std::size_t next = 0;
    // Each accepted record fills one free slot. The index next only moves forward, past slots the
    // spawn already filled, so what the player came with is kept.
    for (const auto& [type, record] : hw::StaticInfo::Instance().m_pItemInitialData) {
      while (next < InGamePanel::kSlotButtonCount && backpack[next].m_eItemType != hw::EItemType::None) ++next;
      if (next >= InGamePanel::kSlotButtonCount) break;
      if (!record || record->m_eEquipType != hw::EEquipType::None || record->m_eConsumeItemType != hw::EItemType::None ||
          type == hw::EItemType::None)
        continue;
      // A count of 3 makes the baseline's label a real number; a count of 1 would give an empty
      // text.
      hw::StackItem stack(type, 3);
      // The stack borrows the record, which the static item table goes on owning. The baseline
      // treats a slot without this pointer as empty.
      stack.m_pItemInitial = record.get();
      stack.m_iIndex = static_cast<std::int32_t>(next);
      backpack[next] = stack;
    }
    // Eight magics on buttons AA to AH, each halfway through its cool-down.
    player->m_pCurrentMagicDict.clear();
    for (const auto& [type, magic] : hw::StaticInfo::Instance().m_pMagicInitialData) {
      if (player->m_pCurrentMagicDict.size() >= InGamePanel::kMagicButtonCount) break;
      if (!magic || magic->m_fCD <= 1.f) continue;
      // The dictionary's size before the insertion serves as the button index, so the magics are
      // numbered 0, 1, 2 and so on without gaps, below kMagicButtonCount.
      auto slot = std::make_shared<hw::Magic>(type, static_cast<std::int32_t>(player->m_pCurrentMagicDict.size()));
      slot->m_eMagic = type;
      slot->m_iIndex = static_cast<std::int32_t>(player->m_pCurrentMagicDict.size());
      // Here m_fCD is the moment the cool-down ends, while in the template it is a duration. With
      // a template of 8 s at time 1.5 the end is 5.5, and the fill is (5.5 - 1.5) / 8 = 0.5.
      slot->m_fCD = hw::GameManager::m_fTime + magic->m_fCD * 0.5f;
      player->m_pCurrentMagicDict[type] = slot;
    }
    hud->RefreshInfo();
    hud->StatusStep();
    auto* role = dynamic_cast<hw::Role*>(player);
    const hw::IRoleItem* item = role ? role->ActiveRoleItem() : nullptr;
    const hw::ItemInitial* record = item ? item->RoleItemInitial() : nullptr;
    // m_iRootItemType is a set of bits, with the enum's value as the bit's position, so either
    // kind of gun passes. With no role, item or record the flag stays false.
    gunInHand = record && (record->m_iRootItemType & ((1 << static_cast<int>(hw::ERootItemType::Primary)) |
                                                      (1 << static_cast<int>(hw::ERootItemType::Secondary)))) != 0;
  }

  // Borrowed pointers: the stage never deletes the panel or the player.
  InGamePanel* hud = nullptr;
  hw::Character* player = nullptr;
  bool gunInHand = false;
};

// The first caller pays for building the stage, before its timed loop starts; later runs and
// repetitions get the same object.
Stage& TheStage() {
  // Kept to the process's end: the engine's own statics go before a static stage would.
  static Stage* stage = new Stage();
  return *stage;
}

// Gives 0 for a zero or negative whole, such as a missing cool-down template, but doesn't clamp: a
// cool-down already over comes out negative, and WriteFill then hides its image.
float Ratio(float part, float whole) { return whole > 0.f ? part / whole : 0.f; }

void WriteFill(eng::ui::Image* image, float fill) {
  if (!image) return;
  image->SetFillAmount(fill);
  image->gameObject().SetActive(fill > 0.f);
}

// The frame's widget writes as a HUD without caches makes them: every value written every time.
void UnconditionalFrame(InGamePanel& hud, hw::Character& player, float roundTime) {
  auto* role = dynamic_cast<hw::Role*>(&player);
  hw::IRoleItem* item = role ? role->ActiveRoleItem() : nullptr;
  if (eng::ui::Image* ring = hud.m_pReloadTickerImage.Get()) {
    const float f = item && role ? Ratio(item->CurrentReloadTime(), role->MaxReloadTime()) : 0.f;
    ring->SetFillAmount(f);
    ring->gameObject().SetActive(f > 0.001f);
  }
  if (eng::ui::Text* timer = hud.m_pRoundTimeText.Get()) {
    // Negative time counts as 0 and fractions are dropped: 124.5 becomes 124, shown as 2:04 with
    // the zero put in by hand for seconds under ten.
    const auto whole = static_cast<std::int32_t>(std::max(0.f, roundTime));
    const std::int32_t seconds = whole % 60;
    timer->SetText(hw::FormatText("{0}:{1}{2}", whole / 60, seconds < 10 ? "0" : "", seconds));
  }
  const auto& templates = hw::StaticInfo::Instance().m_pMagicInitialData;
  for (const auto& [type, magic] : player.m_pCurrentMagicDict) {
    const auto* found = templates.Find(magic->m_eMagic);
    // Find gives a pointer to the table's entry, which may itself hold nothing, hence the two
    // checks.
    const float coolDown = found && *found ? (*found)->m_fCD : 0.f;
    WriteFill(hud.m_pMagicCDImage[static_cast<std::size_t>(magic->m_iIndex)].Get(),
              Ratio(magic->m_fCD - hw::GameManager::m_fTime, coolDown));
  }
  if (eng::ui::Image* bar = hud.m_pHealthBarImage.Get())
    bar->SetFillAmount(Ratio(player.m_pCurrentData->Health(), player.MaxHealth()));
  const hw::UIManager* manager = hw::UIManager::Instance();
  const auto& backpack = player.m_pBackPackDataList;
  for (std::size_t i = 0; i < InGamePanel::kSlotButtonCount; ++i) {
    hw::SmartButton* button = hud.SlotButton(i);
    if (!button) continue;
    const hw::StackItem* stack = i < backpack.size() ? &backpack[i] : nullptr;
    // The button's parent follows whether the backpack has such an index, the button itself
    // whether the slot holds anything, so an empty slot keeps its parent active.
    button->gameObject().transform().parent()->gameObject().SetActive(stack != nullptr);
    const bool shown = stack && stack->m_pItemInitial && stack->m_iCount > 0;
    button->gameObject().SetActive(shown);
    if (!shown) continue;
    // The component lookup is repeated for each shown slot in every frame and is part of the
    // baseline's cost.
    if (auto* image = button->gameObject().GetComponent<eng::ui::Image>(); image && manager)
      image->SetSprite(manager->GetItemSprite(stack->m_pItemInitial->m_eAssetItemType));
    if (eng::ui::Text* label = button->m_pText.Get())
      label->SetText(stack->m_iCount == 1 ? std::string() : std::to_string(stack->m_iCount));
  }
  if (hw::SmartButton* b = hud.m_pButtonB.Get()) b->gameObject().SetActive(player.m_pAcitveShield.Get() != nullptr);
  // Every magic button is switched off first, so one whose magic is gone can't linger; the loop
  // below switches the held ones on again, two writes a frame for each.
  for (std::size_t i = 0; i < InGamePanel::kMagicButtonCount; ++i)
    if (hw::SmartButton* b = hud.MagicButton(i)) b->gameObject().SetActive(false);
  for (const auto& [type, magic] : player.m_pCurrentMagicDict) {
    hw::SmartButton* b = hud.MagicButton(static_cast<std::size_t>(magic->m_iIndex));
    // Auras and passives have no button to press, so theirs stays off.
    if (!b || magic->m_bAuraOrPassive) continue;
    b->gameObject().SetActive(true);
    if (auto* image = b->gameObject().GetComponent<eng::ui::Image>(); image && manager)
      image->SetSprite(manager->GetMagicSprite(type));
  }
}

void BM_HudChangeOnly(benchmark::State& state) {
  Stage& stage = TheStage();
  const std::size_t before = bench_support::Allocations();
  for (auto _ : state) {
    stage.hud->StatusStep();
    stage.hud->RefreshInfo();
  }
  // Averaged over the run's frames: a single allocation in 2,000 frames still shows, as 0.0005.
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["gun_in_hand"] = stage.gunInHand ? 1 : 0;
  state.counters["magics"] = static_cast<double>(stage.player->m_pCurrentMagicDict.size());
  // Together with the two counters above, this shows that the frame really had a gun, magics and
  // slots to work on.
  double filled = 0;
  for (std::size_t i = 0; i < InGamePanel::kSlotButtonCount; ++i)
    filled += stage.hud->activeButtonText(i) ? 1 : 0;
  state.counters["slots_shown"] = filled;
}

void BM_HudUnconditional(benchmark::State& state) {
  Stage& stage = TheStage();
  // Read once outside the loop, so the baseline is timed for formatting the clock but not for
  // asking the match.
  const float roundTime = stage.sandbox->match().RoundTimeLeft();
  for (auto _ : state) UnconditionalFrame(*stage.hud, *stage.player, roundTime);
  // Leave the widgets as the change-only frame's caches remember them.
  stage.hud->RefreshInfo();
}

// Both runs have the same fixed number of iterations, so their times and averages cover equal
// work.
BENCHMARK(BM_HudChangeOnly)->Iterations(kFrames)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudUnconditional)->Iterations(kFrames)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
