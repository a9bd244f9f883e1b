// The choice of a new target among the creeps a scan found, apart from the scene so that the
// rules can be checked on plain lists.
#pragma once
#include <vector>

#include "game/types/TargetPriority.h"

namespace Zorvat {

// What the choice reads of one creep found by the scan.
struct TargetCandidate {
    float distance = 0;  // from the scanning unit, world units
    float HP = 0;
    int instanceID = -1;
    bool invincible = false;
};

// Index into `candidates` of the creep to target, or -1 when none qualifies. Invincible creeps
// are never chosen; ties go to the creep earliest in the list (spawned first). Random, and any
// value outside the known priorities, draws one eligible creep uniformly.
int ChooseTarget(_TargetPriority priority, const std::vector<TargetCandidate>& candidates);

// ChooseTarget's choice for the priorities that pick a best key (all but Random), made one
// candidate at a time in any order: each comes with its place in the list, and a tie goes to
// the earlier place. A scan can choose while it finds, without building the list.
class BestTarget {
  public:
    // Whether the priority picks a best key; Random and unknown values draw instead.
    static bool Picks(_TargetPriority priority);
    explicit BestTarget(_TargetPriority priority);
    void Offer(const TargetCandidate& c, int place);
    // The place of the chosen candidate, or -1 when none qualifies.
    int chosen() const { return best_; }

  private:
    _TargetPriority priority_;
    bool greater_ = false;  // larger keys are better
    double value_ = 0;      // the chosen one's key, or the bar the first must beat
    int best_ = -1;
};

}  // namespace Zorvat
