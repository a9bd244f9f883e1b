// What a match leaves in the static state of combat/, back to how a fresh process starts.
#include "game/combat/Unit.h"
#include "game/types/MatchStatics.h"

namespace Zorvat {
namespace {

const bool registered = MatchStatics::Folder("combat").Event("Unit::onDamagedE", Unit::onDamagedE);

}  // namespace
}  // namespace Zorvat
