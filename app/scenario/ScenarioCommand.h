// Script steps that act on the match go through the command queue, as the window's input and
// the bot do: applied before the next frame (as at its start), stamped with that frame.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/command/CommandQueue.h"

namespace Zorvat::Scenario {

// The command's answer ({"ok": ..., "reason"?: ...}).
nlohmann::json ApplyScriptCommand(engine::Command c);

}  // namespace Zorvat::Scenario
