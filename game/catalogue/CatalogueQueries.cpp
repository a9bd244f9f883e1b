/*
 * Forwards each catalogue request to the hook installed for it, giving an empty list or doing
 * nothing when none is set. The checks matter because calling an empty std::function throws.
 */
#include "game/catalogue/CatalogueQueries.h"

namespace Assets::TowerDefinitions {

std::vector<Zorvat::Unit*> CatalogueQueries::CreepsWithinRange(const glm::vec3& pos, float range) {
    if (!creepsWithinRange) return {};
    return creepsWithinRange(pos, range);
}

void CatalogueQueries::PlayTowerSound(const engine::AudioClip* clip) {
    if (clip && playTowerSound) playTowerSound(clip);
}

void CatalogueQueries::GetSounds(Zorvat::UnitTower& tower) {
    if (getSounds) getSounds(tower);
}

void CatalogueQueries::Reset() {
    creepsWithinRange = nullptr;
    playTowerSound = nullptr;
    getSounds = nullptr;
}

}  // namespace Assets::TowerDefinitions
