/*
 * Evaluates keyed curves as cubic Hermite segments and reads them from JSON, where the growing key
 * times that Read enforces are what the segment search in Evaluate relies on.
 */
#include "engine/timeline/animation_curve.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {}

AnimationCurve AnimationCurve::Linear01() { return AnimationCurve({{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}}); }

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  // NaN compares false with both end times, so without this it would reach the search, which
  // starts at index 1 even when there is a single key.
  if (std::isnan(time)) return keys_.front().value;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Needs no bounds test: time is below the last key's time here, so the walk stops at that key at
  // the latest.
  std::size_t i = 1;
  while (keys_[i].time < time) ++i;
  const CurveKey& a = keys_[i - 1];
  const CurveKey& b = keys_[i];
  const float span = b.time - a.time;
  if (span <= 0.f) return b.value;
  const float slope = (b.value - a.value) / span;
  // Tangents are in value per unit of time, while s runs from 0 to 1, so they are scaled by the
  // span. For bare keys (0, 0) and (2, 4) the slope is 2 and both scaled tangents are 4; at time 1
  // the sum is 0 + 0.5 + 2 - 0.5 = 2, on the straight line.
  const float m0 = a.outTangent.value_or(slope) * span;
  const float m1 = b.inTangent.value_or(slope) * span;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (2.f * s3 - 3.f * s2 + 1.f) * a.value + (s3 - 2.f * s2 + s) * m0 + (-2.f * s3 + 3.f * s2) * b.value +
         (s3 - s2) * m1;
}

bool AnimationCurve::Read(const nlohmann::json& value, AnimationCurve& out, std::string& where,
                          std::string& problem) {
  if (!value.is_array()) {
    problem = "expected a list of keys [time, value] or [time, value, in tangent, out tangent]";
    return false;
  }
  std::vector<CurveKey> keys;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const nlohmann::json& k = value[i];
    bool numbers = k.is_array() && (k.size() == 2 || k.size() == 4);
    for (std::size_t j = 0; numbers && j < k.size(); ++j)
      numbers = k[j].is_number() && std::isfinite(k[j].get<double>());
    if (!numbers) {
      where = "/" + std::to_string(i);
      problem = "expected a key [time, value] or [time, value, in tangent, out tangent] of finite numbers";
      return false;
    }
    CurveKey key{k[0].get<float>(), k[1].get<float>(), std::nullopt, std::nullopt};
    if (k.size() == 4) {
      key.inTangent = k[2].get<float>();
      key.outTangent = k[3].get<float>();
    }
    // Compared after narrowing to float, so two times that differ only as doubles count as equal
    // and are refused.
    if (!keys.empty() && key.time <= keys.back().time) {
      where = "/" + std::to_string(i);
      problem = "keys must come in growing time";
      return false;
    }
    keys.push_back(key);
  }
  // Written only once every key has passed, so a failed read leaves the caller's curve as it was.
  out = AnimationCurve(std::move(keys));
  return true;
}

}  // namespace eng
