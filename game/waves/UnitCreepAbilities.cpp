// The wave abilities that run while a creep lives: Fast, Mechanical, Regen, TimeLapse and the
// Undead rising.
#include <algorithm>

#include "engine/random/Random.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/waves/CreepGrid.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorSpawnInfo.h"

namespace Zorvat {
namespace {
// Seconds an effect plays before the pool takes it back.
constexpr float kEffectDuration = 1.5f;
constexpr size_t kTimeLapseSnaps = 30;

void PlayEffect(const engine::ObjectTemplate* tpl, const glm::vec3& pos) {
    if (tpl) ObjectPoolManager::Spawn(tpl, pos, glm::quat(1.f, 0.f, 0.f, 0.f), kEffectDuration);
}
}  // namespace

// Runs a four-second cycle: three seconds at multiplier 1, then one at 2.5, so the multiplier
// averages (3 + 2.5) / 4 = 1.375.
engine::Routine UnitCreep::FastRoutine() {
    SetIndicatorVisible(false);
    while (!dead) {
        co_await engine::Seconds(3);
        zorFastCreepSpeedMultiplier = 2.5f;
        SetIndicatorVisible(true);
        co_await engine::Seconds(1);
        zorFastCreepSpeedMultiplier = 1;
        SetIndicatorVisible(false);
    }
}

engine::Routine UnitCreep::MechanicalRoutine() {
    // The random start spreads creeps that spawn together over the nine-second cycle, so they
    // don't all turn invincible in step.
    co_await engine::Seconds(engine::Random::Range(0.f, 6.f));
    while (!dead) {
        invincible = true;
        co_await engine::Seconds(3);
        invincible = false;
        co_await engine::Seconds(6);
    }
}

engine::Routine UnitCreep::RegenRoutine() {
    const float healLimit = fullHP;
    while (true) {
        if (HP < fullHP) {
            // The smallest of three caps wins: the missing HP, 2.5% of full HP, and what is left
            // of a total allowance of one full HP. With fullHP 200, a creep at 100 gains 5 and one
            // at 197 gains 3.
            const float heal = std::min({fullHP - HP, 0.025f * fullHP, healLimit - healedAmount});
            HP += heal;
            healedAmount += heal;
            if (healedAmount >= healLimit) co_return;
            co_await engine::Seconds(1);
            co_await engine::FixedStep();
        } else {
            co_await engine::FixedStep();
        }
    }
}

void UnitCreep::RecordTimeLapseSnap() {
    // Dropping the oldest keeps the front about three seconds back: 30 snaps, 0.1 seconds apart.
    if (timeLapseList.size() >= kTimeLapseSnaps) timeLapseList.erase(timeLapseList.begin());
    timeLapseList.emplace_back(thisT->position(), HP, waypointID);
}

engine::Routine UnitCreep::TimeLapseRoutine() {
    RecordTimeLapseSnap();
    while (!timeLapsed) {
        co_await engine::Seconds(0.1);
        // The jump may have happened during the wait; nothing is recorded after it.
        if (timeLapsed) co_return;
        RecordTimeLapseSnap();
    }
}

void UnitCreep::TimeLapse() {
    // Once per life, and only with something to go back to.
    if (!timeLapse || timeLapsed || timeLapseList.empty()) return;
    timeLapsed = true;
    PlayEffect(ZorSpawnInfo::GetTimelapseEffect(), thisT->position());
    const TimeLapseSnap snap = timeLapseList.front();
    agent->Warp(snap.pos);
    CreepGrid::Invalidate();
    HP = snap.HP;
    waypointID = snap.waypointID;
    HeadForWaypoint();
    ClearCreepAbilityIndicator();
}

void UnitCreep::Resurrect() {
    StartRoutine(ResurrectRoutine());
}

engine::Routine UnitCreep::ResurrectRoutine() {
    // Being dead through the three seconds below makes a further Dead() call pay no bounty.
    dead = true;
    ++lifeChanges;
    resurrected = true;
    ClearCreepAbilityIndicator();
    if (hover) hover->SetEnabled(false);
    const float speed = moveSpeed;
    moveSpeed = 0;
    co_await engine::Seconds(2.5);
    PlayEffect(ZorSpawnInfo::GetUndeadEffect(), thisT->position());
    co_await engine::Seconds(0.5);
    if (hover) hover->SetEnabled(true);
    dead = false;
    // Changed again because the creep is alive once more and must return to the counts.
    ++lifeChanges;
    HP = 0.5f * fullHP;
    moveSpeed = speed;
    // The risen creep is announced through the same event as a new one.
    if (onNewCreepE.HasSubscribers()) onNewCreepE.Raise(this);
}

}  // namespace Zorvat
