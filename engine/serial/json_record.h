#pragma once
// The JSON record form of stored records (the save record and others): one compact object per
// record, members in Visit order named as the member, and
//   bool -> true/false        integers -> JSON integers     enumerations -> their integer value
//   float -> the shortest decimal that reads back to the same float (non-finite -> null)
//   std::string -> string     Vector3 / integer vectors -> {"x":..,"y":..,"z":..}
//   std::vector -> array      dictionaries (std::map, std::unordered_map, hw::OrderedDict) ->
//                             {"m_Keys": [...], "m_Values": [...]} in the dictionary's order
//   records -> objects         std::shared_ptr<record> -> the record (null: a default record)
//
// Reading never throws. Read into a freshly constructed record: a member that is absent or of
// the wrong type keeps the value the constructor gave it; problems the caller may care about
// (wrong types, numbers out of range, enumeration values the game does not know, dictionary
// arrays of unequal length, repeated keys) are listed in the result. A dictionary pairs up to
// the shorter array and keeps the first of repeated keys; an enumeration value that its type does
// not declare (enum_info.h) or that does not fit it is reported and left at the default.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "engine/serial/record.h"

namespace eng::serial {

using Json = nlohmann::ordered_json;

struct ReadLimits {
  std::size_t maxTextBytes = 32u << 20;
  int maxDepth = 64;  // nested arrays and objects
  // Values of the whole text (counted before parsing, from its commas and brackets), so that a
  // short hostile text cannot unfold into millions of records.
  std::size_t maxValues = 16u << 20;
};

enum class IssueKind { WrongType, OutOfRange, UnknownEnumValue, UnequalLengths, RepeatedKey };
const char* IssueKindName(IssueKind kind);

struct ReadIssue {
  IssueKind kind;
  std::string pointer;  // JSON pointer of the value
  std::string detail;
};

struct ReadResult {
  bool parsed = false;  // false: the text was refused and the record left untouched
  std::string error;    // why it was refused
  std::vector<ReadIssue> issues;
  explicit operator bool() const { return parsed; }
};

// A member name as a JSON pointer token ("~" and "/" escaped).
std::string PointerToken(std::string_view key);

// The float as the double of its shortest round-trip decimal (0.1f -> 0.1), so that the text is
// short and reads back to the same float.
double ShortestFloat(float value);

namespace detail {

// std::map and std::unordered_map, or an insertion-ordered dictionary with an Entry pair type
// and a bool Add(key, value) that keeps the first of repeated keys.
template <class M>
concept StdDictionary = requires { typename M::key_type; typename M::mapped_type; } && !std::is_same_v<M, std::string>;
template <class M>
concept AddDictionary = requires(M& m, typename M::Entry::first_type k, typename M::Entry::second_type v) {
  { m.Add(k, std::move(v)) } -> std::same_as<bool>;
  m.clear();
};
template <class M>
concept Dictionary = StdDictionary<M> || AddDictionary<M>;
template <class M>
struct DictionaryTypes {
  using Key = typename M::key_type;
  using Value = typename M::mapped_type;
};
template <AddDictionary M>
struct DictionaryTypes<M> {
  using Key = typename M::Entry::first_type;
  using Value = typename M::Entry::second_type;
};
template <class M, class K, class V>
bool Insert(M& m, K&& k, V&& v) {
  if constexpr (AddDictionary<M>) return m.Add(k, std::forward<V>(v));
  else return m.emplace(std::forward<K>(k), std::forward<V>(v)).second;
}
template <class M>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class M>
concept Vec3 = std::is_same_v<M, glm::vec3> || std::is_same_v<M, glm::ivec3>;
template <class M>
struct IsShared : std::false_type {};
template <class E>
struct IsShared<std::shared_ptr<E>> : std::true_type {};

template <class M>
Json Encode(const M& v);

class Writer {
 public:
  explicit Writer(Json& object) : object_(object) {}
  template <class M>
  void operator()(const char* name, const M& value) {
    object_[name] = Encode(value);
  }

