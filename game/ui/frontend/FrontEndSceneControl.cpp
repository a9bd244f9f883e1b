/*
 * Sets the clock for a menu scene and leads to the next one. Awake makes the controller `current`,
 * the static loaders read the scene names from it, and the lowered time scale lasts until the next
 * controller's Awake sets it back to 1.
 */
#include "game/ui/frontend/FrontEndSceneControl.h"

#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/core/ResourceManager.h"

namespace ZORVAT_UI {

void FrontEndSceneControl::Awake() {
    current = this;
    thisT = &gameObject()->transform();
    engine::Time::targetFrameRate = 60;
    engine::Time::fixedDeltaTime = timeStep;
    if (auto* ledger = gameObject()->GetComponent<Tessik::ResourceManager>())
        Tessik::ResourceManager::instance = ledger;
    engine::Time::timeScale = 1.f;
}

void FrontEndSceneControl::OnDestroy() {
    // Another controller may already have taken over, and its entry must not be cleared.
    if (current == this) current = nullptr;
}

void FrontEndSceneControl::LoadNextScene() {
    if (current && !current->nextScene.empty()) Load(current->nextScene);
}

void FrontEndSceneControl::LoadMainMenu() {
    // Without a controller the default menu name is used; an empty name loads nothing.
    const std::string menu = current ? current->mainMenu : kMainMenuScene;
    if (!menu.empty()) Load(menu);
}

void FrontEndSceneControl::Load(const std::string& name) {
    LoadMenuScene(name);
}

void LoadMenuScene(const std::string& name) {
    engine::Time::timeScale = 0.3f;
    engine::SceneManager::LoadScene(name);
}

// Both overrides must call the base version, or `current` and the clock would not be set.
#define ZORVAT_SCENE_CONTROL(T)            \
    void T::Awake() {                      \
        RegisterInstance();                \
        FrontEndSceneControl::Awake();     \
    }                                      \
    void T::OnDestroy() {                  \
        UnregisterInstance();              \
        FrontEndSceneControl::OnDestroy(); \
    }
ZORVAT_SCENE_CONTROL(AchievementsControl)
ZORVAT_SCENE_CONTROL(ExtrasControl)
ZORVAT_SCENE_CONTROL(MainMenuControl)
#undef ZORVAT_SCENE_CONTROL

}  // namespace ZORVAT_UI
