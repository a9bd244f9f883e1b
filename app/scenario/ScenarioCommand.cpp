#include "app/scenario/ScenarioCommand.h"

#include "engine/time/Time.h"
#include "game/command/MatchCommands.h"

namespace Zorvat::Scenario {

nlohmann::json ApplyScriptCommand(engine::Command c) {
    MatchCommands::Install();
    c.source = "script";
    // Nothing runs between the end of a frame and the start of the next one's commands, so
    // applying it now is applying it at the start of the next frame.
    return engine::CommandQueue::ApplyNow(std::move(c),
                                          static_cast<int64_t>(engine::Time::frameCount) + 1);
}

}  // namespace Zorvat::Scenario
