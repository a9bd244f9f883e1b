// The journal's spawn, gold and tower events, and the counts that `advance ... until` waits on.
#include "app/scenario/ScenarioSnapshot.h"
#include "engine/time/Time.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat::Scenario {

using Tessik::GameControl;
using Tessik::ResourceManager;

namespace {
// Takes the event by value, stamps the current frame on it and appends it, so the list keeps the
// order in which events were raised.
void Note(Journal* j, Json event) {
    event["frame"] = engine::Time::frameCount;
    j->events.push_back(std::move(event));
}
}  // namespace

// Sets the base for the next gold event's change. Without it, the first change would be measured
// from whatever value was left here.
void Journal::SyncGold() {
    lastGold_ = ResourceManager::GetResourceValue(0);
}

// The handlers capture this, so the journal must stay at its address until StopMore has run. A
// second call without StopMore between would overwrite the handles and leave the first handlers
// subscribed.
void Journal::StartMore() {
    more_.newWave = SpawnManager::onNewWaveE.Subscribe([this](int wave) {
        ++counts.waveSpawned;
        Note(this, {{"event", "newWave"}, {"wave", wave}});
    });
    more_.waveCleared = SpawnManager::onWaveClearedE.Subscribe([this] {
        ++counts.waveCleared;
        Note(this, {{"event", "waveCleared"}});
    });
    more_.enableSpawn = SpawnManager::onEnableSpawnE.Subscribe([this] {
        Note(this, {{"event", "enableSpawn"}});
    });
    more_.beatWave = SpawnManager::onBeatWaveE.Subscribe([this](float duration) {
        Note(this, {{"event", "beatWave"}, {"duration", duration}});
    });
    // The event's argument is ignored and gold is read afresh. From 100, a rise to 130 notes a
    // change of 30 and a fall to 110 then notes -20; a notification that leaves gold as it was
    // notes 0.
    more_.gold = ResourceManager::onRscChangedE.Subscribe([this](const std::vector<int>&) {
        const int gold = ResourceManager::GetResourceValue(0);
        Note(this, {{"event", "gold"}, {"value", gold}, {"change", gold - lastGold_}});
        lastGold_ = gold;
    });
    // A null tower still counts and is listed with id -1 and an empty type.
    more_.built = UnitTower::onConstructionCompleteE.Subscribe([this](UnitTower* t) {
        ++counts.towerBuilt;
        Note(this, {{"event", "towerBuilt"},
                    {"tower", t ? t->instanceID : -1},
                    {"type", t ? std::string(TowerTypeName(t->type)) : ""}});
    });
    // Shots are counted, not listed: a fight fires thousands.
    more_.fired = UnitTower::onTowerFiredE.Subscribe([this](UnitTower*) { ++counts.towerFired; });
    // Counts events, not lives: a change of -3 adds 1, and gains add nothing.
    more_.life = GameControl::onLifeE.Subscribe([this](int change) {
        if (change < 0) ++counts.lifeLost;
    });
    more_.interest = GameControl::onInterestE.Subscribe([this] { ++counts.interestPaid; });
}

// Each handle goes back to the event that issued it, so a subscription added to StartMore needs
// its counterpart here.
void Journal::StopMore() {
    SpawnManager::onNewWaveE.Unsubscribe(more_.newWave);
    SpawnManager::onWaveClearedE.Unsubscribe(more_.waveCleared);
    SpawnManager::onEnableSpawnE.Unsubscribe(more_.enableSpawn);
    SpawnManager::onBeatWaveE.Unsubscribe(more_.beatWave);
    ResourceManager::onRscChangedE.Unsubscribe(more_.gold);
    UnitTower::onConstructionCompleteE.Unsubscribe(more_.built);
    UnitTower::onTowerFiredE.Unsubscribe(more_.fired);
    GameControl::onLifeE.Unsubscribe(more_.life);
    GameControl::onInterestE.Unsubscribe(more_.interest);
    more_ = {};
}

}  // namespace Zorvat::Scenario
