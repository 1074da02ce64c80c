#pragma once
// The engine's clock, driven by the host. Headless runs use a fixed frame delta so that a run
// is repeatable for a seed; nothing here reads the wall clock.

namespace eng {

struct Time {
  // Game (scaled) time in seconds; during a fixed step it is the fixed-step time.
  float time = 0.f;
  float unscaledTime = 0.f;
  // Scaled frame delta; during a fixed step it is the fixed delta.
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  // The scaled frame delta smoothed over the last frames (the first frame's delta at first);
  // frame-rate readings take it, so that one long frame does not swing them.
  float smoothDeltaTime = 0.f;
  float fixedDeltaTime = 0.02f;
  float fixedTime = 0.f;
  // Longest scaled delta one frame may simulate (caps fixed steps after a stall).
  float maximumDeltaTime = 1.f / 3.f;
  float timeScale = 1.f;
  // Seconds the host reports as really elapsed since start.
  float realtimeSinceStartup = 0.f;
  // 0 before the first frame, 1 during the first frame.
  int frameCount = 0;
  int fixedStepsThisFrame = 0;
  bool inFixedStep = false;
};

}  // namespace eng
