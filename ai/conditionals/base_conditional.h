#pragma once
// The base of the game's conditionals: the role that runs the tree, the result a conditional
// hands to later tasks of its tree, the band bases with their bounds, and the distance
// measures and cache rules the distance family shares.

#include <algorithm>
#include <cstdint>

#include "engine/bt/shared_variable.h"
#include "engine/bt/task.h"
#include "engine/core/handle.h"
#include "foundation/game_manager.h"

namespace eng::bt {
class ParamTable;
}

namespace hw {

class Character;
class Role;
class Unit;

using eng::bt::TaskStatus;

class BaseConditional : public eng::bt::Conditional {
 public:
  // Finds the role on the tree's object, once.
  void OnAwake() override;
  Role* role() const;

  // The target found at the last tick when it is a T (Character, Unit, or a world kind such as
  // Prop or Town where that kind is complete); none otherwise. Never searches.
  template <class T>
  T* GetResult() const {
    return dynamic_cast<T*>(ResultUnit());
  }
  // The stored target as a unit; the base stores none.
  virtual Unit* ResultUnit() const { return nullptr; }

  eng::Handle<Role> m_pRole;
};

// A float band: both bounds inclusive; a value that is not a number, or a band whose upper
// bound is below its lower one, never passes.
inline bool InFloatBand(float greater, float less, float v) { return greater <= v && v <= less; }
// An integer band fails only outside its bounds.
inline bool InIntBand(std::int32_t greater, std::int32_t less, std::int32_t n) { return !(n < greater || less < n); }

// The three squared measures: D0 between two points, D1 less a target's squared radius, D2
// less both plain radii (unless told to ignore them); the last two never below 0.
float MeasureD0(const eng::Vector3& a, const eng::Vector3& b);
inline float MeasureD1(float d0, float targetSqrRadius) { return std::max(0.f, d0 - targetSqrRadius); }
inline float MeasureD2(float d0, float targetRadius, float roleRadius, bool ignoreRadius) {
  return ignoreRadius ? d0 : std::max(0.f, d0 - targetRadius - roleRadius);
}
// A character's body radius from its initial data (0 without it).
float BodyRadius(const Character& character);

inline TaskStatus PassOrFail(bool pass) { return pass ? TaskStatus::Success : TaskStatus::Failure; }

// The untimed cache rule: the cached unit while it lives; else `search` runs and fills the cache
// only when it found one.
template <class T, class Search>
T* UntimedCache(eng::Handle<T>& cache, Search&& search) {
  if (T* kept = cache.Get()) return kept;
  T* found = search();
  if (found) cache = found;
  return found;
}

// The timed cache rule: the cached unit while it lives and its stamp is later than now − maxAge;
// else `search` runs, its result (none included) replaces the cache and the stamp becomes now
// only when one was found.
template <class T, class Search>
T* TimedCache(eng::Handle<T>& cache, float& stamp, float maxAge, Search&& search) {
  if (T* kept = cache.Get(); kept && stamp > GameManager::m_fTime - maxAge) return kept;
  T* found = search();
  cache = found;
  if (found) stamp = GameManager::m_fTime;
  return found;
}

// ---- The band bases ----

class MateBaseConditional : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  eng::bt::SharedBool Mate{false};
  bool m_bMate = false;
};

class GreaterLessFloatConditional : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  bool InBand(float v) const { return InFloatBand(m_fDistanceGreater, m_fDistanceLess, v); }
  eng::bt::SharedFloat DistanceGreater{0.f}, DistanceLess{0.f};
  float m_fDistanceGreater = 0.f, m_fDistanceLess = 0.f;
};

class GreaterLessMateFloatConditional : public GreaterLessFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  eng::bt::SharedBool Mate{false};
  bool m_bMate = false;
};

class GreaterLessRadiusFloatConditional : public GreaterLessFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  eng::bt::SharedBool IgnoreRadius{false};
  bool m_bIgnoreRadius = false;
};

class GreaterLessSqrFloatConditional : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  // Squares the bounds: a negative lower bound acts as its absolute value.
  void OnAwake() override;
  bool InBand(float sqr) const { return InFloatBand(m_fSqrDistanceGreater, m_fSqrDistanceLess, sqr); }
  eng::bt::SharedFloat DistanceGreater{0.f}, DistanceLess{0.f};
  float m_fSqrDistanceGreater = 0.f, m_fSqrDistanceLess = 0.f;
};

class GreaterLessRadiusSqrFloatConditional : public GreaterLessSqrFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  eng::bt::SharedBool IgnoreRadius{false};
  bool m_bIgnoreRadius = false;
};

class GreaterLessSqrAllConditional : public GreaterLessSqrFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  eng::bt::SharedBool IgnoreRadius{false}, Mate{false};
  eng::bt::SharedFloat Angle{0.f};
  bool m_bIgnoreRadius = false, m_bMate = false;
  float m_fAngle = 0.f;  // read, tested by no member
};

class GreaterLessSelfIntConditional : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  bool InBand(std::int32_t n) const { return InIntBand(m_iGreater, m_iLess, n); }
  std::int32_t m_iGreater = 0, m_iLess = 0;
};

class GreaterLessMateIntConditional : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  bool InBand(std::int32_t n) const { return InIntBand(m_iGreater, m_iLess, n); }
  std::int32_t m_iGreater = 0, m_iLess = 0;
  bool m_bMate = false;
};

class GreaterLessIntConditional : public GreaterLessSelfIntConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  bool m_bMate = false;
};

// Registers the conditional bases and the distance family with the tree runtime.
void RegisterConditionalTasks();

}  // namespace hw
