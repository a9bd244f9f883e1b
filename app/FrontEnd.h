// The window game's front end: without an option that names a match, `zorvat` opens on the
// main menu, and every match started there (or from the command line) comes back to it.
#pragma once
#include <cstdint>

#include "app/Options.h"

namespace Zorvat::App {

// Registers the menu scenes and sets what the menus' matches share with the program: the
// seed, the store kept open across the match start, the interface.
void PrepareFrontEnd(const Options& o, uint64_t seed);
// Opens the main menu in the window (the store open); returns the exit status.
int RunFrontEnd(const Options& o);

}  // namespace Zorvat::App
