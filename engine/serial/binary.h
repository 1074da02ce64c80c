#pragma once
// Binary serialization of plain records into bytes and back, on cereal's portable binary
// format. Records list their members once with Visit (record.h); types cereal knows (numbers,
// std::string, std::vector, std::map, ...) serialize as cereal does.
//
//   std::vector<std::uint8_t> bytes = eng::serial::ToBytes(unlocks);
//   std::map<std::string, ADUnLock> back;
//   if (auto r = eng::serial::FromBytes(bytes, back); !r) Log::Warning(r.error);
//
// Reading never throws: bad bytes (cut short, a count or text length past the limits or past
// the bytes there are, a bool that is neither 0 nor 1, bytes left over) give an error result and
// leave the target untouched.

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <cereal/archives/portable_binary.hpp>
#include <cereal/cereal.hpp>
#include <cereal/types/map.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/unordered_map.hpp>
#include <cereal/types/vector.hpp>
#include <glm/vec3.hpp>

#include "engine/serial/record.h"

namespace eng::serial {

struct BinaryLimits {
  std::size_t maxBytes = 16u << 20;
  std::uint64_t maxCount = 1u << 20;         // elements of one list or dictionary
  std::uint64_t maxStringLength = 1u << 20;  // bytes of one text
};

struct BinaryResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

// Reads the portable binary format from memory and checks every count and length before
// anything is allocated for it.
class BoundedBinaryInputArchive : public cereal::InputArchive<BoundedBinaryInputArchive, cereal::AllowEmptyClassElision> {
 public:
  BoundedBinaryInputArchive(std::span<const std::uint8_t> bytes, const BinaryLimits& limits);
  void LoadBytes(void* data, std::size_t size, std::size_t elementSize);
  void CheckCount(std::uint64_t count) const;
  void CheckStringLength(std::uint64_t length) const;
  bool AtEnd() const { return offset_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  BinaryLimits limits_;
  bool swap_ = false;
};

template <class T>
  requires std::is_arithmetic_v<T>
void CEREAL_LOAD_FUNCTION_NAME(BoundedBinaryInputArchive& ar, T& t) {
  if constexpr (std::is_same_v<T, bool>) {
    std::uint8_t b = 0;
    ar.LoadBytes(&b, 1, 1);
    if (b > 1) throw cereal::Exception("a bool byte that is neither 0 nor 1");
    t = b == 1;
  } else {
    ar.LoadBytes(&t, sizeof(T), sizeof(T));
  }
}
template <class T>
void CEREAL_SERIALIZE_FUNCTION_NAME(BoundedBinaryInputArchive& ar, cereal::NameValuePair<T>& t) {
  ar(t.value);
}
template <class T>
void CEREAL_SERIALIZE_FUNCTION_NAME(BoundedBinaryInputArchive& ar, cereal::SizeTag<T>& t) {
  std::uint64_t n = 0;
  ar(n);
  ar.CheckCount(n);
  t.size = static_cast<std::remove_reference_t<T>>(n);
}
template <class T>
void CEREAL_LOAD_FUNCTION_NAME(BoundedBinaryInputArchive& ar, cereal::BinaryData<T>& bd) {
  using Element = std::remove_pointer_t<T>;
  ar.LoadBytes(bd.data, static_cast<std::size_t>(bd.size), sizeof(Element));
}
// Texts have their own length limit, checked before the text is sized.
void CEREAL_LOAD_FUNCTION_NAME(BoundedBinaryInputArchive& ar, std::string& s);

template <class Archive>
struct CerealVisitor {
  Archive& ar;
  template <class M>
  void operator()(const char* name, M& value) {
    ar(cereal::make_nvp(name, value));
  }
};

template <class T>
std::vector<std::uint8_t> ToBytes(const T& value) {
  std::ostringstream out(std::ios::binary);
  {
    cereal::PortableBinaryOutputArchive ar(out, cereal::PortableBinaryOutputArchive::Options::LittleEndian());
    ar(value);
  }
  const std::string s = out.str();
  return {s.begin(), s.end()};
}

template <class T>
BinaryResult FromBytes(std::span<const std::uint8_t> bytes, T& out, const BinaryLimits& limits = {}) {
  if (bytes.size() > limits.maxBytes)
    return {false, std::to_string(bytes.size()) + " bytes are more than the limit of " + std::to_string(limits.maxBytes)};
  try {
    T value{};
    BoundedBinaryInputArchive ar(bytes, limits);
    ar(value);
    if (!ar.AtEnd()) return {false, "bytes left over after the record"};
    out = std::move(value);
  } catch (const std::exception& e) {
    return {false, e.what()};
  }
  return {true, {}};
}

}  // namespace eng::serial

namespace cereal {
// Records that list their members with Visit serialize through it.
template <class Archive, eng::serial::Record T>
void CEREAL_SERIALIZE_FUNCTION_NAME(Archive& ar, T& t) {
  eng::serial::CerealVisitor<Archive> v{ar};
  t.Visit(v);
}
}  // namespace cereal

namespace glm {
template <class Archive, class T, qualifier Q>
void CEREAL_SERIALIZE_FUNCTION_NAME(Archive& ar, vec<3, T, Q>& v) {
  ar(v.x, v.y, v.z);
}
}  // namespace glm
