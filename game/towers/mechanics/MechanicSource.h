// What a timed mechanic keeps of its tower, so it runs to its end after the tower has left
// play; the tower is named as responsible only while it is still in play.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/towers/UnitTower.h"

namespace engine {
class AudioClip;
}

namespace Zorvat {

class Unit;
class UnitCreep;

struct MechanicSource {
    engine::Ref<UnitTower> tower;
    float abilityDamage = 0;
    float damage = 0;
    float abilityEffectMultiplier = 0;
    float abilityRange = 0;  // game units
    int damageType = 0;
    int level = 1;
    const engine::AudioClip* abilitySound = nullptr;

    static MechanicSource Of(UnitTower* t);
    // "<text><level>)".
    std::string Label(const char* text) const;
    // Typed damage with this source's damage type and responsible tower.
    void Deal(Unit* target, float dmg, const std::string& label) const;
    void PlayAbilitySound() const;
};

namespace Mechanics {
// Live creeps within `range` game units of `pos`, in spawn order.
std::vector<UnitCreep*> CreepsAround(const glm::vec3& pos, float range);
// The component a timed mechanic runs on: the scene's manager, else the tower itself.
engine::Component* Runner(UnitTower* tower);
// Effects are shown 2 world units along the camera's viewing direction.
glm::vec3 TowardsViewer(const glm::vec3& p);
}  // namespace Mechanics

}  // namespace Zorvat
