#pragma once
// Small nav scenes for the nav tests: a 40 m ground with its top at y = 0, walls and platforms
// on it, and the nav system of the test's engine.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_mesh_world.h"
#include "engine/physics/scene_builders.h"
#include "engine_fixture.h"

namespace nav_testing {

using eng::Vector3;

class NavTest : public testing_support::EngineTest {
 protected:
  // Every test bakes its own maps: none comes from an earlier test's cache.
  NavTest() { eng::NavMeshWorld::ClearBakeCache(); }
  eng::NavMeshWorld& nav() { return eng::NavMeshWorld::Current(); }
  static void Ground() { eng::CreateBox("Ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}); }
  // A wall 20 m long across x at z = 0, 1 m thick, 2 m high.
  static void Wall() { eng::CreateBox("Wall", {0.f, 1.f, 0.f}, {20.f, 2.f, 1.f}); }
  // Whether a path segment passes through the wall's footprint (|x| < 10 at z = 0).
  static bool CrossesWall(const Vector3& a, const Vector3& b) {
    if ((a.z < 0.f) == (b.z < 0.f) || a.z == b.z) return false;
    const float t = a.z / (a.z - b.z);
    return std::abs(a.x + (b.x - a.x) * t) < 10.f;
  }
  static bool AnyCrossesWall(const eng::NavPath& p) {
    for (std::size_t i = 1; i < p.corners().size(); ++i)
      if (CrossesWall(p.corners()[i - 1].position, p.corners()[i].position)) return true;
    return false;
  }
};

}  // namespace nav_testing
