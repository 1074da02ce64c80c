#include "engine/serial/binary.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace eng::serial {

BoundedBinaryInputArchive::BoundedBinaryInputArchive(std::span<const std::uint8_t> bytes, const BinaryLimits& limits)
    : InputArchive(this), bytes_(bytes), limits_(limits) {
  std::uint8_t littleEndian = 0;
  LoadBytes(&littleEndian, 1, 1);
  if (littleEndian > 1) throw cereal::Exception("not a portable binary record");
  swap_ = (littleEndian == 1) != (std::endian::native == std::endian::little);
}

void BoundedBinaryInputArchive::LoadBytes(void* data, std::size_t size, std::size_t elementSize) {
  if (size > bytes_.size() - offset_)
    throw cereal::Exception("the bytes end " + std::to_string(size - (bytes_.size() - offset_)) + " bytes early");
  std::memcpy(data, bytes_.data() + offset_, size);
  offset_ += size;
  if (swap_ && elementSize > 1) {
    auto* p = static_cast<std::uint8_t*>(data);
    for (std::size_t i = 0; i + elementSize <= size; i += elementSize) std::reverse(p + i, p + i + elementSize);
  }
}

void BoundedBinaryInputArchive::CheckCount(std::uint64_t count) const {
  // Every element takes at least a byte, so a count past the bytes left is a lie as well.
  if (count > limits_.maxCount) throw cereal::Exception("a count of " + std::to_string(count) + " is past the limit");
  if (count > bytes_.size() - offset_)
    throw cereal::Exception("a count of " + std::to_string(count) + " is more than the bytes left");
}

void BoundedBinaryInputArchive::CheckStringLength(std::uint64_t length) const {
  if (length > limits_.maxStringLength)
    throw cereal::Exception("a text of " + std::to_string(length) + " bytes is past the limit");
  if (length > bytes_.size() - offset_)
    throw cereal::Exception("a text of " + std::to_string(length) + " bytes is longer than the bytes left");
}

void CEREAL_LOAD_FUNCTION_NAME(BoundedBinaryInputArchive& ar, std::string& s) {
  // The length is read as the size tag is written, but held to the text limit, not the count one.
  std::uint64_t size = 0;
  ar(size);
  ar.CheckStringLength(size);
  s.resize(static_cast<std::size_t>(size));
  ar(cereal::binary_data(s.data(), static_cast<std::size_t>(size)));
}

}  // namespace eng::serial
