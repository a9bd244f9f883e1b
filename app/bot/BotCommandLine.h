// --bot, --record and --replay on the command line.
#pragma once
#include "app/Options.h"

namespace Zorvat::App {

// True when the options ask for a bot match, a recording or a replay.
bool WantsBotMatch(const Options& o);
// Runs it; the exit status.
int RunBotCommandLine(const Options& o);

}  // namespace Zorvat::App
