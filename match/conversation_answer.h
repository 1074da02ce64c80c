#pragma once
// The answers a conversation offers: the cut-scene clips name the right one, the conversation
// panel tells the player's choice against it.

#include <cstdint>

namespace hw {

enum class EConversationAnswer : std::int32_t { None = 0, A = 1, B = 2, C = 3 };

}  // namespace hw
