// One reset for everything a match leaves in static state.
#pragma once

namespace Zorvat {

// Every static event, scene singleton, per-match counter and static match setting back to its
// initial value, so that nothing of one match (a handler capturing a finished test's locals, a
// dangling `instance`, a counter) reaches the next. Call it once the match's scene objects are
// gone (after engine::Engine::Reset or the scene change) and before the next match is set up:
// the program does before each match, the play-setup screen before it writes its choices, and
// every test fixture in SetUp and TearDown. Build settings (ZorBuildSetting) are not match
// state and stay as they are.
//
// What it resets is what registered in MatchStatics: each folder's <Folder>Reset.cpp (its
// events and values) and every SceneSingleton. A new static in the game: register it there.
void ResetMatchStatics();

}  // namespace Zorvat
