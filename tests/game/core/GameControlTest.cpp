// The match controller: lives, the end sequences, interest, mana, the clock, scene changes.
#include <vector>

#include "../MatchFixture.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/persistence/ZorSave.h"
#include "game/waves/ZorBossManager.h"

using Tessik::_GameState;
using Tessik::GameControl;
using Tessik::ResourceManager;
using Zorvat::_GameMode;

namespace {

class GameControlTest : public MatchFixture {};

TEST_F(GameControlTest, StartUpSetsClockStepsMasksAndStartingResources) {
    Boot();
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.015f);
    // The masks are single layer bits. The literal is unsigned so that bit 31 can be set without
    // overflowing a signed int.
    EXPECT_EQ(GameControl::CreepMask(), 1u << 31);
    EXPECT_EQ(GameControl::TowerMask(), 1u << 29);
    EXPECT_EQ(Gold(), 250);
    EXPECT_EQ(GameControl::GetStartMana(), 1);
    EXPECT_EQ(GameControl::GetGameState(), _GameState::Play);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
}

TEST_F(GameControlTest, LifeLossStopsAtZeroAndRunsTheLossSequenceOnce) {
    std::vector<int> lifeEvents;
    std::vector<bool> overEvents;
    GameControl::onLifeE.Subscribe([&](int v) { lifeEvents.push_back(v); });
    GameControl::onGameOverE.Subscribe([&](bool win) { overEvents.push_back(win); });
    Boot({.playerLife = 2});
    StartWave(3);
    // The list is static and may already hold entries, so the checks below compare against this
    // size and not against zero.
    const size_t leaderboardBefore = Zorvat::ZorLeaderBoard::localList.size();

    // With 2 lives left and a cost of 3, the life count stops at 0 instead of going to -1, while
    // the event still reports the full -3.
    GameControl::OnUnitReachDestination(3);  // a boss costs 3
    EXPECT_EQ(GameControl::GetPlayerLife(), 0);
    EXPECT_EQ(lifeEvents, std::vector<int>{-3});
    EXPECT_TRUE(GameControl::IsGameOver());
    EXPECT_TRUE(Ctl().HasLostALife);
    EXPECT_FALSE(Spawner().waveList.front().cleanWave);

    // Arrivals after the end change nothing.
    GameControl::OnUnitReachDestination(1);
    EXPECT_EQ(lifeEvents.size(), 1u);
    EXPECT_EQ(GameControl::GetPlayerLife(), 0);

    // Save cleared, a frame, the score, a frame, the leaderboard, then 2 s of game time.
    Frames(2);
    EXPECT_EQ(Zorvat::ZorLeaderBoard::localList.size(), leaderboardBefore + 1);
    // Checking at 1.9 s and again at 2.1 s pins the delay from both sides. The leaderboard entry
    // is already written before the event fires.
    Seconds(1.9);
    EXPECT_TRUE(overEvents.empty());
    Seconds(0.2);
    EXPECT_EQ(overEvents, std::vector<bool>{false});
    // Long enough for a second loss sequence to finish, had the later arrival started one.
    Seconds(5);
    EXPECT_EQ(overEvents.size(), 1u);
    EXPECT_EQ(Zorvat::ZorLeaderBoard::localList.size(), leaderboardBefore + 1);
}

TEST_F(GameControlTest, LivesLostFromWave55OnDoNotMarkTheMatch) {
    struct Case {
        int waveIndex;
        bool marks;
    };
    // Wave indices count from zero, so 53 is wave 54, the last that marks the match, and 54 is
    // wave 55. The life itself is lost in all four cases, from 10 to 9.
    for (Case c : {Case{0, true}, Case{53, true}, Case{54, false}, Case{60, false}}) {
        SCOPED_TRACE(c.waveIndex);
        ResetStatics();
        Boot();
        StartWave(c.waveIndex);
        GameControl::OnUnitReachDestination(1);
        EXPECT_EQ(Ctl().HasLostALife, c.marks);
        EXPECT_EQ(GameControl::GetPlayerLife(), 9);
    }
}

TEST_F(GameControlTest, GainLifeHonoursTheCap) {
    Boot();
    Ctl().capLife = true;
    Ctl().playerLifeCap = 12;
    std::vector<int> ev;
    GameControl::onLifeE.Subscribe([&](int v) { ev.push_back(v); });
    // 10 + 5 would be 15, so the cap holds it at 12. The event carries the 5 asked for, not the 2
    // that were added.
    GameControl::GainLife(5);
    EXPECT_EQ(GameControl::GetPlayerLife(), 12);
    EXPECT_EQ(ev, std::vector<int>{5});
    Ctl().capLife = false;
    // With the cap switched off the getter answers -1, although playerLifeCap still holds 12.
    EXPECT_EQ(GameControl::GetPlayerLifeCap(), -1);
}

