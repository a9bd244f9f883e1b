// The report screen in a real match, headless: the pause menu's and the game-over menu's Report
// buttons open it over their menu with the match's own numbers, its charts carry one point or
// bar a wave and one row a tower type, Esc and Close go back to the menu, and saving without a
// window says so.
#include <gtest/gtest.h>

#include "engine/command/CommandQueue.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/meta/MatchReportRecorder.h"
#include "game/ui/kit/UIChart.h"
#include "game/ui/match/UIMatchReport.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using Tessik::GameControl;
using ZORVAT_UI::UIMatchReport;

class MatchReportScreenTest : public UIFixture {
  protected:
    // Every chart holds what the report it shows says.
    static void ExpectChartsOf(const Zorvat::MatchReport& r) {
        const UIMatchReport& s = *UIMatchReport::instance;
        const auto timeline = r.Timeline();
        const size_t waves = timeline.size();
        EXPECT_EQ(waves, r.waves.size() + (r.waveOn.wave > 0 ? 1 : 0));
        ASSERT_EQ(s.chartLines->lines.size(), 3u);
        // The lines have the start before the waves.
        for (const auto& line : s.chartLines->lines) EXPECT_EQ(line.values.size(), waves + 1);
        EXPECT_FLOAT_EQ(s.chartLines->lines[0].values[0], static_cast<float>(r.StartLives()));
        EXPECT_FLOAT_EQ(s.chartLines->lines[1].values[0], static_cast<float>(r.gold.start));
        EXPECT_EQ(s.chartLines->marks.size(), r.marks.size());
        EXPECT_EQ(s.chartScore->bars.size(), waves);
        EXPECT_EQ(s.chartLeaks->bars.size(), waves);
        const size_t rows = std::min<size_t>(r.towerTypes.size(), UIMatchReport::kTowerRows);
        EXPECT_EQ(s.chartDamage->bars.size(), rows);
        EXPECT_EQ(s.chartKills->bars.size(), rows);
        int lost = 0;
        for (size_t i = 0; i < waves; ++i) {
            EXPECT_FLOAT_EQ(s.chartLines->lines[0].values[i + 1],
                            static_cast<float>(timeline[i].lives));
            EXPECT_FLOAT_EQ(s.chartLeaks->bars[i].parts[0], static_cast<float>(timeline[i].leaks));
            lost += timeline[i].leaks;
            float score = 0;
            for (float p : s.chartScore->bars[i].parts) score += p;
            const int before = i == 0 ? 0 : timeline[i - 1].score;
            EXPECT_FLOAT_EQ(score, static_cast<float>(timeline[i].score - before)) << "wave " << i;
        }
        // Every life lost is in a bar: the lives left and the bars make the start.
        EXPECT_EQ(lost, r.StartLives() - r.lives);
        double damage = 0;
        for (const auto& b : s.chartDamage->bars) damage += b.parts[0];
        if (r.towerTypes.size() <= UIMatchReport::kTowerRows) {
            EXPECT_NEAR(damage, r.TotalDamage(), 1e-3 * (1 + r.TotalDamage()));
        }
    }
};

