// Wave composition: what each wave index is made of, the bonus boss waves, the pauses and the
// per-map spacing.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "game/core/ClassicWaveTable.h"
#include "game/core/IModeTemplate.h"
#include "game/core/ZorMode.h"
#include "game/scene/ObjectPoolManager.h"
#include "tests/game/waves/WaveFixture.h"

namespace {

using Zorvat::_GameMode;
using Zorvat::_ZorCreepSpecial;
using Zorvat::SubWave;
using Zorvat::Wave;
using Zorvat::ZorSpawnInfo;
using enum Zorvat::_ZorCreepSpecial;

// Checks the waves ZorSpawnInfo builds from a wave index and the figures the panels show for it. A
// test sets the ZorMode statics it needs, boots the spawner through BootAt, then compares the
// answers of the static calls with fixed numbers; the two pause tests set the statics and skip
// BootAt. Indices start at 0 while Wave::waveID is one higher, and an element in the type list is
// one lower than zorType, where 0 means a composite wave. Mode, difficulty, chaos, rush and map
// are shared statics, so each must be set before the call that reads it.
class ZorSpawnInfoTest : public WaveFixture {
  protected:
    // The difficulty is written before BootWaves, so the boot itself already runs at the wanted
    // level.
    void BootAt(_GameMode mode, Zorvat::_Difficulty difficulty = Zorvat::_Difficulty::Normal) {
        Zorvat::ZorMode::difficulty = difficulty;
        BootWaves({.mode = mode});
    }
    // Returns a reference into w. Reading a field of Sub(GetWave(0)) works because the temporary
    // lives to the end of that expression; keeping the reference longer would leave it dangling.
    // The wave must hold at least one sub-wave.
    static const SubWave& Sub(const Wave& w) { return w.subWaveList.front(); }
};

TEST_F(ZorSpawnInfoTest, EachWaveIndexTakesItsElementAbilityHPBountyAndMana) {
    struct Case {
        _GameMode mode;
        int waveID;
        int zorType;
        _ZorCreepSpecial ability;
        double hp;
        int bounty;
        int mana;
    };
    // HP grows by a constant factor per index. Classic is 100 * 1.163^index, so index 3 gives
    // 157.3038 and index 54 about 347780; Express is 200 * 1.295^index, so index 2 gives 335.405.
    const Case cases[] = {
        {_GameMode::Classic, 0, 4, None, 100, 2, 0},
        {_GameMode::Classic, 3, 3, Undead, 157.3038, 2, 0},
        {_GameMode::Classic, 4, 5, None, 182.9443, 2, 1},
        {_GameMode::Classic, 12, 0, Fast, 100 * std::pow(1.163, 12), 5, 0},
        {_GameMode::Classic, 54, 0, Healing, 347780, 208, 0},
        {_GameMode::Express, 0, 0, None, 200, 5, 0},
        {_GameMode::Express, 2, 5, Undead, 335.405, 7, 1},
        {_GameMode::Express, 29, 0, Healing, 360457, 366, 0},
        // Past the last Express wave the index stays at 29 and no bounty is paid.
        {_GameMode::Express, 30, 0, Healing, 360457, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " wave " << c.waveID);
        // Several modes boot within one test, and without this the statics of the previous case
        // would carry over into the next.
        ResetStatics();
        BootAt(c.mode);
        const Wave w = ZorSpawnInfo::GetWave(c.waveID);
        EXPECT_EQ(w.waveID, c.waveID + 1);
        // An ASSERT, because Sub takes front() of this list, which is undefined on an empty one.
        ASSERT_EQ(w.subWaveList.size(), 1u);
        EXPECT_EQ(Sub(w).count, 30);
        EXPECT_EQ(Sub(w).life, 1);
        EXPECT_EQ(Sub(w).zorType, c.zorType);
        EXPECT_EQ(Sub(w).specialAB, c.ability);
        // The tolerance is relative: 0.001 at 100 HP, about 3.5 at 347780, where a float can't
        // match the rounded figure exactly.
        EXPECT_NEAR(Sub(w).HP, c.hp, c.hp * 1e-5);
        EXPECT_EQ(Sub(w).value, (std::vector<int>{c.bounty, 0}));
        EXPECT_EQ(w.manaGain, c.mana);
    }
}

TEST_F(ZorSpawnInfoTest, TheDifficultyScalesTheHP) {
    BootAt(_GameMode::Classic, Zorvat::_Difficulty::Insane);
    EXPECT_FLOAT_EQ(Sub(ZorSpawnInfo::GetWave(0)).HP, 200.f);
    // The panel figure has to scale with the difficulty just as the built wave does: 100 at index
    // 0 doubles to 200.
    EXPECT_FLOAT_EQ(ZorSpawnInfo::GetCreepHP(0), 200.f);
}

TEST_F(ZorSpawnInfoTest, BeyondWave55ClassicBuildsBonusBossWaves) {
    BootAt(_GameMode::Classic);
    // Index 54 is the last regular Classic wave, and the boss HP compounds from its figure.
    const float base = ZorSpawnInfo::instance->mode->GetWaveHp(54);
    struct Case {
        int waveID;
        _ZorCreepSpecial ability;
    };
    // Eight cases for seven abilities, so the last one shows the rotation wrapping round to
    // TimeLapse.
    for (const Case& c :
         {Case{55, TimeLapse}, Case{56, Avenger}, Case{57, Mechanical}, Case{58, Undead},
          Case{59, Fast}, Case{60, Healing}, Case{61, Regen}, Case{62, TimeLapse}}) {
        SCOPED_TRACE(c.waveID);
        // Emptied for each wave, so that the last line checked below can't be a leftover from the
        // previous boss.
        engine::Log::Clear();
        const Wave w = ZorSpawnInfo::GetWave(c.waveID);
        const int n = c.waveID + 1;
        EXPECT_EQ(w.waveID, n);
        EXPECT_EQ(Sub(w).life, 3);
        EXPECT_EQ(Sub(w).zorType, 0);
        EXPECT_EQ(Sub(w).value, (std::vector<int>{0, 0}));
        EXPECT_EQ(Sub(w).specialAB, c.ability);
        EXPECT_EQ(ZorSpawnInfo::bossAbility, c.ability);
        EXPECT_EQ(w.manaGain, 0);
        // The first boss wave already carries one step: index 55 gives n = 56 and base * 1.2,
        // index 62 gives n = 63 and base * 1.2^8.
        EXPECT_NEAR(Sub(w).HP, base * std::pow(1.2, n - 55), base * 1e-5);
        ASSERT_FALSE(engine::Log::Lines().empty());
        EXPECT_EQ(engine::Log::Lines().back().text, "boss wave " + std::to_string(n - 55));
    }
    // Past the ability list the panels read the ability of the boss wave built last.
    EXPECT_EQ(ZorSpawnInfo::GetWaveAbility(62), TimeLapse);
    // A negative index is outside the ability list too, and gets the same answer as one past its
    // end.
    EXPECT_EQ(ZorSpawnInfo::GetWaveAbility(-1), TimeLapse);
}

TEST_F(ZorSpawnInfoTest, TheBossRotationStartsAtWave56) {
    BootAt(_GameMode::Classic);
    const ZorSpawnInfo& info = *ZorSpawnInfo::instance;
    // GetBossWaveAbility takes the 1-based wave number. 42 and 49 are multiples of seven, as are
    // 56, 63 and 70 where TimeLapse falls, so they show that the rotation has a lower bound and
    // isn't a bare remainder.
    for (int n : {1, 42, 49, 55}) EXPECT_EQ(info.GetBossWaveAbility(n), None) << n;
    EXPECT_EQ(info.GetBossWaveAbility(56), TimeLapse);
    EXPECT_EQ(info.GetBossWaveAbility(62), Regen);
    EXPECT_EQ(info.GetBossWaveAbility(63), TimeLapse);
    EXPECT_EQ(info.GetBossWaveAbility(70), TimeLapse);
}

TEST_F(ZorSpawnInfoTest, ExpressHasNoBossWaves) {
    BootAt(_GameMode::Express);
    // Index 60 is far past the 30 Express waves, yet yields the ordinary last wave with one life
    // instead of a boss with three.
    const Wave w = ZorSpawnInfo::GetWave(60);
    EXPECT_EQ(Sub(w).life, 1);
    EXPECT_EQ(Sub(w).specialAB, Healing);
}

TEST_F(ZorSpawnInfoTest, ThePanelHPClampsAtIndex55AndGrowsBeyond) {
    BootAt(_GameMode::Classic);
    const auto& mode = *ZorSpawnInfo::instance->mode;
    EXPECT_FLOAT_EQ(ZorSpawnInfo::GetCreepHP(-3), mode.GetWaveHp(0));
    EXPECT_FLOAT_EQ(ZorSpawnInfo::GetCreepHP(55), mode.GetWaveHp(55));
    EXPECT_NEAR(ZorSpawnInfo::GetCreepHP(56), mode.GetWaveHp(55) * 1.2, 1);
    // The growth counts from index 55: index 60 is five steps, hence 1.2^5.
    EXPECT_NEAR(ZorSpawnInfo::GetCreepHP(60), mode.GetWaveHp(55) * std::pow(1.2, 5), 1);
    // The panel figure differs from the boss wave's own HP, which starts from index 54.
    EXPECT_NE(ZorSpawnInfo::GetCreepHP(56), Sub(ZorSpawnInfo::GetWave(55)).HP);
}

TEST_F(ZorSpawnInfoTest, WaveTypeNamesFallBackToCompositePastTheList) {
    BootAt(_GameMode::Classic);
    EXPECT_EQ(ZorSpawnInfo::GetWaveType(0), "Earth");
    EXPECT_EQ(ZorSpawnInfo::GetWaveType(12), "Composite");
    // A list of three entries moves the end of the list, so index 3 is now the first one past it.
    ZorSpawnInfo::SetTypeList({0, 1, 2});  // Water, Fire, Nature
    EXPECT_EQ(ZorSpawnInfo::GetWaveType(2), "Nature");
    EXPECT_EQ(ZorSpawnInfo::GetWaveType(3), "Composite");
    // The name and the number treat the end differently: index 3 is named Composite, but its
    // number is that of the last entry, 2 + 1 = 3. Index -4 clamps to the first entry, 0 + 1 = 1.
    EXPECT_EQ(ZorSpawnInfo::GetWaveTypeIndex(3), 3);  // clamps to the last wave
    EXPECT_EQ(ZorSpawnInfo::GetWaveTypeIndex(-4), 1);
}

TEST_F(ZorSpawnInfoTest, UnderChaosEachWaveKeepsAnElementAndAbilityPairOfTheTable) {
    // Set ahead of the boot, since the lists read right after it must already be shuffled.
    Zorvat::ZorMode::chaosMode = true;
    BootAt(_GameMode::Classic);
    const auto types = ZorSpawnInfo::GetTypeList();
    const auto abilities = ZorSpawnInfo::GetCreepABList();
    ASSERT_EQ(types.size(), 55u);
    ASSERT_EQ(abilities.size(), 55u);
    std::vector<std::pair<int, _ZorCreepSpecial>> shuffled, table;
    for (size_t i = 0; i < types.size(); ++i) shuffled.emplace_back(types[i], abilities[i]);
    for (const auto& row : Assets::GameModes::kClassicWaveTable)
        table.emplace_back(row.element, row.ability);
    EXPECT_NE(shuffled, table);
    // Sorting removes the order, so equality means the same pairs, each as often as in the table.
    // Shuffling elements and abilities separately would break the pairs and fail here.
    std::sort(shuffled.begin(), shuffled.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(shuffled, table);

    for (int i : {0, 17, 54}) {
        const Wave w = ZorSpawnInfo::GetWave(i);
        EXPECT_EQ(Sub(w).zorType, types[i] + 1);
        EXPECT_EQ(Sub(w).specialAB, abilities[i]);
    }
}

TEST_F(ZorSpawnInfoTest, ReplacedListsDecideTheWavesBuiltAfterwards) {
    BootAt(_GameMode::Classic);
    // The lists are replaced after the boot, so GetWave has to read them when it builds a wave.
    // Element 5 comes out as zorType 6.
    ZorSpawnInfo::SetTypeList(std::vector<int>(55, 5));
    ZorSpawnInfo::SetCreepABList(std::vector<_ZorCreepSpecial>(55, Regen));
    const Wave w = ZorSpawnInfo::GetWave(3);
    EXPECT_EQ(Sub(w).zorType, 6);
    EXPECT_EQ(Sub(w).specialAB, Regen);
}

TEST_F(ZorSpawnInfoTest, TheMapDecidesSpeedAndSpacing) {
    struct Case {
        int map;
        float spd;
        float interval;
    };
    BootAt(_GameMode::Classic);
    // Maps -1 and 5 lie outside the known range 0 to 4 and fall back to the figures of map 0. One
    // boot serves all cases because the map is read at each GetWave.
    for (const Case& c :
         {Case{0, 4.6f, 0.5f}, Case{1, 4.4f, 0.55f}, Case{2, 5.2f, 0.4f}, Case{3, 5.2f, 0.4f},
          Case{4, 4.4f, 0.55f}, Case{-1, 4.6f, 0.5f}, Case{5, 4.6f, 0.5f}}) {
        SCOPED_TRACE(c.map);
        Tessik::GameControl::selectedMap = c.map;
        const Wave w = ZorSpawnInfo::GetWave(0);
        EXPECT_FLOAT_EQ(Sub(w).spd, c.spd);
        EXPECT_FLOAT_EQ(Sub(w).interval, c.interval);
    }
}

TEST_F(ZorSpawnInfoTest, RushPausesOnlyBeforeEveryFifthClassicWaveBelow60) {
    Zorvat::ZorMode::rushMode = true;
    Zorvat::ZorMode::mode = _GameMode::Classic;
    // Index 0 pauses as well and 55 is the last that does; 60 and 65 are multiples of five that
    // must give 0.
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(ZorSpawnInfo::GetDurationToNextWave(i), i < 60 && i % 5 == 0 ? 30 : 0) << i;
    Zorvat::ZorMode::mode = _GameMode::Express;
    for (int i = 0; i < 35; ++i) EXPECT_EQ(ZorSpawnInfo::GetDurationToNextWave(i), 0) << i;
}

TEST_F(ZorSpawnInfoTest, WithoutRushTheTemplateGivesThePause) {
    struct Case {
        _GameMode mode;
        int waveId;
        int seconds;
    };
    Zorvat::ZorMode::difficulty = Zorvat::_Difficulty::VeryHard;
    for (const Case& c : {Case{_GameMode::Classic, 1, 4}, Case{_GameMode::Classic, 10, 30},
                          Case{_GameMode::Classic, 55, 60}, Case{_GameMode::Classic, 56, 1},
                          Case{_GameMode::Express, 1, 4}, Case{_GameMode::Express, 30, 0}}) {
        Zorvat::ZorMode::mode = c.mode;
        EXPECT_EQ(ZorSpawnInfo::GetDurationToNextWave(c.waveId), c.seconds) << c.waveId;
    }
}

TEST_F(ZorSpawnInfoTest, SetIndicatorTemplatesArePooledThirtyEachAtStart) {
    BootAt(_GameMode::Classic);
    const auto* fast = engine::Templates::Register("TestFastIndicator", [](engine::GameObject&) {});
    const auto* lapse = engine::Templates::Register("TestLapseEffect", [](engine::GameObject&) {});
    engine::GameObject* obj = engine::GameObject::Create("SpawnInfo2");
    // The object stays inactive until both templates are assigned, because the pools are filled
    // from these fields when the component starts.
    obj->SetActive(false);
    auto* info = obj->AddComponent<ZorSpawnInfo>();
    info->fastIndicator = fast;
    info->timelapseEffect = lapse;
    obj->SetActive(true);
    for (const auto* tpl : {fast, lapse}) {
        const auto& pools = Zorvat::ObjectPoolManager::instance->poolList;
        auto it = std::find_if(pools.begin(), pools.end(),
                               [tpl](const Zorvat::Pool& p) { return p.templateObj == tpl; });
        ASSERT_NE(it, pools.end());
        EXPECT_EQ(it->inactiveList.size(), 30u);
    }
    // The static getters now answer from this second component. Its regen field was never set, so
    // that getter returns null.
    EXPECT_EQ(ZorSpawnInfo::GetFastIndicator(), fast);
    EXPECT_EQ(ZorSpawnInfo::GetTimelapseEffect(), lapse);
    EXPECT_EQ(ZorSpawnInfo::GetRegenIndicator(), nullptr);
}

}  // namespace
