/*
 * Wraps an existing widget object by looking up its components and its children by fixed names,
 * then drives a button through them. Init fills the pointers and the later methods work from that
 * cache, so a child added afterwards is not seen until Init runs again. Most parts are optional: a
 * missing one stays null and the methods that would use it skip it.
 */
#include "game/ui/kit/UIObject.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/UI.h"
#include "game/ui/kit/UIItemCallback.h"

namespace ZORVAT_UI {
namespace {
// Gives null when the root, the named child or the component on it is absent, so callers can look
// up optional parts directly.
template <typename T>
T* ChildComponent(engine::GameObject* root, const char* name) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform().Find(name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

UIObject::UIObject(engine::GameObject* obj) : rootObj(obj) {
    Init();
}

void UIObject::Init() {
    if (!rootObj) return;
    rootT = &rootObj->transform();
    rectT = rootObj->GetComponent<engine::ui::RectTransform>();
    imgRoot = rootObj->GetComponent<engine::ui::Image>();
    imgIcon = ChildComponent<engine::ui::Image>(rootObj, "Image");
    label = ChildComponent<engine::ui::Text>(rootObj, "Text");
}

UIObject UIObject::Clone(engine::GameObject* source, const std::string& name, glm::vec3 offset) {
    return UIObject(UI::Clone(source, name, offset));
}

// Does not forward `obj` to the base constructor: a virtual call made there reaches only
// UIObject::Init, and the button fields would stay null.
UIButton::UIButton(engine::GameObject* obj) {
    rootObj = obj;
    Init();
}

void UIButton::Init() {
    UIObject::Init();
    if (!rootObj) return;
    // The scale found here is the one SetActive restores, so wrap the button while it has its
    // resting size.
    defaultScale = rootObj->transform().localScale;
    button = rootObj->GetComponent<engine::ui::Button>();
    labelAlt = ChildComponent<engine::ui::Text>(rootObj, "TextAlt");
    labelAlt2 = ChildComponent<engine::ui::Text>(rootObj, "TextAlt2");
    imgDisHighlight = ChildComponent<engine::ui::Image>(rootObj, "DisableHighlight");
    imgHighlight = ChildComponent<engine::ui::Image>(rootObj, "Highlight");
    imgHHighlight = ChildComponent<engine::ui::Image>(rootObj, "HoverHighlight");
}

UIButton UIButton::Clone(engine::GameObject* source, const std::string& name, glm::vec3 offset) {
    return UIButton(UI::Clone(source, name, offset));
}

void UIButton::SetActive(bool flag) {
    if (!rootObj) return;
    rootObj->transform().SetLocalScale(defaultScale);
    // Showing clears a leftover hover mark and also the disabled overlay, though `interactable`
    // stays as it was. A button that must look disabled needs SetTappable(false) after this call.
    if (flag) {
        if (imgHHighlight) imgHHighlight->gameObject()->SetActive(false);
        if (imgDisHighlight) imgDisHighlight->gameObject()->SetActive(false);
    }
    rootObj->SetActive(flag);
}

void UIButton::SetCallback(std::function<void(engine::GameObject*)> enter,
                           std::function<void(engine::GameObject*)> exit,
                           std::function<void(engine::GameObject*, int)> down,
                           std::function<void(engine::GameObject*, int)> up) {
    if (!rootObj) return;
    itemCallback = rootObj->AddComponent<UIItemCallback>();
    itemCallback->enterCB = std::move(enter);
    itemCallback->exitCB = std::move(exit);
    itemCallback->downCB = std::move(down);
    itemCallback->upCB = std::move(up);
}

void UIButton::SetTappable(bool on) {
    if (button) button->interactable = on;
    if (imgDisHighlight) imgDisHighlight->gameObject()->SetActive(!on);
}

bool UIButton::IsTappable() const {
    return button && button->interactable;
}

void UIButton::OnClick(std::function<void()> f) {
    if (button) button->onClick = std::move(f);
}

void UIButton::SetHighlight(bool on) {
    if (imgHighlight) imgHighlight->gameObject()->SetActive(on);
}

}  // namespace ZORVAT_UI
