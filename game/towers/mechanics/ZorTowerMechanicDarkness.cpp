// The Darkness tower's overkill: what a killing blow has left over flies on to a creep nearby.
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "game/combat/ShootObject.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/towers/mechanics/Mechanics.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {
constexpr float kShotSpeed = 46.5f;  // world units per second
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

    // The transfer lands on the chosen creep wherever it is by then.
    const TowerSnapshot src = TowerSnapshot::Of(tower);
    const engine::Ref<UnitCreep> to(chosen);
    auto land = [src, to, transfer]() -> int {
        src.Deal(to.Get(), transfer, src.Label("Darkness-Overkill (lvl"));
        return 0;
    };
    engine::GameObject* obj =
        ObjectPoolManager::Spawn(tower->GetShootObject(), from, glm::quat(1.f, 0.f, 0.f, 0.f));
    if (ShootObject* so = obj ? obj->GetComponent<ShootObject>() : nullptr) {
        so->speed = kShotSpeed;
        so->Shoot(chosen->transform()->position(), land);
    } else {
        if (obj) ObjectPoolManager::Unspawn(obj);
        land();  // no shot to carry it: it lands at once
    }
}

}  // namespace Zorvat
