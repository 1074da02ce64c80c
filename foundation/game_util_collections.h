#pragma once
// The game utility's small collection operations: add if absent, shuffle, split.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace hw::GameUtil {

// Appends the value unless the list holds an equal one.
template <class T, class U>
void AddUnique(std::vector<T>& list, U&& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(std::forward<U>(value));
}

// Adds the pair unless the key is present (the present value stays). Takes the game's ordered
// dictionaries (Contains/Add) and standard maps (contains/try_emplace).
template <class Dict, class K, class V>
void AddUnique(Dict& dict, const K& key, V&& value) {
  if constexpr (requires { dict.Contains(key); }) {
    if (!dict.Contains(key)) dict.Add(key, std::forward<V>(value));
  } else {
    dict.try_emplace(key, std::forward<V>(value));
  }
}

// A new generator for one shuffle. Nothing in the game reads the wall clock, so its seed is
// drawn from the engine's generator: a run repeats for its seed. Without a running engine the
// process ends with a message saying so (Engine::Current).
eng::Random NewShuffleGenerator();

// Reorders the list in place and returns it. Deliberately not a uniform shuffle: item i swaps
// with a draw from 0 to count - 2, so a single item stays, two items always come back reversed,
// and nothing reaches the last place before the last step. Callers rely on exactly this order.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
  eng::Random random = NewShuffleGenerator();
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    const int j = random.Range(0, count - 1);  // integer ranges exclude the maximum
    if (j != i) std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
  return list;
}

// The parts of the text between occurrences of the separator, empty parts kept; an empty
// separator splits nothing (the whole text is the one part).
std::vector<std::string> SplitBy(std::string_view text, std::string_view separator);

}  // namespace hw::GameUtil
