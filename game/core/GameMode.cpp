#include "game/core/GameMode.h"

#include <utility>

#include "engine/random/Random.h"

namespace Assets::GameModes {

GameConfiguration GameMode::SetupGame(GameConfiguration config, const IModeTemplate& modeTemplate) {
    config = modeTemplate.SetupMultiplier(std::move(config));
    config = modeTemplate.SetupHPList(std::move(config));
    config = modeTemplate.SetupUnitList(std::move(config));
    config = modeTemplate.SetupAbility(std::move(config));
    if (config.isInChaosMode) _ChaosShuffle(config);
    return modeTemplate.SetupRemainingValues(std::move(config));
}

// Kinds and abilities move together, so every wave keeps a real element-and-ability pair;
// HP, bounty and mana stay with the wave index.
void GameMode::_ChaosShuffle(GameConfiguration& config) {
    auto& kinds = config.creepList;
    auto& abilities = config.creepAbilityList;
    const int count = static_cast<int>(kinds.size());
    for (int i = 0; i < count; ++i) {
        const int j = engine::Random::Range(0, count);
        std::swap(kinds[i], kinds[j]);
        if (i < static_cast<int>(abilities.size()) && j < static_cast<int>(abilities.size()))
            std::swap(abilities[i], abilities[j]);
    }
}

}  // namespace Assets::GameModes
