#pragma once
// The argument array a panel is shown with. Each panel reads its own arguments by position and
// kind; an argument of another kind, or one that is missing, reads as none.
//
//   manager->ShowSurface(EUIType::BackPackPanel, {&character->m_pBackPackDataList});
//   if (auto* list = UIArg<std::vector<StackItem>*>(args, 0)) ...

#include <any>
#include <type_traits>
#include <cstddef>
#include <vector>

namespace hw {

using UIArgs = std::vector<std::any>;

// The argument at `index` when it holds a T; none otherwise. For a pointer kind the result is
// the pointer itself (none also when the pointer is null).
template <class T>
auto UIArg(const UIArgs& args, std::size_t index) {
  const T* held = index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
  if constexpr (std::is_pointer_v<T>) {
    return held ? *held : T{};
  } else {
    return held;
  }
}

}  // namespace hw
