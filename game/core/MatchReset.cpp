/*
 * Resets a match's static state by handing over to MatchStatics.
 */
#include "game/core/MatchReset.h"

#include "game/types/MatchStatics.h"

namespace Zorvat {

void ResetMatchStatics() {
    MatchStatics::ResetAll();
}

}  // namespace Zorvat