TEST_F(GameControlTest, InterestPaysTwoPercentRoundedHalfToEven) {
    struct Case {
        int gold, gain;
    };
    // Two percent of 125 is 2.5 and goes down to 2, while 175 gives 3.5 and goes up to 4; rounding
    // halves upwards would pay 3 for the first. 24 gives 0.48, which pays nothing.
    for (Case c : {Case{125, 2}, Case{175, 4}, Case{250, 5}, Case{24, 0}, Case{1000, 20}}) {
        SCOPED_TRACE(c.gold);
        ResetStatics();
        std::vector<std::string> messages;
        GameControl::onGameMessageE.Subscribe([&](std::string m) { messages.push_back(m); });
        Boot();
        ResourceManager::SetResourceVal({c.gold, 0});
        StartWave(0);
        // Interest falls due every 15 s of game time, so nothing may be paid at 14.9 s and the
        // whole gain must be there at 15.1 s.
        Seconds(14.9);
        EXPECT_EQ(Gold(), c.gold);
        Seconds(0.2);
        EXPECT_EQ(Gold(), c.gold + c.gain);
        EXPECT_EQ(Ctl().interestGained, c.gain);
        // Nothing gained is not announced.
        ASSERT_EQ(messages.size(), c.gain > 0 ? 1u : 0u);
        if (c.gain > 0) {
            EXPECT_EQ(messages[0], "Interest gained - $" + std::to_string(c.gain));
        }
    }
}

TEST_F(GameControlTest, InterestStandsStillWhenPausedBetweenWavesOrAfterALeak) {
    Boot();
    ResourceManager::SetResourceVal({1000, 0});
    Seconds(20);  // no wave yet
    EXPECT_EQ(Gold(), 1000);
    StartWave(0);
    Seconds(10);
    GameControl::PauseGame();
    engine::Engine::StepHeadless(2000);  // real time passes, game time does not
    GameControl::ResumeGame();
    // 10 of the 15 seconds were used before the pause, which leaves 5. The tolerance absorbs the
    // frame steps.
    EXPECT_NEAR(GameControl::GetInterestTimer(), 5.f, 0.05f);
    // The leak stops the count with about 5 s to go, so the 20 s that follow would have paid if it
    // were still running.
    GameControl::OnUnitReachDestination(1);  // the oldest wave is no longer clean
    Seconds(20);
    EXPECT_EQ(Gold(), 1000);
    // Removes the wave that leaked; otherwise it would stay the oldest one and keep interest
    // stopped.
    Spawner().waveList.clear();
    StartWave(1);  // a fresh clean wave resumes the count
    // The count goes on from the 5 s that were left and does not start again at 15, so 5.1 s is
    // enough for the payment of 20.
    Seconds(5.1);
    EXPECT_EQ(Gold(), 1020);
}

