// The balance report: a bot match's output read back, the table's figures, and the chart.
#include <gtest/gtest.h>

#include "tools/balance/Report.h"
#include "tools/balance/Runs.h"

using Zorvat::Balance::Csv;
using Zorvat::Balance::LivesChart;
using Zorvat::Balance::Markdown;
using Zorvat::Balance::ReadOutput;
using Zorvat::Balance::Summarise;
using MatchRun = Zorvat::Balance::Run;

namespace {
MatchRun Played(const std::string& map, const std::string& difficulty, const std::string& output) {
    MatchRun r;
    r.bot = "builder";
    r.map = map;
    r.mode = "Classic";
    r.difficulty = difficulty;
    r.ok = ReadOutput(output, r);
    return r;
}
}  // namespace

TEST(BalanceReport, ReadsWaveLinesAndTheResult) {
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
    const std::vector<MatchRun> runs = {
        Played("grove", "Normal", "{\"result\":\"won\",\"waves\":55,\"score\":1000,\"leaks\":11}"),
        Played("grove", "Normal", "{\"result\":\"lost\",\"waves\":25,\"score\":200,\"leaks\":10}"),
        Played("grove", "Normal", "crashed"),
        Played("lava", "Easy", "{\"result\":\"lost\",\"waves\":10,\"score\":50,\"leaks\":10}"),
    };
    const auto rows = Summarise(runs);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].map, "grove");
    EXPECT_EQ(rows[0].matches, 2);
    EXPECT_EQ(rows[0].failed, 1);
    EXPECT_EQ(rows[0].wins, 1);
    EXPECT_DOUBLE_EQ(rows[0].meanWaves, 40.0);
    EXPECT_DOUBLE_EQ(rows[0].meanScore, 600.0);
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
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("grove, Classic"), std::string::npos);
    EXPECT_NE(svg.find("ice, Classic"), std::string::npos);
    size_t lines = 0;
    for (size_t at = svg.find("<polyline"); at != std::string::npos;
         at = svg.find("<polyline", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u);
}
