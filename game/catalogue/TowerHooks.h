// The damage and splash-radius functions that catalogue entries carry.
#pragma once
#include "game/catalogue/Attack.h"
#include "game/types/TowerType.h"

namespace Assets::TowerDefinitions {

// The damage function of a tower type; empty for a type without one.
DamageFunction DamageFunctionFor(_TowerType type);
// The splash-radius function of a tower type; empty for a type without one.
AoeRadiusFunction AoeRadiusFunctionFor(_TowerType type);

}  // namespace Assets::TowerDefinitions
