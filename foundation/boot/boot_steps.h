#pragma once
// The start-up steps in their fixed order. Each step is bound to the real operation of the
// subsystem that owns it (the game's wiring does that, since several owners sit above the
// foundation); running the sequence calls them in this order, each once.

#include <array>
#include <functional>
#include <string_view>

namespace hw {

enum class BootStep : int {
  AdRewardManagerInit,
  TextTableLoadSavedLanguage,
  StaticInfoInit,
  RegisterMagics,
  RegisterItems,
  RegisterRigidbodyProps,
  VehicleInitialTable,
  PlaceholderTableAInit,
  BaseCharacterInitialsBuild,
  PlaceholderTableBInit,
  SceneDataManagerInit,
  PlayerProgressInit,
  PersistManagerInit,
  GameSettingsLoad,
  GuideQuestsInit,
  DialogueManagerInit,
  UIManagerInit,
  GameManagerInit,
  Count,
};
inline constexpr int kBootStepCount = static_cast<int>(BootStep::Count);

class BootSequence {
 public:
  // The operation's name as the start-up trace shows it ("StaticInfo.Init").
  static std::string_view Name(BootStep step);
  static void Bind(BootStep step, std::function<void()> operation);
  static bool IsBound(BootStep step);
  // Runs every step in order; a step that is not bound is reported and skipped.
  static void RunAll();
  // Runs one step when it is bound (the runner's inspection verbs build the data tables so).
  static void Run(BootStep step);
  // Called before each step with its name (the runner's trace, tests).
  static inline std::function<void(std::string_view)> s_onStep;
  // Drops every binding (tests).
  static void Clear();

 private:
  static std::array<std::function<void()>, kBootStepCount>& Steps();
};

}  // namespace hw
