// The hub of the match interface: the icon tables, the scaling policy, the selected tower, the
// end-of-match reaction, pause, resume, restart and return to the menu, and the fades and waits
// in real time that keep working while the game's time scale is 0.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UiSprite.h"
#include "game/types/SceneSingleton.h"

namespace engine::ui {
struct CanvasScaler;
class CanvasGroup;
}  // namespace engine::ui

namespace Zorvat {
class UnitTower;
}

namespace ZORVAT_UI {

class UIMainControl : public engine::Component, public Zorvat::SceneSingleton<UIMainControl> {
  public:
    std::vector<engine::ui::SpritePtr> zorIconList;
    std::vector<engine::ui::SpritePtr> creepTypeSpriteList;
    std::vector<engine::ui::SpritePtr> abilityTypeSpriteList;
    bool limitScale = false;
    std::vector<engine::ui::CanvasScaler*> scalerList;
    engine::Ref<Zorvat::UnitTower> selectedTower;
    bool newTowerSelection = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static engine::ui::SpritePtr GetZorIcon(int ID);
    static engine::ui::SpritePtr GetCreepIcon(int ID);
    static engine::ui::SpritePtr GetCAbilityIcon(int ID);
    static float GetScaleFactor();

    static void SelectTower(Zorvat::UnitTower* tower);
    static void ClearSelectedTower(bool hideInfo);
    static Zorvat::UnitTower* GetSelectedTower();
    static void ShowUpgradedTowerInfo(Zorvat::UnitTower* tower);

    static void PauseGame();
    static void ResumeGame();
    static void RestartGame();
    static void LoadMainMenu();
    // Whether a restart or return to the menu is on its way (the loading screen shows).
    static bool IsLoading();

    static engine::Routine WaitForRealSeconds(float time);
    static void FadeOut(engine::ui::CanvasGroup* group, float duration, engine::GameObject* obj);
    static void FadeIn(engine::ui::CanvasGroup* group, float duration, engine::GameObject* obj);

  private:
    void OnGameOver(bool playerWon);
    engine::Routine _ShowUpgradedTowerInfo(engine::Ref<Zorvat::UnitTower> tower);
    engine::Routine _RestartOrMenu(int action);

    engine::Event<bool>::Token gameOverToken_ = 0;
    engine::Event<Zorvat::UnitTower*>::Token upgradedToken_ = 0, constructedToken_ = 0;
    bool loading_ = false;
};

}  // namespace ZORVAT_UI
