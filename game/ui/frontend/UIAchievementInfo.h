// The detail card of an achievement: its medal, name and description, and the difficulties it
// can be unlocked on, the one it was unlocked on in white.
#pragma once
#include <string>

#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace ZORVAT_UI {

class AchievementIcon;

class UIAchievementInfo : public UIPanel, public Zorvat::SceneSingleton<UIAchievementInfo> {
  public:
    engine::GameObject* panelT = nullptr;
    engine::ui::Image* Icon = nullptr;
    engine::ui::Text* Name = nullptr;
    engine::ui::Text* DifficultyOne = nullptr;
    engine::ui::Text* DifficultyTwo = nullptr;
    engine::ui::Text* DifficultyThree = nullptr;
    engine::ui::Text* DifficultyFour = nullptr;
    engine::ui::Text* Description = nullptr;
    const std::string colorW = "<color=#ffffffff>";
    const std::string colorG = "<color=#0fff0fff>";
    const std::string colorEnd = "</color>";
    int currentAchievement = -1;
    UIButton buttonClose;

    static UIAchievementInfo* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Show(const AchievementIcon& icon);
    static void Hide();
    static bool IsShown();
};

}  // namespace ZORVAT_UI
