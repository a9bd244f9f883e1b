// What a match leaves in the static state of command/, back to how a fresh process starts.
#include "game/command/MatchCommands.h"
#include "game/types/MatchStatics.h"

namespace Zorvat {
namespace {

const bool registered =
    MatchStatics::Folder("command").Values([] { MatchCommands::quitRequested = false; });

}  // namespace
}  // namespace Zorvat
