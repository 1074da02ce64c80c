/*
 * Checks the transform tree: world poses derived from parents, reparenting, path lookup and
 * rotation helpers. It also covers two ways of noticing movement. One is a stamp that a reader
 * compares with the value it kept; the other is a MoveList, which gathers followed nodes as they
 * change and is emptied by Take. Many steps write without reading a pose in between, because a
 * change must be noticed even when nobody has asked for the pose since the last one.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine_fixture.h"

namespace {

using testing_support::EngineTest;

// Compares with a tolerance, since poses that pass through rotations pick up rounding errors.
void ExpectNear(const eng::Vector3& a, const eng::Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(EngineTest, WorldValuesFollowTheParentAndAreRecomputedAfterAChange) {
  auto* parent = engine.CreateObject("p");
  auto* child = engine.CreateObject("c");
  child->transform().SetParent(&parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  parent->transform().SetPosition({10, 0, 0});
  ExpectNear(child->transform().position(), {10, 0, 1});
  parent->transform().SetRotation(eng::Euler(0, 90, 0));  // +Z turns to +X
  // The local offset (0, 0, 1) turns to (1, 0, 0) and is added to the parent's (10, 0, 0).
  ExpectNear(child->transform().position(), {11, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  // The parent's scale doubles the child's offset from 1 to 2, hence 10 + 2.
  ExpectNear(child->transform().position(), {12, 0, 0});
  // The same steps undone: 12 - 10 = 2 along +X, turned back to +Z and halved to 1.
  ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  ExpectNear(child->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});
}

TEST_F(EngineTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  auto* a = engine.CreateObject("a");
  auto* b = engine.CreateObject("b");
  a->transform().SetPosition({5, 0, 0});
  b->transform().SetPosition({1, 2, 3});
  b->transform().SetParent(&a->transform());
  ExpectNear(b->transform().position(), {1, 2, 3});
  // The local position makes up for the new parent: 1 - 5 = -4 on x.
  ExpectNear(b->transform().localPosition(), {-4, 2, 3});
  // Passing false keeps the local values instead, so -4, 2, 3 become the world position once there
  // is no parent.
  b->transform().SetParent(nullptr, false);
  ExpectNear(b->transform().position(), {-4, 2, 3});
}

TEST_F(EngineTest, AnObjectCannotBecomeItsOwnAncestor) {
  auto* a = engine.CreateObject("a");
  auto* b = engine.CreateObject("b");
  b->transform().SetParent(&a->transform());
  // This would close a loop, as a is already the parent of b. The call is refused and both links
  // stay as they were.
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(EngineTest, FindFollowsAPathOfChildNames) {
  auto* root = engine.CreateObject("root");
  auto* mid = engine.CreateObject("mid");
  auto* leaf = engine.CreateObject("leaf");
  mid->transform().SetParent(&root->transform());
  leaf->transform().SetParent(&mid->transform());
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
  // Each part of a path names a direct child; the search does not go deeper by itself, so a
  // grandchild needs its full path.
  EXPECT_EQ(root->transform().Find("leaf"), nullptr);
  EXPECT_EQ(root->transform().Find("mid/none"), nullptr);
}

// A reader that keeps a node's change stamp must see it move on every write that can move the
// node, made on the node or any ancestor, however many writes come between two reads.
TEST_F(EngineTest, EveryWriteThatCanMoveANodeChangesItsStampAndItsDescendants) {
  struct Case {
    const char* what;
    void (*write)(eng::Transform& root, eng::Transform& mid, eng::Transform& other);
  };
  const Case cases[] = {
      {"root position", [](eng::Transform& r, eng::Transform&, eng::Transform&) { r.SetPosition({1, 0, 0}); }},
      {"root rotation", [](eng::Transform& r, eng::Transform&, eng::Transform&) { r.Rotate({0, 30, 0}); }},
      {"root scale", [](eng::Transform& r, eng::Transform&, eng::Transform&) { r.SetLocalScale({2, 2, 2}); }},
      {"mid reparented", [](eng::Transform&, eng::Transform& m, eng::Transform& o) { m.SetParent(&o, false); }},
      {"mid local position", [](eng::Transform&, eng::Transform& m, eng::Transform&) { m.SetLocalPosition({0, 3, 0}); }},
      // The second write lands on a node the first left stale.
      {"two writes, no read between",
       [](eng::Transform& r, eng::Transform& m, eng::Transform&) {
         m.SetLocalPosition({0, 3, 0});
         r.SetPosition({0, 0, 5});
       }},
  };
  // Objects of earlier cases stay in the scene under the same names, so each case works through
  // its own pointers and never looks an object up by name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* root = engine.CreateObject("root");
    auto* mid = engine.CreateObject("mid");
    auto* leaf = engine.CreateObject("leaf");
    auto* other = engine.CreateObject("other");
    other->transform().SetPosition({0, 7, 0});
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    eng::Transform& t = leaf->transform();
    // Taken before the reads below, so that a stamp moved by a mere read would show.
    const std::uint32_t seen = t.changeStamp();
    const std::uint32_t otherSeen = other->transform().changeStamp();
    (void)t.position();
    (void)root->transform().rotation();
    EXPECT_EQ(t.changeStamp(), seen) << "reads change nothing";
    c.write(root->transform(), mid->transform(), other->transform());
    // Just the stamp is read here, not a pose, so the next write has to move it again without a
    // pose read in between.
    const std::uint32_t after = t.changeStamp();
    EXPECT_NE(after, seen);
    EXPECT_EQ(other->transform().changeStamp(), otherSeen) << "an unrelated node keeps its stamp";
    // And again from the new value: a later write is seen too.
    mid->transform().Translate({0, 1, 0});
    EXPECT_NE(t.changeStamp(), after);
  }
}

// A system following nodes visits only those its list holds: every change that can move a
// followed node (or its object's layer) must list it, once however many changes come before the
// next take, and again after it; a node that goes leaves the list.
TEST_F(EngineTest, AFollowedNodeIsListedOnceOnEveryChangeSinceTheLastTake) {
  struct Case {
    const char* what;
    void (*change)(eng::Transform& root, eng::Transform& leaf, eng::Transform& other);
  };
  const Case cases[] = {
      {"its position", [](eng::Transform&, eng::Transform& l, eng::Transform&) { l.SetPosition({1, 0, 0}); }},
      {"an ancestor's rotation", [](eng::Transform& r, eng::Transform&, eng::Transform&) { r.Rotate({0, 30, 0}); }},
      {"an ancestor's scale", [](eng::Transform& r, eng::Transform&, eng::Transform&) { r.SetLocalScale({2, 2, 2}); }},
      {"a new parent", [](eng::Transform&, eng::Transform& l, eng::Transform& o) { l.SetParent(&o, false); }},
      {"its object's layer", [](eng::Transform&, eng::Transform& l, eng::Transform&) { l.gameObject().SetLayer(5); }},
      {"two changes, no read between",
       [](eng::Transform& r, eng::Transform& l, eng::Transform&) {
         l.SetLocalPosition({0, 3, 0});
         r.SetPosition({0, 0, 5});
       }},
  };
  // One list serves all the cases, so an entry left behind by one would show up in the next.
  eng::MoveList list;
  // Take both visits the listed nodes and empties the list, so a second call right after the first
  // returns nothing.
  const auto taken = [&list] {
    std::vector<eng::Transform*> out;
    list.Take([&out](eng::Transform& t) { out.push_back(&t); });
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* root = engine.CreateObject("root");
    auto* leaf = engine.CreateObject("leaf");
    auto* other = engine.CreateObject("other");
    leaf->transform().SetParent(&root->transform());
    int tag = 0;
    // The list hands the tag back as a bare address, so it must stay valid while the node is
    // followed; here the leaf is destroyed before the tag goes out of scope.
    list.Follow(leaf->transform(), &tag);
    EXPECT_EQ(taken(), std::vector<eng::Transform*>{&leaf->transform()}) << "a new follow is listed";
    EXPECT_TRUE(taken().empty());
    (void)leaf->transform().position();
    root->transform().SetPosition(root->transform().position());
    leaf->transform().SetLocalPosition(leaf->transform().localPosition());
    (void)other->transform().position();
    // Two writes came before this take, one on the root and one on the leaf, yet the leaf is
    // expected once. Taking here also clears the list for the case's own change.
    const std::vector<eng::Transform*> noted = taken();
    // A write of the same value still counts as a change; reads never do.
    ASSERT_EQ(noted.size(), 1u);
    c.change(root->transform(), leaf->transform(), other->transform());
    // Made twice with no take in between, to show that a node already listed is not added again.
    c.change(root->transform(), leaf->transform(), other->transform());
    const std::vector<eng::Transform*> after = taken();
    ASSERT_EQ(after.size(), 1u) << "listed once";
    EXPECT_EQ(after[0]->moveTag(), &tag);
    leaf->transform().Translate({0, 1, 0});
    EXPECT_EQ(taken().size(), 1u) << "listed again after the take";
    // Puts the leaf back on the list, so that it is destroyed while still waiting to be taken. An
    // entry left there would point to a freed object.
    leaf->transform().Translate({0, 1, 0});
    engine.DestroyImmediate(leaf);
    engine.StepFrames(1);  // frees the object
    EXPECT_TRUE(taken().empty()) << "a destroyed node leaves the list";
  }
  auto* still = engine.CreateObject("still");
  list.Follow(still->transform(), nullptr);
  // The follow has just listed the node, so unfollowing must also remove that waiting entry, not
  // merely stop later ones.
  list.Unfollow(still->transform());
  EXPECT_TRUE(taken().empty()) << "an unfollowed node leaves the list";
  still->transform().SetPosition({1, 2, 3});
  EXPECT_TRUE(taken().empty());
}

TEST(Rotation, LookRotationAndEulerAnglesAgree) {
  const eng::Quaternion q = eng::LookRotation({1, 0, 0});
  const eng::Vector3 e = eng::EulerAngles(q);
  // An unturned object faces +Z, so facing +X is a turn of 90 degrees about y.
  EXPECT_NEAR(e.y, 90.f, 1e-3f);
  const eng::Vector3 round = eng::EulerAngles(eng::Euler(30, 200, 10));
  EXPECT_NEAR(round.x, 30.f, 1e-3f);
  // Angles come back from 0 upwards: 200 stays 200 and does not turn into -160.
  EXPECT_NEAR(round.y, 200.f, 1e-3f);
  EXPECT_NEAR(round.z, 10.f, 1e-3f);
  // A zero vector has no direction to normalise; both helpers answer with a neutral value instead
  // of NaN.
  EXPECT_EQ(eng::LookRotation({0, 0, 0}), eng::kIdentity);
  EXPECT_FLOAT_EQ(eng::Angle(eng::Vector3{0, 0, 0}, eng::Vector3{1, 0, 0}), 0.f);
}

}  // namespace