TEST_F(GameControlTest, InterestEndsAfterTheModesLastInterestWave) {
    struct Case {
        _GameMode mode;
        int lastPaying;
    };
    // These are zero-based indices: wave 30 is the last to pay in Express and wave 55 in Classic.
    for (Case c : {Case{_GameMode::Express, 29}, Case{_GameMode::Classic, 54}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ResetStatics();
        Boot({.mode = c.mode});
        ResourceManager::SetResourceVal({1000, 0});
        StartWave(c.lastPaying);
        Seconds(15.1);
        EXPECT_EQ(Gold(), 1020);
        Spawner().currentWaveID = c.lastPaying + 1;
        // Two more payments would fall due within 40 s, so unchanged gold shows that interest has
        // ended.
        Seconds(40);
        EXPECT_EQ(Gold(), 1020);
    }
}

TEST_F(GameControlTest, ManaInNormalRandomAndDevelopmentMatches) {
    Boot();
    std::vector<int> ev;
    GameControl::onManaE.Subscribe([&](int v) { ev.push_back(v); });
    GameControl::GainMana(2);
    EXPECT_EQ(GameControl::GetMana(), 2);
    // The total of 3 agrees with the 2 mana held plus the start mana of 1.
    EXPECT_EQ(GameControl::GetTotalMana(), 3);
    EXPECT_EQ(ev, std::vector<int>{2});

    ResetStatics();
    Zorvat::ZorMode::randomMode = true;
    Boot();
    // Emptied after Boot so that the checks below count only what GainMana adds.
    Zorvat::ZorBossManager::summoned.clear();
    // Mana is not held at zero: a loss of 1 from 0 gives -1.
    GameControl::GainMana(-1);  // lowers mana, draws nothing
    EXPECT_EQ(GameControl::GetMana(), -1);
    EXPECT_TRUE(Zorvat::ZorBossManager::summoned.empty());
    GameControl::GainMana(1);
    EXPECT_EQ(Zorvat::ZorBossManager::summoned.size(), 1u);

    ResetStatics();
    Boot({.devMode = true});
    EXPECT_EQ(GameControl::GetMana(), 99);
    EXPECT_EQ(Gold(), 99999);
    // In development mode mana stays at 99, whether it is gained or set directly.
    GameControl::GainMana(3);
    EXPECT_EQ(GameControl::GetMana(), 99);
    GameControl::SetMana(4);
    EXPECT_EQ(GameControl::GetMana(), 99);
}

TEST_F(GameControlTest, RandomModeGrantsTheStartPicksAfterHalfASecond) {
    Zorvat::ZorMode::randomMode = true;
    Boot({.mode = _GameMode::Express});
    EXPECT_EQ(GameControl::GetStartMana(), 2);
    Seconds(0.4);
    EXPECT_EQ(GameControl::GetStartMana(), 2);
    Seconds(0.2);
    EXPECT_EQ(GameControl::GetStartMana(), 0);
    int owned = 0;
    // Both picks may land on the same element, so the test sums progress over the six elements
    // instead of counting the elements owned.
    for (int e = 0; e < 6; ++e) owned += Zorvat::ZorLogic::GetPlayerElementProgress(e);
    EXPECT_EQ(owned, 2);
}

TEST_F(GameControlTest, MatchClockRunsOnlyWhileStartedAndPlaying) {
    Boot();
    // Game time passes here, but the match clock must stay at zero until StartGame is called.
    Seconds(1);
    EXPECT_FLOAT_EQ(GameControl::GetGameDuration(), 0.f);
    GameControl::StartGame();
    Seconds(1.5);
    EXPECT_NEAR(GameControl::GetGameDuration(), 1.5f, 0.02f);
    GameControl::PauseGame();
    Frames(100);
    EXPECT_NEAR(GameControl::GetGameDuration(), 1.5f, 0.02f);
}

TEST_F(GameControlTest, StartGameDuringAResumeKeepsTheRestoredClock) {
    Boot();
    // A stored save marks the match as being resumed, so StartGame leaves the 321 s alone. Once
    // the save is cleared, the same call sets the clock back to zero.
    engine::Store::Get().SetInt("SaveExist", 1);
    GameControl::SetGameDuration(321.f);
    GameControl::StartGame();
    EXPECT_FLOAT_EQ(GameControl::GetGameDuration(), 321.f);
    Zorvat::ZorSave::ClearSave();
    GameControl::StartGame();
    EXPECT_FLOAT_EQ(GameControl::GetGameDuration(), 0.f);
}

TEST_F(GameControlTest, WinSequenceEndsTheMatchAndReportsAWin) {
    std::vector<bool> over;
    GameControl::onGameOverE.Subscribe([&](bool w) { over.push_back(w); });
    Boot();
    // The win sequence waits in game time, which stands still during a pause, so GameWon has to
    // restore the time scale for the sequence to finish.
    GameControl::PauseGame();
    GameControl::GameWon();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_TRUE(GameControl::IsGameOver());
    Frames(2);
    Seconds(2.9);
    EXPECT_TRUE(over.empty());
    // The match is over at once, but the win is only reported when the event fires, about 3 s
    // later.
    EXPECT_FALSE(GameControl::HasPlayerWon());
    Seconds(0.2);
    EXPECT_EQ(over, std::vector<bool>{true});
    EXPECT_TRUE(GameControl::HasPlayerWon());
}

TEST_F(GameControlTest, PerMatchCountersStartAtZeroInEveryMatch) {
    Boot();
    GameControl::ActiveTowerCount = 7;
    // Records the current number of towers, 7, as the maximum.
    GameControl::SetTowerMaxCount();
    GameControl::TrickeryClones = 3;
    EXPECT_EQ(GameControl::TowerMaxCount, 7);
    // Static counters outlive the scene's objects, so they must be set back when the new match
    // starts. The reload takes effect in the following frame.
    engine::SceneManager::ReloadScene();
    Frames(1);
    EXPECT_EQ(GameControl::ActiveTowerCount, 0);
    EXPECT_EQ(GameControl::TowerMaxCount, 0);
    EXPECT_EQ(GameControl::TrickeryClones, 0);
}

TEST_F(GameControlTest, SceneChangesResetTheTimeScale) {
    Boot();
    // An empty builder gives a scene without a controller, which is why the instance is null at
    // the end.
    engine::SceneManager::RegisterBuilder("Menu", [] {});
    Ctl().mainMenu = "";
    GameControl::PauseGame();
    GameControl::LoadMainMenu();  // no menu scene set: nothing happens
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.f);
    Ctl().mainMenu = "Menu";
    GameControl::LoadMainMenu();
    // The time scale is restored inside the call, while the scene itself changes only in the next
    // frame.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(GameControl::instance, nullptr);
}

TEST_F(GameControlTest, RestartClearsTheSaveAndReloads) {
    Boot();
    engine::Store::Get().SetInt("SaveExist", 1);
    GameControl::SetPlayerLife(3);
    GameControl::PauseGame();
    GameControl::RestartScene();
    // The save and the time scale are dealt with at once; the life count returns from 3 to 10 only
    // after the reload in the next frame.
    EXPECT_FALSE(Zorvat::ZorSave::SaveExist());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    Frames(1);
    ASSERT_NE(GameControl::instance, nullptr);
    EXPECT_EQ(GameControl::GetPlayerLife(), 10);
    EXPECT_EQ(GameControl::GetGameState(), _GameState::Play);
}

}  // namespace
