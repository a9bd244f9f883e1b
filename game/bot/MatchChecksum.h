// A checksum of the whole match state: creeps, towers, gold, lives, mana, elements, score and
// the random generator's state. Two runs that agree on it at every wave played the same match.
#pragma once
#include <cstdint>
#include <string>

namespace Zorvat {

struct MatchChecksum {
    static uint64_t Compute();
    // Sixteen lower-case hex digits.
    static std::string Hex(uint64_t sum);
};

}  // namespace Zorvat
