#pragma once
// The magic families as data: one row per family, in the order the magic table builds them. A
// row gives the White (base) values and how each one moves with the grade; the magic table
// turns every row into seven records, Gray to Yellow.
//
// Grade rules, for the grade level g (0 Gray, 1 White = the row's value, ... 6 Yellow):
//   Falling {v, r}: v - v r^2 (g - 1), cool-downs and mana costs (cheaper in higher grades)
//   Rising {v, r}:  v + v r^2 (g - 1), strengths, heals, durations, attack rates
//   RisingInt {n, r}: n + round(n r^2) (g - 1), halves to even: unit limits
// A rate of 0 keeps the value in every grade.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/enums/attack_params.h"
#include "data/enums/magics.h"
#include "engine/core/math.h"

namespace hw {

struct Falling {
  float v = 0.f;
  float r = 0.f;
};
struct Rising {
  float v = 0.f;
  float r = 0.f;
};
struct RisingInt {
  std::int32_t n = 0;
  float r = 0.f;
  bool grayKeepsBase = false;  // the Gray grade keeps n instead of falling one step
};

// One timed force step on the caster (see ForceParam).
struct MagicForceRow {
  float delay = 0.f;  // seconds after the cast
  eng::Vector3 dir{0.f, 0.f, 0.f};  // caster's local frame
  EComplexMotionType type = EComplexMotionType::None;
};

// The attack parameters a family makes for each grade; unset fields keep ComplexParam's defaults.
struct MagicParamRow {
  Rising attackRate{1.f};
  float loseControl = 0.f;  // seconds
  float controller = 4.f;  // seconds the caster's body stays enabled
  float knockdown = 1.f;
  float animationSpeed = 1.f;
  EBodyPart bodyPart = EBodyPart::None;
  eng::Vector3 physicalSize{0.f, 0.f, 0.f};  // hit box size; zero: none of its own
  std::span<const MagicForceRow> forces{};  // in the order they act
};

// A text of the table: the getter's text, or a format getter whose {0} takes a second getter's
// text. No getter: the empty text.
struct MagicNameText {
  std::string_view (*getter)() = nullptr;
  std::string_view (*fill)() = nullptr;
  std::string Text() const;
};

struct MagicFamilyRow {
  EMagicType family = EMagicType::None;  // the White member
  ESkillVAnimation animation = ESkillVAnimation::None;
  MagicNameText name{};
  std::string (*description)() = nullptr;  // none: the empty text
  Falling cd{};
  Falling mana{};
  Rising attack{};
  Rising heal{};
  Rising duration{};
  RisingInt maxUnitCount{};
  bool infantryOnly = false;
  bool auraOrPassive = false;
  std::optional<MagicParamRow> param{};  // none: the family makes no attack parameters
};

// Every family with records, in build order.
std::span<const MagicFamilyRow> MagicFamilyRows();

}  // namespace hw
