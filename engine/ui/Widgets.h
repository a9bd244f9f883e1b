// Helpers to build widget trees in code and to drive them without a window: find a widget by
// name, click it as the pointer would, read its text.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Image;
class Text;
class Button;

// A new widget object with its rectangle transform, under `parent` (a widget) when given.
GameObject* CreateWidget(const std::string& name, GameObject* parent);
RectTransform* RectOf(GameObject* g);
// A panel: a widget with an image of `color` (rounded when `radius` > 0).
GameObject* CreatePanel(const std::string& name, GameObject* parent, Color color,
                        float radius = 8.f);
// A label stretched over its parent unless placed afterwards.
Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, float size,
                 Color color = Color());
// A button with its background image and a centred label child named "Text".
Button* CreateButton(const std::string& name, GameObject* parent, const std::string& label,
                     Color color = Color{60, 70, 90});

// The first object named `name` under `root` (itself included), active or not.
GameObject* Find(GameObject* root, const std::string& name);
// A click as the pointer does it: enter, down, up, click, exit on the object's handlers (or its
// nearest parent's). False when nothing took it or the widget is not shown.
bool Click(GameObject* widget);
// The text of the object's Text, or of its child named "Text"; empty when neither exists.
std::string ReadText(GameObject* widget);
// Whether the object and all its parents are active and no canvas group above is faded out.
bool IsShown(GameObject* widget);

}  // namespace engine::ui
