#pragma once
// Inverse-kinematics solvers as the game drives them: a full-body biped solver with its bone
// references and iteration count, a foot grounder with weight and quality, an aim solver with
// iterations, weight and clamp weight, and an inertia solver. Headless nothing is posed: each
// solver keeps the values set on it, and its enabled flag says whether it would run.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

class FieldTable;
class GameObject;

// An end point a solver pulls toward its target by a weight.
struct IKEffector {
  float positionWeight = 0.f;
  Handle<GameObject> target;
};

class FullBodyIK final : public Component {
 public:
  // The bones of the biped, by side (child paths in content).
  Handle<GameObject> pelvis, spine, head;
  Handle<GameObject> leftThigh, leftCalf, leftFoot, rightThigh, rightCalf, rightFoot;
  Handle<GameObject> leftUpperArm, leftForearm, leftHand, rightUpperArm, rightForearm, rightHand;
  int iterations = 4;
  IKEffector leftHandEffector;
  IKEffector rightHandEffector;
  // How far each hand's target pulls the whole arm chain (0: the hand alone reaches).
  float leftArmPull = 0.f, rightArmPull = 0.f;

  static void Reflect(FieldTable& t);
};

class GrounderIK final : public Component {
 public:
  float weight = 1.f;    // 0 (no foot placement) to 1
  int quality = 0;       // 0 fastest; higher casts more for the feet
  static void Reflect(FieldTable& t);
};

class AimIK final : public Component {
 public:
  void SetIterations(int n) { iterations = n < 0 ? 0 : n; }
  int iterations = 4;
  float IKPositionWeight = 1.f;  // how far the aim bends the chain
  float clampWeight = 0.1f;      // how much the aim is kept toward the forward
  Handle<GameObject> aimTransform;  // the point that aims (a head, a muzzle); none: nothing aims
  static void Reflect(FieldTable& t);
};

class InertiaSolver final : public Component {
 public:
  float weight = 1.f;
  static void Reflect(FieldTable& t);
};

}  // namespace eng
