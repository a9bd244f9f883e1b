// One group of identical creeps of a wave.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/types/ZorCreepSpecial.h"
#include "game/waves/Sprite.h"

namespace Zorvat {

class PathTD;

struct SubWave {
    const engine::ObjectTemplate* unit = nullptr;  // carried; the manager spawns its own template
    int count = 1;
    float interval = 1;        // seconds between two spawns
    float delay = 0;           // seconds before the first spawn
    engine::Ref<PathTD> path;  // none: the manager's default path
    float HP = -1;             // 0 or below keeps the template's
    float spd = -1;
    int life = -1;
    std::vector<int> value;  // bounty; empty keeps the template's
    float overridedDmgReducMul = 1;
    _ZorCreepSpecial specialAB = _ZorCreepSpecial::None;
    int zorType = 0;     // wave type index: 0 Composite, 1..6 the elements
    Sprite spriteF = 0;  // handed to the creep as its back sprite
    Sprite spriteB = 0;  // handed to the creep as its front sprite
    float spriteScale = 0.25f;

    void SetValue(int val) { value = {val, 0}; }
};

}  // namespace Zorvat
