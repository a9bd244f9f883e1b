// What the program does once its options are read.
#pragma once
#include "app/Options.h"

namespace Zorvat::App {

// Returns the process exit status.
int Run(const Options& options);
// --dump: prints the requested data to stdout.
int Dump(const Options& options);

}  // namespace Zorvat::App
