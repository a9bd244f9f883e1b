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
    const float dt = engine::Time::deltaTime;
    for (float* t : {&CorrosionBuff1, &CorrosionBuff2, &incantationBuff1, &incantationBuff2})
        *t -= dt;
    if (CorrosionBuff1 <= 0 && CorrosionBuff2 <= 0 && incantationBuff1 <= 0 &&
        incantationBuff2 <= 0)
        dmgAmpEffObj = ClearEffect(dmgAmpEffObj);
    bool slowed = false;
    for (float* t : {&rootBuff1, &rootBuff2, &muckBuff1, &muckBuff2, &novaBuff1, &novaBuff2,
                     &windStormBuff1, &windStormBuff2}) {
        *t -= dt;
        slowed = slowed || *t > 0;
    }
    if (!slowed) slowedEffObj = ClearEffect(slowedEffObj);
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
