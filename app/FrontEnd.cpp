#include "app/FrontEnd.h"

#include "app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/ui/frontend/FrontEndMatch.h"
#include "game/ui/frontend/FrontEndSceneControl.h"
#include "game/ui/frontend/FrontEndScenes.h"

namespace Zorvat::App {

void PrepareFrontEnd(const Options& o, uint64_t seed) {
    RegisterFrontEndScenes();
    Zorvat::MatchChoice& base = ZORVAT_UI::FrontEndMatch::base;
    base = Zorvat::MatchChoice{};
    base.seed = seed;
    base.withInterface = true;
    base.saveLoad = true;
    base.stepFirstFrame = false;  // the window's next frame is the match's first
    base.autoStartSeconds = o.autoStart;
    base.tutorials = !o.noTutorials;  // a person plays: the tips show while the settings say so
    // The store the program opened stays: the menus' matches save into it.
    ZORVAT_UI::FrontEndMatch::hooks.openStore = [] {};
    // A match that cannot start leaves the player on the menu, not on an empty window.
    ZORVAT_UI::FrontEndMatch::onFailure = [](const std::string&) {
        engine::SceneManager::LoadSceneNow(ZORVAT_UI::kMainMenuScene);
    };
}

int RunFrontEnd(const Options& o) {
    if (!engine::SceneManager::LoadSceneNow(ZORVAT_UI::kMainMenuScene)) return 2;
    WindowOptions w;
    if (!o.screenshot.empty()) {
        w.screenshotPath = o.screenshot;
        w.frames = o.frames < 0 ? 30 : o.frames;
    } else {
        w.keepPlacement = true;
        if (o.frames > 0) w.frames = o.frames;
    }
    return RunWindow(w);
}

}  // namespace Zorvat::App
