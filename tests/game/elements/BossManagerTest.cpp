// Element summons: the refusals in their order, mana spent only when a summon goes ahead, boss
// HP by wave, one boss at a time, the element level on the boss's death and none on its lap,
// Express's unlock at once, and the Random modifier's draws against the wave caps.
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "tests/game/elements/ElementFixture.h"

namespace {

using Tessik::GameControl;
using Zorvat::ZorBossManager;
using Zorvat::ZorLogic;

class BossManagerTest : public ElementFixture {
  protected:
    static constexpr int kFire = 1;

    // The match at wave number `wave` (the 1-based number; 0 before the first wave).
    // The mode as the play-setup screen chooses it.
    // The match's choice: its mode, and the Random modifier.
    static Zorvat::MatchChoice InMode(Zorvat::_GameMode mode, bool random = false) {
        Zorvat::MatchChoice c;
        c.mode = mode;
        c.random = random;
        return c;
    }
    void AtWave(int wave) { Spawner().currentWaveID = wave - 1; }
    static std::vector<std::string>& Messages() {
        static std::vector<std::string> m;
        return m;
    }
    void Listen() {
        Messages().clear();
        GameControl::onGameMessageE.Subscribe([](std::string m) { Messages().push_back(m); });
    }
};

TEST_F(BossManagerTest, MessagesComeInTheirOrder) {
    struct Row {
        int mana, level, wave;
        bool boss;
        const char* message;
    };
    BootElements();
    UnitCreep* someone = Creep();
    for (const Row& r : {
             Row{0, 2, 3, true, "Insufficient Mana"},
             Row{-1, 0, 20, false, "Insufficient Mana"},
             Row{1, 1, 5, true, "Can't unlock level 2 element before wave 6"},
             Row{1, 2, 5, true, "Can't unlock level 2 element before wave 6"},
             Row{1, 2, 14, true, "Can't unlock level 3 element before wave 15"},
             Row{1, 2, 15, true, "Cannot summon more than one boss"},
             Row{1, 0, 0, true, "Cannot summon more than one boss"},
             Row{1, 0, 0, false, ""},
             Row{1, 1, 6, false, ""},
             Row{1, 2, 15, false, ""},
         })
        EXPECT_EQ(
            ZorBossManager::GetMessage(r.mana, r.level, r.wave, r.boss ? someone : nullptr, false),
            r.message)
            << r.mana << " " << r.level << " " << r.wave;
}

TEST_F(BossManagerTest, ASummonSpendsOneManaAndTheBossGrowsWithTheWave) {
    BootElements();
    struct Row {
        int progress, wave;
        float hp;
    };
    for (const Row& r : {Row{0, 3, 1000}, Row{0, 5, 1000}, Row{0, 6, 1500}, Row{0, 11, 2250},
                         Row{0, 16, 3375}, Row{1, 12, 5000 * 2.25f}, Row{2, 15, 25000 * 2.25f}}) {
        Ctl().mana = 2;
        ZorLogic::SetPlayerElementProgress(kFire, r.progress);
        AtWave(r.wave);
        ZorBossManager::SpawnBoss(kFire);
        UnitCreep* boss = ZorBossManager::GetActiveBoss();
        ASSERT_NE(boss, nullptr) << r.wave;
        EXPECT_FLOAT_EQ(boss->HP, r.hp) << r.wave;
        EXPECT_EQ(boss->isZorBoss, kFire);
        EXPECT_EQ(boss->lifeCost, 3);
        EXPECT_EQ(boss->valueRsc[0], 0);
        EXPECT_EQ(boss->gameObject()->name, "Boss_Fire_" + std::to_string(r.progress + 1));
        EXPECT_EQ(GameControl::GetMana(), 1);
        EXPECT_TRUE(ZorBossManager::lastMessage.empty());
        boss->HP = -1;
        boss->Dead(nullptr);
        EXPECT_EQ(ZorLogic::GetPlayerElementProgress(kFire), std::min(r.progress + 1, 3));
        EXPECT_EQ(ZorBossManager::GetActiveBoss(), nullptr);
    }
}

TEST_F(BossManagerTest, RefusalsShowTheirMessageAndSpendNothing) {
    BootElements();
    Listen();
    Ctl().mana = 3;
    AtWave(3);
    ZorBossManager::SpawnBoss(kFire);
    ASSERT_NE(ZorBossManager::GetActiveBoss(), nullptr);
    ZorBossManager::SpawnBoss(0);
    EXPECT_EQ(ZorBossManager::lastMessage, "Cannot summon more than one boss");
    EXPECT_EQ(GameControl::GetMana(), 2);
    EXPECT_FALSE(ZorBossManager::CanSummon());
    Ctl().mana = 0;
    ZorBossManager::SpawnBoss(0);  // no mana: that message wins
    EXPECT_EQ(ZorBossManager::lastMessage, "Insufficient Mana");
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Cannot summon more than one boss", "Insufficient Mana"}));

    // The boss dies: level 1; a second level at wave 5 is refused.
    ZorBossManager::GetActiveBoss()->ApplyDamage(1e6f, 0, "test", nullptr);
    EXPECT_EQ(ZorLogic::GetPlayerElementProgress(kFire), 1);
    Ctl().mana = 1;
    AtWave(5);
    ZorBossManager::SpawnBoss(kFire);
    EXPECT_EQ(ZorBossManager::lastMessage, "Can't unlock level 2 element before wave 6");
    EXPECT_EQ(GameControl::GetMana(), 1);
    EXPECT_EQ(ZorBossManager::GetActiveBoss(), nullptr);
}

TEST_F(BossManagerTest, TheBossDeathRaisesItsEventAndALapOnlyCostsLives) {
    BootElements();
    int destroyed = 0;
    ZorBossManager::onBossDestroyedE.Subscribe([&] { ++destroyed; });
    Ctl().mana = 1;
    Ctl().playerLife = 10;
    ZorBossManager::SpawnBoss(kFire);
    UnitCreep* boss = ZorBossManager::GetActiveBoss();
    ASSERT_NE(boss, nullptr);
    boss->moveSpeed = 4;  // 12 units to the end of the fixture's path: 3 s
    Seconds(3.2);
    EXPECT_EQ(Ctl().playerLife, 7);
    EXPECT_EQ(ZorLogic::GetPlayerElementProgress(kFire), 0);
    EXPECT_EQ(ZorBossManager::GetActiveBoss(), boss);
    EXPECT_EQ(destroyed, 0);
    boss->ApplyDamage(1e6f, 0, "test", nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(ZorLogic::GetPlayerElementProgress(kFire), 1);
}

TEST_F(BossManagerTest, LoadSpawnBossUsesTheBaseHPWithoutChecksOrMana) {
    BootElements();
    Ctl().mana = 0;
    AtWave(20);
    ZorLogic::SetPlayerElementProgress(kFire, 1);
    UnitCreep* boss = ZorBossManager::LoadSpawnBoss(kFire);
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->HP, 5000.f);
    EXPECT_EQ(ZorBossManager::GetActiveBoss(), boss);
    EXPECT_EQ(GameControl::GetMana(), 0);
}

TEST_F(BossManagerTest, ExpressUnlocksAtOnceWithoutABoss) {
    ResetStatics();
    BootElements(InMode(Zorvat::_GameMode::Express));
    Ctl().mana = 1;
    ZorBossManager::SpawnBoss(kFire);
    EXPECT_EQ(ZorLogic::GetPlayerElementProgress(kFire), 1);
    EXPECT_EQ(GameControl::GetMana(), 0);
    EXPECT_EQ(ZorBossManager::GetActiveBoss(), nullptr);
    ZorBossManager::SpawnBoss(kFire);
    EXPECT_EQ(ZorBossManager::lastMessage, "Insufficient Mana");
}

TEST_F(BossManagerTest, RandomDrawsSummonWithinTheWaveCaps) {
    struct Row {
        Zorvat::_GameMode mode;
        int wave;  // the wave number when the mana comes
        int cap;
    };
    for (const Row& r :
         {Row{Zorvat::_GameMode::Express, 5, 1}, Row{Zorvat::_GameMode::Express, 6, 2},
          Row{Zorvat::_GameMode::Express, 15, 3}}) {
        ResetStatics();
        BootElements(InMode(r.mode, true));
        Ctl().mana = 0;
        AtWave(r.wave);
        // Each mana gained is spent at once on an element the wave allows.
        for (int i = 0; i < 20; ++i) GameControl::GainMana(1);
        int total = 0;
        for (int e = 0; e < 6; ++e) {
            EXPECT_LE(ZorLogic::GetPlayerElementProgress(e), r.cap);
            total += ZorLogic::GetPlayerElementProgress(e);
        }
        EXPECT_EQ(total, std::min(20, 6 * r.cap)) << r.wave;
        // Draws stop once every element is at the cap; the rest stays as mana.
        EXPECT_EQ(GameControl::GetMana(), 20 - total);
    }
    // Classic: the draw calls a boss; a second gain while it walks is refused and kept.
    ResetStatics();
    BootElements(InMode(Zorvat::_GameMode::Classic, true));
    Ctl().mana = 0;
    AtWave(14);
    GameControl::GainMana(1);
    UnitCreep* boss = ZorBossManager::GetActiveBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(GameControl::GetMana(), 0);
    GameControl::GainMana(1);
    EXPECT_EQ(ZorBossManager::lastMessage, "Cannot summon more than one boss");
    EXPECT_EQ(GameControl::GetMana(), 1);
    const int element = boss->isZorBoss;
    boss->ApplyDamage(1e7f, 0, "test", nullptr);
    EXPECT_EQ(ZorLogic::GetPlayerElementProgress(element), 1);
}

}  // namespace
