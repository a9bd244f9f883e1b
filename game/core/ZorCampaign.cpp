/*
 * Prepares a campaign level and decides when it is finished. SetupCampaign stores the level, which
 * the starting wave, the clear check and the win call then read, so it must run before them. It
 * also sets gold, mana, tower permissions and, beyond level 1, one random element.
 */
#include "game/core/ZorCampaign.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/core/GameControl.h"
#include "game/core/ModeTemplate.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/types/BaseElement.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat {

void ZorCampaign::SetupCampaign(int lvl) {
    level = lvl;
    const int gold = lvl == 1 ? 150 : lvl == 2 ? 300 : 500;
    Tessik::ResourceManager::SetResourceVal(std::vector<int>{gold, 0});
    Tessik::GameControl::SetStartMana(0);
    Tessik::GameControl::SetMana(0);

    // Every flag is set here, so nothing forbidden by an earlier level carries over.
    if (lvl == 1) {
        ZorMode::allowElementTower = false;
        ZorMode::allowPeriodicTower = false;
        ZorMode::allowCombineTower = false;
    } else if (lvl == 2) {
        // The element goes straight to level 1 through the setter, so no gain event is raised.
        ZorLogic::SetPlayerElementProgress(engine::Random::Range(0, kElementCount), 1);
        ZorMode::allowElementTower = true;
        ZorMode::allowPeriodicTower = false;
        ZorMode::allowCombineTower = false;
    } else {
        ZorLogic::SetPlayerElementProgress(engine::Random::Range(0, kElementCount), 1);
        ZorMode::allowElementTower = true;
        ZorMode::allowPeriodicTower = false;
        ZorMode::allowCombineTower = true;
    }
    mode = std::make_shared<Assets::GameModes::ModeTemplate>(Assets::GameModes::kClassicMode);
}

int ZorCampaign::GetStartingWaveID() {
    // Level 2 starts at index 4 and is finished once index 9 is cleared, a run of six waves.
    return level == 2 ? 4 : 0;
}

bool ZorCampaign::IsAllWaveCleared(int waveIdx) {
    // The index becomes a count from 1: in level 1, index 3 gives 4 and play goes on, index 4
    // gives 5 and the level is done.
    const int n = (waveIdx < 0 ? SpawnManager::GetCurrentWaveID() : waveIdx) + 1;
    return (level == 1 && n > 4) || (level == 2 && n > 9) || (level == 3 && n > 14);
}

// Level 1 ends from its tutorial instead, when the first element is gained.
void ZorCampaign::AllWaveCleared() {
    engine::Log::Info("AllWaveCleared");
    if (level >= 2 && level <= 5) Tessik::GameControl::GameWon();
}

void ZorCampaign::ResetState() {
    level = 0;
    mode.reset();
}

}  // namespace Zorvat
