/*
 * Holds one callable per start-up step in a fixed array indexed by the enum value. Bind fills the
 * slots, and RunAll walks them in enum order, logging and announcing each step before calling it.
 * Bindings have to be in place before the walk reaches their step, since an empty slot is passed
 * over.
 */
#include "foundation/boot/boot_steps.h"

#include "engine/core/log.h"

namespace hw {

std::string_view BootSequence::Name(BootStep step) {
  // Indexed by the enum value, so names must stay in the order of BootStep; a name left out would
  // shift the later ones and leave the last empty.
  static constexpr std::string_view kNames[kBootStepCount] = {
      "AdRewardManager.Init",
      "TextTable.LoadSavedLanguage",
      "StaticInfo.Init",
      "MagicInitialTable.RegisterMagics",
      "ItemInitialTable.RegisterItems",
      "PropInitialTable.RegisterRigidbodyProps",
      "VehicleInitialTable",
      "PlaceholderTableA.Init",
      "BaseCharacterInitials.Build",
      "PlaceholderTableB.Init",
      "SceneDataManager.Init",
      "PlayerProgress.Init",
      "PersistManager.Init",
      "GameSettings.Load",
      "GuideQuests.Init",
      "DialogueManager.Init",
      "UIManager.Init",
      "GameManager.Init",
  };
  const int i = static_cast<int>(step);
  return i >= 0 && i < kBootStepCount ? kNames[i] : std::string_view("?");
}

std::array<std::function<void()>, kBootStepCount>& BootSequence::Steps() {
  // Built on first use, so binding works even during static initialisation.
  static std::array<std::function<void()>, kBootStepCount> steps;
  return steps;
}

void BootSequence::Bind(BootStep step, std::function<void()> operation) {
  const int i = static_cast<int>(step);
  if (i >= 0 && i < kBootStepCount) Steps()[static_cast<std::size_t>(i)] = std::move(operation);
}

bool BootSequence::IsBound(BootStep step) {
  const int i = static_cast<int>(step);
  return i >= 0 && i < kBootStepCount && Steps()[static_cast<std::size_t>(i)];
}

void BootSequence::RunAll() {
  for (int i = 0; i < kBootStepCount; ++i) {
    const auto step = static_cast<BootStep>(i);
    eng::Log::Info("start-up ", i + 1, ": ", Name(step));
    if (s_onStep) s_onStep(Name(step));
    // Copy: a step may rebind steps (none does, but the walk must not depend on it).
    const std::function<void()> op = Steps()[static_cast<std::size_t>(i)];
    if (op) op();
    else eng::Log::Warning("start-up step ", Name(step), " has no operation bound");
  }
}

void BootSequence::Run(BootStep step) {
  const int i = static_cast<int>(step);
  if (i < 0 || i >= kBootStepCount) return;
  // A copy keeps the callable alive if the step rebinds or clears its own slot. Unlike RunAll,
  // this neither logs nor calls s_onStep.
  const std::function<void()> op = Steps()[static_cast<std::size_t>(i)];
  if (op) op();
}

void BootSequence::Clear() {
  for (auto& s : Steps()) s = nullptr;
}

}  // namespace hw
