/*
 * Routes the AI's random draws through one replaceable source. Draws() hands out the current one,
 * which wraps the engine's generator until SetDraws puts another in its place. Reseeding goes
 * straight to the engine's generator and leaves a replacement source untouched.
 */
#include "ai/selectors/ai_draws.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace hw {
namespace {

class EngineDraws final : public AIDraws {
 public:
  int IntRange(int min, int max) override { return eng::GetEngine().random().Range(min, max); }
  float FloatRange(float min, float max) override { return eng::GetEngine().random().Range(min, max); }
  // A float holds every 24-bit integer exactly, so nothing rounds up and the largest result is
  // 16777215/16777216.
  float Unit() override {
    // 24 bits over 2^24: exactly 1 is never drawn.
    return static_cast<float>(eng::GetEngine().random().NextUInt() >> 8) * (1.f / 16777216.f);
  }
};

EngineDraws g_engineDraws;
AIDraws* g_draws = &g_engineDraws;

}  // namespace

AIDraws& Draws() { return *g_draws; }
// The pointer is borrowed: a source must outlive its use here or be replaced before it is
// destroyed.
void SetDraws(AIDraws* source) { g_draws = source ? source : &g_engineDraws; }
void ReseedEngineRandom(std::int32_t seed) { eng::GetEngine().random().InitState(static_cast<std::uint32_t>(seed)); }

}  // namespace hw
