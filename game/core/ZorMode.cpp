/*
 * Holds the match settings and applies them at match start. Init either hands over to the campaign
 * set-up or applies the override and then sets gold, mana and tower permissions. The random picks
 * read the start mana that Init left as their allowance and pass each drawn element to ZorLogic.
 */
#include "game/core/ZorMode.h"

#include <vector>

#include "engine/log/Log.h"
#include "game/core/DifficultyTable.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorCampaign.h"
#include "game/core/ZorLogic.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat {

int ZorMode::GetDifficultyNumber(_Difficulty d) {
    const DifficultyInfo* info = FindDifficultyInfo(static_cast<int>(d));
    // The 0 for a difficulty missing from the table keeps the lookup from dereferencing null.
    return info ? info->achievementNumber : 0;
}

void ZorMode::Init(int overriedMode) {
    // The early return keeps the override, the starting resources and the random picks below from
    // replacing what the campaign has set.
    if (campaign >= 0) {
        engine::Log::Info("campaign");
        ZorCampaign::SetupCampaign(campaign);
        return;
    }
    EndCampaign();
    allowElementTower = true;
    allowPeriodicTower = true;
    allowCombineTower = true;

    // 0 Classic, 1 Express, 2 and 3 the same in development mode.
    if (enableOverride) {
        if (overriedMode == 2 || overriedMode == 3) {
            // Subtracting 2 maps 2 to Classic and 3 to Express. Values outside 0 to 3 leave mode
            // and devMode as they were.
            mode = static_cast<_GameMode>(overriedMode - 2);
            devMode = true;
        } else if (overriedMode == 0 || overriedMode == 1) {
            mode = static_cast<_GameMode>(overriedMode);
            devMode = false;
        }
    }

    if (devMode) {
        Tessik::ResourceManager::SetResourceVal(std::vector<int>{99999, 99});
        Tessik::GameControl::SetMana(99);
    } else if (mode == _GameMode::Express) {
        Tessik::ResourceManager::SetResourceVal(std::vector<int>{600, 0});
        Tessik::GameControl::SetStartMana(2);
        Tessik::GameControl::SetMana(0);
    } else {
        Tessik::ResourceManager::SetResourceVal(std::vector<int>{250, 0});
        Tessik::GameControl::SetStartMana(1);
        Tessik::GameControl::SetMana(0);
    }

    // Comes after the resources are set, because the picks depend on the start mana.
    if (InRandomMode()) Tessik::GameControl::RandomModeDelayGainElement();
}

void ZorMode::GetRandomPicks_Delay() {
    Tessik::GameControl::RandomModeDelayGainElement();
}

void ZorMode::GetRandomPicks() {
    GetRandomPicks(SpawnManager::GetCurrentWaveID());
}

void ZorMode::GetRandomPicks(int currentWaveIndex) {
    // A draw of -1 means nothing is left to draw; GainElement ignores it.
    ZorLogic::GainElement(ZorLogic::GetRandomElementEssence(currentWaveIndex));
    // Express starts with 2 and so gets a second draw, while Classic with 1 does not. The second
    // draw sees the level just gained, so an element that reached the cap is no longer a
    // candidate.
    if (Tessik::GameControl::GetStartMana() > 1)
        ZorLogic::GainElement(ZorLogic::GetRandomElementEssence(currentWaveIndex));
    // Uses up the allowance, so a later call cannot repeat the second draw.
    Tessik::GameControl::SetStartMana(0);
}

void ZorMode::ResetState() {
    enableOverride = true;
    campaign = -1;
    mode = _GameMode::Classic;
    rushMode = false;
    chaosMode = false;
    randomMode = false;
    devMode = false;
    difficulty = _Difficulty::VeryHard;
    allowElementTower = true;
    allowPeriodicTower = true;
    allowCombineTower = true;
}

}  // namespace Zorvat
