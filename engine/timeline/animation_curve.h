#pragma once
// A keyed curve: values between keys follow a cubic through both keys with the keys' tangents;
// a key without a tangent takes the slope of its segment there, so a curve of bare keys is the
// polyline through them. Before the first key and after the last the end values hold.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

struct CurveKey {
  float time = 0.f;
  float value = 0.f;
  std::optional<float> inTangent;
  std::optional<float> outTangent;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<CurveKey> keys);
  // The straight line from (0, 0) to (1, 1).
  static AnimationCurve Linear01();

  // No keys: 0.
  float Evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }

  // Content form: a list of keys, each [time, value] or [time, value, in tangent, out tangent],
  // in growing time. False with the problem (and its place below the value) when malformed.
  static bool Read(const nlohmann::json& value, AnimationCurve& out, std::string& where, std::string& problem);

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace eng
