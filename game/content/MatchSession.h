// The one way into a match: the window game, the bot, replays, the scenario runner, the
// benchmarks and the tests all start a match here. A choice says what the play-setup screen
// would: map, mode, difficulty, modifiers, seed, campaign level, lives, development mode, whether
// the interface shows and whether the match is saved after every cleared wave.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/map/MapData.h"
#include "game/types/Difficulty.h"
#include "game/types/GameModeEnum.h"

namespace Zorvat {

struct MatchChoice {
    int mapIndex = 0;     // 0 Grove .. 4 Ice
    std::string mapFile;  // a map file of the player's own (a mod); wins over mapIndex
    _GameMode mode = _GameMode::Classic;
    int difficulty = 1;  // _Difficulty: 0 Easy .. 4 Insane
    bool chaos = false, random = false, rush = false;
    uint64_t seed = 1;
    int campaign = 0;  // campaign level 1..3, 0 for none
    bool devMode = false;
    int lives = 10;              // the scene's starting lives
    bool withInterface = false;  // the in-match interface (every window match shows it)
    // A person plays: the tips tutorial may show (the settings and the modifiers decide, as for
    // every match); bots, replays, scenarios and tests play without it.
    bool tutorials = false;
    bool saveLoad = false;        // saved after every cleared wave; resuming reads that save
    bool stepFirstFrame = true;   // false: the caller steps the first frame (the window does)
    float autoStartSeconds = -1;  // >= 0: the first wave starts by itself after this long
};

// What a caller adds to the start, at its place in the order.
struct MatchHooks {
    // Opens the store the match reads and saves to, once the engine is reset; empty: a store in
    // memory, so nothing is kept.
    std::function<void()> openStore;
    // Runs after the match settings are reset and chosen, before the scene builds (to subscribe
    // to the match's events from its very first one).
    std::function<void()> beforeLoad;
};

class MatchSession {
  public:
    // Resets the engine and the match settings, seeds the generator, writes the choice into the
    // match settings as the play-setup screen does, and loads the map scene (its first frame
    // stepped unless the choice says otherwise). A new match with save/load clears the old save.
    // False with `error` when the map does not load or the scene does not build.
    static bool Start(const MatchChoice& choice, std::string* error = nullptr,
                      const MatchHooks& hooks = {});
    // The same for the saved match in the store, as the resume screen does: the saved mode,
    // difficulty, modifiers and map replace the choice's, which gives the rest (seed,
    // interface...). With nothing saved, a new match of the choice starts, saved as it goes.
    static bool ResumeSaved(const MatchChoice& choice, std::string* error = nullptr,
                            const MatchHooks& hooks = {});

    // The choice of the match started last (after a resume: the saved map and mode); set
    // before the hooks' beforeLoad runs.
    static const MatchChoice& Current();
    // Whether the match started last plays a saved match on.
    static bool Resumed();
    // The scene name and the map of the match started last.
    static const std::string& SceneName();
    static const MapData& Map();
};

}  // namespace Zorvat
