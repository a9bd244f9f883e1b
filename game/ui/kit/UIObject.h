// The widget wrappers every panel uses: UIObject (a root with its rectangle, background image,
// icon child "Image" and label child "Text") and UIButton (adds the alternative labels, the
// highlight children and the clickable button).
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"

namespace engine::ui {
class RectTransform;
class Image;
class Text;
class Button;
}  // namespace engine::ui

namespace ZORVAT_UI {

class UIItemCallback;

class UIObject {
  public:
    UIObject() = default;
    explicit UIObject(engine::GameObject* obj);
    virtual ~UIObject() = default;

    engine::GameObject* rootObj = nullptr;
    engine::Transform* rootT = nullptr;
    engine::ui::RectTransform* rectT = nullptr;
    engine::ui::Image* imgRoot = nullptr;
    engine::ui::Image* imgIcon = nullptr;
    engine::ui::Text* label = nullptr;

    virtual void Init();
    static UIObject Clone(engine::GameObject* source, const std::string& name = "",
                          glm::vec3 offset = glm::vec3(0.f));
};

class UIButton : public UIObject {
  public:
    UIButton() = default;
    explicit UIButton(engine::GameObject* obj);

    glm::vec3 defaultScale{1.f};
    engine::ui::Text* labelAlt = nullptr;
    engine::ui::Text* labelAlt2 = nullptr;
    engine::ui::Image* imgDisHighlight = nullptr;
    engine::ui::Image* imgHighlight = nullptr;
    engine::ui::Image* imgHHighlight = nullptr;
    engine::ui::Button* button = nullptr;
    UIItemCallback* itemCallback = nullptr;

    void Init() override;
    static UIButton Clone(engine::GameObject* source, const std::string& name = "",
                          glm::vec3 offset = glm::vec3(0.f));
    void SetActive(bool flag);
    void SetCallback(std::function<void(engine::GameObject*)> enter,
                     std::function<void(engine::GameObject*)> exit,
                     std::function<void(engine::GameObject*, int)> down,
                     std::function<void(engine::GameObject*, int)> up);
    // Whether a tap reaches it (the button is interactable); the disabled highlight follows.
    void SetTappable(bool on);
    bool IsTappable() const;
    // The click handler of the engine button.
    void OnClick(std::function<void()> f);
    void SetHighlight(bool on);
};

}  // namespace ZORVAT_UI
