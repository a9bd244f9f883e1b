#include "game/combat/TargetChoice.h"

#include <limits>

#include "engine/random/Random.h"

namespace Zorvat {

namespace {

// Walks the list and keeps the first candidate whose key beats every earlier one strictly.
template <typename Key, typename Better>
int PickStrictBest(const std::vector<TargetCandidate>& candidates, Key key, Better better,
                   double start) {
    int best = -1;
    double bestValue = start;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        const TargetCandidate& c = candidates[i];
        if (c.invincible) continue;
        const double value = key(c);
        if (better(value, bestValue)) {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

bool Less(double a, double b) {
    return a < b;
}
bool Greater(double a, double b) {
    return a > b;
}

double Distance(const TargetCandidate& c) {
    return c.distance;
}
double Health(const TargetCandidate& c) {
    return c.HP;
}
double Instance(const TargetCandidate& c) {
    return c.instanceID;
}

}  // namespace

int ChooseTarget(_TargetPriority priority, const std::vector<TargetCandidate>& candidates) {
    switch (priority) {
        case _TargetPriority::Nearest:
            return PickStrictBest(candidates, Distance, Less, kInf);
        case _TargetPriority::Furthest:
            return PickStrictBest(candidates, Distance, Greater, -kInf);
        case _TargetPriority::Weakest:
            return PickStrictBest(candidates, Health, Less, kInf);
        case _TargetPriority::Toughest:
            // Starting from 0 leaves a creep at 0 HP or below unpicked.
            return PickStrictBest(candidates, Health, Greater, 0.0);
        case _TargetPriority::First:
            return PickStrictBest(candidates, Instance, Less, kInf);
        case _TargetPriority::Last:
            return PickStrictBest(candidates, Instance, Greater, -kInf);
        default:
            break;
    }
    std::vector<int> eligible;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i)
        if (!candidates[i].invincible) eligible.push_back(i);
    if (eligible.empty()) return -1;
    return eligible[engine::Random::Range(0, static_cast<int>(eligible.size()))];
}

}  // namespace Zorvat
