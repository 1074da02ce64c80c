// The conditional base, the band bases' parameters and bounds, and the measures.
#include "ai/conditionals/base_conditional.h"

#include "characters/character.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "engine/bt/param_table.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace hw {

// Prepares conditionals for their tests. Describe names the parameters a tree can fill, and
// OnAwake copies the shared ones into the plain members that the band tests read, so a later
// change of a shared variable does not reach the band until OnAwake runs again. Each OnAwake calls
// its parent's first; an override that drops that call leaves the role and the inherited bounds
// unset. The integer bands need no such step, as their bounds are plain fields.
void BaseConditional::OnAwake() {
  eng::GameObject* owner = this->owner();
  m_pRole = owner ? owner->GetComponent<Role>() : nullptr;
}

// May be null, when the owner has no Role or the handle no longer yields one, so callers check it
// at each tick.
Role* BaseConditional::role() const { return m_pRole.Get(); }

// No square root is taken: (0,0,0) and (3,0,4) give 25, to be compared with squared bounds.
float MeasureD0(const eng::Vector3& a, const eng::Vector3& b) { return eng::SqrDistance(a, b); }

float BodyRadius(const Character& character) {
  return character.m_pInitialData ? character.m_pInitialData->m_fRadius : 0.f;
}

void MateBaseConditional::Describe(eng::bt::ParamTable& t) { t.Add("Mate", &MateBaseConditional::Mate); }
void MateBaseConditional::OnAwake() {
  BaseConditional::OnAwake();
  m_bMate = Mate.Value();
}

void GreaterLessFloatConditional::Describe(eng::bt::ParamTable& t) {
  t.Add("DistanceGreater", &GreaterLessFloatConditional::DistanceGreater);
  t.Add("DistanceLess", &GreaterLessFloatConditional::DistanceLess);
}
void GreaterLessFloatConditional::OnAwake() {
  BaseConditional::OnAwake();
  m_fDistanceGreater = DistanceGreater.Value();
  m_fDistanceLess = DistanceLess.Value();
}

void GreaterLessMateFloatConditional::Describe(eng::bt::ParamTable& t) {
  GreaterLessFloatConditional::Describe(t);
  t.Add("Mate", &GreaterLessMateFloatConditional::Mate);
}
void GreaterLessMateFloatConditional::OnAwake() {
  GreaterLessFloatConditional::OnAwake();
  m_bMate = Mate.Value();
}

void GreaterLessRadiusFloatConditional::Describe(eng::bt::ParamTable& t) {
  GreaterLessFloatConditional::Describe(t);
  t.Add("IgnoreRadius", &GreaterLessRadiusFloatConditional::IgnoreRadius);
}
void GreaterLessRadiusFloatConditional::OnAwake() {
  GreaterLessFloatConditional::OnAwake();
  m_bIgnoreRadius = IgnoreRadius.Value();
}

// The names match those of GreaterLessFloatConditional, but this class does not derive from it and
// binds its own pair of bounds.
void GreaterLessSqrFloatConditional::Describe(eng::bt::ParamTable& t) {
  t.Add("DistanceGreater", &GreaterLessSqrFloatConditional::DistanceGreater);
  t.Add("DistanceLess", &GreaterLessSqrFloatConditional::DistanceLess);
}
void GreaterLessSqrFloatConditional::OnAwake() {
  BaseConditional::OnAwake();
  const float greater = DistanceGreater.Value(), less = DistanceLess.Value();
  // Squaring once here lets each test compare a squared distance directly: bounds 3 and 10 become
  // 9 and 100, so a distance of 5, measured as 25, passes. Bounds of -5 and 3 become 25 and 9, a
  // band that nothing passes.
  m_fSqrDistanceGreater = greater * greater;
  m_fSqrDistanceLess = less * less;
}

void GreaterLessRadiusSqrFloatConditional::Describe(eng::bt::ParamTable& t) {
  GreaterLessSqrFloatConditional::Describe(t);
  t.Add("IgnoreRadius", &GreaterLessRadiusSqrFloatConditional::IgnoreRadius);
}
void GreaterLessRadiusSqrFloatConditional::OnAwake() {
  GreaterLessSqrFloatConditional::OnAwake();
  m_bIgnoreRadius = IgnoreRadius.Value();
}

void GreaterLessSqrAllConditional::Describe(eng::bt::ParamTable& t) {
  GreaterLessSqrFloatConditional::Describe(t);
  t.Add("IgnoreRadius", &GreaterLessSqrAllConditional::IgnoreRadius);
  t.Add("Mate", &GreaterLessSqrAllConditional::Mate);
  t.Add("Angle", &GreaterLessSqrAllConditional::Angle);
}
void GreaterLessSqrAllConditional::OnAwake() {
  GreaterLessSqrFloatConditional::OnAwake();
  m_bIgnoreRadius = IgnoreRadius.Value();
  m_bMate = Mate.Value();
  m_fAngle = Angle.Value();
}

void GreaterLessSelfIntConditional::Describe(eng::bt::ParamTable& t) {
  t.Add("m_iGreater", &GreaterLessSelfIntConditional::m_iGreater);
  t.Add("m_iLess", &GreaterLessSelfIntConditional::m_iLess);
}

// Binds the bounds itself because the class derives straight from BaseConditional, while
// GreaterLessIntConditional inherits them and calls its parent's Describe.
void GreaterLessMateIntConditional::Describe(eng::bt::ParamTable& t) {
  t.Add("m_iGreater", &GreaterLessMateIntConditional::m_iGreater);
  t.Add("m_iLess", &GreaterLessMateIntConditional::m_iLess);
  t.Add("m_bMate", &GreaterLessMateIntConditional::m_bMate);
}

void GreaterLessIntConditional::Describe(eng::bt::ParamTable& t) {
  GreaterLessSelfIntConditional::Describe(t);
  t.Add("m_bMate", &GreaterLessIntConditional::m_bMate);
}

}  // namespace hw
