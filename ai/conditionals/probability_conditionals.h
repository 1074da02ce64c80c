#pragma once
// Conditionals that pass by chance: with a fixed chance, with one scaled by the role's AI level
// or intellect, and, in the timed forms, with a result drawn once and held for a random time.
// The untimed three may re-seed the engine's generator on awake, which makes every later draw of
// the game repeatable.

#include "ai/conditionals/base_conditional.h"

namespace hw {

// Needs no role.
class IsRandomProbability : public eng::bt::Conditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;

  eng::bt::SharedFloat SuccessProbability{0.5f};
  eng::bt::SharedInt Seed;
  eng::bt::SharedBool UseSeed;
  float m_fSuccessProbability = 0.5f;
};

// The chance is the role's AI level times the multiplier.
class AILevelRandomProbability : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;

  float m_fSuccessProbabilityMultipy = 1.f;
  eng::bt::SharedInt seed;
  eng::bt::SharedBool useSeed;
};

// The chance is fixed on awake: the multiplier times the role's intellect over 12.5, an
// intellect of 0 counting as 1.
class IntellectRandomProbability : public AILevelRandomProbability {
 public:
  void OnAwake() override;
  TaskStatus OnUpdate() override;

  float m_fSuccessProbability = 0.f;
};

// The held draw: a result drawn with the chance, kept for a random time; the first tick draws.
class HeldRandomProbability : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;

  eng::bt::SharedFloat MinRandomDurationTime{5.f}, MaxRandomDurationTime{10.f};
  float m_fMinRandomDurationTime = 5.f, m_fMaxRandomDurationTime = 10.f;
  float m_fDurationTime = 0.f;        // end of the held result
  float m_fRandomDurationTime = 0.f;  // the last drawn hold time
  TaskStatus m_eResult = TaskStatus::Inactive;

 protected:
  void CopyDurations();
  // The chance of a fresh draw.
  virtual float Chance() const = 0;
};

// Needs no role.
class IsTimeRandomProbability : public HeldRandomProbability {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;

  eng::bt::SharedFloat SuccessProbability{1.f};
  float m_fSuccessProbability = 1.f;

 protected:
  float Chance() const override { return m_fSuccessProbability; }
};

class IsTimeAILevelRandomProbability : public HeldRandomProbability {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;

  float m_fSuccessProbabilityMultipy = 1.f;

 protected:
  float Chance() const override;
};

void RegisterProbabilityConditionals();

}  // namespace hw
