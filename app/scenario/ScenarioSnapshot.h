// The state of a running match as JSON: what a scenario's "snapshot" and "tiles" steps print.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/content/MapData.h"

namespace Zorvat::Scenario {

// Keys in the order they are written, so lines read well.
using Json = nlohmann::ordered_json;

// What happened between two snapshots: game messages, raised events, engine-log lines.
struct Journal {
    std::vector<std::string> messages;
    Json events = Json::array();
    int gameOverCount = 0;  // over the whole run
    void Start();           // subscribes to the game's events
    void Stop();
    Json TakeMessages();
    Json TakeEvents();
    static Json TakeLog();

  private:
    // Our subscriptions, so Stop removes only what Start added.
    struct Tokens {
        int message = 0, gameOver = 0, gameWon = 0, life = 0, mana = 0, interest = 0;
        int newWave = 0, waveCleared = 0, enableSpawn = 0, beatWave = 0;
    } tokens_;
};

Json ControllerState();
Json SpawnState();
Json CreepStates();
// Every tower on the map, with the tile it stands on.
Json TowerStates(const MapData& map);
Json ElementLevels();
// Everything above plus gold, mana, score, time, and the journal since the last snapshot.
Json Snapshot(Journal& journal, const MapData& map);
// The tile centres of every platform, [x, z] pairs in the build grid's order.
Json TileList(const MapData& map);

}  // namespace Zorvat::Scenario
