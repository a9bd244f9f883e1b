// A scenario script read into memory: how the match is set up and the steps to run on it. The
// format is described in docs/scenario.md.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/map/MapData.h"
#include "game/types/Difficulty.h"
#include "game/types/GameModeEnum.h"

namespace Zorvat::Scenario {

// Bounds of a script: a day of game time is plenty for any advance, and a time scale below
// kMinTimeScale (other than 0) would make one take practically forever.
constexpr double kMaxAdvanceSeconds = 86400.0;
constexpr int kMaxAdvanceFrames = 86400 * 60;
constexpr float kMinTimeScale = 0.01f;
constexpr int kMaxDepth = 32;  // nesting of arrays and objects in a script
// An `advance` with `until` and neither `seconds` nor `frames` stops after this many frames.
constexpr int kDefaultUntilFrames = 60 * 3600;

struct StoreKey {
    std::string key;
    std::variant<int, float, std::string> value;
};

struct Setup {
    int mapIndex = 0;
    MapData map;  // read while checking, so that tile and platform numbers can be checked too
    _GameMode mode = _GameMode::Classic;
    _Difficulty difficulty = _Difficulty::VeryHard;
    bool chaos = false;
    bool random = false;
    bool rush = false;
    bool devMode = false;
    int campaign = 0;  // campaign level 1..3, 0 for none
    uint64_t seed = 1;
    std::string dataDir;  // empty: an in-memory store
    std::vector<StoreKey> storeKeys;
    int lives = 10;           // the scene's starting lives
    bool resume = false;      // enable save and load, as the front-end does before it loads a map
    std::string leaderboard;  // leaderboard server address; empty: the command line's choice
};

enum class Action {
    Advance,
    TimeScale,
    Pause,
    Resume,
    NextWave,
    Tap,
    Build,
    Upgrade,
    Combine,
    Sell,
    Summon,
    Cheat,
    Snapshot,
    Tiles,
    Quit,        // leave to the main menu, as the pause menu does
    Store,       // list the store's keys (with a prefix)
    Damage,      // test hook: damage creeps through the game's damage path
    Kill,        // test hook: kill creeps through the game's damage path
    Screenshot,  // the window only: the current frame as PNG
    Camera,      // points the camera: focus on a ground point, zoom, turn
};

// What a snapshot shows. Empty or absent parts show everything.
struct SnapshotFilter {
    std::vector<std::string> sections;  // top-level keys of the snapshot line
    std::optional<int> wave;            // creeps of this wave, and its wave-list entry
    std::optional<int> creep;           // this creep only (instance id)
    std::optional<int> tower;           // this tower only (instance id)
};

// Test hooks: values written straight into the match, bypassing the game's rules.
struct Cheat {
    std::optional<int> gold, lives, mana, startMana;
    std::array<std::optional<int>, 6> elements;  // by _BaseElement
};

struct Step {
    int number = 0;  // 1-based, as error messages name it
    Action action = Action::Advance;
    std::string name;  // the action as written
    double seconds = -1;
    int frames = -1;
    std::string until;             // advance: stop early when this holds
    double limit = 10;             // advance until networkIdle: wall-clock seconds at most
    float value = 1;               // timeScale
    int platform = -1, tile = -1;  // tap a tile
    int tower = -1;                // tap a tower (its instance id)
    int buildId = -1;
    int element = -1;  // combine, summon (_BaseElement)
    std::string label;
    std::string prefix;  // store
    Cheat cheat;
    // damage, kill: one creep by instance id, or every live creep of a wave (waveID)
    int creep = -1, wave = -1;
    float amount = 0;    // damage
    int damageType = 0;  // damage: 0 Composite, 1..6 the elements
    SnapshotFilter filter;
    std::string file;  // screenshot
    // camera: the ground point looked at, the distance to it and the turn; unset keeps them
    std::optional<float> focusX, focusZ, zoom, yaw;
};

struct Script {
    Setup setup;
    std::vector<Step> steps;
};

// Reads and checks a whole script. On failure returns nothing and `error` names the step (or
// "setup") and the problem.
std::optional<Script> ParseScript(const std::string& text, std::string* error);

// Actions that the game cannot perform yet; a script that uses one is refused up front.
bool ActionAvailable(Action action);

}  // namespace Zorvat::Scenario
