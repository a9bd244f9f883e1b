#include "game/combat/CombatLog.h"

#include <charconv>

namespace Zorvat {

std::string FormatFloat(float value) {
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

}  // namespace Zorvat
