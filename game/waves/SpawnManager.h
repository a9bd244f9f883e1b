// Runs the waves of a match. So far the wave-state queries the match controller uses; wave
// starting, spawning and clearing come with the wave rules.
#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Zorvat {

struct Wave {
    bool cleanWave = true;  // no creep reached the destination while it was the first wave
};

class SpawnManager : public engine::Component {
public:
    static inline SpawnManager* instance = nullptr;
    int currentWaveID = -1;
    std::vector<Wave> waveList;  // waves started and not yet cleared, oldest first

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    static int GetCurrentWaveID() { return instance ? instance->currentWaveID : 0; }
    static void SetCurrentWaveID(int val) {
        if (instance) instance->currentWaveID = val;
    }
    static bool InBetweenWave() { return !instance || instance->waveList.empty(); }
    static bool HasCleanWave() { return instance && !instance->waveList.empty() && instance->waveList.front().cleanWave; }
    static void UncheckCleanWave() {
        if (instance && !instance->waveList.empty()) instance->waveList.front().cleanWave = false;
    }
};

}  // namespace Zorvat
