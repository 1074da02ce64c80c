#pragma once
// The engine's stable string hash, used for animator parameter and state names: 32-bit FNV-1a
// over the bytes of the text (UTF-8), read as a signed 32-bit value. The same text gives the same
// number on every platform and in every run, so hashes may be cached in static fields and
// compared with the animator's own.

#include <bit>
#include <cstdint>
#include <string_view>

namespace eng {

constexpr std::int32_t StringToHash(std::string_view text) {
  std::uint32_t h = 2166136261u;  // FNV offset basis
  for (char c : text) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;  // FNV prime
  }
  return std::bit_cast<std::int32_t>(h);
}

}  // namespace eng
