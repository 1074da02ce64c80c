// The autopilot's judgement of a weapon's reach and its finger's move that turns the view.
#include "app/play_autopilot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "characters/role_item.h"
#include "data/enums/item_classes.h"
#include "data/item_initial.h"
#include "data/item_registry.h"

namespace {

class FakeItem final : public hw::IRoleItem {
 public:
  FakeItem(bool gun, float tableRange, int trunk = 0) : gun_(gun) {
    record_.m_fSqrRange = hw::FinalSqrRange(tableRange);
    record_.m_iTrunkItemType = trunk;
  }
  const hw::ItemInitial* RoleItemInitial() const override { return &record_; }
  void OnChargePrepare() override {}
  void OnCharging() override {}
  void OnChargeEnd() override {}
  bool PlaysFullBodyAnimation() const override { return false; }
  bool IsGun() const override { return gun_; }

 private:
  bool gun_;
  hw::ItemInitial record_;
};

TEST(AutopilotReach, GunsShootFromTheBandWhateverTheTableSaysAndBladesReachTheirRange) {
  // A gun's record carries no range: the table's floor must not make it a 1.2 m weapon.
  const FakeItem gun(true, 0.f);
  EXPECT_FLOAT_EQ(app::ReachOf(&gun), app::kShootingReach);
  const FakeItem staff(false, 0.f, 1 << static_cast<int>(hw::ETrunkItemType::Staff));
  EXPECT_FLOAT_EQ(app::ReachOf(&staff), app::kShootingReach);
  const FakeItem blade(false, 2.5f);
  EXPECT_NEAR(app::ReachOf(&blade), 2.5f, 1e-5f);
  const FakeItem fist(false, 0.f);
  EXPECT_NEAR(app::ReachOf(&fist), std::sqrt(1.5f), 1e-5f);
  EXPECT_EQ(app::ReachOf(nullptr), 0.f);
}

TEST(AutopilotTurn, TheDragTurnsTheViewOntoTheTargetAtTheSensitivity) {
  const float perPixel = 0.0061f * 40.f;
  struct Case {
    eng::Vector3 target;
    float dx, dy;
  };
  const Case cases[] = {
      {{10.f, 0.f, 10.f}, 45.f / perPixel, 0.f},    // a quarter right, level
      {{-10.f, 0.f, 0.f}, -90.f / perPixel, 0.f},   // left
      {{0.f, -10.f, 10.f}, 0.f, -45.f / perPixel},  // below: a drag down raises the pitch value
      {{0.f, 0.f, -10.f}, app::kMostDragPixels, 0.f},  // behind: at most one capped move
  };
  for (const Case& c : cases) {
    const eng::Vector2 d = app::TurnDrag({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, c.target, 40.f);
    EXPECT_NEAR(d.x, c.dx, 0.05f) << c.target.x << "," << c.target.z;
    EXPECT_NEAR(d.y, c.dy, 0.05f) << c.target.x << "," << c.target.z;
  }
  EXPECT_EQ(app::TurnDrag({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {5.f, 0.f, 5.f}, 0.f), eng::Vector2(0.f));
}

}  // namespace
