// Every way the program starts a match builds the same whole scene: the matrix loaded, every
// manager, table and pool of the match present and initialised.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/Game.h"
#include "app/Options.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/storage/Store.h"
#include "game/content/MatchSceneCheck.h"
#include "game/content/MatchSession.h"
#include "game/core/MatchReset.h"
#include "tests/game/MatchFixture.h"

namespace {

class MatchStartPathsTest : public MatchFixture {};

struct StartPath {
    const char* name;
    std::function<bool()> start;
};

}  // namespace

TEST_F(MatchStartPathsTest, EveryStartPathBuildsTheWholeScene) {
    const std::vector<StartPath> paths = {
        {"bot, replay and benchmarks",
         [] {
             Zorvat::MatchChoice c;
             c.mapIndex = 3;
             c.mode = Zorvat::_GameMode::Express;
             return Zorvat::MatchSession::Start(c);
         }},
        {"headless game",
         [] {
             Zorvat::App::Options o;
             o.headless = true;
             o.frames = 2;
             o.map = "lava";
             return Zorvat::App::Run(o) == 0;
         }},
        {"scenario",
         [] {
             std::ostringstream out, err;
             return Zorvat::App::RunScenarioText(
                        R"({"setup": {"map": "ice", "mode": "Classic"},
                            "steps": [{"do": "advance", "seconds": 1}]})",
                        "paths", out, err) == 0;
         }},
    };
    for (const StartPath& p : paths) {
        SCOPED_TRACE(p.name);
        ResetStatics();
        const int before = Zorvat::LastMatchSceneReport().checks;
        ASSERT_TRUE(p.start());
        const auto& report = Zorvat::LastMatchSceneReport();
        EXPECT_EQ(report.checks, before + 1) << "the match never reached its first frame";
        EXPECT_EQ(report.problems, std::vector<std::string>{});
    }
}

// The reset between matches empties the matrix again, so a match that did not build its own
// table cannot pass on the last one's.
TEST_F(MatchStartPathsTest, ResetLeavesNoMatrixBehind) {
    ASSERT_TRUE(Zorvat::MatchSession::Start({}));
    ASSERT_TRUE(Zorvat::MatchSceneProblems(false).empty());
    Zorvat::ResetMatchStatics();
    const auto problems = Zorvat::MatchSceneProblems(false);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), "damage-type matrix");
}
