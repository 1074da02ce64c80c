#pragma once
// How trace lines name a character: `<CharacterType>#<id>/<team>`.

#include <cstdint>
#include <string>
#include <string_view>

namespace hw {

class Character;

std::string TraceWho(const Character& c);

// The damage carrier whose hit lands while the scope lives (a projectile's kind, a weapon's or
// a blast's class), for the hit trace; "-" outside every scope. The name must outlive the scope.
// A projectile names its shot's unit id as well (0: no shot).
class HitSource {
 public:
  explicit HitSource(std::string_view name, std::int32_t shot = 0) : saved_(s_current), savedShot_(s_shot) {
    s_current = name;
    s_shot = shot;
  }
  ~HitSource() {
    s_current = saved_;
    s_shot = savedShot_;
  }
  HitSource(const HitSource&) = delete;
  HitSource& operator=(const HitSource&) = delete;
  static std::string_view Current() { return s_current; }
  static std::int32_t Shot() { return s_shot; }

 private:
  std::string_view saved_;
  std::int32_t savedShot_;
  static inline std::string_view s_current = "-";
  static inline std::int32_t s_shot = 0;
};

}  // namespace hw
