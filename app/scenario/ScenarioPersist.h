// The scenario runner's save, score and achievement parts: resuming a saved match as the
// front-end does, quitting to the menu, listing the store, and the score and achievements a
// snapshot shows.
#pragma once
#include <string>

#include "app/scenario/ScenarioScript.h"
#include "app/scenario/ScenarioSnapshot.h"

namespace Zorvat::Scenario {

// What the setup line reports of the resume, once the session has restored a saved match (or
// found none). Throws StepFailed when the save is on another map than the script's.
Json ResumeLine(const Setup& setup);
// Leaves the match as the pause menu's main-menu button does; the scene goes.
Json Quit();
// The store's keys that start with prefix, with their values.
Json StoreKeys(const std::string& prefix);
// The running score, the latest wave score, and the final record once the match is over.
Json ScoreState();
// The achievements and tower records unlocked so far.
Json Unlocked();

}  // namespace Zorvat::Scenario
