// The audio manager's GetSounds: here, where a tower is known (audio/ sits below towers/).
#include "game/audio/AudioManager.h"
#include "game/towers/UnitTower.h"

namespace Tessik {

Zorvat::UnitTower& AudioManager::GetSounds(Zorvat::UnitTower& tower) {
    Clip hit = nullptr, ability = nullptr;
    if (TowerSounds(static_cast<int>(tower.type), hit, ability)) {
        tower.HitSound = hit;
        tower.AbilitySound = ability;
    }
    return tower;
}

}  // namespace Tessik