 private:
  Json& object_;
};

template <class M>
Json Encode(const M& v) {
  if constexpr (std::is_same_v<M, bool>) {
    return v;
  } else if constexpr (std::is_enum_v<M>) {
    return static_cast<std::int64_t>(v);
  } else if constexpr (std::is_integral_v<M>) {
    return v;
  } else if constexpr (std::is_same_v<M, float>) {
    return ShortestFloat(v);
  } else if constexpr (std::is_same_v<M, double>) {
    return v;
  } else if constexpr (std::is_same_v<M, std::string>) {
    return v;
  } else if constexpr (Vec3<M>) {
    Json o = Json::object();
    o["x"] = Encode(v.x);
    o["y"] = Encode(v.y);
    o["z"] = Encode(v.z);
    return o;
  } else if constexpr (IsShared<M>::value) {
    return v ? Encode(*v) : Encode(typename M::element_type{});
  } else if constexpr (IsVector<M>::value) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(Encode(static_cast<const typename M::value_type&>(e)));
    return a;
  } else if constexpr (Dictionary<M>) {
    Json keys = Json::array(), values = Json::array();
    for (const auto& [k, value] : v) {
      keys.push_back(Encode(k));
      values.push_back(Encode(value));
    }
    Json o = Json::object();
    o["m_Keys"] = std::move(keys);
    o["m_Values"] = std::move(values);
    return o;
  } else {
    static_assert(Record<M>, "a stored member must be a number, text, vector, list, dictionary or record");
    Json o = Json::object();
    Writer w(o);
    const_cast<M&>(v).Visit(w);  // Visit only reads members when writing
    return o;
  }
}

// The compact text written straight from the records, without building the JSON value first:
// the same text as Dump(ToJson(record)) (tests hold the two equal), at a fraction of the cost.
void AppendJsonString(std::string& out, std::string_view text);  // quoted and escaped as Dump does
void AppendJsonFloat(std::string& out, float value);            // as Encode and Dump write it
void AppendJsonDouble(std::string& out, double value);
void AppendJsonInteger(std::string& out, std::int64_t value);
void AppendJsonUnsigned(std::string& out, std::uint64_t value);

template <class M>
void AppendText(std::string& out, const M& v);

class TextWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out) {}
  template <class M>
  void operator()(const char* name, const M& value) {
    if (!first_) out_ += ',';
    first_ = false;
    AppendJsonString(out_, name);
    out_ += ':';
    AppendText(out_, value);
  }

 private:
  std::string& out_;
  bool first_ = true;
};

template <class M>
void AppendText(std::string& out, const M& v) {
  if constexpr (std::is_same_v<M, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_enum_v<M>) {
    AppendJsonInteger(out, static_cast<std::int64_t>(v));
  } else if constexpr (std::is_integral_v<M> && std::is_unsigned_v<M>) {
    AppendJsonUnsigned(out, v);
  } else if constexpr (std::is_integral_v<M>) {
    AppendJsonInteger(out, v);
  } else if constexpr (std::is_same_v<M, float>) {
    AppendJsonFloat(out, v);
  } else if constexpr (std::is_same_v<M, double>) {
    AppendJsonDouble(out, v);
  } else if constexpr (std::is_same_v<M, std::string>) {
    AppendJsonString(out, v);
  } else if constexpr (Vec3<M>) {
    out += "{\"x\":";
    AppendText(out, v.x);
    out += ",\"y\":";
    AppendText(out, v.y);
    out += ",\"z\":";
    AppendText(out, v.z);
    out += '}';
  } else if constexpr (IsShared<M>::value) {
    if (v) AppendText(out, *v);
    else AppendText(out, typename M::element_type{});
  } else if constexpr (IsVector<M>::value) {
    out += '[';
    bool first = true;
    for (const auto& e : v) {
      if (!first) out += ',';
      first = false;
      AppendText(out, static_cast<const typename M::value_type&>(e));
    }
    out += ']';
  } else if constexpr (Dictionary<M>) {
    out += "{\"m_Keys\":[";
    bool first = true;
    for (const auto& [k, value] : v) {
      if (!first) out += ',';
      first = false;
      AppendText(out, k);
    }
    out += "],\"m_Values\":[";
    first = true;
    for (const auto& [k, value] : v) {
      if (!first) out += ',';
      first = false;
      AppendText(out, value);
    }
    out += "]}";
  } else {
    static_assert(Record<M>, "a stored member must be a number, text, vector, list, dictionary or record");
    out += '{';
    TextWriter w(out);
    const_cast<M&>(v).Visit(w);  // Visit only reads members when writing
    out += '}';
  }
}

// Where a value sits, kept on the stack and turned into a JSON pointer only for a report.
struct Path {
  const Path* parent = nullptr;
  std::string_view key;
  std::size_t index = 0;
  bool isIndex = false;
  std::string Pointer() const;
};

class Context {
 public:
  explicit Context(std::vector<ReadIssue>& issues) : issues_(issues) {}
  void Report(IssueKind kind, const Path& at, std::string detail);

 private:
  std::vector<ReadIssue>& issues_;
};

const char* JsonTypeName(const Json& j);

template <class M>
bool Decode(const Json& j, M& out, const Path& at, Context& ctx);

class Reader {
 public:
  Reader(const Json& object, const Path& at, Context& ctx) : object_(object), at_(at), ctx_(ctx) {}
  template <class M>
  void operator()(const char* name, M& value) {
    const auto it = object_.find(name);
    if (it == object_.end()) return;
    const Path at{&at_, name};
    Decode(*it, value, at, ctx_);
  }

 private:
  const Json& object_;
  const Path& at_;
  Context& ctx_;
};

template <class I>
bool DecodeInteger(const Json& j, I& out, const Path& at, Context& ctx) {
  if (!j.is_number_integer()) {
    ctx.Report(IssueKind::WrongType, at, std::string("expected an integer, found ") + JsonTypeName(j));
    return false;
  }
  bool fits;
  if (j.is_number_unsigned()) fits = j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<I>::max());
  else {
    const auto v = j.get<std::int64_t>();
    fits = v >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
           (std::is_same_v<I, std::uint64_t> || v <= static_cast<std::int64_t>(std::numeric_limits<I>::max()));
  }
  if (!fits) {
    ctx.Report(IssueKind::OutOfRange, at, j.dump() + " does not fit");
    return false;
  }
  out = j.get<I>();
  return true;
}

