/*
 * Builds widgets by stacking helpers, each adding components to a fresh object that already has
 * its RectTransform, and drives them through the canvas's own event dispatch. The label child's
 * name "Text" links the two halves: CreateButton gives it and ReadText looks for it.
 */
#include "engine/ui/Widgets.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

GameObject* CreateWidget(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    g->AddComponent<RectTransform>();
    return g;
}

RectTransform* RectOf(GameObject* g) {
    return g ? g->GetComponent<RectTransform>() : nullptr;
}

GameObject* CreatePanel(const std::string& name, GameObject* parent, Color color, float radius) {
    GameObject* g = CreateWidget(name, parent);
    auto* img = g->AddComponent<Image>();
    img->color = color;
    img->shape = radius > 0.f ? Image::Shape::Rounded : Image::Shape::Rect;
    img->cornerRadius = radius;
    return g;
}

Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, float size,
                 Color color) {
    GameObject* g = CreateWidget(name, parent);
    RectOf(g)->Stretch();
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}

Button* CreateButton(const std::string& name, GameObject* parent, const std::string& label,
                     Color color) {
    GameObject* g = CreatePanel(name, parent, color, 6.f);
    Text* t = CreateText("Text", g, label, 18.f);
    t->hAlign = HAlign::Center;
    // Replaces the full stretch CreateText has just set, leaving a margin of 4 at the sides and 2
    // above and below.
    RectOf(t->gameObject())->Stretch({4.f, 2.f}, {4.f, 2.f});
    return g->AddComponent<Button>();
}

// Searches depth first, so a match deep under an early sibling wins over a later sibling. A
// destroyed object is not returned itself, but its children are still searched.
GameObject* Find(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name == name && !root->IsDestroyed()) return root;
    for (Transform* c : root->transform().children())
        if (GameObject* f = Find(c->gameObject(), name)) return f;
    return nullptr;
}

bool IsShown(GameObject* widget) {
    if (!widget || widget->IsDestroyed() || !widget->activeInHierarchy()) return false;
    // The walk starts at the widget, so its own group counts too. Alphas are tested one by one,
    // not multiplied.
    for (const Transform* t = &widget->transform(); t; t = t->parent()) {
        const auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (g && g->alpha <= 0.f) return false;
    }
    return true;
}

// True means an object with handlers was found, not that one of them acted. The events go to that
// object, but the position is the centre of `widget` as last laid out. On an interactable Slider
// with a SliderInput, the down event therefore sets the value to 0.5.
bool Click(GameObject* widget) {
    if (!IsShown(widget)) return false;
    for (const Transform* t = &widget->transform(); t; t = t->parent()) {
        const auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (g && !g->blocksRaycasts) return false;  // the pointer passes through it
    }
    GameObject* h = Canvas::HandlerObject(RectOf(widget));
    if (!h) return false;
    RectTransform* rt = RectOf(widget);
    const PointerEvent ev{rt ? rt->worldRect.centre() : glm::vec2(0.f), -1};
    Canvas::Dispatch(h, [&](PointerHandler& p) { p.OnPointerEnter(ev); });
    Canvas::Dispatch(h, [&](PointerHandler& p) { p.OnPointerDown(ev); });
    Canvas::Dispatch(h, [&](PointerHandler& p) { p.OnPointerUp(ev); });
    Canvas::Dispatch(h, [&](PointerHandler& p) { p.OnPointerClick(ev); });
    Canvas::Dispatch(h, [&](PointerHandler& p) { p.OnPointerExit(ev); });
    return true;
}

// Returns the raw string, colour tags included. The object's own Text wins over the child's.
std::string ReadText(GameObject* widget) {
    if (!widget) return {};
    if (auto* t = widget->GetComponent<Text>()) return t->text;
    if (Transform* c = widget->transform().Find("Text"))
        if (auto* t = c->gameObject()->GetComponent<Text>()) return t->text;
    return {};
}

}  // namespace engine::ui
