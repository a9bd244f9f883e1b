// Sprite levels of regular waves, the bonus boss and summoned bosses.
#include <vector>

#include "game/waves/CreepSpriteManager.h"
#include "game/waves/ZorSpawnInfo.h"
#include "tests/game/waves/WaveFixture.h"

namespace {

using Zorvat::_CreepSpriteManager;
using Zorvat::Sprite;
using Zorvat::SubWave;

class CreepSpriteManagerTest : public WaveFixture {
  protected:
    // Consecutive ids make the list index readable from the picked sprite: in Numbered(100, 14),
    // sprite 107 is index 7.
    static std::vector<Sprite> Numbered(Sprite first, int count) {
        std::vector<Sprite> list;
        for (int i = 0; i < count; ++i) list.push_back(first + i);
        return list;
    }
};

TEST_F(CreepSpriteManagerTest, EachWaveOfAnElementUsesTheNextLevelUpToSix) {
    BootWaves();
    // Fourteen entries are seven levels in two views: indices 0 to 6 go to spriteF, 7 to 13 to
    // spriteB.
    _CreepSpriteManager::instance->listW = Numbered(100, 14);
    for (int n = 0; n < 9; ++n) {
        SCOPED_TRACE(n);
        SubWave sub;
        const auto pair = _CreepSpriteManager::SetupSprite(1, sub);
        // From the seventh call on the level stays at 6: with n = 8 the sprites are 106 and 113
        // and the scale is 2.1 - 0.402 = 1.698.
        const int level = std::min(n, 6);
        EXPECT_EQ(sub.spriteF, 100u + level);
        EXPECT_EQ(sub.spriteB, 107u + level);
        EXPECT_FLOAT_EQ(sub.spriteScale, static_cast<float>(level) * -0.067f + 0.7f + 1.4f);
        EXPECT_EQ(pair.spriteF, sub.spriteF);
    }
    // The other elements keep their own counters.
    EXPECT_EQ(_CreepSpriteManager::instance->counterFire, 0);
}

TEST_F(CreepSpriteManagerTest, WavesBuiltAdvanceTheirElementCounter) {
    BootWaves();
    _CreepSpriteManager::instance->listW = Numbered(100, 14);
    // Classic wave indices 1 and 7 are the first two Water waves.
    EXPECT_EQ(Zorvat::ZorSpawnInfo::GetWave(1).subWaveList[0].spriteF, 100u);
    // Order matters here: the level comes from how many Water waves were built before, so the call
    // above took level 0 and this one gets level 1.
    EXPECT_EQ(Zorvat::ZorSpawnInfo::GetWave(7).subWaveList[0].spriteF, 101u);
}

TEST_F(CreepSpriteManagerTest, AListLeftEmptyGivesNoSpriteAndStaysAtLevelZero) {
    BootWaves();
    for (int n = 0; n < 3; ++n) {
        SubWave sub;
        _CreepSpriteManager::SetupSprite(6, sub);
        EXPECT_EQ(sub.spriteF, 0u);
        EXPECT_EQ(sub.spriteB, 0u);
        EXPECT_FLOAT_EQ(sub.spriteScale, 2.1f);
    }
    // With no sprites to pick, the counter must not move, which is why the scale stays at 0.7 +
    // 1.4 = 2.1 on each call.
    EXPECT_EQ(_CreepSpriteManager::instance->counterDarkness, 0);
}

TEST_F(CreepSpriteManagerTest, TheBonusBossSwapsItsTwoViews) {
    BootWaves();
    _CreepSpriteManager::instance->bossF = 7;
    _CreepSpriteManager::instance->bossB = 8;
    SubWave sub;
    _CreepSpriteManager::SetupInfiniteBossSprite(sub);
    EXPECT_EQ(sub.spriteF, 8u);
    EXPECT_EQ(sub.spriteB, 7u);
    EXPECT_FLOAT_EQ(sub.spriteScale, 2.f);
}

TEST_F(CreepSpriteManagerTest, SummonedBossSpritesGoByLevelThenElement) {
    BootWaves();
    _CreepSpriteManager::instance->listB = Numbered(1000, 48);
    struct Case {
        int element;  // _BaseElement
        int level;
        Sprite front;
    };
    // The front sprite is 1000 + 12 * level + 2 * the element's place, with places in the order 5,
    // 3, 1, 4, 2, 0. Element 4 at level 2 gives 1000 + 24 + 6 = 1030. Element 9 has no place and
    // falls back to the first pair, whatever the level.
    for (const Case& c : {Case{5, 0, 1000}, Case{3, 1, 1014}, Case{1, 0, 1004}, Case{4, 2, 1030},
                          Case{2, 3, 1044}, Case{0, 2, 1034}, Case{9, 3, 1000}}) {
        SCOPED_TRACE(c.element);
        const auto pair = _CreepSpriteManager::GetBossSprite(c.element, c.level);
        EXPECT_EQ(pair.spriteF, c.front);
        EXPECT_EQ(pair.spriteB, c.front + 1);
        // The fallback pair still takes its scale from the level asked for: element 9 at level 3
        // gives 2.0 - 0.15 = 1.85.
        EXPECT_FLOAT_EQ(pair.scale, static_cast<float>(c.level) * -0.05f + 0.6f + 1.4f);
    }
}

}  // namespace
