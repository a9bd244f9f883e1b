// The stored form of a match report: what is written reads back the same; a report of an older
// build (no wave on, no gold or score parts) and one with fields of the wrong kind still open.
#include <gtest/gtest.h>

#include "game/meta/MatchReport.h"

namespace {

using nlohmann::json;
using Zorvat::MatchReport;

// Builds match reports, turns them into JSON and back, and checks what survives. One test fills a
// report and sends it through ToJson and FromJson; the other gives FromJson documents put together
// by hand, with keys left out or values of the wrong kind. FromJson hands back a report in both,
// so a bad value shows as a default in its own field while the fields beside it still load.
TEST(MatchReportJson, ReadsBackWhatItWrites) {
    MatchReport r;
    r.map = "Ice";
    r.mode = "Express";
    r.difficulty = 3;
    r.finished = true;
    r.duration = 812.5;
    r.wavesCleared = 2;
    r.finalScore = 4321;
    r.lives = 0;
    r.towersBuilt = 5;
    r.towersSold = 1;
    r.leaksInWaveOn = 4;
    r.elements = {0, 1, 0, 2, 0, 0};
    // The rows agree with each other: wave 1 scores 600 + 300 = 900, wave 2 adds 700 + 390 + 110
    // to reach 2100, and its 6 leaks take the lives from 10 to 4.
    r.waves = {{.wave = 1,
                .time = 30,
                .lives = 10,
                .gold = 300,
                .netWorth = 700,
                .score = 900,
                .element = "Earth",
                .ability = "None",
                .killPoints = 600,
                .clearBase = 300},
               {.wave = 2,
                .time = 61,
                .lives = 4,
                .gold = 80,
                .netWorth = 950,
                .score = 2100,
                .leaks = 6,
                .element = "Fire",
                .ability = "Fast",
                .killPoints = 700,
                .clearBase = 390,
                .clearBonus = 110}};
    r.waveOn = {
        .wave = 3, .time = 80, .score = 4321, .leaks = 4, .element = "Water", .ability = "Bulky"};
    r.towerTypes = {{.type = 3,
                     .name = "Fire",
                     .built = 4,
                     .sold = 1,
                     .kills = 70,
                     .shots = 300,
                     .damage = 12345.5}};
    r.marks = {{.time = 12, .wave = 1, .kind = "boss", .element = 1},
               {.time = 40, .wave = 2, .kind = "element", .element = 1}};
    r.gold = {.start = 600, .bounty = 900, .interest = 30, .sales = 50, .spent = 1500, .end = 80};
    r.score = {.beforeBonus = 4321, .total = 4321};
    const json written = r.ToJson();
    // Comparing JSON with JSON covers whatever ToJson writes, so a field that is written but not
    // read back fails here.
    EXPECT_EQ(MatchReport::FromJson(written).ToJson(), written);
    // Going through text as well checks that numbers such as 812.5 survive dump and parse.
    EXPECT_EQ(MatchReport::FromJson(json::parse(written.dump())).ToJson(), written);
}

TEST(MatchReportJson, OlderAndDamagedReportsStillOpen) {
    // An older build's report: the wave on comes from its leaks.
    const json older = {{"map", "Lava"},
                        {"wavesCleared", 1},
                        {"lives", 0},
                        {"finalScore", 500},
                        {"leaksInWaveOn", 7},
                        {"interestGold", 12},
                        {"waves", {{{"wave", 1}, {"lives", 7}, {"leaks", 3}}}}};
    const MatchReport r = MatchReport::FromJson(older);
    EXPECT_EQ(r.map, "Lava");
    EXPECT_EQ(r.gold.interest, 12);
    // One stored row plus the wave on makes two, although the document has no row for the second.
    ASSERT_EQ(r.Timeline().size(), 2u);
    EXPECT_EQ(r.waveOn.wave, 2);
    EXPECT_EQ(r.waveOn.leaks, 7);
    // Wave 1 ended with 7 lives after 3 leaks, so the match began with 7 + 3 = 10.
    EXPECT_EQ(r.StartLives(), 10);
    // Wrong kinds keep the defaults; rows that are not objects read as empty rows.
    const json damaged = {{"map", 5},
                          {"won", "yes"},
                          {"waves", "none"},
                          {"towerTypes", {1, {{"name", "Arrow"}, {"damage", "lots"}}}},
                          {"gold", {{"bounty", "x"}, {"end", 40}}},
                          {"score", 3}};
    const MatchReport d = MatchReport::FromJson(damaged);
    EXPECT_EQ(d.map, "");
    EXPECT_FALSE(d.won);
    EXPECT_TRUE(d.waves.empty());
    // Both rows count, so the bare 1 still takes index 0 and Arrow stays at index 1.
    ASSERT_EQ(d.towerTypes.size(), 2u);
    EXPECT_EQ(d.towerTypes[1].name, "Arrow");
    EXPECT_EQ(d.towerTypes[1].damage, 0.0);
    EXPECT_EQ(d.gold.bounty, 0);
    EXPECT_EQ(d.gold.end, 40);
    EXPECT_EQ(MatchReport::FromJson(json("not a report")).ToJson(), MatchReport{}.ToJson());
}

}  // namespace
