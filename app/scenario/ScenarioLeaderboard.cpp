/*
 * Points the leaderboard at a script's server, waits for its requests and shows its lists.
 * SetUpLeaderboard and TearDownLeaderboard belong around a run: the first resets the state and
 * installs the script's choice, the second puts the command line's choice back. AdvanceNetworkIdle
 * steps real frames in between, so game time can move on while it waits.
 */
#include "app/scenario/ScenarioLeaderboard.h"

#include <chrono>

#include "app/LeaderboardOptions.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/time/Time.h"
#include "game/meta/ZorLeaderBoard.h"

namespace Zorvat::Scenario {
namespace {
Json Entries(const std::vector<Entry>& list) {
    Json out = Json::array();
    for (const Entry& e : list)
        out.push_back({{"name", e.name},
                       {"mode", e.mode},
                       {"map", e.map},
                       {"order", e.order},
                       {"rush", e.rush},
                       {"random", e.random},
                       {"score", e.score},
                       {"wave", e.wave},
                       {"diff", e.diff},
                       {"duration", e.duration}});
    return out;
}
}  // namespace

void SetUpLeaderboard(const Setup& setup) {
    ZorLeaderBoard::ResetState();
    // Scripts are tools, in the window too: online only when a server was named.
    App::LeaderboardChoice choice = App::commandLineLeaderboard;
    // The script's server wins over the one from the command line. Only the copy changes, which
    // leaves the original for TearDownLeaderboard.
    if (!setup.leaderboard.empty()) choice.url = setup.leaderboard;
    // The offline flag beats any named server, and without a server the choice is offline as well.
    choice.online = !choice.offline && !choice.url.empty();
    App::UseLeaderboard(choice);
}

void TearDownLeaderboard() {
    App::UseLeaderboard(App::commandLineLeaderboard);
}

Json AdvanceNetworkIdle(const Step& step) {
    using Clock = std::chrono::steady_clock;
    const double start = engine::Time::time;
    const auto end = Clock::now() + std::chrono::duration<double>(step.limit);
    // With nothing in flight at the start no frame is stepped, and the line says stopped with 0
    // advanced.
    bool idle = engine::HttpClient::InFlight() == 0;
    while (!idle) {
        // The limit covers the whole step, not each wait: with a limit of 5 seconds and 3 gone,
        // the next wait gets at most 2. Running out leaves idle false, so stopped is false in the
        // line.
        const double left = std::chrono::duration<double>(end - Clock::now()).count();
        if (left <= 0 || !engine::HttpClient::WaitIdle(left)) break;
        engine::Engine::StepHeadless();
        idle = engine::HttpClient::InFlight() == 0;
    }
    return {{"frame", engine::Time::frameCount},
            {"time", engine::Time::time},
            {"advanced", engine::Time::time - start},
            {"stopped", idle},
            {"inFlight", engine::HttpClient::InFlight()}};
}

// The loaded flag stands beside each list because an empty list alone does not tell whether it was
// loaded.
Json LeaderboardState() {
    return {{"localList",
             {{"loaded", ZorLeaderBoard::loaded}, {"entries", Entries(ZorLeaderBoard::localList)}}},
            {"globalClassic",
             {{"loaded", ZorLeaderBoard::globalClassicLoaded},
              {"entries", Entries(ZorLeaderBoard::globalClassicList)}}},
            {"globalExpress",
             {{"loaded", ZorLeaderBoard::globalExpressLoaded},
              {"entries", Entries(ZorLeaderBoard::globalExpressList)}}}};
}

}  // namespace Zorvat::Scenario
