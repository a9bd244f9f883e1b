/*
 * Turns the command line into a leaderboard choice, remembers it, and writes it to the settings
 * the leaderboard uses.
 */
#include "app/LeaderboardOptions.h"

#include "game/core/ZorBuildSetting.h"
#include "game/meta/ZorLeaderBoard.h"

namespace Zorvat::App {

void ApplyLeaderboardOptions(const Options& o) {
    LeaderboardChoice c;
    c.url = o.leaderboard;
    c.offline = o.offline;
    // A headless run goes online only with an explicit address; --offline overrides everything.
    c.online = !o.offline && (!o.headless || !o.leaderboard.empty());
    commandLineLeaderboard = c;
    UseLeaderboard(c);
}

void UseLeaderboard(const LeaderboardChoice& c) {
    ZorBuildSetting::leaderboardHost = c.url.empty() ? ZorBuildSetting::kLeaderboardHost : c.url;
    ZorLeaderBoard::online = c.online;
}

}  // namespace Zorvat::App
