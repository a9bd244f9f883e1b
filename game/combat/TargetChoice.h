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

}  // namespace Zorvat
