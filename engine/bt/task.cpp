// Names of the task enumerations, as tree files and tools write them.

#include "engine/bt/task.h"

#include "engine/bt/shared_variable.h"

namespace eng::bt {

// Converts the task enumerations to the spelling used in files, and two of them back. Abort and
// variable type names sit in arrays indexed by the enumeration's number, so array and enumeration
// must keep the same order, or writing and parsing would both shift. Parsing compares whole names,
// case included.
const char* TaskStatusName(TaskStatus status) {
  switch (status) {
    case TaskStatus::Inactive: return "Inactive";
    case TaskStatus::Failure: return "Failure";
    case TaskStatus::Success: return "Success";
    case TaskStatus::Running: return "Running";
  }
  return "?";
}

namespace {
constexpr const char* kAbortNames[] = {"None", "Self", "LowerPriority", "Both"};
constexpr const char* kVariableTypeNames[] = {"float", "int", "bool", "string", "vector"};
}  // namespace

// The mask keeps the index within the four names, so a value of 5 reads entry 1, "Self".
const char* AbortTypeName(AbortType abort) { return kAbortNames[static_cast<int>(abort) & 3]; }

bool ParseAbortType(std::string_view name, AbortType& out) {
  for (int i = 0; i < 4; ++i)
    if (name == kAbortNames[i]) {
      out = static_cast<AbortType>(i);
      return true;
    }
  // The output is written on a match only, so a caller's default survives an unknown name.
  return false;
}

const char* TaskKindName(TaskKind kind) {
  switch (kind) {
    case TaskKind::Action: return "action";
    case TaskKind::Conditional: return "conditional";
    case TaskKind::Composite: return "composite";
    case TaskKind::Decorator: return "decorator";
  }
  return "?";
}

const char* VariableTypeName(VariableType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < std::size(kVariableTypeNames) ? kVariableTypeNames[i] : "?";
}

bool ParseVariableType(std::string_view name, VariableType& out) {
  for (std::size_t i = 0; i < std::size(kVariableTypeNames); ++i)
    if (name == kVariableTypeNames[i]) {
      out = static_cast<VariableType>(i);
      return true;
    }
  return false;
}

}  // namespace eng::bt
