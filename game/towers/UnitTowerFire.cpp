// The fire loop of a tower: the turret routine with the Hail storm rhythm and the Well
// reduction, and the shoot step that launches one shoot object per shot.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/combat/AttackInstance.h"
#include "game/combat/ShootObject.h"
#include "game/core/GameControl.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/LaserFade.h"
#include "game/towers/effects/ZorTowerEffect.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::_TowerType;

// attackCounter is raised before the test, so the storm replaces attacks 14, 28, 42 and so on.
constexpr int kHailStormEvery = 14;
constexpr float kHailStormDelay = 0.25f;
constexpr float kHailEffectShown = 2;  // seconds
constexpr float kShotSpeed = 46.5f;
constexpr float kSlowShotSpeed = 23.25f;  // Haste and Obliteration

}  // namespace

// Runs one attack per pass: wait until the tower may fire, shoot or raise the storm, then wait out
// the cooldown. Target, stun, construction and death are checked again at the top of each pass, so
// a change during the cooldown takes effect before the next attack.
engine::Routine UnitTower::TurretRoutine() {
    co_await engine::NextFrame();
    if (shootObject) ObjectPoolManager::New(shootObject, 3);
    if (poisonSuperShootObject) ObjectPoolManager::New(poisonSuperShootObject, 3);
    co_await engine::NextFrame();
    float delay = 0;
    while (true) {
        // A dead tower (sold, fading out) holds its fire too.
        while (!target || stunned || construction != _Construction::None || dead)
            co_await engine::NextFrame();

        turretOnCooldown = true;
        attackCounter += 1;
        // Raised before the shot, so hasteCD already includes this attack when the wait below is
        // computed.
        if (type == _TowerType::Haste) IncreaseHasteCounter();

        if (type != _TowerType::Hail || attackCounter % kHailStormEvery != 0) {
            Unit* current = target.Get();
            Shoot(current);
            lastTargetAttacked = current;
        } else {
            // The storm: no shoot object; the catalogue's Hail rule deals the damage itself.
            ZorTowerEffect::Spawn(ZorTowerEffect::GetEffHail(), transform()->position(),
                                  kHailEffectShown, range / 64.5f);
            // Remembered so that the cooldown wait can take it off again.
            delay = kHailStormDelay;
            co_await engine::Seconds(kHailStormDelay);
            // The target is read again after the delay, so the hit uses the one held now and not
            // the one that started the storm.
            const Assets::TowerDefinitions::Attack attack{this, this, target.Get(), nullptr,
                                                          attackCounter};
            if (DamageMethod) DamageMethod(GetDamage(), attack);
        }

        float w = 0;
        // Either value at zero ends the buff and clears both, so no half-set pair remains. A
        // positive multiplier is the share of the cooldown to skip.
        if (wellBuff == 0 || wellBuffMultiplier == 0) {
            wellBuff = 0;
            wellBuffMultiplier = 0;
        } else if (wellBuffMultiplier > 0) {
            w = GetCooldown() * wellBuffMultiplier;
        }
        // With a cooldown of 1 s and a multiplier of 0.2 the wait is 0.8 s. After a storm it is
        // 0.55 s, which with the 0.25 s already spent keeps the same rhythm.
        co_await engine::Seconds(GetCooldown() - w - delay);

        if (Tessik::GameControl::ResetTargetAfterShoot()) target = nullptr;
        turretOnCooldown = false;
        delay = 0;
    }
}

void UnitTower::Shoot(Unit* currentTarget) {
    // Computed now, against the previous attack's target still in lastTargetAttacked.
    AttackInstance attack;
    attack.srcUnit = this;
    attack.tgtUnit = currentTarget;
    attack.Process();

    const glm::vec3 from = transform()->position() + shootPointOffset;
    engine::GameObject* obj =
        ObjectPoolManager::Spawn(GetShootObject(), from, glm::quat(1.f, 0.f, 0.f, 0.f));
    // Without a shoot object nothing is launched or counted in shotsFired, but the time stamp, the
    // streak steps and the event below still happen.
    if (ShootObject* so = obj ? obj->GetComponent<ShootObject>() : nullptr) {
        so->speed = kShotSpeed;
        if (type == _TowerType::Ice) so->type = ShootObject::_ShootObjectType::Ice;
        if (type == _TowerType::Haste || type == _TowerType::Obliteration)
            so->speed = kSlowShotSpeed;
        // Uses the reduction built up by earlier shots. TidalActivate runs further down, so the
        // first shot of a streak keeps its full splash.
        if (type == _TowerType::Tidal) so->SetTidalAOEReduction(tidalAOEReduction);
        // The shot can land after the tower is gone, so the callback holds a Ref and checks it
        // instead of capturing `this`.
        const engine::Ref<UnitTower> self(this);
        so->Shoot(attack, transform(), [self] {
            if (UnitTower* t = self.Get()) t->HitCallBack();
        });
        stats.shotsFired += 1;
    }
    if (type == _TowerType::Laser && currentTarget)
        LaserFade::Fire(from, currentTarget->GetTargetT()->position());
    if (type == _TowerType::Muck) Tessik::AudioManager::PlayTowerSound(AbilitySound);
    // This stamp is what the idle checks of Ephemeral, Magic and Tidal read; without it their
    // streaks would be reset while the tower is firing.
    lastShootTime = static_cast<float>(engine::Time::time);
    if (type == _TowerType::Tidal) TidalActivate();
    if (type == _TowerType::Magic) MagicActivate();
    if (onTowerFiredE.HasSubscribers()) onTowerFiredE.Raise(this);
}

}  // namespace Zorvat
