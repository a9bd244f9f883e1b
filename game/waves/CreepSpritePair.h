// The two views and display scale chosen for a wave's creeps or a summoned boss.
#pragma once
#include "game/waves/Sprite.h"

namespace Zorvat {

struct CreepSpritePair {
    Sprite spriteF = 0;
    Sprite spriteB = 0;
    float scale = 1;

    CreepSpritePair() = default;
    CreepSpritePair(Sprite spF, Sprite spB, float sValue)
        : spriteF(spF), spriteB(spB), scale(sValue) {}
};

}  // namespace Zorvat
