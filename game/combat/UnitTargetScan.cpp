// The target scan that towers run every frame: keep the current target while it stays valid,
// otherwise pick a new one among the live creeps around.
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/combat/TargetChoice.h"
#include "game/combat/Unit.h"
#include "game/core/GameControl.h"
#include "game/waves/CreepGrid.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {
constexpr float kGameUnitsPerWorldUnit = 64.5f;
constexpr float kQuerySlack = 75.f;
}  // namespace

engine::Routine Unit::ScanForTargetRoutine() {
    SetupTargetMask();
    ScanForTarget();
    co_await engine::NextFrame();
    while (true) {
        // Between a shot and the end of its cooldown the tower holds on without scanning.
        if (!(Tessik::GameControl::ResetTargetAfterShoot() && turretOnCooldown)) ScanForTarget();
        co_await engine::NextFrame();
    }
}

void Unit::ScanForTarget() {
    if (dead || IsInConstruction() || stunned) return;
    const glm::vec3 position = transform()->position();

    if (Unit* current = target.Get()) {
        // The keep radius is the bare range; a dropped target is replaced at the next step.
        const bool keep = current->gameObject()->activeInHierarchy() && !current->isDead() &&
                          glm::distance(position, current->transform()->position()) <= GetRange() &&
                          !current->IsInvincible();
        if (!keep) target = nullptr;
        return;
    }

    // The live-creep query (GetCreepWithinRange) with its 75 game units of slack.
    const float radius =
        (GetRange() * kGameUnitsPerWorldUnit + kQuerySlack) / kGameUnitsPerWorldUnit;
    auto candidate = [&position](UnitCreep* creep) {
        return TargetCandidate{glm::distance(position, creep->transform()->position()), creep->HP,
                               creep->instanceID, creep->IsInvincible()};
    };
    if (BestTarget::Picks(targetPriority)) {
        // A best key: chosen while the grid finds the creeps, their spawn order breaking ties.
        BestTarget best(targetPriority);
        UnitCreep* chosen = nullptr;
        CreepGrid::ForEach(position, radius, [&](UnitCreep* creep, uint32_t index) {
            const int before = best.chosen();
            best.Offer(candidate(creep), static_cast<int>(index));
            if (best.chosen() != before) chosen = creep;
        });
        if (chosen) target = chosen;
        return;
    }
    // A draw needs the list in spawn order, into lists kept between scans.
    static std::vector<UnitCreep*> creeps;
    static std::vector<TargetCandidate> candidates;
    creeps.clear();
    candidates.clear();
    CreepGrid::Query(position, radius, creeps);
    if (creeps.empty()) return;
    for (UnitCreep* creep : creeps) candidates.push_back(candidate(creep));
    const int chosen = ChooseTarget(targetPriority, candidates);
    if (chosen >= 0) target = creeps[chosen];
}

}  // namespace Zorvat
