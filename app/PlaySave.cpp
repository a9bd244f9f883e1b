#include "app/PlaySave.h"

#include <iostream>

#include "game/content/MatchSceneBuilder.h"
#include "game/core/GameControl.h"
#include "game/core/ZorMode.h"
#include "game/persistence/ZorSave.h"

namespace Zorvat::App {

void PrepareWindowMatch(Options& o) {
    // Headless runs and map files of the player's own leave the save alone, and so does a
    // screenshot of a new match.
    if (o.headless || !o.mapFile.empty()) {
        if (o.resume) std::cerr << "zorvat: --resume plays the game's maps in the window only\n";
        return;
    }
    if (!o.screenshot.empty() && !o.resume) return;
    Tessik::GameControl::enableSaveLoad = true;
    if (o.resume && ZorSave::IsSaveExist()) {
        ZorMode::enableOverride = false;
        ZorSave::LoadMode();
        o.map = MapFileName(ZorSave::LoadMap());
        if (o.map.empty()) o.map = "grove";
        std::cerr << "zorvat: resuming the saved match on " << o.map << " after wave "
                  << ZorSave::LoadWave() + 1 << "\n";
        return;
    }
    if (o.resume) std::cerr << "zorvat: there is no saved match; a new match starts\n";
    ZorSave::ClearSave();
}

}  // namespace Zorvat::App
