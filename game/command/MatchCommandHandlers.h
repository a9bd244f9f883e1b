// The handlers of the match's commands, one per row of the command table. Each runs once the
// table has checked that the match allows the command and that its arguments fit.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/command/CommandQueue.h"

namespace Zorvat::CommandHandlers {

nlohmann::json Build(const engine::Command& c);
nlohmann::json TowerAction(const engine::Command& c);  // upgrade, combine, sell
nlohmann::json Summon(const engine::Command& c);
nlohmann::json NextWave(const engine::Command& c);
nlohmann::json Pause(const engine::Command& c);
nlohmann::json Resume(const engine::Command& c);
nlohmann::json TimeScale(const engine::Command& c);
nlohmann::json Quit(const engine::Command& c);

}  // namespace Zorvat::CommandHandlers
