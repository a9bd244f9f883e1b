// Tests read the combat lines from the engine log, whatever the build and mode.
#include "game/combat/CombatLog.h"

namespace {
[[maybe_unused]] const bool kCaptured = (Zorvat::CombatLog::capture = true);
}  // namespace
