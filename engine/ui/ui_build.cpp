/*
 * Assembles widgets as object trees. CreateUIObject makes a child and places it; the widget
 * builders then put an image and the widget component on that object, and AddLabel supplies the
 * text children. Each builder hands back a reference to what it just made, so the caller can go on
 * configuring it. RegisterComponentClasses stands apart: it binds names to component classes so
 * that content files can ask for them.
 */
#include "engine/ui/ui_build.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/joystick.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tween.h"

namespace eng::ui {

// The object is given no parent, which makes it a root. Its rectangle is requested before the
// canvas is added, so the canvas has one on its object from the start.
GameObject& CreateCanvas(Engine& engine, std::string name, int sortingOrder) {
  GameObject* o = engine.CreateObject(std::move(name));
  RectTransform::Of(*o);
  o->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  return *o;
}

// The child is created in the parent's own engine and attached before its position and size are
// written, so both are set on a rectangle that already has its parent.
GameObject& CreateUIObject(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
  GameObject* o = parent.engine().CreateObject(std::move(name));
  o->transform().SetParent(&parent.transform(), false);
  RectTransform& r = RectTransform::Of(*o);
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return *o;
}

Text& CreateText(GameObject& parent, std::string name, std::string text, Vector2 position, Vector2 size) {
  Text* t = CreateUIObject(parent, std::move(name), position, size).AddComponent<Text>();
  t->SetText(std::move(text));
  return *t;
}

Image& CreateImage(GameObject& parent, std::string name, Vector2 position, Vector2 size, SpriteRef sprite) {
  Image* i = CreateUIObject(parent, std::move(name), position, size).AddComponent<Image>();
  i->SetSprite(std::move(sprite));
  return *i;
}

namespace {
// A label filling its widget that lets presses through to it.
Text& AddLabel(GameObject& widget, std::string name, std::string text) {
  // Position and size stay at CreateText's defaults because Stretch replaces them with the
  // widget's whole area.
  Text& label = CreateText(widget, std::move(name), std::move(text));
  label.rectTransform().Stretch();
  return label;
}
}  // namespace

Button& CreateButton(GameObject& parent, std::string name, Vector2 position, Vector2 size, std::string label) {
  GameObject& o = CreateUIObject(parent, std::move(name), position, size);
  o.AddComponent<Image>();
  Button* b = o.AddComponent<Button>();
  AddLabel(o, "Text", std::move(label));
  return *b;
}

Toggle& CreateToggle(GameObject& parent, std::string name, Vector2 position, Vector2 size, ToggleGroup* group) {
  GameObject& o = CreateUIObject(parent, std::move(name), position, size);
  o.AddComponent<Image>();
  Toggle* t = o.AddComponent<Toggle>();
  // A new toggle is off, so joining here leaves the group's other toggles as they are. Without a
  // group it switches on its own.
  if (group) t->SetGroup(group);
  return *t;
}

Slider& CreateSlider(GameObject& parent, std::string name, Vector2 position, Vector2 size, float minValue,
                     float maxValue, bool wholeNumbers) {
  GameObject& o = CreateUIObject(parent, std::move(name), position, size);
  o.AddComponent<Image>();
  Slider* s = o.AddComponent<Slider>();
  s->SetWholeNumbers(wholeNumbers);
  s->SetMinValue(minValue);
  s->SetMaxValue(maxValue);
  // The value is placed last, once both bounds stand. For a range of 5 to 10, the minimum becomes
  // 5 before the default maximum of 1 is replaced, so a value chosen earlier would be held to a
  // half-set range. No event fires for this starting value.
  s->SetValueWithoutNotify(minValue);
  return *s;
}

Dropdown& CreateDropdown(GameObject& parent, std::string name, Vector2 position, Vector2 size,
                         const std::vector<std::string>& options) {
  GameObject& o = CreateUIObject(parent, std::move(name), position, size);
  o.AddComponent<Image>();
  Dropdown* d = o.AddComponent<Dropdown>();
  d->SetCaptionText(&AddLabel(o, "Label", {}));
  d->AddOptions(options);
  return *d;
}

InputField& CreateInputField(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
  GameObject& o = CreateUIObject(parent, std::move(name), position, size);
  o.AddComponent<Image>();
  InputField* f = o.AddComponent<InputField>();
  // Both labels start empty and cover the same area. The field learns which is which from these
  // two calls, not from the child names.
  f->SetTextComponent(&AddLabel(o, "Text", {}));
  f->SetPlaceholder(&AddLabel(o, "Placeholder", {}));
  return *f;
}

Joystick& CreateJoystick(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
  GameObject& o = CreateUIObject(parent, std::move(name), position, size);
  o.AddComponent<Image>();
  return *o.AddComponent<Joystick>();
}

TouchPad& CreateTouchPad(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
  GameObject& o = CreateUIObject(parent, std::move(name), position, size);
  // The image gives the pad something to be hit; the clear colour keeps it from being seen.
  o.AddComponent<Image>()->SetColor(colors::clear);
  return *o.AddComponent<TouchPad>();
}

ScrollList& CreateScrollList(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
  GameObject& o = CreateUIObject(parent, std::move(name), position, size);
  o.AddComponent<Image>();
  o.AddComponent<RectMask>();
  ScrollList* l = o.AddComponent<ScrollList>();
  // The result is dropped on purpose: the call makes sure the content object exists by the time
  // the caller gets the list.
  l->content();
  return *l;
}

void RegisterComponentClasses() {
  ComponentRegistry& r = ComponentRegistry::Instance();
  // RectTransform is registered first and stands for the whole set: once its name is known,
  // everything below is skipped. Add new classes below this check, and do not register this name
  // elsewhere beforehand.
  if (r.Find("RectTransform")) return;
  r.Register<RectTransform>("RectTransform");
  r.Register<Canvas>("Canvas");
  r.Register<CanvasGroup>("CanvasGroup");
  r.Register<RectMask>("RectMask");
  r.Register<Text>("Text");
  r.Register<Image>("Image");
  r.Register<Button>("Button");
  r.Register<Toggle>("Toggle");
  r.Register<ToggleGroup>("ToggleGroup");
  r.Register<Slider>("Slider");
  r.Register<Dropdown>("Dropdown");
  r.Register<InputField>("InputField");
  r.Register<Joystick>("Joystick");
  r.Register<TouchPad>("TouchPad");
  r.Register<ScrollList>("ScrollList");
  r.Register<LayoutGroup>("LayoutGroup");
  r.Register<LayoutElement>("LayoutElement");
  r.Register<UITween>("UITween");
}

}  // namespace eng::ui
