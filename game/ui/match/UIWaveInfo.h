// One wave at a time: number, creep HP, element and what it means, ability and what it does;
// the player pages through the waves. Pauses the match while open.
#pragma once
#include <cstdint>
#include <string>

#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace ZORVAT_UI {

class UIWaveInfo : public UIPanel, public Zorvat::SceneSingleton<UIWaveInfo> {
  public:
    int limit = 55;
    UIButton buttonClose, buttonPrev, buttonNext;
    int currentIdx = 0;
    engine::ui::Text* lbWave = nullptr;
    engine::ui::Text* lbHP = nullptr;
    engine::ui::Image* imgType = nullptr;
    engine::ui::Image* imgAbility = nullptr;
    engine::ui::Text* lbType = nullptr;
    engine::ui::Text* lbTypeDesp = nullptr;
    engine::ui::Text* lbAbility = nullptr;
    engine::ui::Text* lbAbilityDesp = nullptr;
    bool isActive = false;

    static UIWaveInfo* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    static bool IsActive();
    static std::string GetWaveType(int idx);
    static std::string GetWaveTypeDesp(int idx);
    static std::string GetCreepAbilityDesp(int ability);

    void OnPrevButton();
    void OnNextButton();
    void UpdateDisplay();

  private:
    uint64_t openedFrame_ = 0;
};

}  // namespace ZORVAT_UI
