// The slows (Root, Muck, Nova, WindStorm), the damage amplifiers (Corrosion, Incantation) and
// the shared slowed and damage-amplified marks on a creep.
#include "engine/core/GameObject.h"
#include "game/catalogue/CatalogueQueries.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {
constexpr float kRootDuration = 5, kMuckDuration = 5, kNovaDuration = 3, kWindDuration = 1;
constexpr float kCorrosionDuration = 7, kIncantationDuration = 15;
constexpr int kRootTicks = 5, kCorrosionTicks = 7;
constexpr float kIncantationRange = 150;  // game units around the marked creep

// A level-1 or level-2 timer of one debuff kind; other levels set none.
void SetTimer(int level, float& level1, float& level2, float seconds) {
    if (level == 2) level2 = seconds;
    if (level == 1) level1 = seconds;
}
}  // namespace

engine::Ref<engine::GameObject> UnitCreep::AttachEffect(const engine::ObjectTemplate* tpl,
                                                        const glm::vec3& offset) {
    engine::GameObject* obj = ZorTowerEffect::Spawn(tpl, thisT->position() + offset, -1);
    if (!obj) return nullptr;
    obj->transform().SetParent(thisT, true);
    return engine::Ref<engine::GameObject>(obj);
}

void UnitCreep::SpawnSlowedEffect() {
    if (!slowedEffObj) slowedEffObj = AttachEffect(ZorTowerEffect::GetEffSlowed());
}

void UnitCreep::SpawnDamageAmpEffect() {
    if (!dmgAmpEffObj) dmgAmpEffObj = AttachEffect(ZorTowerEffect::GetEffDmgAmp());
}

void UnitCreep::ApplyRootBuff(UnitTower* tower) {
    if (!tower) return;
    // A running root is neither refreshed nor stacked.
    if (rootBuff1 > 0 || rootBuff2 > 0) return;
    StartRoutine(RootRoutine(TowerSnapshot::Of(tower)));
}

// Ticks come at once and then every second, so all of them fall within the slow.
engine::Routine UnitCreep::RootRoutine(TowerSnapshot src) {
    SpawnSlowedEffect();
    Assets::TowerDefinitions::CatalogueQueries::PlayTowerSound(src.abilitySound);
    SetTimer(src.level, rootBuff1, rootBuff2, kRootDuration);
    const std::string label = src.Label("Root-effect (lvl");
    for (int i = 0; i < kRootTicks; ++i) {
        ApplyDamage(src.abilityDamage, src.damageType, label, nullptr);
        co_await engine::Seconds(1.0);
    }
}

void UnitCreep::ApplyMuckBuff(UnitTower* tower) {
    if (!tower) return;
    SetTimer(tower->level, muckBuff1, muckBuff2, kMuckDuration);
    SpawnSlowedEffect();
}

void UnitCreep::ApplyNovaBuff(UnitTower* tower) {
    if (!tower) return;
    SetTimer(tower->level, novaBuff1, novaBuff2, kNovaDuration);
    SpawnSlowedEffect();
}

void UnitCreep::ApplyWindStormBuff(UnitTower* tower) {
    if (!tower) return;
    SetTimer(tower->level, windStormBuff1, windStormBuff2, kWindDuration);
    SpawnSlowedEffect();
}

void UnitCreep::ApplyCorrosionBuff(UnitTower* tower) {
    if (!tower) return;
    if (CorrosionBuff1 > 0 || CorrosionBuff2 > 0) return;
    StartRoutine(CorrosionRoutine(TowerSnapshot::Of(tower)));
}

engine::Routine UnitCreep::CorrosionRoutine(TowerSnapshot src) {
    SpawnDamageAmpEffect();
    SetTimer(src.level, CorrosionBuff1, CorrosionBuff2, kCorrosionDuration);
    const std::string label = src.Label("Corrosion-effect (lvl");
    for (int i = 0; i < kCorrosionTicks; ++i) {
        const float bonus = CorrosionBuff2 > 0 ? 0.45f : CorrosionBuff1 > 0 ? 0.15f : 0.f;
        ApplyDamage(src.abilityDamage + src.abilityDamage * bonus, src.damageType, label, nullptr);
        co_await engine::Seconds(1.0);
    }
}

void UnitCreep::ApplyIncantationBuff(UnitTower* tower) {
    if (!tower) return;
    SetTimer(tower->level, incantationBuff1, incantationBuff2, kIncantationDuration);
    SpawnDamageAmpEffect();
}

float UnitCreep::GetCorrosionDamageAddition(float damage) const {
    if (CorrosionBuff2 > 0) return damage * 0.45f;
    if (CorrosionBuff1 > 0) return damage * 0.15f;
    return 0;
}

float UnitCreep::GetIncantationDamageAddition(float damage) {
    if (incantationBuff1 <= 0 && incantationBuff2 <= 0) return 0;
    // Counted once for every state of the creeps around: a burst of attacks on a marked clump
    // counts each creep's neighbours once, not once an attack.
    if (const CreepGrid::Stamp now = CreepGrid::Now(); !(incantationStamp_ == now)) {
        incantationCount_ =
            SpawnManager::CountCreepWithinRange(thisT->position(), kIncantationRange);
        incantationStamp_ = now;
    }
    const size_t count = incantationCount_;
    // A creep alone or with one neighbour suffers most.
    const bool fewAround = count == 1 || count == 2;
    const float factor =
        incantationBuff2 > 0 ? (fewAround ? 1.48f : 1.23f) : (fewAround ? 1.18f : 1.10f);
    return damage * factor;
}

}  // namespace Zorvat
