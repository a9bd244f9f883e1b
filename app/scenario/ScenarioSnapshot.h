// The state of a running match as JSON: what a scenario's "snapshot" and "tiles" steps print.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/map/MapData.h"

namespace Zorvat::Scenario {

// Keys in the order they are written, so lines read well.
using Json = nlohmann::ordered_json;

// How often each thing an `advance` can wait for has happened, over the whole run.
struct JournalCounts {
    int lifeLost = 0, waveSpawned = 0, waveCleared = 0, interestPaid = 0, towerBuilt = 0,
        towerFired = 0;
};

// What happened between two snapshots: game messages, raised events, engine-log lines.
struct Journal {
    std::vector<std::string> messages;
    Json events = Json::array();
    int gameOverCount = 0;  // over the whole run
    JournalCounts counts;
    void Start();  // subscribes to the game's events
    void Stop();
    Json TakeMessages();
    Json TakeEvents();
    static Json TakeLog();
    // The gold the next gold event is measured from (after a cheat wrote gold directly).
    void SyncGold();

  private:
    // The spawn, gold and tower events and the counts (ScenarioEvents.cpp).
    void StartMore();
    void StopMore();
    struct MoreTokens {
        int newWave = 0, waveCleared = 0, enableSpawn = 0, beatWave = 0, gold = 0, built = 0,
            fired = 0, life = 0, interest = 0;
    } more_;
    int lastGold_ = 0;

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
