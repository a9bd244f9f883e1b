// The balance report: a bot match's output read back, the table's figures, and the chart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tools/balance/Charts.h"
#include "tools/balance/Report.h"
#include "tools/balance/Runs.h"

using Zorvat::Balance::BossTable;
using Zorvat::Balance::Csv;
using Zorvat::Balance::DeathTable;
using Zorvat::Balance::EconomyChart;
using Zorvat::Balance::GoalLines;
using Zorvat::Balance::LivesChart;
using Zorvat::Balance::LossHeatMap;
using Zorvat::Balance::MarginChart;
using Zorvat::Balance::Markdown;
using Zorvat::Balance::OrderTable;
using Zorvat::Balance::ReadOutput;
using Zorvat::Balance::SeedTable;
using Zorvat::Balance::Summarise;
using Zorvat::Balance::SurvivalChart;
using Zorvat::Balance::TowerMixTable;
using MatchRun = Zorvat::Balance::Run;

namespace {
// Feeds hand-written bot output, one JSON object per line, through ReadOutput and checks what the
// report makes of it. Played turns one text into a run and keeps it with ok false when reading
// fails, so that Summarise can count it. Summarise groups runs into the rows that Csv, Markdown,
// OrderTable and GoalLines print, while the other tables and the SVG charts take the runs
// themselves. Most checks search the produced text for fragments, so a changed wording, number
// format or column order makes them fail. The last test draws the charts with ImageMagick.
MatchRun Played(const std::string& map, const std::string& difficulty, const std::string& output,
                const std::string& mode = "Classic") {
    MatchRun r;
    r.bot = "builder";
    r.map = map;
    r.mode = mode;
    r.difficulty = difficulty;
    r.ok = ReadOutput(output, r);
    return r;
}
}  // namespace

TEST(BalanceReport, ReadsWaveLinesAndTheResult) {
    // The line that isn't JSON must be skipped without ending the read, since a wave line and the
    // result follow it.
    MatchRun r =
        Played("grove", "Normal",
               "{\"wave\":1,\"lives\":10}\nnoise\n{\"wave\":2,\"lives\":7}\n"
               "{\"result\":\"won\",\"waves\":2,\"score\":900,\"leaks\":3,\"gameSeconds\":80}\n");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.waves, 2);
    EXPECT_EQ(r.score, 900);
    EXPECT_EQ(r.livesByWave, (std::vector<int>{10, 7}));
    EXPECT_FALSE(ReadOutput("{\"wave\":1,\"lives\":10}\n", r)) << "no result line: a failed run";
}

TEST(BalanceReport, TableAveragesPerMapModeAndDifficulty) {
    // The third text has no result line, so that run counts as failed. The texts also lack a final
    // newline, which must not lose the last line.
    const std::vector<MatchRun> runs = {
        Played("grove", "Normal", "{\"result\":\"won\",\"waves\":55,\"score\":1000,\"leaks\":11}"),
        Played("grove", "Normal", "{\"result\":\"lost\",\"waves\":25,\"score\":200,\"leaks\":10}"),
        Played("grove", "Normal", "crashed"),
        Played("lava", "Easy", "{\"result\":\"lost\",\"waves\":10,\"score\":50,\"leaks\":10}"),
    };
    const auto rows = Summarise(runs);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].map, "grove");
    // Failed runs stay out of matches and out of the means: (55 + 25) / 2 = 40 waves and (1000 +
    // 200) / 2 = 600 points.
    EXPECT_EQ(rows[0].matches, 2);
    EXPECT_EQ(rows[0].failed, 1);
    EXPECT_EQ(rows[0].wins, 1);
    EXPECT_DOUBLE_EQ(rows[0].meanWaves, 40.0);
    EXPECT_DOUBLE_EQ(rows[0].meanScore, 600.0);
    // The rate is averaged per match, 11/55 = 0.2 and 10/25 = 0.4 giving 0.3. Dividing the total
    // leaks by the total waves would give 21/80 = 0.2625 instead.
    EXPECT_DOUBLE_EQ(rows[0].leaksPerWave, (11.0 / 55 + 10.0 / 25) / 2);
    const std::string csv = Csv(rows);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "map,mode,difficulty,matches,failed,win_rate,mean_waves,mean_score,leaks_per_wave");
    EXPECT_NE(csv.find("grove,Classic,Normal,2,1,0.500,40.00,600.0,0.300"), std::string::npos)
        << csv;
    EXPECT_NE(Markdown(rows, "builder", 3).find("| lava | Classic | Easy | 1 | 0% | 10.0 |"),
              std::string::npos);
}

