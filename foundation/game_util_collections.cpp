/*
 * Derives shuffle generators from the engine's own and splits text in one left-to-right scan.
 */
#include "foundation/game_util_collections.h"

#include "engine/core/engine.h"

namespace hw::GameUtil {

eng::Random NewShuffleGenerator() { return eng::Random(eng::Engine::Current().random().NextUInt()); }

std::vector<std::string> SplitBy(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  // An empty separator matches without advancing the start, so the loop below would never end.
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  // The remainder is added even when empty: splitting "a,,b," by "," gives "a", "", "b" and "".
  parts.emplace_back(text.substr(start));
  return parts;
}

}  // namespace hw::GameUtil
