// Element bosses. So far: the summon entry point used by Random mode; the boss wave itself
// comes with the boss rules.
#pragma once
#include <vector>

namespace Zorvat {

class ZorBossManager {
public:
    // Summons the boss of an element (0..5).
    static void SpawnBoss(int element);
    static inline std::vector<int> summoned;  // elements asked for, in order
};

}  // namespace Zorvat
