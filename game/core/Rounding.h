// Rounding used for scores, bounties and interest: to the nearest integer, halves to even.
#pragma once
#include <cmath>

namespace Zorvat {

inline int RoundHalfToEven(double value) {
    // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace Zorvat
