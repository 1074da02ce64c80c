#pragma once
// The quality presets: one column of render, light, physics and time settings per quality
// level. Levels above 4 use the column of 4, levels below -2 the column of -2.

#include <array>
#include <cstdint>

namespace hw {

struct QualityPreset {
  int level;  // the column: 4 down to -2
  float lodBias;
  int msaaSamples;  // 1 = off
  bool hdr;
  bool depthTexture;
  bool opaqueTexture;
  float shadowDistance;  // metres
  int shadowCascades;    // 1 = none
  bool screenEffectFeature;
  bool waterFeature;
  bool postProcessing;  // the camera's switch and its volume
  bool characterShadows;
  int targetFrameRate;
  bool softLightShadows;  // every light: soft shadows, else none
  int solverIterations;
  float maximumDeltaTime;  // seconds
  float fixedDeltaTime;    // seconds
  bool simpleShader;       // the scene's materials and the characters draw with the simple-lit shader
};

inline constexpr int kHighestQualityColumn = 4;
inline constexpr int kLowestQualityColumn = -2;

// A step below the nearest single-precision values of 1/3 and 2/3.
inline constexpr float kShortFrameDeltaLimit = 0.3333333f;
inline constexpr float kLongFrameDeltaLimit = 0.6666666f;

// Highest level first.
inline constexpr std::array<QualityPreset, 7> kQualityPresets = {{
    // In field order: level, LOD bias, MSAA, HDR, depth, opaque, shadow distance, cascades, screen
    // effect, water, post-processing, character shadows, frame rate, soft light shadows, solver
    // iterations, longest frame delta, fixed step, simple shader.
    {4, 0.5f, 4, true, true, true, 150.f, 4, true, true, true, true, 60, true, 6, kShortFrameDeltaLimit, 0.02f, false},
    {3, 0.3f, 1, true, false, false, 100.f, 2, true, true, true, true, 60, true, 6, kShortFrameDeltaLimit, 0.02f, false},
    {2, 0.3f, 1, true, false, false, 50.f, 1, true, false, true, true, 60, true, 6, kShortFrameDeltaLimit, 0.02f, false},
    {1, 0.3f, 1, false, false, false, 50.f, 1, false, false, false, false, 60, true, 6, kShortFrameDeltaLimit, 0.02f, false},
    {0, 0.3f, 1, false, false, false, 50.f, 1, false, false, false, false, 60, true, 1, kLongFrameDeltaLimit, 0.03f, false},
    {-1, 0.2f, 1, false, false, false, 50.f, 1, false, false, false, false, 30, false, 1, kLongFrameDeltaLimit, 0.03f, false},
    {-2, 0.2f, 1, false, false, false, 50.f, 1, false, false, false, false, 30, false, 1, kLongFrameDeltaLimit, 0.03f, true},
}};

// The column a quality level uses; every integer is accepted.
const QualityPreset& QualityPresetFor(std::int32_t level);

}  // namespace hw
