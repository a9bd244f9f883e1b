/*
 * Picks the pictures and display scale for waves and bosses from the lists of the scene's one
 * manager. With drawSprites on, a list still empty is filled just before it is read; otherwise
 * lookups in an empty list yield sprite 0. Each wave type keeps its own counter, so successive
 * waves of one type climb through the sprite levels.
 */
#include "game/waves/CreepSpriteManager.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "game/waves/CreepSpriteArt.h"

namespace Zorvat {

namespace {

// A list left short in the scene gives no sprite rather than reading past its end.
Sprite At(const std::vector<Sprite>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return 0;
    return list[index];
}

}  // namespace

// Without an instance the sub-wave keeps its old sprites and the caller gets a default pair.
CreepSpritePair _CreepSpriteManager::SetupSprite(int type, SubWave& subWave) {
    if (!instance) return CreepSpritePair();
    return instance->_SetupSprite(type, subWave);
}

CreepSpritePair _CreepSpriteManager::_SetupSprite(int type, SubWave& subWave) {
    std::vector<Sprite>* list = &listC;
    int* counter = &counterComposite;
    switch (type) {
        case 1:
            list = &listW, counter = &counterWater;
            break;
        case 2:
            list = &listF, counter = &counterFire;
            break;
        case 3:
            list = &listN, counter = &counterNature;
            break;
        case 4:
            list = &listE, counter = &counterEarth;
            break;
        case 5:
            list = &listL, counter = &counterLight;
            break;
        case 6:
            list = &listD, counter = &counterDarkness;
            break;
        default:
            break;
    }
    if (drawSprites && list->empty())
        CreepSpriteArt::FillList(*list, type >= 1 && type <= 6 ? type : 0,
                                 engine::Renderer::current());
    // The counter is read before it advances. With 14 entries, c = 2 takes entries 2 and 9 at
    // scale 1.966; c = 6 takes 6 and 13 at 1.698 and then stays at 6.
    const int c = *counter;
    const float scale = static_cast<float>(c) * -0.067f + 0.7f + 1.4f;
    const CreepSpritePair pair(At(*list, c), At(*list, c + 7), scale);
    // Stops at the last level; never below level 0 for a list left empty.
    const int lastLevel = static_cast<int>(list->size()) / 2 - 1;
    *counter = std::max(0, std::min(c + 1, lastLevel));
    subWave.spriteF = pair.spriteF;
    subWave.spriteB = pair.spriteB;
    subWave.spriteScale = pair.scale;
    return pair;
}

// Zero marks the backdrop as not yet made, so one already set is kept.
void _CreepSpriteManager::Start() {
    if (drawSprites && backdrop == 0) CreepSpriteArt::FillMarks(*this, engine::Renderer::current());
}

void _CreepSpriteManager::SetupInfiniteBossSprite(SubWave& subWave) {
    if (!instance) return;
    if (drawSprites && instance->bossF == 0)
        CreepSpriteArt::FillBosses(*instance, engine::Renderer::current());
    subWave.spriteF = instance->bossB;
    subWave.spriteB = instance->bossF;
    subWave.spriteScale = 2;
}

CreepSpritePair _CreepSpriteManager::GetBossSprite(int type, int level) {
    if (!instance) return CreepSpritePair();
    if (drawSprites && instance->listB.empty())
        CreepSpriteArt::FillBosses(*instance, engine::Renderer::current());
    // Each level holds the six elements' pairs: Darkness, Earth, Fire, Light, Nature, Water.
    int index = 0;
    // These numbers run one below SetupSprite's type index: Darkness is 5 here but 6 there. Level
    // 1 Fire (type 1) gives 1 * 12 + 4 = 16, so entries 16 and 17.
    switch (type) {
        case 5:
            index = level * 12 + 0;
            break;
        case 3:
            index = level * 12 + 2;
            break;
        case 1:
            index = level * 12 + 4;
            break;
        case 4:
            index = level * 12 + 6;
            break;
        case 2:
            index = level * 12 + 8;
            break;
        case 0:
            index = level * 12 + 10;
            break;
        default:
            break;
    }
    // Level 0 shows at 2.0, level 2 at 1.9.
    const float scale = static_cast<float>(level) * -0.05f + 0.6f + 1.4f;
    return CreepSpritePair(At(instance->listB, index), At(instance->listB, index + 1), scale);
}

}  // namespace Zorvat
