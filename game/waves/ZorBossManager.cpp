/*
 * Summons elemental bosses for mana, tracks the living one and turns its death into element
 * progress. SpawnBoss vets a request through GetMessage, then either unlocks the element directly
 * in express mode or scales the HP and lets _SpawnBoss create the creep. When that creep dies,
 * UnitCreep::Dead calls UnitDestroyed, which credits the element and frees the slot for the next
 * summon. The active boss belongs to the scene instance, while the summon list and last message
 * are static and outlive it.
 */
#include "game/waves/ZorBossManager.h"

#include <string>

#include "engine/log/Log.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/waves/CreepSpriteManager.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

using Tessik::GameControl;

namespace {
constexpr int kWaveStep = 5;
constexpr float kGrowthPerStep = 1.5f;
}  // namespace

void ZorBossManager::Awake() {
    RegisterInstance();
}

void ZorBossManager::OnDestroy() {
    UnregisterInstance();
}

UnitCreep* ZorBossManager::GetActiveBoss() {
    return instance ? instance->activeUnit.Get() : nullptr;
}

// Takes the progress before the summon, so a first boss, at progress 0, gets the default 1000.
float ZorBossManager::GetBoseHP(int level) {
    switch (level) {
        case 1:
            return 5000;
        case 2:
            return 25000;
        default:
            return 1000;
    }
}

float ZorBossManager::GetMoveSpeed() {
    switch (GameControl::selectedMap) {
        case 1:
        case 4:
            return 4.0f;
        case 2:
        case 3:
            return 5.2f;
        default:
            return 4.6f;
    }
}

// Returns the first refusal that applies, or an empty string when the summon may go ahead. Dev
// mode lifts only the mana check.
std::string ZorBossManager::GetMessage(int mana, int level, int currentWave, UnitCreep* activeUnit,
                                       bool /*hasTheGameStarted*/) {
    if (mana <= 0 && !ZorMode::InDevMode()) return "Insufficient Mana";
    if (level >= 1 && currentWave < 6) return "Can't unlock level 2 element before wave 6";
    if (level >= 2 && currentWave < 15) return "Can't unlock level 3 element before wave 15";
    if (activeUnit) return "Cannot summon more than one boss";
    return "";
}

void ZorBossManager::SpawnBoss(int type) {
    // Recorded before the checks, so refused requests are in the list too.
    summoned.push_back(type);
    if (type < 0 || type > 5) {
        engine::Log::Warning("boss summon for no element: " + std::to_string(type));
        lastMessage.clear();
        return;
    }
    const int mana = GameControl::GetMana();
    const int wave = SpawnManager::GetCurrentWaveID() + 1;
    const int progress = ZorLogic::GetPlayerElementProgress(type);
    lastMessage = GetMessage(mana, progress, wave, GetActiveBoss(), GameControl::IsGameStarted());
    if (!lastMessage.empty()) {
        GameControl::DisplayMessage(lastMessage);
        return;
    }
    // Express mode creates no creep: the mana buys the element at once.
    if (ZorMode::InExpressMode()) {
        GameControl::GainMana(-1);
        if (onBossSummonedE.HasSubscribers()) onBossSummonedE.Raise(type);
        ZorLogic::UnlockElement(type);
        return;
    }
    // Checked before the mana is taken, so a dropped summon costs nothing.
    if (!instance) {
        engine::Log::Warning("no boss manager in the scene: the summon is dropped");
        return;
    }
    GameControl::GainMana(-1);
    float hp = GetBoseHP(progress);
    // Half as much again for every five waves past the fifth.
    for (int w = wave; w > kWaveStep; w -= kWaveStep) hp *= kGrowthPerStep;
    instance->activeUnit = _SpawnBoss(type, progress, hp);
    instance->activeLevel = progress + 1;
    if (onBossSummonedE.HasSubscribers()) onBossSummonedE.Raise(type);
}

UnitCreep* ZorBossManager::_SpawnBoss(int type, int progress, float hp) {
    const CreepSpritePair sprites = _CreepSpriteManager::GetBossSprite(type, progress);
    const engine::ObjectTemplate* tpl =
        instance && instance->creepTemplate
            ? instance->creepTemplate
            : (SpawnManager::instance ? SpawnManager::instance->creepTemplate : nullptr);
    return SpawnManager::SpawnBossUnit(tpl, progress + 1, type, hp, GetMoveSpeed(),
                                       _CreepSpriteManager::instance ? &sprites : nullptr);
}

// Skips the checks, the mana cost, the event and the wave growth: the boss gets its base HP.
UnitCreep* ZorBossManager::LoadSpawnBoss(int type) {
    if (!instance || type < 0 || type > 5) return nullptr;
    const int progress = ZorLogic::GetPlayerElementProgress(type);
    instance->activeUnit = _SpawnBoss(type, progress, GetBoseHP(progress));
    instance->activeLevel = progress + 1;
    return instance->activeUnit.Get();
}

void ZorBossManager::UnitDestroyed() {
    if (onBossDestroyedE.HasSubscribers()) onBossDestroyedE.Raise();
    if (!instance) return;
    // Must read the boss before the slot is cleared below, as its isZorBoss names the element to
    // credit.
    if (UnitCreep* boss = instance->activeUnit.Get()) ZorLogic::GainElement(boss->isZorBoss);
    instance->activeUnit = nullptr;
}

}  // namespace Zorvat