template <class M>
bool Decode(const Json& j, M& out, const Path& at, Context& ctx) {
  auto wrong = [&](const char* expected) {
    ctx.Report(IssueKind::WrongType, at, std::string("expected ") + expected + ", found " + JsonTypeName(j));
    return false;
  };
  if constexpr (std::is_same_v<M, bool>) {
    if (!j.is_boolean()) return wrong("true or false");
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<M>) {
    std::underlying_type_t<M> raw{};
    if (!DecodeInteger(j, raw, at, ctx)) return false;
    if constexpr (HasEnumNames<M>) {
      if (EnumNames<M>::NameOf(static_cast<std::int64_t>(raw)).empty()) {
        ctx.Report(IssueKind::UnknownEnumValue, at, j.dump() + " is not a value of this enumeration");
        return false;
      }
    }
    out = static_cast<M>(raw);
    return true;
  } else if constexpr (std::is_integral_v<M>) {
    return DecodeInteger(j, out, at, ctx);
  } else if constexpr (std::is_floating_point_v<M>) {
    if (!j.is_number()) return wrong("a number");
    const double d = j.get<double>();
    if (std::is_same_v<M, float> && !FitsFloat(d)) {
      ctx.Report(IssueKind::OutOfRange, at, j.dump() + " does not fit a float");
      return false;
    }
    out = static_cast<M>(d);
    return true;
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!j.is_string()) return wrong("a string");
    out = j.get<std::string>();
    return true;
  } else if constexpr (Vec3<M>) {
    if (!j.is_object()) return wrong("an object with x, y, z");
    Reader r(j, at, ctx);
    r("x", out.x);
    r("y", out.y);
    r("z", out.z);
    return true;
  } else if constexpr (IsShared<M>::value) {
    // Never null after reading: a value of the wrong type leaves a default record.
    out = std::make_shared<typename M::element_type>();
    return Decode(j, *out, at, ctx);
  } else if constexpr (IsVector<M>::value) {
    if (!j.is_array()) return wrong("an array");
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename M::value_type e{};
      Decode(j[i], e, Path{&at, {}, i, true}, ctx);
      out.push_back(std::move(e));
    }
    return true;
  } else if constexpr (Dictionary<M>) {
    if (!j.is_object()) return wrong("an object with m_Keys and m_Values");
    const auto keys = j.find("m_Keys");
    const auto values = j.find("m_Values");
    const Path keysAt{&at, "m_Keys"}, valuesAt{&at, "m_Values"};
    if (keys == j.end() || !keys->is_array()) return wrong("an m_Keys array");
    if (values == j.end() || !values->is_array()) return wrong("an m_Values array");
    if (keys->size() != values->size())
      ctx.Report(IssueKind::UnequalLengths, at,
                 std::to_string(keys->size()) + " keys and " + std::to_string(values->size()) + " values");
    out.clear();
    const std::size_t n = std::min(keys->size(), values->size());
    for (std::size_t i = 0; i < n; ++i) {
      typename DictionaryTypes<M>::Key k{};
      if (!Decode((*keys)[i], k, Path{&keysAt, {}, i, true}, ctx)) continue;
      typename DictionaryTypes<M>::Value v{};
      Decode((*values)[i], v, Path{&valuesAt, {}, i, true}, ctx);
      if (!Insert(out, std::move(k), std::move(v)))
        ctx.Report(IssueKind::RepeatedKey, Path{&keysAt, {}, i, true}, "repeated key " + (*keys)[i].dump() + " ignored");
    }
    return true;
  } else {
    static_assert(Record<M>, "a stored member must be a number, text, vector, list, dictionary or record");
    if (!j.is_object()) return wrong("an object");
    Reader r(j, at, ctx);
    out.Visit(r);
    return true;
  }
}

// Parses within the limits; on refusal sets result.error and returns false.
bool ParseText(std::string_view text, const ReadLimits& limits, Json& out, ReadResult& result);

}  // namespace detail

template <class T>
Json ToJson(const T& record) {
  return detail::Encode(record);
}

// Compact text, no line breaks or indentation.
std::string Dump(const Json& json);

template <class T>
std::string ToText(const T& record) {
  std::string out;
  detail::AppendText(out, record);
  return out;
}

template <class T>
ReadResult FromJson(const Json& json, T& record) {
  ReadResult result;
  result.parsed = true;
  detail::Context ctx(result.issues);
  detail::Decode(json, record, detail::Path{}, ctx);
  return result;
}

template <class T>
ReadResult FromText(std::string_view text, T& record, const ReadLimits& limits = {}) {
  ReadResult result;
  Json json;
  if (!detail::ParseText(text, limits, json, result)) return result;
  result.parsed = true;
  detail::Context ctx(result.issues);
  detail::Decode(json, record, detail::Path{}, ctx);
  return result;
}

}  // namespace eng::serial
