// Splash-radius functions: how a tower type's splash changes per hit.
#include <algorithm>
#include <glm/glm.hpp>

#include "game/catalogue/CatalogueQueries.h"
#include "game/catalogue/TowerHooks.h"
#include "game/combat/AttackInstance.h"
#include "game/combat/ShootObject.h"
#include "game/towers/UnitTower.h"

namespace Assets::TowerDefinitions {

namespace {

constexpr float kGameUnitsPerWorldUnit = 64.5f;

float Poison(float radius, const HitShoot& hit) {
    // Every fourth attack splashes wide; the count starts at 0, which counts too.
    if (hit.AttackInstance && hit.AttackInstance->attackCount % 4 == 0) return 300;
    return radius;
}

float Tidal(float radius, const HitShoot& hit) {
    if (!hit.Shoot) return radius;
    return radius - hit.Shoot->tidalAOEReduction;
}

float Obliteration(float radius, const HitShoot& hit) {
    if (!hit.Shoot) return radius;
    const float travelled = glm::distance(hit.Shoot->GetStartPosition(), hit.Shoot->GetPosition());
    // Grows from 150 at the tower to 450 at 1150 game units.
    const float grown = std::min(travelled * kGameUnitsPerWorldUnit / 1150, 1.0f) * 300 + 150;
    if (hit.AttackInstance)
        if (Zorvat::UnitTower* tower = hit.AttackInstance->srcTower.Get())
            CatalogueQueries::PlayTowerSound(tower->AbilitySound);
    return grown;
}

}  // namespace

AoeRadiusFunction AoeRadiusFunctionFor(_TowerType type) {
    switch (type) {
        case _TowerType::Poison:
            return Poison;
        case _TowerType::Tidal:
            return Tidal;
        case _TowerType::Obliteration:
            return Obliteration;
        default:
            return {};
    }
}

}  // namespace Assets::TowerDefinitions
