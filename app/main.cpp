// The program: parses the command line, then dumps data, runs a scenario, runs headless, or
// opens the window.
#include <chrono>
#include <iostream>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = Zorvat::App::ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    return Zorvat::App::Run(*options);
}
