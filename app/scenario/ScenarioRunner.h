// The headless scenario runner: `zorvat --headless --scenario FILE.json` runs a JSON script on a
// match and prints one JSON line per step (docs/scenario.md).
#pragma once
#include <ostream>
#include <string>

namespace Zorvat::App {

// Returns the exit status: 0 when every step ran, 2 for a script that cannot be read or checked
// (nothing runs then; `err` names the step and the problem), 1 when a step failed while running.
// `windowed`: the script runs in the game window (at its own pace), where it may take
// screenshots; headless, a screenshot step is refused with the script.
int RunScenario(const std::string& path, std::ostream& out, std::ostream& err,
                bool windowed = false);
// The same, for a script given as text; `label` names it in messages.
int RunScenarioText(const std::string& text, const std::string& label, std::ostream& out,
                    std::ostream& err, bool windowed = false);

}  // namespace Zorvat::App
