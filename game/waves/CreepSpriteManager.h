// Chooses the sprites and display scale of each wave's creeps and of summoned bosses.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/types/SceneSingleton.h"
#include "game/waves/CreepSpritePair.h"
#include "game/waves/SubWave.h"

namespace Zorvat {

class _CreepSpriteManager : public engine::Component,
                            public Zorvat::SceneSingleton<_CreepSpriteManager> {
  public:
    Sprite bossF = 0;
    Sprite bossB = 0;
    std::vector<Sprite> listB;  // summoned bosses: 12 per boss level
    // Per element: entries 0-6 and 7-13 are the two views of sprite levels 0 to 6.
    std::vector<Sprite> listC, listD, listE, listF, listL, listN, listW;
    // The dark round backdrop under every creep, and the badge of its marks (white, with a dark
    // rim, tinted by the mark's colour): one textured quad each instead of a fan of triangles.
    Sprite backdrop = 0;
    Sprite badge = 0;
    int counterComposite = 0;
    int counterWater = 0;
    int counterFire = 0;
    int counterNature = 0;
    int counterEarth = 0;
    int counterLight = 0;
    int counterDarkness = 0;

    // Set by the window: the creep sprites are drawn by code, each element's list and the
    // bosses' pictures when a wave first asks for them (the backdrop and badge at the match's
    // first frame). Headless runs draw nothing, so they skip the work.
    static inline bool drawSprites = false;

    void Awake() override { RegisterInstance(); }
    void Start() override;
    void OnDestroy() override { UnregisterInstance(); }

    // The next sprite level of a wave type index, written into the sub-wave.
    static CreepSpritePair SetupSprite(int type, SubWave& subWave);
    static void SetupInfiniteBossSprite(SubWave& subWave);
    // type is the boss's _BaseElement, level its boss level.
    static CreepSpritePair GetBossSprite(int type, int level);

  private:
    CreepSpritePair _SetupSprite(int type, SubWave& subWave);
};

}  // namespace Zorvat
