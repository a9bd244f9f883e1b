// One icon of the achievement screens: the medal, the name, the stars of the difficulty it was
// unlocked on; a click opens its detail card.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/types/SceneSingleton.h"

namespace engine::ui {
class RectTransform;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace ZORVAT_UI {

class AchievementIcon : public engine::Component, public Zorvat::SceneSingleton<AchievementIcon> {
  public:
    engine::GameObject* thisObj = nullptr;
    engine::ui::RectTransform* rectT = nullptr;
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    engine::ui::Image* Icon = nullptr;  // the child "ImageAch"
    engine::Color IconColor{255, 255, 255};
    engine::ui::Text* Text = nullptr;     // the child "Text"
    engine::GameObject* starT = nullptr;  // the child "StarList": its children are the stars
    std::string Name, Description;
    int DifficultyNumber = 0;
    int Number = 0;  // the achievement it shows

    // An icon for achievement `number` under `parent` at `pos`.
    static AchievementIcon* Create(engine::GameObject* parent, int number, glm::vec2 pos);
    void Awake() override;
    void OnDestroy() override;
    // Finds the image, text and star children.
    void Setup();
    // Stars shown (tests).
    int StarsShown() const;
};

}  // namespace ZORVAT_UI
