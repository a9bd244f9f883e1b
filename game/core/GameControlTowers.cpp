// The match controller's questions about the towers on the map: registration of towers placed
// in the scene, damage and tower types, net worth and the end-of-match result record.
#include <algorithm>

#include "engine/core/Scene.h"
#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/meta/AchievementManager.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"

namespace Tessik {

using Zorvat::ZorMode;

// Hands every tower already standing in the scene to the build manager, whose tower list the
// functions below walk.
void GameControl::RegisterScenePlacedTowers() {
    if (!BuildManager::instance) return;
    for (UnitTower* t : engine::FindObjectsOfType<UnitTower>()) BuildManager::PreBuildTower(t);
}

// Rebuilds the list from the towers on the map at each call and sends each damage type once, in
// the order first met: types 2, 0, 2 become 2, 0.
void GameControl::SetTypes(Assets::TowerDefinitions::_TowerType) {
    std::vector<int> types;
    for (UnitTower* t : BuildManager::GetAllTowerList())
        if (std::find(types.begin(), types.end(), t->damageType) == types.end())
            types.push_back(t->damageType);
    if (onTowerTypeAddedE.HasSubscribers()) onTowerTypeAddedE.Raise(types);
}

// Gold in hand plus what the towers would sell for. Clones are left out here but counted in
// GetAllTowerSellValue: with 100 gold, a tower worth 50 and a clone worth 30, this returns 150 and
// the other 80.
int GameControl::GetPlayerNetWorth() {
    int worth = ResourceManager::GetResourceValue(0);
    for (UnitTower* t : BuildManager::GetAllTowerList()) {
        if (t->isClone) continue;
        const std::vector<int> value = t->GetSellValue();
        // An empty sell value counts as nothing; the check also guards the access to the first
        // entry.
        if (!value.empty()) worth += value[0];
    }
    return worth;
}

int GameControl::GetAllTowerSellValue() {
    int total = 0;
    for (UnitTower* t : BuildManager::GetAllTowerList()) {
        const std::vector<int> value = t->GetSellValue();
        if (!value.empty()) total += value[0];
    }
    return total;
}

// Gathers the match's result for achievement handlers. The towers are read live, so it must run
// while they still stand in the scene.
void GameControl::CheckAchievements() {
    if (!instance) return;
    if (!Zorvat::AchievementManager::ShouldCheckWinAchievements(ZorMode::GetMode())) return;
    Zorvat::GameResult r;
    r.Mode = ZorMode::GetMode();
    r.Difficulty = ZorMode::GetDifficulty();
    r.Map = selectedMap;
    r.RandomMode = ZorMode::InRandomMode();
    r.ChaosMode = ZorMode::InChaosMode();
    r.RushMode = ZorMode::InRushMode();
    r.Score = Zorvat::ZorScoreManager::GetScore();
    r.Networth = GetPlayerNetWorth();
    r.Interest = instance->interestGained;
    r.HasLostALife = instance->HasLostALife;
    for (UnitTower* t : BuildManager::GetAllTowerList()) {
        const auto type = t->type;
        if (std::find(r.TowerTypes.begin(), r.TowerTypes.end(), type) == r.TowerTypes.end())
            r.TowerTypes.push_back(type);
    }
    r.TowerMaxCount = TowerMaxCount;
    // The wave index becomes a wave number: index 29 is reported as 30.
    r.LastWave = Zorvat::SpawnManager::GetCurrentWaveID() + 1;
    r.HasLeveledUp = Zorvat::ZorLogic::HasLeveledUp;
    if (onGameWonE.HasSubscribers()) onGameWonE.Raise(r);
}

}  // namespace Tessik