TEST(BalanceReport, ChartHasAPanelPerMapAndALinePerDifficulty) {
    const std::vector<MatchRun> runs = {
        Played("grove", "Easy", "{\"wave\":1,\"lives\":10}\n{\"result\":\"won\",\"waves\":1}"),
        Played("grove", "Hard", "{\"wave\":1,\"lives\":4}\n{\"result\":\"lost\",\"waves\":1}"),
        Played("ice", "Hard", "{\"wave\":1,\"lives\":2}\n{\"result\":\"lost\",\"waves\":1}"),
    };
    const std::string svg = LivesChart(runs);
    // rfind with position 0 can only match at the very start, so this tests that the text begins
    // with the svg tag.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("grove, Classic"), std::string::npos);
    EXPECT_NE(svg.find("ice, Classic"), std::string::npos);
    // Counts the polyline elements: two difficulties on grove and one on ice make three. Drawing
    // an axis or grid line as a polyline would upset the count.
    size_t lines = 0;
    for (size_t at = svg.find("<polyline"); at != std::string::npos;
         at = svg.find("<polyline", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u);
}

// A harder difficulty that lasts longer or wins more often breaks the order; the opening lines
// count the maps where every match was won.
TEST(BalanceReport, DifficultyOrderAndGoals) {
    // Writes only the outcome and the wave count, the two figures that the order and the goals are
    // judged by.
    auto result = [](bool won, int waves) {
        return std::string("{\"result\":\"") + (won ? "won" : "lost") +
               "\",\"waves\":" + std::to_string(waves) + "}";
    };
    // The two Normal runs on ice stand apart in the list, so they end up in one row only if
    // Summarise groups by key and not by neighbours.
    const std::vector<MatchRun> runs = {
        Played("grove", "Easy", result(true, 55)),  Played("grove", "Normal", result(true, 55)),
        Played("grove", "Hard", result(false, 30)), Played("lava", "Easy", result(false, 20)),
        Played("lava", "Normal", result(true, 55)), Played("lava", "Hard", result(false, 10)),
        Played("ice", "Normal", result(false, 30)), Played("ice", "Hard", result(false, 30)),
        Played("ice", "Normal", result(true, 55)),
    };
    const auto rows = Summarise(runs);
    // Grove ties at 100% and 55.0 on Easy and Normal, and a tie keeps the order. Lava breaks it,
    // rising from 0% on Easy to 100% on Normal. Ice has no Easy runs and is judged on the
    // difficulties it has, with Normal at (30 + 55) / 2 = 42.5 waves.
    const std::string order = OrderTable(rows);
    EXPECT_NE(order.find("| grove | Classic | Easy 100% / 55.0, Normal 100% / 55.0, Hard 0% / "
                         "30.0 | yes |"),
              std::string::npos)
        << order;
    EXPECT_NE(order.find("| lava | Classic | Easy 0% / 20.0, Normal 100% / 55.0, Hard 0% / "
                         "10.0 | no |"),
              std::string::npos)
        << order;
    EXPECT_NE(order.find("| ice | Classic | Normal 50% / 42.5, Hard 0% / 30.0 | yes |"),
              std::string::npos)
        << order;
    // One lost match is enough to drop a map: ice won half of its Normal matches, so only grove
    // and lava are listed.
    const std::string goals = GoalLines(rows);
    EXPECT_NE(goals.find("- Classic Normal: every match won on 2 of 3 maps (grove, lava)"),
              std::string::npos)
        << goals;
    // The newline in the search text proves that no empty bracket follows when no map qualifies.
    EXPECT_NE(goals.find("- Classic Hard: every match won on 0 of 3 maps\n"), std::string::npos);
    EXPECT_NE(goals.find("orders the results on 2 of 3 map and mode pairs"), std::string::npos);
}

namespace {
// A lost Express match on grove: two waves, the second costing four lives, lost in the third.
const char* kLostExpress =
    "{\"wave\":1,\"lives\":10,\"gold\":300,\"networth\":900,\"livesLost\":0,"
    "\"clearSeconds\":30,\"leakSeconds\":60,\"element\":\"Composite\",\"ability\":\"None\"}\n"
    "{\"wave\":2,\"lives\":6,\"gold\":100,\"networth\":1200,\"livesLost\":4,"
    "\"clearSeconds\":66,\"leakSeconds\":60,\"element\":\"Light\",\"ability\":\"Undead\"}\n"
    "{\"boss\":5,\"level\":2,\"summonedAt\":2,\"livesLost\":3,\"killed\":false}\n"
    "{\"result\":\"lost\",\"waves\":2,\"towerMix\":{\"Magic 2\":3},\"elements\":[0,1,0,0,0,2],"
    "\"endWave\":{\"wave\":3,\"element\":\"Water\",\"ability\":\"Regen\",\"livesLost\":6}}\n";
}  // namespace

TEST(BalanceReport, ReadsTheWaveFiguresBossesAndTheEnd) {
    const MatchRun r = Played("grove", "Normal", kLostExpress, "Express");
    ASSERT_TRUE(r.ok);
    // Checked with ASSERT because the lines below index into the rows, and waveRows[1] is wave 2.
    ASSERT_EQ(r.waveRows.size(), 2u);
    EXPECT_EQ(r.waveRows[1].livesLost, 4);
    EXPECT_EQ(r.waveRows[1].networth, 1200);
    EXPECT_EQ(r.waveRows[1].element, "Light");
    // Clearing took 66 of the 60 seconds before the first leak, a ratio of 1.1; above 1 the wave
    // was too slow.
    EXPECT_DOUBLE_EQ(r.waveRows[1].clearSeconds / r.waveRows[1].leakSeconds, 1.1);
    ASSERT_EQ(r.bosses.size(), 1u);
    EXPECT_EQ(r.bosses[0].level, 2);
    EXPECT_FALSE(r.bosses[0].killed);
    EXPECT_EQ(r.towers.at("Magic 2"), 3);
    EXPECT_EQ(r.endWave.element, "Water");
    // The wave in which the match ended has no wave line of its own. Its six lives are the ones
    // left after wave 2, so the losses add up to the ten at the start.
    EXPECT_EQ(r.endWave.livesLost, 6);
    // The tables name the seed, the death wave and the boss.
    EXPECT_NE(SeedTable({r}).find("| grove | Express | Normal | 1 | lost | 2 |"),
              std::string::npos);
    // The death wave is 3, taken from endWave, and not the 2 waves that the result line reports.
    EXPECT_NE(DeathTable({r}).find(" 3 |"), std::string::npos);
    // Boss 5 is printed by name, with its level 2, the three lives it cost in brackets and an x
    // because it was not killed.
    EXPECT_NE(BossTable({r}).find("w2 Darkness 2 (-3) x"), std::string::npos);
    EXPECT_NE(TowerMixTable({r}).find("Magic 2 x3"), std::string::npos);
}

TEST(BalanceReport, ChartsEndALostMatchAndUseTheModesAxis) {
    const MatchRun r = Played("grove", "Normal", kLostExpress, "Express");
    const std::string lives = LivesChart({r});
    // The lost match ends with a cross at wave 2, its line does not fall to zero lives.
    EXPECT_NE(lives.find("<path d=\"M"), std::string::npos);
    // The last wave line still has six lives, so a point at zero could only come from adding the
    // unfinished wave 3 to the line.
    EXPECT_EQ(lives.find(",210.0 "), std::string::npos) << "no point at zero lives";
    // Express on a 30-wave axis: a tick labelled 30, none labelled 55.
    EXPECT_NE(lives.find(">30</text>"), std::string::npos);
    EXPECT_EQ(lives.find(">55</text>"), std::string::npos);
    // Survival: alive until wave 3, then none; the heat map counts the six lives of the last
    // wave (Water, Regen) and the four of wave 2.
    const std::string survival = SurvivalChart({r});
    EXPECT_NE(survival.find("share alive"), std::string::npos);
    const std::string heat = LossHeatMap({r});
    // The 6 can only come from endWave and the 4 from the line of wave 2, so the heat map has to
    // draw on both sources.
    EXPECT_NE(heat.find(">6</text>"), std::string::npos);
    EXPECT_NE(heat.find(">4</text>"), std::string::npos);
    EXPECT_NE(MarginChart({r}).find("leaks"), std::string::npos);
    EXPECT_NE(EconomyChart({r}, "Normal", {{"Express", {600, 900, 1500}}}).find("net worth"),
              std::string::npos);
}

// Every chart, drawn by ImageMagick, is a picture with something on it (not a blank page).
TEST(BalanceReport, ChartsRenderInImageMagick) {
    // A missing convert skips the test instead of failing it, so the suite also passes on machines
    // without ImageMagick.
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick is not installed (scripts/install-deps.sh installs it)";
    // One lost Express match and one won Classic match, so both endings and both modes go through
    // the renderer.
    const std::vector<MatchRun> runs = {
        Played("grove", "Normal", kLostExpress, "Express"),
        Played("lava", "Hard", "{\"wave\":1,\"lives\":10}\n{\"result\":\"won\",\"waves\":1}")};
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char dirTemplate[] = "/tmp/zorvat-balance-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::filesystem::path dir = dirTemplate;
    const std::vector<std::pair<std::string, std::string>> charts = {
        {"lives", LivesChart(runs)},
        {"survival", SurvivalChart(runs)},
        {"margin", MarginChart(runs)},
        {"economy", EconomyChart(runs, "Normal", {{"Express", {600, 900}}})},
        {"losses", LossHeatMap(runs)}};
    for (const auto& [name, svg] : charts) {
        const auto svgPath = dir / (name + ".svg"), pngPath = dir / (name + ".png");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before convert opens it.
        std::ofstream(svgPath) << svg;
        const std::string convert =
            "convert '" + svgPath.string() + "' '" + pngPath.string() + "' 2>&1";
        ASSERT_EQ(std::system(convert.c_str()), 0) << name;
        // The spread of the grey levels: 0 for a page of one colour.
        const std::string measure = "convert '" + pngPath.string() +
                                    "' -colorspace Gray -format '%[fx:standard_deviation]' info:";
        FILE* p = popen(measure.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[64] = {};
        // Reads at most 63 bytes into a zeroed buffer of 64, so the text is always terminated for
        // atof.
        const size_t n = fread(buf, 1, sizeof buf - 1, p);
        // Closed before the checks, because a failing ASSERT returns at once and would leave the
        // pipe open.
        pclose(p);
        // Without this, empty output would reach atof as 0 and be reported as a blank picture
        // instead of a failed measurement.
        ASSERT_GT(n, 0u) << name;
        // The scale runs from 0 to 1. On a white page with a share p of black pixels the spread is
        // sqrt(p * (1 - p)), so 0.02 is passed once about 0.04% of the page is black, which leaves
        // room for thin lines on a mostly empty chart.
        EXPECT_GT(std::atof(buf), 0.02) << name << " renders blank";
    }
    std::filesystem::remove_all(dir);
}
