/*
 * Copies a small object tree and checks what comes across and what does not. A component is
 * carried over when its type is registered, and its values when its Reflect lists them. Handles
 * that point inside the copied tree are redirected to the copied objects, while those pointing
 * outside it come out empty. The test also covers copying an inactive object and a destroyed one.
 */
#include "engine/core/object_copy.h"

#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine_fixture.h"

namespace {

struct Crate final : eng::Component {
  int contents = 0;
  // Left out of Reflect on purpose: the original holds 9, yet the copy must show the initial 0.
  int notAField = 0;
  eng::Handle<eng::GameObject> lid;
  eng::Handle<eng::GameObject> elsewhere;
  static void Reflect(eng::FieldTable& t) {
    t.Add("contents", &Crate::contents);
    t.Add("lid", &Crate::lid);
    t.Add("elsewhere", &Crate::elsewhere);
  }
};
// Never registered, so the copy has to go without it.
struct Unnamed final : eng::Component {};

class ObjectCopy : public testing_support::EngineTest {
 protected:
  ObjectCopy() {
    eng::ComponentRegistry::Instance().Register<Crate>("CopyTestCrate");
    LoadTestScene();
  }
};

TEST_F(ObjectCopy, ACopyHasTheChildrenAndFieldsWithReferencesInsideItsOwnTree) {
  eng::GameObject* parent = engine.CreateObject("Parent");
  parent->transform().SetPosition({100, 0, 0});
  eng::GameObject* other = engine.CreateObject("Other");
  eng::GameObject* box = engine.CreateObject("Box");
  box->SetLayer(5);
  box->SetTag("Prop");
  eng::GameObject* lid = engine.CreateObject("Lid");
  lid->transform().SetParent(&box->transform(), false);
  lid->transform().SetLocalPosition({0, 1, 0});
  auto* crate = box->AddComponent<Crate>();
  crate->contents = 7;
  crate->notAField = 9;
  crate->lid = lid;
  crate->elsewhere = other;
  box->AddComponent<Unnamed>();

  const eng::Quaternion turn = eng::Quaternion(glm::radians(eng::Vector3(0, 90, 0)));
  eng::GameObject* copy = eng::CopyObject(*box, {3, 2, 1}, turn, &parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, box);
  EXPECT_EQ(copy->name(), "Box");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->tag(), "Prop");
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  // The pose given to CopyObject is in world space: with the parent at x = 100, a local reading
  // would put the copy at 103, not 3.
  EXPECT_NEAR(copy->transform().position().x, 3.f, 1e-4f);
  EXPECT_NEAR(copy->transform().position().z, 1.f, 1e-4f);
  ASSERT_EQ(copy->transform().childCount(), 1);
  eng::GameObject& copiedLid = copy->transform().GetChild(0)->gameObject();
  EXPECT_NE(&copiedLid, lid);
  auto* copied = copy->GetComponent<Crate>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->contents, 7);
  EXPECT_EQ(copied->notAField, 0);
  EXPECT_EQ(copied->lid.Get(), &copiedLid);
  EXPECT_EQ(copied->elsewhere.Get(), nullptr);
  EXPECT_EQ(copy->GetComponent<Unnamed>(), nullptr);
  EXPECT_EQ(box->GetComponent<Crate>()->lid.Get(), lid);  // the original is untouched

  box->SetActive(false);
  eng::GameObject* off = eng::CopyObject(*box, {}, {1, 0, 0, 0});
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(off->activeSelf());
  EXPECT_EQ(off->GetComponent<Crate>()->contents, 7);
  // The object is dead from here on, but its memory is not freed until a frame runs, so the
  // reference can still be passed.
  engine.DestroyImmediate(box);
  EXPECT_EQ(eng::CopyObject(*box, {}, {1, 0, 0, 0}), nullptr);
}

}  // namespace
