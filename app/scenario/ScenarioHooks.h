// The scenario runner's test hooks and checks beside the game's own actions: `damage` and
// `kill`, the answer of `nextWave`, the snapshot filter, the `screenshot` step, and the names
// `advance ... until` takes.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/scenario/ScenarioMatch.h"
#include "app/scenario/ScenarioScript.h"
#include "app/scenario/ScenarioSnapshot.h"

namespace Zorvat::Scenario {

// Reading the steps; each refuses a bad field with ScriptError.
void ReadDamage(const nlohmann::json& v, Step& s);  // damage and kill
void ReadSnapshot(const nlohmann::json& v, Step& s);
void ReadScreenshot(const nlohmann::json& v, Step& s);
const std::vector<std::string>& UntilNames();

// Damages (or kills) the creep step.creep, or every live creep of wave step.wave, through the
// creep's own typed damage path (the damage-type matrix, death, bounty); the line lists each
// creep's HP before and after.
Json DamageCreeps(const Step& step);
// The nextWave line: the command's answer, whether it was taken, the wave now current.
Json NextWaveLine(const nlohmann::json& answer);
// Keeps what the filter asks for. What a snapshot reads only once (messages, events, the
// engine log) and the filter leaves out waits in `stash` for the next snapshot showing it.
Json FilterSnapshot(Json snapshot, const SnapshotFilter& filter, SnapshotStash& stash);
Json Screenshot(const Step& step, const ScreenshotWriter& writer);

}  // namespace Zorvat::Scenario
