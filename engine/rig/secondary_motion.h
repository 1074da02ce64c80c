#pragma once
// Secondary motion: spring bones (hair, tails, loose gear) and cloth parts. Headless nothing
// moves; the components keep their settings and their enabled flag says whether they would run.

#include "engine/core/component.h"

namespace eng {

class FieldTable;

class SpringBone final : public Component {
 public:
  float stiffness = 0.5f;
  float damping = 0.5f;
  bool multithreaded = false;  // solve on worker threads, one per processor
  static void Reflect(FieldTable& t);
};

class Cloth final : public Component {
 public:
  float stretchingStiffness = 1.f;
  float bendingStiffness = 0.f;
  static void Reflect(FieldTable& t);
};

// Names the rig classes (solvers, puppet, hit receivers, spring bones, cloth) for content files.
void RegisterRigComponents();

}  // namespace eng
