/*
 * Decides whether combat lines are wanted, forwards them to the engine log and formats their
 * numbers. Write does not consult On, so callers check it first.
 */
#include "game/combat/CombatLog.h"

#include <charconv>

#include "engine/log/Log.h"
#include "game/core/ZorBuildSetting.h"
#include "game/core/ZorMode.h"

namespace Zorvat {

bool CombatLog::On() {
    return capture || ZorBuildSetting::IsDevelopmentBuild() || ZorMode::InDevMode();
}

void CombatLog::Write(const std::string& line) {
    engine::Log::Info(line);
}

std::string FormatFloat(float value) {
    char buf[32];
    // to_chars adds no terminating zero, so the end of the text must come from result.ptr.
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

}  // namespace Zorvat
