/*
 * Checks that widget classes can be found and added by name, and that a button built in code has
 * an image and a label and takes clicks.
 */
#include "engine/ui/ui_build.h"

#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace {

using namespace eng::ui;
using ui_testing::UITest;

TEST_F(UITest, ContentFilesCanNameTheKitsComponents) {
  RegisterComponentClasses();
  // The lookups below must work after a repeated registration too.
  RegisterComponentClasses();
  const eng::ComponentClass* cls = eng::ComponentRegistry::Instance().Find("Dropdown");
  ASSERT_NE(cls, nullptr);
  eng::GameObject& o = CreateUIObject(canvas, "Mode");
  EXPECT_NE(dynamic_cast<Dropdown*>(cls->add(o)), nullptr);
  for (const char* name : {"RectTransform", "Canvas", "Text", "Image", "Button", "ScrollList", "UITween"})
    EXPECT_NE(eng::ComponentRegistry::Instance().Find(name), nullptr) << name;
}

TEST_F(UITest, ABuiltButtonIsHitThroughItsImageAndLabelled) {
  Button& b = CreateButton(canvas, "Ok", {}, {160.f, 30.f}, "OK");
  EXPECT_NE(b.gameObject().GetComponent<Image>(), nullptr);
  EXPECT_EQ(b.gameObject().transform().Find("Text")->gameObject().GetComponent<Text>()->text(), "OK");
  // The ray returns an object, not a button; the receiver search leads from it to the component
  // that takes clicks.
  EXPECT_EQ(FindPointerReceiver(events.RaycastTop(ui_testing::kCentre).object, kPointerClick), &b);
}

}  // namespace
