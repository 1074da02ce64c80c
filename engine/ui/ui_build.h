#pragma once
// Building UI object trees in code: for tests, and for panels whose template has no file yet.
// Each builder makes a child object with its rectangle (anchored at the parent's centre, at
// `position`, of `size`) and the components a person would find on such a widget: a button has
// an image to be hit and a child "Text" label; a dropdown a child "Label" caption; an input
// field children "Text" and "Placeholder"; a scroll list an image, a rectangle mask and its
// content.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace eng::ui {

class Button;
class Toggle;
class ToggleGroup;
class Slider;
class Dropdown;
class InputField;
class Joystick;
class TouchPad;
class ScrollList;

// A root canvas covering the screen.
GameObject& CreateCanvas(Engine& engine, std::string name, int sortingOrder = 0);
GameObject& CreateUIObject(GameObject& parent, std::string name, Vector2 position = Vector2(0.f),
                           Vector2 size = Vector2(100.f));
Text& CreateText(GameObject& parent, std::string name, std::string text, Vector2 position = Vector2(0.f),
                 Vector2 size = Vector2(160.f, 30.f));
Image& CreateImage(GameObject& parent, std::string name, Vector2 position = Vector2(0.f),
                   Vector2 size = Vector2(100.f), SpriteRef sprite = nullptr);
Button& CreateButton(GameObject& parent, std::string name, Vector2 position = Vector2(0.f),
                     Vector2 size = Vector2(160.f, 30.f), std::string label = {});
Toggle& CreateToggle(GameObject& parent, std::string name, Vector2 position = Vector2(0.f),
                     Vector2 size = Vector2(40.f), ToggleGroup* group = nullptr);
Slider& CreateSlider(GameObject& parent, std::string name, Vector2 position = Vector2(0.f),
                     Vector2 size = Vector2(200.f, 20.f), float minValue = 0.f, float maxValue = 1.f,
                     bool wholeNumbers = false);
Dropdown& CreateDropdown(GameObject& parent, std::string name, Vector2 position = Vector2(0.f),
                         Vector2 size = Vector2(160.f, 30.f), const std::vector<std::string>& options = {});
InputField& CreateInputField(GameObject& parent, std::string name, Vector2 position = Vector2(0.f),
                             Vector2 size = Vector2(160.f, 30.f));
Joystick& CreateJoystick(GameObject& parent, std::string name, Vector2 position = Vector2(0.f),
                         Vector2 size = Vector2(200.f));
TouchPad& CreateTouchPad(GameObject& parent, std::string name, Vector2 position = Vector2(0.f),
                         Vector2 size = Vector2(400.f));
ScrollList& CreateScrollList(GameObject& parent, std::string name, Vector2 position = Vector2(0.f),
                             Vector2 size = Vector2(400.f, 300.f));

// Names the kit's component classes for content files ("Button", "Text", ...); idempotent.
void RegisterComponentClasses();

}  // namespace eng::ui
