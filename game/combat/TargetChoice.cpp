/*
 * Chooses a target in one of two ways. Priorities with a best key go through BestTarget, which
 * keeps a running winner as candidates are offered; the rest collect the eligible places and draw
 * one. Both skip invincible creeps and answer with a place in the list, or -1.
 */
#include "game/combat/TargetChoice.h"

#include <limits>

#include "engine/random/Random.h"

namespace Zorvat {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

bool BestTarget::Picks(_TargetPriority priority) {
    switch (priority) {
        case _TargetPriority::Nearest:
        case _TargetPriority::Furthest:
        case _TargetPriority::Weakest:
        case _TargetPriority::Toughest:
        case _TargetPriority::First:
        case _TargetPriority::Last:
            return true;
        default:
            return false;
    }
}

// The starting bar is the worst possible key, so the first finite one offered beats it.
BestTarget::BestTarget(_TargetPriority priority) : priority_(priority) {
    greater_ = priority == _TargetPriority::Furthest || priority == _TargetPriority::Toughest ||
               priority == _TargetPriority::Last;
    // Toughest starts from 0, which leaves a creep at 0 HP or below unpicked.
    value_ = priority == _TargetPriority::Toughest ? 0.0 : greater_ ? -kInf : kInf;
}

void BestTarget::Offer(const TargetCandidate& c, int place) {
    if (c.invincible) return;
    // A double holds floats and 32-bit ints exactly, so all three kinds of key compare and tie
    // without rounding.
    double value = c.distance;
    if (priority_ == _TargetPriority::Weakest || priority_ == _TargetPriority::Toughest)
        value = c.HP;
    else if (priority_ == _TargetPriority::First || priority_ == _TargetPriority::Last)
        value = c.instanceID;
    // Strictly better, or as good and earlier in the list: walked in list order, the first
    // candidate whose key beats every earlier one.
    const bool better = greater_ ? value > value_ : value < value_;
    // The place check makes the result independent of offering order: equal keys offered at place
    // 4 and then place 2 leave 2 chosen.
    if (better || (best_ >= 0 && value == value_ && place < best_)) {
        best_ = place;
        value_ = value;
    }
}

int ChooseTarget(_TargetPriority priority, const std::vector<TargetCandidate>& candidates) {
    if (BestTarget::Picks(priority)) {
        BestTarget best(priority);
        for (int i = 0; i < static_cast<int>(candidates.size()); ++i) best.Offer(candidates[i], i);
        return best.chosen();
    }
    std::vector<int> eligible;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i)
        if (!candidates[i].invincible) eligible.push_back(i);
    // Must precede the draw, which needs at least one entry to index.
    if (eligible.empty()) return -1;
    return eligible[engine::Random::Range(0, static_cast<int>(eligible.size()))];
}

}  // namespace Zorvat