TEST_F(MatchReportScreenTest, MenusOpenTheReportOfTheMatch) {
    Zorvat::MatchChoice choice;
    choice.lives = 40;  // Very Hard's first waves clear past two Arrows before the loss
    BootInterface(choice);
    Zorvat::MatchCommands::Install();
    for (size_t tile : {5u, 6u}) {
        const glm::vec3 at = Tile(tile);
        const auto a = engine::CommandQueue::ApplyNow(
            Zorvat::MatchCommands::Build(0, {{at.x, at.z}}), engine::Time::frameCount);
        ASSERT_TRUE(a.value("ok", false)) << a;
    }
    // Two waves called one after another, then the pause menu's report of the match so far.
    for (int i = 0; i < 400 && Zorvat::MatchReportRecorder::instance->Current().wavesCleared < 2;
         ++i) {
        if (Shown(W("SpawnButton"))) Click(W("SpawnButton"));
        Seconds(1.0);
    }
    Key(SDLK_ESCAPE);
    Frames(20);
    ASSERT_TRUE(Shown(W("PauseMenu")));
    EXPECT_FALSE(Shown(W("MatchReport")));
    ASSERT_TRUE(Click(W("PauseMenu", "ReportButton")));
    Frames(15);
    ASSERT_TRUE(Shown(W("MatchReport")));
    const Zorvat::MatchReport soFar = UIMatchReport::instance->Shown();
    EXPECT_FALSE(soFar.finished);
    EXPECT_EQ(soFar.wavesCleared, 2);
    ASSERT_EQ(soFar.towerTypes.size(), 1u);
    EXPECT_EQ(soFar.towerTypes[0].built, 2);
    ExpectChartsOf(soFar);
    EXPECT_NE(Read(W("MatchReport", "Subtitle")).find("so far"), std::string::npos);
    EXPECT_EQ(Read(W("MatchReport", "TowerName0")), "Arrow");
    EXPECT_FALSE(Shown(W("MatchReport", "TowerName1")));
    // Esc closes the report first, and the pause menu stays.
    Key(SDLK_ESCAPE);
    Frames(15);
    EXPECT_FALSE(Shown(W("MatchReport")));
    EXPECT_TRUE(Shown(W("PauseMenu")));
    EXPECT_EQ(GameControl::GetGameState(), Tessik::_GameState::Pause);
    Key(SDLK_r);  // the menu's key for it
    Frames(15);
    EXPECT_TRUE(Shown(W("MatchReport")));
    Click(W("MatchReport", "CloseButton"));
    Frames(15);
    EXPECT_FALSE(Shown(W("MatchReport")));
    Click(W("PauseMenu", "ResumeButton"));
    Frames(20);

    // Every wave called at once: the loss, and the game-over menu's report of the whole match.
    for (int i = 0; i < 600 && !GameControl::IsGameOver(); ++i) {
        if (Shown(W("SpawnButton"))) Click(W("SpawnButton"));
        Seconds(2.0);
    }
    ASSERT_TRUE(GameControl::IsGameOver());
    for (int i = 0; i < 400 && !Shown(W("GameOverMenu")); ++i) Frames(1);
    Frames(20);
    ASSERT_TRUE(Click(W("GameOverMenu", "ReportButton")));
    Frames(15);
    ASSERT_TRUE(Shown(W("MatchReport")));
    const Zorvat::MatchReport& end = UIMatchReport::instance->Shown();
    EXPECT_TRUE(end.finished);
    EXPECT_FALSE(end.won);
    EXPECT_EQ(end.lives, 0);
    EXPECT_GE(end.wavesCleared, soFar.wavesCleared);
    EXPECT_GT(end.duration, soFar.duration);
    ExpectChartsOf(end);
    EXPECT_NE(Read(W("MatchReport", "Subtitle")).find("lost"), std::string::npos);
    const std::string leaks = Read(W("MatchReport", "LeaksText"));
    EXPECT_EQ(leaks.rfind("Lives lost: " + std::to_string(end.StartLives()), 0), 0u) << leaks;
    EXPECT_NE(Read(W("MatchReport", "NumbersText")).find("by bounty"), std::string::npos);
    // Headless there is no window to copy: the screen says so instead of claiming a file.
    Click(W("MatchReport", "SaveButton"));
    EXPECT_EQ(Read(W("MatchReport", "Message")).rfind("Could not save the picture", 0), 0u);
    Click(W("MatchReport", "CloseButton"));
    Frames(15);
    EXPECT_FALSE(Shown(W("MatchReport")));
    EXPECT_TRUE(Shown(W("GameOverMenu")));
}

// The numbers block of a known report: every figure of the match, the score with its bonuses.
TEST(MatchReportNumbers, ShowEveryFigureOfTheMatch) {
    Zorvat::MatchReport r;
    r.duration = 1385;
    r.wavesCleared = 55;
    r.towersBuilt = 31;
    r.towersSold = 4;
    r.gold = {.start = 250,
              .bounty = 12345,
              .waveBonus = 0,
              .interest = 2310,
              .sales = 640,
              .spent = 14000,
              .end = 1545};
    r.elements = {1, 0, 3, 0, 2, 0};
    r.score = {.beforeBonus = 40000,
               .worthBonus = 9000,
               .bossBonus = 1200,
               .total = 64900,
               .speedMul = 1.3};
    r.finalScore = 64900;
    const std::string text = UIMatchReport::NumbersText(r);
    for (const char* part :
         {"Duration 23:05", "Waves cleared 55", "Towers built 31, sold 4", "start 250",
          "by bounty 12,345, by interest 2,310", "sales 640", "spent 14,000, left 1,545",
          "Elements: Water 1, Nature 3, Light 2", "Score 40,000 + net worth 9,000", "x1.30 speed",
          "bonus waves 1,200", "Final score 64,900"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}

}  // namespace
