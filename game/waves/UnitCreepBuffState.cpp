// The creep's side of the tower debuffs that movement and death read: the slow factor, the
// per-frame countdown of the timers and the clearing at death. The debuffs themselves are in
// UnitCreepDebuffs and UnitCreepDebuffsTimed.
#include "engine/time/Time.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/effects/ZorFlameDebuffEffect.h"
#include "game/waves/CreepSpriteAnimation.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {
namespace {
// The level-2 slow of a kind wins over its level-1 slow; they never multiply.
float SlowFactor(float level1, float level2) {
    if (level2 > 0) return 0.72f;
    if (level1 > 0) return 0.88f;
    return 1.f;
}
}  // namespace

float UnitCreep::GetTowerZorSpeedBuff() const {
    return SlowFactor(rootBuff1, rootBuff2) * SlowFactor(muckBuff1, muckBuff2) *
           SlowFactor(novaBuff1, novaBuff2) * SlowFactor(windStormBuff1, windStormBuff2);
}

void UnitCreep::CheckZorvatBuff() {
    // Every creep, every frame: written out flat, and the marks looked at only when there is
    // one to take off.
    const float dt = engine::Time::deltaTime;
    CorrosionBuff1 -= dt;
    CorrosionBuff2 -= dt;
    incantationBuff1 -= dt;
    incantationBuff2 -= dt;
    if (CorrosionBuff1 <= 0 && CorrosionBuff2 <= 0 && incantationBuff1 <= 0 &&
        incantationBuff2 <= 0 && dmgAmpEffObj)
        dmgAmpEffObj = ClearEffect(dmgAmpEffObj);
    rootBuff1 -= dt;
    rootBuff2 -= dt;
    muckBuff1 -= dt;
    muckBuff2 -= dt;
    novaBuff1 -= dt;
    novaBuff2 -= dt;
    windStormBuff1 -= dt;
    windStormBuff2 -= dt;
    const bool slowed = rootBuff1 > 0 || rootBuff2 > 0 || muckBuff1 > 0 || muckBuff2 > 0 ||
                        novaBuff1 > 0 || novaBuff2 > 0 || windStormBuff1 > 0 || windStormBuff2 > 0;
    if (!slowed && slowedEffObj) slowedEffObj = ClearEffect(slowedEffObj);
}

engine::Ref<engine::GameObject> UnitCreep::ClearEffect(engine::Ref<engine::GameObject> effect) {
    if (!effect) return effect;
    ObjectPoolManager::Unspawn(effect.Get());
    return nullptr;
}

void UnitCreep::ClearCreepBuff() {
    fireTowerHit = 0;
    if (spAnim) spAnim->SetTint(engine::Color(255, 255, 255, 255));
    flameThrowerBuffList.clear();
    FlameThrowerTowers.clear();
    flameThrowerEff = ClearEffect(flameThrowerEff);
    jinxed = false;
    jinxedEff = ClearEffect(jinxedEff);
    polarBuff = 0;  // the bite is not given back
    currentPolarBuffValue = 0;
    polarBuffEff = ClearEffect(polarBuffEff);
    for (float* t : {&rootBuff1, &rootBuff2, &CorrosionBuff1, &CorrosionBuff2, &incantationBuff1,
                     &incantationBuff2, &muckBuff1, &muckBuff2, &windStormBuff1, &windStormBuff2,
                     &novaBuff1, &novaBuff2})
        *t = 0;
    slowedEffObj = ClearEffect(slowedEffObj);
    dmgAmpEffObj = ClearEffect(dmgAmpEffObj);
    GeyserTowerList.clear();
    GeyserEff = ClearEffect(GeyserEff);
    // The flame stays where the creep fell and burns on.
    if (ZorFlameDebuffEffect* flame = flameEffect.Get()) flame->TargetKilled();
    flameEffect = nullptr;
}

}  // namespace Zorvat
