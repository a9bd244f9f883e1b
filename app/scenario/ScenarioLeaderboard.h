// The leaderboard in scenarios: the server a script talks to, waiting on the network, and
// the lists as a snapshot shows them.
#pragma once
#include "app/scenario/ScenarioScript.h"
#include "app/scenario/ScenarioSnapshot.h"

namespace Zorvat::Scenario {

// A fresh run's leaderboard; online when the setup or the command line names a server.
void SetUpLeaderboard(const Setup& setup);
void TearDownLeaderboard();
// `advance` with `until: networkIdle`: waits (wall clock, at most step.limit) until every
// request has completed, then steps one frame so their routines resume; again while those
// start new ones. Frames are stepped only between completions, so the lines stay the same
// from run to run.
Json AdvanceNetworkIdle(const Step& step);
// localList, globalClassic, globalExpress, each with its loaded flag and its entries.
Json LeaderboardState();

}  // namespace Zorvat::Scenario
