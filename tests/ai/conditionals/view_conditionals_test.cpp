// The view lines against the test ground's wall and the mate in the role's line of fire.
#include "ai/conditionals/view_conditionals.h"

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/scene_builders.h"
#include "sense_fixture.h"

namespace frame_testing {
namespace {

using S = TaskStatus;

class ViewTest : public SenseTest {};

TEST_F(ViewTest, TheNearestIsInViewUntilTheWallStandsBetween) {
  EXPECT_EQ(Run(R"({"task": "IsNearestInView", "id": 1})"), S::Failure) << "nobody";
  hw::Role* rival = Rival({3.f, 0.f, 12.f});
  ASSERT_TRUE(rival);
  EXPECT_EQ(Run(R"({"task": "IsNearestInView", "id": 1})"), S::Success);
  // The wall crosses x 0 somewhere between z 15 and z 25. A unit at z 25 on that axis is hidden
  // from the role, while one at z 15, as in the later tests, is still in front of it.
  rival->transform().SetPosition({0.f, 0.f, 25.f});
  EXPECT_EQ(Run(R"({"task": "IsNearestInView", "id": 1})"), S::Failure) << "behind the wall";
  EXPECT_EQ(Run(R"({"task": "IsNearestInView", "id": 1, "params": {"m_bMate": true}})"), S::Failure) << "no mate";
}

TEST_F(ViewTest, TheOneThatLooksAtTheRoleIsInViewOnlyWithoutTheWall) {
  hw::Role* rival = Rival({0.f, 0.f, 25.f});
  ASSERT_TRUE(rival);
  // The look-at point is written after the step, so nothing the step does can overwrite it before
  // the tree is ticked.
  const auto lookAtRole = [&] {
    sandbox->Step();
    rival->m_vLookAtPos = role->LocalPosCache();
  };
  lookAtRole();
  EXPECT_EQ(Run(R"({"task": "IsOtherLookAtInView", "id": 1})"), S::Failure);
  rival->transform().SetPosition({12.f, 0.f, 25.f});
  lookAtRole();
  tree = Tree(R"({"task": "IsOtherLookAtInView", "id": 1})");
  // This half ticks its tree by hand. Physics must take over the moved transforms and the role
  // must drop its cached finds first, or the answer could rest on the old pose behind the wall.
  eng::Physics::SyncTransforms();
  role->ClearFrameCaches();
  tree->Tick();
  EXPECT_EQ(tree->lastStatus(), S::Success);
}

TEST_F(ViewTest, RefToRefNotInViewSucceedsOnlyWithTheWallBetweenTheTwoUnits) {
  // Nodes 1 and 2 only supply the rival and the mate that node 3 reads through its refs. Their
  // band of 0 to 200 takes both units at any place used here, so the sequence's result is node 3's
  // own.
  const std::string both = R"({"task": "Sequence", "id": 0, "children": [
      {"task": "IsDistanceFromNearestCharacter", "id": 1, "params": {"DistanceGreater": 0.0, "DistanceLess": 200.0}},
      {"task": "IsDistanceFromNearestCharacter", "id": 2,
       "params": {"DistanceGreater": 0.0, "DistanceLess": 200.0, "Mate": true}},
      {"task": "IsRefToRefNotInView", "id": 3, "params": {"m_pBaseConditionalA": {"ref": 2},
       "m_pBaseConditionalB": {"ref": 1}}}]})";
  ASSERT_TRUE(Mate({0.f, 0.f, 15.f}));
  hw::Role* rival = Rival({0.f, 0.f, 25.f});
  ASSERT_TRUE(rival);
  EXPECT_EQ(Run(both), S::Success) << "the wall stands between them";
  rival->transform().SetPosition({15.f, 0.f, 25.f});
  EXPECT_EQ(Run(both), S::Failure) << "an open field between them";
  EXPECT_EQ(Run(R"({"task": "IsRefToRefNotInView", "id": 3})"), S::Failure) << "no references";
}

TEST_F(ViewTest, TheRefIsInViewFromTheRolesHead) {
  const std::string refInView = R"({"task": "Sequence", "id": 0, "children": [
      {"task": "IsDistanceFromNearestCharacter", "id": 1, "params": {"DistanceGreater": 0.0, "DistanceLess": 200.0}},
      {"task": "IsRefInView", "id": 2, "params": {"m_pBaseConditional": {"ref": 1}}}]})";
  hw::Role* rival = Rival({0.f, 0.f, 15.f});
  ASSERT_TRUE(rival);
  EXPECT_EQ(Run(refInView), S::Success);
  rival->transform().SetPosition({0.f, 0.f, 30.f});
  EXPECT_EQ(Run(refInView), S::Failure);
}

class MateBlockViewTest : public SenseTest {
 protected:
  // The role aims along +z at its hip height.
  S Aim(float z) {
    sandbox->Step();
    // The aim point has the hip's own height, which keeps the line level; it is read after the
    // step so that it matches the role's current pose.
    const eng::Vector3 at{0.f, role->OffsetHipPos().y, z};
    return Run(R"({"task": "IsMateBlockView", "id": 1})", &at);
  }
};

TEST_F(MateBlockViewTest, AMateInTheLineBlocksItARivalOrAWallDoesNot) {
  EXPECT_EQ(Aim(15.f), S::Failure) << "a free line";
  EXPECT_EQ(Aim(30.f), S::Failure) << "only the wall, which is not a body";
  hw::Role* other = Mate({0.f, 0.f, 10.f});
  ASSERT_TRUE(other);
  EXPECT_EQ(Aim(15.f), S::Success);
  // The rival takes the mate's exact place, so the mate has to leave the line first; otherwise it
  // would go on blocking.
  other->gameObject().SetActive(false);
  ASSERT_TRUE(Rival({0.f, 0.f, 10.f}));
  EXPECT_EQ(Aim(15.f), S::Failure) << "a rival in the line";
}

TEST_F(MateBlockViewTest, TheRolesOwnBodyAheadOfTheStartIsPassedOver) {
  // A collider of the role's own that reaches beyond the metre ahead of its hip.
  eng::GameObject* lance = sandbox->engine().CreateObject("Lance");
  lance->transform().SetParent(&role->transform(), false);
  // The local height is the hip's height above the role's position, which centres the box on the
  // line of fire. With a depth of 1 around z 3 it covers 2.5 to 3.5, well before the mate at z 10.
  lance->transform().SetLocalPosition({0.f, role->OffsetHipPos().y - role->LocalPosCache().y, 3.f});
  lance->SetLayer(hw::StaticInfo::WholeBodyALayer);
  lance->AddComponent<eng::BoxCollider>()->SetSize({0.4f, 0.4f, 1.f});
  EXPECT_EQ(Aim(15.f), S::Failure) << "nobody but the role itself";
  ASSERT_TRUE(Mate({0.f, 0.f, 10.f}));
  EXPECT_EQ(Aim(15.f), S::Success) << "the mate behind the role's own collider";
}

}  // namespace
}  // namespace frame_testing
