// The Darkness tower's overkill: what a killing blow has left over flies on to a creep nearby.
#include "engine/random/Random.h"
#include "game/towers/UnitTower.h"
#include "game/towers/mechanics/MechanicSource.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {
constexpr float kShotSpeed = 46.5f;  // world units per second

// Until the shot itself flies: the transfer lands after the flight time of the shot.
engine::Routine OverkillShot(MechanicSource src, engine::Ref<UnitCreep> target, float damage,
                             double flight) {
    co_await engine::Seconds(flight);
    src.Deal(target.Get(), damage, src.Label("Darkness-Overkill (lvl"));
}
}  // namespace

void ZorTowerMechanicManager::DarknessTowerHit(UnitTower* tower, const glm::vec3&, UnitCreep* creep,
                                               float damage) {
    if (!tower || !creep) return;
    if (!(damage > creep->HP) || tower->type != UnitTower::_TowerType::Darkness || creep->HP <= 0)
        return;
    // The hit has not been taken yet: what the creep has left is what flies on.
    const float transfer = creep->HP;
    const glm::vec3 from = creep->transform()->position();
    const std::vector<UnitCreep*> around = Mechanics::CreepsAround(from, tower->abilityRange);
    if (around.empty() || (around.size() == 1 && around.front() == creep)) return;
    size_t r = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(around.size())));
    if (around[r] == creep) r = (r + 1) % around.size();
    UnitCreep* chosen = around[r];
    const double flight =
        glm::distance(from, chosen->transform()->position()) / static_cast<double>(kShotSpeed);
    Mechanics::Runner(tower)->StartRoutine(
        OverkillShot(MechanicSource::Of(tower), engine::Ref<UnitCreep>(chosen), transfer, flight));
}

}  // namespace Zorvat
