#pragma once
// How trace lines name a character: `<CharacterType>#<id>/<team>`.

#include <string>
#include <string_view>

namespace hw {

class Character;

std::string TraceWho(const Character& c);

// The damage carrier whose hit lands while the scope lives (a projectile's kind, a weapon's or
// a blast's class), for the hit trace; "-" outside every scope. The name must outlive the scope.
class HitSource {
 public:
  explicit HitSource(std::string_view name) : saved_(s_current) { s_current = name; }
  ~HitSource() { s_current = saved_; }
  HitSource(const HitSource&) = delete;
  HitSource& operator=(const HitSource&) = delete;
  static std::string_view Current() { return s_current; }

 private:
  std::string_view saved_;
  static inline std::string_view s_current = "-";
};

}  // namespace hw
