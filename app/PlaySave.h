// The window's match and the saved match: a new match clears the save, as the play-setup
// screen does; --resume plays the saved one on, as the resume screen does. Either way the match
// is saved after every cleared wave.
#pragma once
#include "app/Options.h"

namespace Zorvat::App {

// Call with the store open and the match statics reset, before the map loads; may change the
// map to the saved match's.
void PrepareWindowMatch(Options& o);

}  // namespace Zorvat::App
