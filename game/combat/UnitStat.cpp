#include "game/combat/UnitStat.h"

#include "engine/random/Random.h"

namespace Zorvat {

bool Stun::IsApplicable() const {
    if (duration <= 0) return false;
    // value() includes 1; a draw of exactly 1 never counts as below chance anyway.
    return engine::Random::value() < chance;
}

}  // namespace Zorvat
