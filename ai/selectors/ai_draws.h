#pragma once
// The draws the AI's chance tasks make, all from the engine's one generator. Tests may put a
// scripted source in front of it, so that a selector's choices can be laid out in advance.

#include <cstdint>

namespace hw {

class AIDraws {
 public:
  virtual ~AIDraws() = default;
  // min <= n < max; min when min == max.
  virtual int IntRange(int min, int max) = 0;
  // From min to max, both ends included.
  virtual float FloatRange(float min, float max) = 0;
  // From 0 up to but not including 1: a chance of 1 always passes, a chance of 0 never does.
  virtual float Unit() = 0;
};

// The current source: the engine's generator unless a test set another.
AIDraws& Draws();
// Null gives the engine's generator back.
void SetDraws(AIDraws* source);
// Re-seeds the engine's generator: every later draw of the game follows from the seed.
void ReseedEngineRandom(std::int32_t seed);

}  // namespace hw
