// The headless scenario runner: `zorvat --headless --scenario FILE.json` runs a JSON script on a
// match and prints one JSON line per step (docs/scenario.md).
#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "app/scenario/ScenarioMatch.h"
#include "app/scenario/ScenarioScript.h"

namespace Zorvat::App {

// Returns the exit status: 0 when every step ran, 2 for a script that cannot be read or checked
// (nothing runs then; `err` names the step and the problem), 1 when a step failed while running.
int RunScenario(const std::string& path, std::ostream& out, std::ostream& err);
// The same, for a script given as text; `label` names it in messages.
int RunScenarioText(const std::string& text, const std::string& label, std::ostream& out,
                    std::ostream& err);

// `zorvat --scenario FILE.json` without --headless: the same script in the window, frame by
// frame at 60 frames a second, so a script can stage a scene and picture it (`screenshot`).
// Same statuses; 1 also when the window cannot open or is closed before the script ends.
int RunScenarioWindow(const std::string& path, std::ostream& out, std::ostream& err);

// The pieces both share. ReadScript: the file's text (a bounded regular file), or nothing after
// saying why on `err`. CheckScript: the checked script, or nothing after naming the step and
// the problem; `windowed` allows screenshot steps. RunChecked: sets the match up and runs.
std::optional<std::string> ReadScript(const std::string& path, std::ostream& err);
std::optional<Scenario::Script> CheckScript(const std::string& text, const std::string& label,
                                            bool windowed, std::ostream& err);
int RunChecked(const Scenario::Script& script, const std::string& label, std::ostream& out,
               std::ostream& err, const Scenario::MatchDriver& driver);

}  // namespace Zorvat::App
