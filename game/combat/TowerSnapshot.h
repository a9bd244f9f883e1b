// What a timed tower mechanic or a creep's debuff keeps of the tower that started it, so it runs
// to its end with the tower's values after the tower was sold or upgraded. The tower itself is
// named as responsible only while it is still in play.
#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace engine {
struct AudioClip;
}

namespace Zorvat {

class Unit;
class UnitTower;

struct TowerSnapshot {
    engine::Ref<UnitTower> tower;
    int level = 1;
    float damage = 0;
    float abilityDamage = 0;
    float abilityRange = 0;  // game units
    float abilityMultiplier = 0;
    float abilityEffectMultiplier = 0;
    int damageType = 0;
    const engine::AudioClip* abilitySound = nullptr;
    int serial = 0;  // tells two pending entries of the same tower apart

    static TowerSnapshot Of(UnitTower* tower);
    // "<text><level>)", the label of the damage it deals.
    std::string Label(const char* text) const;
    // Typed damage with this snapshot's damage type and responsible tower.
    void Deal(Unit* target, float dmg, const std::string& label) const;
    void PlayAbilitySound() const;
};

}  // namespace Zorvat
