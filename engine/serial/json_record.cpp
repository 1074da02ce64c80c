#include "engine/serial/json_record.h"

#include <charconv>
#include <cmath>

namespace eng::serial {

const char* IssueKindName(IssueKind kind) {
  switch (kind) {
    case IssueKind::WrongType: return "wrong type";
    case IssueKind::OutOfRange: return "out of range";
    case IssueKind::UnknownEnumValue: return "unknown enumeration value";
    case IssueKind::UnequalLengths: return "unequal lengths";
    case IssueKind::RepeatedKey: return "repeated key";
  }
  return "?";
}

std::string PointerToken(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

double ShortestFloat(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);  // written as null
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, value);
  double d = 0;
  const auto read = std::from_chars(buf, written.ptr, d);
  // The decimal read as a double could in principle round to the other side of a float
  // midpoint; then the exact double of the float serves (longer, but it reads back).
  if (written.ec != std::errc{} || read.ec != std::errc{} || static_cast<float>(d) != value)
    return static_cast<double>(value);
  return d;
}

std::string Dump(const Json& json) {
  // Invalid UTF-8 in a text is replaced rather than thrown about.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace detail {

void AppendJsonString(std::string& out, std::string_view text) {
  // Plain printable ASCII needs no escape; anything else is left to the library's own escaping
  // (control characters, invalid UTF-8 replaced), so both writers give the same text.
  bool plain = true;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7E || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendJsonDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buf[64];
  char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, end);
}

void AppendJsonFloat(std::string& out, float value) { AppendJsonDouble(out, ShortestFloat(value)); }

void AppendJsonInteger(std::string& out, std::int64_t value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

void AppendJsonUnsigned(std::string& out, std::uint64_t value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

std::string Path::Pointer() const {
  if (!parent) return "";
  return parent->Pointer() + "/" + (isIndex ? std::to_string(index) : PointerToken(key));
}

void Context::Report(IssueKind kind, const Path& at, std::string detail) {
  // A hostile text could hold millions of bad values; the first thousand tell the story.
  constexpr std::size_t kMaxIssues = 1000;
  if (issues_.size() >= kMaxIssues) return;
  issues_.push_back({kind, at.Pointer(), std::move(detail)});
}

const char* JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number with a fraction";
    case Json::value_t::binary: return "binary";
    case Json::value_t::discarded: break;
  }
  return "nothing";
}

namespace {
// Deepest nesting of arrays and objects and an upper bound of the number of values, found
// without parsing, so that a hostile text cannot run the parser or the value's destructor down a
// deep recursion or unfold into more values than the limit.
bool ShapeWithin(std::string_view text, const ReadLimits& limits, std::string& error) {
  int depth = 0;
  std::size_t values = 1;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      ++values;
      if (++depth > limits.maxDepth) {
        error = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ',') {
      ++values;
    }
  }
  if (values > limits.maxValues) {
    error = "more than " + std::to_string(limits.maxValues) + " values";
    return false;
  }
  return true;
}
}  // namespace

bool ParseText(std::string_view text, const ReadLimits& limits, Json& out, ReadResult& result) {
  if (text.size() > limits.maxTextBytes) {
    result.error = "text of " + std::to_string(text.size()) + " bytes is longer than the limit of " +
                   std::to_string(limits.maxTextBytes);
    return false;
  }
  if (!ShapeWithin(text, limits, result.error)) return false;
  try {
    out = Json::parse(text);
  } catch (const Json::exception& e) {
    result.error = e.what();
    return false;
  }
  return true;
}

}  // namespace detail
}  // namespace eng::serial
